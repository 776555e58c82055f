#include "io/Btl_ini_inifileex.h"

namespace BTL {

CIniFileEx::CIniFileEx() : AIni(new CIniFileImp()) {}

CIniFileEx::CIniFileEx(const UnicodeString& fileName) : AIni(new CIniFileImp(fileName)) {}

CIniFileEx::CIniFileEx(const UnicodeString& fileName, const UnicodeString& section)
    : AIni(new CIniFileImp(fileName)) {
  setSection(section);
}

// ---------------------------------------------------------------------------
CSetIniSection::CSetIniSection(AIni* ini, const UnicodeString& section) : fIni(ini), fSaved(ini->getSection()) {
  if (!section.IsEmpty()) fIni->setSection(section);
}

CSetIniSection::~CSetIniSection() {
  try {
    fIni->setSection(fSaved);
  } catch (...) {
    // A destructor must not throw; the store keeps whatever section it has.
  }
}

namespace {

UnicodeString Nested(AIni* ini, const UnicodeString& name) {
  const UnicodeString current = ini->getSection();
  return current.IsEmpty() ? name : current + u"." + name;
}

}  // namespace

CSetIniSectionEx::CSetIniSectionEx(AIni* ini, const UnicodeString& name) : CSetIniSection(ini, Nested(ini, name)) {}

}  // namespace BTL
