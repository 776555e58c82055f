/*
 * Reads the host database's country code and turns it into a language code, and reads or replaces
 * the language part in names of ".ids" files.
 */
#include "host/Aw_dblanguage.h"

#include <memory>

#include "host/Aw_database.h"

namespace AW {

int GetHostDBCountryCode() {
  // Locals are destroyed in reverse order: the query is deleted first, then the transaction is
  // rolled back, then the database is released.
  CDatabase database(0, 1);
  CTransaction transaction(&database);
  // Stays the answer when there is no query or no CODE column, and maps to "de" below.
  int result = 276;
  std::unique_ptr<TDataSet> query(database.CreateQuery(u"select CODE from SP_GET_COUNTRY", 0));
  if (!query) return result;
  query->Open();
  if (Data::Db::TField* field = query->FindField(u"CODE")) result = field->AsInteger();
  query->Close();
  return result;
}

UnicodeString CountryCodeToLanguage(int countryCode) {
  switch (countryCode) {
    case 826: return u"en_GB";
    case 276:
    default: return u"de";
  }
}

UnicodeString GetHostDBLanguage() { return CountryCodeToLanguage(GetHostDBCountryCode()); }

UnicodeString GetIdsFileLanguage(const UnicodeString& prefix, const UnicodeString& fileName) {
  UnicodeString work = fileName;
  int ids = work.Pos(u".ids");
  if (ids == 0) return u"de";
  work.Delete(ids, 4);
  int at = work.Pos(prefix);
  if (at == 0) return u"de";
  // The extra 1 removes the "_" after the prefix: with prefix "x", "x_fr.ids" becomes "x_fr" and
  // then "fr".
  work.Delete(at, prefix.Length() + 1);
  return work;
}

UnicodeString ReplaceAllInText(const UnicodeString& newText, const UnicodeString& oldText,
                               const UnicodeString& subject) {
  if (oldText.IsEmpty()) return subject;
  UnicodeString result;
  UnicodeString rest = subject;
  // Only the remaining text is searched, so a newText that contains oldText cannot loop forever:
  // replacing "a" by "aa" in "bab" gives "baab".
  for (int at = rest.Pos(oldText); at > 0; at = rest.Pos(oldText)) {
    result += rest.SubString(1, at - 1) + newText;
    rest = rest.SubString(at + oldText.Length(), rest.Length());
  }
  return result + rest;
}

UnicodeString ReplaceIdsFileLanguage(const UnicodeString& prefix, const UnicodeString& language,
                                     const UnicodeString& fileName) {
  // Only the part between the last prefix + "_" before ".ids" and ".ids" changes, so folders
  // in the name and letters of the code inside the prefix stay as they are.
  const int ids = fileName.Pos(u".ids");
  if (ids == 0) return fileName;
  const UnicodeString lead = prefix + u"_";
  const UnicodeString head = fileName.SubString(1, ids - 1);
  int start = 0;
  // Finds the last lead before ".ids". For prefix "x" and "x_1/x_de.ids", start goes from 1 to 5,
  // codeStart is 7, and language "fr" gives "x_1/x_fr.ids".
  for (int from = 1;;) {
    int at = head.SubString(from, head.Length()).Pos(lead);
    if (at == 0) break;
    start = from + at - 1;
    from = start + 1;
  }
  if (start == 0) return fileName;
  const int codeStart = start + lead.Length();
  if (fileName.SubString(codeStart, ids - codeStart) == language) return fileName;
  return fileName.SubString(1, codeStart - 1) + language + fileName.SubString(ids, fileName.Length());
}

}  // namespace AW
