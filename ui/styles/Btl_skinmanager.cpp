/*
 * Manages two skin settings: the one of a shared skin controller, and a primary skin name handed
 * to a set of subscribed look-and-feel objects. The controller is made on demand and watched, so
 * its pointer is cleared when it is freed and the next request makes another. Subscribing gives an
 * object the primary skin, enters it in the set and attaches one shared listener, and a later
 * SetSkin goes through that set. A destroyed object is taken out through the listener, which is
 * itself released once the set is empty.
 */
#include "ui/styles/Btl_skinmanager.h"

#include "platform/Platform.h"

namespace VclStyles {

using Cxlookandfeels::lfvSkinName;
using Cxlookandfeelpainters::cxLookAndFeelPaintersManager;

namespace {

// Forgets the controller when Application frees it.
class ControllerWatch : public TComponent {
 public:
  ControllerWatch() : TComponent(nullptr) {}
  TdxSkinController* controller = nullptr;

 protected:
  // The controller announces its destruction here because GetSkinController asked for it with
  // FreeNotification. Without the reset, later calls would return a freed object.
  void Notification(TComponent* component, System::Classes::TOperation operation) override {
    TComponent::Notification(component, operation);
    if (operation == System::Classes::opRemove && component == controller) controller = nullptr;
  }
};

ControllerWatch& Watch() {
  // Allocated and not deleted, so it is still there if the controller is freed late in the
  // shutdown, whatever the order of static destruction.
  static auto* w = new ControllerWatch;
  return *w;
}

int listenerInstances = 0;

}  // namespace

TdxSkinController* CSkinManager::GetSkinController() {
  ControllerWatch& w = Watch();
  if (!w.controller) {
    w.controller = new TdxSkinController(Application);
    w.controller->FreeNotification(&w);
  }
  return w.controller;
}

void CSkinManager::InitVclStyleAdapter() {
  TdxSkinController* c = GetSkinController();
  c->SetNativeStyle(false);
  c->SetSkinName(u"VCLStyle");
}

int CSkinManager::GetSkinNames(TStrings* list) {
  if (!list) return -1;
  list->Clear();
  auto* manager = cxLookAndFeelPaintersManager();
  for (int i = 0; i < manager->GetCount(); ++i) {
    // Painters that do not belong to a skin fail the cast and are left out of the list.
    auto* painter = dynamic_cast<Dxskinslookandfeelpainter::TdxSkinLookAndFeelPainter*>(manager->GetItem(i));
    if (painter) list->Add(painter->LookAndFeelName());
  }
  if (list->IndexOf(u"VCLStyle") < 0) list->Add(u"VCLStyle");
  return GetSkinIndex(list);
}

int CSkinManager::GetSkinIndex(TStrings* list) {
  UnicodeString name = GetSkinController()->SkinName();
  // The result -1 covers three cases: no skin set, no list, or a skin the list does not contain.
  if (name.IsEmpty() || !list) return -1;
  return list->IndexOf(name);
}

bool CSkinManager::Exists(const UnicodeString& skinName) {
  return cxLookAndFeelPaintersManager()->GetPainter(skinName) != nullptr;
}

void CSkinManager::SetSkin(const UnicodeString& skinName) {
  TdxSkinController* c = GetSkinController();
  // Name and native flag belong together, so both change within one update.
  c->BeginUpdate();
  c->SetSkinName(skinName);
  c->SetNativeStyle(skinName.IsEmpty());
  c->EndUpdate();
}

UnicodeString CSkinManager::GetSkinName() { return GetSkinController()->SkinName(); }

void CSkinManager::SuppressDevExSkin(TcxLookAndFeel* lookAndFeel) {
  if (!lookAndFeel) return;
  lookAndFeel->SetSkinName(u"");
  // Marked as assigned, the empty name counts as the object's own value and hides the controller's
  // skin.
  lookAndFeel->SetAssignedValues(lookAndFeel->AssignedValues() << lfvSkinName);
}

CPrimarySkinManager::TLookAndFeelListener::TLookAndFeelListener() { ++listenerInstances; }

CPrimarySkinManager::TLookAndFeelListener::~TLookAndFeelListener() { --listenerInstances; }

int CPrimarySkinManager::TLookAndFeelListener::QueryInterface(const System::TGUID& iid, void** obj) {
  return System::QueryInterfaces<Cxlookandfeels::IcxLookAndFeelNotificationListener,
                                 Cxlookandfeels::IcxLookAndFeelNotificationListener2>(this, iid, obj);
}

void CPrimarySkinManager::TLookAndFeelListener::MasterLookAndFeelDestroying(TcxLookAndFeel* sender) {
  // Otherwise the set would keep a dangling pointer that the next SetSkin would use.
  UnsubscribeLookAndFeel(sender);
}

int CPrimarySkinManager::TLookAndFeelListener::Instances() { return listenerInstances; }

UnicodeString& CPrimarySkinManager::SkinName() {
  static auto* s = new UnicodeString;
  return *s;
}

CPrimarySkinManager::CLookAndFeelSet& CPrimarySkinManager::ChangeListener() {
  static auto* s = new CLookAndFeelSet;
  return *s;
}

CPrimarySkinManager::TLookAndFeelListener*& CPrimarySkinManager::LookAndFeelListener() {
  static TLookAndFeelListener* listener = nullptr;
  return listener;
}

int CPrimarySkinManager::GetSkinNames(TStrings* list) {
  CSkinManager::GetSkinNames(list);
  // The inner call returns the controller's index, which is dropped here in favour of the primary
  // skin's. A null list passes through both and gives -1.
  return GetSkinIndex(list);
}

int CPrimarySkinManager::GetSkinIndex(TStrings* list) {
  if (SkinName().IsEmpty() || !list) return -1;
  return list->IndexOf(SkinName());
}

void CPrimarySkinManager::SetSkin(const UnicodeString& skinName) {
  // An object that has since changed its own skin therefore keeps it until a different name
  // arrives.
  if (skinName == SkinName()) return;
  SkinName() = skinName;
  // Walks a copy, so a change to the set during these calls does not invalidate the iterator.
  for (TcxLookAndFeel* lf : CLookAndFeelSet(ChangeListener())) lf->SetSkinName(skinName);
}

UnicodeString CPrimarySkinManager::GetSkinName() { return SkinName(); }

void CPrimarySkinManager::SubscribeLookAndFeel(TcxLookAndFeel* lookAndFeel) {
  if (!lookAndFeel || !lookAndFeel->Owner()) return;
  // An owner that is not a component has no design state and goes on to be subscribed.
  if (auto* owner = dynamic_cast<TComponent*>(lookAndFeel->Owner()))
    if (owner->ComponentState().Contains(System::Classes::csDesigning)) return;
  lookAndFeel->BeginUpdate();
  lookAndFeel->SetAssignedValues(lookAndFeel->AssignedValues() << lfvSkinName);
  lookAndFeel->SetSkinName(SkinName());
  lookAndFeel->SetNativeStyle(false);
  lookAndFeel->EndUpdate();
  ChangeListener().insert(lookAndFeel);
  TLookAndFeelListener*& listener = LookAndFeelListener();
  if (!listener) {
    listener = new TLookAndFeelListener;
    // The static pointer holds a reference of its own, which UnsubscribeLookAndFeel gives back
    // with the last object.
    listener->_AddRef();
  }
  lookAndFeel->AddChangeListener(listener);
}

void CPrimarySkinManager::UnsubscribeLookAndFeel(TcxLookAndFeel* lookAndFeel) {
  TLookAndFeelListener*& listener = LookAndFeelListener();
  // For an object that is not in the set erase returns 0, and the object is not touched.
  if (ChangeListener().erase(lookAndFeel) && listener) lookAndFeel->RemoveChangeListener(listener);
  if (ChangeListener().empty() && listener) {
    TLookAndFeelListener* l = listener;
    // Cleared before the release, so the static pointer does not refer to a destroyed listener at
    // any moment.
    listener = nullptr;
    l->_Release();
  }
}

}  // namespace VclStyles
