// The object model of the runtime layer: TPersistent, TComponent (ownership, names,
// notifications), TList and its owning kin, TCollection, TInterfacedObject.
//
// Property convention (C++ has no properties; every class of the layer follows it):
//   read  a property P        -> P()              e.g. Count(), Owner(), Name(), Tag()
//   read  an indexed property -> P(i)             e.g. Components(i), Items(i), Strings(i)
//   write a property          -> SetP(v)          e.g. SetName(n), SetTag(t), SetSorted(b)
//   write an indexed property -> SetP(i, v)       e.g. SetItems(i, p), SetStrings(i, s)
//   events                    -> OnX() / SetOnX(closure)
// The original getter names with a Get prefix (GetCount, GetComponent, ...) are kept where
// code calls them.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/rtl/Rtl_closure.h"
#include "platform/rtl/Rtl_exception.h"
#include "platform/rtl/Rtl_object.h"
#include "platform/rtl/Rtl_set.h"
#include "platform/rtl/Rtl_typinfo.h"

namespace System::Classes {

using System::TObject;

namespace Detail {
// Stable bottom-up merge sort; safe with any compare function (no unguarded scans).
template <class T, class Less>
void MergeSort(std::vector<T>& v, Less less) {
  const size_t n = v.size();
  if (n < 2) return;
  std::vector<T> buf(n);
  for (size_t width = 1; width < n; width *= 2) {
    for (size_t lo = 0; lo < n; lo += 2 * width) {
      size_t mid = lo + width < n ? lo + width : n, hi = lo + 2 * width < n ? lo + 2 * width : n;
      size_t a = lo, b = mid, k = lo;
      while (a < mid && b < hi) buf[k++] = less(v[b], v[a]) ? v[b++] : v[a++];
      while (a < mid) buf[k++] = v[a++];
      while (b < hi) buf[k++] = v[b++];
    }
    v.swap(buf);
  }
}
}  // namespace Detail

// ---------------------------------------------------------------------------
class PLATFORM_API TPersistent : public TObject {
  PLATFORM_CLASS(TPersistent, TObject, "TPersistent")

 public:
  TPersistent() = default;
  ~TPersistent() override;

  // Copies from source: asks source->AssignTo(this); a null source or a pair nobody
  // handles raises EConvertError "Cannot assign a X to a Y".
  virtual void Assign(TPersistent* source);
  virtual TPersistent* GetOwner() { return nullptr; }

 protected:
  virtual void AssignTo(TPersistent* dest);
  [[noreturn]] void AssignError(TPersistent* source);
};

// ---------------------------------------------------------------------------
// Text alignment (controls, fields).
enum TAlignment : int { taLeftJustify, taRightJustify, taCenter };

enum TComponentStateElem : unsigned char {
  csLoading,
  csReading,
  csWriting,
  csDestroying,
  csDesigning,
  csAncestor,
  csUpdating,
  csFixups,
  csFreeNotification,
  csInline,
  csDesignInstance
};
using TComponentState = System::Set<TComponentStateElem, csLoading, csDesignInstance>;

enum TOperation { opInsert, opRemove };

class TComponent;
using TGetChildProc = System::TClosure<void(TComponent* Child)>;

// Component classes that can be created by reference declare PLATFORM_COMPONENT_CLASS and a
// constructor taking the owner; abstract ones use PLATFORM_CLASS.
// The owner is told of an insertion (opInsert) from the TComponent constructor and of a
// removal by freeing (opRemove) from the TComponent destructor: at those moments only the
// TComponent part of the component exists, so Notification handlers compare pointers and
// do not cast or call the component's own virtual functions. TObject::Free sets
// csDestroying (BeforeDestruction) before any destructor runs; a plain delete sets it in
// the TComponent destructor.
class PLATFORM_API TComponent : public TPersistent {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TComponent, TPersistent, "TComponent")

 public:
  // Inserts itself into the owner (null: no owner).
  explicit TComponent(TComponent* owner);
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;
  // Notifies the free-notification partners, frees the owned components (last first) and
  // leaves the owner.
  ~TComponent() override;
  void BeforeDestruction() override { Destroying(); }

  TComponent* Owner() const { return owner_; }
  TPersistent* GetOwner() override { return owner_; }

