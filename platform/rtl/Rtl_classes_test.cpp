/*
 * Tests how components, lists, collections and counted interfaces own, free and report on their
 * objects. Helper classes make hidden events visible: probes write notices and destructor runs
 * into a shared log, and counters or flags record updates and frees. Tests clear the log or
 * counter after setup, so that only the step under test is compared. Objects made with new usually
 * belong to an owner, a list or a counted reference, and the explicit deletes are for objects
 * without one or for testing an early free.
 */
#include "platform/rtl/Rtl_classes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace System;
using namespace System::Classes;

namespace {

std::string U8(const UnicodeString& s) { return s.ToUtf8(); }

// A component that records what it sees into a shared log.
class TProbe : public TComponent {
  PLATFORM_COMPONENT_CLASS(TProbe, TComponent, "TProbe")
 public:
  // The defaults let a probe be built from an owner alone, as CreateByClassReference does through
  // the class reference.
  explicit TProbe(TComponent* owner, std::vector<std::string>* log = nullptr, const char* tag = "")
      : TComponent(owner), log_(log), tag_(tag) {}
  ~TProbe() override {
    // Runs before the TComponent destructor, so "free a" is logged ahead of the removal notices
    // for a and ahead of the frees of what a owns.
    if (log_) log_->push_back(std::string("free ") + tag_);
  }
  void Notification(TComponent* c, TOperation op) override {
    TComponent::Notification(c, op);
    if (log_ && c != this) {
      // Insertion is told from the TComponent constructor and removal from its destructor:
      // only the TComponent part of c exists then, so it is named by its position.
      log_->push_back(std::string(tag_) + (op == opInsert ? " sees insert #" : " sees remove #") +
                      std::to_string(c->ComponentIndex()));
    }
    // Works without a log too, and compares the address only, since c is already partly destroyed
    // here.
    if (op == opRemove && c == watched) watched = nullptr;
  }
  TComponent* watched = nullptr;

 private:
  // Not owned; null turns logging off. The vector must outlive the probe, because the destructor
  // still writes to it.
  std::vector<std::string>* log_;
  const char* tag_;
};

// Runs f and returns the message of the E it throws. If f returns normally the result is "no
// error", so a missing exception shows up as a text mismatch; an exception of another type passes
// through and fails the test.
template <class E, class F>
std::string ErrorText(F f) {
  try {
    f();
  } catch (E& e) {
    return U8(e.Message);
  }
  return "no error";
}

}  // namespace

TEST(Persistent, AssignWithoutHandlerRaises) {
  TPersistent a, b;
  EXPECT_EQ(ErrorText<System::Sysutils::EConvertError>([&] { a.Assign(&b); }),
            "Cannot assign a TPersistent to a TPersistent");
  TComponent c(nullptr);
  // A null source has no class to name, so the text says "nil" in its place.
  EXPECT_EQ(ErrorText<System::Sysutils::EConvertError>([&] { c.Assign(nullptr); }),
            "Cannot assign a nil to a TComponent");
}

TEST(Component, OwnerFreesItsComponentsLastFirst) {
  std::vector<std::string> log;
  auto* root = new TProbe(nullptr, &log, "root");
  auto* a = new TProbe(root, &log, "a");
  new TProbe(root, &log, "b");
  new TProbe(a, &log, "a1");
  EXPECT_EQ(root->ComponentCount(), 2);
  EXPECT_EQ(a->Owner(), root);
  EXPECT_EQ(a->ComponentIndex(), 0);
  EXPECT_EQ(root->ComponentIndex(), -1);
  // Drops the insert notices from setup, leaving only the order of destruction to compare.
  log.clear();
  TObject::Free(root);
  // root logs first because its own destructor body runs before its components are freed. Then b
  // (index 1) goes before a (index 0), and a logs before the a1 it owns. No removal notices are
  // expected between them.
  EXPECT_EQ(log, (std::vector<std::string>{"free root", "free b", "free a", "free a1"}));
}

