/*
 * Exercises the style manager through its public calls, from the start state over file checks,
 * loading and switching to rebuilt windows and menu colours. The tests share the process's list of
 * loaded styles, its active style and its hooks. The start-state and loading tests count on
 * Sea.Dark not being loaded yet, while later ones go through LoadSea, which accepts either case. A
 * test that switches styles therefore sets "Windows" again at its end, so that the next one finds
 * the system style active.
 */
#include "platform/vcl/Vcl_themes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPalette>
#include <QWidget>

#include <memory>

#include "platform/Platform.h"
#include "testsupport/TestTemp.h"

using namespace Vcl::Themes;

namespace {

// Colours are $00BBGGRR, so Window=$00402010 is red 0x10, green 0x20, blue 0x40, which the window
// tests expect as QColor(0x10, 0x20, 0x40). The light text on a dark window is what makes IsDark
// true.
const char kSea[] =
    "[Style]\r\nName=Sea.Dark\r\nAuthor=Ann\r\nAuthorEMail=ann@example.org\r\nAuthorURL=example.org\r\n"
    "Version=1.2\r\n[Palette]\r\nWindow=$00402010\r\nButton=$00402010\r\nWindowText=$00F0F0F0\r\n"
    "ButtonText=$00F0F0F0\r\nBase=$00301808\r\nText=$00F0F0F0\r\n";

// Loaded styles stay for the process: the sea style, loaded unless an earlier test did.
void LoadSea(const QxTest::TempDir& dir) {
  // A second load of the same name would raise EDuplicateStyleException.
  if (TStyleManager::Style(u"Sea.Dark")) return;
  QxTest::WriteBytes(dir.file("sea.vsf"), kSea);
  TStyleManager::LoadFromFile(dir.ufile("sea.vsf"));
}

}  // namespace

// Needs a process in which no style file has been loaded, since it expects exactly one name.
TEST(Styles, WindowsIsTheActiveSystemStyleAtStart) {
  auto names = TStyleManager::StyleNames();
  ASSERT_EQ(names.Length(), 1);
  EXPECT_EQ(names[0], u"Windows");
  ASSERT_NE(StyleServices(), nullptr);
  EXPECT_EQ(StyleServices()->Name(), u"Windows");
  EXPECT_TRUE(StyleServices()->Enabled());
  EXPECT_TRUE(StyleServices()->IsSystemStyle());
  EXPECT_FALSE(TStyleManager::IsCustomStyleActive());
  // The system style leaves every colour as it is.
  EXPECT_EQ(StyleServices()->GetSystemColor(clBtnFace), clBtnFace);
  EXPECT_EQ(TStyleManager::Style(u"windows"), nullptr);
}

TEST(Styles, StyleFilesAreValidOnlyAsOurTextFormat) {
  QxTest::TempDir dir;
  QxTest::WriteBytes(dir.file("sea.vsf"), kSea);
  QxTest::WriteBytes(dir.file("noname.vsf"), "[Style]\r\nAuthor=x\r\n");
  // The explicit length carries the string past its NUL byte; without it the file would end after
  // "TBST". The rest holds a proper [Style] Name, so the NUL is what makes this file invalid.
  QxTest::WriteBytes(dir.file("binary.vsf"), std::string("TBST\0\x01\x02[Style]\r\nName=X\r\n", 25));
  // The name is fine here; the colour that cannot be read is enough to make the file invalid.
  QxTest::WriteBytes(dir.file("badcolour.vsf"), "[Style]\r\nName=Bad\r\n[Palette]\r\nWindow=sea green\r\n");
  struct Case {
    const char* file;
    bool valid;
  };
  const Case cases[] = {{"sea.vsf", true}, {"noname.vsf", false}, {"binary.vsf", false},
                        {"badcolour.vsf", false}, {"missing.vsf", false}};
  for (const Case& c : cases) EXPECT_EQ(TStyleManager::IsValidStyle(dir.ufile(c.file)), c.valid) << c.file;
  EXPECT_FALSE(TStyleManager::IsValidStyle(u""));

  TStyleInfo info;
  ASSERT_TRUE(TStyleManager::IsValidStyle(dir.ufile("sea.vsf"), info));
  EXPECT_EQ(info.Name, u"Sea.Dark");
  EXPECT_EQ(info.Author, u"Ann");
  EXPECT_EQ(info.AuthorEMail, u"ann@example.org");
  EXPECT_EQ(info.AuthorURL, u"example.org");
  EXPECT_EQ(info.Version, u"1.2");
  EXPECT_THROW(TStyleManager::LoadFromFile(dir.ufile("binary.vsf")), EInvalidStyle);
}

