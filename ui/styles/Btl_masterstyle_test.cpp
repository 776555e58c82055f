/*
 * Runs the master styles through their whole cycle: a table of styles is filled, one is picked by
 * name, and the effects are read back from the VCL style, the skins, the menus, the resource names
 * and the notified components. The table, the current style and the handlers are shared static
 * state, so the fixture's SetUp renews them before each test. The tests fill the table from the
 * defaults, from single registrations or from a temporary folder of generated style files, and
 * then call SetMasterStyle. The generated files have known palette colours, which lets a grabbed
 * form be checked by pixel.
 */
#include "ui/styles/Btl_masterstyle.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/dx/Dx_skins.h"
#include "platform/rtl/Rtl_processcache.h"
#include "platform/vcl/Vcl_themes.h"
#include "testsupport/TestTemp.h"
#include "ui/styles/Btl_skinmanager.h"

using namespace VclStyles;

namespace {

// Copies the list into a vector, so that one EXPECT_EQ compares both the content and the order.
std::vector<UnicodeString> Lines(TStrings* list) {
  std::vector<UnicodeString> out;
  for (int i = 0; i < list->Count(); ++i) out.push_back(list->Strings(i));
  return out;
}

// Records the styles a component was told about.
class Recorder : public TComponent {
 public:
  // The log is borrowed and may be shared by several recorders, so it has to outlive them. The
  // order of its entries is then the order of the calls across components.
  explicit Recorder(std::vector<std::pair<Recorder*, int>>* log) : TComponent(nullptr), log_(log) {}
  void Changed(const CStyleInfo& style) { log_->push_back({this, style.mID}); }

 private:
  std::vector<std::pair<Recorder*, int>>* log_;
};

// Each test starts as an add-in that has just attached: its style table and choice are new,
// under the system style (the styles loaded into the process stay loaded).
class AttachedAddIn : public ::testing::Test {
 protected:
  void SetUp() override {
    // Numbering starts at 1 again with the new table. The loaded styles survive the drop, so a
    // style left active by an earlier test has to be switched off separately.
    System::ProcessCaches::Drop();
    Vcl::Themes::TStyleManager::TrySetStyle(u"Windows", false);
  }
};
// The three classes add nothing to the fixture; they give the tests separate suite names over the
// same SetUp.
class MasterStyles : public AttachedAddIn {};
class StyleChangedNotification : public AttachedAddIn {};
class MasterStyleFiles : public AttachedAddIn {};

}  // namespace

TEST_F(MasterStyles, BeforeAnyStyleTheDefaultIsCurrent) {
  RegisterDefaultMasterStyles();
  std::unique_ptr<TStringList> list(new TStringList);
  list->Add(u"Windows");
  // Filling the table selects nothing. Number 0 and the empty name belong to the default info, as
  // registered styles count from 1, and the index is -1 although the list holds Windows.
  EXPECT_EQ(GetMasterStyleID(), 0);
  EXPECT_EQ(GetMasterStyleName(), u"");
  EXPECT_EQ(GetMasterStyleIndex(list.get()), -1);
  EXPECT_EQ(BuildMasterStyleResourceName(u"BTL_ICON2_DUP"), u"BTL_ICON2_DUP");
  EXPECT_FALSE(IsMasterStyleDark());
  // Compared by address: without a choice the current style is the shared default object, not null
  // and not a copy.
  EXPECT_EQ(GetMasterStyleInfo(), &CMasterStyleManager::DefaultStyleInfo());
}

