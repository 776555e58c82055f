/*
 * Converts dataset records to bracketed text lists in an ini section and back. Saving runs each
 * field through ValueText and joins the results with ListValue; loading splits a line with
 * ListItems and hands each item to LoadValue. Position ties the parts together: item i of a record
 * belongs to name i of FieldNames, so both directions walk the names by index. ValueText and
 * LoadValue convert numbers with the current decimal separator and so depend on the point that
 * SaveToIni and LoadFromIni set first. Lookup loading bypasses this format and takes plain key and
 * value pairs.
 */
#include "db/datasets/Db_datasetini.h"

#include <memory>
#include <optional>
#include <vector>

#include "base/Btl_str_csetdecimalseparator.h"
#include "base/Btl_str_utilitiesw.h"
#include "db/datasets/Db_datasetguards.h"
#include "db/datasets/Db_fieldlists.h"
#include "db/datasets/Db_fieldutils.h"
#include "db/datasets/Db_recordid.h"
#include "io/Btl_ini_inifileex.h"
#include "platform/rtl/Rtl_datetime.h"
#include "ui/forms/Btl_busyguards.h"

namespace DB {

using Data::Db::TField;
using System::TDateTime;
using System::Variant;
using System::Classes::TStringList;

namespace {

const char16_t kHex[] = u"0123456789abcdef";

// An empty item is quoted so that a list holding one empty item, [""], stays distinct from the
// empty list [], which ListItems reads as no items at all.
bool NeedsQuotes(const UnicodeString& item) {
  if (item.IsEmpty()) return true;
  for (char16_t c : item.view())
    if (c == u',' || c == u'"' || c < u' ') return true;
  return false;
}

// "[" + items joined by commas + "]"; an item is quoted only when it has to be.
UnicodeString ListValue(const std::vector<UnicodeString>& items) {
  UnicodeString text = u"[";
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += u",";
    if (!NeedsQuotes(items[i])) {
      text += items[i];
      continue;
    }
    text += u"\"";
    for (char16_t c : items[i].view()) text += c == u'"' ? UnicodeString(u"\"\"") : UnicodeString(c);
    text += u"\"";
  }
  return text + u"]";
}

// The items of a list value: the brackets go, commas split, double quotes group (an inner
// quote doubled). Blanks are part of an item.
std::vector<UnicodeString> ListItems(UnicodeString text) {
  std::vector<UnicodeString> items;
  // String indexes start at 1, so SubString(2, Length - 2) cuts one character from each end. Text
  // without both brackets is split as it stands.
  if (text.Length() > 1 && text[1] == u'[' && text[text.Length()] == u']') text = text.SubString(2, text.Length() - 2);
  if (text.IsEmpty()) return items;
  const std::u16string_view v = text.view();
  UnicodeString item;
  size_t i = 0;
  for (;;) {
    if (i < v.size() && v[i] == u'"') {
      for (++i; i < v.size(); ++i) {
        if (v[i] == u'"') {
          // Two quotes in a row stand for one inside the item; a single quote closes the group,
          // and what follows up to the comma is still added to the same item.
          if (i + 1 < v.size() && v[i + 1] == u'"') {
            item += u'"';
            ++i;
          } else {
            ++i;
            break;
          }
        } else {
          item += v[i];
        }
      }
    }
    while (i < v.size() && v[i] != u',') item += v[i++];
    // Pushed before the end test, so a trailing comma yields a last empty item: [F2,] gives "F2"
    // and "".
    items.push_back(item);
    item = UnicodeString();
    if (i >= v.size()) break;
    ++i;  // the comma
  }
  return items;
}

// In these formats nn is the minutes, since mm means the month. The finest unit written is the
// second.
UnicodeString DateText(TField* f) {
  const TDateTime dt = f->AsDateTime();
  using System::Sysutils::FormatDateTime;
  switch (f->DataType()) {
    case Data::Db::ftDate:
      return FormatDateTime(u"yyyy-mm-dd", dt);
    case Data::Db::ftTime:
      return FormatDateTime(u"hh:nn:ss", dt);
    default:
      return FormatDateTime(u"yyyy-mm-dd hh:nn:ss", dt);
  }
}

// Digits at pos..pos+n-1 of s.
std::optional<int> Digits(std::u16string_view s, size_t pos, size_t n) {
  // Checked before any character is read, so a caller that got a value back knows that the
  // positions up to pos + n - 1 exist.
  if (pos + n > s.size()) return std::nullopt;
  int value = 0;
  for (size_t i = pos; i < pos + n; ++i) {
    if (s[i] < u'0' || s[i] > u'9') return std::nullopt;
    value = value * 10 + (s[i] - u'0');
  }
  return value;
}

// yyyy-mm-dd, yyyy-mm-dd hh:nn:ss or hh:nn:ss; nothing for any other text.
std::optional<TDateTime> IsoDateTime(const UnicodeString& text) {
  const std::u16string_view s = text.view();
  auto time = [&](size_t pos, TDateTime& t) {
    // The separators are looked at only after all three numbers were found, which keeps s[pos + 2]
    // and s[pos + 5] inside the text.
    auto h = Digits(s, pos, 2), n = Digits(s, pos + 3, 2), sec = Digits(s, pos + 6, 2);
    return h && n && sec && s[pos + 2] == u':' && s[pos + 5] == u':' &&
           System::Sysutils::TryEncodeTime(System::Word(*h), System::Word(*n), System::Word(*sec), 0, t);
  };
  TDateTime d, t;
  // The length picks the form: 8 for a time, 10 for a date, 19 for both. A text such as 29.12.26
  // also has 8 characters but fails on the colons and gives nothing.
  if (s.size() == 8) {
    if (time(0, t)) return t;
    return std::nullopt;
  }
  if (s.size() != 10 && s.size() != 19) return std::nullopt;
  auto y = Digits(s, 0, 4), m = Digits(s, 5, 2), day = Digits(s, 8, 2);
  if (!y || !m || !day || s[4] != u'-' || s[7] != u'-') return std::nullopt;
  if (!System::Sysutils::TryEncodeDate(System::Word(*y), System::Word(*m), System::Word(*day), d)) return std::nullopt;
  if (s.size() == 10) return d;
  if (s[10] != u' ' || !time(11, t)) return std::nullopt;
  return TDateTime(d.Val + t.Val);
}

UnicodeString ValueText(TField* f) {
  // Null is tested before the type, so a null blob becomes N, while a blob that is not null but
  // has no bytes becomes a bare B.
  if (!f || f->IsNull()) return u"N";
  if (IsBlob(f)) {
    const System::TBytes bytes = f->AsBytes();
    UnicodeString text = u"B";
    for (uint8_t b : bytes) {
      // Two digits for each byte, high half first: 0x0A gives "0a" and 0xFF gives "ff". LoadValue
      // relies on this fixed width.
      text += kHex[b >> 4];
      text += kHex[b & 15];
    }
    return text;
  }
  if (IsDateTimeField(f)) return u"F" + DateText(f);
  return u"F" + BTL::InsertEscapeSequences(System::VarToStr(f->AsVariant()));
}

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// Splits the item into type letter and payload. Letters other than N and B take the text path.
void LoadValue(TField* f, const UnicodeString& item) {
  if (item.IsEmpty()) throw System::Sysutils::ERangeError(u"Value without type letter for field '" + f->FieldName() + u"'");
  const char16_t letter = item[1];
  const UnicodeString payload = item.SubString(2, item.Length() - 1);
  if (letter == u'N') {
    f->Clear();
  } else if (letter == u'B') {
    const std::u16string_view hex = payload.view();
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < hex.size(); i += 2) {
      // With an odd number of digits lo becomes -1 for the last pair, so "0af" is refused at its
      // "f". The field is set only after the whole payload was decoded.
      const int hi = HexDigit(hex[i]), lo = i + 1 < hex.size() ? HexDigit(hex[i + 1]) : -1;
      if (hi < 0 || lo < 0)
        throw System::Sysutils::EConvertError(u"'" + payload + u"' is not a hexadecimal value for field '" + f->FieldName() + u"'");
      bytes.push_back(uint8_t(hi * 16 + lo));
    }
    f->SetAsBytes(System::TBytes(bytes.data(), int(bytes.size())));
  } else {
    const UnicodeString text = BTL::ApplyEscapeSequences(payload);
    // Date text that is not in ISO form falls through to the variant assignment, where the field
    // converts it by the current locale.
    if (IsDateTimeField(f))
      if (auto dt = IsoDateTime(text)) {
        f->SetAsDateTime(*dt);
        return;
      }
    f->SetAsVariant(Variant(text));
  }
}

}  // namespace

