/*
 * Keeps the box's lines in step with a linked list component and carries ticks and key commands
 * back into the list's items. UpdateValues is the path from list to box: setting a list, a change
 * notice and the item actions all rebuild the lines through it. The actions take ItemIndex as the
 * item number, so line and item order must agree. The list is not owned; a subscription reports
 * its changes and a free notification its end.
 */
#include "db/controls/Ctl_checkdblistbox.h"

#include <cstdio>
#include <deque>

#include "platform/rtl/Rtl_files.h"
#include "platform/rtl/Rtl_palette.h"
#include "platform/win/Win_keys.h"
#include "system/Btl_pathnames.h"

using System::Classes::csDesigning;
using System::Classes::csDestroying;
using System::Classes::csLoading;
using System::Classes::csReading;
using System::Classes::csWriting;
using System::Classes::ssAlt;
using System::Classes::ssCtrl;
using System::Classes::ssShift;
using System::Classes::TShiftState;

void TCTL_CheckDBListBox::Publish(System::Typinfo::TPublisher<TCTL_CheckDBListBox>& p) {
  p.Prop(u"List", &TCTL_CheckDBListBox::getList, &TCTL_CheckDBListBox::setList);
  p.Prop(u"CheckField", &TCTL_CheckDBListBox::getCheckField, &TCTL_CheckDBListBox::setCheckField);
  p.Prop(u"ItemField", &TCTL_CheckDBListBox::getItemField, &TCTL_CheckDBListBox::setItemField);
  p.Prop(u"ReadOnly", &TCTL_CheckDBListBox::getReadOnly, &TCTL_CheckDBListBox::setReadOnly).Default(false);
  p.Prop(u"OnInsertListItem", &TCTL_CheckDBListBox::getOnInsertListItem, &TCTL_CheckDBListBox::setOnInsertListItem)
      .Type(u"FPtr_InsertListItem");
  p.Prop(u"OnEditListItem", &TCTL_CheckDBListBox::getOnEditListItem, &TCTL_CheckDBListBox::setOnEditListItem)
      .Type(u"FPtr_InsertListItem");
  p.Prop(u"OnBeforeAction", &TCTL_CheckDBListBox::getOnBeforeAction, &TCTL_CheckDBListBox::setOnBeforeAction)
      .Type(u"FPtr_DBListAction");
  p.Prop(u"OnAfterAction", &TCTL_CheckDBListBox::getOnAfterAction, &TCTL_CheckDBListBox::setOnAfterAction)
      .Type(u"FPtr_DBListAction");
}

TCTL_CheckDBListBox::TCTL_CheckDBListBox(TComponent* owner) : TCheckListBox(owner) {
  // The handler is bound once; Subscribe later decides whose changes reach it.
  fListLink.OnChanged = BTL::AObjectLink::FPtr_Changed(this, &TCTL_CheckDBListBox::DoObjectChanged);
}

TCTL_CheckDBListBox::~TCTL_CheckDBListBox() {
  // Both ties to the list are cut first, so that a list outliving the box does not call into it.
  fListLink.Subscribe(nullptr);
  if (fList) fList->RemoveFreeNotification(this);
  fList = nullptr;
}

void TCTL_CheckDBListBox::setList(TCTL_DBList* list) {
  // Setting the same list again does nothing, not even a rebuild of the lines.
  if (list == fList) return;
  if (fList) fList->RemoveFreeNotification(this);
  fList = list;
  // The single link is moved to the new list, or to nothing for null, so the old list's changes no
  // longer rebuild the box.
  fListLink.Subscribe(list ? &list->GetObjectLinks() : nullptr);
  if (list) list->FreeNotification(this);
  UpdateValues(false);
}

void TCTL_CheckDBListBox::Notification(TComponent* component, System::Classes::TOperation operation) {
  TCheckListBox::Notification(component, operation);
  // The list is being freed: only its pointer is compared; its subscriber set is gone already.
  if (operation == System::Classes::opRemove && component == fList) {
    // The lines are not touched here; the next UpdateValues finds no list and clears them.
    fListLink.Subscribe(nullptr);
    fList = nullptr;
  }
}

bool TCTL_CheckDBListBox::IsDBListValid() const {
  return fList && fList->getActive() && fList->GetBaseList().GetFieldCount() > 0;
}

