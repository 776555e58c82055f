/*
 * Shows the names of stored column layouts and passes each action on to a CDBColumnsManager, which
 * does the actual work. Execute stores the manager and fills the list before showing the form; the
 * button handlers call the manager directly, so it must be set by then and outlive the dialog. The
 * selected name is the key for the actions on an existing layout, and an empty name means that
 * nothing is selected. When an action reports that the names changed, the list is reloaded and the
 * selection is found again by name, because positions shift in a sorted list.
 */
#include "db/controls/Db_dlg_columnsoptionsmanager.h"

#include "db/controls/Db_columnsmanager.h"
#include "platform/textrepo/TextRepo.h"
#include "ui/controls/Btl_controlhelpers.h"
#include "ui/controls/Btl_formextension.h"
#include "ui/forms/Btl_busyguards.h"
#include "ui/forms/Btl_formparts.h"

TDBColumnsOptionsManagerDLG* DBColumnsOptionsManagerDLG = nullptr;
BTL::GAuto_FormCreator<TDBColumnsOptionsManagerDLG> gDBColumnsOptionsManagerDLG(DBColumnsOptionsManagerDLG, false,
                                                                                false);

namespace {

using BTL::Part;

}  // namespace

TDBColumnsOptionsManagerDLG::TDBColumnsOptionsManagerDLG(TComponent* owner) : TForm(owner) {
  SetName(u"DBColumnsOptionsManagerDLG");
  SetCaption(u"Spaltenoptionenmanager");
  SetPosition(poScreenCenter);
  Font()->SetName(u"Tahoma");
  Font()->SetHeight(-11);
  SetClientWidth(296);
  SetClientHeight(300);
  Constraints()->SetMinWidth(220);
  Constraints()->SetMinHeight(338);

  fButtonPanel = Part<TPanel>(this, this, u"fButtonPanel", 200, 0, 96, 300);
  fButtonPanel->SetAlign(alRight);
  fButtonPanel->SetBevelOuter(bvNone);
  fButtonPanel->SetCaption(UnicodeString());
  // One row per button from top to bottom; button points at the member that receives the created
  // control. A null click means no handler is attached: fBtn_Ok closes through its modal result
  // and fBtn_Help is handed to FormExtension.
  struct ButtonDef {
    TButton** button;
    const char16_t* name;
    const char16_t* caption;
    void (TDBColumnsOptionsManagerDLG::*click)(TObject*);
  } buttons[] = {
      {&fBtn_New, u"fBtn_New", u"&Neu", &TDBColumnsOptionsManagerDLG::fBtn_NewClick},
      {&fBtn_Edit, u"fBtn_Edit", u"&Bearbeiten", &TDBColumnsOptionsManagerDLG::fBtn_EditClick},
      {&fBtn_Rename, u"fBtn_Rename", u"&Umbenennen", &TDBColumnsOptionsManagerDLG::fBtn_RenameClick},
      {&fBtn_Dup, u"fBtn_Dup", u"&Duplizieren", &TDBColumnsOptionsManagerDLG::fBtn_DupClick},
      {&fBtn_Apply, u"fBtn_Apply", u"&Anwenden", &TDBColumnsOptionsManagerDLG::fBtn_ApplyClick},
      {&fBtn_Delete, u"fBtn_Delete", u"&Löschen", &TDBColumnsOptionsManagerDLG::fBtn_DeleteClick},
      {&fBtn_Ok, u"fBtn_Ok", u"&Schließen", nullptr},
      {&fBtn_Help, u"fBtn_Help", u"&Hilfe", nullptr},
  };
  int top = 8;
  for (const ButtonDef& s : buttons) {
    TButton* b = Part<TButton>(this, fButtonPanel, s.name, 8, top, 80, 25);
    b->SetCaption(s.caption);
    if (s.click) b->SetOnClick(TNotifyEvent(this, s.click));
    *s.button = b;
    // Each button is 25 high, so a step of 31 leaves a gap of 6, and the 48 after fBtn_Delete sets
    // the last two apart. The tops come out as 8, 39, 70, 101, 132, 163, 211 and 242.
    top += s.button == &fBtn_Delete ? 48 : 31;
  }
  // Being both default and cancel button, it closes the dialog on Enter as well as on Esc.
  fBtn_Ok->SetDefault(true);
  fBtn_Ok->SetCancel(true);
  fBtn_Ok->SetModalResult(mrOk);

  fNamesListBox = Part<TListBox>(this, this, u"fNamesListBox", 0, 0, 200, 300);
  fNamesListBox->SetAlign(alClient);
  fNamesListBox->SetSorted(true);
  fNamesListBox->SetOnClick(TNotifyEvent(this, &TDBColumnsOptionsManagerDLG::fNamesListBoxClick));
  fNamesListBox->SetOnDblClick(TNotifyEvent(this, &TDBColumnsOptionsManagerDLG::fNamesListBoxDblClick));

  SetOnHelp(THelpEvent(this, &TDBColumnsOptionsManagerDLG::FormHelp));
  FormExtension = new BTL::CFormExtension(this);
  FormExtension->setHelpControl(fBtn_Help);
  if (HelpContext() == 0) SetHelpContext(500100);
}