void SaveToIni(TDataSet* ds, BTL::AIni* ini, const UnicodeString& section) {
  TStringList names;
  ds->GetFieldNames(&names);
  SaveToIni(ds, &names, ini, section);
}

void SaveToIni(TDataSet* ds, TStrings* fieldNames, BTL::AIni* ini, const UnicodeString& section) {
  BTL::CSetIniSection current(ini, section);
  BTL::CHourGlassCursor wait(true);
  BTL::CSetDecimalSeparator point('.');
  CDisableControls busy(ds);

  std::vector<UnicodeString> names;
  for (int i = 0; i < fieldNames->Count(); ++i) names.push_back(fieldNames->Strings(i));
  ini->WriteString(u"FieldNames", ListValue(names));
  // Written here to keep its place before the records; the count written is set afterwards.
  const int reported = ds->RecordCount();
  // A dataset that reports -1 gets 0 here, and the comparison after the loop then replaces it.
  ini->WriteInt(u"RecordCount", reported > 0 ? reported : 0);
  CDBFields fields(ds, fieldNames);
  int count = 0;
  std::vector<UnicodeString> values(names.size());
  for (ds->First(); !ds->Eof(); ds->Next(), ++count) {
    // A name without a field comes back as a null pointer, which ValueText turns into N, so later
    // values keep their positions.
    for (size_t i = 0; i < names.size(); ++i) values[i] = ValueText(fields.FindFieldAt(int(i)));
    ini->WriteString(UnicodeString(count), ListValue(values));
  }
  if (count != reported) ini->WriteInt(u"RecordCount", count);
  ds->First();
}