TEST_F(MasterStyles, DefaultTableIsNumberedInRegistrationOrder) {
  RegisterDefaultMasterStyles();
  const CStyleInfoMap& map = CMasterStyleManager::StyleMap();
  ASSERT_EQ(map.size(), 51u);
  std::vector<int> ids;
  for (auto& [name, info] : map) {
    // The map iterates by name, not by number, so the numbers are collected here and sorted before
    // the comparison.
    ids.push_back(info.mID);
    EXPECT_EQ(info.mName, name);
    EXPECT_EQ(info.mVclStyleName, name);
    EXPECT_EQ(info.mSkinName, u"VCLStyle");
    EXPECT_TRUE(info.mFileName.IsEmpty());
  }
  std::sort(ids.begin(), ids.end());
  // With 51 sorted values, a gap or a duplicate would push at least one away from i + 1.
  for (int i = 0; i < 51; ++i) EXPECT_EQ(ids[size_t(i)], i + 1);

  struct Case {
    const char16_t* name;
    int id;
    const char16_t* primary;
    EStyleDesign design;
  };
  // The primary skin does not decide the design: Amakrits and Obsidian share Darkroom, yet the
  // first is dark and the second light.
  const Case cases[] = {
      {u"Amakrits", 1, u"Darkroom", kSD_Dark},
      {u"Glow", 18, u"VisualStudio2013Dark", kSD_Dark},
      {u"Light", 23, u"VCLStyle", kSD_Light},
      {u"Obsidian", 29, u"Darkroom", kSD_Light},
      {u"Onyx Blue", 30, u"VisualStudio2013Dark", kSD_Light},
      {u"Windows", 45, u"VCLStyle", kSD_Light},
      {u"Windows10 Blue", 47, u"Blueprint", kSD_Dark},
      {u"Windows10 SlateGray", 51, u"Darkroom", kSD_Dark},
      {u"Metropolis UI Green", 28, u"Springtime", kSD_Light},
  };
  for (const Case& c : cases) {
    const CStyleInfo* info = CMasterStyleManager::FindStyleInfo(c.name);
    // A missing entry has to end the test here, as the next lines dereference the pointer.
    ASSERT_NE(info, nullptr) << UTF8String(c.name).c_str();
    EXPECT_EQ(info->mID, c.id) << UTF8String(c.name).c_str();
    EXPECT_EQ(info->mPrimarySkinName, c.primary) << UTF8String(c.name).c_str();
    EXPECT_EQ(info->mDesign, c.design) << UTF8String(c.name).c_str();
    EXPECT_EQ(info->mResourceNameFormat, c.design == kSD_Dark ? u"%s_DARK" : u"%s");
  }
  // Ordinal order: capitals before small letters, shorter prefixes first.
  std::vector<UnicodeString> tail;
  // Walking from Vapor to the end of the map checks the last ten names in their real order, for
  // instance Zircon before Zircon SE.
  for (auto it = map.find(u"Vapor"); it != map.end(); ++it) tail.push_back(it->first);
  const std::vector<UnicodeString> expected = {u"Vapor",          u"Windows",          u"Windows10",
                                               u"Windows10 Blue", u"Windows10 Dark",   u"Windows10 Green",
                                               u"Windows10 Purple", u"Windows10 SlateGray", u"Zircon",
                                               u"Zircon SE"};
  EXPECT_EQ(tail, expected);
}

TEST_F(MasterStyles, RegisteringANameAgainKeepsTheEntryAndTakesTheNextNumber) {
  RegisterDefaultMasterStyles();
  const CStyleInfo* before = CMasterStyleManager::FindStyleInfo(u"Amakrits");
  // The entry is overwritten in place, so a pointer taken earlier stays valid and shows the new
  // values. The number still moves: the defaults used 1 to 51, so Amakrits goes from 1 to 52.
  RegisterMasterStyle(u"Amakrits", u"Windows", u"Foggy", kSD_Light);
  const CStyleInfo* after = CMasterStyleManager::FindStyleInfo(u"Amakrits");
  EXPECT_EQ(after, before);
  EXPECT_EQ(after->mID, 52);
  EXPECT_EQ(after->mVclStyleName, u"Windows");
  EXPECT_EQ(after->mDesign, kSD_Light);
  // The form with five arguments also names the skin, after the primary skin. Mine is a new name
  // and gets 53 while the map grows to 52 entries, so the highest number is no longer the size.
  RegisterMasterStyle(u"Mine", u"Windows", u"Foggy", u"Black", kSD_Dark);
  EXPECT_EQ(CMasterStyleManager::FindStyleInfo(u"Mine")->mID, 53);
  EXPECT_EQ(CMasterStyleManager::FindStyleInfo(u"Mine")->mSkinName, u"Black");
  EXPECT_EQ(CMasterStyleManager::StyleMap().size(), 52u);
}

