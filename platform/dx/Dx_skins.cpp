/*
 * Keeps the skin and native-style settings, tells listeners about changes, and holds the list of
 * painters that turn a name into a palette. A setting travels from TdxSkinController through
 * Apply() into the root look and feel, whose update bracket gathers the changes in pending_ and
 * reports them once. Other look and feels ask the root only when their active values are read, so
 * a change of the root is reported to the root's own listeners and not to theirs. The root and the
 * painters manager are created on first use and never deleted.
 */
#include "platform/dx/Dx_skins.h"

#include <QPalette>

#include <algorithm>

#include "platform/vcl/Vcl_themes.h"

namespace Cxlookandfeels {

TcxLookAndFeel::TcxLookAndFeel(System::Classes::TPersistent* owner) : owner_(owner) {}

TcxLookAndFeel::~TcxLookAndFeel() {
  // Listeners may remove themselves (or release their last other reference) meanwhile.
  auto listeners = listeners_;
  for (auto& l : listeners) {
    // An exception leaving a destructor would end the program, and one failing listener must not
    // keep the others from being told.
    try {
      l->MasterLookAndFeelDestroying(this);
    } catch (...) {
    }
  }
  listeners_.clear();
}

void TcxLookAndFeel::SetSkinName(const UnicodeString& name) {
  // Assigning counts as a change even when the value is equal: a first SetSkinName(u"") on a new
  // object makes the empty name override the root's. Repeating the call is silent.
  bool changed = name != skinName_ || !assigned_.Contains(lfvSkinName);
  skinName_ = name;
  assigned_ << lfvSkinName;
  if (changed) Changed(lfvSkinName);
}

void TcxLookAndFeel::SetNativeStyle(bool on) {
  bool changed = on != nativeStyle_ || !assigned_.Contains(lfvNativeStyle);
  nativeStyle_ = on;
  assigned_ << lfvNativeStyle;
  if (changed) Changed(lfvNativeStyle);
}

// Changes only which values count as assigned. A skin name taken out of the set stays stored and
// applies again when put back. Outside an update bracket each value that differs is reported by
// its own call.
void TcxLookAndFeel::SetAssignedValues(TcxLookAndFeelValues values) {
  if (values == assigned_) return;
  TcxLookAndFeelValues before = assigned_;
  assigned_ = values;
  for (auto v : {lfvKind, lfvNativeStyle, lfvSkinName, lfvScrollbarMode})
    if (before.Contains(v) != values.Contains(v)) Changed(v);
}

UnicodeString TcxLookAndFeel::ActiveSkinName() const {
  // The test for the root ends the recursion: an unassigned root would otherwise ask itself
  // forever.
  if (assigned_.Contains(lfvSkinName) || this == RootLookAndFeel()) return skinName_;
  return RootLookAndFeel()->ActiveSkinName();
}

bool TcxLookAndFeel::ActiveNativeStyle() const {
  if (assigned_.Contains(lfvNativeStyle) || this == RootLookAndFeel()) return nativeStyle_;
  return RootLookAndFeel()->ActiveNativeStyle();
}

// Only the outermost bracket is announced, and only to listeners that also support the second
// interface. The loop runs over a copy, because a listener may add or remove itself during the
// call.
void TcxLookAndFeel::BeginUpdate() {
  if (updateCount_++ == 0) {
    auto listeners = listeners_;
    for (auto& l : listeners) {
      System::DelphiInterface<IcxLookAndFeelNotificationListener2> l2;
      if (l.Supports(l2)) l2->MasterLookAndFeelBeginChange(this);
    }
  }
}

void TcxLookAndFeel::EndUpdate() {
  // A surplus EndUpdate is ignored, and an inner one only lowers the count, say from 2 to 1.
  if (updateCount_ == 0 || --updateCount_ > 0) return;
  TcxLookAndFeelValues changed = pending_;
  // Emptied before the listeners run, so that a change made by one of them is reported on its own
  // and not lost.
  pending_ = TcxLookAndFeelValues();
  auto listeners = listeners_;
  if (!(changed == TcxLookAndFeelValues())) {
    ++changeCount_;
    for (auto& l : listeners) l->MasterLookAndFeelChanged(this, changed);
  }
  // Sent even when nothing changed, to match the begin message.
  for (auto& l : listeners) {
    System::DelphiInterface<IcxLookAndFeelNotificationListener2> l2;
    if (l.Supports(l2)) l2->MasterLookAndFeelEndChange(this);
  }
}

void TcxLookAndFeel::Changed(TcxLookAndFeelValue value) {
  pending_ << value;
  if (updateCount_ > 0) return;
  TcxLookAndFeelValues changed = pending_;
  pending_ = TcxLookAndFeelValues();
  ++changeCount_;
  auto listeners = listeners_;
  for (auto& l : listeners) l->MasterLookAndFeelChanged(this, changed);
}

void TcxLookAndFeel::AddChangeListener(IcxLookAndFeelNotificationListener* listener) {
  if (!listener) return;
  // Keeps each listener in the list once, so RemoveChangeListener can stop at the first match.
  for (auto& l : listeners_)
    if (l.get() == listener) return;
  listeners_.emplace_back(listener);
}

void TcxLookAndFeel::RemoveChangeListener(IcxLookAndFeelNotificationListener* listener) {
  auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](auto& l) { return l.get() == listener; });
  if (it != listeners_.end()) listeners_.erase(it);
}

