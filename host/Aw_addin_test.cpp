/*
 * Drives an add-in through a simulated host and checks both directions of calls. The fixture
 * supplies the add-in, the host, its function table and a log of shown boxes; what a test does
 * before Connect meets an unlinked add-in. Taking a function out of the table shows how a proxy
 * copes without it, and lookup counts show what is cached. Entry fetches the registered functions
 * by name, as a host would.
 */
#include "host/Aw_addin.h"

#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>

#include "host/Aw_hostproxy.h"
#include "host/Aw_testhost.h"
#include "host/Aw_values.h"
#include "host/Kw_functionexportmap.h"
#include "platform/vcl/Vcl_forms.h"
#include "ui/forms/Btl_progressdlg.h"

namespace {

using namespace QxTest;
using System::UnicodeString;
using System::Sysutils::Exception;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::string Text(const UnicodeString& s) { return System::UTF8String(s).c_str(); }

// The cast checks nothing: F has to match the signature registered under that name.
template <class F>
F Entry(const char* method) {
  return reinterpret_cast<F>(KW::GetFunction("AAddIn", method));
}

// Two separate form classes, so that the order and repeats of registrations can be told apart.
class TForm1 : public Vcl::Forms::TForm {
  PLATFORM_COMPONENT_CLASS(TForm1, Vcl::Forms::TForm, "TForm1")
 public:
  explicit TForm1(System::Classes::TComponent* owner) : TForm(owner) {}
};
class TForm2 : public Vcl::Forms::TForm {
  PLATFORM_COMPONENT_CLASS(TForm2, Vcl::Forms::TForm, "TForm2")
 public:
  explicit TForm2(System::Classes::TComponent* owner) : TForm(owner) {}
};

TEST_F(HostTest, HostCallsBeforeTheHandshakeRaise) {
  try {
    addIn->GetAppTitle();
    FAIL() << "no exception";
  } catch (Exception& e) {
    EXPECT_EQ(Text(e.Message), "host not connected");
  }
  // The proxy raised before the function table was asked at all.
  EXPECT_EQ(Functions().Lookups().size(), 0u);
  // Not remembered as missing: the host answers once it is connected.
  Connect();
  EXPECT_EQ(Text(addIn->GetAppTitle()), "Tavero");
}

TEST_F(HostTest, ProxiesFetchTheirFunctionOnceAndRaiseWhenTheHostLacksIt) {
  Connect();
  EXPECT_EQ(Text(addIn->GetAppVersionNo()), "8F04");
  EXPECT_EQ(Text(addIn->GetAppVersionNo()), "8F04");
  EXPECT_EQ(Functions().LookupCount("CAddIn.GetAppVersionNo"), 1);

  // Removed before this test first calls the proxy; a slot already filled would not notice.
  Functions().Remove("CAddIn", "GetEmployeeNo");
  // The second round shows that a missing function is remembered too: both calls raise, yet there
  // is one lookup.
  for (int i = 0; i < 2; ++i) {
    try {
      addIn->GetEmployeeNo();
      FAIL() << "no exception";
    } catch (Exception& e) {
      EXPECT_THAT(Text(e.Message), HasSubstr("CAddIn.GetEmployeeNo"));
    }
  }
  EXPECT_EQ(Functions().LookupCount("CAddIn.GetEmployeeNo"), 1);
}

TEST_F(HostTest, FileNameProxiesAnswerZeroWithoutTheHostFunction) {
  Connect();
  EXPECT_EQ(Text(addIn->GetAddInFileName()), "qx_test.so");
  Functions().Remove("CAddIn", "GetAddInFileNameWithoutExt");
  EXPECT_EQ(Text(addIn->GetAddInFileNameWithoutExt()), "0");
}

TEST_F(HostTest, AddInPathIsTheModuleFolderUntilLinked) {
  UnicodeString own = addIn->GetAddInPath();
  ASSERT_FALSE(own.IsEmpty());
  // UnicodeString counts from 1, so the index Length() is the last character.
  EXPECT_EQ(own[own.Length()], u'/');
  // The test program lies in the same folder, which shows that the path is really the module's.
  EXPECT_TRUE(System::Sysutils::FileExists(own + u"host_tests")) << Text(own);
  Connect();
  EXPECT_EQ(Text(addIn->GetAddInPath()), temp.file("addins") + "/");
  // A second add-in object is not linked: its own folder again.
  {
    CTestAddIn second;
    EXPECT_EQ(AW::GetCurrentAddIn(), &second);
    EXPECT_EQ(second.GetAddInPath(), own);
  }
  // Once gone it is no longer the current add-in.
  EXPECT_EQ(AW::GetCurrentAddIn(), nullptr);
}

TEST_F(HostTest, LogFileNameIsWorkedOutOnce) {
  Connect();
  addIn->Suffix = u"_a";
  UnicodeString first = addIn->GetLogFileName();
  // Changed after the first call to show that the cached name wins over the new suffix.
  addIn->Suffix = u"_b";
  EXPECT_EQ(addIn->GetLogFileName(), first);
  EXPECT_EQ(Text(first), temp.file("log") + "/qx_test_a.log");
}

TEST_F(HostTest, ShowLastErrorUsesTheBoxThatFitsTheError) {
  struct Case {
    int error;
    int code;
    int result;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {0, 0, 0, {}},
      {5, 0, 5, {"CAddIn.MessageBox2 disk full"}},
      {7, 335544344, 7, {"CAddIn.IB_ErrorMessageDlg disk full"}},
  };
  Connect();
  for (const Case& c : cases) {
    host->LastError = c.error;
    host->LastErrorMessage = u"disk full";
    host->LastIBErrCode = c.code;
    // Cleared for each case, so the calls counted below belong to it alone.
    ClearLog();
    EXPECT_EQ(addIn->ShowLastError(), c.result);
    std::vector<std::string> shown = CallsOf("CAddIn.MessageBox2");
    for (const auto& call : CallsOf("CAddIn.IB_ErrorMessageDlg")) shown.push_back(call);
    EXPECT_EQ(shown, c.shown) << "error " << c.error;
    // With no error the method must return before it asks for a text.
    if (c.error == 0) {
      EXPECT_EQ(CountOf("CAddIn.GetLastErrorMessage"), 0);
    }
  }
}

TEST_F(HostTest, EntriesForwardAndKeepTheirTextUntilTheNext) {
  Connect();
  AW::AAddIn* obj = addIn.get();
  int64_t wide = 0;
  EXPECT_EQ(Entry<AW::AddInEntry::CommandLine64>("DoCommandLine64")(obj, -1, &wide), -1);
  // Checks the sign: a zero-extended answer would be 4294967295.
  EXPECT_EQ(wide, -1);
  EXPECT_TRUE(Entry<AW::AddInEntry::Bool>("HasTesterDetection")(obj));
  EXPECT_FALSE(Entry<AW::AddInEntry::Bool>("HasHelp")(obj));
  EXPECT_EQ(Entry<AW::AddInEntry::Int2>("DoJSONCommand")(obj, 1, 2), 0);

  auto text = [&](const char* m) { return Entry<AW::AddInEntry::Text>(m)(obj); };
  const System::WideChar* name = text("GetAddInName");
  // Compared before the next text entry runs, because that one reuses the buffer behind name.
  EXPECT_EQ(UnicodeString(name), u"TestAddIn");
  const System::WideChar* group = text("GetGroupName");
  // An empty text is a pointer to a terminator, not null.
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group[0], u'\0');
  Vcl::Forms::Application->SetTitle(u"Host title");
  EXPECT_EQ(UnicodeString(text("GetCaption")), u"Host title");
}

