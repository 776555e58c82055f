// Collections of components gathered from an owner's tree, a TComponentList or another
// collection, lists of controls and menu items with bulk operations, and the dotted name
// path of a component. None of them owns what it holds; CComponentList::DeleteComponents
// and CControls::DeleteControls free it on request.
#pragma once

#include <map>
#include <set>

#include "base/Utl_sv_simplevector.h"
#include "platform/Platform.h"

namespace BTL {

using System::TMetaClass;
using System::UnicodeString;
using System::Classes::TComponent;
using System::Classes::TComponentList;
using System::Classes::TNotifyEvent;
using Vcl::Controls::TControl;
using Vcl::Controls::TWinControl;
using Vcl::Menus::TMenuItem;

// Owner names joined by "." down to the component, without the top of the ownership chain
// (Form1.Frame1.Edit1); "" for a component without name.
UnicodeString GetNamePath(TComponent* component);

// The components of an owner's tree in depth-first pre-order, with the owner kept for a
// refresh. With a class, the walk descends only into components of that class (all
// components on the way are collected).
class CComponents : public UTL::GSimpleVector<TComponent*> {
 public:
  CComponents() = default;
  explicit CComponents(TComponent* owner);
  // The owner itself first when includeOwner is set.
  CComponents(TComponent* owner, bool includeOwner);
  // The owner's class is not tested.
  CComponents(TComponent* owner, TMetaClass* cls);
  // The other's owner and those of its components that inherit from the class.
  CComponents(const CComponents& other, TMetaClass* cls);
  CComponents(const CComponents&) = default;
  CComponents& operator=(const CComponents&) = default;

  // Collects the owner's whole tree again (no class).
  void SynchronizeWithOwner();
  void AddComponents(TComponent* component);
  // Nothing when the component does not inherit from the class.
  void AddComponents(TComponent* component, TMetaClass* cls);
  void AddComponentsTo(CComponents& target, TMetaClass* cls) const;
  void GetComponents(CComponents& target, TMetaClass* cls) const;
  int getComponentCount() const { return getCount(); }
  TComponent* getComponent(int index) const { return getItem(index); }

  TComponent* mOwner = nullptr;

 private:
  void Walk(TComponent* component, TMetaClass* cls);
};

// A plain list of components. The class forms take a component only when it inherits
// from the class but always walk into the components it owns.
class CComponentList : public UTL::GSimpleVector<TComponent*> {
 public:
  CComponentList() = default;
  CComponentList(const CComponentList& other);
  CComponentList(const CComponentList& other, TMetaClass* cls);
  explicit CComponentList(TComponent* owner);
  explicit CComponentList(TComponentList* list);
  CComponentList(TComponent* owner, TMetaClass* cls);
  CComponentList(TComponentList* list, TMetaClass* cls);
  CComponentList& operator=(const CComponentList& other);

  void AddComponents(const CComponentList& other);
  // The component's direct components.
  void AddComponents(TComponent* owner);
  void AddComponents(TComponentList* list);
  // Each held component when it inherits from the class, then its tree filtered.
  void AddComponents(const CComponentList& other, TMetaClass* cls);
  // The tree below the component (not the component), filtered.
  void AddComponents(TComponent* owner, TMetaClass* cls);
  void AddComponents(TComponentList* list, TMetaClass* cls);
  int getComponentCount() const { return getCount(); }
  // Frees every held component and empties the list. A component freed on the way (by its
  // owner, or held twice) is freed once.
  void DeleteComponents();

 private:
  void AddFiltered(TComponent* component, TMetaClass* cls);
};

// Components by name, or by name path. A later component with the same key replaces the
// earlier one; components without name share the empty key.
class CComponentMap : public std::map<UnicodeString, TComponent*> {
 public:
  explicit CComponentMap(bool useNamePath);
  CComponentMap(TComponent* component, bool useNamePath);

  // The component and its whole tree.
  void AddComponents(TComponent* component);
  // The component when it inherits from the class, then its whole tree without a test.
  void AddComponents(TComponent* component, TMetaClass* cls);
  TComponent* Find(const UnicodeString& key) const;
  TComponent* Find(TComponent* component) const;
  UnicodeString GetNameOf(TComponent* component) const;

  bool mUseNamePath;
};

// A set of components (by address) for membership tests.
class CComponentSet : public std::set<TComponent*> {
 public:
  CComponentSet() = default;
  CComponentSet(const CComponentSet&) = default;
  CComponentSet& operator=(const CComponentSet&) = default;
  CComponentSet(const CComponentSet& other, TMetaClass* cls);
  explicit CComponentSet(TComponent* owner);
  explicit CComponentSet(TComponentList* list);
  CComponentSet(TComponent* owner, TMetaClass* cls);
  CComponentSet(TComponentList* list, TMetaClass* cls);

  void AddComponents(const CComponentSet& other);
  // The component's direct components.
  void AddComponents(TComponent* owner);
  void AddComponents(TComponentList* list);
  void AddComponents(const CComponentSet& other, TMetaClass* cls);
  void AddComponents(TComponent* owner, TMetaClass* cls);
  void AddComponents(TComponentList* list, TMetaClass* cls);
  bool Contains(TComponent* component) const { return find(component) != end(); }
};

// A list of controls with bulk operations, applied in list order. Entries may be null
// where a walk put them (AddParentsOf); the operations skip them.
class CControls : public UTL::GSimpleVector<TControl*> {
 public:
  CControls() = default;

  // The controls owned by the parent's owner whose Parent is the parent and that inherit
  // from the class, in the owner's order. Nothing for a parent without owner.
  void AddChildrenOf(TWinControl* parent, TMetaClass* cls);
  // The Parent of each of the other's controls, nulls and repeats included.
  void AddParentsOf(const CControls& other);
  // The first control whose Name equals the text exactly (letter case counts); -1 / null.
  int FirstIndexOfByName(const UnicodeString& name) const;
  TControl* FindFirstByName(const UnicodeString& name) const;
  // Each control's Tag becomes its index.
  void AssignIndexToControlTags() const;
  void SetParents(TWinControl* parent);
  void Hide();
  void Show();
  void BringToFront();
  void SendToBack();
  void setEnabled(bool enabled);
  void setVisible(bool visible);
  // Frees every held control and empties the list. A control freed on the way (with its
  // parent or owner, or held twice) is freed once.
  void DeleteControls();
};

// A list of menu items with bulk operations.
class CMenuItems : public UTL::GSimpleVector<TMenuItem*> {
 public:
  CMenuItems() = default;

  void SetOnClickForAll(TNotifyEvent onClick) const;
  void ClearShortCutForAll() const;
  void HideAndDisableForAll() const;
  // Hides and disables each item's parent (items without parent are skipped).
  void HideAndDisableParentForAll() const;
};

}  // namespace BTL