TEST_F(MasterStyles, OnAPlainApplicationOnlyWindowsIsAvailable) {
  Init();
  std::unique_ptr<TStringList> list(new TStringList);
  // The result is -1 although the list gains a name, so it must not be read as a count.
  EXPECT_EQ(GetMasterStyleNames(list.get()), -1);
  // Init fills the default table, but styles with neither a loaded VCL style nor a file are not
  // offered.
  EXPECT_EQ(Lines(list.get()), std::vector<UnicodeString>{u"Windows"});

  std::unique_ptr<TMenuItem> menu(new TMenuItem(nullptr));
  AddMasterStyleMenusTo(menu.get());
  ASSERT_EQ(menu->Count(), 1);
  EXPECT_EQ(menu->Items(0)->Caption(), u"Windows");
  EXPECT_TRUE(menu->Items(0)->RadioItem());
  // A second call adds a second set.
  AddMasterStyleMenusTo(menu.get());
  EXPECT_EQ(menu->Count(), 2);
}

TEST_F(MasterStyles, SetStyleFindsOnlyTheExactName) {
  Init();
  EXPECT_FALSE(SetMasterStyle(u""));
  // The comparison is case-sensitive, and a failed call leaves the current style as it was, here
  // the default with number 0.
  EXPECT_FALSE(SetMasterStyle(u"windows"));
  EXPECT_EQ(GetMasterStyleID(), 0);
  EXPECT_TRUE(SetMasterStyle(u"Windows"));
  EXPECT_EQ(GetMasterStyleName(), u"Windows");
  EXPECT_EQ(GetMasterStyleID(), 45);
  EXPECT_EQ(GetMasterStyleInfo(), CMasterStyleManager::FindStyleInfo(u"Windows"));
  // An empty registry finds nothing at all.
  CMasterStyleManager::StyleMap().clear();
  CMasterStyleManager::StyleInfo() = &CMasterStyleManager::DefaultStyleInfo();
  EXPECT_EQ(CMasterStyleManager::SetStyle(u"Windows"), nullptr);
}

TEST_F(MasterStyles, ResourceNamesFollowTheDesign) {
  struct Case {
    EStyleDesign design;
    const char16_t* expected;
  };
  // A value that is neither light nor dark gets the plain name, just as the light design does.
  const Case cases[] = {{kSD_Light, u"BTL_ICON2_DUP"}, {kSD_Dark, u"BTL_ICON2_DUP_DARK"}, {EStyleDesign(7), u"BTL_ICON2_DUP"}};
  for (const Case& c : cases) {
    EXPECT_EQ(BuildMasterStyleResourceName(u"BTL_ICON2_DUP", c.design), c.expected);
    // The free function and the member must build the same name, so each case goes through both.
    EXPECT_EQ(CStyleInfo(u"X", c.design).BuildStyleResourceName(u"BTL_ICON2_DUP"), c.expected);
  }
  RegisterDefaultMasterStyles();
  SetMasterStyle(u"Glow");  // no such VCL style here: the master style changes all the same
  // Without a design argument the current style decides. Glow is dark in the default table, hence
  // the suffix.
  EXPECT_EQ(BuildMasterStyleResourceName(u"BTL_MENU_ICONS"), u"BTL_MENU_ICONS_DARK");
  EXPECT_TRUE(IsMasterStyleDark());
}

TEST_F(MasterStyles, ConstructorsFillTheSkins) {
  // The default constructor leaves the skins empty, while the constructors that take a style name
  // put VCLStyle where no skin is given.
  CStyleInfo none;
  EXPECT_EQ(none.mDesign, kSD_Light);
  EXPECT_EQ(none.mResourceNameFormat, u"%s");
  EXPECT_TRUE(none.mPrimarySkinName.IsEmpty() && none.mSkinName.IsEmpty() && none.mVclStyleName.IsEmpty());
  CStyleInfo one(u"Glow", kSD_Dark);
  EXPECT_EQ(one.mPrimarySkinName, u"VCLStyle");
  EXPECT_EQ(one.mSkinName, u"VCLStyle");
  // A single skin argument is the primary one. With two, the primary skin comes first and the skin
  // second, so swapping them compiles but exchanges their roles.
  CStyleInfo two(u"Glow", u"Black", kSD_Dark);
  EXPECT_EQ(two.mPrimarySkinName, u"Black");
  EXPECT_EQ(two.mSkinName, u"VCLStyle");
  CStyleInfo three(u"Glow", u"Black", u"Foggy", kSD_Dark);
  EXPECT_EQ(three.mSkinName, u"Foggy");
  // The constructors leave number, name and file unset; a style gets its number and name when it
  // is registered.
  EXPECT_EQ(three.mID, 0);
  EXPECT_TRUE(three.mName.IsEmpty() && three.mFileName.IsEmpty());
}

