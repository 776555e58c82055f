#include "ui/styles/Btl_masterstyle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/dx/Dx_skins.h"
#include "platform/vcl/Vcl_themes.h"
#include "testsupport/TestTemp.h"
#include "ui/styles/Btl_skinmanager.h"

using namespace VclStyles;

namespace {

std::vector<UnicodeString> Lines(TStrings* list) {
  std::vector<UnicodeString> out;
  for (int i = 0; i < list->Count(); ++i) out.push_back(list->Strings(i));
  return out;
}

// Records the styles a component was told about.
class Recorder : public TComponent {
 public:
  explicit Recorder(std::vector<std::pair<Recorder*, int>>* log) : TComponent(nullptr), log_(log) {}
  void Changed(const CStyleInfo& style) { log_->push_back({this, style.mID}); }

 private:
  std::vector<std::pair<Recorder*, int>>* log_;
};

}  // namespace

TEST(MasterStyles, BeforeAnyStyleTheDefaultIsCurrent) {
  RegisterDefaultMasterStyles();
  std::unique_ptr<TStringList> list(new TStringList);
  list->Add(u"Windows");
  EXPECT_EQ(GetMasterStyleID(), 0);
  EXPECT_EQ(GetMasterStyleName(), u"");
  EXPECT_EQ(GetMasterStyleIndex(list.get()), -1);
  EXPECT_EQ(BuildMasterStyleResourceName(u"BTL_ICON2_DUP"), u"BTL_ICON2_DUP");
  EXPECT_FALSE(IsMasterStyleDark());
  EXPECT_EQ(GetMasterStyleInfo(), &CMasterStyleManager::DefaultStyleInfo());
}

TEST(MasterStyles, DefaultTableIsNumberedInRegistrationOrder) {
  RegisterDefaultMasterStyles();
  const CStyleInfoMap& map = CMasterStyleManager::StyleMap();
  ASSERT_EQ(map.size(), 51u);
  std::vector<int> ids;
  for (auto& [name, info] : map) {
    ids.push_back(info.mID);
    EXPECT_EQ(info.mName, name);
    EXPECT_EQ(info.mVclStyleName, name);
    EXPECT_EQ(info.mSkinName, u"VCLStyle");
    EXPECT_TRUE(info.mFileName.IsEmpty());
  }
  std::sort(ids.begin(), ids.end());
  for (int i = 0; i < 51; ++i) EXPECT_EQ(ids[size_t(i)], i + 1);

  struct Case {
    const char16_t* name;
    int id;
    const char16_t* primary;
    EStyleDesign design;
  };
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
    ASSERT_NE(info, nullptr) << UTF8String(c.name).c_str();
    EXPECT_EQ(info->mID, c.id) << UTF8String(c.name).c_str();
    EXPECT_EQ(info->mPrimarySkinName, c.primary) << UTF8String(c.name).c_str();
    EXPECT_EQ(info->mDesign, c.design) << UTF8String(c.name).c_str();
    EXPECT_EQ(info->mResourceNameFormat, c.design == kSD_Dark ? u"%s_DARK" : u"%s");
  }
  // Ordinal order: capitals before small letters, shorter prefixes first.
  std::vector<UnicodeString> tail;
  for (auto it = map.find(u"Vapor"); it != map.end(); ++it) tail.push_back(it->first);
  const std::vector<UnicodeString> expected = {u"Vapor",          u"Windows",          u"Windows10",
                                               u"Windows10 Blue", u"Windows10 Dark",   u"Windows10 Green",
                                               u"Windows10 Purple", u"Windows10 SlateGray", u"Zircon",
                                               u"Zircon SE"};
  EXPECT_EQ(tail, expected);
}

TEST(MasterStyles, RegisteringANameAgainKeepsTheEntryAndTakesTheNextNumber) {
  RegisterDefaultMasterStyles();
  const CStyleInfo* before = CMasterStyleManager::FindStyleInfo(u"Amakrits");
  RegisterMasterStyle(u"Amakrits", u"Windows", u"Foggy", kSD_Light);
  const CStyleInfo* after = CMasterStyleManager::FindStyleInfo(u"Amakrits");
  EXPECT_EQ(after, before);
  EXPECT_EQ(after->mID, 52);
  EXPECT_EQ(after->mVclStyleName, u"Windows");
  EXPECT_EQ(after->mDesign, kSD_Light);
  RegisterMasterStyle(u"Mine", u"Windows", u"Foggy", u"Black", kSD_Dark);
  EXPECT_EQ(CMasterStyleManager::FindStyleInfo(u"Mine")->mID, 53);
  EXPECT_EQ(CMasterStyleManager::FindStyleInfo(u"Mine")->mSkinName, u"Black");
  EXPECT_EQ(CMasterStyleManager::StyleMap().size(), 52u);
}

