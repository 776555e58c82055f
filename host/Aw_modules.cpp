/*
 * Carries calls in both directions between the host and the add-in's modules. Meta objects link
 * themselves into a list as they are constructed, and walking that list creates the modules.
 * Towards the host, the tester's methods pass its handle and the addresses of their arguments to
 * functions looked up by class and method name. From the host, plain functions cast the object
 * pointer, call the matching virtual method inside GuardEntry and return its answer. Those
 * functions are registered by name during static initialisation, so they can be found before any
 * module exists.
 */
#include "host/Aw_modules.h"

#include "host/Aw_addin.h"
#include "host/Kw_functionexportmap.h"

namespace AW {

namespace {

// A static inside a function is initialised on first use, so meta objects constructed statically
// in other source files find a valid head whatever the initialisation order. The reference lets
// the constructor replace the head.
AMetaModule*& Head() {
  static AMetaModule* head = nullptr;
  return head;
}

}  // namespace

// The first meta object tells the add-in object how to create the modules at "Init".
AMetaModule::AMetaModule() : FNext(Head()) {
  // Checked before this object becomes the head, so only the first one sees an empty list. FNext
  // has already taken the old head in the initialiser.
  if (!Head()) SetCreateModulesFunction(&AMetaModule::CreateAllModules);
  // Each object goes in front: constructing A and then B gives B, A. Nothing unlinks an object, so
  // it has to outlive every later walk of the list.
  Head() = this;
}

AMetaModule* AMetaModule::First() { return Head(); }

void AMetaModule::CreateAllModules() {
  // Runs from the newest to the oldest and does nothing on an empty list. An exception from one
  // CreateModule ends the walk before the older ones.
  for (AMetaModule* meta = Head(); meta; meta = meta->FNext) meta->CreateModule();
}

// ---------------------------------------------------------------------------
void CTesterDetectionHandler::ShowSearchState(UnicodeString& port, UnicodeString& detail) {
  // The host gets the addresses of the caller's own strings and may change them.
  FCallbacks->ShowSearchState(&port, &detail);
}

void CTesterDetectionHandler::ReportDevice(ADevice* device) {
  // Only the handle crosses to the host, never the object; a null device is dropped without a
  // call.
  if (device) FCallbacks->ReportDevice(device->GetHandle());
}

int CTesterDetectionHandler::AskHost() { return FCallbacks->AskHost(); }

// ---------------------------------------------------------------------------
AM_PwrInstTester::AM_PwrInstTester(int32_t handle, int createFlag) {
  // Static, so the function is looked up once for all testers and not once per object.
  static THostFunction<"CM_PwrInstTester", "NewLink"> newLink;
  // Handle 0 with flag 1 asks the host for a new link. Handle 4711 with flag 1 stays 4711, and
  // handle 0 with flag 0 stays 0. The pointer is handed over while the derived class is still
  // unconstructed, so a virtual call made at that moment would not reach its overrides.
  FHandle = createFlag == 1 && handle == 0 ? LinkNew(newLink, this) : handle;
}

void AM_PwrInstTester::DefExtraValueField(int number, UnicodeString& name, UnicodeString& text) {
  static THostFunction<"CM_PwrInstTester", "DefExtraValueField"> fn;
  // FHandle tells the host which of its objects is meant; the strings go by address and are const
  // on the host's side.
  fn.Required()(FHandle, number, &name, &text);
}

void AM_PwrInstTester::SetFieldValue(int number, UnicodeString& value) {
  static THostFunction<"CM_PwrInstTester", "SetFieldValue"> fn;
  fn.Required()(FHandle, number, &value);
}

void AM_PwrInstTester::NewValueGroupFor(void* object, UTL::CVariant& key) {
  static THostFunction<"CM_PwrInstTester", "NewValueGroupFor"> fn;
  // The object travels as an untyped pointer, so the compiler does not check what is passed.
  fn.Required()(FHandle, object, &key);
}

void AM_PwrInstTester::AddResult(CPwrInstResult* result) {
  static THostFunction<"CM_PwrInstTester", "AddResult"> fn;
  // Nothing here deletes the result; it remains the caller's.
  fn.Required()(FHandle, result);
}

// ---------------------------------------------------------------------------
namespace {

// The cast from void* neither checks the type nor adjusts the address. It holds as long as the
// AModule part starts at the address the host was given, so a module class must not put another
// polymorphic base in front.
AModule* Module(void* obj) { return static_cast<AModule*>(obj); }
// Valid only for objects of this class or one derived from it, which is why its entries are
// registered under its own name.
AM_InstallationTester* Installation(void* obj) { return static_cast<AM_InstallationTester*>(obj); }
AM_Tester* Tester(void* obj) { return static_cast<AM_Tester*>(obj); }
AM_FunctionTester* FunctionTester(void* obj) { return static_cast<AM_FunctionTester*>(obj); }

// Shared by the entries that return text. The result must already be a constructed string, because
// it is assigned to: "old" becomes "Plain". If text() throws, the assignment is not reached and
// the old content stays; the same pointer is returned either way.
template <class F>
UnicodeString* TextEntry(UnicodeString* result, F&& text) {
  GuardEntry([&] { *result = text(); });
  return result;
}

// "AModule"
void ModuleUserCancel(void* obj) { GuardEntry([&] { Module(obj)->UserCancel(); }); }
UnicodeString* ModuleGetCaption(UnicodeString* result, void* obj) {
  return TextEntry(result, [&] { return Module(obj)->GetCaption(); });
}
UnicodeString* ModuleGetVersionText(UnicodeString* result, void* obj) {
  return TextEntry(result, [&] { return Module(obj)->GetVersionText(); });
}
// One host call runs two steps, and functions are added only after Init has finished. If Init
// throws, ReAddFunctions is skipped.
void ModuleInit(void* obj) {
  GuardEntry([&] {
    Module(obj)->Init();
    Module(obj)->ReAddFunctions();
  });
}
// Lets the host repeat the second step without another Init.
void ModuleReAddFunctions(void* obj) { GuardEntry([&] { Module(obj)->ReAddFunctions(); }); }
// Answers Open, Close and IsActive. AModule has no virtual method for these, so a module cannot
// change the answer.
bool ModuleTrue(void*) { return true; }
// The false given to GuardEntry equals the default of AModule::HasHelp.
bool ModuleHasHelp(void* obj) { return GuardEntry(false, [&] { return Module(obj)->HasHelp(); }); }
void ModuleExecuteHelp(void* obj, int32_t value) { GuardEntry([&] { Module(obj)->ExecuteHelp(value); }); }
bool ModuleHasOptionsDialog(void* obj) {
  return GuardEntry(false, [&] { return Module(obj)->HasOptionsDialog(); });
}
void ModuleExecuteOptionsDialog(void* obj) { GuardEntry([&] { Module(obj)->ExecuteOptionsDialog(); }); }

// "AM_InstallationTester"
int32_t InstImport(void* obj) { return GuardEntry<int32_t>(0, [&] { return Installation(obj)->Import(); }); }
int32_t InstImport2(void* obj, bool value) {
  return GuardEntry<int32_t>(0, [&] { return Installation(obj)->Import2(value); });
}
// By default Import3 calls Import2, and Import2 calls Import: kind 1 arrives as true, kind 7 as
// false. A module overriding just Import is therefore reached through all three entries, while one
// overriding just Import2 still answers 0 to Import.
int32_t InstImport3(void* obj, int32_t kind) {
  return GuardEntry<int32_t>(0, [&] { return Installation(obj)->Import3(kind); });
}
// The module fills the host's own object in place, so the layout asserted in the header is part of
// this call. The default returns false and leaves it untouched.
bool InstGetTesterInfo(void* obj, CTesterInfo* info) {
  return GuardEntry(false, [&] { return Installation(obj)->GetTesterInfo(info); });
}

// "AM_Tester"
NativeInt TesterHasWorkStepDialog(void* obj, NativeInt a) {
  return GuardEntry<NativeInt>(0, [&] { return Tester(obj)->HasWorkStepDialog(a); });
}
NativeInt TesterExecuteWorkStepDialog(void* obj, NativeInt a, NativeInt b) {
  return GuardEntry<NativeInt>(0, [&] { return Tester(obj)->ExecuteWorkStepDialog(a, b); });
}
// The wrapper around the host's stream lives for this call only, so a module must not keep the
// reference. The return value is computed before the wrapper is destroyed.
NativeInt TesterGetMemo(void* obj, NativeInt a, TStream* stream) {
  return GuardEntry<NativeInt>(0, [&] {
    CVclOutStream out(stream);
    return Tester(obj)->GetMemo(a, out);
  });
}
NativeInt TesterGetImage(void* obj, NativeInt a, TStream* stream) {
  return GuardEntry<NativeInt>(0, [&] {
    CVclOutStream out(stream);
    return Tester(obj)->GetImage(a, out);
  });
}
NativeInt TesterDetectTester(void* obj, const CDetectionCallbacks* callbacks) {
  return GuardEntry<NativeInt>(0, [&] {
    // On the stack and holding just the pointer to the callbacks: the module may use the handler
    // during DetectTester but must not store it.
    CTesterDetectionHandler handler(callbacks);
    return Tester(obj)->DetectTester(&handler);
  });
}

// "AM_FunctionTester"
NativeInt FnIsResultDrawable(void* obj, NativeInt a) {
  // AM_FunctionTester derives from AM_Tester, so the host can use the AM_Tester entries on the
  // same object too.
  return GuardEntry<NativeInt>(0, [&] { return FunctionTester(obj)->IsResultDrawable(a); });
}
NativeInt FnExecuteResultDialog(void* obj, NativeInt a, NativeInt b, NativeInt c) {
  return GuardEntry<NativeInt>(0, [&] { return FunctionTester(obj)->ExecuteResultDialog(a, b, c); });
}
NativeInt FnDrawResult(void* obj, NativeInt a, NativeInt b, NativeInt c, NativeInt d, NativeInt e) {
  return GuardEntry<NativeInt>(0, [&] { return FunctionTester(obj)->DrawResult(a, b, c, d, e); });
}
NativeInt FnIsConvertibleToChart(void* obj, NativeInt a) {
  return GuardEntry<NativeInt>(0, [&] { return FunctionTester(obj)->IsConvertibleToChart(a); });
}
NativeInt FnConvertToChart(void* obj, NativeInt a, NativeInt b, NativeInt c, NativeInt d) {
  return GuardEntry<NativeInt>(0, [&] { return FunctionTester(obj)->ConvertToChart(a, b, c, d); });
}

// "ADevice"
ADevice* Device(void* obj) { return static_cast<ADevice*>(obj); }
// ADevice is no AModule and needs its own cast, but its texts take the same path through
// TextEntry.
UnicodeString* DeviceGetCaption(UnicodeString* result, void* obj) {
  return TextEntry(result, [&] { return Device(obj)->GetCaption(); });
}
UnicodeString* DeviceGetVersionText(UnicodeString* result, void* obj) {
  return TextEntry(result, [&] { return Device(obj)->GetVersionText(); });
}
UnicodeString* DeviceGetPortName(UnicodeString* result, void* obj) {
  return TextEntry(result, [&] { return Device(obj)->GetPortName(); });
}

// The lambda runs once during static initialisation; its bool exists only to give the constant a
// value. Apart from DelObject, every pair here has an AW_ADDIN_ENTRY line with its signature in
// the header, and the two lists must stay in step.
[[maybe_unused]] const bool kRegistered = [] {
  // DelObject is instantiated separately for ADevice and AModule, which have no common base class.
  KW::RegisterFunction<"ADevice", "DelObject">(&DelObjectEntry<ADevice>);
  KW::RegisterFunction<"ADevice", "GetCaption">(&DeviceGetCaption);
  KW::RegisterFunction<"ADevice", "GetVersionText">(&DeviceGetVersionText);
  KW::RegisterFunction<"ADevice", "GetPortName">(&DeviceGetPortName);
  KW::RegisterFunction<"AModule", "DelObject">(&DelObjectEntry<AModule>);
  KW::RegisterFunction<"AModule", "UserCancel">(&ModuleUserCancel);
  KW::RegisterFunction<"AModule", "GetCaption">(&ModuleGetCaption);
  KW::RegisterFunction<"AModule", "GetVersionText">(&ModuleGetVersionText);
  KW::RegisterFunction<"AModule", "Init">(&ModuleInit);
  KW::RegisterFunction<"AModule", "ReAddFunctions">(&ModuleReAddFunctions);
  KW::RegisterFunction<"AModule", "Open">(&ModuleTrue);
  KW::RegisterFunction<"AModule", "Close">(&ModuleTrue);
  KW::RegisterFunction<"AModule", "IsActive">(&ModuleTrue);
  KW::RegisterFunction<"AModule", "HasHelp">(&ModuleHasHelp);
  KW::RegisterFunction<"AModule", "ExecuteHelp">(&ModuleExecuteHelp);
  KW::RegisterFunction<"AModule", "HasOptionsDialog">(&ModuleHasOptionsDialog);
  KW::RegisterFunction<"AModule", "ExecuteOptionsDialog">(&ModuleExecuteOptionsDialog);
  // Only the methods this class adds are listed; the inherited ones stay under AM_Tester and
  // AModule.
  KW::RegisterFunction<"AM_FunctionTester", "IsResultDrawable">(&FnIsResultDrawable);
  KW::RegisterFunction<"AM_FunctionTester", "ExecuteResultDialog">(&FnExecuteResultDialog);
  KW::RegisterFunction<"AM_FunctionTester", "DrawResult">(&FnDrawResult);
  KW::RegisterFunction<"AM_FunctionTester", "IsConvertibleToChart">(&FnIsConvertibleToChart);
  KW::RegisterFunction<"AM_FunctionTester", "ConvertToChart">(&FnConvertToChart);
  KW::RegisterFunction<"AM_InstallationTester", "Import">(&InstImport);
  KW::RegisterFunction<"AM_InstallationTester", "Import2">(&InstImport2);
  KW::RegisterFunction<"AM_InstallationTester", "Import3">(&InstImport3);
  KW::RegisterFunction<"AM_InstallationTester", "GetTesterInfo">(&InstGetTesterInfo);
  KW::RegisterFunction<"AM_Tester", "HasWorkStepDialog">(&TesterHasWorkStepDialog);
  KW::RegisterFunction<"AM_Tester", "ExecuteWorkStepDialog">(&TesterExecuteWorkStepDialog);
  KW::RegisterFunction<"AM_Tester", "GetMemo">(&TesterGetMemo);
  KW::RegisterFunction<"AM_Tester", "GetImage">(&TesterGetImage);
  KW::RegisterFunction<"AM_Tester", "DetectTester">(&TesterDetectTester);
  return true;
}();

}  // namespace

}  // namespace AW
