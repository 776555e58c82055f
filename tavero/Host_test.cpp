// The stand-in host with real add-in modules: quorvatix_m.so and the test add-in (add-in
// object, module creator, form classes, a menu command).
#include "tavero/Host.h"

#include <dlfcn.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/vcl/Vcl_menus.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "tavero/Host_menus.h"
#include "testsupport/TaveroRun.h"
#include "testsupport/TestTemp.h"

namespace {

using Tavero::CHost;
using Tavero::CHostFunctions;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Goes through c_str(), so the result ends at the first null character.
std::string Text(const System::UnicodeString& s) { return System::UTF8String(s).c_str(); }

// Matches the start of a log entry only, in call order. A short prefix also catches longer
// function names that begin with it, so the counts below depend on the prefix being distinctive.
std::vector<std::string> CallsOf(const std::string& prefix) {
  std::vector<std::string> found;
  for (const auto& call : CHostFunctions::Instance().Calls())
    if (call.rfind(prefix, 0) == 0) found.push_back(call);
  return found;
}

void ClearLogForTest() { CHostFunctions::Instance().ClearLog(); }

// The add-in's part of the record: offsets 0x14 to 0x27 on 32-bit.
bool AddInFieldsUntouched(const HostInterface& r) {
  return r.Magic == 0 && r.InterfaceVersion == 0 && r.AddInName.IsEmpty() && r.AddIn == nullptr &&
         r.AddInFunctions == nullptr;
}

// Member order matters: the host is declared last and so destroyed first, while the scripted
// driver is still in place to answer boxes shown during its destruction.
class AddInTest : public ::testing::Test {
 protected:
  // As a host takes an add-in out: "BeforeDelete" first (the add-in detaches), then unloading.
  void TearDown() override {
    // Skipped when a test has already unloaded the module or never got an add-in linked, as there
    // is nothing to detach then.
    if (host.Loaded() && host.AddIn()) host.BeforeDelete();
  }
  Vcl::ScriptedUiDriver ui;
  Vcl::ScopedUiDriver scoped{&ui};
  CHost host;
};

// The call count of 1 shows that the add-in did ask for the version, so the untouched record comes
// from the refusal and not from a handshake that never ran. The second attempt uses the same host
// and the same loaded module, which proves that a refusal leaves nothing behind that blocks a
// later one.
TEST_F(AddInTest, ARefusedHandshakeChangesNothingAndALaterOneCompletes) {
  host.Load(QX_TESTADDIN_FILE);
  host.AcceptVersion = false;
  host.Handshake();
  EXPECT_EQ(host.CheckVersionCalls, 1);
  EXPECT_TRUE(AddInFieldsUntouched(host.Record()));
  EXPECT_TRUE(host.RegisteredClasses().empty());
  EXPECT_EQ(host.ObjectCount(), 0);

  host.AcceptVersion = true;
  host.Handshake();
  const HostInterface& r = host.Record();
  EXPECT_EQ(r.Magic, 0x53462B41u);
  EXPECT_EQ(r.InterfaceVersion, 1100);
  EXPECT_EQ(Text(r.AddInName), "TestAddIn");
  EXPECT_NE(r.AddIn, nullptr);
  ASSERT_NE(r.AddInFunctions, nullptr);
  EXPECT_EQ(CallsOf("NewAddInLink").size(), 1u);
  EXPECT_NE(host.AddInHandle(), 0);
}

// ElementsAre compares both content and order, so a class added to or moved in the registration
// list must be changed here too. The second handshake then separates two things: the add-in gets a
// new link each time, but its classes are registered once.
TEST_F(AddInTest, RegistrationsArriveInTheHostsOrderByteForByteAndOnlyOnce) {
  host.Load(QX_TESTADDIN_FILE);
  host.Handshake();
  std::vector<std::string> names;
  for (const auto& c : host.RegisteredClasses()) names.push_back(c.TypeName);
  EXPECT_THAT(names, ElementsAre("QUORV_M::CAddIn", "QUORV_M::CMPwrInstTester", "AW::CScript", "AW::ADatabase", "AW::CDatabase", "AW::CLST",
                                 "AW::CLST_Customer", "AW::CLST_EI_Facility", "AW::CLST_Inventory",
                                 "AW::CLST_VDE_0100", "AW::CEvalItems", "AW::CMenuItem", "AW::CResults",
                                 "AW::CStdTransferInStream", "AW::CTransfers", "AW::CUserRights", "AW::CValues",
                                 "AW::CRoContainer", "AW::CRoDbToDbDataCopier", "AW::CRoCursor", "AW::CRoDatabase",
                                 "AW::CRoObjectDef", "AW::CRoRecord", "QHRO::AwCDatabase", "Test::CExtra"));
  int32_t first = host.AddInHandle();
  host.Handshake();
  EXPECT_EQ(host.RegisteredClasses().size(), names.size());
  EXPECT_NE(host.AddInHandle(), first);
  EXPECT_EQ(CallsOf("NewAddInLink").size(), 2u);
  // Counts the calls in the log as well as the host's list, since the list alone could hide
  // repeated registrations that the host had dropped.
  EXPECT_EQ(CallsOf("RegisterClass").size(), names.size());
}

TEST_F(AddInTest, TheAddInModuleLinksItsOwnAddInObject) {
  host.Load(QX_ADDIN_FILE);
  host.Handshake();
  EXPECT_EQ(host.CheckVersionCalls, 1);
  EXPECT_EQ(Text(host.Record().AddInName), "BKT::QUORVATIX_M");
  EXPECT_NE(host.Record().AddIn, nullptr);
  EXPECT_EQ(CallsOf("NewAddInLink").size(), 1u);
  ASSERT_FALSE(host.RegisteredClasses().empty());
  EXPECT_EQ(host.RegisteredClasses().front().TypeName, "QUORV_M::CAddIn");
  EXPECT_EQ(Text(host.AddInText<"GetAddInName">()), "BKT::QUORVATIX_M");
}

// Fills the record with 0xCC before the call, so a write outside bytes 40 to 43 shows up as a
// changed byte. The expected 11904 is 0x00002E80, which has no 0xCC byte, so the field can't pass
// by being left as it was. Each module is tried without and with a handshake first, because the
// call has to work in both states.
TEST_F(AddInTest, FundaRoWritesExactlyFourBytesAtForty) {
  for (const char* file : {QX_ADDIN_FILE, QX_TESTADDIN_FILE}) {
    for (bool handshake : {false, true}) {
      CHost* h = &host;
      // One host serves all four rounds, so the module of the round before has to go first;
      // TearDown sees only the last one.
      if (h->Loaded()) h->Unload();
      h->Load(file);
      if (handshake) h->Handshake();
      HostRoRecord record;
      std::memset(&record, 0xCC, sizeof record);
      h->HandshakeRO(&record);
      const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
      for (size_t i = 0; i < sizeof record; ++i) {
        if (i >= 40 && i < 44) continue;
        EXPECT_EQ(bytes[i], 0xCC) << file << " byte " << i;
      }
      EXPECT_EQ(record.AddInDBDefNo, 11904) << file;
    }
  }
}

// Looks up every entry twice, as spelled and in lower case. The second must give null, which pins
// the lookup as case-sensitive for class names as well as method names.
TEST_F(AddInTest, EveryEntryResolvesAndNoLowerCaseOne) {
  static const char* const kAddIn[] = {
      "Init", "AfterInit", "BeforeDelete", "GetAddInName", "GetGroupName", "GetCaption", "GetVersionNo",
      "GetVersionText", "GetCopyrightText", "DoCommandLine", "DoCommandLine64", "DoCommandLineEx", "DoJSONCommand",
      "DoXMLCommand", "HasHelp", "ExecuteHelp", "HasOptionsDialog", "ExecuteOptionsDialog", "HasTesterDetection",
      "ExecuteTableAddInDialog", "ExecuteRecordAddInDialog", "OnOpenDB", "OnCloseDB", "OnOpenDialog",
      "OnShowStartDialog", "OnCloseDialog", "OnDialogEvent", "OnReceiveFrom", "OnReceiveFromModule",
      "OnReceiveFromPrintModule"};
  // Stops the build when a name is dropped from or added to the table by accident, which the loop
  // below would not notice.
  static_assert(sizeof kAddIn / sizeof kAddIn[0] == 30);
  // The proxy classes' entries built so far: menu items, results and values.
  static const std::pair<const char*, const char*> kProxy[] = {
      {"CMenuItem", "DelObject"}, {"CMenuItem", "NewObject"}, {"CMenuItem", "Click"},
      {"CResults", "DelObject"},  {"CResults", "NewObject"},  {"CResults", "GetVersion"},
      {"CResults", "GetTransferBuffer"}, {"CValues", "DelObject"}, {"CValues", "NewObject"}};
  auto lower = [](std::string s) {
    // std::tolower is undefined for negative values, and char may be signed, hence the cast.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  host.Load(QX_TESTADDIN_FILE);
  host.Handshake();
  for (const char* method : kAddIn) {
    EXPECT_NE(host.AddInEntry("AAddIn", method), nullptr) << method;
    EXPECT_EQ(host.AddInEntry("AAddIn", lower(method).c_str()), nullptr) << method;
  }
  EXPECT_EQ(host.AddInEntry("aaddin", "Init"), nullptr);
  for (const auto& [cls, method] : kProxy) {
    EXPECT_NE(host.AddInEntry(cls, method), nullptr) << cls << "." << method;
    EXPECT_EQ(host.AddInEntry(lower(cls).c_str(), lower(method).c_str()), nullptr) << cls << "." << method;
  }
}

// Covers both ways a form class gets to the host: those known before Init are held back until
// Init, and one registered afterwards is passed on during the registering call itself.
TEST_F(AddInTest, FormClassesReachTheHostAtInitAndLaterOnesAtOnce) {
  host.Load(QX_TESTADDIN_FILE);
  host.Handshake();
  EXPECT_TRUE(host.FormClasses.empty());
  host.Init();
  // The add-in's own form classes (the library's dialogs included), each once.
  std::vector<std::string> names;
  for (auto* c : host.FormClasses) names.push_back(Text(c->ClassName()));
  EXPECT_EQ(std::count(names.begin(), names.end(), "TTestForm"), 1);
  // A set drops duplicates, so equal sizes mean that no class name came twice.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  const size_t atInit = names.size();
  // RTLD_NOLOAD maps nothing new and gives a handle to the copy the host has already loaded. The
  // function must run in that copy, as its registrations are the ones tied to this host.
  auto late = reinterpret_cast<void (*)()>(dlsym(dlopen(QX_TESTADDIN_FILE, RTLD_NOW | RTLD_NOLOAD), "TestAddIn_RegisterLateForm"));
  ASSERT_NE(late, nullptr);
  late();
  ASSERT_EQ(host.FormClasses.size(), atInit + 1);
  EXPECT_EQ(Text(host.FormClasses.back()->ClassName()), "TLateTestForm");
}

// Follows one command through the whole chain: the add-in creates its modules before its Init
// runs, the menu item appears under host menu 20, and a click comes back to the receiver, which
// opens a box through the host. The event string grows with each step, so comparing all of it also
// checks the order and that AfterInit adds no event.
TEST_F(AddInTest, InitCreatesModulesThenRunsAndAMenuClickReachesTheReceiver) {
  host.Load(QX_TESTADDIN_FILE);
  host.Handshake();
  host.Init();
  host.AfterInit();
  void* module = dlopen(QX_TESTADDIN_FILE, RTLD_NOW | RTLD_NOLOAD);
  auto events = reinterpret_cast<const char* (*)()>(dlsym(module, "TestAddIn_Events"));
  ASSERT_NE(events, nullptr);
  EXPECT_EQ(std::string(events()), "CreateModules;Init;");
  Vcl::Menus::TMenuItem* item = Tavero::FindMenuItemByCommand(205);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Parent(), host.HostMenu(20));
  item->Click();
  EXPECT_EQ(std::string(events()), "CreateModules;Init;Command:205;");
  // Compares the whole list, so a second box from the same click would fail too.
  EXPECT_EQ(CallsOf("CAddIn.MessageBox2"), std::vector<std::string>{"CAddIn.MessageBox2 Command 205"});
  host.BeforeDelete();
  // The add-in's own link is left, and the tester module the host owns with its database link.
  EXPECT_EQ(host.ObjectCount(), 3);
  // dlopen added a reference to the module, which is given back before Unload so that this handle
  // doesn't keep the module mapped.
  dlclose(module);
  host.Unload();
  EXPECT_FALSE(host.Loaded());
}

// The path is the same before and after the handshake, but it is found differently: unlinked, the
// add-in works it out itself; linked, it asks the host. Only the log shows the difference, so it
// is cleared first and must then hold exactly one GetAddInPath call.
TEST_F(AddInTest, AnUnlinkedAddInAnswersItsOwnFolder) {
  host.Load(QX_TESTADDIN_FILE);
  void* module = dlopen(QX_TESTADDIN_FILE, RTLD_NOW | RTLD_NOLOAD);
  auto path = reinterpret_cast<const char* (*)()>(dlsym(module, "TestAddIn_AddInPath"));
  ASSERT_NE(path, nullptr);
  std::string file = QX_TESTADDIN_FILE;
  // The trailing slash is part of the answer: "/a/b.so" gives "/a/".
  EXPECT_EQ(std::string(path()), file.substr(0, file.rfind('/') + 1));
  host.Handshake();
  ClearLogForTest();
  EXPECT_EQ(std::string(path()), file.substr(0, file.rfind('/') + 1));
  EXPECT_EQ(CallsOf("CAddIn.GetAddInPath").size(), 1u);
  dlclose(module);
}

using QxTest::CommandOutput;

// Runs the host as a separate program and compares its entire standard output, so the order of the
// lines counts: the box of the click, the menu tree, then the request's result. Each menu level is
// indented by two more spaces, which shows command 206 as a child of command 205.
TEST(Tavero, MenuAndClickOffscreen) {
  int status = -1;
  std::string out = CommandOutput(std::string("QT_QPA_PLATFORM=offscreen ") + QX_TAVERO_FILE + " --addin " +
                                      QX_TESTADDIN_FILE + " --title Tavero --click 206 --menu --request hello 2>/dev/null",
                                  status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(out,
            "box: Tavero | Command 206 -> 1\n"
            "2 &File\n"
            "5 &Edit\n"
            "9 &Tester\n"
            "20 E&xtras\n"
            "  Test command [205]\n"
            "    Sub command [206]\n"
            "36 &Help\n"
            "request: 1\n");
}

// Script lines are used up one per box and the line starting with # is not taken as an answer. The
// three clicks therefore get 2, then 7, and then 1, the answer given once the script has run out.
TEST(Tavero, BoxesAreAnsweredFromTheScriptAndTheTitleOptionIsTheCaption) {
  QxTest::TempDir temp;
  QxTest::WriteBytes(temp.file("ui.txt"), "# answers\n2\n7\n");
  int status = -1;
  std::string out = CommandOutput(std::string("QT_QPA_PLATFORM=offscreen ") + QX_TAVERO_FILE + " --addin " +
                                      QX_TESTADDIN_FILE + " --title Host --ui-script " + temp.file("ui.txt") +
                                      " --click 205 --click 206 --click 205 2>/dev/null",
                                  status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(out,
            "box: Host | Command 205 -> 2\n"
            "box: Host | Command 206 -> 7\n"
            "box: Host | Command 205 -> 1\n");
}

TEST(Tavero, RefusesUnknownOptionsAndMissingAddIns) {
  int status = -1;
  CommandOutput(std::string(QX_TAVERO_FILE) + " --bogus 2>/dev/null", status);
  EXPECT_NE(status, 0);
  // Standard error is merged in here, unlike in the other runs, because the message itself is
  // checked and not just the status.
  std::string out = CommandOutput(
      std::string("QT_QPA_PLATFORM=offscreen ") + QX_TAVERO_FILE + " --addin /nonexistent.so 2>&1", status);
  EXPECT_NE(status, 0);
  EXPECT_THAT(out, HasSubstr("cannot load the add-in"));
}

// What one attachment of quorvatix_m.so gave the host, and what the add-in wrote.
struct Attachment {
  // The defaults stand for an attachment that failed: AttachUnder returns them unchanged when no
  // add-in was linked, and the test then stops at its check for more than 0 classes.
  size_t classes = 0;
  size_t formClasses = 0;
  bool command206 = false;
  std::string settings;
};

// The add-in attached to a host under the installation root, initialised, detached.
Attachment AttachUnder(const std::string& root, const std::string& database) {
  // Set before the host is created and the module loaded, so both start under the new root. The
  // variable stays changed on return; the calling test puts the old value back.
  setenv("PLATFORM_ROOT", root.c_str(), 1);
  // No first-use information on the way.
  QxTest::WriteBytes(root + "/UserData/Ini/quorvatix_m.ini", "[STANDARD]\r\nShow first use dialog=never\r\n");
  Attachment seen;
  Tavero::HostOptions options;
  options.DatabaseFile = database;
  options.LogFolder = root + "/log/";
  CHost host(options);
  host.Load(QX_ADDIN_FILE);
  host.Handshake();
  if (!host.AddIn()) return seen;
  host.Init();
  host.AfterInit();
  // Counted while the add-in is still attached, since detaching and unloading may take these
  // entries away again.
  seen.classes = host.RegisteredClasses().size();
  seen.formClasses = host.FormClasses.size();
  seen.command206 = Tavero::FindMenuItemByCommand(206) != nullptr;
  host.BeforeDelete();
  host.Unload();
  // Read only after the add-in is detached and unloaded, so settings written on the way out are
  // included.
  seen.settings = QxTest::ReadBytes(root + "/UserData/Ini/quorvatix_m.ini");
  return seen;
}

// A host detaches the add-in and attaches it again under another installation root, in one
// process (the module stays mapped): the second attachment gets the classes, form classes and
// menus again and works in its own tree, though the first one is gone by then.
TEST(AddInModule, DetachedAndAttachedAgainUnderAnotherRootItWorksInTheNewTree) {
  Vcl::ScriptedUiDriver ui;
  Vcl::ScopedUiDriver scoped{&ui};
  const char* old = std::getenv("PLATFORM_ROOT");
  // Copied because the setenv calls in AttachUnder may invalidate the text getenv returned.
  // Afterwards the old pointer is only tested for null and not read.
  const std::string kept = old ? old : "";
  QxTest::TempDir temp;
  const std::string first = temp.file("first"), second = temp.file("second");

  const Attachment one = AttachUnder(first, temp.file("host1.db"));
  ASSERT_GT(one.classes, 0u);
  EXPECT_GT(one.formClasses, 0u);
  EXPECT_TRUE(one.command206);
  EXPECT_THAT(one.settings, HasSubstr("AddIn is active=1"));
  // With the first tree deleted, anything still using a path from the first attachment either
  // recreates the folder or fails to write, and the checks at the end look for both. The echo runs
  // only if rm succeeded.
  ASSERT_EQ(CommandOutput("rm -rf " + QxTest::ShellQuote(first) + " && echo gone"), "gone\n");

  const Attachment two = AttachUnder(second, temp.file("host2.db"));
  // Compared with the first attachment instead of fixed numbers, so new classes or forms don't
  // require a change here.
  EXPECT_EQ(two.classes, one.classes);
  EXPECT_EQ(two.formClasses, one.formClasses);
  EXPECT_TRUE(two.command206);
  EXPECT_THAT(two.settings, HasSubstr("AddIn is active=1"));
  // Nothing went to the first tree, and nothing was refused.
  EXPECT_EQ(CommandOutput("test -e " + QxTest::ShellQuote(first) + " || echo absent"), "absent\n");
  // Goes through the boxes of both attachments, as one driver served them.
  for (const auto& entry : ui.Log()) EXPECT_THAT(Text(entry.text), Not(HasSubstr("Unable to write"))) << Text(entry.text);

  // An unset variable is not the same as an empty one, so it is removed again if it wasn't there
  // before.
  if (old) setenv("PLATFORM_ROOT", kept.c_str(), 1);
  else unsetenv("PLATFORM_ROOT");
}

// Reads the module's dynamic symbols with C++ names demangled. A C++ function would be listed with
// its parameter list, so a name followed directly by the line break shows C linkage. The line
// break also keeps FUNDA_RO from satisfying the check for FUNDA.
TEST(AddInModule, ExportsBothEntriesWithCNamesAndTheClassLibrary) {
  int status = -1;
  std::string out = CommandOutput(std::string("nm -D --defined-only -C ") + QX_ADDIN_FILE, status);
  ASSERT_EQ(status, 0);
  EXPECT_THAT(out, HasSubstr(" T FUNDA\n"));
  EXPECT_THAT(out, HasSubstr(" T FUNDA_RO\n"));
  EXPECT_THAT(out, HasSubstr("KW::GetFunction(char const*, char const*)"));
  EXPECT_THAT(out, HasSubstr("UTL::CVariant::"));
}

}  // namespace
