#include "ui/forms/Btl_formcreators.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "system/Btl_classes.h"
#include "ui/forms/Btl_busyguards.h"

using namespace BTL;

namespace {

int gBuilt = 0, gFreed = 0;
bool gThrow = false;
TCursor gCursorWhileBuilding = crDefault;
bool gSplashWhileBuilding = false;

class TTestDLG : public TForm {
  PLATFORM_COMPONENT_CLASS(TTestDLG, TForm, "TTestDLG")
 public:
  explicit TTestDLG(TComponent* owner) : TForm(owner) {
    gCursorWhileBuilding = Screen->Cursor();
    gSplashWhileBuilding = CWaitSplash::smSplash != nullptr;
    if (gThrow) throw Exception(u"cannot build");
    ++gBuilt;
    SetName(u"DLG_Test");
  }
  ~TTestDLG() override { ++gFreed; }
};

class TTestModule : public TDataModule {
  PLATFORM_COMPONENT_CLASS(TTestModule, TDataModule, "TTestModule")
 public:
  explicit TTestModule(TComponent* owner) : TDataModule(owner) { ++gBuilt; }
  ~TTestModule() override { ++gFreed; }
};

// No main form unless a test sets one; counters and cursor at rest.
struct Creators : ::testing::Test {
  void SetUp() override {
    gBuilt = gFreed = 0;
    gThrow = false;
    Application->SetMainForm(nullptr);
    Screen->SetCursor(crDefault);
    AHourGlassCursor::smDisabled = 0;
  }
  void TearDown() override {
    Application->SetMainForm(nullptr);
    EXPECT_EQ(CWaitSplash::smSplash, nullptr);
    EXPECT_EQ(AHourGlassCursor::smDisabled, 0);
  }
};

TEST_F(Creators, WithoutAMainFormTheCreatorOwnsAndFreesTheForm) {
  TTestDLG* dlg = nullptr;
  {
    GAuto_FormCreator<TTestDLG> creator(dlg, false, false);
    EXPECT_EQ(dlg, nullptr);
    EXPECT_EQ(creator->Name(), u"DLG_Test");
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->Owner(), nullptr);
    EXPECT_TRUE(creator.getOwnsForm());
    EXPECT_EQ(gCursorWhileBuilding, crHourGlass);
    EXPECT_EQ(Screen->Cursor(), crDefault);
    TTestDLG* same = creator;  // no second form
    EXPECT_EQ(same, dlg);
    EXPECT_EQ(gBuilt, 1);
  }
  EXPECT_EQ(gFreed, 1);
  EXPECT_EQ(dlg, nullptr);
  // The creator filed the form class in the library's registry.
  auto classes = std::make_unique<TStringList>();
  BTL::GetClasses(classes.get());
  EXPECT_GE(classes->IndexOf(u"TTestDLG"), 0);
}

TEST_F(Creators, WithAMainFormTheApplicationOwnsTheForm) {
  TForm mainForm(nullptr);
  Application->SetMainForm(&mainForm);
  TTestDLG* dlg = nullptr;
  {
    GAuto_FormCreator<TTestDLG> creator(dlg, false, false);
    creator.CreateForm();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->Owner(), Application);
    EXPECT_FALSE(creator.getOwnsForm());
    EXPECT_EQ(Application->MainForm(), &mainForm);
  }
  EXPECT_EQ(gFreed, 0);  // left to the Application
  ASSERT_NE(dlg, nullptr);
  delete dlg;
}

TEST_F(Creators, WithoutAnApplicationTheCreatorOwnsTheForm) {
  TApplication* app = Application;
  Application = nullptr;
  TTestDLG* dlg = nullptr;
  {
    GAuto_FormCreator<TTestDLG> creator(dlg, false, false);
    creator.CreateForm();
    Application = app;
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->Owner(), nullptr);
    EXPECT_TRUE(creator.getOwnsForm());
  }
  Application = app;
  EXPECT_EQ(gFreed, 1);
  EXPECT_EQ(dlg, nullptr);
}

TEST_F(Creators, FreeDeletesAnApplicationFormAndTheNextAccessBuildsANewOne) {
  TForm mainForm(nullptr);
  Application->SetMainForm(&mainForm);
  TTestDLG* dlg = nullptr;
  GAuto_FormCreator<TTestDLG> creator(dlg, false, false);
  creator.CreateForm();
  const int owned = Application->ComponentCount();
  creator.Free();
  EXPECT_EQ(dlg, nullptr);
  EXPECT_EQ(gFreed, 1);
  EXPECT_EQ(Application->ComponentCount(), owned - 1);
  creator->SetCaption(u"again");
  EXPECT_EQ(gBuilt, 2);
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(dlg->Caption(), u"again");
  creator.Free();
  creator.Free();  // nothing left
  EXPECT_EQ(gFreed, 2);
}

