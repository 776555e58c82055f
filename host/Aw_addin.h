// The framework's add-in object: virtual operations the host reaches through the entries of
// class "AAddIn", proxies of the host's "CAddIn" functions, and the registration of form
// classes with the host (queued until "Init", then sent at once).
#pragma once

#include <cstdint>

#include "host/Aw_hostabi.h"

namespace AW {

using System::NativeInt;
using System::TMetaClass;
using System::UnicodeString;

class AAddIn {
 public:
  // The two arguments (the factory's host value and a flag) are not used.
  explicit AAddIn(int32_t hostValue = 0, bool flag = false);
  virtual ~AAddIn();
  AAddIn(const AAddIn&) = delete;
  AAddIn& operator=(const AAddIn&) = delete;

  virtual void Init() {}
  virtual void AfterInit() {}
  virtual void BeforeDelete() {}
  virtual UnicodeString GetAddInName() = 0;
  virtual UnicodeString GetGroupName();
  // The title of the application object (the host's title).
  virtual UnicodeString GetCaption();
  virtual int64_t GetVersionNo() { return 0; }
  virtual UnicodeString GetVersionText() = 0;
  virtual UnicodeString GetCopyrightText() = 0;
  virtual int32_t DoCommandLine(NativeInt) { return 0; }
  // DoCommandLine's result, also stored sign-extended into *result.
  virtual int32_t DoCommandLine64(NativeInt value, int64_t* result);
  virtual int32_t DoCommandLineEx(NativeInt, NativeInt) { return 0; }
  virtual int32_t DoXMLCommand(NativeInt, NativeInt) { return 0; }
  virtual bool HasHelp() { return false; }
  virtual void ExecuteHelp(NativeInt) {}
  virtual bool HasOptionsDialog() { return false; }
  virtual void ExecuteOptionsDialog() {}
  virtual bool HasTesterDetection() { return true; }
  virtual int32_t ExecuteTableAddInDialog(NativeInt, NativeInt, NativeInt, NativeInt) { return 0; }
  virtual int32_t ExecuteRecordAddInDialog(NativeInt, NativeInt, NativeInt, NativeInt) { return 0; }
  virtual void OnOpenDB() {}
  virtual void OnCloseDB() {}
  virtual void OnShowStartDialog(bool) {}
  virtual void OnOpenDialog(NativeInt) {}
  virtual void OnCloseDialog(NativeInt) {}
  virtual void OnDialogEvent(NativeInt, NativeInt, NativeInt, NativeInt) {}
  // GetLogPath + GetAddInFileNameWithoutExt + GetLogFileNameSuffix + ".log", worked out once
  // per process.
  virtual UnicodeString GetLogFileName();
  virtual UnicodeString GetLogFileNameSuffix();
  virtual int32_t OnReceiveFrom(NativeInt, UnicodeString*, NativeInt) { return 0; }
  virtual int32_t OnReceiveFromModule(NativeInt, NativeInt, NativeInt, NativeInt) { return 0; }
  virtual int32_t OnReceiveFromPrintModule(NativeInt, NativeInt, NativeInt) { return 0; }

  // Proxies of the host's "CAddIn" functions (host context first).
  UnicodeString GetAppTitle();
  UnicodeString GetAppVersionNo();
  UnicodeString GetEmployeeNo();
  // "0" when the host lacks the function.
  UnicodeString GetAddInFileName();
  UnicodeString GetAddInFileNameWithoutExt();
  // Linked: the host's text; otherwise the folder of this module, ending with the delimiter.
  UnicodeString GetAddInPath();
  UnicodeString GetLogPath();
  int32_t MessageBox2(const UnicodeString& text, const UnicodeString& caption, int32_t flags);
  void IB_ErrorMessageDlg(const UnicodeString& text, int32_t code);
  int32_t GetLastError();
  UnicodeString GetLastErrorMessage();
  int32_t GetLastIB_ErrCode();

  // MessageBox2 with GetCaption as caption.
  int32_t MessageBox(const UnicodeString& text, int32_t flags);
  // Shows the host's last error (database error dialog when it has a code); returns its number.
  int32_t ShowLastError();

  // Before the hand-shake the class is queued; afterwards it goes to the host at once.
  static void RegisterFormClass(AAddIn* addIn, TMetaClass* formClass);

  // Body of the "Init" entry: modules created, Init, queued form classes sent.
  void HostInit();
  // Links the add-in in the hand-shake: record fields written, "NewAddInLink" called.
  bool Connect(HostInterface* host);
  // Runs after a hand-shake; does nothing.
  virtual void AfterHandshake() {}

  int32_t HostHandle() const { return FHandle; }
  // The add-in detaches: its link to the host is gone.
  void Unlink() { FHandle = 0; }
  // The buffer a text entry returns; valid until the next text entry.
  const WideChar* SetTextBuffer(const UnicodeString& text);

 private:
  int32_t FHandle = 0;
  UnicodeString FTextBuffer;
};

// The add-in object constructed last; null before.
AAddIn* GetCurrentAddIn();

// Creation of the modules of all meta modules at "Init", set by the module layer. Each
// function set is kept once and they run in the order they were set (units have no
// initialisation order); null removes them all.
using CreateModulesFunction = void (*)();
void SetCreateModulesFunction(CreateModulesFunction function);

// Form classes waiting for "Init" (null when none wait; for tests).
class CClassVector;
const CClassVector* QueuedFormClasses();
// The form classes sent to the host go back into the queue (the add-in detaches).
void RequeueFormClasses();

}  // namespace AW
