// Settings front ends over the ini text in a stream: over a caller's stream (CIniStream),
// over a stream or file it owns (CIniStreamEx) and over a string stream (CIniStringStream).
#pragma once

#include "io/Btl_ini_ini.h"
#include "io/Btl_ini_inistreamimp.h"

namespace BTL {

// How a stream's values are read: 0 ANSI, anything else UTF-8.
enum EIniMode { imAnsi = 0, imUTF8 = 1 };

class CIniStream : public AIni {
 public:
  CIniStream();
  // load: AIni::Load (UTF-8 values).
  CIniStream(TStream* stream, const UnicodeString& fileName, bool load);
  CIniStream(TStream* stream, EIniMode mode, bool load);
  CIniStream(TStream* stream, bool load);

  void ReadHeadline() { fStreamImp->ReadHeadline(); }
  void SaveAnsi() { fStreamImp->SaveAnsi(); }
  // UTF-8 values; no DoLoad / DoSave.
  void LoadFromStream(TStream* stream) { fStreamImp->LoadFromStream(stream); }
  void SaveToStream(TStream* stream) { fStreamImp->SaveToStream(stream); }
  int GetItemCount() const { return fStreamImp->GetItemCount(); }
  int GetItemCount(const UnicodeString& section) const { return fStreamImp->GetItemCount(section); }
  // Requires a stream.
  __int64 getStreamSize() const { return fStreamImp->GetStream()->Size(); }
  UnicodeString getHeadline() const { return fStreamImp->getHeadline(); }
  void setHeadline(const UnicodeString& headline) { fStreamImp->setHeadline(headline); }
  void GetStrings(TStrings* list) { fStreamImp->GetStrings(list); }
  void SetStrings(TStrings* list) { fStreamImp->SetStrings(list); }

  TIniReadHeadlineEvent getOnReadHeadline() const { return fStreamImp->fOnReadHeadline; }
  void setOnReadHeadline(TIniReadHeadlineEvent e) { fStreamImp->fOnReadHeadline = e; }
  TIniLoadSectionEvent getOnLoadSection() const { return fStreamImp->fOnLoadSection; }
  void setOnLoadSection(TIniLoadSectionEvent e) { fStreamImp->fOnLoadSection = e; }
  TIniLoadKeyEvent getOnLoadKey() const { return fStreamImp->fOnLoadKey; }
  void setOnLoadKey(TIniLoadKeyEvent e) { fStreamImp->fOnLoadKey = e; }
  TIniSaveSectionEvent getOnSaveSection() const { return fStreamImp->fOnSaveSection; }
  void setOnSaveSection(TIniSaveSectionEvent e) { fStreamImp->fOnSaveSection = e; }
  TIniSaveKeyEvent getOnSaveKey() const { return fStreamImp->fOnSaveKey; }
  void setOnSaveKey(TIniSaveKeyEvent e) { fStreamImp->fOnSaveKey = e; }

  CIniStreamImp* getStreamImp() const { return fStreamImp; }

 protected:
  explicit CIniStream(CIniStreamImp* imp) : AIni(imp), fStreamImp(imp) {}

  CIniStreamImp* fStreamImp;
};

// Selects the constructor of CIniStreamEx that takes an ini text, not a file name.
struct CIniText {};
inline constexpr CIniText kIniText{};

class CIniStreamEx : public CIniStream {
 public:
  CIniStreamEx();
  // Opens the file for reading and writing and loads it; a missing file is created empty.
  // A read-only file is opened for reading only (Save then raises).
  CIniStreamEx(const UnicodeString& fileName, const UnicodeString& section);
  // Takes ownership of the stream.
  CIniStreamEx(TStream* stream, bool load);
  // The platform's file mode word, handed to TFileStream unchanged.
  CIniStreamEx(const UnicodeString& fileName, unsigned short mode, bool load);
  // A string stream holding the ini text itself: CIniStreamEx(kIniText, text, true).
  CIniStreamEx(CIniText, const UnicodeString& text, bool load);
  ~CIniStreamEx() override;

  // Drops the owned stream; an existing file is opened for reading and writing (reading
  // only when it is read-only) and loaded. Save of a missing file creates it.
  void setFile(const UnicodeString& fileName);

 protected:
  void DoSave() override;

 private:
  void Own(TStream* stream);

  TStream* fOwnStream = nullptr;
};

class CIniStringStream : public CIniStream {
 public:
  CIniStringStream();
  explicit CIniStringStream(const UnicodeString& text);
  // ANSI text.
  explicit CIniStringStream(const AnsiString& text);
  ~CIniStringStream() override;

  // The stream's bytes: keys ANSI, values UTF-8.
  System::Classes::TStringStream* getStringStream() const { return fStringStream; }

 private:
  System::Classes::TStringStream* fStringStream;
};

// An ini text as the bytes the stream store reads: headline, section names and keys in
// the ANSI code page, values in UTF-8.
AnsiString IniTextBytes(const UnicodeString& text);

}  // namespace BTL