TDBColumnsOptionsManagerDLG::~TDBColumnsOptionsManagerDLG() { delete FormExtension; }

void TDBColumnsOptionsManagerDLG::AfterConstruction() {
  TForm::AfterConstruction();
  // The German captions from the constructor remain when there is no text repository.
  if (_g_IDS) {
    const UnicodeString s(u"ids_DB");
    TVR_IDS& ids = *_g_IDS;
    SetCaption(ids.ValueS(s, u"kIDS_ColumnsManagerTitle"));
    fBtn_New->SetCaption(ids.ValueS(s, u"IDS_DB_ColManager_BtnNew"));
    fBtn_Edit->SetCaption(ids.ValueS(s, u"IDS_DB_ColManager_BtnEdit"));
    fBtn_Rename->SetCaption(ids.ValueS(s, u"IDS_DB_ColManager_BtnRename"));
    fBtn_Dup->SetCaption(ids.ValueS(s, u"IDS_DB_ColManager_BtnDup"));
    fBtn_Apply->SetCaption(ids.ValueS(s, u"IDS_DB_ColManager_BtnApply"));
    fBtn_Delete->SetCaption(ids.ValueS(s, u"IDS_DB_ColManager_BtnDel"));
    fBtn_Ok->SetCaption(ids.ValueS(s, u"DB_IDS_OK"));
    fBtn_Help->SetCaption(ids.ValueS(s, u"DB_IDS_HELP"));
  }
  FormExtension->setOriginalCaption(Caption());
}

// The modal result is ignored, since the actions take effect through the manager while the dialog
// is open and closing has nothing to confirm.
void TDBColumnsOptionsManagerDLG::Execute(DB::CDBColumnsManager* manager) {
  Manager = manager;
  RefreshNames();
  ShowModal();
}

void TDBColumnsOptionsManagerDLG::RefreshNames() {
  // Read before the list is refilled, because afterwards the old index may belong to another name.
  // With A, B, C and B selected at 1, adding AA moves B to 2.
  const UnicodeString selected = GetSelectedName();
  fNamesListBox->Items()->BeginUpdate();
  if (Manager)
    Manager->GetNames(fNamesListBox->Items());
  else
    fNamesListBox->Items()->Clear();
  fNamesListBox->Items()->EndUpdate();
  // IndexOf gives -1 for a name that is gone, for example after a delete; nothing is selected
  // then, and EnableButtons greys out the actions that need a selection.
  fNamesListBox->SetItemIndex(selected.IsEmpty() ? -1 : fNamesListBox->Items()->IndexOf(selected));
  EnableButtons();
}

// RefreshNames first restores the previous selection, then SelectName moves it to name. The order
// matters, since a new name can be found only once the list has been reloaded.
void TDBColumnsOptionsManagerDLG::RefreshAndSelect(const UnicodeString& name) {
  RefreshNames();
  SelectName(name);
}

