#include "base/Btl_elements.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records its destruction in a shared log. TObject comes first, so the AElement part does
// not start at the object's address: deleting through AElement* must adjust the pointer.
class Counted : public TObject, public BTL::AElement {
 public:
  Counted(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  ~Counted() override { log_.push_back(name_); }
  const std::string& name() const { return name_; }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

std::string NameOf(BTL::AElement* e) { return e ? dynamic_cast<Counted*>(e)->name() : "(null)"; }

TEST(ElementVector, OwnsItsElementsAndDeletesThemInListOrder) {
  std::vector<std::string> log;
  {
    BTL::CElementVector v;
    EXPECT_EQ(v.GetCount(), 0);
    v.AddElement(new Counted(log, "c"));
    v.AddElement(nullptr);
    v.AddElement(new Counted(log, "a"));
    v.AddElement(new Counted(log, "b"));
    ASSERT_EQ(v.GetCount(), 4);
    EXPECT_EQ(NameOf(v[0]), "c");
    EXPECT_EQ(v[1], nullptr);
    EXPECT_EQ(NameOf(v[3]), "b");
    EXPECT_TRUE(log.empty());
  }
  EXPECT_EQ(log, (std::vector<std::string>{"c", "a", "b"}));
}

TEST(ElementMap, LooksUpThroughParentsAndInnerEntriesHideOuterOnes) {
  std::vector<std::string> log;
  {
    BTL::CElementMap root(nullptr);
    EXPECT_EQ(root[u"x"], nullptr);
    EXPECT_EQ(root[u""], nullptr);

    root.AddElement(u"x", new Counted(log, "root.x"));
    root.AddElement(u"y", new Counted(log, "root.y"));
    BTL::CElementMap mid(&root);
    mid.AddElement(u"y", new Counted(log, "mid.y"));
    mid.AddElement(u"z", nullptr);
    BTL::CElementMap leaf(&mid);
    leaf.AddElement(u"w", new Counted(log, "leaf.w"));
    root.AddElement(u"z", new Counted(log, "root.z"));

    struct Case {
      const BTL::CElementMap& map;
      const char16_t* name;
      std::string expected;
    } cases[] = {
        {leaf, u"w", "leaf.w"},  {leaf, u"y", "mid.y"},  {leaf, u"x", "root.x"},  // two levels up
        {leaf, u"z", "(null)"},  // a stored null in between hides the root's entry
        {leaf, u"X", "(null)"},  // names are case-sensitive
        {mid, u"w", "(null)"},   {root, u"y", "root.y"}, {root, u"z", "root.z"},
    };
    for (const Case& c : cases) EXPECT_EQ(NameOf(c.map[c.name]), c.expected) << UnicodeString(c.name).ToUtf8();
  }
  // Each table deletes only its own elements, in ascending name order; the leaf goes first.
  EXPECT_EQ(log, (std::vector<std::string>{"leaf.w", "mid.y", "root.x", "root.y", "root.z"}));
}

TEST(ElementMap, ReplacingAnEntryHandsTheOldElementBackToTheCaller) {
  std::vector<std::string> log;
  auto* first = new Counted(log, "first");
  {
    BTL::CElementMap map(nullptr);
    map.AddElement(u"k", first);
    map.AddElement(u"k", new Counted(log, "second"));
    EXPECT_EQ(NameOf(map[u"k"]), "second");
  }
  EXPECT_EQ(log, (std::vector<std::string>{"second"}));
  delete first;
  EXPECT_EQ(log.back(), "first");
}

}  // namespace