TEST(Component, FreeingAChildTellsTheOwnerAndSiblings) {
  std::vector<std::string> log;
  // Declared after log, so root and the b it still owns are destroyed while log exists.
  TProbe root(nullptr, &log, "root");
  auto* a = new TProbe(&root, &log, "a");
  auto* b = new TProbe(&root, &log, "b");
  // Creating a tells root. Creating b tells a first, then root. The new component logs nothing
  // itself, because its TProbe part does not exist while the TComponent constructor runs.
  EXPECT_EQ(log, (std::vector<std::string>{"root sees insert #0", "a sees insert #1", "root sees insert #1"}));
  log.clear();
  b->watched = a;
  delete a;
  // Both notices still give index 0, so a must stay in the owner's list until they have been sent.
  EXPECT_EQ(log, (std::vector<std::string>{"free a", "b sees remove #0", "root sees remove #0"}));
  EXPECT_EQ(b->watched, nullptr);
  EXPECT_EQ(root.ComponentCount(), 1);
  EXPECT_EQ(root.Components(0), b);
  EXPECT_EQ(ErrorText<EListError>([&] { root.Components(1); }), "List index out of bounds (1)");
}

// Siblings hear of a removal through their shared owner. These two have different owners, so
// FreeNotification is the only link between them.
TEST(Component, FreeNotificationAcrossOwners) {
  TProbe left(nullptr), right(nullptr);
  auto* target = new TProbe(&left);
  auto* watcher = new TProbe(&right);
  watcher->watched = target;
  target->FreeNotification(watcher);
  EXPECT_TRUE(target->ComponentState().Contains(csFreeNotification));
  delete target;
  EXPECT_EQ(watcher->watched, nullptr);

  // After RemoveFreeNotification the partner is no longer told.
  auto* t2 = new TProbe(nullptr);
  watcher->watched = t2;
  t2->FreeNotification(watcher);
  t2->RemoveFreeNotification(watcher);
  delete t2;
  // The old address still being there proves that no notice came. It is only compared, not
  // dereferenced, and is cleared next.
  EXPECT_NE(watcher->watched, nullptr);
  watcher->watched = nullptr;

  // Freeing the watcher first leaves no dangling partner behind.
  auto* t3 = new TProbe(nullptr);
  auto* w3 = new TProbe(nullptr);
  t3->FreeNotification(w3);
  delete w3;
  delete t3;  // must not notify the freed watcher (ASan build checks)
}

TEST(Component, NameRules) {
  TComponent root(nullptr);
  auto* a = new TComponent(&root);
  auto* b = new TComponent(&root);
  a->SetName(u"Button1");
  EXPECT_EQ(root.FindComponent(u"BUTTON1"), a);  // ignores case
  EXPECT_EQ(root.FindComponent(u""), nullptr);
  EXPECT_EQ(root.FindComponent(u"Button2"), nullptr);

  // The message quotes the rejected name as it was passed in, not the spelling already in use. The
  // refused call must leave b unnamed, as the next check shows.
  EXPECT_EQ(ErrorText<EComponentError>([&] { b->SetName(u"button1"); }),
            "A component named button1 already exists");
  EXPECT_TRUE(b->Name().IsEmpty());
  // Covers a leading digit, a space, a hyphen, a dot and a symbol that is not a letter.
  for (const char16_t* bad : {u"1abc", u"a b", u"a-b", u"a.b", u"x\u00a7"})
    EXPECT_THROW(b->SetName(bad), EComponentError) << U8(bad);
  // A leading underscore, digits after the first character and letters outside ASCII are accepted.
  for (const char16_t* good : {u"_x", u"abc1", u"A_2", u"St\u00e4rke"}) {
    b->SetName(good);
    EXPECT_EQ(b->Name(), UnicodeString(good));
  }
  a->SetName(u"BUTTON1");  // changing only the case of one's own name is allowed
  EXPECT_EQ(U8(a->Name()), "BUTTON1");
  a->SetName(u"");  // several unnamed components are fine
  b->SetName(u"");
  EXPECT_EQ(root.FindComponent(u"BUTTON1"), nullptr);

  // Without owner only the identifier rule applies.
  TComponent lone(nullptr);
  lone.SetName(u"Lone");
  EXPECT_THROW(lone.SetName(u"9"), EComponentError);

  // Moving a named component into an owner that has the name already is refused.
  TComponent other(nullptr);
  auto* dup = new TComponent(&other);
  dup->SetName(u"Same");
  auto* have = new TComponent(&root);
  have->SetName(u"same");
  // "Same" and "same" clash because names are compared without case. The check must come before
  // dup leaves its old owner, so a refused move changes nothing and other still frees dup.
  EXPECT_THROW(root.InsertComponent(dup), EComponentError);
  EXPECT_EQ(dup->Owner(), &other);
}

