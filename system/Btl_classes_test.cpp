#include "system/Btl_classes.h"

#include <gtest/gtest.h>

#include "system/win/Win_system.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Stand-ins for the VCL boundary classes, known to the registries by name.
struct FakeForm : TObject {
  PLATFORM_CLASS(FakeForm, TObject, "TForm")
};
struct FakeFrame : TObject {
  PLATFORM_CLASS(FakeFrame, TObject, "TFrame")
};
struct FakeDataModule : TObject {
  PLATFORM_CLASS(FakeDataModule, TObject, "TDataModule")
};
struct TFormA : FakeForm {
  PLATFORM_CLASS(TFormA, FakeForm, "TFormA")
};
struct TFormB : TFormA {
  PLATFORM_CLASS(TFormB, TFormA, "TFormB")
};
struct TFrameX : FakeFrame {
  PLATFORM_CLASS(TFrameX, FakeFrame, "TFrameX")
};
struct TDmX : FakeDataModule {
  PLATFORM_CLASS(TDmX, FakeDataModule, "TDmX")
};
struct TPlain : TObject {
  PLATFORM_CLASS(TPlain, TObject, "TPlain")
};
// Another class that goes by an existing name.
struct TPlainOther : TObject {
  PLATFORM_CLASS(TPlainOther, TObject, "TPlain")
};

std::vector<UnicodeString> Lines(TStrings* list) {
  std::vector<UnicodeString> r;
  for (int i = 0; i < list->Count(); ++i) r.push_back(list->Strings(i));
  return r;
}

UnicodeString ExeName() { return ExtractFileName(BTL::GetModuleFileNameW(nullptr)); }

TEST(ClassRegistries, ComponentClassesByExactNameLaterWins) {
  EXPECT_EQ(BTL::GetComponentClass(u"TPlain"), nullptr);
  BTL::RegisterComponentClass(nullptr);
  BTL::RegisterComponentClass(TPlain::StaticClass());
  EXPECT_EQ(BTL::GetComponentClass(u"TPlain"), TPlain::StaticClass());
  EXPECT_EQ(BTL::GetComponentClass(u"tplain"), nullptr);
  BTL::RegisterComponentClass(TPlainOther::StaticClass());
  EXPECT_EQ(BTL::GetComponentClass(u"TPlain"), TPlainOther::StaticClass());

  BTL::CClasses c(u"mine");
  c.Add(TPlainOther::StaticClass(), false);
  EXPECT_FALSE(c.CheckClass(TPlain::StaticClass()));
  EXPECT_TRUE(c.CheckClass(TPlainOther::StaticClass()));
  EXPECT_TRUE(c.CheckClass(TFormA::StaticClass()));
  EXPECT_TRUE(c.CheckClass(nullptr));
}

TEST(ClassRegistries, AddWithParentsStopsBeforeTheBoundaries) {
  BTL::CClasses c;
  c.Add(TFormB::StaticClass(), true);
  c.Add(TDmX::StaticClass(), true);
  c.Add(TFrameX::StaticClass(), true);
  auto list = std::make_unique<TStringList>();
  list->Add(u"old");
  c.GetClasses(list.get());
  // Frames meet no boundary: the chain runs up to TObject. Code-unit order.
  EXPECT_EQ(Lines(list.get()), (std::vector<UnicodeString>{u"TDmX", u"TFormA", u"TFormB", u"TFrame", u"TFrameX", u"TObject"}));
  EXPECT_EQ(reinterpret_cast<TMetaClass*>(list->Objects(2)), TFormB::StaticClass());
}

TEST(ClassRegistries, FormsFiledUnderTheirModuleWithAncestors) {
  // The library's dialogs linked into this program registered their classes at start-up.
  auto list = std::make_unique<TStringList>();
  BTL::GetClasses(ExeName(), list.get());
  const std::vector<UnicodeString> dialogs = Lines(list.get());
  BTL::RegisterFormClass(FakeForm::StaticClass());  // TForm itself
  BTL::RegisterFormClass(TFrameX::StaticClass());   // no form
  BTL::RegisterFormClass(nullptr);
  BTL::GetClassModules(list.get());
  EXPECT_EQ(list->Count(), dialogs.empty() ? 0 : 1);

  BTL::RegisterFormClass(TFormB::StaticClass());
  UnicodeString exe = ExeName();
  EXPECT_EQ(BTL::FindClass(exe, u"TFormB"), TFormB::StaticClass());
  EXPECT_EQ(BTL::FindClass(exe.UpperCase(), u"TFormA"), TFormA::StaticClass());  // module: any case
  EXPECT_EQ(BTL::FindClass(exe, u"tformb"), nullptr);                             // class: exact
  EXPECT_EQ(BTL::FindClass(exe, u"TForm"), nullptr);
  EXPECT_EQ(BTL::FindClass(u"other.so", u"TFormB"), nullptr);

  BTL::GetClasses(exe, list.get());
  std::vector<UnicodeString> expected{u"TFormA", u"TFormB"};
  expected.insert(expected.end(), dialogs.begin(), dialogs.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Lines(list.get()), expected);
  list->Add(u"stale");
  BTL::GetClasses(u"not-registered", list.get());
  EXPECT_EQ(list->Count(), 0);

  // A frame's chain reaches TObject, which lives in the platform library.
  BTL::RegisterFrameClass(TFrameX::StaticClass());
  BTL::RegisterFrameClass(TFormB::StaticClass());  // not a frame: ignored
  BTL::RegisterDataModuleClass(TDmX::StaticClass());
  BTL::GetClassModules(list.get());
  ASSERT_EQ(list->Count(), 2);
  BTL::CClassModule* platform = nullptr;
  for (int i = 0; i < list->Count(); ++i)
    if (list->Strings(i) == UnicodeString(u"libplatform.so")) platform = static_cast<BTL::CClassModule*>(
                                                                   static_cast<void*>(list->Objects(i)));
  ASSERT_NE(platform, nullptr);
  EXPECT_EQ(platform->getName(), UnicodeString(u"libplatform.so"));
  EXPECT_EQ(platform->FindClass(u"TObject"), TObject::StaticClass());
  EXPECT_EQ(platform->getPath().Pos(u"/"), 1);
  BTL::GetClasses(list.get());
  std::vector<UnicodeString> all = Lines(list.get());
  EXPECT_EQ(all.size(), 6u + dialogs.size());  // TDmX TFormA TFormB TFrame TFrameX in the executable, TObject
}

TEST(ClassRegistries, AncestorListAndInheritance) {
  auto list = std::make_unique<TStringList>();
  BTL::GetClasses(TFormB::StaticClass(), list.get());
  EXPECT_EQ(Lines(list.get()), (std::vector<UnicodeString>{u"TFormB", u"TFormA"}));
  BTL::GetClasses(TFrameX::StaticClass(), list.get());
  EXPECT_EQ(Lines(list.get()), (std::vector<UnicodeString>{u"TFrameX", u"TFrame", u"TObject"}));
  EXPECT_TRUE(BTL::InheritsFrom(TFormB::StaticClass(), u"TForm"));
  EXPECT_TRUE(BTL::InheritsFrom(TFormB::StaticClass(), u"TObject"));
  EXPECT_TRUE(BTL::InheritsFrom(TFormB::StaticClass(), u"TFormB"));
  EXPECT_FALSE(BTL::InheritsFrom(TFormB::StaticClass(), u"tform"));
  EXPECT_FALSE(BTL::InheritsFrom(nullptr, u"TObject"));
}

}  // namespace