// Loads the file itself instead of calling LoadSea, because the handle and the refused second load
// are what it checks.
TEST(Styles, ALoadedStyleRecoloursTheSystemColours) {
  QxTest::TempDir dir;
  QxTest::WriteBytes(dir.file("sea.vsf"), kSea);
  TStyleServicesHandle handle = TStyleManager::LoadFromFile(dir.ufile("sea.vsf"));
  // Loading does not switch; a second load of the same name is refused.
  EXPECT_EQ(StyleServices()->Name(), u"Windows");
  EXPECT_THROW(TStyleManager::LoadFromFile(dir.ufile("sea.vsf")), EDuplicateStyleException);
  auto names = TStyleManager::StyleNames();
  ASSERT_EQ(names.Length(), 2);
  EXPECT_EQ(names[1], u"Sea.Dark");

  TStyleManager::SetStyle(handle);
  EXPECT_EQ(StyleServices()->Name(), u"Sea.Dark");
  EXPECT_TRUE(TStyleManager::IsCustomStyleActive());
  EXPECT_TRUE(StyleServices()->IsDark());
  struct Case {
    TColor color;
    TColor expected;
  };
  // clBtnFace comes from the Button role and clWindow from Base, not from Window. clRed and
  // 0x123456 are plain colours and pass through unchanged.
  const Case cases[] = {{clBtnFace, 0x402010}, {clWindow, 0x301808}, {clWindowText, 0xF0F0F0},
                        {clRed, clRed}, {0x123456, 0x123456}};
  for (const Case& c : cases) {
    EXPECT_EQ(StyleServices()->GetSystemColor(c.color), c.expected) << std::hex << c.color;
    // ColorToRGB has to agree with the style for system colours, since it follows the active style
    // too.
    if (IsSystemColor(c.color)) {
      EXPECT_EQ(ColorToRGB(c.color), c.expected) << std::hex << c.color;
    }
  }
  // Back to the system style.
  EXPECT_TRUE(TStyleManager::TrySetStyle(u"Windows", false));
  EXPECT_EQ(ColorToRGB(clBtnFace), 0xF0F0F0);
  EXPECT_FALSE(StyleServices()->IsDark());
}

TEST(Styles, UnknownNamesRaiseOrShowAnErrorBox) {
  Vcl::ScriptedUiDriver driver;
  Vcl::ScopedUiDriver scope(&driver);
  EXPECT_THROW(TStyleManager::SetStyle(u"Nope"), EStyleNotFound);
  EXPECT_FALSE(TStyleManager::TrySetStyle(u"Nope", false));
  // Neither the exception nor the silent TrySetStyle may show a box, so the one logged further
  // down comes from showErrors alone.
  EXPECT_TRUE(driver.Log().empty());
  EXPECT_FALSE(TStyleManager::TrySetStyle(u"Nope", true));
  ASSERT_EQ(driver.Log().size(), 1u);
  EXPECT_EQ(driver.Log()[0].kind, Vcl::UiKind::MessageBox);
  EXPECT_NE(driver.Log()[0].text.Pos(u"Nope"), 0);
  EXPECT_EQ(StyleServices()->Name(), u"Windows");
}

TEST(Styles, SwitchingRebuildsTheWindowsOfShownForms) {
  QxTest::TempDir dir;
  LoadSea(dir);
  Vcl::Forms::TForm form(nullptr);
  form.SetBorderStyle(Vcl::Forms::bsNone);
  form.SetClientWidth(80);
  form.SetClientHeight(40);
  auto* edit = new TEdit(&form);
  edit->SetParent(&form);
  edit->SetBounds(10, 10, 50, 20);
  form.Show();
  // Kept for comparison only; the switch replaces the window, so this pointer must not be
  // dereferenced afterwards.
  QWidget* before = form.QtWidget();
  ASSERT_TRUE(TStyleManager::TrySetStyle(u"Sea.Dark", false));
  EXPECT_NE(form.QtWidget(), nullptr);
  EXPECT_NE(form.QtWidget(), before);
  EXPECT_TRUE(form.QtWidget()->isVisible());
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(0x10, 0x20, 0x40));
  ASSERT_TRUE(Vcl::UiDriver::Grab(&form, dir.ufile("f.png")));
  QImage img(QString::fromStdString(dir.file("f.png")));
  // Pixel (2, 2) lies outside the edit, which starts at (10, 10), and the form has no border, so
  // it shows the form's own background.
  EXPECT_EQ(img.pixelColor(2, 2), QColor(0x10, 0x20, 0x40));
  form.Hide();
  EXPECT_TRUE(TStyleManager::TrySetStyle(u"Windows", false));
}

// Without the popup hook menus keep the system style's colours under a custom style.
TEST(Styles, PopupHookCanBeTakenOut) {
  QxTest::TempDir dir;
  LoadSea(dir);
  TStyleManager::SetStyle(u"Sea.Dark");
  TPopupMenu popup(nullptr);
  popup.Items()->Add(NewItem(u"One", 0, false, true, nullptr, 0, u"MNU_One"));
  // Builds a new menu on each call, so the palette reflects the style and hooks in force at that
  // moment.
  auto windowOf = [&] {
    std::unique_ptr<QMenu> m(popup.NewQtMenu());
    return m->palette().color(QPalette::Window);
  };
  EXPECT_EQ(windowOf(), QColor(0x10, 0x20, 0x40));

  EXPECT_TRUE(TStyleManager::SystemHooks().Contains(shMenus));
  EXPECT_EQ(TCustomStyleEngine::SysStyleHook(u"#32768"), TSysPopupStyleHook::StaticClass());
  // Another hook class for the window class leaves it registered.
  TCustomStyleEngine::UnRegisterSysStyleHook(u"#32768", TSysStyleHook::StaticClass());
  EXPECT_NE(TCustomStyleEngine::SysStyleHook(u"#32768"), nullptr);
  // Both the shMenus flag and the registered hook class are taken out before the menu is expected
  // in the system colours, although Sea.Dark is still active.
  TStyleManager::SetSystemHooks(TStyleManager::SystemHooks() >> shMenus);
  TCustomStyleEngine::UnRegisterSysStyleHook(u"#32768", TSysPopupStyleHook::StaticClass());
  EXPECT_EQ(TCustomStyleEngine::SysStyleHook(u"#32768"), nullptr);
  EXPECT_EQ(windowOf(), QColor(0xF0, 0xF0, 0xF0));
  // The process's hooks and style as they were.
  TCustomStyleEngine::RegisterSysStyleHook(u"#32768", TSysPopupStyleHook::StaticClass());
  TStyleManager::SetSystemHooks(TStyleManager::SystemHooks() << shMenus);
  EXPECT_TRUE(TStyleManager::TrySetStyle(u"Windows", false));
}
