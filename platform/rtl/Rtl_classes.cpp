#include "platform/rtl/Rtl_classes.h"

#include <algorithm>

#include "platform/rtl/Rtl_strutils.h"

namespace System::Classes {

using System::Sysutils::EConvertError;

namespace {

// Runs a callback from a destructor: destructors never throw.
template <class F>
void NoThrow(F f) {
  try {
    f();
  } catch (...) {
  }
}

}  // namespace

// ---------------------------------------------------------------------------
TPersistent::~TPersistent() = default;

void TPersistent::Assign(TPersistent* source) {
  if (source)
    source->AssignTo(this);
  else
    AssignError(nullptr);
}

void TPersistent::AssignTo(TPersistent* dest) { dest->AssignError(this); }

void TPersistent::AssignError(TPersistent* source) {
  UnicodeString from = source ? source->ClassName() : UnicodeString(u"nil");
  throw EConvertError(u"Cannot assign a " + from + u" to a " + ClassName());
}

// ---------------------------------------------------------------------------
// The filer writes Name itself, hence stored false.
void TComponent::Publish(System::Typinfo::TPublisher<TComponent>& p) {
  p.Prop(u"Name", &TComponent::Name, &TComponent::SetName).Type(u"TComponentName").Stored(false);
  p.Prop(u"Tag", &TComponent::Tag, &TComponent::SetTag).Default(0);
}

TComponent::TComponent(TComponent* owner) {
  if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
  Destroying();
  while (!freeNotifies_.empty()) {
    TComponent* partner = freeNotifies_.back();
    freeNotifies_.pop_back();
    NoThrow([&] { partner->Notification(this, opRemove); });
  }
  DestroyComponents();
  if (owner_) NoThrow([&] { owner_->RemoveComponent(this); });
  if (owner_) owner_->Remove(this);
}

void TComponent::SetName(const UnicodeString& name) {
  if (name_ == name) return;
  if (!name.IsEmpty() && !System::Sysutils::IsValidIdent(name))
    throw EComponentError(u"'" + name + u"' is not a valid component name");
  if (owner_)
    owner_->ValidateRename(this, name_, name);
  else
    ValidateRename(nullptr, name_, name);
  ChangeName(name);
}

void TComponent::ValidateRename(TComponent* component, const UnicodeString& curName,
                                const UnicodeString& newName) {
  if (component && component->owner_ == this && curName.CompareIC(newName) != 0 &&
      FindComponent(newName))
    throw EComponentError(u"A component named " + newName + u" already exists");
}

TComponent* TComponent::Components(int index) const {
  if (index < 0 || index >= ComponentCount()) TList::Error(index);
  return components_[size_t(index)];
}

int TComponent::ComponentIndex() const {
  if (!owner_) return -1;
  auto& v = owner_->components_;
  return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
}

void TComponent::SetComponentIndex(int index) {
  if (!owner_) return;
  auto& v = owner_->components_;
  int cur = ComponentIndex();
  index = std::clamp(index, 0, static_cast<int>(v.size()) - 1);
  if (cur == index) return;
  v.erase(v.begin() + cur);
  v.insert(v.begin() + index, this);
}

TComponent* TComponent::FindComponent(const UnicodeString& name) const {
  if (name.IsEmpty()) return nullptr;
  for (TComponent* c : components_)
    if (c->name_.CompareIC(name) == 0) return c;
  return nullptr;
}

void TComponent::InsertComponent(TComponent* component) {
  if (!component || component->owner_ == this) return;
  ValidateInsert(component);
  // Also checked when the component arrives with a name (the name must stay unique).
  if (!component->name_.IsEmpty() && FindComponent(component->name_))
    throw EComponentError(u"A component named " + component->name_ + u" already exists");
  if (component->owner_) component->owner_->RemoveComponent(component);
  Insert(component);
  if (state_.Contains(csDesigning)) component->state_ << csDesigning;
  Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
  if (!component || component->owner_ != this) return;
  Notification(component, opRemove);
  Remove(component);
}

void TComponent::Insert(TComponent* component) {
  components_.push_back(component);
  component->owner_ = this;
}

void TComponent::Remove(TComponent* component) {
  std::erase(components_, component);
  component->owner_ = nullptr;
}

void TComponent::DestroyComponents() {
  while (!components_.empty()) {
    TComponent* c = components_.back();
    Remove(c);
    TObject::Free(c);
  }
}

void TComponent::Destroying() {
  if (state_.Contains(csDestroying)) return;
  state_ << csDestroying;
  for (TComponent* c : components_) c->Destroying();
}

void TComponent::FreeNotification(TComponent* component) {
  if (!component || component == this) return;
  if (!owner_ || component->owner_ != owner_) {
    if (std::find(freeNotifies_.begin(), freeNotifies_.end(), component) == freeNotifies_.end()) {
      freeNotifies_.push_back(component);
      component->FreeNotification(this);
    }
  }
  state_ << csFreeNotification;
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  if (!component) return;
  RemoveNotification(component);
  component->RemoveNotification(this);
}

void TComponent::RemoveNotification(TComponent* component) { std::erase(freeNotifies_, component); }

void TComponent::Loaded() { state_ >> csLoading; }

void TComponent::Notification(TComponent* component, TOperation operation) {
  if (operation == opRemove && component) RemoveFreeNotification(component);
  int i = ComponentCount() - 1;
  while (i >= 0) {
    components_[size_t(i)]->Notification(component, operation);
    --i;
    if (i >= ComponentCount()) i = ComponentCount() - 1;
  }
}

void TComponent::GetChildren(TGetChildProc, TComponent*) {}

// ---------------------------------------------------------------------------
TList::~TList() { Clear(); }

void TList::Error(int index) {
  throw EListError(u"List index out of bounds (" + UnicodeString(index) + u")");
}

void TList::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) Error(index);
}

