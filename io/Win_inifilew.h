// Ini files key by key through the Windows profile functions.
//
// An object holds a section and a file name and nothing else: every read and write goes
// straight to the profile functions. Reads never fail (they give the default); a write the
// system refuses throws the thread's last error (WIN::XLastError). Without a file the
// object works on the system profile.
//
// Stored forms: bool "TRUE"/"FALSE" (or two words of the caller's, compared ignoring case),
// int and __int64 decimal, float with six significant digits and "." ("+oo" and "-oo" are
// read as the largest float and its negative), comma texts in "[" "]", escape-sequence
// texts, UTF-8 texts as one ANSI character per byte.
//
// CIniFileW is the one the library builds on; CIniFileW2 has other names for the reads,
// CIniFileOld an older form (yes/no results, no 64-bit values), CIniFileA 8-bit texts over
// the ANSI profile functions.
#pragma once

#include "base/Utl_simplestring.h"
#include "platform/Platform.h"

namespace WIN {

class CIniFileW {
 public:
  CIniFileW();
  // Section and file name as they are: no default folder, and an empty file name stays an
  // (empty) file name instead of meaning the system profile. The int only picks this form.
  CIniFileW(int, const UnicodeString& fileName, const UnicodeString& section);
  explicit CIniFileW(const UnicodeString& section);
  CIniFileW(const UnicodeString& section, const UnicodeString& fileName);
  CIniFileW(const UnicodeString& section, const UnicodeString& fileName, const UnicodeString& path);
  ~CIniFileW();

  // Default folder put in front of a file name without folder (Init with two texts). It is
  // joined as it is, so it ends with a delimiter.
  static void SetPath(const UnicodeString& path);

  // The system profile.
  void Init(const UnicodeString& section);
  // An empty name is the system profile; a name without folder gets the default folder.
  void Init(const UnicodeString& section, const UnicodeString& fileName);
  // path + fileName joined as they are; an empty name is the system profile.
  void Init(const UnicodeString& section, const UnicodeString& fileName, const UnicodeString& path);
  void Clear();
  // An empty section lets the name lists list the sections.
  void SetSection(const UnicodeString& section);

  const UnicodeString& GetIniFileName() const { return fFileName; }
  bool FileExists() const;
  bool FileReadOnly() const;
  // Shows the repository's read-only warning when the file is read-only; returns
  // FileReadOnly.
  bool ShowReadOnlyWarinig() const;

  // Name lists: each name NUL-terminated, then one more NUL; the system's count.
  int GetSections(WideChar* buffer, unsigned size) const;
  int GetSections(char* buffer, unsigned size) const;
  // The key names of the section, or the section names when no section is set.
  int GetKeys(WideChar* buffer, unsigned size) const;
  int GetKeys(char* buffer, unsigned size) const;

  int GetString(const UnicodeString& key, WideChar* buffer, unsigned size, const WideChar* def) const;
  int GetString(const AnsiString& key, char* buffer, unsigned size, const char* def) const;
  // True when the text read is not empty. Values are read whole, however long.
  bool GetString(const UnicodeString& key, UnicodeString& value) const;
  bool GetString(const UnicodeString& key, UnicodeString& value, const UnicodeString& def) const;
  UnicodeString GetVclString(const UnicodeString& key);
  UnicodeString GetVclString(const UnicodeString& key, const UnicodeString& def);
  AnsiString GetAnsiString(const AnsiString& key, const char* def) const;
  UnicodeString GetUnicodeString(const UnicodeString& key, const WideChar* def) const;
  UTL::CString GetSTDString(const AnsiString& key, const char* def) const;
  UnicodeString GetEscSeqString(const UnicodeString& key, const WideChar* def) const;
  // One pair of enclosing brackets removed.
  bool GetCommaText(const UnicodeString& key, UnicodeString& value, const UnicodeString& def) const;
  UnicodeString GetCommaText(const UnicodeString& key, const UnicodeString& def) const;
  UnicodeString GetUTF8String(const UnicodeString& key, const UnicodeString& def);
  bool GetBool(const UnicodeString& key, const UnicodeString& trueWord, const UnicodeString& falseWord,
               bool def) const;
  bool GetBool(const UnicodeString& key, bool def) const;
  int GetInt(const UnicodeString& key, int def) const;
  __int64 GetInt64(const UnicodeString& key, __int64 def) const;
  // A text that does not start with a number gives the default.
  float GetFloat(const UnicodeString& key, float def) const;

