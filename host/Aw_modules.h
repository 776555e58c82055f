// Modules the add-in gives the host: the meta objects that create them at "Init", the module
// bases with their entries, the installation tester with the host functions that take its
// values and results, the tester description, and the tester-search callbacks.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/Aw_hostproxy.h"
#include "host/Aw_registerclass.h"
#include "host/Aw_streams.h"
#include "host/Aw_values.h"
#include "platform/rtl/Rtl_processcache.h"

namespace UTL {
class CVariant;
}

namespace AW {

namespace HostFn {
// "CM_PwrInstTester"
using DefExtraValueField = void (*)(int32_t handle, int32_t number, const UnicodeString* name,
                                    const UnicodeString* text);
using SetFieldValue = void (*)(int32_t handle, int32_t number, const UnicodeString* value);
using NewValueGroupFor = void (*)(int32_t handle, void* object, const UTL::CVariant* key);
using AddResult = void (*)(int32_t handle, const CPwrInstResult* result);
}  // namespace HostFn

AW_HOST_FUNCTION("CM_PwrInstTester", "DefExtraValueField", HostFn::DefExtraValueField);
AW_HOST_FUNCTION("CM_PwrInstTester", "SetFieldValue", HostFn::SetFieldValue);
AW_HOST_FUNCTION("CM_PwrInstTester", "NewValueGroupFor", HostFn::NewValueGroupFor);
AW_HOST_FUNCTION("CM_PwrInstTester", "AddResult", HostFn::AddResult);

// One meta object per module class, linked into one list (newest first).
class AMetaModule {
 public:
  AMetaModule();
  AMetaModule(const AMetaModule&) = delete;
  AMetaModule& operator=(const AMetaModule&) = delete;
  virtual void CreateModule() = 0;
  AMetaModule* GetNext() const { return FNext; }

  // The head of the list; null without meta objects.
  static AMetaModule* First();
  // CreateModule of every meta object, from the head on.
  static void CreateAllModules();

 protected:
  ~AMetaModule() = default;

 private:
  AMetaModule* FNext;
};

// The meta object of module class T (constructor T(handle), type name T::kTypeName).
// Registers the class factory under that name; creates one module at most while the add-in
// is attached (until the process caches are dropped), counting one the host made through the
// factory. The module belongs to its host twin.
template <class T>
class GMetaModule : public AMetaModule {
 public:
  GMetaModule();
  void CreateModule() override {
    if (!Created()) Make(0);
  }
  // The class factory the host calls.
  static void* Factory(int32_t handle) {
    return GuardEntry<void*>(nullptr, [&]() -> void* { return Make(handle); });
  }
  static T* Make(int32_t handle) {
    Created() = true;
    return new T(handle);
  }
  static bool& Created() {
    static System::ProcessCaches::TCached<bool, false> created;
    return created.Get([] { return false; });
  }
};

class CTesterInfo {
 public:
  CTesterInfo() = default;
  UnicodeString FManufacturer;
  UnicodeString FType;
  UnicodeString FSerialNo;
  UnicodeString FFirmwareVersion;
  int32_t FValues[4] = {0, 0, 0, 0};
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(CTesterInfo, FManufacturer) == 0);
static_assert(offsetof(CTesterInfo, FType) == 32);
static_assert(offsetof(CTesterInfo, FSerialNo) == 64);
static_assert(offsetof(CTesterInfo, FFirmwareVersion) == 96);
static_assert(offsetof(CTesterInfo, FValues) == 128);
static_assert(sizeof(CTesterInfo) == 144);
#pragma GCC diagnostic pop

class ADevice;

// The tester search's callbacks to the host.
class ADetectionHandler {
 public:
  virtual void ShowSearchState(UnicodeString& port, UnicodeString& detail) = 0;
  virtual void ReportDevice(ADevice* device) = 0;
  virtual int AskHost() = 0;