void TList::Notify(void*, TListNotification) {}

int TList::Add(void* item) {
  items_.push_back(item);
  if (item) Notify(item, lnAdded);
  return Count() - 1;
}

void TList::Insert(int index, void* item) {
  if (index < 0 || index > Count()) Error(index);
  items_.insert(items_.begin() + index, item);
  if (item) Notify(item, lnAdded);
}

void TList::Delete(int index) {
  CheckIndex(index);
  void* item = items_[size_t(index)];
  items_.erase(items_.begin() + index);
  if (item) Notify(item, lnDeleted);
}

int TList::Remove(void* item) {
  int i = IndexOf(item);
  if (i >= 0) Delete(i);
  return i;
}

void* TList::Extract(void* item) {
  int i = IndexOf(item);
  if (i < 0) return nullptr;
  items_.erase(items_.begin() + i);
  Notify(item, lnExtracted);
  return item;
}

int TList::IndexOf(void* item) const {
  auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TList::Clear() {
  while (!items_.empty()) Delete(Count() - 1);
  items_.shrink_to_fit();
}

void TList::SetCount(int count) {
  if (count < 0) throw EListError(u"List count out of bounds (" + UnicodeString(count) + u")");
  if (count > Count()) items_.resize(size_t(count), nullptr);
  while (Count() > count) Delete(Count() - 1);
}

void* TList::Items(int index) const {
  CheckIndex(index);
  return items_[size_t(index)];
}

void TList::SetItems(int index, void* item) {
  CheckIndex(index);
  void* old = items_[size_t(index)];
  if (old == item) return;
  items_[size_t(index)] = item;
  if (old) Notify(old, lnDeleted);
  if (item) Notify(item, lnAdded);
}

void TList::Exchange(int index1, int index2) {
  CheckIndex(index1);
  CheckIndex(index2);
  std::swap(items_[size_t(index1)], items_[size_t(index2)]);
}

void TList::Move(int curIndex, int newIndex) {
  if (curIndex == newIndex) return;
  CheckIndex(curIndex);
  CheckIndex(newIndex);
  void* item = items_[size_t(curIndex)];
  items_.erase(items_.begin() + curIndex);
  items_.insert(items_.begin() + newIndex, item);
}

void TList::Pack() { std::erase(items_, nullptr); }

void TList::Sort(TListSortCompare compare) {
  if (!compare) return;
  Detail::MergeSort(items_, [compare](void* a, void* b) { return compare(a, b) < 0; });
}

// ---------------------------------------------------------------------------
TObjectList::~TObjectList() { Clear(); }

void TObjectList::Notify(void* item, TListNotification action) {
  if (ownsObjects_ && action == lnDeleted) TObject::Free(static_cast<TObject*>(item));
  TList::Notify(item, action);
}

// Receives the free notifications of the list's components.
class TComponentList::Nexus : public TComponent {
 public:
  explicit Nexus(TComponentList* list) : TComponent(nullptr), list_(list) {}
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    if (operation == opRemove && list_)
      while (list_->IndexOf(component) >= 0) list_->Extract(component);
  }
  TComponentList* list_;
};

TComponentList::TComponentList() : nexus_(new Nexus(this)) {}
TComponentList::TComponentList(bool ownsObjects) : TObjectList(ownsObjects), nexus_(new Nexus(this)) {}

TComponentList::~TComponentList() {
  Clear();
  nexus_->list_ = nullptr;
  TObject::Free(nexus_);
}

