// Ini-file classes: TCustomIniFile, TIniFile (key by key through the profile functions),
// TMemIniFile (the whole file in memory, written by UpdateFile).
#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/rtl/Rtl_datetime.h"
#include "platform/rtl/Rtl_encoding.h"
#include "platform/rtl/Rtl_exception.h"
#include "platform/rtl/Rtl_object.h"
#include "platform/rtl/Rtl_strings.h"

namespace System::Inifiles {

using System::Classes::TStrings;
using System::Sysutils::TEncoding;

class PLATFORM_API TCustomIniFile : public System::TObject {
  PLATFORM_CLASS(TCustomIniFile, System::TObject, "TCustomIniFile")

 public:
  explicit TCustomIniFile(const UnicodeString& fileName) : fileName_(fileName) {}
  ~TCustomIniFile() override;

  UnicodeString FileName() const { return fileName_; }

  // True when the section has at least one key.
  virtual bool SectionExists(const UnicodeString& section);
  // True for a key with an empty value too.
  virtual bool ValueExists(const UnicodeString& section, const UnicodeString& ident);

  virtual UnicodeString ReadString(const UnicodeString& section, const UnicodeString& ident,
                                   const UnicodeString& def) = 0;
  virtual void WriteString(const UnicodeString& section, const UnicodeString& ident,
                           const UnicodeString& value) = 0;
  // StrToIntDef; "0x…" is read as hexadecimal.
  virtual int ReadInteger(const UnicodeString& section, const UnicodeString& ident, int def);
  virtual void WriteInteger(const UnicodeString& section, const UnicodeString& ident, int value);
  // ReadInteger(…) != 0, so "TRUE" gives the default; written as "1"/"0".
  virtual bool ReadBool(const UnicodeString& section, const UnicodeString& ident, bool def);
  virtual void WriteBool(const UnicodeString& section, const UnicodeString& ident, bool value);
  // The current FormatSettings; a text that is no number gives the default.
  virtual double ReadFloat(const UnicodeString& section, const UnicodeString& ident, double def);
  virtual void WriteFloat(const UnicodeString& section, const UnicodeString& ident, double value);
  virtual TDateTime ReadDate(const UnicodeString& section, const UnicodeString& ident, TDateTime def);
  virtual TDateTime ReadDateTime(const UnicodeString& section, const UnicodeString& ident, TDateTime def);
  virtual TDateTime ReadTime(const UnicodeString& section, const UnicodeString& ident, TDateTime def);
  virtual void WriteDate(const UnicodeString& section, const UnicodeString& ident, TDateTime value);
  virtual void WriteDateTime(const UnicodeString& section, const UnicodeString& ident, TDateTime value);
  virtual void WriteTime(const UnicodeString& section, const UnicodeString& ident, TDateTime value);

  // The key names of the section, in file order.
  virtual void ReadSection(const UnicodeString& section, TStrings* strings) = 0;
  virtual void ReadSections(TStrings* strings) = 0;
  // "key=value" lines of the section.
  virtual void ReadSectionValues(const UnicodeString& section, TStrings* strings) = 0;
  virtual void EraseSection(const UnicodeString& section) = 0;
  virtual void DeleteKey(const UnicodeString& section, const UnicodeString& ident) = 0;
  virtual void UpdateFile() = 0;

 protected:
  UnicodeString fileName_;
};

// Every call goes to the file through the profile functions (whose cache follows the file):
// nothing held here, writes are in the file when the call returns, the file is made by the first write. Values are read into
// 2048 characters (longer ones come back cut). A refused write raises EIniFileException.
class PLATFORM_API TIniFile : public TCustomIniFile {
  PLATFORM_CLASS(TIniFile, TCustomIniFile, "TIniFile")

 public:
  explicit TIniFile(const UnicodeString& fileName) : TCustomIniFile(fileName) {}
  ~TIniFile() override;

  UnicodeString ReadString(const UnicodeString& section, const UnicodeString& ident,
                           const UnicodeString& def) override;
  void WriteString(const UnicodeString& section, const UnicodeString& ident, const UnicodeString& value) override;
  void ReadSection(const UnicodeString& section, TStrings* strings) override;
  void ReadSections(TStrings* strings) override;
  void ReadSectionValues(const UnicodeString& section, TStrings* strings) override;
  void EraseSection(const UnicodeString& section) override;
  // A missing key is not an error.
  void DeleteKey(const UnicodeString& section, const UnicodeString& ident) override;
  // Writes are in the file already: a harmless flush.
  void UpdateFile() override;
};

// The whole file in memory, read at construction: sections and keys in file order, names
// matched ignoring case, the first of duplicate keys wins and duplicate sections merge.
// Loading skips blank and ";" lines, lines without "=" and lines before the first section;
// blanks around key and value are removed, then one pair of matching enclosing quotes
// (" or ') as the profile functions do. The encoding comes from the file's byte-order mark,
// else the one given (not owned), else cp1252; UpdateFile writes with it (preamble, CR LF)
// and is the only write; comments are not kept. A value that loading would change (outer
// blanks, enclosing quotes) is written in double quotes, so it reads back as it was.
class PLATFORM_API TMemIniFile : public TCustomIniFile {
  PLATFORM_CLASS(TMemIniFile, TCustomIniFile, "TMemIniFile")

 public:
  explicit TMemIniFile(const UnicodeString& fileName);
  TMemIniFile(const UnicodeString& fileName, TEncoding* encoding);
  ~TMemIniFile() override;

  TEncoding* Encoding() const { return encoding_; }
  void SetEncoding(TEncoding* encoding) { encoding_ = encoding; }

  void Clear();
  // The file's lines as UpdateFile writes them / replaces the content by parsed lines.
  void GetStrings(TStrings* list);
  void SetStrings(TStrings* list);
  // Takes another file name; reload reads that file.
  void Rename(const UnicodeString& fileName, bool reload);

  UnicodeString ReadString(const UnicodeString& section, const UnicodeString& ident,
                           const UnicodeString& def) override;
  // A text that would not read back as written raises EIniFileException and changes
  // nothing: a section with CR, LF or "]", a key with CR, LF or "=" or starting (after
  // its blanks) with ";" or "[", a value with CR or LF.
  void WriteString(const UnicodeString& section, const UnicodeString& ident, const UnicodeString& value) override;
  void ReadSection(const UnicodeString& section, TStrings* strings) override;
  void ReadSections(TStrings* strings) override;
  void ReadSectionValues(const UnicodeString& section, TStrings* strings) override;
  void EraseSection(const UnicodeString& section) override;
  void DeleteKey(const UnicodeString& section, const UnicodeString& ident) override;
  // Writes the content to FileName, replacing the file as a whole (mode kept); a missing
  // folder or a read-only file raises EFCreateError and leaves the file as it was.
  void UpdateFile() override;

 private:
  // Names by their upper-case form → position.
  using NameIndex = std::unordered_map<std::u16string, size_t>;
  struct Section {
    UnicodeString name;
    std::vector<std::pair<UnicodeString, UnicodeString>> keys;
    NameIndex index;
  };
  void Load();
  void ParseLine(std::u16string_view line, Section*& current);
  std::vector<UnicodeString> Lines() const;
  Section* Find(const UnicodeString& section);
  Section* Add(const UnicodeString& section);
  void IndexSections();

  std::vector<Section> sections_;
  NameIndex index_;
  TEncoding* encoding_ = nullptr;
};

}  // namespace System::Inifiles