TcxLookAndFeel* RootLookAndFeel() {
  // This initializer must not reach RootLookAndFeel() again, for instance through
  // ActiveNativeStyle(), since re-entering the initialization of a static is undefined.
  static auto* root = [] {
    auto* r = new TcxLookAndFeel(nullptr);
    r->SetNativeStyle(true);
    return r;
  }();
  return root;
}

}  // namespace Cxlookandfeels

namespace Cxlookandfeelpainters {

namespace {

QPalette LightPalette() {
  if (auto* style = Vcl::Themes::TStyleManager::Style(u"Windows")) return style->Palette();
  return QPalette(QColor(0xF0, 0xF0, 0xF0), QColor(0xF0, 0xF0, 0xF0));
}

}  // namespace

QPalette TcxCustomLookAndFeelPainter::Palette() const { return LightPalette(); }

bool TcxCustomLookAndFeelPainter::IsDark() const {
  QPalette p = Palette();
  // For a dark skin the window's lightness is about 46 and the text's 241, so it is dark; equal
  // values count as light.
  return p.color(QPalette::Window).lightness() < p.color(QPalette::WindowText).lightness();
}

// The order of registration gives the indexes: kinds 0 to 3, the 19 skins 4 to 22, "VCLStyle" 23.
TcxLookAndFeelPaintersManager::TcxLookAndFeelPaintersManager() {
  for (const char16_t* name : {u"Standard", u"Flat", u"UltraFlat", u"Office11"})
    Register(new TcxCustomLookAndFeelPainter(name));
  // The skins we carry; dark where only dark styles use them.
  struct Skin {
    const char16_t* name;
    bool dark;
  };
  // The flag alone decides the palette, not the name: "Black" is entered as false and gets the
  // light one.
  static const Skin kSkins[] = {
      {u"Darkroom", false},           {u"VisualStudio2013Dark", false}, {u"HighContrast", true},
      {u"MetropolisDark", true},      {u"Blueprint", false},            {u"Springtime", false},
      {u"Lilian", true},              {u"Office2013DarkGray", false},   {u"Office2013LightGray", false},
      {u"VisualStudio2013Light", false}, {u"VisualStudio2013Blue", false}, {u"Foggy", false},
      {u"Black", false},              {u"Caramel", false},              {u"Office2016Colorful", false},
      {u"Seven", false},              {u"Sharp", false},                {u"Silver", false},
      {u"TheBezier", false},
  };
  for (const Skin& s : kSkins) Register(new Dxskinslookandfeelpainter::TdxSkinLookAndFeelPainter(s.name, s.dark));
  Register(new Scdevexstyleadapter::TcxscLookAndFeelPainter);
}

TcxLookAndFeelPaintersManager::~TcxLookAndFeelPaintersManager() = default;

TcxCustomLookAndFeelPainter* TcxLookAndFeelPaintersManager::GetItem(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return painters_[size_t(index)].get();
}

// The pointer stays owned by the manager and is valid until that name is unregistered or
// registered again.
TcxCustomLookAndFeelPainter* TcxLookAndFeelPaintersManager::GetPainter(const UnicodeString& name) const {
  UnicodeString key = name.UpperCase();
  for (auto& p : painters_)
    if (p->LookAndFeelName().UpperCase() == key) return p.get();
  return nullptr;
}

void TcxLookAndFeelPaintersManager::Register(TcxCustomLookAndFeelPainter* painter) {
  std::unique_ptr<TcxCustomLookAndFeelPainter> owned(painter);
  if (!painter) return;
  // The old painter is deleted and the new one goes to the end, so the indexes of those in between
  // move down by one.
  Unregister(painter->LookAndFeelName());
  painters_.push_back(std::move(owned));
}

void TcxLookAndFeelPaintersManager::Unregister(const UnicodeString& name) {
  UnicodeString key = name.UpperCase();
  std::erase_if(painters_, [&](auto& p) { return p->LookAndFeelName().UpperCase() == key; });
}

TcxLookAndFeelPaintersManager* cxLookAndFeelPaintersManager() {
  static auto* m = new TcxLookAndFeelPaintersManager;
  return m;
}

}  // namespace Cxlookandfeelpainters

