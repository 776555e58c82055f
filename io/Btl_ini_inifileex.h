// The settings front end over the platform's ini file, and scoped switches of the current
// section of any settings object.
#pragma once

#include "io/Btl_ini_ini.h"

namespace BTL {

// AIni over a CIniFileImp: every read and write goes straight to the file through the
// platform's TIniFile.
class CIniFileEx : public AIni {
 public:
  // No ini object yet: setFile makes it.
  CIniFileEx();
  explicit CIniFileEx(const UnicodeString& fileName);
  CIniFileEx(const UnicodeString& fileName, const UnicodeString& section);
};

// Makes the settings file behind ini owner-only (mode 0600), creating it when missing;
// nothing for settings that are not a file. Raises EInOutError when that fails.
void MakeIniFileOwnerOnly(AIni* ini);

// Makes a section current for one scope and puts back the section that was current when
// the guard was made, also when an exception leaves the scope. An empty section leaves the
// current one. The settings object must outlive the guard.
class CSetIniSection {
 public:
  CSetIniSection(AIni* ini, const UnicodeString& section);
  ~CSetIniSection();
  CSetIniSection(const CSetIniSection&) = delete;
  CSetIniSection& operator=(const CSetIniSection&) = delete;

 private:
  AIni* fIni;
  UnicodeString fSaved;
};

// Nests a section under the current one: current + "." + name, or the name alone when the
// current section is empty.
class CSetIniSectionEx : public CSetIniSection {
 public:
  CSetIniSectionEx(AIni* ini, const UnicodeString& name);
};

}  // namespace BTL
