#include "system/Btl_objectlinks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Message : BTL::ANotifyMessage {};

// A dependant that logs its calls under its name; an optional action runs inside the
// change handler.
class Watcher : public TObject {
 public:
  Watcher(std::vector<std::string>& log, std::string name, bool notify = true, bool changed = true)
      : log_(log), name_(std::move(name)) {
    if (notify) link.OnNotify = BTL::AObjectLink::FPtr_Notify(this, &Watcher::Notified);
    if (changed) link.OnChanged = BTL::AObjectLink::FPtr_Changed(this, &Watcher::Changed);
  }
  void Notified(BTL::ANotifyMessage* m) { log_.push_back(name_ + (dynamic_cast<Message*>(m) ? ":notify" : ":?")); }
  void Changed(void* p) {
    log_.push_back(name_ + ":changed" + (p == this ? "(me)" : ""));
    if (during) during();
  }

  BTL::AObjectLink link;
  std::function<void()> during;

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

TEST(ObjectLinks, MembersAreCalledOnceByTheirSetHandlers) {
  std::vector<std::string> log;
  BTL::CObjectLinks links;
  Watcher both(log, "both"), changedOnly(log, "changed", false, true), none(log, "none", false, false);
  for (Watcher* w : {&both, &changedOnly, &none}) w->link.Subscribe(&links);
  links.Add(&both.link);  // already a member
  links.Add(nullptr);
  both.link.Subscribe(&links);

  Message m;
  links.Notify(&m);
  EXPECT_EQ(log, std::vector<std::string>{"both:notify"});
  log.clear();
  links.Changed(&both);
  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, (std::vector<std::string>{"both:changed(me)", "changed:changed"}));
}

TEST(ObjectLinks, LinksMoveDetachAndOutliveTheirSet) {
  std::vector<std::string> log;
  BTL::CObjectLinks a;
  Watcher w(log, "w");
  {
    BTL::CObjectLinks b;
    w.link.Subscribe(&a);
    b.Add(&w.link);  // moves from a to b
    EXPECT_EQ(w.link.getLinks(), &b);
    a.Changed(nullptr);
    EXPECT_TRUE(log.empty());
    b.Changed(nullptr);
    EXPECT_EQ(log.size(), 1u);

    a.Remove(&w.link);  // not a member of a: nothing
    EXPECT_EQ(w.link.getLinks(), &b);
  }
  EXPECT_EQ(w.link.getLinks(), nullptr);  // the set went first
  w.link.Subscribe(&a);
  w.link.Subscribe(nullptr);
  EXPECT_EQ(w.link.getLinks(), nullptr);
  log.clear();
  a.Changed(nullptr);
  EXPECT_TRUE(log.empty());

  // A destroyed link leaves its set.
  auto gone = std::make_unique<Watcher>(log, "gone");
  gone->link.Subscribe(&a);
  gone.reset();
  a.Changed(nullptr);
  EXPECT_TRUE(log.empty());
}

TEST(ObjectLinks, HandlersMayChangeTheSetTheyAreCalledFrom) {
  std::vector<std::string> log;
  auto links = std::make_unique<BTL::CObjectLinks>();
  std::vector<std::unique_ptr<Watcher>> w;
  for (int i = 0; i < 4; ++i) {
    w.push_back(std::make_unique<Watcher>(log, 'w' + std::to_string(i)));
    w.back()->link.Subscribe(links.get());
  }
  // Every handler removes, destroys and re-adds others; each remaining member runs once.
  Watcher late(log, "late");
  for (auto& x : w) {
    x->during = [&] {
      for (auto& y : w)
        if (y && y.get() != x.get()) y->link.Subscribe(nullptr);
      late.link.Subscribe(links.get());
    };
  }
  links->Changed(nullptr);
  EXPECT_EQ(log.size(), 1u);  // the first handler detached the others
  log.clear();
  links->Changed(nullptr);  // now the late one and the first caller's link
  EXPECT_EQ(log.size(), 2u);

  // A handler that destroys the set ends the walk safely.
  for (auto& x : w) x->during = nullptr;
  late.during = [&] { links.reset(); };
  for (auto& x : w) x->link.Subscribe(links.get());
  log.clear();
  links->Changed(nullptr);
  EXPECT_EQ(links, nullptr);
  EXPECT_EQ(late.link.getLinks(), nullptr);
  for (auto& x : w) EXPECT_EQ(x->link.getLinks(), nullptr);
}

}  // namespace
