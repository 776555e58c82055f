// Settings in a Windows ini file read and written through the profile functions: nothing
// is held here, every read and write goes to the profile functions (whose cache follows the
// file). Texts are ANSI, or UTF-16LE in
// a file that starts with its byte-order mark (CreateNewUnicodeIniFile makes one).
#pragma once

#include <vector>

#include "io/Btl_ini_ini.h"
#include "io/Btl_ini_iniimp.h"

namespace BTL {

class CWIN_IniFileImp : public AIniImp {
 public:
  CWIN_IniFileImp() = default;
  explicit CWIN_IniFileImp(const UnicodeString& fileName) : AIniImp(fileName, 0) {}
  ~CWIN_IniFileImp() override;

  // Clears the read-only attribute of the file (stops when that fails), then Flush.
  void Save() override;
  // The system writes its cached copy of the file.
  void Flush() override;
  // A write batch on the file (nesting): the writes up to the matching End change the
  // system's copy only, and the outermost End writes the file once (raising the write
  // error when it cannot).
  void Begin() override;
  void End() override;
  // The file starts with a byte-order mark; tested again while the file is missing, then
  // kept for the life of the object.
  bool GetUseUnicode() override;
  bool FileReadOnly() override;
  bool FileExists() override;
  // The key exists with a value that is not empty.
  bool KeyExists(const UnicodeString& section, const UnicodeString& key) override;
  void ReadSections(TStrings* list) override;
  void ReadKeys(const UnicodeString& section, TStrings* list) override;
  // Raises the write error when the system refuses.
  void EraseSection(const UnicodeString& section) override;
  // A refused removal is silent.
  void DeleteKey(const UnicodeString& key) override;
  // The leading integer of the value; the default for a missing key.
  int ReadInteger(const UnicodeString& key, int def) override;
  UnicodeString ReadString(const UnicodeString& key, const UnicodeString& def) override;
  // Raises the write error when the system refuses.
  void WriteString(const UnicodeString& key, const UnicodeString& value) override;

 private:
  // Names of the section (null: the section names) into the list.
  void ReadNames(const WideChar* section, TStrings* list);
  [[noreturn]] void ThrowWriteError() const;
  [[noreturn]] void ThrowWriteError(const UnicodeString& file) const;

  int fUnicode = -1;  // unknown, not Unicode (0), Unicode (1)
  std::vector<UnicodeString> fBatches;  // files of the open write batches, innermost last
};

class CWIN_IniFile : public AIni {
 public:
  CWIN_IniFile();
  explicit CWIN_IniFile(const UnicodeString& fileName);
  CWIN_IniFile(const UnicodeString& fileName, const UnicodeString& section);

  // Creates the missing file holding only the UTF-16LE byte-order mark; false (nothing
  // changed) when it exists.
  bool CreateNewUnicodeIniFile();
  // The system drops its cached copy of the file.
  void DiscardCache();
  void Flush() { fWinImp->Flush(); }

 private:
  explicit CWIN_IniFile(CWIN_IniFileImp* imp) : AIni(imp), fWinImp(imp) {}

  CWIN_IniFileImp* fWinImp;
};

}  // namespace BTL