  // Writes return true, or throw the system's error.
  bool WriteString(const UnicodeString& key, const UnicodeString& value);
  bool WriteEscSeqString(const UnicodeString& key, const UnicodeString& value);
  bool WriteCommaText(const UnicodeString& key, const UnicodeString& value);
  bool WriteUTF8String(const UnicodeString& key, const UnicodeString& value);
  bool WriteBool(const UnicodeString& key, bool value, const UnicodeString& trueWord,
                 const UnicodeString& falseWord);
  bool WriteBool(const UnicodeString& key, bool value);
  bool WriteInt(const UnicodeString& key, int value);
  bool WriteInt64(const UnicodeString& key, __int64 value);
  bool WriteFloat(const UnicodeString& key, float value);
  bool WriteSTDString(const UnicodeString& key, const UTL::CString& value);
  // The system's result; nothing is thrown.
  bool DeleteKey(const UnicodeString& key);
  bool DeleteSection();

  // Clears the read-only attribute of the file and flushes; 0, or the error code of the
  // attribute change.
  int PrepareWrite();
  // The system writes its cached copy of the file.
  void Flush();
  // The system drops its cached copy of the file.
  void DiscardCache();

 protected:
  // The texts as the system calls get them: null for no section, or for the system profile.
  const WideChar* SectionArg() const { return fHasSection ? fSection.c_str() : nullptr; }
  const WideChar* FileArg() const { return fHasFile ? fFileName.c_str() : nullptr; }

 private:
  friend class CIniFileOld;
  DWORD Read(const WideChar* key, const WideChar* def, WideChar* buffer, DWORD size) const;
  bool Write(const WideChar* key, const WideChar* value);
  bool Remove(const WideChar* key, const WideChar* value);
  // Wide read of size characters converted to 8 bits into buffer.
  int ReadToAnsi(const WideChar* key, const WideChar* def, char* buffer, unsigned size) const;
  // Value read into a 32768-character buffer.
  UnicodeString ReadValue(const UnicodeString& key, const UnicodeString& def) const;

  UnicodeString fSection;
  UnicodeString fFileName;
  bool fHasSection = false;
  bool fHasFile = false;

  static UnicodeString smPath;
};

// CIniFileW with other names for the reads.
class CIniFileW2 {
 public:
  CIniFileW2() = default;
  CIniFileW2(int tag, const UnicodeString& fileName, const UnicodeString& section) : fIni(tag, fileName, section) {}
  explicit CIniFileW2(const UnicodeString& section) { Init(section); }
  CIniFileW2(const UnicodeString& section, const UnicodeString& fileName) { Init(section, fileName); }
  CIniFileW2(const UnicodeString& section, const UnicodeString& fileName, const UnicodeString& path) {
    Init(section, fileName, path);
  }

  static void SetPath(const UnicodeString& path);
  void Init(const UnicodeString& section) { fIni.Init(section); }
  void Init(const UnicodeString& section, const UnicodeString& fileName);
  void Init(const UnicodeString& section, const UnicodeString& fileName, const UnicodeString& path) {
    fIni.Init(section, fileName, path);
  }
  void Clear() { fIni.Clear(); }
  void SetSection(const UnicodeString& section) { fIni.SetSection(section); }
  bool FileExists() const { return fIni.FileExists(); }
  bool FileReadOnly() const { return fIni.FileReadOnly(); }
  // The warning text gets its escape sequences applied before it is shown.
  bool ShowReadOnlyWarinig() const;

