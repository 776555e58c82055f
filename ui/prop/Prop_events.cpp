#include "ui/prop/Prop_events.h"

#include <map>

#include "ui/controls/Btl_components.h"
#include "ui/prop/Prop_utilities.h"

namespace PROP {

namespace {

namespace TI = System::Typinfo;

TI::TTypeKinds MethodKinds() {
  TI::TTypeKinds kinds;
  kinds << TI::tkMethod;
  return kinds;
}

// Names from below the root down to the component ("" for the root).
UnicodeString PathBelow(TComponent* root, TComponent* c) {
  UnicodeString path;
  for (; c && c != root; c = c->Owner()) path = path.IsEmpty() ? c->Name() : c->Name() + u"." + path;
  return path;
}

}  // namespace

CEvent::CEvent(TComponent* instance, PPropInfo propInfo)
    : Instance(instance), PropInfo(propInfo), Method(TI::GetMethodProp(instance, propInfo)) {}

void CEvent::SetMethodProp() const { TI::SetMethodProp(Instance, PropInfo, Method); }

void CEvent::SetMethodProp(TComponent* component) const { TI::SetMethodProp(component, PropInfo, Method); }

void CEvent::ClearMethodProp() const { TI::SetMethodProp(Instance, PropInfo, TMethod{}); }

void CEvents::SetEvents(TComponent* component) {
  clear();
  if (!component) return;
  BTL::CComponents tree(component, true);
  for (int i = 0; i < tree.getCount(); ++i) {
    TComponent* c = tree.getItem(i);
    CPropList props(static_cast<System::TObject*>(c), MethodKinds());
    for (int j = 0; j < props.GetCount(); ++j) push_back(CEvent(c, props[j]));
  }
}

void CEvents::SetMethodProp() const {
  for (const CEvent& e : *this) e.SetMethodProp();
}

void CEvents::SetMethodProp(TComponent* component) const {
  for (const CEvent& e : *this) e.SetMethodProp(component);
}

void CEvents::ClearMethodProp() const {
  for (const CEvent& e : *this) e.ClearMethodProp();
}

CClearEvents::CClearEvents(TComponent* component) : CEvents(component) { ClearMethodProp(); }

CClearEvents::~CClearEvents() {
  try {
    SetMethodProp();
  } catch (...) {
    // A destructor must not throw; the handlers that could be restored are.
  }
  clear();
}

void ClearEvents(TComponent* component, bool recursive) {
  if (!component) return;
  CPropList props(static_cast<System::TObject*>(component), MethodKinds());
  for (int j = 0; j < props.GetCount(); ++j) TI::SetMethodProp(component, props[j], TMethod{});
  if (!recursive) return;
  for (int i = 0; i < component->ComponentCount(); ++i) ClearEvents(component->Components(i), true);
}

void CopyEvents(TComponent* first, TComponent* second) {
  if (!first || !second) return;
  std::map<UnicodeString, TComponent*> targets;
  BTL::CComponents firstTree(first, true);
  for (int i = 0; i < firstTree.getCount(); ++i) {
    TComponent* c = firstTree.getItem(i);
    if (c == first || !c->Name().IsEmpty()) targets.emplace(PathBelow(first, c), c);
  }
  CEvents source(second);
  for (const CEvent& e : source) {
    if (!e.Method.Code) continue;
    if (e.Instance != second && e.Instance->Name().IsEmpty()) continue;
    auto it = targets.find(PathBelow(second, e.Instance));
    if (it == targets.end()) continue;
    PPropInfo target = TI::GetPropInfo(it->second, e.PropInfo->Name, MethodKinds());
    // Only an event of the same signature takes the handler.
    if (target && (target == e.PropInfo ||
                   (target->PropType == e.PropInfo->PropType && target->PropType->Name != u"TMethod")))
      TI::SetMethodProp(it->second, target, e.Method);
  }
}

}  // namespace PROP
