/*
 * Opens a serial port with fixed time-outs, turns each read into a byte or an exception with the
 * traffic copied to a log, and moves port settings between a settings object and dialog controls.
 * For the dialog, settings and controls are bound first, Load then fills the controls and Save
 * copies them back. Loading the port list records which ports were listed and how many
 * auto-detection entries stand before them. Saving relies on both to turn the selected index back
 * into a port or a type, so the combo box entries must stay as loaded in between.
 */
#include "host/awu/Awu_comport.h"

#include "base/Btl_str_stringlist.h"
#include "host/awu/Awu_filelogstream.h"
#include "host/awu/Awu_inifile.h"
#include "platform/textrepo/TextRepo.h"
#include "platform/vcl/Vcl_dialogs.h"
#include "platform/vcl/Vcl_extctrls.h"
#include "platform/vcl/Vcl_stdctrls.h"

namespace AWU {

using System::Sysutils::Exception;
using System::Sysutils::IntToStr;

// The position is the mode number, so "via" is mode 2. The same number serves as the item index of
// the radio group, whose items must therefore keep this order.
const char* const kDataFileModeWords[5] = {"none", "log", "via", "from", "into"};

// ---------------------------------------------------------------------------
// CComPort

namespace {
constexpr unsigned long kOpenFlags = 0x80;  // FILE_ATTRIBUTE_NORMAL
}

// The base class opens the port first; line values and time-outs follow. A failed open does not
// stop the constructor, so the log also gets a state block for a missing or busy port.
CComPort::CComPort(WIN::ECom port, CFileLogStream* log, WIN::CComValues values)
    : WIN::CCom(port, kOpenFlags), fLog(log), fTimeoutKind(), fRaiseOnTimeout(true) {
  SetValues(values);
  // The order is read interval, read per byte, read constant, write per byte, write constant, in
  // milliseconds. A one-byte read thus gives up after 1000 + 1 * 100 = 1100 ms, and a six-byte
  // write after 200 + 6 * 100 = 800 ms.
  WIN::CCommTimeouts timeouts(500, 100, 1000, 100, 200);
  SetTimeouts(&timeouts);
  fTimeoutKind = u"CommTimeout";
  if (fLog) {
    // The state is queried only when there is a log to receive it.
    const bool exists = Exists();
    const bool ok = IsOk();
    const bool cts = IsCTSOn();
    AnsiString portText = AnsiString(GetComName()) + " (" + GetTypeName(false) + ")";
    AnsiString stamp(System::Sysutils::FormatDateTime(u"yyyy-mm-dd hh:nn:ss", System::Sysutils::Now()));
    fLog->WritePortState(stamp, portText, exists, ok, values, cts);
  }
}

bool CComPort::Read(char& oData, unsigned long& n) {
  // The caller's value of n is overwritten: it goes in as the request for one byte and comes back
  // as the count received.
  n = 1;
  const bool result = WIN::CCom::Read(&oData, n);
  // The incomplete flag belongs to the last successful transfer: a failed call is a port
  // error even right after a time-out.
  if (result && IsIncomplete()) {
    // The log line is written before the throw, so the log shows the time-out even if the caller
    // swallows the exception. The last argument false files the text under the received direction.
    if (fLog) {
      AnsiString text = AnsiString("###### Timeout: ") + AnsiString(fTimeoutKind) + " -- Timeout: reading CHAR ######";
      fLog->LogData(text.c_str(), (unsigned long)text.Length(), false);
      fLog->NewLine();
    }
    if (fRaiseOnTimeout)
      throw CTimeoutException(u"Setted kind of timeout: " + fTimeoutKind + u"\rTimeout sublocation: reading Char");
  } else if (!result && n == 0) {
    // The code is fetched once, so the log line and the exception carry the same number.
    const auto code = int32_t(GetError());
    if (fLog) {
      AnsiString text =
          AnsiString("###### ComError: ") + AnsiString(IntToStr(code)) + " AWU::CComPort::Read( char & oData ) ######";
      fLog->LogData(text.c_str(), (unsigned long)text.Length(), false);
    }
    throw CPortException(code);
  } else if (fLog) {
    // Also reached when the call failed but still delivered a byte: that byte is logged and false
    // is returned without an exception.
    fLog->LogData(&oData, n, false);
  }
  return result;
}

// The length is passed explicitly, so zero bytes inside the text are sent too.
bool CComPort::Write(AnsiString text) {
  unsigned long n = (unsigned long)text.Length();
  const bool result = WIN::CCom::Write(text.c_str(), n);
  // Logs the full text whatever the outcome, so a log entry shows what was to be sent, not that it
  // arrived.
  if (fLog) fLog->LogData(text.c_str(), (unsigned long)text.Length(), true);
  return result;
}

// ---------------------------------------------------------------------------
// CComPrefs

namespace {

// Without a text repository the key itself becomes the visible text, so the list can still be
// filled.
UnicodeString Text(const UnicodeString& key) {
  return _g_IDS ? _g_IDS->ValueS(u"ids_AWU", key) : key;
}

void ShowError(const UnicodeString& location, const UnicodeString& message) {
  Vcl::Dialogs::MessageDlg(u"Exception:\n----------------------\nLocation:\n\t" + location + u"\nMessage:\n\t" + message,
                           Vcl::Dialogs::mtError, Vcl::Dialogs::TMsgDlgButtons() << Vcl::Dialogs::mbOK, 0);
}

}  // namespace

CComPrefs::CComPrefs() = default;

// The settings object is borrowed, not owned: it has to outlive the last Load or Save. Null makes
// the load and save steps do nothing.
void CComPrefs::SetIniFile(CIniFile* settings) {
  if (_g_IDS) _g_IDS->SetSect(u"ids_AWU");
  fSettings = settings;
}

// Controls are borrowed as well. One that was never bound, or is null, makes its own load and save
// steps do nothing and leaves the others working.
void CComPrefs::SetDetectCheckBox(Vcl::Stdctrls::TCheckBox* box) { fDetectCheckBox = box; }
void CComPrefs::SetTonesCheckBox(Vcl::Stdctrls::TCheckBox* box) { fTonesCheckBox = box; }
// The two flags only take effect at the next LoadPortsList; the present entries stay as they are.
void CComPrefs::SetPortsComboBox(Vcl::Stdctrls::TComboBox* combo, bool withAutoDetection, bool withTypeNames) {
  fPortsComboBox = combo;
  fWithAutoDetection = withAutoDetection;
  fWithTypeNames = withTypeNames;
}
void CComPrefs::SetDataFileModeRadioGroup(Vcl::Extctrls::TRadioGroup* group) { fDataFileModeRadioGroup = group; }

// Runs the steps from a table, each in its own try block, so a failing one is reported under its
// name and the rest still run. The member pointers name virtual methods, so an override in a
// derived class is the one called.
void CComPrefs::Load() {
  struct Step {
    const char16_t* name;
    void (CComPrefs::*run)();
  } steps[] = {{u"LoadDetectFlag", &CComPrefs::LoadDetectFlag},
               {u"LoadPortsList", &CComPrefs::LoadPortsList},
               {u"LoadDataFileMode", &CComPrefs::LoadDataFileMode},
               {u"LoadDetectTones", &CComPrefs::LoadDetectTones}};
  for (const Step& s : steps) {
    try {
      (this->*s.run)();
    } catch (Exception& e) {
      ShowError(UnicodeString(u"CComPrefs::Load()::") + s.name + u"()", e.Message);
    }
  }
}

// Unlike Load, this catches nothing: an exception reaches the caller and the remaining steps are
// skipped.
void CComPrefs::Save() {
  SaveDetectFlag();
  SaveDetectTones();
  SavePortsList();
  SaveDataFileMode();
}

void CComPrefs::LoadDetectFlag() {
  if (fSettings && fDetectCheckBox) fDetectCheckBox->SetChecked(fSettings->FDetectionActive);
}

void CComPrefs::LoadDetectTones() {
  if (fSettings && fTonesCheckBox) fTonesCheckBox->SetChecked(fSettings->FDetectionSoundOn);
}

void CComPrefs::LoadDataFileMode() {
  if (fSettings && fDataFileModeRadioGroup) fDataFileModeRadioGroup->SetItemIndex(fSettings->FDataFileMode);
}

void CComPrefs::SaveDetectFlag() {
  if (fSettings && fDetectCheckBox) fSettings->SetDetectionActive(fDetectCheckBox->Checked());
}

void CComPrefs::SaveDetectTones() {
  if (fSettings && fTonesCheckBox) fSettings->SetDetectionSoundOn(fTonesCheckBox->Checked());
}

void CComPrefs::SaveDataFileMode() {
  if (fSettings && fDataFileModeRadioGroup) fSettings->SetDataFileMode(fDataFileModeRadioGroup->ItemIndex());
}

// Works in five parts, each with its own handler that names the part, so a failure leaves whatever
// the other parts can still provide.
void CComPrefs::LoadPortsList() {
  if (!fSettings || !fPortsComboBox) return;
  System::Classes::TStrings* items = fPortsComboBox->Items();
  // A repeated call lists the ports afresh.
  fPorts.clear();

  WIN::CComNoList existing;
  try {
    // Port numbers start at 0, so the highest one to scan is one below the maximum: a maximum of 2
    // scans COM1 and COM2.
    int max = fSettings->FMaxPortsNumber;
    WIN::ScanExistingPorts(WIN::ECom(max - 1), existing);
  } catch (Exception& e) {
    ShowError(u"CComPrefs::LoadPortsList()::Part1", e.Message);
    // Drops a partly filled result, so the later parts work on no ports at all.
    existing.clear();
  }

  // Declared outside the try block so that the handler can tell at which entry the loop stopped.
  int pos = 0;
  try {
    for (pos = 0; pos < int(existing.size()); ++pos) {
      WIN::ECom port = existing[pos];
      // A port that exists but has no type name is left out of the list.
      if (!WIN::GetPortTypeName(port, false).IsEmpty()) fPorts.push_back(port);
    }
  } catch (Exception& e) {
    ShowError(u"CComPrefs::LoadPortsList()::Part2::(size=" + IntToStr(int(existing.size())) + u",pos=" +
                  IntToStr(pos) + u")",
              e.Message);
  }

  items->Clear();
  // Having no selection is the mark that the last part tests to see whether a setting matched an
  // entry.
  fPortsComboBox->SetItemIndex(-1);

  if (fWithAutoDetection) {
    BTL::CStringList types(fSettings->FSupportedPortTypes);
    int i = 0;
    try {
      for (i = 0; i < types->Count(); ++i) {
        UnicodeString t = types->Strings(i).Trim();
        // An empty type stands for all types and gets a translated label; the comparison below
        // still uses the empty text.
        UnicodeString label = t.IsEmpty() ? Text(u"IDS_All") : t;
        items->Add(Text(u"IDS_AutoDetection") + u" (" + label + u")");
        // The entry was just added, so its index is the count less one. A later match replaces
        // this selection: with an empty used type and used port 2, "all" is chosen first and then
        // COM 3.
        if (t == fSettings->FUsedPortType) fPortsComboBox->SetItemIndex(items->Count() - 1);
      }
    } catch (Exception& e) {
      ShowError(u"CComPrefs::LoadPortsList()::Part3::(count=\n" + IntToStr(types->Count()) + u",pos=" +
                    IntToStr(i) + u")",
                e.Message);
    }
  }

  // Marks the border between the two kinds of entries; it is 0 when auto-detection is not offered.
  fAutoCount = items->Count();

  try {
    for (pos = 0; pos < int(fPorts.size()); ++pos) {
      WIN::ECom port = fPorts[pos];
      // Port 2 is shown as "COM 3".
      UnicodeString entry = u"COM " + IntToStr(int(port) + 1);
      if (fWithTypeNames) {
        UnicodeString type = UnicodeString(WIN::GetPortTypeName(port, false));
        // The plain type "Serial" is not worth showing; other names are appended in lower case.
        if (type != u"Serial") entry += (u"    (" + type + u")").LowerCase();
      }
      items->Add(entry);
      if (int(port) == fSettings->FUsedPort) fPortsComboBox->SetItemIndex(items->Count() - 1);
    }
  } catch (Exception& e) {
    ShowError(u"CComPrefs::LoadPortsList()::Part4::(count=\n" + IntToStr(int(fPorts.size())) + u",pos=" +
                  IntToStr(pos) + u")",
              e.Message);
  }

  try {
    // Nothing matched, so the settings themselves are changed to agree with the first entry. With
    // ports 0 and 2 listed, no auto-detection and used port 7, the used port becomes 0.
    if (fPortsComboBox->ItemIndex() < 0) {
      fSettings->SetUsedPortType(UnicodeString());
      if (fWithAutoDetection)
        fSettings->SetUsedPort(-1);
      else if (fPorts.size() > 0u)
        fSettings->SetUsedPort(int(fPorts[0]));
      else
        fSettings->SetUsedPort(-1);
      if (items->Count() > 0) fPortsComboBox->SetItemIndex(0);
    }
  } catch (Exception& e) {
    ShowError(u"CComPrefs::LoadPortsList()::Part5::(index=" + IntToStr(fPortsComboBox->ItemIndex()) + u")",
              e.Message);
  }
}

// Stores either a type or a port and resets the other, so the two never compete at the next load.
// Without a selection the settings stay untouched.
void CComPrefs::SavePortsList() {
  if (!fSettings || !fPortsComboBox) return;
  const int index = fPortsComboBox->ItemIndex();
  if (index < 0) return;
  if (index < fAutoCount) {
    BTL::CStringList types(fSettings->FSupportedPortTypes);
    fSettings->SetUsedPortType(index < types->Count() ? types->Strings(index) : UnicodeString());
    fSettings->SetUsedPort(-1);
  } else {
    // With two auto-detection entries, index 3 gives position 1 in fPorts; if that holds port 2,
    // COM3 is stored.
    const int at = index - fAutoCount;
    fSettings->SetUsedPortType(UnicodeString());
    if (at < int(fPorts.size())) fSettings->SetUsedPort(int(fPorts[at]));
  }
}

}  // namespace AWU
