// The settings stores opened on a file, as the store tests use them.
#pragma once

#include <memory>

#include "io/Btl_ini_inifileex.h"
#include "io/Btl_ini_inistream.h"
#include "io/Btl_ini_jsonini.h"
#include "io/Btl_ini_wininifile.h"

namespace QxTest {

inline std::unique_ptr<BTL::AIni> OpenIniStream(const UnicodeString& file) {
  auto ini = std::make_unique<BTL::CIniStreamEx>();
  ini->setFile(file);
  return ini;
}

// Loaded when the file exists; the values go to the object "Settings".
inline std::unique_ptr<BTL::AIni> OpenJson(const UnicodeString& file) {
  auto ini = std::make_unique<BTL::CJsonIni>(file);
  ini->Load();
  ini->setFile(u"Settings");
  return ini;
}

inline std::unique_ptr<BTL::AIni> OpenWinProfile(const UnicodeString& file) {
  return std::make_unique<BTL::CWIN_IniFile>(file);
}

inline std::unique_ptr<BTL::AIni> OpenIniFile(const UnicodeString& file) {
  return std::make_unique<BTL::CIniFileEx>(file);
}

}  // namespace QxTest
