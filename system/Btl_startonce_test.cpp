/*
 * Checks who becomes the main process, how the switches are read, and how text reaches the message
 * window and a reply comes back. Most tests use two guards in one process, which works because the
 * mutex name decides and not the process. The last two tests form a pair: one starts this program
 * again as a real second process, and the other runs inside it.
 */
#include "system/Btl_startonce.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/win/Win_copydata.h"
#include "platform/win/Win_createprocess.h"

namespace {

// Mutex and window names are visible to other processes, so the process id keeps test runs at the
// same time apart.
UnicodeString Unique(const char* tag) { return UnicodeString(u"*QxOnce-") + tag + u"-" + IntToStr(int(::getpid())) + u"*"; }

// Stands in for the program's handler: it keeps the texts, gives a fixed reply and notes a call
// made outside the main thread.
struct Receiver {
  std::vector<UnicodeString> texts;
  int reply = 0;
  bool offMainThread = false;
  int OnText(const UnicodeString& text) {
    texts.push_back(text);
    if (!Vcl::Forms::IsMainThread()) offMainThread = true;
    return reply;
  }
};

TEST(StartOnce, TheFirstObjectIsMainTheSecondIsNot) {
  BTL::CStartOnce first;
  EXPECT_EQ(first.MutexName(), u"*VANTORIS-StartOnce*");
  EXPECT_EQ(first.WindowName(), u"*VANTORIS-MessageWindow*");
  EXPECT_TRUE(first.IsMainProcess());
  // The name is already taken by the first object, so this one behaves like a later process
  // although it runs in the same one.
  BTL::CStartOnce second;
  EXPECT_FALSE(second.IsMainProcess());
  EXPECT_TRUE(second.ExistsMainProcess());
  EXPECT_FALSE(first.ShowMessageIfNotSingular());

  // Takes the message box, so it is logged and needs no user. The main object's call before it
  // shows no box at all.
  Vcl::ScriptedUiDriver ui;
  Vcl::ScopedUiDriver scope(&ui);
  EXPECT_TRUE(second.ShowMessageIfNotSingular());
  ASSERT_EQ(ui.Log().size(), 1u);
  EXPECT_EQ(ui.Log()[0].flags, MB_ICONERROR);

  BTL::CStartOnce named(u"*QxOnce-name*");
  EXPECT_EQ(named.MutexName(), u"*QxOnce-name*");
  EXPECT_EQ(named.WindowName(), u"*QxOnce-name*");
  BTL::CStartOnce narrow("m", "w");
  EXPECT_EQ(narrow.WindowName(), u"w");
}

TEST(StartOnce, TheNameIsFreeAgainWhenTheMainObjectGoes) {
  UnicodeString name = Unique("free");
  {
    // The inner block ends this object's life, which closes its mutex handle. Otherwise the next
    // guard would find the name taken.
    BTL::CStartOnce main(name.c_str());
    EXPECT_TRUE(main.IsMainProcess());
  }
  BTL::CStartOnce again(name.c_str());
  EXPECT_TRUE(again.IsMainProcess());
}

TEST(StartOnce, Switches) {
  struct Case {
    const char* line;
    int command;
  } cases[] = {
      {"prog -1 (-Initialize)", 1}, {"prog -10", 0},      {"prog -Initialize -1", 2}, {"prog -1", 1},
      {"prog -IsReady", 3},          {"prog (-1) x", 0},   {"", 0},                    {"a -1x -1", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BTL::GetStartOnceCommand(UnicodeString(c.line)), c.command) << c.line;
    EXPECT_EQ(BTL::GetStartOnceCommand(AnsiString(c.line)), c.command) << c.line;
    // True for the lines with command 1, and also for the one where "-Initialize" wins the number
    // but "-1" is still present.
    EXPECT_EQ(BTL::ContainsStartOnceCommand(AnsiString(c.line)), c.command == 1 || std::string(c.line) == "prog -Initialize -1")
        << c.line;
  }
}

TEST(StartOnce, SendingWithoutAMainWindow) {
  // This guard is the main process but never opens its window, which is the state a sender meets
  // while the main program is still starting.
  BTL::CStartOnce guard(Unique("nowin").c_str());
  EXPECT_EQ(guard.SendMessageToMainProcess(u""), 0);
  EXPECT_EQ(guard.SendMessageToMainProcess(static_cast<const char*>(nullptr)), 0);
  // With the manual clock the 300 s wait passes in test time, and the clock's value shows whether
  // a wait took place.
  System::Clock::SetManualClock(1000);
  EXPECT_EQ(guard.SendMessageToMainProcess(u"-IsReady"), 0);
  EXPECT_EQ(System::Clock::TickMs(), 1000u);  // no wait
  EXPECT_EQ(guard.SendMessageToMainProcess("-1 file"), 0);
  EXPECT_GE(System::Clock::TickMs(), 1000u + 300000u);  // waited the full 300 s for the window
  // The clock is shared, so later tests need it running normally again.
  System::Clock::ResumeClock();
}

TEST(StartOnce, AWindowWithoutHandlerAnswersZeroAndEmptyTextsAreNotSent) {
  BTL::CStartOnce guard(Unique("nohandler").c_str());
  ASSERT_TRUE(guard.IsMainProcess());
  guard.CreateMessageWindow();
  HWND w = FindWindowW(nullptr, guard.WindowName().c_str());
  ASSERT_NE(w, nullptr);
  // OnReceive was never set, and the window answers 0, the same number a sender gets when there is
  // no window.
  EXPECT_EQ(BTL::CStartOnce::SendMessageTo(w, u"-1"), 0);
  EXPECT_EQ(BTL::CStartOnce::SendMessageTo(w, u""), 0);
  EXPECT_EQ(BTL::CStartOnce::SendMessageTo(nullptr, u"x"), 0);
  // The handler is the form's: set there, it answers.
  Receiver r;
  r.reply = 9;
  ASSERT_NE(guard.MessageWindow(), nullptr);
  // Set on the form because CreateMessageWindow has already copied the guard's handler; setting
  // guard.OnReceive now would not reach the window.
  guard.MessageWindow()->OnReceive = BTL::TStartOnceReceiveEvent(&r, &Receiver::OnText);
  EXPECT_EQ(BTL::CStartOnce::SendMessageTo(w, u""), 0);
  EXPECT_TRUE(r.texts.empty());
  // Once a window exists, "-IsReady" is delivered like other text, and the handler's 9 is the
  // answer.
  EXPECT_EQ(guard.SendMessageToMainProcess(u"-IsReady"), 9);
  EXPECT_EQ(r.texts, std::vector<UnicodeString>{u"-IsReady"});
}

TEST(StartOnce, TheMessageWindowIsAnInvisibleFormOfTheApplication) {
  BTL::CStartOnce guard(Unique("form").c_str());
  Receiver r;
  guard.OnReceive = BTL::TStartOnceReceiveEvent(&r, &Receiver::OnText);
  guard.CreateMessageWindow();
  TBTL_MessageReceiverDLG* form = guard.MessageWindow();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form, BTL_MessageReceiverDLG);
  EXPECT_EQ(form->Owner(), Application);
  EXPECT_EQ(Application->MainForm(), nullptr);  // never the main form
  EXPECT_EQ(form->Caption(), guard.WindowName());
  EXPECT_EQ(form->OnReceive, guard.OnReceive);
  EXPECT_FALSE(form->Visible());
  EXPECT_TRUE(form->HandleAllocated());
  guard.CreateMessageWindow();  // once only
  EXPECT_EQ(guard.MessageWindow(), form);
  // A process that is not the main one opens no window.
  BTL::CStartOnce second(guard.MutexName().c_str(), u"*QxOnce-other*");
  second.CreateMessageWindow();
  EXPECT_EQ(second.MessageWindow(), nullptr);
  // The window goes with the form, whoever frees it.
  delete form;
  // The delete notified the guard's watch, which cleared the pointer, so the guard's destructor
  // later has no form left to free.
  EXPECT_EQ(guard.MessageWindow(), nullptr);
  EXPECT_EQ(BTL_MessageReceiverDLG, nullptr);
  EXPECT_EQ(FindWindowW(nullptr, guard.WindowName().c_str()), nullptr);
}