  const UnicodeString& Name() const { return name_; }
  // An identifier, unique among the owner's components ignoring case ("" allowed), else
  // EComponentError. Virtual: controls let their caption follow the name.
  virtual void SetName(const UnicodeString& name);

  NativeInt Tag() const { return tag_; }
  void SetTag(NativeInt tag) { tag_ = tag; }

  TComponentState ComponentState() const { return state_; }
  // Set by the form reader (csLoading, csReading) and by tests (csDesigning).
  void SetComponentState(TComponentState state) { state_ = state; }

  int ComponentCount() const { return static_cast<int>(components_.size()); }
  int GetComponentCount() const { return ComponentCount(); }
  // Out of range raises EListError.
  TComponent* Components(int index) const;
  TComponent* GetComponent(int index) const { return Components(index); }
  // Position in the owner's list; -1 without owner.
  int ComponentIndex() const;
  void SetComponentIndex(int index);
  // By name, ignoring case; null for "" or when absent.
  TComponent* FindComponent(const UnicodeString& name) const;

  void InsertComponent(TComponent* component);
  void RemoveComponent(TComponent* component);
  // Frees the owned components, last first.
  void DestroyComponents();
  // Marks this component and its owned tree as being destroyed.
  void Destroying();

  // The partner is notified (Notification(this, opRemove)) when this component is freed,
  // and this one when the partner is freed.
  void FreeNotification(TComponent* component);
  void RemoveFreeNotification(TComponent* component);

  // Called after reading from a stream: clears csLoading.
  virtual void Loaded();
  // Component inserted into or removed from the owner, or a free-notification partner
  // being freed; the base forwards it to the owned components.
  virtual void Notification(TComponent* component, TOperation operation);
  // The components streamed as children of this one (none by default).
  virtual void GetChildren(TGetChildProc proc, TComponent* root);

 protected:
  // Changes the name without validation.
  virtual void ChangeName(const UnicodeString& name) { name_ = name; }
  virtual void ValidateRename(TComponent* component, const UnicodeString& curName,
                              const UnicodeString& newName);
  virtual void ValidateInsert(TComponent*) {}
  virtual void SetChildOrder(TComponent*, int) {}

 private:
  void Insert(TComponent* component);
  void Remove(TComponent* component);
  void RemoveNotification(TComponent* component);

  TComponent* owner_ = nullptr;
  UnicodeString name_;
  NativeInt tag_ = 0;
  TComponentState state_;
  std::vector<TComponent*> components_;
  std::vector<TComponent*> freeNotifies_;
};

// ---------------------------------------------------------------------------
enum TListNotification { lnAdded, lnExtracted, lnDeleted };
using TListSortCompare = int (*)(void* item1, void* item2);

// A list of pointers. Index errors raise EListError "List index out of bounds (n)".
class PLATFORM_API TList : public TObject {
  PLATFORM_CLASS(TList, TObject, "TList")

 public:
  TList() = default;
  TList(const TList&) = delete;
  TList& operator=(const TList&) = delete;
  ~TList() override;

  int Add(void* item);
  void Insert(int index, void* item);
  void Delete(int index);
  // Index the item had, -1 when absent.
  int Remove(void* item);
  // Takes the item out without the lnDeleted notification; null when absent.
  void* Extract(void* item);
  int IndexOf(void* item) const;
  virtual void Clear();
  int Count() const { return static_cast<int>(items_.size()); }
  void SetCount(int count);
  void* Items(int index) const;
  void SetItems(int index, void* item);
  void* operator[](int index) const { return Items(index); }
  void* First() const { return Items(0); }
  void* Last() const { return Items(Count() - 1); }
  void Exchange(int index1, int index2);
  void Move(int curIndex, int newIndex);
  // Removes the null items.
  void Pack();
  // Stable merge sort; safe with any compare function.
  void Sort(TListSortCompare compare);

  [[noreturn]] static void Error(int index);

 protected:
  virtual void Notify(void* item, TListNotification action);
  void CheckIndex(int index) const;

 private:
  std::vector<void*> items_;
};

// A list of objects that frees them on Delete/Clear/destruction when owning (default).
class PLATFORM_API TObjectList : public TList {
  PLATFORM_CLASS(TObjectList, TList, "TObjectList")

