// Texts by id and the message-box kinds of the export commands.
#pragma once

#include "addin/Qm_i18n.h"
#include "platform/Platform.h"

namespace QUORV_M::ExportBox {

constexpr int kMbOkWarning = 0x30;      // MB_OK | MB_ICONWARNING
constexpr int kMbOkInformation = 0x40;  // MB_OK | MB_ICONINFORMATION
constexpr int kMbYesNoQuestion = 0x24;  // MB_YESNO | MB_ICONQUESTION
constexpr int kIdYes = 6;

inline System::UnicodeString T(int id) { return Ci18n().GetString(id); }

}  // namespace QUORV_M::ExportBox