TEST_F(Creators, AScopedHolderBuildsOnFirstAccessAndFreesWithItself) {
  { GAuto_FormPtr<TTestDLG> never(false); }
  EXPECT_EQ(gBuilt, 0);
  EXPECT_EQ(gFreed, 0);
  TForm mainForm(nullptr);
  Application->SetMainForm(&mainForm);  // a holder owns its form all the same
  {
    GAuto_FormPtr<TTestDLG> holder(false);
    EXPECT_EQ(holder.getForm(), nullptr);
    holder->SetCaption(u"x");
    EXPECT_EQ(holder->Owner(), nullptr);
    EXPECT_EQ(gBuilt, 1);
  }
  EXPECT_EQ(gFreed, 1);
  {
    GAuto_FormPtr<TTestModule> module(false);
    EXPECT_EQ(module->ComponentCount(), 0);
    EXPECT_EQ(module.ShowModal(nullptr), 0);  // no form: nothing shown
  }
  EXPECT_EQ(gBuilt, 2);
  EXPECT_EQ(gFreed, 2);
}

TEST_F(Creators, AThrowingConstructorLeavesThePointerNullAndTheCursorAsItWas) {
  Screen->SetCursor(crSQLWait);
  TForm mainForm(nullptr);
  for (bool withMainForm : {false, true}) {
    Application->SetMainForm(withMainForm ? &mainForm : nullptr);
    TTestDLG* dlg = nullptr;
    GAuto_FormCreator<TTestDLG> creator(dlg, true, false);
    gThrow = true;
    EXPECT_THROW(creator.CreateForm(), Exception);
    EXPECT_TRUE(gSplashWhileBuilding);
    EXPECT_EQ(dlg, nullptr);
    EXPECT_EQ(Screen->Cursor(), crSQLWait);
    EXPECT_EQ(CWaitSplash::smSplash, nullptr);
    EXPECT_EQ(AHourGlassCursor::smDisabled, 0);
    gThrow = false;
    creator.CreateForm(false);  // the next access tries again
    EXPECT_NE(dlg, nullptr);
    EXPECT_FALSE(gSplashWhileBuilding);
    if (withMainForm) creator.Free();
  }
  EXPECT_EQ(gBuilt, 2);
  EXPECT_EQ(gFreed, 2);
}

TEST_F(Creators, ShowModalHidesTheCallerAndBringsItBack) {
  TForm caller(nullptr);
  caller.SetName(u"FRM_Caller");
  caller.Show();
  Vcl::ScriptedUiDriver ui;
  Vcl::ScopedUiDriver scope(&ui);
  bool callerVisible = true, callerEnabled = true;
  ui.OnModal(u"TTestDLG", [&](TCustomForm* form) {
    callerVisible = caller.Visible();
    callerEnabled = caller.Enabled();
    Vcl::UiDriver::CloseModal(form, mrOk);
  });
  GAuto_FormPtr<TTestDLG> holder(false);
  EXPECT_EQ(holder.ShowModal(&caller), mrOk);
  EXPECT_FALSE(callerVisible);
  EXPECT_FALSE(callerEnabled);
  EXPECT_TRUE(caller.Visible());
  EXPECT_TRUE(caller.Enabled());
  EXPECT_FALSE(holder->Visible());
  // A null caller: shown all the same.
  EXPECT_EQ(holder.ShowModal(nullptr), mrOk);
  caller.Hide();
}

TEST_F(Creators, ShowModalBringsTheCallerBackWhenTheRunThrows) {
  TForm caller(nullptr);
  caller.Show();
  Vcl::ScriptedUiDriver ui;
  Vcl::ScopedUiDriver scope(&ui);
  ui.OnModal(u"TTestDLG", [&](TCustomForm*) { throw std::runtime_error("gone"); });
  GAuto_FormPtr<TTestDLG> holder(false);
  EXPECT_THROW(holder.ShowModal(&caller), std::runtime_error);
  EXPECT_TRUE(caller.Visible());
  EXPECT_TRUE(caller.Enabled());
  caller.Hide();
}

}  // namespace
