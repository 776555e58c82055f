#include "ui/controls/Btl_components.h"

#include <vector>

namespace BTL {

namespace {

bool Inherits(TComponent* c, TMetaClass* cls) { return c && cls && c->InheritsFrom(cls); }

}  // namespace

UnicodeString GetNamePath(TComponent* component) {
  if (!component || component->Name().IsEmpty()) return UnicodeString();
  TComponent* owner = component->Owner();
  if (owner && owner->Owner()) return GetNamePath(owner) + u"." + component->Name();
  return component->Name();
}

// ---------------------------------------------------------------------------
CComponents::CComponents(TComponent* owner)
    : GSimpleVector(eCapacity, owner ? owner->ComponentCount() : 0, kDefaultGrowBy), mOwner(owner) {
  AddComponents(owner);
}

CComponents::CComponents(TComponent* owner, bool includeOwner)
    : GSimpleVector(eCapacity, owner ? owner->ComponentCount() + 1 : 0, kDefaultGrowBy), mOwner(owner) {
  if (includeOwner && owner) push_back(owner);
  AddComponents(owner);
}

CComponents::CComponents(TComponent* owner, TMetaClass* cls)
    : GSimpleVector(eCapacity, owner ? owner->ComponentCount() : 0, kDefaultGrowBy), mOwner(owner) {
  Walk(owner, cls);
}

CComponents::CComponents(const CComponents& other, TMetaClass* cls) : mOwner(other.mOwner) {
  other.AddComponentsTo(*this, cls);
}

void CComponents::SynchronizeWithOwner() {
  clear();
  AddComponents(mOwner);
}

void CComponents::AddComponents(TComponent* component) {
  if (!component) return;
  reserve(size() + unsigned(component->ComponentCount()));
  for (int i = 0; i < component->ComponentCount(); ++i) {
    TComponent* d = component->Components(i);
    push_back(d);
    if (d->ComponentCount() > 0) AddComponents(d);
  }
}

void CComponents::AddComponents(TComponent* component, TMetaClass* cls) {
  if (!Inherits(component, cls)) return;
  Walk(component, cls);
}

void CComponents::Walk(TComponent* component, TMetaClass* cls) {
  if (!component) return;
  reserve(size() + unsigned(component->ComponentCount()));
  for (int i = 0; i < component->ComponentCount(); ++i) {
    TComponent* d = component->Components(i);
    push_back(d);
    if (d->ComponentCount() > 0 && Inherits(d, cls)) Walk(d, cls);
  }
}

void CComponents::AddComponentsTo(CComponents& target, TMetaClass* cls) const {
  for (TComponent* c : *this)
    if (Inherits(c, cls)) target.push_back(c);
}

void CComponents::GetComponents(CComponents& target, TMetaClass* cls) const {
  target.clear();
  AddComponentsTo(target, cls);
}

// ---------------------------------------------------------------------------
CComponentList::CComponentList(const CComponentList& other) : GSimpleVector(other) {}
CComponentList::CComponentList(const CComponentList& other, TMetaClass* cls) { AddComponents(other, cls); }
CComponentList::CComponentList(TComponent* owner) { AddComponents(owner); }
CComponentList::CComponentList(TComponentList* list) { AddComponents(list); }
CComponentList::CComponentList(TComponent* owner, TMetaClass* cls) { AddComponents(owner, cls); }
CComponentList::CComponentList(TComponentList* list, TMetaClass* cls) { AddComponents(list, cls); }

CComponentList& CComponentList::operator=(const CComponentList& other) {
  GSimpleVector::operator=(other);
  return *this;
}

void CComponentList::AddComponents(const CComponentList& other) {
  if (&other == this) {
    CComponentList copy(other);
    append(copy);
    return;
  }
  append(other);
}

void CComponentList::AddComponents(TComponent* owner) {
  if (!owner) return;
  reserve(size() + unsigned(owner->ComponentCount()));
  for (int i = 0; i < owner->ComponentCount(); ++i) push_back(owner->Components(i));
}

void CComponentList::AddComponents(TComponentList* list) {
  if (!list) return;
  for (int i = 0; i < list->Count(); ++i) push_back(list->Items(i));
}

void CComponentList::AddFiltered(TComponent* component, TMetaClass* cls) {
  if (Inherits(component, cls)) push_back(component);
  AddComponents(component, cls);
}

void CComponentList::AddComponents(const CComponentList& other, TMetaClass* cls) {
  const CComponentList copy(other);  // other may be this list
  for (TComponent* c : copy)
    if (c) AddFiltered(c, cls);
}

void CComponentList::AddComponents(TComponent* owner, TMetaClass* cls) {
  if (!owner) return;
  for (int i = 0; i < owner->ComponentCount(); ++i) AddFiltered(owner->Components(i), cls);
}

void CComponentList::AddComponents(TComponentList* list, TMetaClass* cls) {
  if (!list) return;
  for (int i = 0; i < list->Count(); ++i)
    if (TComponent* c = list->Items(i)) AddFiltered(c, cls);
}

namespace {

// Clears the entries of components that are freed while a list is being emptied.
template <class V>
class CFreeWatch : public TComponent {
 public:
  explicit CFreeWatch(V& list) : TComponent(nullptr), list_(list) {}
  void Notification(TComponent* component, System::Classes::TOperation operation) override {
    TComponent::Notification(component, operation);
    if (operation != System::Classes::opRemove) return;
    for (auto& c : list_)
      if (c == component) c = nullptr;
  }