TEST(StartOnce, TheGuardFreesItsMessageWindow) {
  UnicodeString name = Unique("gone");
  {
    // The form is not freed by the test: leaving the block runs the guard's destructor, which must
    // remove both the form and its window.
    BTL::CStartOnce guard(name.c_str());
    guard.CreateMessageWindow();
    ASSERT_NE(FindWindowW(nullptr, name.c_str()), nullptr);
  }
  EXPECT_EQ(BTL_MessageReceiverDLG, nullptr);
  EXPECT_EQ(FindWindowW(nullptr, name.c_str()), nullptr);
  // The name is free for the next main process and its window.
  BTL::CStartOnce again(name.c_str());
  ASSERT_TRUE(again.IsMainProcess());
  again.CreateMessageWindow();
  EXPECT_NE(FindWindowW(nullptr, name.c_str()), nullptr);
}

// The second program of the two-process test: started by the test below with the guard's
// name in QX_STARTONCE_NAME; skipped otherwise.
TEST(StartOnceChild, HandsItsCommandLineToTheMainProcess) {
  const char* name = std::getenv("QX_STARTONCE_NAME");
  if (!name) GTEST_SKIP() << "runs as the second program only";
  BTL::CStartOnce guard(name);
  ASSERT_FALSE(guard.IsMainProcess());
  ASSERT_TRUE(guard.ExistsMainProcess());
  // The quotes, backslash, blank and non-ASCII letter show that the text arrives unchanged. 42 is
  // the reply set in the parent process.
  EXPECT_EQ(guard.SendMessageToMainProcess(u"-1 \"C:\\a b.txt\" \u00e4"), 42);
}