TEST(Component, InsertRemoveAndIndex) {
  TComponent a(nullptr), b(nullptr);
  auto* c = new TComponent(&a);
  auto* d = new TComponent(&a);
  b.InsertComponent(c);  // leaves the old owner
  EXPECT_EQ(c->Owner(), &b);
  EXPECT_EQ(a.ComponentCount(), 1);
  b.RemoveComponent(c);
  EXPECT_EQ(c->Owner(), nullptr);
  EXPECT_EQ(b.ComponentCount(), 0);
  // RemoveComponent gives ownership back to the caller, so nothing else would free c.
  delete c;

  auto* e = new TComponent(&a);
  // a holds d at 0 and e at 1; moving e to 0 pushes d to 1.
  e->SetComponentIndex(0);
  EXPECT_EQ(a.Components(0), e);
  EXPECT_EQ(a.Components(1), d);
  // An index past the end is clamped to the last place, here 1, and does not raise.
  e->SetComponentIndex(99);
  EXPECT_EQ(a.Components(1), e);
  a.DestroyComponents();
  EXPECT_EQ(a.ComponentCount(), 0);
}

TEST(Component, StateTagAndDesignFlag) {
  TComponent root(nullptr);
  EXPECT_TRUE(root.ComponentState().Empty());
  // Must come before the child is created, since the design flag is passed on at insertion.
  root.SetComponentState(TComponentState() << csDesigning << csLoading);
  auto* child = new TComponent(&root);
  EXPECT_TRUE(child->ComponentState().Contains(csDesigning));  // inherited on insert
  EXPECT_FALSE(child->ComponentState().Contains(csLoading));
  root.Loaded();
  EXPECT_FALSE(root.ComponentState().Contains(csLoading));
  EXPECT_TRUE(root.ComponentState().Contains(csDesigning));

  // The value needs 47 bits, so a tag cut to 32 bits would fail. The full width is what lets a tag
  // hold a pointer, as checked next.
  child->SetTag(static_cast<NativeInt>(0x7FFFFFFFFFFFLL));
  EXPECT_EQ(child->Tag(), NativeInt(0x7FFFFFFFFFFFLL));
  int x = 0;
  child->SetTag(reinterpret_cast<NativeInt>(&x));
  EXPECT_EQ(reinterpret_cast<int*>(child->Tag()), &x);

  // The destroying flag is set before the derived destructors run.
  struct TSeeState : TComponent {
    using TComponent::TComponent;
    bool* seen = nullptr;
    ~TSeeState() override { *seen = ComponentState().Contains(csDestroying); }
  };
  bool seen = false;
  auto* s = new TSeeState(&root);
  // The destructor writes through this pointer without a null check, so it must be set before
  // Free.
  s->seen = &seen;
  TObject::Free(s);
  EXPECT_TRUE(seen);
}

TEST(Component, CreateByClassReference) {
  TComponent root(nullptr);
  TClass cls = __classid(TProbe);
  TObject* obj = cls->Create(&root);
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(U8(obj->ClassName()), "TProbe");
  EXPECT_EQ(static_cast<TComponent*>(obj)->Owner(), &root);
  EXPECT_TRUE(obj->InheritsFrom(__classid(TComponent)));
  EXPECT_EQ(__classid(TPersistent)->Create(nullptr), nullptr);  // not creatable by reference
}

TEST(List, OperationsAndErrors) {
  int v[5] = {};
  TList l;
  EXPECT_EQ(l.Add(&v[0]), 0);
  l.Add(&v[1]);
  l.Insert(0, &v[2]);
  // Inserting at an index equal to Count appends. The list is now v2, v0, v1, v3.
  l.Insert(3, &v[3]);
  EXPECT_EQ(l.Count(), 4);
  EXPECT_EQ(l.Items(0), &v[2]);
  EXPECT_EQ(l.IndexOf(&v[3]), 3);
  EXPECT_EQ(l.IndexOf(&v[4]), -1);
  // Gives v3, v0, v1, v2. Move(0, 2) then takes v3 out and puts it back at index 2: v0, v1, v3,
  // v2.
  l.Exchange(0, 3);
  EXPECT_EQ(l.First(), &v[3]);
  EXPECT_EQ(l.Last(), &v[2]);
  l.Move(0, 2);
  EXPECT_EQ(l.Items(2), &v[3]);
  EXPECT_EQ(l.Remove(&v[3]), 2);
  EXPECT_EQ(l.Remove(&v[3]), -1);
  l.Delete(0);
  EXPECT_EQ(l.Count(), 2);
  l.Add(nullptr);
  // Pack drops the null entry just added, leaving v1 and v2.
  l.Pack();
  EXPECT_EQ(l.Count(), 2);
  // With two items, valid indexes are 0 and 1, and Insert also accepts 2. Each call here goes just
  // past or well outside those limits.
  for (auto f : std::vector<std::function<void()>>{
           [&] { l.Items(2); }, [&] { l.Delete(-1); }, [&] { l.Insert(3, nullptr); },
           [&] { l.Exchange(0, 5); }, [&] { l.Move(0, 2); }, [&] { l.SetItems(7, nullptr); }})
    EXPECT_THROW(f(), EListError);
  EXPECT_EQ(ErrorText<EListError>([&] { l.Items(5); }), "List index out of bounds (5)");
  l.Clear();
  EXPECT_EQ(l.Count(), 0);
}

