#include "io/Btl_ini_inifileex.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace BTL {

CIniFileEx::CIniFileEx() : AIni(new CIniFileImp()) {}

CIniFileEx::CIniFileEx(const UnicodeString& fileName) : AIni(new CIniFileImp(fileName)) {}

CIniFileEx::CIniFileEx(const UnicodeString& fileName, const UnicodeString& section)
    : AIni(new CIniFileImp(fileName)) {
  setSection(section);
}

void MakeIniFileOwnerOnly(AIni* ini) {
  auto* file = dynamic_cast<CIniFileEx*>(ini);
  if (!file || !file->getImp()) return;
  const std::string path = file->getFile().ToUtf8();
  if (path.empty()) return;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  const bool ok = fd >= 0 && ::fchmod(fd, 0600) == 0;
  const int error = errno;
  if (fd >= 0) ::close(fd);
  if (!ok)
    throw System::Sysutils::EInOutError(u"Cannot make the settings file \"" + file->getFile() +
                                        u"\" private: " + UnicodeString(System::UTF8String(std::strerror(error))));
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