TEST_F(StyleChangedNotification, HandlersRunByComponentAddressThenTheApplicationHandler) {
  RegisterDefaultMasterStyles();
  std::vector<std::pair<Recorder*, int>> log;
  std::vector<std::unique_ptr<Recorder>> components;
  for (int i = 0; i < 3; ++i) components.push_back(std::make_unique<Recorder>(&log));
  for (auto& c : components) CStyleInfo::RegisterNotification(c.get(), OnStyleChangedT(c.get(), &Recorder::Changed));
  Recorder app(&log);
  // This handler has no component as its key. It is one slot of the manager and runs after the
  // handlers of the components.
  CMasterStyleManager::SerOnStyleChanged(OnStyleChangedT(&app, &Recorder::Changed));
  CStyleInfo::UnRegisterNotification(components[1].get());
  CStyleInfo::UnRegisterNotification(components[1].get());  // twice: nothing

  ASSERT_TRUE(SetMasterStyle(u"Windows"));
  // Heap addresses need not rise with the order of creation, so the expected order is sorted. The
  // application handler is appended after the sort, because it comes last whatever its address.
  std::vector<Recorder*> order = {components[0].get(), components[2].get()};
  std::sort(order.begin(), order.end());
  order.push_back(&app);
  ASSERT_EQ(log.size(), 3u);
  for (size_t i = 0; i < log.size(); ++i) {
    EXPECT_EQ(log[i].first, order[i]);
    // Windows has number 45 in the default table.
    EXPECT_EQ(log[i].second, 45);
  }
  // Setting the current style again runs everything again; an unknown one runs nothing.
  log.clear();
  SetMasterStyle(u"Windows");
  EXPECT_EQ(log.size(), 3u);
  log.clear();
  SetMasterStyle(u"Nope");
  EXPECT_TRUE(log.empty());
  // The entries are keyed by address, so they are taken out while the recorders still exist. For
  // components[1] this is one more call without effect.
  for (auto& c : components) CStyleInfo::UnRegisterNotification(c.get());
}

// A handler that unregisters a later component (an image list freeing another) must not
// have that one called, nor break the walk.
TEST_F(StyleChangedNotification, AHandlerMayUnregisterOthers) {
  // Counts its calls and then unregisters its victims, which may include itself.
  struct Killer : TComponent {
    Killer() : TComponent(nullptr) {}
    std::vector<TComponent*> victims;
    int calls = 0;
    void Changed(const CStyleInfo&) {
      ++calls;
      for (TComponent* v : victims) CStyleChangedNotification::UnRegister(v);
    }
  };
  std::vector<std::unique_ptr<Killer>> all;
  for (int i = 0; i < 4; ++i) all.push_back(std::make_unique<Killer>());
  // Comparing unique_ptr compares the addresses, so all[0] is notified first and all[2] after it.
  // Unsorted, all[2] could run before it is removed and the counts would vary from run to run.
  std::sort(all.begin(), all.end());
  for (auto& k : all) CStyleChangedNotification::Register(k.get(), OnStyleChangedT(k.get(), &Killer::Changed));
  // The first handler removes the entry being run and one still waiting, the two cases that can
  // upset a walk over the map.
  all[0]->victims = {all[0].get(), all[2].get()};
  CStyleChangedNotification::Notify(CStyleInfo());
  EXPECT_EQ(all[0]->calls, 1);
  EXPECT_EQ(all[1]->calls, 1);
  EXPECT_EQ(all[2]->calls, 0);
  EXPECT_EQ(all[3]->calls, 1);
  // Four were registered and two removed, so all[1] and all[3] remain.
  EXPECT_EQ(CStyleChangedNotification::Map().size(), 2u);
  for (auto& k : all) CStyleChangedNotification::UnRegister(k.get());
}

