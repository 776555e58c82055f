/*
 * Tests the painters manager, the listener calls of a look and feel, and the controller that sets
 * the root look. Listener records each notification and counts its own lifetime in a variable of
 * the test, so reference handling can be checked after the object is gone. The second test batches
 * two settings between BeginUpdate and EndUpdate, drops its own reference and then lets the look
 * and feel die. The third shows values passing from the root to a look and feel that assigns
 * nothing, while one with its own skin keeps it.
 */
#include "platform/dx/Dx_skins.h"

#include <gtest/gtest.h>

#include <QPalette>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Platform.h"
#include "platform/vcl/Vcl_themes.h"

using namespace Cxlookandfeels;
using Cxlookandfeelpainters::cxLookAndFeelPaintersManager;
using Dxskinslookandfeelpainter::TdxSkinLookAndFeelPainter;

namespace {

// Counts what it is told; counts its own lifetime.
class Listener : public System::TInterfacedObject,
                 public IcxLookAndFeelNotificationListener,
                 public IcxLookAndFeelNotificationListener2 {
 public:
  // Both pointers lead to variables of the test, which can still be read after the listener has
  // been deleted.
  Listener(int* alive, std::vector<std::uintptr_t>* destroying) : destroying_(destroying), alive_(alive) { ++*alive_; }
  ~Listener() override { --*alive_; }
  int QueryInterface(const System::TGUID& iid, void** obj) override {
    return System::QueryInterfaces<IcxLookAndFeelNotificationListener, IcxLookAndFeelNotificationListener2>(this, iid,
                                                                                                           obj);
  }
  // Both interfaces forward to the one count in TInterfacedObject, so a reference taken through
  // either keeps the whole object alive.
  int _AddRef() override { return TInterfacedObject::_AddRef(); }
  int _Release() override { return TInterfacedObject::_Release(); }
  System::TObject* GetObject() override { return this; }
  void MasterLookAndFeelChanged(TcxLookAndFeel*, TcxLookAndFeelValues values) override { changes.push_back(values); }
  // Kept as a number because the sender is about to go; it is compared later, never dereferenced.
  void MasterLookAndFeelDestroying(TcxLookAndFeel* sender) override { destroying_->push_back(reinterpret_cast<std::uintptr_t>(sender)); }
  void MasterLookAndFeelBeginChange(TcxLookAndFeel*) override { ++begins; }
  void MasterLookAndFeelEndChange(TcxLookAndFeel*) override { ++ends; }

  std::vector<TcxLookAndFeelValues> changes;
  int begins = 0;
  int ends = 0;

 private:
  std::vector<std::uintptr_t>* destroying_;
  int* alive_;
};

}  // namespace

TEST(Skins, PaintersManagerListsKindSkinAndAdapterPainters) {
  auto* m = cxLookAndFeelPaintersManager();
  // 24 painters, of which 19 are skins by the count below, leaving five of other kinds, the
  // adapter among them.
  ASSERT_EQ(m->GetCount(), 24);
  EXPECT_EQ(m->GetItem(0)->LookAndFeelName(), u"Standard");
  // Index 24 is one past the end; it and -1 give null and do not raise.
  EXPECT_EQ(m->GetItem(24), nullptr);
  EXPECT_EQ(m->GetItem(-1), nullptr);
  std::vector<UnicodeString> dark;
  int skins = 0;
  for (int i = 0; i < m->GetCount(); ++i) {
    auto* p = m->GetItem(i);
    if (!dynamic_cast<TdxSkinLookAndFeelPainter*>(p)) continue;
    ++skins;
    if (p->IsDark()) dark.push_back(p->LookAndFeelName());
  }
  EXPECT_EQ(skins, 19);
  // The vector compares in order too, so the dark skins must stand in this sequence in the
  // manager.
  EXPECT_EQ(dark, (std::vector<UnicodeString>{u"HighContrast", u"MetropolisDark", u"Lilian"}));
  // The lower-case name must find "VCLStyle", so the lookup ignores case.
  auto* adapter = m->GetPainter(u"vclstyle");
  ASSERT_NE(adapter, nullptr);
  EXPECT_EQ(adapter->LookAndFeelName(), u"VCLStyle");
  EXPECT_EQ(dynamic_cast<TdxSkinLookAndFeelPainter*>(adapter), nullptr);
  EXPECT_EQ(adapter->Palette().color(QPalette::Window), Vcl::Themes::StyleServices()->Palette().color(QPalette::Window));
  EXPECT_EQ(m->GetPainter(u"NoSuchSkin"), nullptr);
}

TEST(Skins, LookAndFeelTellsListenersOnceAndHoldsThemUntilDestroyed) {
  int alive = 0;
  std::vector<std::uintptr_t> told;
  auto* listener = new Listener(&alive, &told);
  DelphiInterface<IcxLookAndFeelNotificationListener> mine(listener);
  std::uintptr_t address = 0;
  {
    // The inner block ends the look and feel before the last two checks.
    TcxLookAndFeel lf(nullptr);
    lf.AddChangeListener(listener);
    lf.AddChangeListener(listener);  // once only
    EXPECT_EQ(lf.ChangeListenerCount(), 1);
    lf.BeginUpdate();
    lf.SetSkinName(u"Foggy");
    lf.SetNativeStyle(false);
    EXPECT_TRUE(listener->changes.empty());
    lf.EndUpdate();
    ASSERT_EQ(listener->changes.size(), 1u);
    // Two settings inside one update arrive as one call carrying both flags.
    EXPECT_EQ(listener->changes[0], TcxLookAndFeelValues() << lfvSkinName << lfvNativeStyle);
    EXPECT_EQ(listener->begins, 1);
    EXPECT_EQ(listener->ends, 1);
    EXPECT_EQ(lf.AssignedValues(), TcxLookAndFeelValues() << lfvSkinName << lfvNativeStyle);
    // Without our reference the look and feel keeps the listener alive.
    mine = nullptr;
    // The raw pointer stays usable here only because the look and feel still holds its reference.
    EXPECT_EQ(alive, 1);
    EXPECT_TRUE(told.empty());
    address = reinterpret_cast<std::uintptr_t>(&lf);
  }
  // Told of the destruction, then released.
  EXPECT_EQ(told, std::vector<std::uintptr_t>{address});
  EXPECT_EQ(alive, 0);
}

TEST(Skins, ControllerSetsTheRootThatUnassignedLookAndFeelsShow) {
  // Assigns nothing, so its Active values come from the root.
  TcxLookAndFeel follows(nullptr);
  TcxLookAndFeel own(nullptr);
  own.SetSkinName(u"Black");
  {
    Dxskinsform::TdxSkinController controller(nullptr);
    controller.BeginUpdate();
    controller.SetNativeStyle(false);
    controller.SetSkinName(u"Foggy");
    EXPECT_EQ(follows.ActiveSkinName(), u"");  // applied at EndUpdate
    controller.EndUpdate();
    EXPECT_EQ(follows.ActiveSkinName(), u"Foggy");
    EXPECT_FALSE(follows.ActiveNativeStyle());
    EXPECT_EQ(own.ActiveSkinName(), u"Black");
  }
  // With the controller destroyed the root is back to no skin and native style.
  EXPECT_EQ(follows.ActiveSkinName(), u"");
  EXPECT_TRUE(follows.ActiveNativeStyle());
}
