// The settings store that keeps a whole ini text in memory, sections and keys sorted by
// code units, and reads it from and writes it to a TStream:
//
//   headline (optional)
//
//   [Section]
//   key=value
//
// Lines end with CR LF when written; LF, CR LF and CR all end a line when read. Keys and
// section names are ANSI; values are UTF-8 or ANSI as the caller chooses. Lines starting
// with a control character or ";" are skipped. A value with blanks at either end, or one
// enclosed in double quotes, is written in double quotes so it reads back unchanged; a
// value holding CR or LF is written with escape sequences (it reads back in that form, and
// ReadEscSeqString gives the original). A key starting with ";" or "[" is written after one
// blank, so it reads back as that key. What cannot be read back is refused with
// EIniFileException: a key holding "=", CR or LF, a section name holding "]", CR or LF, a
// headline holding CR or LF or starting with "[".
#pragma once

#include <map>
#include <memory>
#include <string>

#include "io/Btl_ini_iniimp.h"

namespace BTL {

using System::Classes::TStream;

using TIniReadHeadlineEvent = System::TClosure<void(const AnsiString& headline)>;
using TIniLoadSectionEvent = System::TClosure<void(const AnsiString& section, int position)>;
using TIniLoadKeyEvent = System::TClosure<void(const AnsiString& key, const AnsiString& value, int position)>;
using TIniSaveSectionEvent = System::TClosure<void(const AnsiString& section)>;
using TIniSaveKeyEvent = System::TClosure<void(const AnsiString& key, const AnsiString& value, int index)>;

class CIniStreamImp : public AIniImp {
 public:
  // Keys and values of one section; names compared by code units, case-sensitive.
  class CSection {
   public:
    explicit CSection(const UnicodeString& name) : fName(name) {}
    const UnicodeString& getName() const { return fName; }
    std::map<UnicodeString, UnicodeString> fKeys;

   private:
    UnicodeString fName;
  };
  using CSections = std::map<UnicodeString, std::unique_ptr<CSection>>;

  explicit CIniStreamImp(TStream* stream);
  CIniStreamImp(const UnicodeString& fileName, __int64 userId);
  CIniStreamImp(TStream* stream, const UnicodeString& fileName, __int64 userId);
  ~CIniStreamImp() override;

  // The stream is borrowed: never closed or deleted.
  void SetStream(TStream* stream) { fStream = stream; }
  TStream* GetStream() const { return fStream; }

  void Load() override { LoadFromStream(fStream); }
  void LoadAnsi() override { LoadAnsiFromStream(fStream); }
  // Without a stream there is nowhere to write: raises EStreamError. A text that would not
  // read back (see above) raises EIniFileException before the stream is touched.
  void Save() override;
  void SaveAnsi();
  // From the start of the stream; a null stream does nothing.
  void LoadFromStream(TStream* stream);
  void LoadAnsiFromStream(TStream* stream);
  // Replaces the whole content of the stream; a null stream does nothing.
  void SaveToStream(TStream* stream);
  void SaveAnsiToStream(TStream* stream);

  void ReadHeadline() { ReadHeadlineFromStream(fStream); }
  void SkipHeadline() { SkipHeadlineFromStream(fStream); }
  // The first line becomes the headline (empty when the stream starts with "["); the
  // position is left after that line.
  void ReadHeadlineFromStream(TStream* stream);
  void SkipHeadlineFromStream(TStream* stream);

  // Selects the section, creating it empty when missing; the empty name selects none.
  void SetSection(const UnicodeString& section) override;
  // True without a file name, otherwise whether the file exists.
  bool FileExists() override;
  bool SectionExists(const UnicodeString& section) override;
  bool KeyExists(const UnicodeString& section, const UnicodeString& key) override;
  bool KeyExists2(const UnicodeString& key) override;
  // The list readers add to the list; they do not clear it.
  void ReadSections(TStrings* list) override;
  void ReadKeys(const UnicodeString& section, TStrings* list) override;
  void ReadValues(const UnicodeString& section, TStrings* list) override;
  // Removes the keys; the section stays (a section without keys is not written).
  void EraseSection(const UnicodeString& section) override;
  void DeleteKey(const UnicodeString& key) override;
  UnicodeString ReadString(const UnicodeString& key, const UnicodeString& def) override;
  // The key loses blanks and control characters at both ends; one the text cannot hold
  // (see above) raises EIniFileException, as does a write into a section of such a name.
  void WriteString(const UnicodeString& key, const UnicodeString& value) override;

  // Lines "[name]", key=value and an empty line per section with keys (added to the list).
  void GetStrings(TStrings* list);
  // Replaces everything with the sections of the lines: "[name]" starts a section, its
  // key=value lines follow up to the next line starting with "[". A key holding CR or LF
  // raises EIniFileException and leaves the store as it was.
  void SetStrings(TStrings* list);
  int GetItemCount() const;
  int GetItemCount(const UnicodeString& section) const;

  const UnicodeString& getHeadline() const { return fHeadline; }
  void setHeadline(const UnicodeString& headline) { fHeadline = headline; }

  TIniReadHeadlineEvent fOnReadHeadline;
  TIniLoadSectionEvent fOnLoadSection;
  TIniLoadKeyEvent fOnLoadKey;
  TIniSaveSectionEvent fOnSaveSection;
  TIniSaveKeyEvent fOnSaveKey;

  // The stored form of a value (quoted, escaped) and back.
  static UnicodeString EncodeValue(const UnicodeString& value);

 private:
  void Parse(const std::string& bytes, bool utf8);
  std::string Compose(bool utf8);
  CSection* Find(const UnicodeString& section) const;
  CSection* FindOrAdd(const UnicodeString& section);
  void ClearSections();

  CSections fSections;
  CSection* fCurrent = nullptr;
  TStream* fStream = nullptr;
  UnicodeString fHeadline;
};

}  // namespace BTL
