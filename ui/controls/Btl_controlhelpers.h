// Helpers over VCL controls: class tests, enabling groups, the parent chain, deleting
// children, visibility through all parents, and opening the application's help.
//
// Help files are told apart by the extension of Application->HelpFile: ".html" opens in
// the program associated with the file, with the context in the URL
// ("file:///<path>?contextid=<n>", blanks as "%20"); ".hlp" goes to the application's help
// with OnHelp removed for the call; any other file to the application's help as it is.
#pragma once

#include "platform/Platform.h"

namespace BTL {

using System::TMetaClass;
using System::TObject;
using System::UnicodeString;
using System::Classes::TComponent;
using Vcl::Controls::TControl;
using Vcl::Controls::TWinControl;

bool InheritsFrom(TObject* object, TMetaClass* cls);
// Every control the owner owns (directly) that is of the class.
void EnableControls(TComponent* owner, TMetaClass* cls, bool enable);
void DisableControls(TComponent* owner, TMetaClass* cls);
// The direct children only.
void EnableControlsOf(TWinControl* parent, TMetaClass* cls, bool enable);
void EnableControlsOf(TWinControl* parent, bool enable);
// The nearest parent (not the control) of the class; null when none.
TWinControl* FindParentOf(TControl* control, TMetaClass* cls);
// The control is the root or lies inside it (null and null: true).
bool IsRoot(TControl* control, TControl* root);
void DeleteChildren(TWinControl* parent);
void DeleteChilds(TWinControl* parent);

// The URL that opens an HTML help file (context 0: none in the URL).
UnicodeString HtmlHelpUrl(const UnicodeString& helpFile, int helpContext);
// Context 0 takes the control's HelpContext; still 0 opens the finder.
void ExecHelp(TWinControl* control, int helpContext);
void ExecHelpFinder();

// The control and every parent is visible; a tab sheet that is not the active page of
// its page control (Visible false, TabVisible true) counts as visible. False for null.
bool IsControlRecursiveVisible(TControl* control);
// Each parent shows the control (a page control activates the page), up the chain.
void ShowControlRecursive(TControl* control);
void ShowEnableControl(TControl* control, bool visible, bool enabled);
void ShowEnableControl(TControl* control, bool value);

}  // namespace BTL
