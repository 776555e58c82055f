/*
 * Carries a click on a navigator button, or on the menu item that mirrors it, through to the
 * dataset. A button click enters at ExtClickHandler and passes BtnClickExt, where OnClickExt may
 * stop it, before it reaches DoBtnClick; a menu item calls DoBtnClick directly. DoBtnClick then
 * chooses between the dataset action event, the delete in a transaction, the filter and the
 * inherited BtnClick. Menu items sit in slots indexed by button number, and their enabled state is
 * copied from the buttons, so it has to be refreshed after the buttons change.
 */
#include "db/controls/Ctl_dbnavigator.h"

#include <algorithm>

#include "db/access/Db_queryutils.h"
#include "db/access/Udac_transaction.h"
#include "db/filter/C_db_filter.h"
#include "platform/rtl/Rtl_palette.h"
#include "platform/textrepo/TextRepo.h"
#include "ui/draw/Btl_msgbox.h"

using Vcl::Dbctrls::TNavigateBtn;
using namespace Vcl::Dbctrls;

void TCTL_DBNavigator::Publish(System::Typinfo::TPublisher<TCTL_DBNavigator>& p) {
  p.Prop(u"OnDataSetAction", &TCTL_DBNavigator::getOnDataSetAction, &TCTL_DBNavigator::setOnDataSetAction)
      .Type(u"FPTr_DataSetAction");
  p.Prop(u"OnClickExt", &TCTL_DBNavigator::getOnClickExt, &TCTL_DBNavigator::setOnClickExt).Type(u"FPTr_NavClickExt");
  // The default has to match the field's initial value, because a property equal to its default is
  // left out when a form is saved.
  p.Prop(u"UseDelTransaction", &TCTL_DBNavigator::getUseDelTransaction, &TCTL_DBNavigator::setUseDelTransaction)
      .Default(false);
  p.Prop(u"Filter", &TCTL_DBNavigator::getFilter, &TCTL_DBNavigator::setFilter);
  p.Prop(u"MenuItem_First", &TCTL_DBNavigator::getMenuItem_First, &TCTL_DBNavigator::setMenuItem_First);
  p.Prop(u"MenuItem_Prior", &TCTL_DBNavigator::getMenuItem_Prior, &TCTL_DBNavigator::setMenuItem_Prior);
  p.Prop(u"MenuItem_Next", &TCTL_DBNavigator::getMenuItem_Next, &TCTL_DBNavigator::setMenuItem_Next);
  p.Prop(u"MenuItem_Last", &TCTL_DBNavigator::getMenuItem_Last, &TCTL_DBNavigator::setMenuItem_Last);
  p.Prop(u"MenuItem_Insert", &TCTL_DBNavigator::getMenuItem_Insert, &TCTL_DBNavigator::setMenuItem_Insert);
  p.Prop(u"MenuItem_Delete", &TCTL_DBNavigator::getMenuItem_Delete, &TCTL_DBNavigator::setMenuItem_Delete);
  p.Prop(u"MenuItem_Edit", &TCTL_DBNavigator::getMenuItem_Edit, &TCTL_DBNavigator::setMenuItem_Edit);
  p.Prop(u"MenuItem_Post", &TCTL_DBNavigator::getMenuItem_Post, &TCTL_DBNavigator::setMenuItem_Post);
  p.Prop(u"MenuItem_Cancel", &TCTL_DBNavigator::getMenuItem_Cancel, &TCTL_DBNavigator::setMenuItem_Cancel);
  p.Prop(u"MenuItem_Refresh", &TCTL_DBNavigator::getMenuItem_Refresh, &TCTL_DBNavigator::setMenuItem_Refresh);
}

TCTL_DBNavigator::TCTL_DBNavigator(System::Classes::TComponent* owner) : TDBNavigator(owner) {
  // The buttons' own click handlers are replaced, so the inherited BtnClick runs for a click only
  // when DoBtnClick calls it.
  for (int i = nbFirst; i <= nbRefresh; ++i)
    Buttons(TNavigateBtn(i))->SetOnClick(System::Classes::TNotifyEvent(this, &TCTL_DBNavigator::ExtClickHandler));
  // The navigator's own delete question stays on: a delete without UseDelTransaction asks it.
}

