/*
 * Runs CMenuItem against the test host, which logs the calls reaching it as text such as
 * "CMenuItem.SetCommand <handle> 205". The tests follow an item from its link through command,
 * caption and insertion to its release, then compare that log and the host's own objects.
 * Ownership is the recurring theme: an item with an owner is left to the host, and one without is
 * deleted by the add-in. Clearing the log before a step limits a comparison to the calls of that
 * step.
 */
#include "host/Aw_menuitem.h"

#include <gmock/gmock.h>

#include "host/Aw_testhost.h"
#include "host/Kw_functionexportmap.h"
#include "platform/vcl/Vcl_menus.h"
#include "tavero/Host_menus.h"

namespace {

using namespace QxTest;
using AW::CMenuItem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The handle as the call log prints it, for building expected lines.
std::string H(const CMenuItem& item) { return std::to_string(item.GetHandle()); }

class MenuItemTest : public HostTest {
 protected:
  // The host is connected before each test body, because creating an item already calls host
  // functions.
  void SetUp() override {
    HostTest::SetUp();
    Connect();
  }
};

TEST_F(MenuItemTest, AnItemIsLinkedCommandedAndCaptionedAndInsertedOnlyWithMenuAndPosition) {
  struct Case {
    int menu, position;
    bool inserted;
  };
  // Menu 2 with position 0 and menu 0 with position 3 both lack one half of the target, so no
  // insertion is expected; 20 with 1 has both.
  for (const Case& c : {Case{2, 0, false}, Case{0, 3, false}, Case{20, 1, true}}) {
    ClearLog();
    CMenuItem* item = CMenuItem::Create(addIn.get(), 205, u"Import", c.menu, c.position);
    // The link has to come first: the later calls carry the handle it returns.
    std::vector<std::string> expected = {"CMenuItem.NewLink " + H(*item), "CMenuItem.SetCommand " + H(*item) + " 205",
                                         "CMenuItem.SetCaption " + H(*item) + " Import"};
    if (c.inserted) expected.push_back("CMenuItem.InsertIn " + H(*item) + " 20 1");
    // Compared before the further calls below, which would add lines to the log.
    EXPECT_EQ(Calls(), expected) << c.menu << "/" << c.position;
    if (c.inserted) {
      // Positions count from 1 and Items from 0, so position 1 is found at Items(0).
      EXPECT_EQ(host->HostMenu(20)->Items(0), item->GetMenuItem());
      // Sitting directly in a host menu gives no owner; the item still has to be deleted here.
      EXPECT_EQ(item->GetOwner(), 0);
    }
    delete item;
  }
}

TEST_F(MenuItemTest, SubItemsReachTheMenuOnlyThroughTheirParent) {
  CMenuItem* parent = CMenuItem::Create(addIn.get(), 200, u"Tester", 20, 1);
  // Drops the parent's own InsertIn, which would otherwise make the count below 1.
  ClearLog();
  CMenuItem* sub = parent->AddItem(addIn.get(), 206, u"Import");
  EXPECT_EQ(CountOf("CMenuItem.InsertIn"), 0);
  EXPECT_EQ(CallsOf("CMenuItem.Add"), std::vector<std::string>{"CMenuItem.Add " + H(*parent) + " " + H(*sub)});
  EXPECT_EQ(sub->GetOwner(), parent->GetHandle());
  EXPECT_EQ(sub->GetMenuItem()->Parent(), parent->GetMenuItem());

  // An owned item is left to the host; the parent goes, and the host deletes the sub-item
  // through "DelObject", which sends no "DelLink" back.
  const std::string p = H(*parent), s = H(*sub);
  // The handle texts were taken beforehand, since both objects are gone when the log is compared.
  ClearLog();
  // The sub-item goes first: its owner is the parent, so the call only asks and leaves it alive.
  // After the parent's deletion the pointer would no longer be valid.
  CMenuItem::DeleteIfNotOwned(sub);
  CMenuItem::DeleteIfNotOwned(parent);
  EXPECT_THAT(Calls(), ElementsAre("CMenuItem.GetOwner " + s, "CMenuItem.GetOwner " + p, "CMenuItem.DelLink " + p));
  EXPECT_EQ(host->ObjectCount(), 1);  // the add-in's own link
}

TEST_F(MenuItemTest, AClickReachesTheReceiverWithTheItemsCommand) {
  CMenuItem* item = CMenuItem::Create(addIn.get(), 205, u"Import", 20, 1);
  // Fetched before the log is cleared, so that the log shows just what the click causes.
  Vcl::Menus::TMenuItem* hostItem = item->GetMenuItem();
  ClearLog();
  hostItem->Click();
  EXPECT_THAT(addIn->Commands, ElementsAre(205));
  // The proxy stores no command of its own; the click asks the host for it and passes on 205.
  EXPECT_THAT(Calls(), ElementsAre("CMenuItem.GetCommand " + H(*item)));
  delete item;
}

TEST_F(MenuItemTest, ItemsTheHostMadeHaveNoReceiverAndAreDeletedWithoutDelLink) {
  auto newObject = reinterpret_cast<AW::ProxyEntry::NewObject>(KW::GetFunction("CMenuItem", "NewObject"));
  auto delObject = reinterpret_cast<AW::ProxyEntry::DelObject>(KW::GetFunction("CMenuItem", "DelObject"));
  auto click = reinterpret_cast<AW::ProxyEntry::Click>(KW::GetFunction("CMenuItem", "Click"));
  ASSERT_TRUE(newObject && delObject && click);
  // A handle other than 0 is taken over as it is, without a NewLink.
  void* obj = newObject(4711);
  auto* item = static_cast<CMenuItem*>(obj);
  EXPECT_EQ(item->GetHandle(), 4711);
  EXPECT_EQ(item->Receiver(), nullptr);
  // Without a receiver the click ends early: not even GetCommand appears in the log.
  click(obj);
  // Deletes the object although its handle is still 4711, so item and obj are invalid from here
  // on.
  delObject(obj);
  delObject(nullptr);
  EXPECT_THAT(Calls(), IsEmpty());
}

TEST_F(MenuItemTest, TheProxyRuleLinksOnlyAnUnlinkedItemWithCreateFlagOne) {
  // A host object without an add-in item, to be adopted by the second case.
  int32_t existing = host->NewHandle(std::make_unique<Tavero::CMenuItemTwin>(nullptr));
  struct Case {
    int32_t handle;
    int flag;
    bool links;
    bool releases;
  };
  // Handle 0 with flag 1 links and later releases. An existing handle with flag 1 is only adopted,
  // yet still released. Handle 0 with flag 0 stays 0, which leaves nothing to release.
  for (const Case& c : {Case{0, 1, true, true}, Case{existing, 1, false, true}, Case{0, 0, false, false}}) {
    ClearLog();
    { CMenuItem item(c.handle, c.flag); }
    // The item's scope has ended, so the log holds the destructor's call as well.
    EXPECT_EQ(CountOf("CMenuItem.NewLink"), c.links ? 1 : 0) << c.handle << "/" << c.flag;
    EXPECT_EQ(CountOf("CMenuItem.DelLink"), c.releases ? 1 : 0) << c.handle << "/" << c.flag;
  }
  // The adopting item's release removed the host object too.
  EXPECT_FALSE(host->HasObject(existing));
}

TEST_F(MenuItemTest, DeleteIfNotOwnedToleratesNullAndSwallowsHostErrors) {
  CMenuItem::DeleteIfNotOwned(nullptr);
  EXPECT_THAT(Calls(), IsEmpty());
  // Null is turned away before any host function is looked up.
  EXPECT_EQ(Functions().Lookups().size(), 0u);
  // A host that fails while the item goes: the error stays inside.
  CMenuItem* item = CMenuItem::Create(addIn.get(), 205, u"Import", 0, 0);
  // Makes the owner query fail, so the deletion is never reached and the item is still valid
  // below.
  Functions().Remove("CMenuItem", "GetOwner");
  EXPECT_NO_THROW(CMenuItem::DeleteIfNotOwned(item));
  // With handle 0 the destructor makes no host call.
  item->ResetHandle();
  delete item;
}

TEST_F(MenuItemTest, AnEmptyCaptionIsPassedAsAnEmptyText) {
  CMenuItem item(addIn.get(), 205, u"", 0, 0);
  // The line ends in the separator followed by the empty caption, so the call is made and not
  // skipped.
  EXPECT_EQ(CallsOf("CMenuItem.SetCaption"), std::vector<std::string>{"CMenuItem.SetCaption " + H(item) + " "});
  item.SetEnabled(false);
  EXPECT_FALSE(item.GetMenuItem()->Enabled());
}

TEST_F(MenuItemTest, EveryOperationLooksItsFunctionUpOnce) {
  CMenuItem* a = CMenuItem::Create(addIn.get(), 1, u"a", 20, 1);
  CMenuItem* b = CMenuItem::Create(addIn.get(), 2, u"b", 20, 2);
  // Two items went through each of these functions; a count of 1 shows that the second reused the
  // pointer found for the first.
  for (const char* method : {"NewLink", "SetCommand", "SetCaption", "InsertIn"})
    EXPECT_EQ(Functions().LookupCount(std::string("CMenuItem.") + method), 1) << method;
  delete a;
  delete b;
  EXPECT_EQ(Functions().LookupCount("CMenuItem.DelLink"), 1);
}

TEST_F(MenuItemTest, TheHostRaisesOnAnUnknownHandle) {
  // Flag 0 accepts 999 unchecked, so the constructor succeeds and the first host call raises. The
  // item is on the heap so that its destructor can throw inside EXPECT_THROW and not at the end of
  // the scope.
  auto* item = new CMenuItem(999, 0);
  EXPECT_THROW(item->SetCommand(3), System::Sysutils::Exception);
  // The release reaches the caller too.
  EXPECT_THROW(delete item, System::Sysutils::Exception);
}

}  // namespace
