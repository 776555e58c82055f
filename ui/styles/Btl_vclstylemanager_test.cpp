#include "ui/styles/Btl_vclstylemanager.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/Platform.h"
#include "platform/vcl/Vcl_themes.h"
#include "testsupport/TestTemp.h"

using VclStyles::CVclStyleManager;
using Vcl::Themes::TStyleManager;

namespace {

void WriteStyle(const std::string& file, const std::string& name, const std::string& window) {
  QxTest::WriteBytes(file, "[Style]\nName=" + name + "\n[Palette]\nWindow=" + window + "\nButton=" + window +
                               "\nWindowText=$00FFFFFF\nButtonText=$00FFFFFF\n");
}

}  // namespace

TEST(VclStyleManager, SystemStyleLeavesColoursAlone) {
  EXPECT_FALSE(CVclStyleManager::IsCustomStyle());
  EXPECT_EQ(CVclStyleManager::GetSystemColor(clBtnFace), clBtnFace);
  TColor a = clBtnFace, b = clWindowText;
  EXPECT_FALSE(CVclStyleManager::GetSystemColors(a, b));
  EXPECT_EQ(a, clBtnFace);
  EXPECT_EQ(b, clWindowText);
  EXPECT_EQ(CVclStyleManager::GetStyleName(), u"Windows");
}

TEST(VclStyleManager, NamesAndIndexOfTheActiveStyle) {
  // The styles loaded into the process stay (earlier tests may have loaded some).
  ASSERT_TRUE(TStyleManager::TrySetStyle(u"Windows", false));
  const auto loaded = TStyleManager::StyleNames();
  std::unique_ptr<TStringList> list(new TStringList);
  list->Add(u"stale");
  EXPECT_EQ(CVclStyleManager::GetStyleNames(list.get()), 0);
  ASSERT_EQ(list->Count(), loaded.Length());
  EXPECT_EQ(list->Strings(0), u"Windows");
  std::unique_ptr<TStringList> other(new TStringList);
  other->Add(u"Glow");
  EXPECT_EQ(CVclStyleManager::GetStyleIndex(other.get()), -1);
  EXPECT_TRUE(CVclStyleManager::Exists(u"Windows"));
  EXPECT_EQ(CVclStyleManager::Exists(u"Glow"), TStyleManager::Style(u"Glow") != nullptr);
  EXPECT_FALSE(CVclStyleManager::Exists(u"Never loaded"));
  EXPECT_FALSE(CVclStyleManager::IsValidStyle(u""));
}

TEST(VclStyleManager, LoadingAFileTwiceLoadsItOnce) {
  QxTest::TempDir dir;
  WriteStyle(dir.file("a.vsf"), "Deep", "$00200000");
  WriteStyle(dir.file("b.vsf"), "Deep", "$00000020");  // another file, the same style name
  QxTest::WriteBytes(dir.file("bad.vsf"), "not a style");
  ASSERT_TRUE(TStyleManager::TrySetStyle(u"Windows", false));
  const int loaded = TStyleManager::StyleNames().Length();
  EXPECT_FALSE(CVclStyleManager::LoadAndSetStyle(u""));
  EXPECT_FALSE(CVclStyleManager::LoadAndSetStyle(dir.ufile("missing.vsf")));
  EXPECT_FALSE(CVclStyleManager::LoadAndSetStyle(dir.ufile("bad.vsf")));
  EXPECT_EQ(CVclStyleManager::GetStyleName(), u"Windows");

  EXPECT_TRUE(CVclStyleManager::LoadAndSetStyle(dir.ufile("a.vsf")));
  EXPECT_TRUE(CVclStyleManager::LoadAndSetStyle(dir.ufile("a.vsf")));
  EXPECT_TRUE(CVclStyleManager::LoadAndSetStyle(dir.ufile("b.vsf")));
  EXPECT_EQ(TStyleManager::StyleNames().Length(), loaded + 1);
  EXPECT_EQ(CVclStyleManager::GetStyleName(), u"Deep");
  EXPECT_TRUE(CVclStyleManager::IsCustomStyle());
  // The first file's colours: b.vsf was never read into a style.
  EXPECT_EQ(CVclStyleManager::GetSystemColor(clBtnFace), 0x200000);
  TColor a = clBtnFace, b = clRed;
  EXPECT_TRUE(CVclStyleManager::GetSystemColors(a, b));
  EXPECT_EQ(a, 0x200000);
  EXPECT_EQ(b, clRed);
}

TEST(VclStyleManager, SwitchingTakesTheFocusOffTheActiveForm) {
  Vcl::ScriptedUiDriver driver;
  Vcl::ScopedUiDriver scope(&driver);
  TForm form(nullptr);
  auto* edit = new TEdit(&form);
  edit->SetParent(&form);
  form.Show();
  Application->ProcessMessages();
  form.SetActiveControl(edit);
  Screen->SetActiveCustomForm(&form);
  ASSERT_EQ(form.ActiveControl(), edit);
  CVclStyleManager::SetStyle(u"Windows");
  EXPECT_EQ(form.ActiveControl(), nullptr);
  EXPECT_TRUE(driver.Log().empty());
  // An unknown name: the style manager's error box.
  CVclStyleManager::TrySetStyle(u"Nope");
  ASSERT_EQ(driver.Log().size(), 1u);
  EXPECT_NE(driver.Log()[0].text.Pos(u"Nope"), 0);
  form.Hide();
}

TEST(VclStyleManager, PopupMenusLeaveStyling) {
  CVclStyleManager::UnRegisterSysPopupStyleHook();
  EXPECT_FALSE(TStyleManager::SystemHooks().Contains(Vcl::Themes::shMenus));
  EXPECT_TRUE(TStyleManager::SystemHooks().Contains(Vcl::Themes::shDialogs));
  EXPECT_EQ(Vcl::Themes::TCustomStyleEngine::SysStyleHook(u"#32768"), nullptr);
}