namespace {

// Builds a small style file with one background and one text colour. The colours are written as
// $00BBGGRR: $00402010 is blue 40, green 20, red 10, all hexadecimal.
std::string StyleText(const std::string& name, const std::string& window, const std::string& text) {
  return "[Style]\r\nName=" + name + "\r\nAuthor=Test\r\nVersion=1.0\r\n[Palette]\r\nWindow=" + window +
         "\r\nButton=" + window + "\r\nBase=" + window + "\r\nWindowText=" + text + "\r\nButtonText=" + text + "\r\nText=" + text + "\r\n";
}

// A folder of style files: two new styles, one of the default table, one file that is not
// a style, a text file and a style in a sub-folder (not scanned).
void WriteStyleFolder(const QxTest::TempDir& dir) {
  QxTest::WriteBytes(dir.file("Sea.Dark.vsf"), StyleText("Sea.Dark", "$00402010", "$00F0F0F0"));
  QxTest::WriteBytes(dir.file("Glow.vsf"), StyleText("Glow", "$00202020", "$0000C0FF"));
  QxTest::WriteBytes(dir.file("Plain.vsf"), StyleText("Plain", "$00E0E0E0", "$00000000"));
  // The length has to be given because the data starts with a zero byte, which would end a plain C
  // string at once: two control bytes and six letters make 8.
  QxTest::WriteBytes(dir.file("Black Ice.vsf"), std::string("\0\1binary", 8));
  QxTest::WriteBytes(dir.file("Notes.txt"), StyleText("Notes", "$00000000", "$00FFFFFF"));
  std::filesystem::create_directory(dir.file("sub"));
  QxTest::WriteBytes(dir.file("sub/Deep.vsf"), StyleText("Deep", "$00000000", "$00FFFFFF"));
}

}  // namespace

TEST_F(MasterStyleFiles, FolderAddsStylesAndGivesKnownOnesTheirFile) {
  RegisterDefaultMasterStyles();
  QxTest::TempDir dir;
  WriteStyleFolder(dir);
  RegisterFromDirectory(dir.upath());
  EXPECT_EQ(CMasterStyleManager::mDirectoryName(), dir.upath());
  // The 51 defaults plus Sea.Dark, Plain and Black Ice make 54. Glow was there already, and the
  // text file and the sub-folder add nothing.
  EXPECT_EQ(CMasterStyleManager::StyleMap().size(), 54u);
  EXPECT_EQ(CMasterStyleManager::FindStyleInfo(u"Deep"), nullptr);
  EXPECT_EQ(CMasterStyleManager::FindStyleInfo(u"Notes"), nullptr);

  struct Case {
    const char16_t* name;
    EStyleDesign design;
    const char* file;
  };
  // Black Ice gets an entry with its file and a design although the content is no style; being in
  // the table does not mean that a style can be loaded.
  const Case cases[] = {{u"Sea.Dark", kSD_Dark, "Sea.Dark.vsf"},
                        {u"Black Ice", kSD_Dark, "Black Ice.vsf"},
                        {u"Plain", kSD_Light, "Plain.vsf"},
                        {u"Glow", kSD_Dark, "Glow.vsf"}};
  for (const Case& c : cases) {
    const CStyleInfo* info = CMasterStyleManager::FindStyleInfo(c.name);
    ASSERT_NE(info, nullptr) << UTF8String(c.name).c_str();
    EXPECT_EQ(info->mDesign, c.design) << UTF8String(c.name).c_str();
    EXPECT_EQ(info->mFileName, dir.ufile(c.file)) << UTF8String(c.name).c_str();
    EXPECT_EQ(info->mVclStyleName, c.name);
  }
  const CStyleInfo* glow = CMasterStyleManager::FindStyleInfo(u"Glow");
  // The scan adds the file to the known entry and keeps the rest. A new registration would have
  // moved the number past 51.
  EXPECT_EQ(glow->mID, 18);
  EXPECT_EQ(glow->mPrimarySkinName, u"VisualStudio2013Dark");

  // Available: the system style and the valid files, in ordinal order.
  std::unique_ptr<TStringList> list(new TStringList);
  GetMasterStyleNames(list.get());
  // Black Ice is in the table but not in this list, and neither are the default styles without a
  // file.
  EXPECT_EQ(Lines(list.get()), (std::vector<UnicodeString>{u"Glow", u"Plain", u"Sea.Dark", u"Windows"}));

  // Glow loads from its file.
  ASSERT_TRUE(SetMasterStyle(u"Glow"));
  EXPECT_EQ(GetMasterStyleID(), 18);
  EXPECT_EQ(GetVclStyleName(), u"Glow");
  EXPECT_EQ(CMasterStyleManager::GetStyleName(), u"Glow");
  // The list filled before the change still serves: Glow stands first in it.
  EXPECT_EQ(GetMasterStyleIndex(list.get()), 0);
  // This is the button colour written to Glow.vsf, which shows that the palette really came from
  // the file.
  EXPECT_EQ(ColorToRGB(clBtnFace), 0x202020);
}

