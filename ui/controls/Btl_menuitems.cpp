/*
 * Works on one menu level at a time, without descending into submenus. The show-and-enable
 * overloads end in one function that sets both flags. The choice-menu functions strip accelerator
 * marks when filling, checking and reading, so captions match with or without them. Separators are
 * judged by the visibility of the entries around them, so that has to be settled first.
 */
#include "ui/controls/Btl_menuitems.h"

#include <bitset>

#include "base/Btl_str_utilitiesw.h"

namespace BTL {

namespace {

// Folds a to z to upper case and keeps the low byte, which indexes the 256-bit set below.
uint8_t AcceleratorKey(System::WideChar c) {
  if (c >= u'a' && c <= u'z') c = System::WideChar(c - u'a' + u'A');
  return uint8_t(c & 0xFF);
}

}  // namespace

void RethinkMenuSeparators(TMenuItem* menu) {
  bool visibleSince = false;
  const int count = menu->Count();
  // The value count means that no visible entry was found. The trailing pass is then skipped, as
  // the loop has already hidden every line.
  int lastVisible = count;
  for (int i = 0; i < count; ++i) {
    TMenuItem* item = menu->Items(i);
    if (item->IsLine()) {
      // A line shows only if an entry was visible since the line before it. A line after the last
      // visible entry can pass this test and is hidden below.
      item->SetVisible(visibleSince);
      visibleSince = false;
    } else if (item->Visible()) {
      visibleSince = true;
      lastVisible = i;
    }
  }
  // Other entries past this point are hidden already, so only separators change here.
  if (lastVisible < count)
    for (int i = lastVisible + 1; i < count; ++i) menu->Items(i)->SetVisible(false);
}

void ShowEnableMenuSeparator(TMenuItem* separator) {
  TMenuItem* parent = separator->Parent();
  bool found = false;
  if (parent) {
    for (int i = separator->MenuIndex() + 1; i < parent->Count(); ++i) {
      TMenuItem* item = parent->Items(i);
      // Tested before visibility, so a hidden line ends the search too.
      if (item->Caption() == u"-") break;  // a visible line is no entry
      if (item->Visible()) {
        found = true;
        break;
      }
    }
  }
  separator->SetVisible(found);
  separator->SetEnabled(found);
}

void EnableMenuItems(TMenuItem* menu, bool enable) {
  for (int i = 0; i < menu->Count(); ++i) menu->Items(i)->SetEnabled(enable);
}

void ShowEnableMenuItem(TMenuItem* item, bool visible, bool enabled) {
  item->SetVisible(visible);
  item->SetEnabled(enabled);
}

void ShowEnableMenuItem(TMenuItem* item, bool value) { ShowEnableMenuItem(item, value, value); }

void ShowEnableMenuItem(TMenuItem* item) { ShowEnableMenuItem(item, HasVisibleMenuItems(item)); }

void ShowEnableMenuItemEx(TMenuItem* item) {
  ShowEnableMenuItem(item, bool(item->OnClick()) || HasVisibleMenuItems(item));
}

void ShowEnableMenuItems(TMenuItem* menu, bool show) { ShowEnableMenuItems(menu, show, true); }

void ShowEnableMenuItems(TMenuItem* menu, bool show, bool enable) {
  for (int i = 0; i < menu->Count(); ++i) {
    TMenuItem* item = menu->Items(i);
    const bool visible = show && !item->Caption().IsEmpty();
    // A hidden child is disabled whatever enable says.
    ShowEnableMenuItem(item, visible, visible && enable);
  }
}

void ShowEnableMenuItems(TMenu* menu, bool show) { ShowEnableMenuItems(menu->Items(), show); }

bool HasVisibleMenuItems(TMenuItem* item) {
  for (int i = 0; i < item->Count(); ++i)
    if (item->Items(i)->Visible()) return true;
  return false;
}

void MarkMenuItems(TMenuItem* menu, bool checked) {
  if (!menu) return;
  for (int i = 0; i < menu->Count(); ++i)
    if (menu->Items(i)->Caption() != u"-") menu->Items(i)->SetChecked(checked);
}

void InsertShortCuts(TMenuItem* menu) {
  if (!menu) return;
  std::bitset<256> used;
  // Accelerators already present are collected first, so one on a later item is also kept from
  // earlier items.
  for (int i = 0; i < menu->Count(); ++i) {
    const UnicodeString caption = menu->Items(i)->Caption();
    const int amp = caption.Pos(u"&");
    // Pos counts from 1 and gives 0 for no match; the length test keeps amp + 1 inside the
    // caption.
    if (amp > 0 && amp < caption.Length()) used.set(AcceleratorKey(caption[amp + 1]));
  }
  for (int i = 0; i < menu->Count(); ++i) {
    TMenuItem* item = menu->Items(i);
    const UnicodeString caption = item->Caption();
    if (caption == u"-" || caption.Pos(u"&") > 0) continue;
    // Earlier siblings choose first, and each choice is recorded at once. A caption with no free
    // character stays unmarked.
    for (int k = 1; k <= caption.Length(); ++k) {
      const uint8_t c = AcceleratorKey(caption[k]);
      if (c == uint8_t('_') || used.test(c)) continue;
      used.set(c);
      item->SetCaption(caption.SubString(1, k - 1) + u"&" + caption.SubString(k, caption.Length() - k + 1));
      break;
    }
  }
}

void SetMenuItems(TMenuItem* menu, TStrings* texts, TNotifyEvent onClick, bool radioItem, uint8_t groupIndex) {
  DeleteAllMenuItems(menu);
  for (int i = 0; i < texts->Count(); ++i) {
    // Needs no owner component, since a VCL menu item frees its children.
    auto* item = new TMenuItem(nullptr);
    item->SetCaption(ClearShortCut(texts->Strings(i), u'&'));
    item->SetOnClick(onClick);
    item->SetRadioItem(radioItem);
    item->SetGroupIndex(groupIndex);
    menu->Add(item);
  }
}

void CheckMenuItem(TMenuItem* menu, const UnicodeString& caption) {
  const UnicodeString wanted = ClearShortCut(caption, u'&');
  for (int i = 0; i < menu->Count(); ++i)
    menu->Items(i)->SetChecked(ClearShortCut(menu->Items(i)->Caption(), u'&') == wanted);
}

UnicodeString GetCheckedMenuItem(TMenuItem* menu) {
  for (int i = 0; i < menu->Count(); ++i)
    if (menu->Items(i)->Checked()) return ClearShortCut(menu->Items(i)->Caption(), u'&');
  return UnicodeString();
}

void DeleteAllMenuItems(TMenuItem* menu) { menu->Clear(); }

}  // namespace BTL