TCTL_DBNavigator::~TCTL_DBNavigator() {
  // Going through the setters with null also withdraws the free notifications placed on the filter
  // and the items.
  setFilter(nullptr);
  for (int i = 0; i < kMenuItemCount; ++i) setMenuItem(TNavigateBtn(i), nullptr);
}

void TCTL_DBNavigator::Loaded() {
  // The menu item properties are filled in by now, so the handlers can be attached. An item
  // assigned later gets its handler only when InitMenuItems runs again.
  TDBNavigator::Loaded();
  InitMenuItems();
}

void TCTL_DBNavigator::Invalidate() {
  TDBNavigator::Invalidate();
  // A button state change that ends in a repaint request reaches the menu items here, without any
  // click passing DoBtnClick.
  UpdateMenuItems();
}

void TCTL_DBNavigator::Watch(System::Classes::TComponent* oldOne, System::Classes::TComponent* newOne) {
  if (oldOne == newOne) return;
  if (oldOne) oldOne->RemoveFreeNotification(this);
  if (newOne) newOne->FreeNotification(this);
}

void TCTL_DBNavigator::setFilter(TDB_Filter* filter) {
  // Watch needs the old pointer, so it comes before the assignment.
  Watch(FFilter, filter);
  FFilter = filter;
}

TCTL_DBNavigator::TMenuItem* TCTL_DBNavigator::getMenuItem(TNavigateBtn button) const {
  return button >= nbFirst && button <= nbRefresh ? FMenuItems[size_t(button)] : nullptr;
}

void TCTL_DBNavigator::setMenuItem(TNavigateBtn button, TMenuItem* item) {
  if (button < nbFirst || button > nbRefresh) return;
  TMenuItem*& slot = FMenuItems[size_t(button)];
  // One item may mirror several buttons: watch it while any slot holds it.
  TMenuItem* old = slot;
  // The slot is overwritten before the search, so the search sees only what is still in use. With
  // one item in slots 0 and 3, clearing slot 0 still finds it in slot 3 and keeps the
  // notification; clearing slot 3 as well finds nothing and removes it.
  slot = item;
  if (old && old != item && std::find(FMenuItems.begin(), FMenuItems.end(), old) == FMenuItems.end())
    old->RemoveFreeNotification(this);
  if (item) item->FreeNotification(this);
}

void TCTL_DBNavigator::Notification(System::Classes::TComponent* component, System::Classes::TOperation operation) {
  TDBNavigator::Notification(component, operation);
  if (operation != System::Classes::opRemove) return;
  if (component == static_cast<System::Classes::TComponent*>(FFilter)) FFilter = nullptr;
  // The scan does not stop at the first match, since one item may fill several slots.
  for (TMenuItem*& item : FMenuItems)
    if (component == static_cast<System::Classes::TComponent*>(item)) item = nullptr;
}

void TCTL_DBNavigator::ExtClickHandler(System::TObject* sender) {
  if (auto* b = dynamic_cast<TNavButton*>(sender)) BtnClickExt(b->Index());
}

void TCTL_DBNavigator::BtnClickExt(TNavigateBtn button) {
  // Starts as true, so a handler that leaves the flag alone lets the click through.
  bool doAction = true;
  if (FOnClickExt) {
    FOnClickExt(this, button, doAction);
    if (!doAction) return;
  }
  if (button == nbRefresh && DataSource()) {
    // The library query's refresh is tried only when there is no filter or the filter reports
    // false. If either succeeds, the inherited refresh is left out, so OnClick has to be raised by
    // hand below.
    const bool handled = FFilter ? FFilter->ApplyFilter() : false;
    if (handled || DB::RefreshQuery(DataSource()->DataSet(), false)) {
      doAction = false;
      if (OnClick()) OnClick()(this, nbRefresh);
    }
  }
  if (doAction) DoBtnClick(button);
}