TEST_F(MasterStyleFiles, FolderOnAnEmptyRegistry) {
  QxTest::TempDir empty;
  QxTest::WriteBytes(empty.file("readme.txt"), "x");
  RegisterFromDirectory(empty.upath());
  EXPECT_TRUE(CMasterStyleManager::StyleMap().empty());
  RegisterFromDirectory(empty.upath() + u"missing");
  // A missing folder is still remembered as the directory, but it adds no styles and raises no
  // error.
  EXPECT_EQ(CMasterStyleManager::mDirectoryName(), empty.upath() + u"missing");
  EXPECT_TRUE(CMasterStyleManager::StyleMap().empty());

  QxTest::TempDir one;
  QxTest::WriteBytes(one.file("Plain.vsf"), StyleText("Plain", "$00E0E0E0", "$00000000"));
  RegisterFromDirectory(one.upath());
  // One style file yields two entries: Plain takes number 1, then Windows is added with number 2
  // because the table lacked it. The folders without style files above did not get that extra
  // entry.
  ASSERT_EQ(CMasterStyleManager::StyleMap().size(), 2u);
  EXPECT_EQ(CMasterStyleManager::FindStyleInfo(u"Plain")->mID, 1);
  const CStyleInfo* windows = CMasterStyleManager::FindStyleInfo(u"Windows");
  ASSERT_NE(windows, nullptr);
  EXPECT_EQ(windows->mID, 2);
  EXPECT_EQ(windows->mDesign, kSD_Light);
  EXPECT_TRUE(windows->mFileName.IsEmpty());
}

TEST_F(MasterStyleFiles, AStyleWhoseFileWentAwayStillBecomesCurrent) {
  RegisterDefaultMasterStyles();
  QxTest::TempDir dir;
  WriteStyleFolder(dir);
  RegisterFromDirectory(dir.upath());
  // The file disappears after the scan, so the table still names it and it is the loading that
  // fails.
  std::filesystem::remove(dir.file("Plain.vsf"));
  std::vector<std::pair<Recorder*, int>> log;
  Recorder app(&log);
  CMasterStyleManager::SerOnStyleChanged(OnStyleChangedT(&app, &Recorder::Changed));
  // True means that the name was found in the table, not that the VCL style was loaded: the VCL
  // style stays Windows, and the handler runs all the same.
  ASSERT_TRUE(SetMasterStyle(u"Plain"));
  EXPECT_EQ(GetMasterStyleName(), u"Plain");
  EXPECT_EQ(GetVclStyleName(), u"Windows");
  EXPECT_EQ(log.size(), 1u);
  // The recorder is a local object, so the static manager must drop the handler before it goes out
  // of scope.
  CMasterStyleManager::SerOnStyleChanged(nullptr);
}

