/*
 * Tests the skin controller and the primary skin on look-and-feel objects owned by small
 * components. Both managers hold process-wide state and there is no fixture to reset it, so a test
 * first sets the skin it depends on, and the subscribed objects leave the set when they are
 * destroyed or unsubscribed. The life of the shared listener is followed through its instance
 * counter and the static pointer to it.
 */
#include "ui/styles/Btl_skinmanager.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/Platform.h"

using namespace VclStyles;
using Cxlookandfeels::lfvSkinName;
using Cxlookandfeels::TcxLookAndFeelValues;
using Listener = CPrimarySkinManager::TLookAndFeelListener;

namespace {

// A control with a look and feel of its own.
struct Owner : TComponent {
  // Passing itself as owner is what makes the object eligible for subscription. The member is
  // destroyed before the TComponent base, so subscribed objects leave the set while that base
  // still exists.
  Owner() : TComponent(nullptr), lookAndFeel(std::make_unique<TcxLookAndFeel>(this)) {}
  std::unique_ptr<TcxLookAndFeel> lookAndFeel;
};

}  // namespace

TEST(SkinManager, SkinNamesEndWithTheAdapterOnce) {
  CSkinManager::SetSkin(u"");  // as a process starts (an earlier test may have set one)
  std::unique_ptr<TStringList> list(new TStringList);
  EXPECT_EQ(CSkinManager::GetSkinNames(list.get()), -1);  // the controller without a skin
  // Nineteen skin painters fill 0 to 18, and the appended VCLStyle takes 19.
  ASSERT_EQ(list->Count(), 20);
  EXPECT_EQ(list->Strings(0), u"Darkroom");
  EXPECT_EQ(list->Strings(19), u"VCLStyle");
  EXPECT_EQ(list->IndexOf(u"Standard"), -1);  // kind painters are no skins
  // An adapter painter registered as a skin is listed where it stands, not again.
  auto* m = Cxlookandfeelpainters::cxLookAndFeelPaintersManager();
  m->Register(new Dxskinslookandfeelpainter::TdxSkinLookAndFeelPainter(u"VCLStyle", false));
  m->Register(new Dxskinslookandfeelpainter::TdxSkinLookAndFeelPainter(u"Extra", false));
  CSkinManager::InitVclStyleAdapter();
  // The registered VCLStyle painter now stands at 19 itself and Extra follows at 20. The count is
  // 21 and not 22, because the name is no longer appended.
  EXPECT_EQ(CSkinManager::GetSkinNames(list.get()), 19);
  EXPECT_EQ(list->Count(), 21);
  EXPECT_EQ(list->Strings(20), u"Extra");
  EXPECT_TRUE(CSkinManager::Exists(u"Extra"));
  EXPECT_FALSE(CSkinManager::Exists(u"Nope"));
}

TEST(SkinManager, ControllerSkinAndNativeStyle) {
  TdxSkinController* c = CSkinManager::GetSkinController();
  EXPECT_EQ(c, CSkinManager::GetSkinController());
  EXPECT_EQ(c->Owner(), Application);
  CSkinManager::InitVclStyleAdapter();
  EXPECT_FALSE(c->NativeStyle());
  EXPECT_EQ(CSkinManager::GetSkinName(), u"VCLStyle");
  struct Case {
    const char16_t* skin;
    bool native;
  };
  // The root look and feel is checked too, which shows that the controller's skin reaches the
  // objects below it and not just its own property.
  for (const Case& k : {Case{u"", true}, Case{u"Darkroom", false}}) {
    CSkinManager::SetSkin(k.skin);
    EXPECT_EQ(c->NativeStyle(), k.native);
    EXPECT_EQ(c->SkinName(), k.skin);
    EXPECT_EQ(Cxlookandfeels::RootLookAndFeel()->ActiveSkinName(), k.skin);
  }
  // Once Application frees it, a new one is made.
  delete c;
  TdxSkinController* again = CSkinManager::GetSkinController();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->SkinName(), u"");
}

TEST(SkinManager, SuppressedLookAndFeelShowsNoSkin) {
  // The controller needs a skin first; without one, an empty active skin would prove nothing.
  CSkinManager::SetSkin(u"Darkroom");
  Owner control;
  CSkinManager::SuppressDevExSkin(control.lookAndFeel.get());
  EXPECT_TRUE(control.lookAndFeel->AssignedValues().Contains(lfvSkinName));
  EXPECT_EQ(control.lookAndFeel->ActiveSkinName(), u"");
}

