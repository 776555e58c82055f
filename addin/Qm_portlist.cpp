/*
 * Fills the port box of the settings dialog and turns the user's selection back into settings.
 * LoadPortsList puts the supported port types first, if they are wanted, and the present ports
 * after them; fPortTypeCount marks the border that SavePortChoice later uses to tell the two
 * apart. LoadPorts also stores the settings, whereas SavePortChoice only sets them.
 */
#include "addin/Qm_portlist.h"

#include "addin/Qm_dlg_settings.h"
#include "addin/Qm_i18n.h"
#include "base/Btl_str_stringlist.h"

namespace QUORV_M {

UnicodeString PortListEntry(WIN::ECom port, const UnicodeString& typeName) {
  UnicodeString name = typeName;
  // Drops trailing digits but keeps at least one character; strings count from 1. ECom(2) with
  // "USBSER000" gives "COM 3    (usbser)".
  while (name.Length() >= 2 && name[name.Length()] >= u'0' && name[name.Length()] <= u'9')
    name = name.SubString(1, name.Length() - 1);
  return u"COM " + IntToStr(int(port) + 1) + (u"    (" + name + u")").LowerCase();
}

}  // namespace QUORV_M

namespace {

const WideChar* const kHead = u"Exception:\n----------------------\nLocation:\n\tCComPrefs::LoadPortsList()::";

void ShowPortError(const UnicodeString& location, const UnicodeString& message) {
  MessageDlg(kHead + location + u"Message:\n\t" + message, mtError, TMsgDlgButtons() << mbOK, 0);
}

}  // namespace

void TDLG_Settings::LoadPortsList() {
  QUORV_M::CIniFile& s = *fIniFile;
  TStrings* items = fComboBox_Port->Items();

  // 1., 2. The present ports with a driver type.
  fPortTypeNames.clear();
  // Both lists are filled in step and share an index, which the display loop and SavePortChoice
  // rely on.
  fPresentPorts.clear();
  try {
    const WIN::CComTypeNameList names = WIN::GetPortTypeNames();
    for (int n = 0; n <= s.FMaxPortsNumber; ++n) {
      const auto it = names.find(WIN::ECom(n));
      if (it == names.end() || it->second.IsEmpty()) continue;
      fPresentPorts.push_back(WIN::ECom(n));
      fPortTypeNames.push_back(UnicodeString(it->second));
    }
  } catch (Exception& e) {
    // Each stage catches its own exceptions, so the supported types are still offered when the
    // present ports cannot be read.
    ShowPortError(u"Part1\n", e.Message);
  }

  // 3.
  items->Clear();
  fComboBox_Port->SetItemIndex(-1);

  // 4., 5. The supported port types.
  if (fPortTypesFirst) {
    BTL::CStringList types(s.FSupportedPortTypes);
    int pos = 0;
    try {
      for (pos = 0; pos < types->Count(); ++pos) {
        const UnicodeString type = Trim(types->Strings(pos));
        // An empty type is shown with a text of its own, but the comparison below uses the empty
        // type itself.
        const UnicodeString shown = type.IsEmpty() ? QUORV_M::Ci18n().GetString(600020002) : type;
        items->Add(QUORV_M::Ci18n().GetString(600020001) + u" (" + shown + u")");
        // An empty type also matches an empty stored type, which is what SavePortChoice leaves for
        // a single port. The port loop runs later and moves the selection to that port if it is
        // present.
        if (type == s.FUsedPortType) fComboBox_Port->SetItemIndex(items->Count() - 1);
      }
    } catch (Exception& e) {
      ShowPortError(u"Part3::(count=\n" + IntToStr(types->Count()) + u",pos=" + IntToStr(pos) + u")\n", e.Message);
    }
  }
  // Taken before the ports are added. It is 0 when no types are listed, and every index then means
  // a port.
  fPortTypeCount = items->Count();

  // 6. The present ports.
  int pos = 0;
  try {
    for (pos = 0; pos < int(fPresentPorts.size()); ++pos) {
      items->Add(QUORV_M::PortListEntry(fPresentPorts[pos], fPortTypeNames[size_t(pos)]));
      if (int(fPresentPorts[pos]) == s.FUsedPort) fComboBox_Port->SetItemIndex(items->Count() - 1);
    }
  } catch (Exception& e) {
    ShowPortError(u"Part4::(count=\n" + IntToStr(int(fPresentPorts.size())) + u",pos=" + IntToStr(pos) + u")\n",
                  e.Message);
  }

  // 7. Nothing matched: no stored choice, the first entry.
  try {
    if (fComboBox_Port->ItemIndex() < 0) {
      // A stored port that is no longer present is forgotten here when no type entry matched
      // either.
      s.SetUsedPortType(UnicodeString());
      s.SetUsedPort(-1);
      if (items->Count() > 0) fComboBox_Port->SetItemIndex(0);
    }
  } catch (Exception& e) {
    ShowPortError(u"Part5::(index=" + IntToStr(fComboBox_Port->ItemIndex()), e.Message);
  }
}

void TDLG_Settings::LoadPorts() {
  LoadPortsList();
  fIniFile->Store();
}

void TDLG_Settings::SavePortChoice() {
  QUORV_M::CIniFile& s = *fIniFile;
  const int index = fComboBox_Port->ItemIndex();
  // An empty list (no types, no ports) leaves the choice as it was.
  if (index < 0) return;
  if (index >= fPortTypeCount) {
    // With three type entries, index 4 gives 1, the second present port.
    const int at = index - fPortTypeCount;
    if (at >= int(fPresentPorts.size())) return;
    s.SetUsedPortType(UnicodeString());
    s.SetUsedPort(int(fPresentPorts[at]));
  } else {
    // Splits the same setting as LoadPortsList, so an index means the same type as long as the
    // setting has not changed in between. Type and port exclude each other: setting one resets the
    // other.
    BTL::CStringList types(s.FSupportedPortTypes);
    s.SetUsedPortType(index < types->Count() ? Trim(types->Strings(index)) : UnicodeString());
    s.SetUsedPort(-1);
  }
}