TEST_F(MasterStyleFiles, ADarkMasterStyleDarkensShownForms) {
  Vcl::ScriptedUiDriver driver;
  // The driver is declared first, so it is destroyed after the scope that refers to it.
  Vcl::ScopedUiDriver scope(&driver);
  Init();
  QxTest::TempDir dir;
  WriteStyleFolder(dir);
  RegisterFromDirectory(dir.upath());
  TForm form(nullptr);
  form.SetBorderStyle(bsNone);
  form.SetClientWidth(160);
  form.SetClientHeight(60);
  auto* label = new TLabel(&form);
  label->SetParent(&form);
  label->SetBounds(8, 8, 140, 20);
  label->SetCaption(u"Sea.Dark");
  auto* edit = new TEdit(&form);
  edit->SetParent(&form);
  edit->SetBounds(8, 30, 140, 22);
  edit->SetText(u"text");
  // The form is shown before the style changes, so this covers restyling a window that already
  // exists.
  form.Show();
  ASSERT_TRUE(SetMasterStyle(u"Sea.Dark"));
  EXPECT_TRUE(IsMasterStyleDark());
  EXPECT_EQ(BuildMasterStyleResourceName(u"BTL_MENU_ICONS"), u"BTL_MENU_ICONS_DARK");
  ASSERT_TRUE(Vcl::UiDriver::Grab(&form, dir.ufile("dark.png")));
  QImage dark(QString::fromStdString(dir.file("dark.png")));
  // The point lies above and to the left of the label at (8, 8), so it shows the bare form. The
  // window colour $00402010 becomes red 0x10, green 0x20, blue 0x40.
  EXPECT_EQ(dark.pixelColor(2, 2), QColor(0x10, 0x20, 0x40));
  // Lightness is the mean of the largest and smallest channel, here (64 + 16) / 2 = 40.
  EXPECT_LT(dark.pixelColor(2, 2).lightness(), 64);

  ASSERT_TRUE(SetMasterStyle(u"Windows"));
  EXPECT_FALSE(IsMasterStyleDark());
  ASSERT_TRUE(Vcl::UiDriver::Grab(&form, dir.ufile("light.png")));
  QImage light(QString::fromStdString(dir.file("light.png")));
  EXPECT_GT(light.pixelColor(2, 2).lightness(), 200);
  EXPECT_TRUE(driver.Log().empty());
  form.Hide();
}

TEST_F(MasterStyles, SkinsChangeOnlyWhenAskedFor) {
  Init();
  // Foggy is the primary skin and Black the skin. After Init a style change leaves both unused,
  // and the controller stays on VCLStyle.
  RegisterMasterStyle(u"Mine", u"Windows", u"Foggy", u"Black", kSD_Light);
  ASSERT_TRUE(SetMasterStyle(u"Mine"));
  EXPECT_EQ(GetDevExSkinName(), u"VCLStyle");
  EXPECT_EQ(GetDevExPrimarySkinName(), u"");
  EXPECT_FALSE(CSkinManager::GetSkinController()->NativeStyle());

  // Passing true makes later style changes set the skins as well.
  CMasterStyleManager::RegisterDefaultStyles(true);
  RegisterMasterStyle(u"Mine", u"Windows", u"Foggy", u"Black", kSD_Light);
  ASSERT_TRUE(SetMasterStyle(u"Mine"));
  EXPECT_EQ(GetDevExSkinName(), u"Black");
  EXPECT_EQ(GetDevExPrimarySkinName(), u"Foggy");
  ASSERT_TRUE(SetMasterStyle(u"Windows"));
  // Windows has VCLStyle for both skins, so going back replaces Black and Foggy.
  EXPECT_EQ(GetDevExSkinName(), u"VCLStyle");
  EXPECT_EQ(GetDevExPrimarySkinName(), u"VCLStyle");
}

TEST_F(MasterStyles, MenuChecksTheCurrentStyleAndItemsSetTheirs) {
  Init();
  QxTest::TempDir dir;
  WriteStyleFolder(dir);
  RegisterFromDirectory(dir.upath());
  std::unique_ptr<TMenuItem> menu(new TMenuItem(nullptr));
  AddMasterStyleMenusTo(menu.get());
  // The available names in order are Glow, Plain, Sea.Dark and Windows, so item 2 is Sea.Dark and
  // item 3 is Windows.
  ASSERT_EQ(menu->Count(), 4);
  EXPECT_EQ(menu->Items(2)->Caption(), u"Sea.Dark");
  menu->Click();  // no style yet: nothing checked
  for (int i = 0; i < menu->Count(); ++i) EXPECT_FALSE(menu->Items(i)->Checked());

  menu->Items(2)->SetCaption(u"&Sea.Dark");  // a hot-key mark the menu put in
  // The caption now differs from the style name by the ampersand, and the click must still find
  // Sea.Dark.
  menu->Items(2)->Click();
  EXPECT_EQ(GetMasterStyleName(), u"Sea.Dark");
  // Clicking the parent stands for opening the submenu, which in the VCL runs its click handler;
  // the check marks are read after that.
  menu->Click();
  EXPECT_TRUE(menu->Items(2)->Checked());
  EXPECT_FALSE(menu->Items(3)->Checked());
  menu->Items(3)->Click();
  EXPECT_EQ(GetMasterStyleName(), u"Windows");
  menu->Click();
  EXPECT_TRUE(menu->Items(3)->Checked());
  EXPECT_FALSE(menu->Items(2)->Checked());
}

