// Helpers that trim and fill VCL menus at run time: separators, visibility, check marks,
// free accelerators and choice menus filled from string lists.
#pragma once

#include <cstdint>

#include "platform/Platform.h"

namespace BTL {

using System::UnicodeString;
using System::Classes::TNotifyEvent;
using System::Classes::TStrings;
using Vcl::Menus::TMenu;
using Vcl::Menus::TMenuItem;

// Hides leading, doubled and trailing separators among the children; shows the others.
// Entries other than separators are never shown.
void RethinkMenuSeparators(TMenuItem* menu);
// Shows and enables the separator when a visible entry follows it before the next "-".
void ShowEnableMenuSeparator(TMenuItem* separator);
void EnableMenuItems(TMenuItem* menu, bool enable);
void ShowEnableMenuItem(TMenuItem* item, bool visible, bool enabled);
void ShowEnableMenuItem(TMenuItem* item, bool value);
// Visible and enabled exactly when the item has a visible child.
void ShowEnableMenuItem(TMenuItem* item);
// As ShowEnableMenuItem(item), an item with an OnClick handler counting as useful too.
void ShowEnableMenuItemEx(TMenuItem* item);
// Each child: visible and enabled when show and it has a caption.
void ShowEnableMenuItems(TMenuItem* menu, bool show);
void ShowEnableMenuItems(TMenuItem* menu, bool show, bool enable);
void ShowEnableMenuItems(TMenu* menu, bool show);
bool HasVisibleMenuItems(TMenuItem* item);
// Checked of every child that is not "-"; nothing for null.
void MarkMenuItems(TMenuItem* menu, bool checked);
// Gives each child whose caption has no "&" the first character of its caption that no
// sibling uses as accelerator (the underscore never); nothing for null.
void InsertShortCuts(TMenuItem* menu);
// Replaces the children by one entry per text (single "&" removed).
void SetMenuItems(TMenuItem* menu, TStrings* texts, TNotifyEvent onClick, bool radioItem, uint8_t groupIndex);
// Checks the child whose caption (without single "&") equals the caption; unchecks the rest.
void CheckMenuItem(TMenuItem* menu, const UnicodeString& caption);
// The first checked child's caption without single "&"; "" when none is checked.
UnicodeString GetCheckedMenuItem(TMenuItem* menu);
void DeleteAllMenuItems(TMenuItem* menu);

}  // namespace BTL