void TCTL_DBNavigator::DoBtnClick(TNavigateBtn button) {
  Data::Db::TDataSet* ds = DataSource() ? DataSource()->DataSet() : nullptr;
  if (FOnDataSetAction && ds && (button == nbInsert || button == nbDelete || button == nbEdit)) {
    bool done = false;
    // The two enums order Delete and Edit differently: the buttons are 5 and 6, the actions 2 and
    // 1. The mapping is therefore spelled out, not computed by an offset.
    const EDataSetAction action = button == nbInsert   ? EDataSetAction::Insert
                                  : button == nbDelete ? EDataSetAction::Delete
                                                       : EDataSetAction::Edit;
    FOnDataSetAction(ds, action, done);
    // A handler that reports done replaces both the inherited action and OnClick. It may have
    // changed the dataset's state, hence the menu update before returning.
    if (done) {
      UpdateMenuItems();
      return;
    }
  }
  // Tested after the event, so a handler can take over a delete even when UseDelTransaction is
  // set.
  if (button == nbDelete && FUseDelTransaction && !ComponentState().Contains(System::Classes::csDesigning)) {
    DeleteInTransaction(ds);
  } else {
    bool handled = false;
    // Refresh from a menu item has not passed BtnClickExt, so the filter is tried here too.
    if (button == nbRefresh && FFilter) handled = FFilter->ApplyFilter();
    if (!handled) BtnClick(button);
  }
  UpdateMenuItems();
}

void TCTL_DBNavigator::DeleteInTransaction(Data::Db::TDataSet* ds) {
  const Vcl::Dbctrls::ENavClick saved = OnClick();
  const bool confirm = ConfirmDelete();
  // OnClick is taken out so that BtnClick cannot report the delete before it is committed; the
  // saved handler is called after Commit instead.
  SetOnClick(nullptr);
  // Only the library's question is asked.
  SetConfirmDelete(false);
  try {
    System::UnicodeString question = _g_IDS ? _g_IDS->ValueS(u"ids_DB", u"IDS_DB_CONFIRMDELETE") : u"";
    if (question.IsEmpty()) question = u"Delete record?";
    if (CMsgBoxExRep::MessageBox1(question, 0x24) == 6 /* IDYES */) {
      // An exception from BtnClick skips Commit, so the guard leaves scope uncommitted and OnClick
      // is not called. An exception from the saved handler comes after the commit and does not
      // undo the delete.
      UDAC::CTransaction guard(ds, true);
      BtnClick(nbDelete);
      guard.Commit();
      if (saved) saved(this, nbDelete);
    }
  } catch (...) {
    // Both settings must be restored on this path as well, or a refused delete would leave the
    // navigator without its handler and its question.
    SetOnClick(saved);
    SetConfirmDelete(confirm);
    throw;
  }
  SetOnClick(saved);
  SetConfirmDelete(confirm);
}

void TCTL_DBNavigator::RefreshButtons() {
  // Both calls are needed: the first covers moving and Delete, the second the buttons that depend
  // on the editing state.
  DataChanged();
  EditingChanged();
}

void TCTL_DBNavigator::ButtonEnabled(TNavigateBtn button, bool enabled) {
  if (Buttons(button)->Visible()) Buttons(button)->SetEnabled(enabled);
  UpdateMenuItems();
}

// Sets the state without asking the dataset: enabling turns on Post even while browsing, until
// RefreshButtons works it out again.
void TCTL_DBNavigator::setAllButtonsEnabled(bool enabled) {
  for (TNavigateBtn b : {nbFirst, nbPrior, nbNext, nbLast})
    if (Buttons(b)->Visible()) Buttons(b)->SetEnabled(enabled);
  if (enabled)
    for (TNavigateBtn b : {nbInsert, nbEdit})
      if (Buttons(b)->Visible()) Buttons(b)->SetEnabled(true);
  for (TNavigateBtn b : {nbDelete, nbPost, nbCancel, nbRefresh})
    if (Buttons(b)->Visible()) Buttons(b)->SetEnabled(enabled);
  UpdateMenuItems();
}