void TCTL_CheckDBListBox::UpdateValues(bool keepSelection) {
  // The setters of the two field names only store them, so a new name shows at the next call.
  // Until list and both names are there, the box is empty.
  if (!IsDBListValid() || fCheckField.IsEmpty() || fItemField.IsEmpty()) {
    Items()->Clear();
    return;
  }
  // Read before Assign replaces the lines and with them the selection.
  const int remembered = ItemIndex();
  DB_OLD::CSQL_List& base = fList->GetBaseList();
  System::Classes::TStringList lines;
  base.GetDisplayValuesByName(fItemField, &lines);
  std::deque<int> checks;
  base.GetIntValuesByName(fCheckField, checks);
  Items()->Assign(&lines);
  // Stops at the shorter of the two, so a missing check value is never read.
  for (int i = 0; i < Items()->Count() && size_t(i) < checks.size(); ++i) SetChecked(i, checks[size_t(i)] != 0);
  const int count = Items()->Count();
  if (keepSelection && remembered != -1)
    SetItemIndex(count == 0 ? -1 : std::min(remembered, count - 1));
  else if (count > 0)
    SetItemIndex(0);
}

void TCTL_CheckDBListBox::RefreshItems(const UnicodeString& tableName, const UnicodeString& keyFieldName,
                                       const UnicodeString& fieldName, bool removeMissing) {
  if (!fList || fItemField.IsEmpty()) return;
  fList->RefreshItems(tableName, keyFieldName, fieldName, removeMissing);
  UpdateValues(true);
}

// Selects the first line again, which is why the actions below set their own line after their last
// rebuild.
void TCTL_CheckDBListBox::DoObjectChanged(void*) { UpdateValues(false); }

// An empty result, from a box and list without handlers or from a missing list, makes the action
// do nothing.
FPtr_InsertListItem TCTL_CheckDBListBox::InsertHandler() const {
  if (OnInsertListItem) return OnInsertListItem;
  return fList ? fList->OnInsertListItem : FPtr_InsertListItem();
}

FPtr_InsertListItem TCTL_CheckDBListBox::EditHandler() const {
  if (OnEditListItem) return OnEditListItem;
  return fList ? fList->OnEditListItem : FPtr_InsertListItem();
}

void TCTL_CheckDBListBox::Tell(const FPtr_DBListAction& event, EDBListAction action, DB_OLD::CSQL_ListItem* item) {
  if (event) event(this, action, item);
}

// ---------------------------------------------------------------------------
// Actions.
void TCTL_CheckDBListBox::DoInsert() {
  FPtr_InsertListItem handler = InsertHandler();
  if (!fList || !handler) return;
  DB_OLD::CSQL_List& base = fList->GetBaseList();
  DB_OLD::CSQL_ListItemPtr item(new DB_OLD::CSQL_ListItem(&base, 0, false));
  // Sent before the handler is asked, so a refused insert gives a before event without an after
  // event. The event has no way to stop the action.
  Tell(OnBeforeAction, kDBLA_Insert, item.get());
  const int current = ItemIndex();
  int position = current >= 0 ? current + 1 : base.GetCount();
  if (position > base.GetCount()) position = base.GetCount();
  if (!handler(this, item.get())) return;
  fList->InsertItem(position, item.get());
  UpdateValues(false);
  if (position < Items()->Count()) SetItemIndex(position);
  Tell(OnAfterAction, kDBLA_Insert, item.get());
}

void TCTL_CheckDBListBox::DoEdit() {
  FPtr_InsertListItem handler = EditHandler();
  const int index = ItemIndex();
  if (!fList || !handler || index < 0 || index >= fList->GetCount()) return;
  DB_OLD::CSQL_ListItem* item = fList->GetBaseList().GetItem(index);
  // The handler works on a copy, so a refused edit leaves the item as it was.
  DB_OLD::CSQL_ListItemPtr copy(new DB_OLD::CSQL_ListItem(*item));
  Tell(OnBeforeAction, kDBLA_Edit, copy.get());
  if (!handler(this, copy.get())) return;
  // Only the edited item changes.
  *item = *copy;
  // Count and order are unchanged, so the remembered line is still the edited one.
  UpdateValues(true);
  Tell(OnAfterAction, kDBLA_Edit, copy.get());
}

void TCTL_CheckDBListBox::DoDelete() {
  const int index = ItemIndex();
  if (!fList || index < 0 || index >= fList->GetCount()) return;
  // Delete and move events carry no item; their handlers must accept null.
  Tell(OnBeforeAction, kDBLA_Delete, nullptr);
  fList->DeleteItem(index);
  UpdateValues(false);
  const int count = Items()->Count();
  if (count > 0) SetItemIndex(index < count ? index : index - 1);
  Tell(OnAfterAction, kDBLA_Delete, nullptr);
}

void TCTL_CheckDBListBox::DoUp() {
  const int index = ItemIndex();
  // Rejects both no selection (-1) and the first item, which has no place above it.
  if (!fList || index <= 0 || index >= fList->GetCount()) return;
  Tell(OnBeforeAction, kDBLA_Move, nullptr);
  fList->MoveItem(index, index - 1);
  UpdateValues(false);
  SetItemIndex(index - 1);
  Tell(OnAfterAction, kDBLA_Move, nullptr);
}