 protected:
  ~ADetectionHandler() = default;
};

// The host's three detection callbacks.
struct CDetectionCallbacks {
  void (*ShowSearchState)(UnicodeString* port, UnicodeString* detail);
  void (*ReportDevice)(int32_t deviceHandle);
  int32_t (*AskHost)();
};

// Entries of the module classes: the module object first.
namespace ModuleEntry {
using Void = void (*)(void* obj);
using Bool = bool (*)(void* obj);
using Text = UnicodeString* (*)(UnicodeString* result, void* obj);
using Int = int32_t (*)(void* obj);
using VoidInt = void (*)(void* obj, int32_t value);
using IntBool = int32_t (*)(void* obj, bool value);
using IntInt = int32_t (*)(void* obj, int32_t value);
using TesterInfo = bool (*)(void* obj, CTesterInfo* info);
using Native1 = NativeInt (*)(void* obj, NativeInt a);
using Native2 = NativeInt (*)(void* obj, NativeInt a, NativeInt b);
using Native3 = NativeInt (*)(void* obj, NativeInt a, NativeInt b, NativeInt c);
using Native4 = NativeInt (*)(void* obj, NativeInt a, NativeInt b, NativeInt c, NativeInt d);
using Native5 = NativeInt (*)(void* obj, NativeInt a, NativeInt b, NativeInt c, NativeInt d, NativeInt e);
using NativeStream = NativeInt (*)(void* obj, NativeInt a, TStream* stream);
using Detect = NativeInt (*)(void* obj, const CDetectionCallbacks* callbacks);
}  // namespace ModuleEntry

AW_ADDIN_ENTRY("ADevice", "GetCaption", ModuleEntry::Text);
AW_ADDIN_ENTRY("ADevice", "GetVersionText", ModuleEntry::Text);
AW_ADDIN_ENTRY("ADevice", "GetPortName", ModuleEntry::Text);
AW_ADDIN_ENTRY("AModule", "UserCancel", ModuleEntry::Void);
AW_ADDIN_ENTRY("AModule", "GetCaption", ModuleEntry::Text);
AW_ADDIN_ENTRY("AModule", "GetVersionText", ModuleEntry::Text);
AW_ADDIN_ENTRY("AModule", "Init", ModuleEntry::Void);
AW_ADDIN_ENTRY("AModule", "ReAddFunctions", ModuleEntry::Void);
AW_ADDIN_ENTRY("AModule", "Open", ModuleEntry::Bool);
AW_ADDIN_ENTRY("AModule", "Close", ModuleEntry::Bool);
AW_ADDIN_ENTRY("AModule", "IsActive", ModuleEntry::Bool);
AW_ADDIN_ENTRY("AModule", "HasHelp", ModuleEntry::Bool);
AW_ADDIN_ENTRY("AModule", "ExecuteHelp", ModuleEntry::VoidInt);
AW_ADDIN_ENTRY("AModule", "HasOptionsDialog", ModuleEntry::Bool);
AW_ADDIN_ENTRY("AModule", "ExecuteOptionsDialog", ModuleEntry::Void);
AW_ADDIN_ENTRY("AM_FunctionTester", "IsResultDrawable", ModuleEntry::Native1);
AW_ADDIN_ENTRY("AM_FunctionTester", "ExecuteResultDialog", ModuleEntry::Native3);
AW_ADDIN_ENTRY("AM_FunctionTester", "DrawResult", ModuleEntry::Native5);
AW_ADDIN_ENTRY("AM_FunctionTester", "IsConvertibleToChart", ModuleEntry::Native1);
AW_ADDIN_ENTRY("AM_FunctionTester", "ConvertToChart", ModuleEntry::Native4);
AW_ADDIN_ENTRY("AM_InstallationTester", "Import", ModuleEntry::Int);
AW_ADDIN_ENTRY("AM_InstallationTester", "Import2", ModuleEntry::IntBool);
AW_ADDIN_ENTRY("AM_InstallationTester", "Import3", ModuleEntry::IntInt);
AW_ADDIN_ENTRY("AM_InstallationTester", "GetTesterInfo", ModuleEntry::TesterInfo);
AW_ADDIN_ENTRY("AM_Tester", "HasWorkStepDialog", ModuleEntry::Native1);
AW_ADDIN_ENTRY("AM_Tester", "ExecuteWorkStepDialog", ModuleEntry::Native2);
AW_ADDIN_ENTRY("AM_Tester", "GetMemo", ModuleEntry::NativeStream);
AW_ADDIN_ENTRY("AM_Tester", "GetImage", ModuleEntry::NativeStream);
AW_ADDIN_ENTRY("AM_Tester", "DetectTester", ModuleEntry::Detect);

class CTesterDetectionHandler : public ADetectionHandler {
 public:
  explicit CTesterDetectionHandler(const CDetectionCallbacks* callbacks) : FCallbacks(callbacks) {}
  virtual ~CTesterDetectionHandler() = default;
  void ShowSearchState(UnicodeString& port, UnicodeString& detail) override;
  void ReportDevice(ADevice* device) override;
  int AskHost() override;

