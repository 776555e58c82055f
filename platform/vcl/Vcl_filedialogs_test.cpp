/*
 * Checks how the file dialogs turn an answer into FileName and FilterIndex, at two levels. The
 * table of cases and the headless test go through Execute with a UI driver installed for the
 * length of the test, so no window is needed. The Qt tests call ShowFileDialog directly and steer
 * the modal dialog from a zero timer queued beforehand. In both, a cancel must leave the name as
 * it was.
 */
#include "platform/vcl/Vcl_filedialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <memory>

#include <gtest/gtest.h>

#include "platform/vcl/Vcl_dialogs.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "testsupport/TestPrint.h"
#include "testsupport/TestTemp.h"

namespace {

using System::UnicodeString;
using Vcl::ScriptedUiDriver;
using Vcl::UiKind;
using Vcl::Dialogs::TOpenDialog;
using Vcl::Dialogs::TSaveDialog;

// One row of the table: the dialog's settings, the scripted answer and the state expected after
// Execute.
struct FileAnswerCase {
  const char* what;
  bool save;
  const char16_t* initialDir;
  const char16_t* proposed;
  const char16_t* defaultExt;
  // The script: 0 cancel, 1 a name (PushFile with filterIndex), 2 OK keeping the proposal, 3 nothing queued.
  int answer;
  // Read only when answer is 1; the other rows leave it empty.
  const char16_t* typed;
  // A 0 here leaves the dialog's own index alone, so those rows expect 1 afterwards.
  int filterIndex;
  bool executed;
  const char16_t* fileName;  // FileName afterwards
  int filterAfter;
};

// GoogleTest finds this overload by argument lookup and prints the row's text instead of its raw
// bytes.
void PrintTo(const FileAnswerCase& c, std::ostream* os) { *os << c.what; }

class FileDialogAnswers : public ::testing::TestWithParam<FileAnswerCase> {};

TEST_P(FileDialogAnswers, ScriptedDriverGivesTheNameOrCancels) {
  const FileAnswerCase& c = GetParam();
  ScriptedUiDriver driver;
  // Declared after the driver, so it is destroyed first and the driver outlives its installation.
  Vcl::ScopedUiDriver scope(&driver);
  std::unique_ptr<TOpenDialog> dlg(c.save ? new TSaveDialog(nullptr) : new TOpenDialog(nullptr));
  dlg->SetFilter(u"TVR (*.tvr)|*.tvr|XML (*.xml)|*.xml|ETC(*.etc)|*.etc");
  dlg->SetInitialDir(c.initialDir);
  dlg->SetFileName(c.proposed);
  dlg->SetDefaultExt(c.defaultExt);
  dlg->SetTitle(u"Choose");
  if (c.answer == 0) driver.Push(Vcl::Controls::mrCancel);
  if (c.answer == 1) driver.PushFile(c.typed, c.filterIndex);
  if (c.answer == 2) driver.Push(Vcl::Controls::mrOk);
  EXPECT_EQ(dlg->Execute(), c.executed);
  EXPECT_EQ(dlg->FileName(), UnicodeString(c.fileName));
  EXPECT_EQ(dlg->FilterIndex(), c.filterAfter);
  ASSERT_EQ(driver.Log().size(), 1u);
  const Vcl::UiEvent& e = driver.Log()[0];
  EXPECT_EQ(e.kind, UiKind::Execute);
  EXPECT_EQ(e.caption, u"Choose");
  // The log holds the final name; after a cancel that is the unchanged proposal.
  EXPECT_EQ(e.text, UnicodeString(c.fileName));
  EXPECT_EQ(e.flags, c.save ? 1 : 0);
  EXPECT_EQ(e.result, c.executed ? Vcl::Controls::mrOk : Vcl::Controls::mrCancel);
  EXPECT_EQ(driver.Unanswered(), c.answer == 3 ? 1 : 0);
}

// Second row traced: "report" is relative, so it goes into /work/out and not into the proposal's
// /data; it has no extension, so "tvr" is added, giving /work/out/report.tvr.
const FileAnswerCase kFileAnswers[] = {
    {"absolute name as given", false, u"", u"/data/a.tvr", u"", 1, u"/other/b.xml", 2, true, u"/other/b.xml", 2},
    {"relative name lands in the initial folder", true, u"/work/out", u"/data/a.tvr", u"tvr", 1, u"report", 0, true,
     u"/work/out/report.tvr", 1},
    {"relative name without initial folder: the proposal's folder", true, u"", u"/data/a.tvr", u"", 1, u"b", 0, true,
     u"/data/b", 1},
    {"an extension typed keeps the default away", true, u"/w", u"", u"csv", 1, u"list.txt", 0, true, u"/w/list.txt", 1},
    {"a name that does not exist is returned by the open dialog", false, u"/nowhere", u"", u"", 1, u"missing.tvr",
     3, true, u"/nowhere/missing.tvr", 3},
    {"OK keeps the proposal", false, u"", u"/data/a.tvr", u"", 2, u"", 0, true, u"/data/a.tvr", 1},
    {"cancel leaves the name", true, u"", u"/data/a.tvr", u"tvr", 0, u"", 0, false, u"/data/a.tvr", 1},
    {"nothing queued cancels", false, u"", u"/data/a.tvr", u"", 3, u"", 0, false, u"/data/a.tvr", 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, FileDialogAnswers, ::testing::ValuesIn(kFileAnswers));

TEST(FileDialogs, HeadlessDriverCancels) {
  Vcl::HeadlessUiDriver headless;
  Vcl::ScopedUiDriver scope(&headless);
  TSaveDialog dlg(nullptr);
  dlg.SetFileName(u"/x/y.csv");
  EXPECT_FALSE(dlg.Execute());
  EXPECT_EQ(dlg.FileName(), u"/x/y.csv");
}

// The real dialog: filters as Qt's name filters, the chosen entry and the default suffix
// come back; an existing file is not questioned.
TEST(FileDialogs, QtDialogShowsTheFiltersAndGivesBackTheChoice) {
  QxTest::TempDir dir;
  // The file has to exist, otherwise accepting its name would not show that overwriting goes
  // unquestioned.
  QxTest::WriteBytes(dir.file("old.tvr"), "x");
  Vcl::FileDialogRequest request;
  request.save = true;
  request.title = u"Save the data";
  request.initialDir = System::UnicodeString(dir.path().c_str());
  request.fileName = dir.ufile("old.tvr");
  request.filter = u"TVR-Datei (*.tvr)|*.tvr|Text|*.txt;*.log";
  request.filterIndex = 2;
  request.defaultExt = u"tvr";
  QStringList seenFilters;
  QString seenTitle, seenFilter;
  // Starts as true so that the check below fails if the timer never reached a dialog.
  bool seenNative = true;
  // Queued before the call because ShowFileDialog blocks; the timer fires inside the dialog's own
  // event loop.
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!d) return;
    seenFilters = d->nameFilters();
    seenTitle = d->windowTitle();
    seenFilter = d->selectedNameFilter();
    seenNative = !d->testOption(QFileDialog::DontUseNativeDialog);
    // Moves the choice from entry 2 to entry 1, which must come back in filterIndex.
    d->selectNameFilter(d->nameFilters().first());
    // Typed without an extension: the default suffix has to turn it into old.tvr.
    d->selectFile(QStringLiteral("old"));
    // QFileDialog declares accept protected; through QDialog it is public, and the virtual call
    // still runs the file dialog's version.
    static_cast<QDialog*>(d)->accept();
  });
  ASSERT_TRUE(Vcl::Detail::ShowFileDialog(request));
  EXPECT_EQ(seenFilters, QStringList({QStringLiteral("TVR-Datei (*.tvr)"), QStringLiteral("Text (*.txt *.log)")}));
  EXPECT_EQ(seenTitle, QStringLiteral("Save the data"));
  EXPECT_EQ(seenFilter, QStringLiteral("Text (*.txt *.log)"));
  EXPECT_FALSE(seenNative);
  EXPECT_EQ(request.fileName, dir.ufile("old.tvr"));
  EXPECT_EQ(request.filterIndex, 1);
}

TEST(FileDialogs, QtDialogCancelGivesFalse) {
  Vcl::FileDialogRequest request;
  request.fileName = u"/tmp/a.txt";
  QTimer::singleShot(0, [] {
    if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) d->reject();
  });
  EXPECT_FALSE(Vcl::Detail::ShowFileDialog(request));
  EXPECT_EQ(request.fileName, u"/tmp/a.txt");
}

}  // namespace