 public:
  TObjectList() = default;
  explicit TObjectList(bool ownsObjects) : ownsObjects_(ownsObjects) {}
  ~TObjectList() override;

  bool OwnsObjects() const { return ownsObjects_; }
  void SetOwnsObjects(bool v) { ownsObjects_ = v; }

  int Add(TObject* obj) { return TList::Add(obj); }
  void Insert(int index, TObject* obj) { TList::Insert(index, obj); }
  int Remove(TObject* obj) { return TList::Remove(obj); }
  TObject* Extract(TObject* obj) { return static_cast<TObject*>(TList::Extract(obj)); }
  int IndexOf(TObject* obj) const { return TList::IndexOf(obj); }
  TObject* Items(int index) const { return static_cast<TObject*>(TList::Items(index)); }
  void SetItems(int index, TObject* obj) { TList::SetItems(index, obj); }
  TObject* operator[](int index) const { return Items(index); }
  TObject* First() const { return Items(0); }
  TObject* Last() const { return Items(Count() - 1); }

 protected:
  void Notify(void* item, TListNotification action) override;

 private:
  bool ownsObjects_ = true;
};

// A list of components; a component that is freed leaves the list by itself.
class PLATFORM_API TComponentList : public TObjectList {
  PLATFORM_CLASS(TComponentList, TObjectList, "TComponentList")

 public:
  TComponentList();
  explicit TComponentList(bool ownsObjects);
  ~TComponentList() override;

  int Add(TComponent* c) { return TList::Add(c); }
  void Insert(int index, TComponent* c) { TList::Insert(index, c); }
  int Remove(TComponent* c) { return TList::Remove(c); }
  TComponent* Extract(TComponent* c) { return static_cast<TComponent*>(TList::Extract(c)); }
  int IndexOf(TComponent* c) const { return TList::IndexOf(c); }
  TComponent* Items(int index) const { return static_cast<TComponent*>(TList::Items(index)); }
  void SetItems(int index, TComponent* c) { TList::SetItems(index, c); }
  TComponent* operator[](int index) const { return Items(index); }
  TComponent* First() const { return Items(0); }
  TComponent* Last() const { return Items(Count() - 1); }

 protected:
  void Notify(void* item, TListNotification action) override;

 private:
  class Nexus;
  friend class Nexus;
  Nexus* nexus_;
};

// ---------------------------------------------------------------------------
class TCollection;

// Item classes declare PLATFORM_ITEM_CLASS and a constructor taking the collection.
class PLATFORM_API TCollectionItem : public TPersistent {
  PLATFORM_ITEM_CLASS(TCollectionItem, TPersistent, "TCollectionItem")

 public:
  // Joins the collection (null: none).
  explicit TCollectionItem(TCollection* collection);
  TCollectionItem(const TCollectionItem&) = delete;
  TCollectionItem& operator=(const TCollectionItem&) = delete;
  // Leaves the collection.
  ~TCollectionItem() override;

  TCollection* Collection() const { return collection_; }
  // Moves the item from one collection into another (null: out of any).
  void SetCollection(TCollection* collection);
  int ID() const { return id_; }
  // Position in the collection; -1 outside one.
  int Index() const;
  void SetIndex(int index);
  TPersistent* GetOwner() override;
  // The item's name in editors; ClassName when the class gives none.
  virtual UnicodeString GetDisplayName();
  UnicodeString DisplayName() { return GetDisplayName(); }
  virtual void SetDisplayName(const UnicodeString&) {}

 protected:
  // Tells the collection that this item (or, allItems, every item) changed.
  void Changed(bool allItems);

 private:
  friend class TCollection;
  TCollection* collection_ = nullptr;
  int id_ = 0;
};

using TCollectionItemClass = System::TMetaClass*;
enum TCollectionNotification { cnAdded, cnExtracting, cnDeleting };

class PLATFORM_API TCollection : public TPersistent {
  PLATFORM_CLASS(TCollection, TPersistent, "TCollection")

 public:
  // itemClass: a class declared with PLATFORM_ITEM_CLASS (TCollectionItem or derived).
  explicit TCollection(TCollectionItemClass itemClass);
  TCollection(const TCollection&) = delete;
  TCollection& operator=(const TCollection&) = delete;
  // Frees the items, last first.
  ~TCollection() override;