 private:
  const CDetectionCallbacks* FCallbacks;
};

// A device a search reports; no release.
class ADevice {
 public:
  ADevice() = default;
  ADevice(const ADevice&) = delete;
  ADevice& operator=(const ADevice&) = delete;
  virtual ~ADevice() = default;
  virtual UnicodeString GetCaption() = 0;
  virtual UnicodeString GetVersionText() = 0;
  virtual UnicodeString GetPortName() { return UnicodeString(); }

  int32_t GetHandle() const { return FHandle; }
  void ResetHandle() { FHandle = 0; }

 protected:
  int32_t FHandle = 0;
};

class AModule : public AObject {
 public:
  AModule() = default;
  virtual void UserCancel() {}
  virtual UnicodeString GetCaption() = 0;
  virtual UnicodeString GetVersionText() = 0;
  virtual void Init() {}
  virtual void ReAddFunctions() {}
  virtual bool HasHelp() { return false; }
  virtual void ExecuteHelp(int) {}
  virtual bool HasOptionsDialog() { return false; }
  virtual bool Reserved1() { return false; }
  virtual void ExecuteOptionsDialog() {}
  virtual void Reserved2() {}
};

class AM_InstallationTester : public AModule {
 public:
  virtual int Import() { return 0; }
  virtual int Import2(bool value) {
    (void)value;
    return Import();
  }
  virtual int Import3(int kind) { return Import2(kind == 1); }
  virtual bool GetTesterInfo(CTesterInfo*) { return false; }
};

class AM_PwrInstTester : public AM_InstallationTester {
 public:
  AM_PwrInstTester(int32_t handle, int createFlag);

  void DefExtraValueField(int number, UnicodeString& name, UnicodeString& text);
  void SetFieldValue(int number, UnicodeString& value);
  void NewValueGroupFor(void* object, UTL::CVariant& key);
  void AddResult(CPwrInstResult* result);
};

// Module kinds of the host without a class here: only their entries exist. The values
// their entries carry pass through unchanged.
class AM_Tester : public AModule {
 public:
  virtual void Reserved3() {}
  virtual NativeInt HasWorkStepDialog(NativeInt) { return 0; }
  virtual NativeInt ExecuteWorkStepDialog(NativeInt, NativeInt) { return 0; }
  virtual NativeInt GetMemo(NativeInt, BTL::COutStream&) { return 0; }
  virtual NativeInt GetImage(NativeInt, BTL::COutStream&) { return 0; }
  virtual NativeInt DetectTester(ADetectionHandler*) { return 0; }
};

class AM_FunctionTester : public AM_Tester {
 public:
  virtual NativeInt IsResultDrawable(NativeInt) { return 0; }
  virtual NativeInt ExecuteResultDialog(NativeInt, NativeInt, NativeInt) { return 0; }
  virtual NativeInt DrawResult(NativeInt, NativeInt, NativeInt, NativeInt, NativeInt) { return 0; }
  virtual void Reserved4() {}
  virtual void Reserved5() {}
  virtual NativeInt IsConvertibleToChart(NativeInt) { return 0; }
  virtual NativeInt ConvertToChart(NativeInt, NativeInt, NativeInt, NativeInt) { return 0; }
};

template <class T>
GMetaModule<T>::GMetaModule() {
  RegisterClass(T::kTypeName, &GMetaModule<T>::Factory);
}

}  // namespace AW