  int ReadSections(WideChar* buffer, unsigned size) const { return fIni.GetSections(buffer, size); }
  int ReadSections(char* buffer, unsigned size) const { return fIni.GetSections(buffer, size); }
  int ReadKeys(WideChar* buffer, unsigned size) const { return fIni.GetKeys(buffer, size); }
  int ReadKeys(char* buffer, unsigned size) const { return fIni.GetKeys(buffer, size); }
  int ReadStringBuf(const UnicodeString& key, WideChar* buffer, unsigned size, const WideChar* def) const {
    return fIni.GetString(key, buffer, size, def);
  }
  int ReadStringBuf(const AnsiString& key, char* buffer, unsigned size, const char* def) const {
    return fIni.GetString(key, buffer, size, def);
  }
  bool ReadStringBuf(const UnicodeString& key, UnicodeString& value) const { return fIni.GetString(key, value); }
  bool ReadStringBuf(const UnicodeString& key, UnicodeString& value, const UnicodeString& def) const {
    return fIni.GetString(key, value, def);
  }
  UnicodeString ReadString(const UnicodeString& key) { return fIni.GetVclString(key); }
  UnicodeString ReadString(const UnicodeString& key, const UnicodeString& def) { return fIni.GetVclString(key, def); }
  AnsiString ReadAnsiString(const AnsiString& key, const char* def) const { return fIni.GetAnsiString(key, def); }
  UnicodeString ReadUnicodeString(const UnicodeString& key, const WideChar* def) const {
    return fIni.GetUnicodeString(key, def);
  }
  UTL::CString ReadSTDString(const AnsiString& key, const char* def) const { return fIni.GetSTDString(key, def); }
  UnicodeString ReadEscSeqString(const UnicodeString& key, const WideChar* def) const {
    return fIni.GetEscSeqString(key, def);
  }
  bool ReadCommaText(const UnicodeString& key, UnicodeString& value, const UnicodeString& def) const {
    return fIni.GetCommaText(key, value, def);
  }
  UnicodeString ReadCommaText(const UnicodeString& key, const UnicodeString& def) const {
    return fIni.GetCommaText(key, def);
  }
  UnicodeString ReadUTF8String(const UnicodeString& key, const UnicodeString& def) {
    return fIni.GetUTF8String(key, def);
  }
  bool ReadBool(const UnicodeString& key, const UnicodeString& trueWord, const UnicodeString& falseWord,
                bool def) const {
    return fIni.GetBool(key, trueWord, falseWord, def);
  }
  bool ReadBool(const UnicodeString& key, bool def) const { return fIni.GetBool(key, def); }
  int ReadInt(const UnicodeString& key, int def) const { return fIni.GetInt(key, def); }
  __int64 ReadInt64(const UnicodeString& key, __int64 def) const { return fIni.GetInt64(key, def); }
  float ReadFloat(const UnicodeString& key, float def) const { return fIni.GetFloat(key, def); }

  bool WriteString(const UnicodeString& key, const UnicodeString& value) { return fIni.WriteString(key, value); }
  bool WriteEscSeqString(const UnicodeString& key, const UnicodeString& value) {
    return fIni.WriteEscSeqString(key, value);
  }
  bool WriteCommaText(const UnicodeString& key, const UnicodeString& value) { return fIni.WriteCommaText(key, value); }
  bool WriteUTF8String(const UnicodeString& key, const UnicodeString& value) {
    return fIni.WriteUTF8String(key, value);
  }
  bool WriteBool(const UnicodeString& key, bool value, const UnicodeString& trueWord,
                 const UnicodeString& falseWord) {
    return fIni.WriteBool(key, value, trueWord, falseWord);
  }
  bool WriteBool(const UnicodeString& key, bool value) { return fIni.WriteBool(key, value); }
  bool WriteInt(const UnicodeString& key, int value) { return fIni.WriteInt(key, value); }
  bool WriteInt64(const UnicodeString& key, __int64 value) { return fIni.WriteInt64(key, value); }
  bool WriteFloat(const UnicodeString& key, float value) { return fIni.WriteFloat(key, value); }
  bool WriteSTDString(const UnicodeString& key, const UTL::CString& value) { return fIni.WriteSTDString(key, value); }
  bool DeleteKey(const UnicodeString& key) { return fIni.DeleteKey(key); }
  bool DeleteSection() { return fIni.DeleteSection(); }

  int PrepareWrite() { return fIni.PrepareWrite(); }
  void Flush() { fIni.Flush(); }
  void DiscardCache() { fIni.DiscardCache(); }

 private:
  CIniFileW fIni;
  static UnicodeString smPath;
};

// The older UTF-16 form: the default folder goes in front of every file name, the buffer
// reads answer yes or no, and the 8-bit buffer reads use the ANSI profile functions (an
// unset section is then an empty name).
class CIniFileOld {
 public:
  CIniFileOld() = default;
  CIniFileOld(int tag, const UnicodeString& fileName, const UnicodeString& section) : fIni(tag, fileName, section) {}
  explicit CIniFileOld(const UnicodeString& section) { Init(section); }
  CIniFileOld(const UnicodeString& section, const UnicodeString& fileName) { Init(section, fileName); }
  CIniFileOld(const UnicodeString& section, const UnicodeString& fileName, const UnicodeString& path) {
    Init(section, fileName, path);
  }