  TCollectionItemClass ItemClass() const { return itemClass_; }
  TCollectionItem* Add();
  // A new item at index (0..Count).
  TCollectionItem* Insert(int index);
  void Delete(int index);
  void Clear();
  int Count() const { return static_cast<int>(items_.size()); }
  // Out of range raises EListError.
  TCollectionItem* Items(int index) const;
  // Assigns value to the item at index.
  void SetItems(int index, TCollectionItem* value);
  TCollectionItem* operator[](int index) const { return Items(index); }
  TCollectionItem* FindItemID(int id) const;
  // Copies the items of another collection (item by item Assign).
  void Assign(TPersistent* source) override;
  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return updateCount_; }
  TPersistent* Owner() { return GetOwner(); }

 protected:
  // Called after a change (item = the changed item, null = all), not inside an update.
  virtual void Update(TCollectionItem*) {}
  virtual void Notify(TCollectionItem*, TCollectionNotification) {}
  void Changed();

 private:
  friend class TCollectionItem;
  void InsertItem(TCollectionItem* item);
  void RemoveItem(TCollectionItem* item);

  TCollectionItemClass itemClass_;
  std::vector<TCollectionItem*> items_;
  int updateCount_ = 0;
  int nextId_ = 0;
};

// A collection with an owner (the component or persistent that publishes it).
class PLATFORM_API TOwnedCollection : public TCollection {
  PLATFORM_CLASS(TOwnedCollection, TCollection, "TOwnedCollection")

 public:
  TOwnedCollection(TPersistent* owner, TCollectionItemClass itemClass)
      : TCollection(itemClass), owner_(owner) {}
  TPersistent* GetOwner() override { return owner_; }

 private:
  TPersistent* owner_;
};

}  // namespace System::Classes

// ---------------------------------------------------------------------------
// Interfaces. An interface is a struct deriving virtually from IInterface with its id:
//   struct IFoo : virtual System::IInterface {
//     static constexpr System::TGUID IID{0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
//     virtual void Foo() = 0;
//   };
//   class TFoo : public TInterfacedObject, public IFoo {
//     int QueryInterface(const TGUID& iid, void** obj) override {
//       return QueryInterfaces<IFoo>(this, iid, obj); }
//   };
namespace System {

struct TGUID {
  uint32_t D1 = 0;
  uint16_t D2 = 0;
  uint16_t D3 = 0;
  uint8_t D4[8] = {};
  friend constexpr bool operator==(const TGUID& a, const TGUID& b) {
    if (a.D1 != b.D1 || a.D2 != b.D2 || a.D3 != b.D3) return false;
    for (int i = 0; i < 8; ++i)
      if (a.D4[i] != b.D4[i]) return false;
    return true;
  }
};

// QueryInterface results (the Windows S_OK and E_NOINTERFACE values).
namespace Detail {
constexpr int kQueryOk = 0;
constexpr int kNoInterface = static_cast<int>(0x80004002u);
}  // namespace Detail

struct PLATFORM_API IInterface {
  static constexpr TGUID IID{0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
  // 0 (S_OK) and *obj set (with a reference added) when the interface is supported, else
  // E_NOINTERFACE (0x80004002) and *obj null.
  virtual int QueryInterface(const TGUID& iid, void** obj) = 0;
  virtual int _AddRef() = 0;
  virtual int _Release() = 0;

 protected:
  ~IInterface() = default;
};

// Reference-counted object: freed when the last reference is released. Starts at 0.
class PLATFORM_API TInterfacedObject : public TObject, public virtual IInterface {
  PLATFORM_CLASS(TInterfacedObject, TObject, "TInterfacedObject")

 public:
  TInterfacedObject() = default;
  ~TInterfacedObject() override;
  int QueryInterface(const TGUID& iid, void** obj) override;
  int _AddRef() override;
  int _Release() override;
  int RefCount() const { return refCount_.load(); }