// Returns whether the selected position changed. With A, B, C and A selected, asking for C moves
// from 0 to 2 and gives true. A name not in the list clears the selection.
bool TDBColumnsOptionsManagerDLG::SelectName(const UnicodeString& name) {
  bool changed = false;
  // GetSelectedName also returns an empty string when nothing is selected, so an empty name would
  // look like a match; the second test sends it through the lookup anyway.
  if (GetSelectedName() != name || name.IsEmpty()) {
    const int index = fNamesListBox->Items()->IndexOf(name);
    changed = index != fNamesListBox->ItemIndex();
    fNamesListBox->SetItemIndex(index);
  }
  // Setting ItemIndex from code does not raise OnClick, so the buttons have to be updated here.
  EnableButtons();
  return changed;
}

// Returns an empty string when no row is selected, which the button handlers take as a reason to
// do nothing.
UnicodeString TDBColumnsOptionsManagerDLG::GetSelectedName() const {
  const int index = fNamesListBox->ItemIndex();
  return index >= 0 && index < fNamesListBox->Items()->Count() ? fNamesListBox->Items()->Strings(index)
                                                               : UnicodeString();
}

void TDBColumnsOptionsManagerDLG::EnableButtons() {
  const bool selected = fNamesListBox->ItemIndex() >= 0;
  for (TButton* b : {fBtn_Edit, fBtn_Rename, fBtn_Dup, fBtn_Apply, fBtn_Delete}) b->SetEnabled(selected);
  for (TButton* b : {fBtn_New, fBtn_Ok, fBtn_Help}) b->SetEnabled(true);
}

void TDBColumnsOptionsManagerDLG::fBtn_NewClick(TObject*) {
  UnicodeString name;
  bool created = false;
  {
    BTL::CHideForm hide(this, true);
    // The name goes in empty and is read back afterwards as the one to select. The inner block
    // ends the form's hiding before the list is refreshed.
    created = Manager->New(name, true);
  }
  if (created) RefreshAndSelect(name);
}

void TDBColumnsOptionsManagerDLG::fBtn_EditClick(TObject*) {
  const UnicodeString name = GetSelectedName();
  if (name.IsEmpty()) return;
  BTL::CHideForm hide(this, true);
  // The name is const and the list is not reloaded; the form stays hidden until the handler
  // returns.
  Manager->Edit(name, false);
}

void TDBColumnsOptionsManagerDLG::fNamesListBoxDblClick(TObject* sender) {
  // Does nothing while no row is selected, for instance in an empty list.
  if (fNamesListBox->ItemIndex() >= 0) fBtn_EditClick(sender);
}

void TDBColumnsOptionsManagerDLG::fNamesListBoxClick(TObject*) { EnableButtons(); }

void TDBColumnsOptionsManagerDLG::fBtn_RenameClick(TObject*) {
  UnicodeString name = GetSelectedName();
  if (name.IsEmpty()) return;
  // The name goes in as the old one and is used afterwards as the new one. The reload no longer
  // finds the old name, so the selection has to be set explicitly.
  if (Manager->Rename(name, true)) RefreshAndSelect(name);
}

void TDBColumnsOptionsManagerDLG::fBtn_DupClick(TObject*) {
  UnicodeString name = GetSelectedName();
  if (name.IsEmpty()) return;
  bool made = false;
  {
    BTL::CHideForm hide(this, true);
    // Takes the source's name, and on success the same variable names the layout to select. As in
    // fBtn_NewClick, the hiding ends before the refresh.
    made = Manager->Dup(name, true);
  }
  if (made) RefreshAndSelect(name);
}

void TDBColumnsOptionsManagerDLG::fBtn_ApplyClick(TObject*) {
  const UnicodeString name = GetSelectedName();
  if (!name.IsEmpty()) Manager->Apply(name);
}

void TDBColumnsOptionsManagerDLG::fBtn_DeleteClick(TObject*) {
  const UnicodeString name = GetSelectedName();
  if (name.IsEmpty()) return;
  // A plain refresh is enough: the deleted name is not found again, so the selection is cleared
  // and its buttons are disabled.
  if (Manager->Delete(name, true, true)) RefreshNames();
}

bool TDBColumnsOptionsManagerDLG::FormHelp(int, intptr_t data, bool& callHelp) {
  // Together with the true result this marks the request as handled, which keeps the VCL from
  // opening help a second time.
  callHelp = false;
  BTL::ExecHelp(this, int(data));
  return true;
}