TEST(PrimarySkinManager, SubscribedObjectsFollowThePrimarySkin) {
  CPrimarySkinManager::SetSkin(u"");  // as a process starts (an earlier test may have set one)
  Owner a, b;
  CPrimarySkinManager::SubscribeLookAndFeel(a.lookAndFeel.get());
  // Subscribed before any skin: an empty skin, native style off.
  EXPECT_EQ(a.lookAndFeel->SkinName(), u"");
  EXPECT_FALSE(a.lookAndFeel->NativeStyle());
  EXPECT_TRUE(a.lookAndFeel->AssignedValues().Contains(lfvSkinName));
  // The first object gets the name from this call, the second one from its own subscription
  // afterwards.
  CPrimarySkinManager::SetSkin(u"Foggy");
  CPrimarySkinManager::SubscribeLookAndFeel(b.lookAndFeel.get());
  // A repeated subscription leaves one entry in the set and one listener on the object, so a
  // single unsubscribe is enough to detach it.
  CPrimarySkinManager::SubscribeLookAndFeel(b.lookAndFeel.get());
  EXPECT_EQ(CPrimarySkinManager::ChangeListener().size(), 2u);
  EXPECT_EQ(b.lookAndFeel->ChangeListenerCount(), 1);
  EXPECT_EQ(a.lookAndFeel->SkinName(), u"Foggy");
  EXPECT_EQ(b.lookAndFeel->SkinName(), u"Foggy");

  // The same name again touches nobody.
  int changes = a.lookAndFeel->ChangeCount();
  a.lookAndFeel->SetSkinName(u"Mine");
  CPrimarySkinManager::SetSkin(u"Foggy");
  EXPECT_EQ(a.lookAndFeel->SkinName(), u"Mine");
  // The one change is the direct SetSkinName above; SetSkin with the stored name returned before
  // reaching the object.
  EXPECT_EQ(a.lookAndFeel->ChangeCount(), changes + 1);
  CPrimarySkinManager::SetSkin(u"foggy");  // names are case-sensitive
  EXPECT_EQ(a.lookAndFeel->SkinName(), u"foggy");

  std::unique_ptr<TStringList> list(new TStringList);
  CPrimarySkinManager::SetSkin(u"Seven");
  int index = CPrimarySkinManager::GetSkinNames(list.get());
  // Checked before it is used, as -1 would be no valid position in the list.
  ASSERT_GE(index, 0);
  EXPECT_EQ(list->Strings(index), u"Seven");
  CPrimarySkinManager::SetSkin(u"");
  EXPECT_EQ(CPrimarySkinManager::GetSkinIndex(list.get()), -1);
}

TEST(PrimarySkinManager, ObjectsWithoutOwnerOrBeingDesignedStayAlone) {
  CPrimarySkinManager::SetSkin(u"Foggy");
  // Without an owner the object is refused before any property is set.
  TcxLookAndFeel orphan(nullptr);
  Owner designed;
  designed.SetComponentState(designed.ComponentState() << System::Classes::csDesigning);
  designed.lookAndFeel->SetSkinName(u"Mine");
  CPrimarySkinManager::SubscribeLookAndFeel(&orphan);
  CPrimarySkinManager::SubscribeLookAndFeel(designed.lookAndFeel.get());
  CPrimarySkinManager::SubscribeLookAndFeel(nullptr);
  // This also needs the earlier tests to have left the set empty, which their objects do on
  // destruction.
  EXPECT_TRUE(CPrimarySkinManager::ChangeListener().empty());
  EXPECT_EQ(CPrimarySkinManager::LookAndFeelListener(), nullptr);
  EXPECT_EQ(designed.lookAndFeel->SkinName(), u"Mine");
  // No assigned values means that not even the first step of the subscription was carried out.
  EXPECT_EQ(orphan.AssignedValues(), TcxLookAndFeelValues());
}

// The listener exists exactly while something is subscribed.
TEST(PrimarySkinManager, ListenerLivesWhileSomethingIsSubscribed) {
  EXPECT_EQ(Listener::Instances(), 0);
  auto a = std::make_unique<Owner>();
  auto b = std::make_unique<Owner>();
  CPrimarySkinManager::SubscribeLookAndFeel(a->lookAndFeel.get());
  Listener* first = CPrimarySkinManager::LookAndFeelListener();
  ASSERT_NE(first, nullptr);
  CPrimarySkinManager::SubscribeLookAndFeel(b->lookAndFeel.get());
  // The second object shares the listener of the first, so the counter stays at 1.
  EXPECT_EQ(CPrimarySkinManager::LookAndFeelListener(), first);
  EXPECT_EQ(Listener::Instances(), 1);

  // Destroying the control destroys its look and feel, which reports to the listener and leaves
  // the set. The other object is still subscribed, so the listener stays until that one goes as
  // well.
  a.reset();
  EXPECT_EQ(CPrimarySkinManager::ChangeListener().size(), 1u);
  EXPECT_EQ(Listener::Instances(), 1);
  b.reset();
  EXPECT_TRUE(CPrimarySkinManager::ChangeListener().empty());
  EXPECT_EQ(CPrimarySkinManager::LookAndFeelListener(), nullptr);
  EXPECT_EQ(Listener::Instances(), 0);

  // The next subscription makes a new one; leaving without being destroyed lets it go too.
  Owner c;
  CPrimarySkinManager::SubscribeLookAndFeel(c.lookAndFeel.get());
  EXPECT_EQ(Listener::Instances(), 1);
  CPrimarySkinManager::UnsubscribeLookAndFeel(c.lookAndFeel.get());
  // This object lives on, so the listener must be detached from it explicitly; with no references
  // left, the listener is destroyed.
  EXPECT_EQ(c.lookAndFeel->ChangeListenerCount(), 0);
  EXPECT_EQ(Listener::Instances(), 0);
}