 private:
  std::atomic<int> refCount_{0};
};

// QueryInterface helper: tries IInterface and each listed interface of self.
template <class... I, class Self>
int QueryInterfaces(Self* self, const TGUID& iid, void** obj) {
  if (!obj) return Detail::kNoInterface;
  *obj = nullptr;
  IInterface* ref = nullptr;
  auto match = [&]<class J>() {
    if (!ref && iid == J::IID) {
      J* p = static_cast<J*>(self);
      *obj = p;
      ref = p;
    }
  };
  (match.template operator()<I>(), ...);
  match.template operator()<IInterface>();
  if (!ref) return Detail::kNoInterface;
  ref->_AddRef();
  return Detail::kQueryOk;
}

// Counted reference to an interface (the original's _di_IFoo).
template <class T>
class DelphiInterface {
 public:
  DelphiInterface() = default;
  DelphiInterface(std::nullptr_t) {}
  DelphiInterface(T* p) : p_(p) {
    if (p_) p_->_AddRef();
  }
  DelphiInterface(const DelphiInterface& o) : DelphiInterface(o.p_) {}
  DelphiInterface(DelphiInterface&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  DelphiInterface(const DelphiInterface<U>& o) : DelphiInterface(static_cast<T*>(o.get())) {}
  ~DelphiInterface() { Release(); }

  DelphiInterface& operator=(const DelphiInterface& o) {
    DelphiInterface tmp(o);
    std::swap(p_, tmp.p_);
    return *this;
  }
  DelphiInterface& operator=(DelphiInterface&& o) noexcept {
    if (this != &o) {
      Release();
      p_ = o.p_;
      o.p_ = nullptr;
    }
    return *this;
  }
  DelphiInterface& operator=(T* p) { return *this = DelphiInterface(p); }

  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  operator T*() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  void Release() {
    T* p = p_;
    p_ = nullptr;
    if (p) p->_Release();
  }
  // Asks the object for another interface; false (and target null) when not supported.
  template <class U>
  bool Supports(DelphiInterface<U>& target) const {
    target = nullptr;
    if (!p_) return false;
    void* obj = nullptr;
    if (p_->QueryInterface(U::IID, &obj) != Detail::kQueryOk || !obj) return false;
    target.p_ = static_cast<U*>(obj);  // takes over the reference QueryInterface added
    return true;
  }

 private:
  template <class U>
  friend class DelphiInterface;
  T* p_ = nullptr;
};

template <class T, class U>
bool Supports(const DelphiInterface<T>& source, DelphiInterface<U>& target) {
  return source.Supports(target);
}

}  // namespace System

namespace System::Generics::Collections {

// A typed list over std::vector; index errors raise EArgumentOutOfRangeException.
template <class T>
class TList {
 public:
  int Add(const T& v) {
    items_.push_back(v);
    return Count() - 1;
  }
  void Insert(int index, const T& v) {
    if (index < 0 || index > Count()) OutOfRange();
    items_.insert(items_.begin() + index, v);
  }
  void Delete(int index) {
    Check(index);
    items_.erase(items_.begin() + index);
  }
  int Remove(const T& v) {
    int i = IndexOf(v);
    if (i >= 0) Delete(i);
    return i;
  }
  int IndexOf(const T& v) const {
    for (int i = 0; i < Count(); ++i)
      if (items_[size_t(i)] == v) return i;
    return -1;
  }
  bool Contains(const T& v) const { return IndexOf(v) >= 0; }
  void Clear() { items_.clear(); }
  int Count() const { return static_cast<int>(items_.size()); }
  const T& Items(int index) const {
    Check(index);
    return items_[size_t(index)];
  }
  void SetItems(int index, const T& v) {
    Check(index);
    items_[size_t(index)] = v;
  }
  const T& operator[](int index) const { return Items(index); }
  const T& First() const { return Items(0); }
  const T& Last() const { return Items(Count() - 1); }
  void Exchange(int a, int b) {
    Check(a);
    Check(b);
    std::swap(items_[size_t(a)], items_[size_t(b)]);
  }
  void Move(int cur, int to) {
    Check(cur);
    Check(to);
    T v = items_[size_t(cur)];
    items_.erase(items_.begin() + cur);
    items_.insert(items_.begin() + to, v);
  }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  void Check(int index) const {
    if (index < 0 || index >= Count()) OutOfRange();
  }
  [[noreturn]] static void OutOfRange() {
    throw System::Sysutils::EArgumentOutOfRangeException(u"Argument out of range");
  }
  std::vector<T> items_;
};

}  // namespace System::Generics::Collections