void TCTL_CheckDBListBox::DoDown() {
  const int index = ItemIndex();
  // The last item has no place below it: with 3 items, index 2 gives 3 and stops here.
  if (!fList || index < 0 || index + 1 >= fList->GetCount()) return;
  Tell(OnBeforeAction, kDBLA_Move, nullptr);
  fList->MoveItem(index, index + 1);
  UpdateValues(false);
  SetItemIndex(index + 1);
  Tell(OnAfterAction, kDBLA_Move, nullptr);
}

// ---------------------------------------------------------------------------
// The user's input.
void TCTL_CheckDBListBox::ClickCheck() {
  TCheckListBox::ClickCheck();
  const auto st = ComponentState();
  // Ticks set while the form is streamed, designed or destroyed are not the user's and must not
  // reach the items.
  if (!fList || fCheckField.IsEmpty() || st.Contains(csLoading) || st.Contains(csReading) || st.Contains(csWriting) ||
      st.Contains(csDestroying) || st.Contains(csDesigning))
    return;
  const int index = ItemIndex();
  if (index < 0 || index >= fList->GetCount() || index >= Items()->Count()) return;
  // A reference, so the write below changes the list's own item and not a copy.
  DB_OLD::CSQL_ListRecord& record = fList->GetBaseList().GetItem(index)->GetRecord();
  if (fReadOnly) {
    // The tick goes back to what the item holds.
    SetChecked(index, record.GetIntValueByName(fCheckField) != 0);
    return;
  }
  // Writes 1 or 0 only, though on reading any value other than 0 counts as ticked.
  record.SetIntValueByName(fCheckField, Checked(index) ? 1 : 0);
}

void TCTL_CheckDBListBox::KeyDown(WORD& key, TShiftState shift) {
  // Read-only skips the commands but not the inherited call below, so the arrows still move the
  // selection.
  if (!fReadOnly) {
    const bool alt = shift.Contains(ssAlt), ctrl = shift.Contains(ssCtrl);
    const bool noModifier = !alt && !ctrl && !shift.Contains(ssShift);
    // A handled key is set to 0 before its action runs, so the inherited KeyDown does not act on
    // it too. Plain arrows keep their value and move the selection.
    switch (key) {
      case VK_RETURN:
      case VK_F2:
        key = 0;
        DoEdit();
        break;
      case VK_UP:
        if (alt) {
          key = 0;
          DoUp();
        }
        break;
      case VK_DOWN:
        if (alt) {
          key = 0;
          DoDown();
        }
        break;
      case VK_INSERT:
      case VK_ADD:
      case VK_OEM_PLUS:
        // With Shift, Ctrl or Alt held the key passes on unchanged.
        if (noModifier) {
          key = 0;
          DoInsert();
        }
        break;
      case VK_DELETE:
      case VK_SUBTRACT:
      case VK_OEM_MINUS:
        // Ctrl is required, so Delete alone removes nothing.
        if (ctrl) {
          key = 0;
          DoDelete();
        }
        break;
      default:
        break;
    }
  }
  TCheckListBox::KeyDown(key, shift);
}

// ---------------------------------------------------------------------------
namespace Ctl_checkdblistbox {

System::UnicodeString RegistrationFailureText(int line, const System::UnicodeString& file,
                                              const System::UnicodeString& message,
                                              const System::UnicodeString& className) {
  const System::UnicodeString cut = message.Length() > 512 ? message.SubString(1, 512) : message;
  return className + u":\n\t line::" + System::UnicodeString(line) + u" \n\t file:: " + file + u"\n\t" + cut;
}

void AppendRegistrationFailure(const System::UnicodeString& message, const System::UnicodeString& className,
                               int line) {
  try {
    const System::UnicodeString folder = System::Sysutils::IncludeTrailingPathDelimiter(BTL::GetUserDataPath());
    // Opening the file can create it but not its folder. Append mode then keeps earlier entries;
    // if the file cannot be opened, the failure goes unrecorded.
    System::Sysutils::ForceDirectories(folder);
    const std::string path = (folder + u"RegCompFail.txt").ToUtf8();
    if (FILE* f = std::fopen(path.c_str(), "a+")) {
      const std::string text = RegistrationFailureText(line, u"Register", message, className).ToUtf8();
      std::fwrite(text.data(), 1, text.size(), f);
      std::fclose(f);
    }
  } catch (...) {
    // The record of a failure must not fail the registration's caller.
  }
}

void Register() {
  try {
    System::Classes::RegisterComponents(u"TVR_DB", {TCTL_CheckDBListBox::StaticClass()});
  } catch (const System::Sysutils::Exception& e) {
    // Class name and line number come from the defaults in the declaration.
    AppendRegistrationFailure(e.Message);
  }
}

}  // namespace Ctl_checkdblistbox