void TComponentList::Notify(void* item, TListNotification action) {
  auto* c = static_cast<TComponent*>(item);
  if (action == lnAdded)
    nexus_->FreeNotification(c);
  else
    nexus_->RemoveFreeNotification(c);
  TObjectList::Notify(item, action);
}

// ---------------------------------------------------------------------------
TCollectionItem::TCollectionItem(TCollection* collection) { SetCollection(collection); }

TCollectionItem::~TCollectionItem() { NoThrow([&] { SetCollection(nullptr); }); }

void TCollectionItem::SetCollection(TCollection* collection) {
  if (collection == collection_) return;
  if (collection_) collection_->RemoveItem(this);
  if (collection) collection->InsertItem(this);
}

int TCollectionItem::Index() const {
  if (!collection_) return -1;
  auto& v = collection_->items_;
  return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
}

void TCollectionItem::SetIndex(int index) {
  int cur = Index();
  if (cur < 0) return;
  auto& v = collection_->items_;
  index = std::clamp(index, 0, static_cast<int>(v.size()) - 1);
  if (index == cur) return;
  v.erase(v.begin() + cur);
  v.insert(v.begin() + index, this);
  Changed(true);
}

TPersistent* TCollectionItem::GetOwner() { return collection_; }

UnicodeString TCollectionItem::GetDisplayName() { return ClassName(); }

void TCollectionItem::Changed(bool allItems) {
  if (collection_ && collection_->updateCount_ == 0) collection_->Update(allItems ? nullptr : this);
}

TCollection::TCollection(TCollectionItemClass itemClass) : itemClass_(itemClass) {}

TCollection::~TCollection() {
  updateCount_ = 1;
  Clear();
}

TCollectionItem* TCollection::Add() {
  if (!itemClass_ || !itemClass_->itemFactory())
    throw System::Sysutils::EInvalidOperation(u"Cannot create items of class " +
                                              (itemClass_ ? itemClass_->ClassName() : UnicodeString(u"nil")));
  TObject* obj = itemClass_->CreateItem(this);
  auto* item = dynamic_cast<TCollectionItem*>(obj);
  if (!item) {
    TObject::Free(obj);
    throw System::Sysutils::EInvalidOperation(itemClass_->ClassName() + u" is not a collection item class");
  }
  return item;
}

TCollectionItem* TCollection::Insert(int index) {
  TCollectionItem* item = Add();
  item->SetIndex(index);
  return item;
}

void TCollection::Delete(int index) {
  TCollectionItem* item = Items(index);
  Notify(item, cnDeleting);
  TObject::Free(item);
}

void TCollection::Clear() {
  if (items_.empty()) return;
  BeginUpdate();
  while (!items_.empty()) TObject::Free(items_.back());
  EndUpdate();
}

TCollectionItem* TCollection::Items(int index) const {
  if (index < 0 || index >= Count()) TList::Error(index);
  return items_[size_t(index)];
}

void TCollection::SetItems(int index, TCollectionItem* value) { Items(index)->Assign(value); }

TCollectionItem* TCollection::FindItemID(int id) const {
  for (TCollectionItem* item : items_)
    if (item->id_ == id) return item;
  return nullptr;
}

void TCollection::Assign(TPersistent* source) {
  auto* other = dynamic_cast<TCollection*>(source);
  if (!other) {
    TPersistent::Assign(source);
    return;
  }
  if (other == this) return;
  BeginUpdate();
  try {
    Clear();
    for (TCollectionItem* item : other->items_) Add()->Assign(item);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TCollection::BeginUpdate() { ++updateCount_; }

void TCollection::EndUpdate() {
  if (updateCount_ > 0 && --updateCount_ == 0) Changed();
}

void TCollection::Changed() {
  if (updateCount_ == 0) Update(nullptr);
}

void TCollection::InsertItem(TCollectionItem* item) {
  items_.push_back(item);
  item->collection_ = this;
  item->id_ = nextId_++;
  Notify(item, cnAdded);
  Changed();
}

void TCollection::RemoveItem(TCollectionItem* item) {
  Notify(item, cnExtracting);
  std::erase(items_, item);
  item->collection_ = nullptr;
  Changed();
}

}  // namespace System::Classes

namespace System {

TInterfacedObject::~TInterfacedObject() = default;

int TInterfacedObject::QueryInterface(const TGUID& iid, void** obj) { return QueryInterfaces<>(this, iid, obj); }

int TInterfacedObject::_AddRef() { return ++refCount_; }

int TInterfacedObject::_Release() {
  int n = --refCount_;
  if (n == 0) delete this;
  return n;
}

}  // namespace System
