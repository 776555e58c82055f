/*
 * Walks VCL owner, parent and child links to enable, find, show or delete controls, and opens the
 * application's help. ExecHelp settles the help context first and leaves a zero one to
 * ExecHelpFinder; both then branch on the extension of the current help file. HTML help is started
 * as a URL in its associated program, other files go through Application. The recursive visibility
 * functions read published properties, so that a tab sheet can also be judged by TabVisible.
 */
#include "ui/controls/Btl_controlhelpers.h"

#include "base/Btl_str_utilitiesw.h"
#include "platform/win/Win_shellexec.h"
#include "ui/prop/Prop_utilities.h"

namespace BTL {

namespace {

using Vcl::Forms::Application;

// Upper case lets the callers compare once: "help.html" and "Help.HTML" both give ".HTML".
UnicodeString HelpExtension() {
  return Application ? System::Sysutils::ExtractFileExt(Application->CurrentHelpFile()).UpperCase() : UnicodeString();
}

// "Visible" and "TabVisible" as published; a missing one reads as null.
struct Shown {
  explicit Shown(TObject* control)
      : visible(PROP::GetPropValueAsVariant(control, u"Visible")),
        tabVisible(PROP::GetPropValueAsVariant(control, u"TabVisible")) {}
  bool VisibleTrue() const { return !visible.IsNull() && visible.ToBool(); }
  bool TabVisibleTrue() const { return !tabVisible.IsNull() && tabVisible.ToBool(); }
  System::Variant visible, tabVisible;
};

// Callers must have checked Application. The program is looked up by the plain file name, as the
// context belongs only in the URL.
void OpenHtmlHelp(int helpContext) {
  const UnicodeString helpFile = Application->CurrentHelpFile();
  WideChar program[MAX_PATH] = {0};
  ::FindExecutableW(helpFile.c_str(), nullptr, program);
  const UnicodeString url = HtmlHelpUrl(helpFile, helpContext);
  ::ShellExecuteW(nullptr, nullptr, program, url.c_str(), nullptr, SW_SHOWNORMAL);
}

// Keeps Application's OnHelp and puts it back at the end.
class OnHelpKeeper {
 public:
  OnHelpKeeper() : saved_(Application->OnHelp()) {}
  ~OnHelpKeeper() { Application->SetOnHelp(saved_); }
  OnHelpKeeper(const OnHelpKeeper&) = delete;
  OnHelpKeeper& operator=(const OnHelpKeeper&) = delete;

 private:
  Vcl::Forms::THelpEvent saved_;
};

}  // namespace

bool InheritsFrom(TObject* object, TMetaClass* cls) { return object->ClassType()->InheritsFrom(cls); }

void EnableControls(TComponent* owner, TMetaClass* cls, bool enable) {
  // Ownership decides here, not parenting: a button on a panel is reached when the form owns it.
  for (int i = 0; i < owner->ComponentCount(); ++i) {
    auto* control = dynamic_cast<TControl*>(owner->Components(i));
    if (control && control->InheritsFrom(cls)) control->SetEnabled(enable);
  }
}

void DisableControls(TComponent* owner, TMetaClass* cls) { EnableControls(owner, cls, false); }

void EnableControlsOf(TWinControl* parent, TMetaClass* cls, bool enable) {
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* control = parent->Controls(i);
    if (control && control->InheritsFrom(cls)) control->SetEnabled(enable);
  }
}

void EnableControlsOf(TWinControl* parent, bool enable) {
  for (int i = 0; i < parent->ControlCount(); ++i)
    if (TControl* control = parent->Controls(i)) control->SetEnabled(enable);
}

TWinControl* FindParentOf(TControl* control, TMetaClass* cls) {
  for (TWinControl* p = control ? control->Parent() : nullptr; p; p = p->Parent())
    if (p->InheritsFrom(cls)) return p;
  return nullptr;
}

bool IsRoot(TControl* control, TControl* root) {
  if (control == root) return true;
  if (!control) return false;
  for (TControl* p = control->Parent(); p; p = p->Parent())
    if (p == root) return true;
  return false;
}

// Deleting a control takes it out of its parent's list, so index 0 is the next child each time; a
// counting loop would skip every second one.
void DeleteChildren(TWinControl* parent) {
  while (parent->ControlCount() > 0) delete parent->Controls(0);
}

void DeleteChilds(TWinControl* parent) { DeleteChildren(parent); }

UnicodeString HtmlHelpUrl(const UnicodeString& helpFile, int helpContext) {
  const UnicodeString path = CharReplace(helpFile, u'\\', u'/');
  UnicodeString url = (path.Length() > 0 && path[1] == u'/' ? u"file://" : u"file:///") + path;
  if (helpContext != 0) url += u"?contextid=" + UnicodeString(helpContext);
  return ExchangeAll(url, u' ', u"%20");
}

void ExecHelp(TWinControl* control, int helpContext) {
  if (helpContext == 0 && control) helpContext = control->HelpContext();
  if (helpContext == 0) {
    ExecHelpFinder();
    return;
  }
  if (!Application) return;
  const UnicodeString ext = HelpExtension();
  if (ext == u".HTML") {
    OpenHtmlHelp(helpContext);
    return;
  }
  // Must stand before OnHelp is cleared, since it saves the handler it finds; its destructor
  // restores it on every way out.
  OnHelpKeeper keep;
  if (ext == u".HLP") Application->SetOnHelp(Vcl::Forms::THelpEvent());
  Application->HelpContext(helpContext);
}

void ExecHelpFinder() {
  if (!Application) return;
  OnHelpKeeper keep;
  const UnicodeString ext = HelpExtension();
  if (ext == u".HTML") {
    OpenHtmlHelp(0);
  } else if (ext == u".HLP") {
    Application->SetOnHelp(Vcl::Forms::THelpEvent());
    Application->HelpCommand(Vcl::Forms::HELP_FINDER, 0);
  } else {
    Application->HelpContext(0);
  }
}

bool IsControlRecursiveVisible(TControl* control) {
  for (TControl* c = control; c; c = c->Parent()) {
    const Shown shown(c);
    // A control that publishes neither property counts as hidden here, while ShowControlRecursive
    // lets a parent with a null Visible pass.
    if (!shown.VisibleTrue() && !shown.TabVisibleTrue()) return false;
  }
  return control != nullptr;
}

void ShowControlRecursive(TControl* control) {
  if (!control || !control->Visible()) return;
  TControl* c = control;
  // For an edit on the second sheet, the sheet first shows the edit, then the page control shows
  // the sheet and so activates it. A hidden parent ends the climb, but the steps below it stay
  // done.
  for (TWinControl* p = c->Parent(); p; c = p, p = p->Parent()) {
    const Shown shown(p);
    if (!(shown.visible.IsNull() || shown.VisibleTrue() || shown.TabVisibleTrue())) return;
    p->ShowControl(c);
  }
}

void ShowEnableControl(TControl* control, bool visible, bool enabled) {
  control->SetVisible(visible);
  control->SetEnabled(enabled);
}

void ShowEnableControl(TControl* control, bool value) { ShowEnableControl(control, value, value); }

}  // namespace BTL