void LoadFromIni(TDataSet* ds, BTL::AIni* ini, const UnicodeString& section) {
  BTL::CSetIniSection current(ini, section);
  BTL::CHourGlassCursor wait(true);
  BTL::CSetDecimalSeparator point('.');
  CDisableControls busy(ds);
  // Lets the loop assign fields that are marked read-only.
  CDisableReadOnlyInFields writable(ds);

  TStringList names;
  for (const UnicodeString& name : ListItems(ini->ReadString(u"FieldNames", UnicodeString()))) names.Add(name);
  CDBFields fields(ds, &names);
  // Without this key the count is 0 and no record is appended.
  const int count = ini->ReadInt(u"RecordCount", 0);
  for (int r = 0; r < count; ++r) {
    const std::vector<UnicodeString> items = ListItems(ini->ReadString(UnicodeString(r), UnicodeString()));
    ds->Append();
    try {
      for (int i = 0; i < names.Count(); ++i) {
        TField* f = fields.FindFieldAt(i);
        // Skipped before the length check, so a short record fails only at a position whose field
        // exists.
        if (!f) continue;
        if (size_t(i) >= items.size())
          throw System::Classes::EStringListError(u"List index out of bounds (" + UnicodeString(i) + u") in record " +
                                                   UnicodeString(r));
        LoadValue(f, items[size_t(i)]);
      }
      ds->Post();
    } catch (...) {
      // Post is inside the try block too, so a record refused on posting is also dropped before
      // the error goes on to the caller.
      ds->Cancel();
      throw;
    }
  }
  ds->First();
}

// Needs a dataset with at least two fields. It does not return to the first record as LoadFromIni
// does; the caller positions the dataset.
void LoadLUFromIni(TDataSet* ds, BTL::AIni* ini, const UnicodeString& section) {
  BTL::CSetIniSection current(ini, section);
  TStringList keys, values;
  // Asks for the section that is current after the guard, which covers an empty section argument.
  // The two lists run in parallel: entry i of values belongs to key i.
  ini->ReadSectionValues(ini->getSection(), &keys, &values);
  for (int i = 0; i < keys.Count() && i < values.Count(); ++i) {
    if (!BTL::IsInt(keys.Strings(i))) continue;
    ds->Append();
    try {
      ds->Fields(0)->SetAsVariant(Variant(keys.Strings(i)));
      ds->Fields(1)->SetAsVariant(Variant(values.Strings(i)));
      ds->Post();
    } catch (...) {
      ds->Cancel();
      throw;
    }
  }
}

}  // namespace DB