TEST_F(MasterStyles, FindVclStyleInfoPrefersTheStyleOfThatName) {
  RegisterMasterStyle(u"Other", u"Else", u"Foggy", kSD_Light);
  RegisterMasterStyle(u"Zed", u"Other", u"Foggy", kSD_Light);
  RegisterMasterStyle(u"Alpha", u"Other", u"Foggy", kSD_Light);
  RegisterMasterStyle(u"Windows", u"Windows", u"Foggy", kSD_Light);
  RegisterMasterStyle(u"Alias", u"Windows", u"Foggy", kSD_Light);
  struct Case {
    const char16_t* vcl;
    const char16_t* found;
  };
  // Windows wins over Alias, which sorts earlier, because its own name matches too. The style
  // named Other uses the VCL style Else, so the search for Other falls to Alpha, which precedes
  // Zed by name although it was registered later. The lower-case spelling finds nothing.
  const Case cases[] = {{u"Windows", u"Windows"}, {u"Other", u"Alpha"}, {u"Else", u"Other"}, {u"other", nullptr}};
  for (const Case& c : cases) {
    const CStyleInfo* info = CMasterStyleManager::FindVclStyleInfo(c.vcl);
    if (!c.found) {
      EXPECT_EQ(info, nullptr);
      continue;
    }
    ASSERT_NE(info, nullptr) << UTF8String(c.vcl).c_str();
    EXPECT_EQ(info->mName, c.found);
  }
}

// The style menu of a modal form: its window is rebuilt while its own menu action runs.
TEST_F(MasterStyles, PickingAStyleFromAModalFormsMenu) {
  Vcl::ScriptedUiDriver driver;
  Vcl::ScopedUiDriver scope(&driver);
  Init();
  QxTest::TempDir dir;
  WriteStyleFolder(dir);
  RegisterFromDirectory(dir.upath());
  TForm form(nullptr);
  form.SetCaption(u"Styles");
  form.SetClientWidth(200);
  form.SetClientHeight(80);
  auto* menu = new TMainMenu(&form);
  auto* styles = new TMenuItem(&form);
  styles->SetCaption(u"Style");
  menu->Items()->Add(styles);
  form.SetMenu(menu);
  AddMasterStyleMenusTo(styles);
  bool grabbed = false;
  // The script has to be in place before ShowModal, which returns once the form is closed, and the
  // script is what closes it. It may capture locals by reference because it runs inside that call.
  driver.OnModal(u"Styles", [&](TCustomForm* f) {
    Vcl::UiDriver::ClickMenu(styles->Find(u"Sea.Dark"));
    EXPECT_EQ(GetMasterStyleName(), u"Sea.Dark");
    // The result is kept for an assertion outside, since a fatal assertion in the lambda would
    // leave the lambda and not the test.
    grabbed = Vcl::UiDriver::Grab(f, dir.ufile("modal.png"));
    Vcl::UiDriver::CloseModal(f, mrOk);
  });
  EXPECT_EQ(form.ShowModal(), mrOk);
  ASSERT_TRUE(grabbed);
  QImage img(QString::fromStdString(dir.file("modal.png")));
  // The form has no controls, so a point near the bottom right corner shows the window colour of
  // Sea.Dark.
  EXPECT_EQ(img.pixelColor(img.width() - 2, img.height() - 2), QColor(0x10, 0x20, 0x40));
}
