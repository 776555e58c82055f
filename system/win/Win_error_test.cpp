#include "system/win/Win_error.h"

#include <gtest/gtest.h>

#include "platform/vcl/Vcl_application.h"

namespace System {
inline void PrintTo(const UnicodeString& s, std::ostream* os) { *os << '"' << s.ToUtf8() << '"'; }
}  // namespace System

namespace {

using Vcl::Forms::Application;

TEST(WinError, SystemTexts) {
  struct Case {
    unsigned long code;
    UnicodeString text;
  } cases[] = {
      {2, u"The file was not found.\r\n"},
      {3, u"The path was not found.\r\n"},
      {5, u"Access was denied.\r\n"},
      {183, u"The file or folder already exists.\r\n"},
      {0xDEADBEEF, u"The function 'FormatMessage' fails."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WIN::GetSystemMessage(c.code), c.text) << c.code;
    EXPECT_EQ(WIN::GetErrorMessage(c.code), c.text) << c.code;
    EXPECT_EQ(BTL::GetSystemMessage(c.code), c.text) << c.code;
  }
  ::SetLastError(5);
  EXPECT_EQ(WIN::GetLastError(), u"Access was denied.\r\n");
  EXPECT_EQ(BTL::GetLastError(), u"Access was denied.\r\n");
}

TEST(WinError, ExceptionsCarryCodeAndText) {
  try {
    WIN::ThrowSystemError(3);
    FAIL();
  } catch (const Exception& e) {
    const auto* w = dynamic_cast<const WIN::XWinError*>(&e);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ErrorCode(), 3u);
    EXPECT_TRUE(w->Source().IsEmpty());
    EXPECT_EQ(e.Message, u"The path was not found.\r\n");
    EXPECT_EQ(e.ClassName(), u"XWinError");
  }
  ::SetLastError(5);
  WIN::XLastError plain;
  EXPECT_EQ(plain.ErrorCode(), 5u);
  EXPECT_EQ(plain.Message, u"Access was denied.\r\n");
  WIN::XLastError withContext(u"while opening");
  EXPECT_EQ(withContext.Message, u"Access was denied.\r\n\nwhile opening");
  EXPECT_EQ(WIN::XLastError(u"").Message, plain.Message);
  // Copies keep both fields.
  WIN::XWinError copy = withContext;
  EXPECT_EQ(copy.ErrorCode(), 5u);
  EXPECT_EQ(copy.Message, withContext.Message);
}

TEST(WinError, ThrowLastErrorOnlyWhenAnErrorIsPending) {
  ::SetLastError(0);
  EXPECT_NO_THROW(WIN::ThrowLastError());
  EXPECT_NO_THROW(WIN::ThrowLastError(u"unit.cpp", 12));
  EXPECT_NO_THROW(BTL::ThrowLastError("unit.cpp", 12));

  ::SetLastError(2);
  EXPECT_THROW(WIN::ThrowLastError(), WIN::XLastError);
  try {
    BTL::ThrowLastError("Btl_unit.cpp", 42);
    FAIL();
  } catch (const WIN::XLastError& e) {
    EXPECT_EQ(e.ErrorCode(), 2u);
    EXPECT_EQ(e.Message, u"The file was not found.\r\n\nFile:Btl_unit.cpp\nLine: 42\n");
  }
}

TEST(WinError, WhileTerminatingAStopBoxInsteadOfAnException) {
  Vcl::ScriptedUiDriver ui;
  Vcl::ScopedUiDriver scope(&ui);
  Application->SetTitle(u"Tester");
  Application->Terminate();
  ::SetLastError(5);
  EXPECT_NO_THROW(WIN::ThrowLastError());
  EXPECT_NO_THROW(WIN::ThrowLastError(u"a.cpp", 7));
  ::SetLastError(0);
  WIN::ThrowLastError();  // nothing pending: no box either
  Application->ResetTerminated();

  ASSERT_EQ(ui.Log().size(), 2u);
  EXPECT_EQ(ui.Log()[0].kind, Vcl::UiKind::MessageBox);
  EXPECT_EQ(ui.Log()[0].caption, u"LastError");
  EXPECT_EQ(ui.Log()[0].flags, 16);
  EXPECT_EQ(ui.Log()[0].text, u"Access was denied.\r\n");
  EXPECT_EQ(ui.Log()[1].text, u"File:a.cpp\nLine: 7\nAccess was denied.\r\n");
}

TEST(WinError, WithoutAnApplicationObjectTheBoxGoesToTheDriver) {
  Vcl::ScriptedUiDriver ui;
  Vcl::ScopedUiDriver scope(&ui);
  auto* app = Application;
  Application = nullptr;
  ::SetLastError(3);
  EXPECT_NO_THROW(WIN::ThrowLastError());
  Application = app;
  ASSERT_EQ(ui.Log().size(), 1u);
  EXPECT_EQ(ui.Log()[0].caption, u"LastError");
  EXPECT_EQ(ui.Log()[0].text, u"The path was not found.\r\n");
}

}  // namespace

#include "testsupport/InstallTree.h"

namespace {

// Folders are fixed on first use in a process: each test runs in a process of its own.
TEST(ErrorTextFile, TextsBySourceFromTheProductsFile) {
  QxTest::InstallTree tree;
  tree.MakeDir("Suite/ProgramData/IDS");
  QxTest::WriteBytes(tree.root() + "/ProgramData/IDS/WIN_Error_de.ids",
                     "[ShellExecute]\r\n2=Datei fehlt:\\tnicht da\r\n31=\r\n");
  EXPECT_EQ(WIN::GetErrorMessage(2, u"ShellExecute"), u"Datei fehlt:\tnicht da");
  EXPECT_EQ(WIN::GetErrorMessage(31, u"ShellExecute"), u"Unexpected error 31 in ShellExecute.");
  EXPECT_EQ(WIN::GetErrorMessage(2, u""), WIN::GetSystemMessage(2));
  WIN::XWinError e(2, u"ShellExecute", u"a.txt");
  EXPECT_EQ(e.Message, u"Datei fehlt:\tnicht da\na.txt");
  EXPECT_EQ(e.Source(), u"ShellExecute");
  EXPECT_EQ(WIN::XWinError(5, u"", u"while opening").Message, WIN::GetSystemMessage(5) + u"\nwhile opening");
}

TEST(ErrorTextFile, AMissingFileIsSaid) {
  QxTest::InstallTree tree;
  tree.MakeDir("Suite/ProgramData/IDS");
  EXPECT_EQ(WIN::GetErrorMessage(2, u"ShellExecute"), u"WIN-Error-IDS File is missing.");
  try {
    WIN::ThrowSystemError(3, u"ShellExecute");
    FAIL() << "no exception";
  } catch (const WIN::XWinError& x) {
    EXPECT_EQ(x.ErrorCode(), 3u);
    EXPECT_EQ(x.Message, u"WIN-Error-IDS File is missing.");
  }
}

}  // namespace
