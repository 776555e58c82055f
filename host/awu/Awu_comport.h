// The serial port of the tester link (CComPort: fixed default time-outs, one-character reads
// that raise on a time-out or a port error, whole-text writes, all traffic into the
// communication log when one is given) and the binding of the port settings to dialog
// controls (CComPrefs).
#pragma once

#include "base/Utl_sv_simplevector.h"
#include "platform/Platform.h"
#include "system/win/Win_com.h"

namespace Vcl::Stdctrls {
class TCheckBox;
class TComboBox;
}  // namespace Vcl::Stdctrls
namespace Vcl::Extctrls {
class TRadioGroup;
}

namespace AWU {

class CFileLogStream;
class CIniFile;

class CPortException : public System::Sysutils::Exception {
 public:
  explicit CPortException(int32_t code) : Exception(u"PortError"), fCode(code) {}
  int32_t GetCode() const { return fCode; }

 private:
  int32_t fCode;
};

class CTimeoutException : public System::Sysutils::Exception {
 public:
  explicit CTimeoutException(const UnicodeString& message) : Exception(message) {}
};

class CComPort : public WIN::CCom {
 public:
  // A port that cannot be opened still gives an object (IsOk false).
  CComPort(WIN::ECom port, CFileLogStream* log, WIN::CComValues values);

  // One character; n = bytes read. Raises CTimeoutException when none came within the
  // time-outs, CPortException when the read failed without data.
  bool Read(char& oData, unsigned long& n);
  // All bytes of the text; false on a failed write, never raises.
  bool Write(AnsiString text);

 private:
  CFileLogStream* fLog;
  UnicodeString fTimeoutKind;
  bool fRaiseOnTimeout;
};

class CComPrefs {
 public:
  CComPrefs();
  CComPrefs(const CComPrefs&) = delete;
  CComPrefs& operator=(const CComPrefs&) = delete;

  virtual void SetDetectCheckBox(Vcl::Stdctrls::TCheckBox* box);
  virtual void SetTonesCheckBox(Vcl::Stdctrls::TCheckBox* box);
  virtual void SetPortsComboBox(Vcl::Stdctrls::TComboBox* combo, bool withAutoDetection, bool withTypeNames);
  virtual void SetDataFileModeRadioGroup(Vcl::Extctrls::TRadioGroup* group);
  virtual void Load();
  virtual void Save();
  virtual void LoadDetectFlag();
  virtual void LoadDetectTones();
  virtual void LoadPortsList();
  virtual void LoadDataFileMode();
  virtual void SaveDetectFlag();
  virtual void SaveDetectTones();
  virtual void SavePortsList();
  virtual void SaveDataFileMode();

  void SetIniFile(CIniFile* settings);

  // The port numbers behind the port entries (0 = COM1) and the auto-detection entries in front.
  const WIN::CComNoList& Ports() const { return fPorts; }
  int AutoCount() const { return fAutoCount; }

 private:
  CIniFile* fSettings = nullptr;
  Vcl::Stdctrls::TCheckBox* fDetectCheckBox = nullptr;
  Vcl::Stdctrls::TCheckBox* fTonesCheckBox = nullptr;
  Vcl::Stdctrls::TComboBox* fPortsComboBox = nullptr;
  Vcl::Extctrls::TRadioGroup* fDataFileModeRadioGroup = nullptr;
  bool fWithAutoDetection = false;
  bool fWithTypeNames = false;
  WIN::CComNoList fPorts;
  int fAutoCount = 0;
};

// The words of the data file modes 0 to 4.
extern const char* const kDataFileModeWords[5];

}  // namespace AWU
