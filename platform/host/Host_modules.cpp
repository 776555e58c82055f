// The host's side of the add-in objects ("AObject") and of the installation-tester module.
#include "platform/host/Host_modules.h"

#include "host/Aw_modules.h"

namespace Tavero {

using System::Sysutils::Exception;

namespace {

CPwrInstTesterTwin& Tester(int32_t handle) { return CHost::Current().ObjectAs<CPwrInstTesterTwin>(handle); }

// Creates the twin for a module of the add-in; the returned handle is what the other functions
// take to find it. A foreign context is refused before a handle is made.
int32_t NewLink(int32_t context, void* obj) {
  CHost& host = CHost::Current();
  if (context != host.Context()) throw Exception(u"CM_PwrInstTester.NewLink with a foreign host context");
  int32_t handle = host.NewHandle(std::make_unique<CPwrInstTesterTwin>(obj));
  LogCall("CM_PwrInstTester.NewLink", {handle});
  return handle;
}

// The pointer is cleared before the release so that the twin's destructor finds no module and does
// not delete an object that is already being destroyed.
void ObjectDelLink(int32_t handle) {
  // The add-in is destroying the object itself.
  if (auto* twin = dynamic_cast<CPwrInstTesterTwin*>(&CHost::Current().Object(handle))) twin->AddInObject = nullptr;
  ReleaseTwin("AObject", handle);
}

void DefExtraValueField(int32_t handle, int32_t number, const UnicodeString* name, const UnicodeString* text) {
  // Logged before the check, so a refused call shows up in the log too.
  LogCall("CM_PwrInstTester.DefExtraValueField",
          std::to_string(handle) + " " + std::to_string(number) + " " + (name ? name->ToUtf8() : ""));
  if (!name || !text) throw Exception(u"CM_PwrInstTester.DefExtraValueField without its texts");
  // Declaring the same number again replaces the earlier texts.
  Tester(handle).ExtraFields[number] = {*name, *text};
}

void SetFieldValue(int32_t handle, int32_t number, const UnicodeString* value) {
  LogCall("CM_PwrInstTester.SetFieldValue",
          std::to_string(handle) + " " + std::to_string(number) + " " + (value ? value->ToUtf8() : ""));
  if (!value) throw Exception(u"CM_PwrInstTester.SetFieldValue without a value");
  Tester(handle).FieldValues[number] = *value;
}

void NewValueGroupFor(int32_t handle, void* object, const UTL::CVariant* key) {
  LogCall("CM_PwrInstTester.NewValueGroupFor", {handle});
  // Stores the bare pointers in order of arrival, repeats included; neither is followed here.
  Tester(handle).Groups.emplace_back(object, key);
}

void AddResult(int32_t handle, const AW::CPwrInstResult* result) {
  LogCall("CM_PwrInstTester.AddResult", {handle, result ? result->FCode : 0});
  if (!result) throw Exception(u"CM_PwrInstTester.AddResult without a result");
  // Read during the call: the add-in destroys the record afterwards.
  Tester(handle).Results.push_back({result->FId, result->FFlag, result->FCode, result->FValue, result->FSecond});
}

void Install(CHost&) {
  auto& f = CHostFunctions::Instance();
  f.Add("AObject", "DelLink", &ObjectDelLink);
  f.Add("CM_PwrInstTester", "NewLink", &NewLink);
  f.Add("CM_PwrInstTester", "DefExtraValueField", &DefExtraValueField);
  f.Add("CM_PwrInstTester", "SetFieldValue", &SetFieldValue);
  f.Add("CM_PwrInstTester", "NewValueGroupFor", &NewValueGroupFor);
  f.Add("CM_PwrInstTester", "AddResult", &AddResult);
}

// Registers the unit during static initialization; the constant itself is not read.
[[maybe_unused]] const bool kInstalled = RegisterHostUnit("CM_PwrInstTester", &Install);

}  // namespace

CPwrInstTesterTwin::~CPwrInstTesterTwin() {
  // Taken and cleared before the module is deleted, so code reached from that call finds no module
  // on this twin.
  void* module = AddInObject;
  AddInObject = nullptr;
  CHost* host = CHost::CurrentOrNull();
  // Nothing is deleted when the add-in has already destroyed the module or when there is no
  // current host to supply the entry.
  if (!module || !host) return;
  if (auto del = host->Entry<AW::ProxyEntry::DelObject>("AModule", "DelObject")) {
    LogCall("AModule.DelObject", {0});
    del(module);
  }
}

void DeleteModule(int32_t handle) {
  // Releasing the twin deletes the module.
  CHost::Current().ObjectAs<CPwrInstTesterTwin>(handle);
  CHost::Current().ReleaseHandle(handle);
}

}  // namespace Tavero
