// The texts of the message boxes a scripted UI driver was asked, joined by " | ".
#pragma once

#include <string>

#include "platform/vcl/Vcl_uidriver.h"

namespace QxTest {

inline std::string Boxes(const Vcl::ScriptedUiDriver& ui) {
  std::string out;
  for (const Vcl::UiEvent& e : ui.Log())
    if (e.kind == Vcl::UiKind::MessageBox || e.kind == Vcl::UiKind::MessageDlg)
      out += std::string(out.empty() ? "" : " | ") + e.text.ToUtf8();
  return out;
}

}  // namespace QxTest
