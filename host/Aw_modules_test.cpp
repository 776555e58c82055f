/*
 * Checks the module layer from both sides, with the test host in place of the real one. Small
 * module classes record what reaches them, while entries fetched by name are called with raw
 * pointers as the host would call them. In the other direction, the host's twin objects and call
 * log show what a module sent. Meta objects stay in their list for the rest of the process, so the
 * tests that create them affect the ones that follow.
 */
#include "host/Aw_modules.h"

#include <gmock/gmock.h>

#include "host/Aw_testhost.h"
#include "host/Kw_functionexportmap.h"
#include "tavero/Host_modules.h"

namespace {

using namespace QxTest;
using ::testing::ElementsAre;
using System::NativeInt;
using System::UnicodeString;

// A module that overrides only what it must, counting what runs.
class CPlainModule : public AW::AM_PwrInstTester {
 public:
  // The name under which the meta object registers the factory and the host finds the class.
  static constexpr const char* kTypeName = "Test::CPlainModule";
  // The meta object needs a constructor taking just the handle. With flag 1 fixed, handle 0 links
  // a new twin and any other handle is adopted.
  explicit CPlainModule(int32_t handle) : AM_PwrInstTester(handle, 1) {}
  const char* TypeName() const override { return kTypeName; }
  UnicodeString GetCaption() override { return u"Plain"; }
  UnicodeString GetVersionText() override { return u"2.0"; }
  void Init() override { Log += "Init;"; }
  void ReAddFunctions() override { Log += "ReAdd;"; }
  // Import and Import3 keep their defaults, so the chain from Import3 can be observed. The results
  // 2 and 1 differ from the default 0 of Import.
  int Import2(bool value) override {
    Log += value ? "Import2(true);" : "Import2(false);";
    return value ? 2 : 1;
  }
  std::string Log;
};

// The cast is unchecked: F has to match the registered signature exactly. EXPECT is used because
// the ASSERT macros cannot appear in a function that returns a value.
template <class F>
F EntryOf(const char* cls, const char* method) {
  F f = reinterpret_cast<F>(KW::GetFunction(cls, method));
  EXPECT_NE(f, nullptr) << cls << "." << method;
  return f;
}

TEST_F(HostTest, WithoutMetaModulesCreatingModulesDoesNothing) {
  Connect();
  // Holds only while no meta object exists, so this test has to run before those below, whose
  // static objects are never unlinked.
  EXPECT_EQ(AW::AMetaModule::First(), nullptr);
  AW::AMetaModule::CreateAllModules();
  EXPECT_TRUE(Calls().empty());
}

TEST_F(HostTest, MetaModuleCreatesOneModuleLinkedAsPwrInstTester) {
  // Static because the list keeps a plain pointer to it. It is constructed before Connect, so the
  // class registration is already waiting when the host attaches.
  static AW::GMetaModule<CPlainModule> meta;
  Connect();
  ASSERT_NE(host->FindClass(CPlainModule::kTypeName), nullptr);  // queued by the meta object
  host->Init();  // "AAddIn" "Init" creates the modules
  host->Init();  // a second "Init" creates none
  // The second Init walked the list again, but Created() was already true.
  EXPECT_THAT(CallsOf("CM_PwrInstTester.NewLink"), testing::SizeIs(1));
  EXPECT_TRUE(AW::GMetaModule<CPlainModule>::Created());
}

TEST_F(HostTest, AModuleTheHostMadeFirstKeepsCreateModuleFromMakingAnother) {
  // A second meta object for the same class. Created() belongs to the class and not to the object,
  // so both share one flag.
  static AW::GMetaModule<CPlainModule> meta;
  Connect();
  // Handle 0 makes the new module link itself, which is the single NewLink counted below; the
  // factory also sets Created().
  void* made = host->FindClass(CPlainModule::kTypeName)->Factory(0);
  ASSERT_NE(made, nullptr);
  AW::AMetaModule::CreateAllModules();
  EXPECT_EQ(CountOf("CM_PwrInstTester.NewLink"), 1);
  ClearLog();
  // The host deletes the add-in's object here, so made must not be used afterwards.
  Tavero::DeleteModule(static_cast<CPlainModule*>(made)->GetHandle());  // through "DelObject"
  EXPECT_THAT(Calls(), ElementsAre("AModule.DelObject 0"));  // no "DelLink"
}

TEST_F(HostTest, ModuleEntriesCallTheModule) {
  Connect();
  // Handle 0 links a twin, which the module gives back at the end of the test.
  CPlainModule module(0);
  using Bool = bool (*)(void*);
  using Void = void (*)(void*);
  using Text = UnicodeString* (*)(UnicodeString*, void*);
  for (const char* method : {"Open", "Close", "IsActive"}) EXPECT_TRUE(EntryOf<Bool>("AModule", method)(&module));
  EXPECT_FALSE(EntryOf<Bool>("AModule", "HasHelp")(&module));
  EXPECT_FALSE(EntryOf<Bool>("AModule", "HasOptionsDialog")(&module));
  EntryOf<Void>("AModule", "Init")(&module);
  // A single call of the Init entry runs both methods, in this order.
  EXPECT_EQ(module.Log, "Init;ReAdd;");
  UnicodeString text = u"old";
  // The entry overwrites the caller's string and returns that same pointer.
  EXPECT_EQ(EntryOf<Text>("AModule", "GetCaption")(&text, &module), &text);
  EXPECT_EQ(text, u"Plain");
  EntryOf<Text>("AModule", "GetVersionText")(&text, &module);
  EXPECT_EQ(text, u"2.0");
  // Import3's default: kind 1 reads as true, every other kind as false.
  auto import3 = EntryOf<int32_t (*)(void*, int32_t)>("AM_InstallationTester", "Import3");
  // Removes the text left by Init, so the log shows the imports alone.
  module.Log.clear();
  EXPECT_EQ(import3(&module, 1), 2);
  EXPECT_EQ(import3(&module, 0), 1);
  // 7 == 1 is false, so Import2(false) runs and returns 1, just as for kind 0.
  EXPECT_EQ(import3(&module, 7), 1);
  EXPECT_EQ(module.Log, "Import2(true);Import2(false);Import2(false);");
  AW::CTesterInfo info;
  EXPECT_FALSE(EntryOf<bool (*)(void*, AW::CTesterInfo*)>("AM_InstallationTester", "GetTesterInfo")(&module, &info));
}

TEST_F(HostTest, PwrInstTesterHandsValuesAndResultsToItsTwin) {
  Connect();
  {
    // The block ends the module's life before its release is counted at the end of the test.
    CPlainModule module(0);
    // The reference is good only while the module holds its link, so the checks on the twin stay
    // inside this block.
    auto& twin = host->ObjectAs<Tavero::CPwrInstTesterTwin>(module.GetHandle());
    UnicodeString name = u"Riso L+N-PE", empty;
    module.DefExtraValueField(3, name, empty);
    UnicodeString value = u"0.25";
    module.SetFieldValue(0, value);
    {
      // Destroyed before the twin is checked: finding "230" there afterwards shows that the host
      // side kept its own copy.
      AW::CPwrInstResult result(u"230");
      module.AddResult(&result);
    }
    AW::CPwrInstResult coded(20000, u"OK", u"");
    module.AddResult(&coded);
    EXPECT_EQ(twin.ExtraFields.at(3).first, u"Riso L+N-PE");
    EXPECT_EQ(twin.FieldValues.at(0), u"0.25");
    ASSERT_EQ(twin.Results.size(), 2u);
    EXPECT_EQ(twin.Results[0].Value, u"230");
    EXPECT_EQ(twin.Results[0].Flag, 1);
    EXPECT_EQ(twin.Results[1].Code, 20000);
    // Two results were added through one looked-up function.
    EXPECT_EQ(Functions().LookupCount("CM_PwrInstTester.AddResult"), 1);
  }
  // The add-in's own module is released through "AObject".
  EXPECT_EQ(CountOf("AObject.DelLink"), 1);
}

// The host's detection callbacks, counted.
std::vector<std::string>& Seen() {
  // Callbacks converted to plain function pointers cannot capture anything, so they share this
  // list through a function.
  static std::vector<std::string> seen;
  return seen;
}

class CSearchingTester : public AW::AM_Tester {
 public:
  // The device is only borrowed; the caller must keep it alive during the search.
  explicit CSearchingTester(AW::ADevice* device) : FDevice(device) {}
  UnicodeString GetCaption() override { return u""; }
  UnicodeString GetVersionText() override { return u""; }
  NativeInt DetectTester(AW::ADetectionHandler* handler) override {
    UnicodeString port = u"COM 3", detail = u"115200";
    handler->ShowSearchState(port, detail);
    // Null first, then a real device: only the second may reach the host.
    handler->ReportDevice(nullptr);
    handler->ReportDevice(FDevice);
    // Adding 1 shows that the host's answer came in and the module's own result went out.
    return handler->AskHost() + 1;
  }