TEST_F(HostTest, AnEntryThatFailsShowsTheErrorAndAnswersEmpty) {
  Connect();
  addIn->ThrowInInit = true;
  // The exception must not come out of this call; it shows up as one logged box.
  Entry<AW::AddInEntry::Void>("Init")(addIn.get());
  ASSERT_EQ(ui.Log().size(), 1u);
  EXPECT_THAT(Text(ui.Log()[0].text), HasSubstr("Init failed"));
}

TEST_F(HostTest, GuardedEntriesAnswerTheFallbackAndShowOnlyRealErrors) {
  struct Case {
    const char* what;
    std::function<void()> raise;
    const char* shown;  // null: nothing shown
  };
  const Case cases[] = {
      {"error", [] { throw System::Sysutils::Exception(u"disk full"); }, "disk full"},
      {"abort", [] { throw System::Sysutils::EAbort(u"quiet"); }, nullptr},
      {"cancel", [] { throw epUserCancel; }, nullptr},
      {"std", [] { throw std::runtime_error("bad state"); }, "Internal error: bad state"},
      {"other", [] { throw 42; }, "Internal error: unknown exception"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The log grows from case to case, so each case is measured against its own start.
    const size_t before = ui.Log().size();
    // The result 1 would appear only if raise came back without throwing.
    EXPECT_EQ(AW::GuardEntry<int>(-1, [&]() -> int { c.raise(); return 1; }), -1);
    if (c.shown) {
      ASSERT_EQ(ui.Log().size(), before + 1);
      EXPECT_THAT(Text(ui.Log().back().text), HasSubstr(c.shown));
    } else {
      EXPECT_EQ(ui.Log().size(), before);
    }
  }
}

TEST_F(HostTest, FormClassesWaitForInitAndGoStraightToTheHostAfterwards) {
  AW::AAddIn::RegisterFormClass(addIn.get(), TForm1::StaticClass());
  ASSERT_NE(AW::QueuedFormClasses(), nullptr);
  Connect();
  // The hand-shake alone sends nothing; the queue is emptied by Init.
  EXPECT_TRUE(host->FormClasses.empty());
  host->Init();
  EXPECT_EQ(addIn->Inits, 1);
  EXPECT_THAT(host->FormClasses, ElementsAre(TForm1::StaticClass()));
  EXPECT_EQ(AW::QueuedFormClasses(), nullptr);
  AW::AAddIn::RegisterFormClass(addIn.get(), TForm2::StaticClass());
  AW::AAddIn::RegisterFormClass(addIn.get(), TForm2::StaticClass());
  // The repeated class reaches the host twice; repeats are filtered only in the list kept for
  // requeueing.
  EXPECT_THAT(host->FormClasses, ElementsAre(TForm1::StaticClass(), TForm2::StaticClass(), TForm2::StaticClass()));
  // Fetched on every call, not cached.
  EXPECT_EQ(Functions().LookupCount("CAddIn.RegisterFormClass"), 3);
}

TEST_F(HostTest, InitDropsTheQueueWhenTheHostCannotTakeFormClasses) {
  AW::AAddIn::RegisterFormClass(addIn.get(), TForm1::StaticClass());
  Connect();
  Functions().Remove("CAddIn", "RegisterFormClass");
  host->Init();
  EXPECT_EQ(AW::QueuedFormClasses(), nullptr);
  EXPECT_TRUE(host->FormClasses.empty());
  AW::AAddIn::RegisterFormClass(addIn.get(), TForm2::StaticClass());
  // With a host connected, a class it cannot take is dropped, not queued.
  EXPECT_EQ(AW::QueuedFormClasses(), nullptr);
}

// Global because the creators are plain function pointers and cannot capture a local.
std::vector<std::string> gOrder;
void CreateA() { gOrder.push_back("a"); }
void CreateB() { gOrder.push_back("b"); }

TEST_F(HostTest, InitCreatesTheModulesFirstWithEveryCreatorOnce) {
  struct Probe : CTestAddIn {
    void Init() override { gOrder.push_back("init"); }
  };
  // Destroyed before the probe exists, while it is still the current add-in, so its destructor
  // detaches.
  addIn.reset();
  Probe probe;
  AW::SetCreateModulesFunction(&CreateA);
  AW::SetCreateModulesFunction(&CreateB);
  // Set a second time: "a" must still appear once and before "b".
  AW::SetCreateModulesFunction(&CreateA);
  Connect();
  Entry<AW::AddInEntry::Void>("Init")(&probe);
  // Null removes both creators, so the second Init adds only "init" and later tests start without
  // them.
  AW::SetCreateModulesFunction(nullptr);
  Entry<AW::AddInEntry::Void>("Init")(&probe);
  EXPECT_THAT(gOrder, ElementsAre("a", "b", "init", "init"));
}

}  // namespace
