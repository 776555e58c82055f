// A small add-in for the stand-in host's tests: an add-in object that puts one command into
// host menu 20 at "Init", a module creator, a form class announced while loading and one
// announced later, and a few class registrations in mixed order.
#include <string>

#include "host/Aw_addin.h"
#include "host/Aw_menuitem.h"
#include "host/Aw_registerclass.h"
#include "platform/vcl/Vcl_forms.h"

namespace {

std::string& Events() {
  static std::string events;
  return events;
}

class TTestForm : public Vcl::Forms::TForm {
  PLATFORM_COMPONENT_CLASS(TTestForm, Vcl::Forms::TForm, "TTestForm")
 public:
  explicit TTestForm(System::Classes::TComponent* owner) : TForm(owner) {}
};

class TLateTestForm : public Vcl::Forms::TForm {
  PLATFORM_COMPONENT_CLASS(TLateTestForm, Vcl::Forms::TForm, "TLateTestForm")
 public:
  explicit TLateTestForm(System::Classes::TComponent* owner) : TForm(owner) {}
};

class CTestAddIn : public AW::AAddIn, public AW::ACommandReceiver {
 public:
  System::UnicodeString GetAddInName() override { return u"TestAddIn"; }
  System::UnicodeString GetVersionText() override { return u"1.2.3"; }
  System::UnicodeString GetCopyrightText() override { return u"(c) test"; }
  // The events are those of the current attachment.
  void AfterHandshake() override { Events().clear(); }
  void Init() override {
    Events() += "Init;";
    FItem = AW::CMenuItem::Create(this, 205, u"Test command", 20, 1);
    FSub = FItem->AddItem(this, 206, u"Sub command");
  }
  void BeforeDelete() override {
    Events() += "BeforeDelete;";
    AW::CMenuItem::DeleteIfNotOwned(FSub);
    AW::CMenuItem::DeleteIfNotOwned(FItem);
    FSub = FItem = nullptr;
  }
  int32_t OnReceiveFrom(System::NativeInt, System::UnicodeString* request, System::NativeInt) override {
    Events() += "Request:" + std::string(System::UTF8String(request ? *request : System::UnicodeString()).c_str()) + ";";
    return 1;
  }
  void OnCommand(int command) override {
    Events() += "Command:" + std::to_string(command) + ";";
    MessageBox(System::UnicodeString(u"Command ") + System::UnicodeString(std::to_string(command).c_str()), 0);
  }

 private:
  AW::CMenuItem* FItem = nullptr;
  AW::CMenuItem* FSub = nullptr;
};

void* NewTestAddIn(int32_t) { return nullptr; }

void CreateModules() { Events() += "CreateModules;"; }

// Loading order: the add-in object, then its announcements.
CTestAddIn& TheAddIn() {
  static CTestAddIn addIn;
  return addIn;
}

[[maybe_unused]] const bool kLoaded = [] {
  AW::AAddIn* addIn = &TheAddIn();
  AW::RegisterClass("Test::CExtra", &NewTestAddIn);
  AW::RegisterClass("QUORV_M::CAddIn", &NewTestAddIn);
  AW::SetCreateModulesFunction(&CreateModules);
  AW::AAddIn::RegisterFormClass(addIn, TTestForm::StaticClass());
  return true;
}();

}  // namespace

extern "C" __attribute__((visibility("default"))) const char* TestAddIn_Events() { return Events().c_str(); }

extern "C" __attribute__((visibility("default"))) void TestAddIn_RegisterLateForm() {
  AW::AAddIn::RegisterFormClass(AW::GetCurrentAddIn(), TLateTestForm::StaticClass());
}

extern "C" __attribute__((visibility("default"))) const char* TestAddIn_AddInPath() {
  static std::string path;
  path = System::UTF8String(TheAddIn().GetAddInPath()).c_str();
  return path.c_str();
}