TEST(List, SortIsStable) {
  struct P {
    int key, seq;
  } ps[] = {{2, 0}, {1, 1}, {2, 2}, {0, 3}, {1, 4}};
  TList l;
  for (P& p : ps) l.Add(&p);
  l.Sort([](void* a, void* b) { return static_cast<P*>(a)->key - static_cast<P*>(b)->key; });
  std::vector<int> seq;
  for (int i = 0; i < l.Count(); ++i) seq.push_back(static_cast<P*>(l.Items(i))->seq);
  // Keys in order are 0, 1, 1, 2, 2. Equal keys keep their order of adding: 1 before 4 for key 1,
  // and 0 before 2 for key 2.
  EXPECT_EQ(seq, (std::vector<int>{3, 1, 4, 0, 2}));
}

TEST(ObjectList, OwnsAndExtracts) {
  int live = 0;
  struct TCounted : TObject {
    int* live;
    explicit TCounted(int* l) : live(l) { ++*live; }
    ~TCounted() override { --*live; }
  };
  {
    TObjectList l;
    auto* a = new TCounted(&live);
    l.Add(a);
    l.Add(new TCounted(&live));
    l.Add(new TCounted(&live));
    EXPECT_EQ(live, 3);
    l.Delete(2);
    EXPECT_EQ(live, 2);
    EXPECT_EQ(l.Extract(a), a);  // extracted, not freed
    EXPECT_EQ(live, 2);
    // Extract handed a back to the caller, so the list no longer frees it. One object is left, at
    // index 0.
    delete a;
    // live goes from 1 to 2 for the new object and back to 1 when the old one is freed.
    l.SetItems(0, new TCounted(&live));  // the replaced object is freed
    EXPECT_EQ(live, 1);
  }
  EXPECT_EQ(live, 0);
  {
    TObjectList l(false);
    // Destroyed before l, as it is declared later, so the list ends while holding the address of a
    // dead object. A list that does not own must not touch it.
    TCounted keep(&live);
    l.Add(&keep);
  }
  EXPECT_EQ(live, 0);
}

TEST(ComponentList, FreedComponentsLeave) {
  TComponent owner(nullptr);
  auto* a = new TComponent(&owner);
  auto* b = new TComponent(&owner);
  {
    TComponentList l(false);
    l.Add(a);
    l.Add(b);
    // The list removes the entry by itself; without that, Items(0) would be a dangling pointer.
    delete a;
    ASSERT_EQ(l.Count(), 1);
    EXPECT_EQ(l.Items(0), b);
    l.Remove(b);
    EXPECT_EQ(b->Owner(), &owner);  // not owning: removal keeps it alive
    // Added again so that the list is destroyed while it still holds b, which is the case the
    // delete below depends on.
    l.Add(b);
  }
  delete b;  // the list is gone; freeing must not reach it

  auto* c = new TComponent(nullptr);
  {
    TComponentList owning;  // owning by default: frees what is left
    // c has no owner, so the list is the one that frees it; a delete here as well would free it
    // twice.
    owning.Add(c);
  }
}

namespace {

class TColItem : public TCollectionItem {
  PLATFORM_ITEM_CLASS(TColItem, TCollectionItem, "TColItem")
 public:
  explicit TColItem(TCollection* c) : TCollectionItem(c) {}
  UnicodeString Caption;
  void Assign(TPersistent* source) override {
    // A null source or an item of another class fails the cast and goes to the base, which raises
    // the conversion error.
    if (auto* o = dynamic_cast<TColItem*>(source)) {
      Caption = o->Caption;
      return;
    }
    TCollectionItem::Assign(source);
  }
  UnicodeString GetDisplayName() override { return Caption.IsEmpty() ? TCollectionItem::GetDisplayName() : Caption; }
};

class TCountingCollection : public TCollection {
 public:
  using TCollection::TCollection;
  int updates = 0;
  // Clears here because, once this destructor ends, virtual calls reach TCollection's Update
  // instead of the counting override.
  ~TCountingCollection() override { Clear(); }

