// What tavero prints of the host menus, as the menu tests compare it.
#pragma once

#include <sstream>
#include <string>

#include "platform/vcl/Vcl_graphics.h"
#include "platform/win/Win_resources.h"
#include "tavero/Tavero.h"

namespace QxTest {

// " " + the size and hash of a bitmap resource of this module, as a menu line shows it.
inline std::string MenuBitmapMark(const char16_t* resource) {
  Vcl::Graphics::TBitmap bitmap;
  bitmap.LoadFromResourceName(HInstance(), resource);
  std::string mark = " ";  // appended: g++ 12 -O2 warns falsely on " " + string
  mark += Tavero::BitmapMark(bitmap);
  return mark;
}

// The host items of a command in printed menus: 1 enabled, 0 disabled, in menu order.
inline std::string MenuItemStates(const std::string& menus, int command) {
  std::istringstream lines(menus);
  std::string line, states;
  std::string tag = "[";
  tag += std::to_string(command);
  tag += "]";
  while (std::getline(lines, line))
    if (line.find(tag) != std::string::npos) states += line.find("(disabled)") == std::string::npos ? '1' : '0';
  return states;
}

}  // namespace QxTest