  static void SetPath(const UnicodeString& path);
  void Init(const UnicodeString& section) { fIni.Init(section); }
  void Init(const UnicodeString& section, const UnicodeString& fileName);
  void Init(const UnicodeString& section, const UnicodeString& fileName, const UnicodeString& path) {
    fIni.Init(section, fileName, path);
  }
  void Clear() { fIni.Clear(); }
  void SetSection(const UnicodeString& section) { fIni.SetSection(section); }
  const UnicodeString& GetIniFileName() const { return fIni.GetIniFileName(); }
  bool FileExists() const { return fIni.FileExists(); }
  bool FileReadOnly() const { return fIni.FileReadOnly(); }
  bool ShowReadOnlyWarinig() const { return fIni.ShowReadOnlyWarinig(); }

  bool GetSections(WideChar* buffer, unsigned size) const { return fIni.GetSections(buffer, size) != 0; }
  bool GetSections(char* buffer, unsigned size) const;
  bool GetKeys(WideChar* buffer, unsigned size) const { return fIni.GetKeys(buffer, size) != 0; }
  bool GetKeys(char* buffer, unsigned size) const;
  bool GetString(const UnicodeString& key, WideChar* buffer, unsigned size, const WideChar* def) const {
    return fIni.GetString(key, buffer, size, def) != 0;
  }
  bool GetString(const AnsiString& key, char* buffer, unsigned size, const char* def) const;
  bool GetString(const UnicodeString& key, UnicodeString& value) const { return fIni.GetString(key, value); }
  bool GetString(const UnicodeString& key, UnicodeString& value, const UnicodeString& def) const {
    return fIni.GetString(key, value, def);
  }
  UnicodeString GetVclString(const UnicodeString& key) { return fIni.GetVclString(key); }
  UnicodeString GetVclString(const UnicodeString& key, const UnicodeString& def) { return fIni.GetVclString(key, def); }
  AnsiString GetAnsiString(const AnsiString& key, const char* def) const;
  UnicodeString GetUnicodeString(const UnicodeString& key, const WideChar* def) const {
    return fIni.GetUnicodeString(key, def);
  }
  UTL::CString GetSTDString(const AnsiString& key, const char* def) const;
  UnicodeString GetEscSeqString(const UnicodeString& key, const WideChar* def) const {
    return fIni.GetEscSeqString(key, def);
  }
  bool GetCommaText(const UnicodeString& key, UnicodeString& value, const UnicodeString& def) const {
    return fIni.GetCommaText(key, value, def);
  }
  UnicodeString GetCommaText(const UnicodeString& key, const UnicodeString& def) const {
    return fIni.GetCommaText(key, def);
  }
  UnicodeString GetUTF8String(const UnicodeString& key, const UnicodeString& def) {
    return fIni.GetUTF8String(key, def);
  }
  bool GetBool(const UnicodeString& key, const UnicodeString& trueWord, const UnicodeString& falseWord,
               bool def) const {
    return fIni.GetBool(key, trueWord, falseWord, def);
  }
  bool GetBool(const UnicodeString& key, bool def) const { return fIni.GetBool(key, def); }
  int GetInt(const UnicodeString& key, int def) const { return fIni.GetInt(key, def); }
  float GetFloat(const UnicodeString& key, float def) const { return fIni.GetFloat(key, def); }

  bool WriteString(const UnicodeString& key, const UnicodeString& value) { return fIni.WriteString(key, value); }
  bool WriteEscSeqString(const UnicodeString& key, const UnicodeString& value) {
    return fIni.WriteEscSeqString(key, value);
  }
  bool WriteCommaText(const UnicodeString& key, const UnicodeString& value) { return fIni.WriteCommaText(key, value); }
  bool WriteUTF8String(const UnicodeString& key, const UnicodeString& value) {
    return fIni.WriteUTF8String(key, value);
  }
  bool WriteBool(const UnicodeString& key, bool value, const UnicodeString& trueWord,
                 const UnicodeString& falseWord) {
    return fIni.WriteBool(key, value, trueWord, falseWord);
  }
  bool WriteBool(const UnicodeString& key, bool value) { return fIni.WriteBool(key, value); }
  bool WriteInt(const UnicodeString& key, int value) { return fIni.WriteInt(key, value); }
  bool WriteFloat(const UnicodeString& key, float value) { return fIni.WriteFloat(key, value); }
  bool WriteSTDString(const UnicodeString& key, const UTL::CString& value) { return fIni.WriteSTDString(key, value); }
  bool DeleteKey(const UnicodeString& key) { return fIni.DeleteKey(key); }
  bool DeleteSection() { return fIni.DeleteSection(); }

  int PrepareWrite() { return fIni.PrepareWrite(); }
  void Flush() { fIni.Flush(); }
  void DiscardCache() { fIni.DiscardCache(); }