 protected:
  void Update(TCollectionItem*) override { ++updates; }
};

}  // namespace

TEST(Collection, ItemsIdsIndexAndUpdates) {
  TCountingCollection col(__classid(TColItem));
  EXPECT_EQ(col.ItemClass(), __classid(TColItem));
  auto* a = static_cast<TColItem*>(col.Add());
  auto* b = static_cast<TColItem*>(col.Add());
  a->Caption = u"a";
  b->Caption = u"b";
  EXPECT_EQ(col.Count(), 2);
  EXPECT_EQ(a->Collection(), &col);
  EXPECT_EQ(a->ID(), 0);
  EXPECT_EQ(b->ID(), 1);
  EXPECT_EQ(b->Index(), 1);
  EXPECT_EQ(U8(a->DisplayName()), "a");
  // One update for each Add; Caption is a plain field, so setting it is not counted.
  EXPECT_EQ(col.updates, 2);

  auto* c = static_cast<TColItem*>(col.Insert(0));
  EXPECT_EQ(c->Index(), 0);
  // IDs follow the order of creation, not position: the item at index 0 has ID 2.
  EXPECT_EQ(c->ID(), 2);
  EXPECT_EQ(U8(c->DisplayName()), "TColItem");
  EXPECT_EQ(col.Items(1), a);
  EXPECT_EQ(col.FindItemID(1), b);
  EXPECT_EQ(col.FindItemID(7), nullptr);

  col.updates = 0;
  col.BeginUpdate();
  col.Delete(0);
  col.Add();
  // Nested pairs count depth. The inner EndUpdate only brings it from 2 to 1; the outer one
  // reaches 0 and sends a single update for both the delete and the add.
  col.BeginUpdate();
  col.EndUpdate();
  EXPECT_EQ(col.updates, 0);
  col.EndUpdate();
  EXPECT_EQ(col.updates, 1);

  EXPECT_THROW(col.Items(3), EListError);
  EXPECT_THROW(col.Delete(-1), EListError);

  delete a;  // an item freed on its own leaves the collection
  EXPECT_EQ(col.Count(), 2);
  EXPECT_EQ(col.Items(0), b);

  // Moving an item to another collection.
  TCollection other(__classid(TColItem));
  b->SetCollection(&other);
  EXPECT_EQ(col.Count(), 1);
  EXPECT_EQ(other.Items(0), b);
  // The new collection numbers its items itself, so b's ID changes from 1 to 0. An ID is not
  // stable across a move.
  EXPECT_EQ(b->ID(), 0);
}

TEST(Collection, AssignCopiesItemByItem) {
  TCollection src(__classid(TColItem)), dst(__classid(TColItem));
  static_cast<TColItem*>(src.Add())->Caption = u"x";
  static_cast<TColItem*>(src.Add())->Caption = u"y";
  // Assign must replace this item; adding to it would give a count of 3.
  dst.Add();
  dst.Assign(&src);
  ASSERT_EQ(dst.Count(), 2);
  EXPECT_EQ(U8(static_cast<TColItem*>(dst.Items(1))->Caption), "y");
  EXPECT_NE(dst.Items(0), src.Items(0));
  TPersistent p;
  EXPECT_THROW(dst.Assign(&p), System::Sysutils::EConvertError);

  TCollection plain(__classid(TCollectionItem));
  TCollectionItem* item = plain.Add();
  EXPECT_EQ(item->GetOwner(), &plain);
  // SetItems copies into the item already at that index through Assign, so item stays with plain.
  // Its class fails the cast in TColItem::Assign.
  EXPECT_THROW(dst.SetItems(0, item), System::Sysutils::EConvertError);  // TColItem cannot take it

  TPersistent owner;
  TOwnedCollection owned(&owner, __classid(TColItem));
  EXPECT_EQ(owned.Owner(), &owner);
  EXPECT_EQ(src.Owner(), nullptr);

  // The wrong class is accepted at construction and is reported only when an item has to be
  // created.
  TCollection bad(__classid(TPersistent));  // no item class
  EXPECT_THROW(bad.Add(), System::Sysutils::EInvalidOperation);
}