TEST(MasterStyles, OnAPlainApplicationOnlyWindowsIsAvailable) {
  Init();
  std::unique_ptr<TStringList> list(new TStringList);
  EXPECT_EQ(GetMasterStyleNames(list.get()), -1);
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

TEST(MasterStyles, SetStyleFindsOnlyTheExactName) {
  Init();
  EXPECT_FALSE(SetMasterStyle(u""));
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

TEST(MasterStyles, ResourceNamesFollowTheDesign) {
  struct Case {
    EStyleDesign design;
    const char16_t* expected;
  };
  const Case cases[] = {{kSD_Light, u"BTL_ICON2_DUP"}, {kSD_Dark, u"BTL_ICON2_DUP_DARK"}, {EStyleDesign(7), u"BTL_ICON2_DUP"}};
  for (const Case& c : cases) {
    EXPECT_EQ(BuildMasterStyleResourceName(u"BTL_ICON2_DUP", c.design), c.expected);
    EXPECT_EQ(CStyleInfo(u"X", c.design).BuildStyleResourceName(u"BTL_ICON2_DUP"), c.expected);
  }
  RegisterDefaultMasterStyles();
  SetMasterStyle(u"Glow");  // no such VCL style here: the master style changes all the same
  EXPECT_EQ(BuildMasterStyleResourceName(u"BTL_MENU_ICONS"), u"BTL_MENU_ICONS_DARK");
  EXPECT_TRUE(IsMasterStyleDark());
}

TEST(MasterStyles, ConstructorsFillTheSkins) {
  CStyleInfo none;
  EXPECT_EQ(none.mDesign, kSD_Light);
  EXPECT_EQ(none.mResourceNameFormat, u"%s");
  EXPECT_TRUE(none.mPrimarySkinName.IsEmpty() && none.mSkinName.IsEmpty() && none.mVclStyleName.IsEmpty());
  CStyleInfo one(u"Glow", kSD_Dark);
  EXPECT_EQ(one.mPrimarySkinName, u"VCLStyle");
  EXPECT_EQ(one.mSkinName, u"VCLStyle");
  CStyleInfo two(u"Glow", u"Black", kSD_Dark);
  EXPECT_EQ(two.mPrimarySkinName, u"Black");
  EXPECT_EQ(two.mSkinName, u"VCLStyle");
  CStyleInfo three(u"Glow", u"Black", u"Foggy", kSD_Dark);
  EXPECT_EQ(three.mSkinName, u"Foggy");
  EXPECT_EQ(three.mID, 0);
  EXPECT_TRUE(three.mName.IsEmpty() && three.mFileName.IsEmpty());
}

TEST(StyleChangedNotification, HandlersRunByComponentAddressThenTheApplicationHandler) {
  RegisterDefaultMasterStyles();
  std::vector<std::pair<Recorder*, int>> log;
  std::vector<std::unique_ptr<Recorder>> components;
  for (int i = 0; i < 3; ++i) components.push_back(std::make_unique<Recorder>(&log));
  for (auto& c : components) CStyleInfo::RegisterNotification(c.get(), OnStyleChangedT(c.get(), &Recorder::Changed));
  Recorder app(&log);
  CMasterStyleManager::SerOnStyleChanged(OnStyleChangedT(&app, &Recorder::Changed));
  CStyleInfo::UnRegisterNotification(components[1].get());
  CStyleInfo::UnRegisterNotification(components[1].get());  // twice: nothing

  ASSERT_TRUE(SetMasterStyle(u"Windows"));
  std::vector<Recorder*> order = {components[0].get(), components[2].get()};
  std::sort(order.begin(), order.end());
  order.push_back(&app);
  ASSERT_EQ(log.size(), 3u);
  for (size_t i = 0; i < log.size(); ++i) {
    EXPECT_EQ(log[i].first, order[i]);
    EXPECT_EQ(log[i].second, 45);
  }
  // Setting the current style again runs everything again; an unknown one runs nothing.
  log.clear();
  SetMasterStyle(u"Windows");
  EXPECT_EQ(log.size(), 3u);
  log.clear();
  SetMasterStyle(u"Nope");
  EXPECT_TRUE(log.empty());
  for (auto& c : components) CStyleInfo::UnRegisterNotification(c.get());
}

// A handler that unregisters a later component (an image list freeing another) must not
// have that one called, nor break the walk.
TEST(StyleChangedNotification, AHandlerMayUnregisterOthers) {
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
  std::sort(all.begin(), all.end());
  for (auto& k : all) CStyleChangedNotification::Register(k.get(), OnStyleChangedT(k.get(), &Killer::Changed));
  all[0]->victims = {all[0].get(), all[2].get()};
  CStyleChangedNotification::Notify(CStyleInfo());
  EXPECT_EQ(all[0]->calls, 1);
  EXPECT_EQ(all[1]->calls, 1);
  EXPECT_EQ(all[2]->calls, 0);
  EXPECT_EQ(all[3]->calls, 1);
  EXPECT_EQ(CStyleChangedNotification::Map().size(), 2u);
  for (auto& k : all) CStyleChangedNotification::UnRegister(k.get());
}