namespace Dxskinslookandfeelpainter {

QPalette TdxSkinLookAndFeelPainter::Palette() const {
  if (!dark_) return TcxCustomLookAndFeelPainter::Palette();
  QColor window(0x2D, 0x2D, 0x30);
  // The constructor derives the full set of colours from button and window; the text roles and
  // Base are then overridden, so they must come after it.
  QPalette p(QColor(0x3F, 0x3F, 0x46), window);
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) p.setColor(role, QColor(0xF1, 0xF1, 0xF1));
  p.setColor(QPalette::Base, QColor(0x25, 0x25, 0x26));
  return p;
}

}  // namespace Dxskinslookandfeelpainter

namespace Scdevexstyleadapter {

// Asked anew at each call, so a switch of style shows without registering the painter again.
QPalette TcxscLookAndFeelPainter::Palette() const { return Vcl::Themes::StyleServices()->Palette(); }

}  // namespace Scdevexstyleadapter

namespace Dxskinsform {

// Creating a controller already writes its defaults, no skin name and native style on, over what
// the root held.
TdxSkinController::TdxSkinController(System::Classes::TComponent* owner) : TComponent(owner) { Apply(); }

TdxSkinController::~TdxSkinController() {
  // The root goes back to its defaults.
  auto* root = Cxlookandfeels::RootLookAndFeel();
  root->BeginUpdate();
  root->SetSkinName(u"");
  root->SetNativeStyle(true);
  root->EndUpdate();
}

void TdxSkinController::SetSkinName(const UnicodeString& name) {
  // Inside a bracket the value is only stored; the last EndUpdate writes both settings at once.
  skinName_ = name;
  if (updateCount_ == 0) Apply();
}

void TdxSkinController::SetNativeStyle(bool on) {
  nativeStyle_ = on;
  if (updateCount_ == 0) Apply();
}

void TdxSkinController::BeginUpdate() { ++updateCount_; }

void TdxSkinController::EndUpdate() {
  if (updateCount_ > 0 && --updateCount_ == 0) Apply();
}

void TdxSkinController::Apply() {
  auto* root = Cxlookandfeels::RootLookAndFeel();
  // The bracket merges the two setters into one report, and values equal to the root's assigned
  // ones add nothing to it.
  root->BeginUpdate();
  root->SetSkinName(skinName_);
  root->SetNativeStyle(nativeStyle_);
  root->EndUpdate();
}

}  // namespace Dxskinsform
