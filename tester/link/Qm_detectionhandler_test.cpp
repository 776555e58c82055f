// What the tester search shows in the progress dialog and how a cancel reaches it.
#include <gtest/gtest.h>

#include "addin/Qm_dlg_progressbar.h"
#include "addin/Qm_i18n.h"
#include "addin/Qm_testhost.h"
#include "tester/link/Qm_detectionhandler.h"

namespace {

using QxTest::Text;
using System::AnsiString;

class SearchStateTest : public QxTest::AddInShellTest {
 protected:
  void SetUp() override { Start(); }
};

TEST_F(SearchStateTest, EachPortMovesTheBarAndShowsPortAndRate) {
  TDLG_PROGRESSBAR dialog(nullptr);
  dialog.PrepareDetectTester();
  dialog.Start();
  QUORV_M::CDetectionHandler handler(&dialog);
  QUORV_M::Ci18n texts;

  handler.ShowSearchState(AnsiString("COM 3"), AnsiString("115200"));
  EXPECT_EQ(dialog.GetPosition(), 1);
  EXPECT_EQ(Text(dialog.GetText2()), Text(texts.GetString(300000010) + u"COM 3"));
  EXPECT_EQ(Text(dialog.FLabel3->Caption()), Text(texts.GetString(300000011) + u"115200"));

  // At the maximum the bar starts again; an empty detail clears the info line.
  dialog.SetPosition(dialog.GetMax());
  handler.ShowSearchState(AnsiString("COM 5"), AnsiString());
  EXPECT_EQ(dialog.GetPosition(), 1);
  EXPECT_EQ(Text(dialog.GetText2()), Text(texts.GetString(300000010) + u"COM 5"));
  EXPECT_EQ(Text(dialog.FLabel3->Caption()), "");

  handler.CheckUserCancel();
  dialog.setUserCancel(true);
  EXPECT_THROW(handler.CheckUserCancel(), EProgressException);
  dialog.Stop();
}

TEST_F(SearchStateTest, WithoutADialogNothingIsShownAndNothingCancels) {
  QUORV_M::CDetectionHandler handler(nullptr);
  handler.ShowSearchState(AnsiString("COM 1"), AnsiString("9600"));
  EXPECT_NO_THROW(handler.CheckUserCancel());
}

}  // namespace