 private:
  // The ANSI read into buffer (section empty when unset); the system's count.
  DWORD ReadAnsi(const char* key, const char* def, char* buffer, unsigned size) const;

  CIniFileW fIni;
  static UnicodeString smPath;
};

// 8-bit texts of the ANSI code page over the ANSI profile functions.
class CIniFileA {
 public:
  CIniFileA();
  CIniFileA(int, const AnsiString& fileName, const AnsiString& section);
  explicit CIniFileA(const AnsiString& section);
  CIniFileA(const AnsiString& section, const AnsiString& fileName);
  CIniFileA(const AnsiString& section, const AnsiString& fileName, const AnsiString& path);
  ~CIniFileA();

  static void SetPath(const AnsiString& path);
  void Init(const AnsiString& section);
  void Init(const AnsiString& section, const AnsiString& fileName);
  void Init(const AnsiString& section, const AnsiString& fileName, const AnsiString& path);
  void Clear();
  void SetSection(const AnsiString& section);

  const AnsiString& GetIniFileName() const { return fFileName; }
  bool FileExists() const;
  bool FileReadOnly() const;
  bool ShowReadOnlyWarinig() const;

  int GetSections(char* buffer, unsigned size) const;
  int GetSections(WideChar* buffer, unsigned size) const;
  int GetKeys(char* buffer, unsigned size) const;
  int GetKeys(WideChar* buffer, unsigned size) const;
  int GetString(const AnsiString& key, char* buffer, unsigned size, const char* def) const;
  int GetString(const AnsiString& key, WideChar* buffer, unsigned size, const WideChar* def) const;
  bool GetString(const AnsiString& key, AnsiString& value) const;
  bool GetString(const AnsiString& key, AnsiString& value, const AnsiString& def) const;
  AnsiString GetVclString(const AnsiString& key);
  AnsiString GetVclString(const AnsiString& key, const AnsiString& def);
  AnsiString GetAnsiString(const AnsiString& key, const char* def) const;
  UnicodeString GetUnicodeString(const UnicodeString& key, const WideChar* def) const;
  UTL::CString GetSTDString(const AnsiString& key, const char* def) const;
  AnsiString GetEscSeqString(const AnsiString& key, const char* def) const;
  bool GetCommaText(const AnsiString& key, AnsiString& value, const AnsiString& def) const;
  AnsiString GetCommaText(const AnsiString& key, const AnsiString& def) const;
  // The decoded text in the ANSI code page.
  AnsiString GetUTF8String(const AnsiString& key, const UnicodeString& def);
  bool GetBool(const AnsiString& key, const AnsiString& trueWord, const AnsiString& falseWord, bool def) const;
  bool GetBool(const AnsiString& key, bool def) const;
  int GetInt(const AnsiString& key, int def) const;
  __int64 GetInt64(const AnsiString& key, __int64 def) const;
  float GetFloat(const AnsiString& key, float def) const;

  bool WriteString(const AnsiString& key, const AnsiString& value);
  bool WriteEscSeqString(const AnsiString& key, const AnsiString& value);
  bool WriteCommaText(const AnsiString& key, const AnsiString& value);
  bool WriteUTF8String(const AnsiString& key, const AnsiString& value);
  bool WriteBool(const AnsiString& key, bool value, const AnsiString& trueWord, const AnsiString& falseWord);
  bool WriteBool(const AnsiString& key, bool value);
  bool WriteInt(const AnsiString& key, int value);
  bool WriteInt64(const AnsiString& key, __int64 value);
  bool WriteFloat(const AnsiString& key, float value);
  bool WriteSTDString(const AnsiString& key, const UTL::CString& value);
  bool DeleteKey(const AnsiString& key);
  bool DeleteSection();

  int PrepareWrite();
  void Flush();
  void DiscardCache();

 private:
  const char* SectionArg() const { return fHasSection ? fSection.c_str() : nullptr; }
  // Null means the system profile, which the ANSI private-profile functions reach too.
  const char* FileArg() const { return fHasFile ? fFileName.c_str() : nullptr; }
  DWORD Read(const char* key, const char* def, char* buffer, DWORD size) const;
  int ReadToWide(const char* key, const char* def, WideChar* buffer, unsigned size) const;
  AnsiString ReadValue(const AnsiString& key, const AnsiString& def) const;
  bool Write(const char* key, const char* value);

  AnsiString fSection;
  AnsiString fFileName;
  bool fHasSection = false;
  bool fHasFile = false;

  static AnsiString smPath;
};

}  // namespace WIN