void TCTL_DBNavigator::setReadOnly(bool value) {
  if (value == FReadOnly) return;
  // Saved only on entry. With First, Next, Insert and Refresh visible, read-only shows First, Next
  // and Refresh, and leaving restores all four because the reduced set was never saved.
  if (!FReadOnly) {
    FSavedButtons = VisibleButtons();
    FSavedWidth = Width();
  }
  FReadOnly = value;
  if (value)
    SetVisibleButtons(VisibleButtons() >> nbInsert >> nbEdit >> nbDelete >> nbPost >> nbCancel);
  else
    SetVisibleButtons(FSavedButtons);
  // The width from the time of entry is applied in both directions, whatever the new button set
  // did to it.
  SetBounds(Left(), Top(), FSavedWidth, Height());
  for (int i = 0; i < kMenuItemCount; ++i)
    if (TMenuItem* item = FMenuItems[size_t(i)]) item->SetVisible(Buttons(TNavigateBtn(i))->Visible());
}

void TCTL_DBNavigator::InitMenuItems() {
  if (ComponentState().Contains(System::Classes::csDesigning)) return;
  using H = void (TCTL_DBNavigator::*)(System::TObject*);
  // The order must follow the button numbers, with Delete (5) before Edit (6), because the index
  // is also the menu slot.
  static constexpr H handlers[kMenuItemCount] = {
      &TCTL_DBNavigator::DoMenuItem_First,  &TCTL_DBNavigator::DoMenuItem_Prior,  &TCTL_DBNavigator::DoMenuItem_Next,
      &TCTL_DBNavigator::DoMenuItem_Last,   &TCTL_DBNavigator::DoMenuItem_Insert, &TCTL_DBNavigator::DoMenuItem_Delete,
      &TCTL_DBNavigator::DoMenuItem_Edit,   &TCTL_DBNavigator::DoMenuItem_Post,   &TCTL_DBNavigator::DoMenuItem_Cancel,
      &TCTL_DBNavigator::DoMenuItem_Refresh};
  // For an item held in several slots the highest one wins: in slots 0 and 3 it ends up with the
  // handler for Last.
  for (int i = 0; i < kMenuItemCount; ++i)
    if (TMenuItem* item = FMenuItems[size_t(i)]) item->SetOnClick(System::Classes::TNotifyEvent(this, handlers[i]));
  UpdateMenuItems();
}

void TCTL_DBNavigator::UpdateMenuItems() {
  if (ComponentState().Contains(System::Classes::csDesigning)) return;
  for (int i = 0; i < kMenuItemCount; ++i)
    if (TMenuItem* item = FMenuItems[size_t(i)]) item->SetEnabled(Buttons(TNavigateBtn(i))->Enabled());
}

// The sender is ignored in these handlers; the method itself fixes the button.
void TCTL_DBNavigator::DoMenuItem_First(System::TObject*) { DoBtnClick(nbFirst); }
void TCTL_DBNavigator::DoMenuItem_Prior(System::TObject*) { DoBtnClick(nbPrior); }
void TCTL_DBNavigator::DoMenuItem_Next(System::TObject*) { DoBtnClick(nbNext); }
void TCTL_DBNavigator::DoMenuItem_Last(System::TObject*) { DoBtnClick(nbLast); }
void TCTL_DBNavigator::DoMenuItem_Insert(System::TObject*) { DoBtnClick(nbInsert); }
void TCTL_DBNavigator::DoMenuItem_Delete(System::TObject*) { DoBtnClick(nbDelete); }
void TCTL_DBNavigator::DoMenuItem_Edit(System::TObject*) { DoBtnClick(nbEdit); }
void TCTL_DBNavigator::DoMenuItem_Post(System::TObject*) { DoBtnClick(nbPost); }
void TCTL_DBNavigator::DoMenuItem_Cancel(System::TObject*) { DoBtnClick(nbCancel); }
void TCTL_DBNavigator::DoMenuItem_Refresh(System::TObject*) { DoBtnClick(nbRefresh); }

namespace Ctl_dbnavigator {
void Register() { System::Classes::RegisterComponents(u"TVR_DB", {TCTL_DBNavigator::StaticClass()}); }
}  // namespace Ctl_dbnavigator