 private:
  AW::ADevice* FDevice;
};

class CDevice : public AW::ADevice {
 public:
  // Sets the handle directly, so no host link is needed.
  CDevice() { FHandle = 55; }
  UnicodeString GetCaption() override { return u"Tester"; }
  UnicodeString GetVersionText() override { return u"1"; }
};

// Needs no connected host: the entries are registered at program start and the callbacks come from
// the test itself.
TEST(DetectionHandler, CallbacksGetThePointersAndNullDevicesAreSkipped) {
  static const AW::CDetectionCallbacks callbacks = {
      [](UnicodeString* port, UnicodeString* detail) { Seen().push_back((*port + u"/" + *detail).ToUtf8()); },
      [](int32_t device) { Seen().push_back("device " + std::to_string(device)); },
      []() -> int32_t {
        Seen().push_back("ask");
        return 40;
      }};
  CDevice device;
  CSearchingTester tester(&device);
  auto detect = reinterpret_cast<NativeInt (*)(void*, const AW::CDetectionCallbacks*)>(
      KW::GetFunction("AM_Tester", "DetectTester"));
  ASSERT_NE(detect, nullptr);
  // AskHost gives 40, DetectTester adds 1, and the entry returns 41 unchanged.
  EXPECT_EQ(detect(&tester, &callbacks), 41);
  // There is one device line for two reports, since the null one was skipped.
  EXPECT_THAT(Seen(), ElementsAre("COM 3/115200", "device 55", "ask"));
  UnicodeString port;
  auto portName = reinterpret_cast<UnicodeString* (*)(UnicodeString*, void*)>(KW::GetFunction("ADevice", "GetPortName"));
  // CDevice does not override GetPortName, so the base class supplies an empty text.
  portName(&port, &device);
  EXPECT_EQ(port, u"");
  AW::CTesterInfo fresh;
  for (const UnicodeString* s : {&fresh.FManufacturer, &fresh.FType, &fresh.FSerialNo, &fresh.FFirmwareVersion})
    EXPECT_TRUE(s->IsEmpty());
  EXPECT_THAT(fresh.FValues, ElementsAre(0, 0, 0, 0));
}

}  // namespace