 private:
  V& list_;
};

// Frees each entry once, whatever frees another on the way, then empties the list.
template <class V>
void FreeAll(V& list) {
  {
    CFreeWatch<V> watch(list);
    for (auto* c : list)
      if (c) c->FreeNotification(&watch);
    for (unsigned i = 0; i < list.size(); ++i)
      if (auto* c = list[i]) System::TObject::Free(c);
  }
  list.clear();
}

}  // namespace

void CComponentList::DeleteComponents() { FreeAll(*this); }

// ---------------------------------------------------------------------------
CComponentMap::CComponentMap(bool useNamePath) : mUseNamePath(useNamePath) {}

CComponentMap::CComponentMap(TComponent* component, bool useNamePath) : mUseNamePath(useNamePath) {
  AddComponents(component);
}

void CComponentMap::AddComponents(TComponent* component) {
  if (!component) return;
  (*this)[GetNameOf(component)] = component;
  for (int i = 0; i < component->ComponentCount(); ++i) AddComponents(component->Components(i));
}

void CComponentMap::AddComponents(TComponent* component, TMetaClass* cls) {
  if (!component) return;
  if (Inherits(component, cls)) (*this)[GetNameOf(component)] = component;
  for (int i = 0; i < component->ComponentCount(); ++i) AddComponents(component->Components(i));
}

TComponent* CComponentMap::Find(const UnicodeString& key) const {
  auto it = find(key);
  return it == end() ? nullptr : it->second;
}

TComponent* CComponentMap::Find(TComponent* component) const {
  return component ? Find(GetNameOf(component)) : nullptr;
}

UnicodeString CComponentMap::GetNameOf(TComponent* component) const {
  if (!component) return UnicodeString();
  return mUseNamePath ? GetNamePath(component) : component->Name();
}

// ---------------------------------------------------------------------------
CComponentSet::CComponentSet(const CComponentSet& other, TMetaClass* cls) { AddComponents(other, cls); }
CComponentSet::CComponentSet(TComponent* owner) { AddComponents(owner); }
CComponentSet::CComponentSet(TComponentList* list) { AddComponents(list); }
CComponentSet::CComponentSet(TComponent* owner, TMetaClass* cls) { AddComponents(owner, cls); }
CComponentSet::CComponentSet(TComponentList* list, TMetaClass* cls) { AddComponents(list, cls); }

void CComponentSet::AddComponents(const CComponentSet& other) { insert(other.begin(), other.end()); }

void CComponentSet::AddComponents(TComponent* owner) {
  if (!owner) return;
  for (int i = 0; i < owner->ComponentCount(); ++i) insert(owner->Components(i));
}

void CComponentSet::AddComponents(TComponentList* list) {
  if (!list) return;
  for (int i = 0; i < list->Count(); ++i) insert(list->Items(i));
}

void CComponentSet::AddComponents(const CComponentSet& other, TMetaClass* cls) {
  for (TComponent* c : other)
    if (Inherits(c, cls)) insert(c);
}

void CComponentSet::AddComponents(TComponent* owner, TMetaClass* cls) {
  if (!owner) return;
  for (int i = 0; i < owner->ComponentCount(); ++i)
    if (Inherits(owner->Components(i), cls)) insert(owner->Components(i));
}

void CComponentSet::AddComponents(TComponentList* list, TMetaClass* cls) {
  if (!list) return;
  for (int i = 0; i < list->Count(); ++i)
    if (Inherits(list->Items(i), cls)) insert(list->Items(i));
}

// ---------------------------------------------------------------------------
void CControls::AddChildrenOf(TWinControl* parent, TMetaClass* cls) {
  TComponent* owner = parent ? parent->Owner() : nullptr;
  if (!owner) return;
  for (int i = 0; i < owner->ComponentCount(); ++i) {
    auto* control = dynamic_cast<TControl*>(owner->Components(i));
    if (control && control->Parent() == parent && Inherits(control, cls)) push_back(control);
  }
}

void CControls::AddParentsOf(const CControls& other) {
  const CControls copy(other);  // other may be this list
  reserve(size() + copy.size());
  for (TControl* c : copy) push_back(c ? static_cast<TControl*>(c->Parent()) : nullptr);
}

int CControls::FirstIndexOfByName(const UnicodeString& name) const {
  for (int i = 0; i < getCount(); ++i)
    if (TControl* c = getItem(i); c && c->Name() == name) return i;
  return -1;
}

TControl* CControls::FindFirstByName(const UnicodeString& name) const {
  int i = FirstIndexOfByName(name);
  return i < 0 ? nullptr : getItem(i);
}

void CControls::AssignIndexToControlTags() const {
  for (int i = 0; i < getCount(); ++i)
    if (TControl* c = getItem(i)) c->SetTag(i);
}

void CControls::SetParents(TWinControl* parent) {
  for (TControl* c : *this)
    if (c) c->SetParent(parent);
}

void CControls::Hide() {
  for (TControl* c : *this)
    if (c) c->Hide();
}

void CControls::Show() {
  for (TControl* c : *this)
    if (c) c->Show();
}

void CControls::BringToFront() {
  for (TControl* c : *this)
    if (c) c->BringToFront();
}

void CControls::SendToBack() {
  for (TControl* c : *this)
    if (c) c->SendToBack();
}

void CControls::setEnabled(bool enabled) {
  for (TControl* c : *this)
    if (c) c->SetEnabled(enabled);
}

void CControls::setVisible(bool visible) {
  for (TControl* c : *this)
    if (c) c->SetVisible(visible);
}

void CControls::DeleteControls() { FreeAll(*this); }

// ---------------------------------------------------------------------------
void CMenuItems::SetOnClickForAll(TNotifyEvent onClick) const {
  for (TMenuItem* item : *this)
    if (item) item->SetOnClick(onClick);
}

void CMenuItems::ClearShortCutForAll() const {
  for (TMenuItem* item : *this)
    if (item) item->SetShortCut(0);
}

void CMenuItems::HideAndDisableForAll() const {
  for (TMenuItem* item : *this) {
    if (!item) continue;
    item->SetVisible(false);
    item->SetEnabled(false);
  }
}

void CMenuItems::HideAndDisableParentForAll() const {
  for (TMenuItem* item : *this) {
    TMenuItem* parent = item ? item->Parent() : nullptr;
    if (!parent) continue;
    parent->SetVisible(false);
    parent->SetEnabled(false);
  }
}

}  // namespace BTL