// The second program's send blocks until this thread handles the message, so the wait below keeps
// processing messages between short timeouts. A single long wait would leave both processes
// waiting for each other.
TEST(StartOnce, ASecondProgramTalksToTheMainOne) {
  UnicodeString name = Unique("two");
  BTL::CStartOnce guard(name.c_str());
  ASSERT_TRUE(guard.IsMainProcess());
  Receiver r;
  r.reply = 42;
  guard.OnReceive = BTL::TStartOnceReceiveEvent(&r, &Receiver::OnText);
  // Opened before the second program starts, so that program finds the window at its first search.
  guard.CreateMessageWindow();

  ::setenv("QX_STARTONCE_NAME", name.ToUtf8().c_str(), 1);
  UnicodeString line = u"\"" + Vcl::Forms::RunningExecutable() +
                       u"\" --gtest_filter=StartOnceChild.HandsItsCommandLineToTheMainProcess";
  // CreateProcessW may write to the command line it gets, so it needs a buffer of its own that can
  // be changed.
  std::u16string buffer(line.c_str());
  STARTUPINFOW si;
  si.cb = sizeof si;
  PROCESS_INFORMATION pi;
  // The null environment argument lets the new process inherit the variable with the guard's name,
  // so the variable is set just before this call and removed after it.
  ASSERT_TRUE(CreateProcessW(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
  ::unsetenv("QX_STARTONCE_NAME");
  while (WaitForSingleObject(pi.hProcess, 20) == WAIT_TIMEOUT) Application->ProcessMessages();
  // Starts at 1, so a failed GetExitCodeProcess does not look like success.
  DWORD code = 1;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  EXPECT_EQ(code, 0u);
  // A skipped test also ends with code 0; only the received text proves that the second program
  // really sent it.
  EXPECT_EQ(r.texts, std::vector<UnicodeString>{u"-1 \"C:\\a b.txt\" \u00e4"});
  EXPECT_FALSE(r.offMainThread);  // through the form's Dispatch on the main thread
}

}  // namespace
