#include "ui/forms/Btl_busyguards.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <thread>

#include "ui/forms/Btl_waitfordatasplash.h"
#include "testsupport/TestTemp.h"

using namespace BTL;

namespace {

// Each test starts with the default cursor, no disable count and no splash.
struct Busy : ::testing::Test {
  void SetUp() override {
    AHourGlassCursor::smDisabled = 0;
    Screen->SetCursor(crDefault);
  }
  void TearDown() override {
    EXPECT_EQ(CWaitSplash::smSplash, nullptr);
    AHourGlassCursor::smDisabled = 0;
    Screen->SetCursor(crDefault);
    TVR_IDS::Unload();
  }
};

TEST_F(Busy, CursorGuardsSetAndRestoreOrStayInactive) {
  {
    CHourGlassCursor outer(true);
    EXPECT_TRUE(outer.IsActive());
    EXPECT_EQ(Screen->Cursor(), crHourGlass);
    {
      CHourGlassCursor same(true);  // the cursor is on the screen already
      EXPECT_FALSE(same.IsActive());
      CHourGlassCursorSQLWait sql(true);
      EXPECT_EQ(Screen->Cursor(), crSQLWait);
      {
        CHourGlassCursorAppStart start(true);
        EXPECT_EQ(Screen->Cursor(), crAppStart);
      }
      EXPECT_EQ(Screen->Cursor(), crSQLWait);
    }
    EXPECT_EQ(Screen->Cursor(), crHourGlass);
    CHourGlassCursorSQLWait off(false);
    EXPECT_FALSE(off.IsActive());
    EXPECT_EQ(Screen->Cursor(), crHourGlass);
  }
  EXPECT_EQ(Screen->Cursor(), crDefault);
  // Off the main thread a guard does nothing.
  bool active = true;
  std::thread worker([&] {
    CHourGlassCursor guard(true);
    active = guard.IsActive();
  });
  worker.join();
  EXPECT_FALSE(active);
  EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(Busy, DisableCountKeepsGuardsInactiveAndNeverGoesBelowZero) {
  AHourGlassCursor::Disable();
  {
    CHourGlassCursor guard(true);
    EXPECT_FALSE(guard.IsActive());
    EXPECT_EQ(Screen->Cursor(), crDefault);
    AHourGlassCursor::Enable();  // a guard made while disabled stays inactive
  }
  EXPECT_EQ(Screen->Cursor(), crDefault);
  AHourGlassCursor::Enable();
  EXPECT_EQ(AHourGlassCursor::smDisabled, 0);
  AHourGlassCursor::Disable();
  AHourGlassCursor::Enable();
  AHourGlassCursor::Enable();
  EXPECT_EQ(AHourGlassCursor::smDisabled, 0);
}

TEST_F(Busy, TokenPairRestoresTheRecordedCount) {
  AHourGlassCursor::Disable();
  int token = -1;
  AHourGlassCursor::Disable(token);
  EXPECT_EQ(token, 1);
  EXPECT_EQ(AHourGlassCursor::smDisabled, 2);
  AHourGlassCursor::Disable(token);  // recorded already: nothing
  EXPECT_EQ(token, 1);
  EXPECT_EQ(AHourGlassCursor::smDisabled, 2);
  // Unbalanced calls meanwhile are undone together.
  AHourGlassCursor::Disable();
  AHourGlassCursor::Disable();
  AHourGlassCursor::Enable();
  EXPECT_EQ(AHourGlassCursor::smDisabled, 3);
  AHourGlassCursor::Enable(token);
  EXPECT_EQ(AHourGlassCursor::smDisabled, 1);
  EXPECT_EQ(token, -1);
  AHourGlassCursor::Enable(token);  // not recorded: nothing
  EXPECT_EQ(AHourGlassCursor::smDisabled, 1);
}

TEST_F(Busy, DisableFormLeavesADisabledFormAlone) {
  TForm form(nullptr);
  {
    CDisableForm guard(&form);
    EXPECT_FALSE(form.Enabled());
    CDisableForm again(&form);  // disabled already: it must not enable it afterwards
  }
  EXPECT_TRUE(form.Enabled());
  form.Show();
  {
    CDisableForm active;  // the screen's active form
    EXPECT_FALSE(form.Enabled());
  }
  EXPECT_TRUE(form.Enabled());
  form.Hide();
  CDisableForm none(nullptr);
}

// A shown form with a data-aware edit on a dataset, a second data source that is disabled
// and a plain edit.
struct HideForm : Busy {
  TForm form{nullptr};
  TDataSet* data = new TDataSet(&form);
  TDataSource* source = new TDataSource(&form);
  TDataSource* disabled = new TDataSource(&form);
  TDBEdit* dbEdit = new TDBEdit(&form);
  TEdit* edit = new TEdit(&form);

  void SetUp() override {
    Busy::SetUp();
    form.SetName(u"FRM_Data");
    data->FieldDefs().Add(u"NAME", ftString, 40);
    data->Open();
    data->Append();
    data->FieldByName(u"NAME")->SetAsString(u"Ada");
    data->Post();
    source->SetDataSet(data);
    disabled->SetDataSet(data);
    disabled->SetEnabled(false);
    dbEdit->SetName(u"EDT_Name");
    dbEdit->SetParent(&form);
    dbEdit->SetDataSource(source);
    dbEdit->SetDataField(u"NAME");
    edit->SetName(u"EDT_Plain");
    edit->SetParent(&form);
    edit->SetTop(40);
    form.Show();
  }
  void TearDown() override {
    form.Hide();
    Busy::TearDown();
  }
};

TEST_F(HideForm, PostsAModifiedEditDisablesSourcesHidesAndRestores) {
  Vcl::UiDriver::Type(dbEdit, u"Carl");
  ASSERT_TRUE(dbEdit->Modified());
  ASSERT_EQ(data->State(), dsEdit);
  form.SetActiveControl(edit);
  {
    CHideForm guard(&form, false);
    dbEdit->QtWidget()->setFocus();  // the focus moves on meanwhile
    EXPECT_EQ(data->FieldByName(u"NAME")->AsString(), u"Carl");  // written before the source goes
    EXPECT_FALSE(source->Enabled());
    EXPECT_FALSE(disabled->Enabled());
    EXPECT_FALSE(form.Visible());
    EXPECT_FALSE(form.Enabled());
  }
  EXPECT_TRUE(form.Visible());
  EXPECT_TRUE(form.Enabled());
  EXPECT_TRUE(source->Enabled());
  EXPECT_FALSE(disabled->Enabled());  // disabled before: stays so
  EXPECT_EQ(dbEdit->Text(), u"Carl");
  // The active control has the window's focus again (offscreen windows shown again are not
  // activated, so its focus child tells).
  EXPECT_EQ(form.ActiveControl(), edit);
  EXPECT_EQ(form.QtWidget()->focusWidget(), edit->QtWidget());
  data->Post();
  EXPECT_EQ(data->FieldByName(u"NAME")->AsString(), u"Carl");
}

TEST_F(HideForm, KeepsTheEnabledStateItFound) {
  form.SetEnabled(false);
  {
    CHideForm guard(&form, true);
    EXPECT_TRUE(form.Enabled());
    EXPECT_FALSE(form.Visible());
  }
  EXPECT_FALSE(form.Enabled());
  EXPECT_TRUE(form.Visible());
  form.SetEnabled(true);
  {
    CHideForm active(false);  // the screen's active form
    EXPECT_FALSE(form.Visible());
  }
  EXPECT_TRUE(form.Visible());
}

TEST_F(HideForm, AnInvisibleFormIsLeftAlone) {
  Vcl::UiDriver::Type(dbEdit, u"Carl");
  form.Hide();
  {
    CHideForm guard(&form, false);
    EXPECT_TRUE(source->Enabled());
    EXPECT_TRUE(form.Enabled());
    EXPECT_EQ(data->FieldByName(u"NAME")->AsString(), u"Ada");  // nothing posted
  }
  EXPECT_FALSE(form.Visible());
  CHideForm none(nullptr, false);
}

TEST_F(HideForm, AnEditThatCannotBeWrittenLeavesTheFormAsItWas) {
  Vcl::UiDriver::Type(dbEdit, u"Carl");
  data->FieldByName(u"NAME")->SetReadOnly(true);
  EXPECT_THROW(CHideForm(&form, false), EDatabaseError);
  EXPECT_TRUE(form.Visible());
  EXPECT_TRUE(form.Enabled());
  EXPECT_TRUE(source->Enabled());
}

TEST_F(Busy, NestedSplashGuardsShowOneWindow) {
  const int forms = Screen->CustomFormCount();
  {
    CWaitForDataSplash outer(true);
    TWaitForDataSplashDLG* splash = CWaitSplash::smSplash;
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->Visible());
    EXPECT_EQ(AHourGlassCursor::smDisabled, 1);
    {
      CWaitSplash inner(u"Inner", true);
      CWaitForDataSplash innermost(true);
      EXPECT_EQ(CWaitSplash::smSplash, splash);
      EXPECT_EQ(Screen->CustomFormCount(), forms + 1);
      EXPECT_EQ(splash->fLabel->Caption(), u"kIDS_WaitForData");  // no repository: the key
    }
    EXPECT_EQ(CWaitSplash::smSplash, splash);
    EXPECT_TRUE(splash->Visible());
    // While the splash is up the hourglass guards keep still.
    CHourGlassCursor cursor(true);
    EXPECT_FALSE(cursor.IsActive());
  }
  EXPECT_EQ(CWaitSplash::smSplash, nullptr);
  EXPECT_EQ(Screen->CustomFormCount(), forms);
  EXPECT_EQ(AHourGlassCursor::smDisabled, 0);
  CWaitForDataSplash hidden(false);
  EXPECT_EQ(CWaitSplash::smSplash, nullptr);
}

TEST_F(Busy, SplashExSetsTheHourglassEvenUnderASplash) {
  Screen->SetCursor(crSQLWait);
  {
    CWaitForDataSplash splash(true);
    {
      CWaitForDataSplashEx ex(true);
      EXPECT_EQ(Screen->Cursor(), crHourGlass);
    }
    EXPECT_EQ(Screen->Cursor(), crSQLWait);
  }
  {
    CWaitForDataSplashEx off(false);
    EXPECT_EQ(Screen->Cursor(), crSQLWait);
    EXPECT_EQ(CWaitSplash::smSplash, nullptr);
  }
  EXPECT_EQ(Screen->Cursor(), crSQLWait);
}

TEST_F(Busy, SplashWindowAsDesignedWithTheHostsTexts) {
  ASSERT_TRUE(TVR_IDS::Load(QxTest::TextRepoFixtures(), u"en"));
  I18N_SetSect(u"ids_QH");
  TWaitForDataSplashDLG data(true, nullptr);
  EXPECT_EQ(_g_IDS->GetSect(), u"ids_BTL");  // the constructor selects the section
  EXPECT_EQ(data.fLabel->Caption(), u"Loading data, please wait...");
  EXPECT_EQ(TWaitForDataSplashDLG(false, nullptr).fLabel->Caption(), u"Please wait...");
  I18N_SetSect(u"ids_QH");
  EXPECT_EQ(TWaitForDataSplashDLG(static_cast<TComponent*>(nullptr)).fLabel->Caption(),
            u"Loading data, please wait...");
  EXPECT_EQ(_g_IDS->GetSect(), u"ids_QH");
  EXPECT_EQ(TWaitForDataSplashDLG(u"Moment", nullptr).fLabel->Caption(), u"Moment");

  EXPECT_EQ(data.Name(), u"WaitForDataSplashDLG");
  EXPECT_EQ(data.ClientWidth(), 379);
  EXPECT_EQ(data.ClientHeight(), 69);
  EXPECT_EQ(data.BorderStyle(), bsNone);
  EXPECT_EQ(data.Position(), poScreenCenter);
  EXPECT_EQ(data.Color(), clBtnFace);
  TLabel* label = data.fLabel;
  EXPECT_EQ(label->Align(), alClient);
  EXPECT_EQ(label->Alignment(), taCenter);
  EXPECT_EQ(label->Layout(), tlCenter);
  EXPECT_EQ(label->Color(), clWhite);
  EXPECT_FALSE(label->Transparent());
  EXPECT_EQ(label->Font()->Name(), u"Arial");
  EXPECT_EQ(label->Font()->Height(), -19);
  EXPECT_EQ(label->Cursor(), crHourGlass);
  // Shown, the label fills the window in the middle of the screen.
  Screen->SetDesktopRect(TRect(0, 0, 1000, 800));
  {
    CWaitSplash splash(u"Moment", true);
    TWaitForDataSplashDLG* shown = CWaitSplash::smSplash;
    EXPECT_EQ(shown->fLabel->BoundsRect(), TRect(0, 0, 379, 69));
    EXPECT_EQ(shown->Left(), (1000 - shown->Width()) / 2);
    EXPECT_EQ(shown->Top(), (800 - shown->Height()) / 2);
  }
  Screen->ResetDesktopRect();
}

}  // namespace