namespace {

// Virtual inheritance gives a class with several of these interfaces one shared IInterface part,
// so converting to IInterface is not ambiguous. The IDs differ in just one field, so a lookup must
// compare the whole value.
struct IGreeter : virtual IInterface {
  static constexpr TGUID IID{0x1A2B3C4D, 0x0001, 0x0002, {1, 2, 3, 4, 5, 6, 7, 8}};
  virtual UnicodeString Greet() = 0;
};
struct ICounter : virtual IInterface {
  static constexpr TGUID IID{0x1A2B3C4D, 0x0001, 0x0003, {1, 2, 3, 4, 5, 6, 7, 8}};
  virtual int Next() = 0;
};
struct IOther : virtual IInterface {
  static constexpr TGUID IID{0x1A2B3C4D, 0x0001, 0x0004, {1, 2, 3, 4, 5, 6, 7, 8}};
};

class TGreeter : public TInterfacedObject, public IGreeter, public ICounter {
 public:
  explicit TGreeter(bool* freed) : freed_(freed) {}
  ~TGreeter() override { *freed_ = true; }
  int QueryInterface(const TGUID& iid, void** obj) override {
    // Only the interfaces listed here can be found by query. IOther is not listed, so asking for
    // it fails and leaves the reference empty.
    return QueryInterfaces<IGreeter, ICounter>(this, iid, obj);
  }
  UnicodeString Greet() override { return u"hi"; }
  int Next() override { return ++n_; }

 private:
  bool* freed_;
  int n_ = 0;
};

}  // namespace

TEST(Interfaces, CountedReferencesAndQuery) {
  bool freed = false;
  {
    DelphiInterface<IGreeter> g(new TGreeter(&freed));
    EXPECT_EQ(U8(g->Greet()), "hi");
    DelphiInterface<ICounter> c;
    ASSERT_TRUE(g.Supports(c));
    EXPECT_EQ(c->Next(), 1);
    DelphiInterface<IOther> o;
    EXPECT_FALSE(Supports(g, o));
    EXPECT_FALSE(o);
    DelphiInterface<IInterface> base = g;  // widening keeps the object
    DelphiInterface<IGreeter> copy = g;
    // g, c, base and copy each hold a reference. After g and c let go, base and copy keep the
    // object alive until the block ends.
    g = nullptr;
    c.Release();
    EXPECT_FALSE(freed);
    EXPECT_EQ(U8(copy->Greet()), "hi");
  }
  EXPECT_TRUE(freed);
}

TEST(GenericList, TypedOperations) {
  System::Generics::Collections::TList<UnicodeString> l;
  l.Add(u"b");
  l.Insert(0, u"a");
  l.Add(u"c");
  EXPECT_EQ(l.IndexOf(u"c"), 2);
  EXPECT_TRUE(l.Contains(u"b"));
  // a, b, c becomes c, a, b. Removing "a" leaves two items, so index 2 is out of range, which this
  // list reports with a different exception class than the untyped TList.
  l.Move(2, 0);
  EXPECT_EQ(U8(l[0]), "c");
  l.Remove(u"a");
  EXPECT_EQ(l.Count(), 2);
  EXPECT_THROW(l.Items(2), System::Sysutils::EArgumentOutOfRangeException);
}

namespace {

// A control-like component whose caption follows its name while they are equal.
class TCaptioned : public TComponent {
 public:
  using TComponent::TComponent;
  UnicodeString Caption;
  void SetName(const UnicodeString& name) override {
    // Must be worked out before the base call, which changes Name(). A new component follows as
    // well, since its name and caption are both empty.
    bool follow = !ComponentState().Contains(csLoading) && Caption == Name();
    TComponent::SetName(name);
    // Reached only if the base accepted the name, so a refused name leaves the caption alone.
    if (follow) Caption = name;
  }
};

}  // namespace

TEST(Component, NameHookLetsCaptionFollow) {
  TComponent form(nullptr);
  auto* b = new TCaptioned(&form);
  b->SetName(u"Button1");
  EXPECT_EQ(U8(b->Caption), "Button1");
  b->SetName(u"OkButton");
  EXPECT_EQ(U8(b->Caption), "OkButton");
  // Caption and name now differ, which ends the following for later renames.
  b->Caption = u"&OK";
  b->SetName(u"Ok");
  EXPECT_EQ(U8(b->Caption), "&OK");
  auto* c = new TCaptioned(&form);
  c->SetComponentState(TComponentState() << csLoading);
  c->SetName(u"Loaded1");
  EXPECT_TRUE(c->Caption.IsEmpty());
  EXPECT_THROW(c->SetName(u"ok"), EComponentError);  // the rule still runs first
}
