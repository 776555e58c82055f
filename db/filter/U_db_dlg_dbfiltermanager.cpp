/*
 * Builds the filter manager dialog in code and passes each user action on to the
 * DB::AFilterManager that Execute stores, so Execute has to come before the button handlers. The
 * list box holds nothing but names, and the selected name is what the edit, rename, duplicate,
 * apply and delete actions hand to the manager. After a successful create, rename, duplicate or
 * delete the list is refilled from the manager instead of being patched in place. FillNames,
 * SelectName and UpdateButtons keep the selection and the enabled buttons in step with it.
 */
#include "db/filter/U_db_dlg_dbfiltermanager.h"

#include "db/filter/Db_afiltermanager.h"
#include "db/rights/Ur_privilege.h"
#include "io/Btl_ci18n.h"
#include "ui/controls/Btl_controlhelpers.h"
#include "ui/forms/Btl_formparts.h"

TDLG_DBFilterManager* DLG_DBFilterManager = nullptr;
BTL::GAuto_FormCreator<TDLG_DBFilterManager> gDLG_DBFilterManager(DLG_DBFilterManager, false, false);

namespace {

using BTL::Part;

// A button of the manager: a refused right shows its message.
template <class F>
void Guarded(F&& action) {
  // Only UR::XPrivilege is caught here; other exceptions leave the handler. A throw inside the
  // action also skips the refill that follows the manager call, so the list then stays as it was.
  try {
    action();
  } catch (UR::XPrivilege& e) {
    Application->ShowException(&e);
  }
}

}  // namespace

TDLG_DBFilterManager::TDLG_DBFilterManager(TComponent* owner) : TForm(owner) {
  SetName(u"DLG_DBFilterManager");
  SetCaption(u"Filtermanager");
  // The empty set takes the close box off the title bar, which leaves the close button as the
  // usual way out.
  SetBorderIcons(TBorderIcons());
  SetPosition(poScreenCenter);
  Font()->SetName(u"Tahoma");
  Font()->SetHeight(-11);
  SetClientWidth(243);
  SetClientHeight(332);
  Constraints()->SetMinHeight(370);
  Constraints()->SetMinWidth(255);

  // The panel's 87 and the list's 156 fill the client width of 243. When the form is resized the
  // panel keeps its width at the right edge and the list takes the rest.
  fPanel = Part<TPanel>(this, this, u"fPanel", 156, 0, 87, 332);
  fPanel->SetCaption(UnicodeString());
  fPanel->SetAlign(alRight);
  fPanel->SetBevelOuter(bvNone);
  fLB_Names = Part<TListBox>(this, this, u"fLB_Names", 0, 0, 156, 332);
  fLB_Names->SetAlign(alClient);
  fLB_Names->SetItemHeight(13);
  fLB_Names->SetOnClick(TNotifyEvent(this, &TDLG_DBFilterManager::fLB_NamesClick));
  fLB_Names->SetOnDblClick(TNotifyEvent(this, &TDLG_DBFilterManager::fLB_NamesDblClick));

  struct ButtonDef {
    // Address of the member, so the loop below can store each new button in its field.
    TButton** button;
    const char16_t* name;
    int top;
    const char16_t* caption;
    void (TDLG_DBFilterManager::*click)(TObject*);
  };
  const ButtonDef buttons[] = {
      {&fBtn_New, u"fBtn_New", 8, u"&Neu", &TDLG_DBFilterManager::fBtn_NewClick},
      {&fBtn_Edit, u"fBtn_Edit", 40, u"&Bearbeiten", &TDLG_DBFilterManager::fBtn_EditClick},
      {&fBtn_Rename, u"fBtn_Rename", 72, u"&Umbenennen", &TDLG_DBFilterManager::fBtn_RenameClick},
      {&fBtn_Dup, u"fBtn_Dup", 104, u"&Duplizieren", &TDLG_DBFilterManager::fBtn_DupClick},
      {&fBtn_Apply, u"fBtn_Apply", 136, u"&Anwenden", &TDLG_DBFilterManager::fBtn_ApplyClick},
      {&fBtn_Clear, u"fBtn_Clear", 168, u"Aufh&eben", &TDLG_DBFilterManager::fBtn_ClearClick},
      {&fBtn_Delete, u"fBtn_Delete", 216, u"&L\u00f6schen", &TDLG_DBFilterManager::fBtn_DeleteClick},
      {&fBtn_Ok, u"fBtn_Ok", 264, u"&Schlie\u00dfen", nullptr},
      {&fBtn_Help, u"fBtn_Help", 296, u"&Hilfe", &TDLG_DBFilterManager::fBtn_HelpClick},
  };
  for (const ButtonDef& s : buttons) {
    *s.button = Part<TButton>(this, fPanel, s.name, 8, s.top, 75, 25);
    (*s.button)->SetCaption(s.caption);
    // The close button has a null handler: its modal result alone ends the dialog.
    if (s.click) (*s.button)->SetOnClick(TNotifyEvent(this, s.click));
  }
  fBtn_Ok->SetDefault(true);
  // Being both default and cancel button, it answers Enter and Esc alike, so both end with mrOk
  // and Execute returns true.
  fBtn_Ok->SetCancel(true);
  fBtn_Ok->SetModalResult(mrOk);

  if (HelpContext() == 0) SetHelpContext(500000);
  SetOnCreate(TNotifyEvent(this, &TDLG_DBFilterManager::FormCreate));
  SetOnShow(TNotifyEvent(this, &TDLG_DBFilterManager::FormShow));
  SetOnHelp(THelpEvent(this, &TDLG_DBFilterManager::FormHelp));
}

void TDLG_DBFilterManager::AfterConstruction() {
  TForm::AfterConstruction();
  // Without a repository the design captions stay.
  if (!Ci18nRep::IsInitialized()) return;
  // Every lookup names this section, so the captions do not depend on which section is current.
  const UnicodeString section = u"ids_DB";
  SetCaption(Ci18nRep::GetString(section, u"IDS_DLG_FILTMAN_Title"));
  fBtn_Edit->SetCaption(Ci18nRep::GetString(section, u"IDS_DLG_FILTMAN_EditBtn"));
  fBtn_New->SetCaption(Ci18nRep::GetString(section, u"IDS_DLG_FILTMAN_NewBtn"));
  fBtn_Delete->SetCaption(Ci18nRep::GetString(section, u"IDS_DLG_FILTMAN_DelBtn"));
  fBtn_Ok->SetCaption(Ci18nRep::GetString(section, u"DB_IDS_OK"));
  fBtn_Help->SetCaption(Ci18nRep::GetString(section, u"DB_IDS_HELP"));
  fBtn_Rename->SetCaption(Ci18nRep::GetString(section, u"IDS_DLG_FILTMAN_RenaBtn"));
  fBtn_Dup->SetCaption(Ci18nRep::GetString(section, u"IDS_DLG_FILTMAN_DupBtn"));
  fBtn_Apply->SetCaption(Ci18nRep::GetString(section, u"IDS_DLG_FILTMAN_ApplyBtn"));
  fBtn_Clear->SetCaption(Ci18nRep::GetString(section, u"IDS_DLG_FILTMAN_ClearBtn"));
}

// The list box sorts by itself, so an index in it says nothing about the manager's own order.
// Selections are therefore carried by name.
void TDLG_DBFilterManager::FormCreate(TObject*) { fLB_Names->SetSorted(true); }

void TDLG_DBFilterManager::FormShow(TObject*) {}

bool TDLG_DBFilterManager::FormHelp(int, intptr_t Data, bool& CallHelp) {
  // False keeps the form from starting its default help as well, since ExecHelp has already
  // handled the request.
  CallHelp = false;
  BTL::ExecHelp(this, int(Data));
  return true;
}

bool TDLG_DBFilterManager::Execute(DB::AFilterManager* manager) {
  fManager = manager;
  // A null manager gives an empty list. An empty current name is not found, so SelectName clears a
  // selection left from an earlier run.
  RefreshNames(manager ? manager->getCurFilterName() : UnicodeString());
  return ShowModal() == mrOk;
}

void TDLG_DBFilterManager::RefreshNames(const UnicodeString& select) {
  // The list is filled first, because a name just created or renamed can be selected only once it
  // is listed.
  FillNames();
  SelectName(select);
}

void TDLG_DBFilterManager::FillNames() {
  // Read before the items are replaced and restored by name, since positions shift: if "Alpha" is
  // added before "Beta", "Beta" moves from 0 to 1. A name that has gone gives index -1 and leaves
  // nothing selected.
  const UnicodeString selected = GetSelectedName();
  System::Classes::TStringList names;
  if (fManager) fManager->GetFilterNames(&names);
  fLB_Names->Items()->Assign(&names);
  fLB_Names->SetItemIndex(-1);
  if (!selected.IsEmpty()) fLB_Names->SetItemIndex(fLB_Names->Items()->IndexOf(selected));
  UpdateButtons();
}

bool TDLG_DBFilterManager::SelectName(const UnicodeString& name) {
  const int index = fLB_Names->Items()->IndexOf(name);
  // An unknown name has index -1, so with nothing selected it counts as no change. False means the
  // selection stayed as it was.
  if (index == fLB_Names->ItemIndex()) return false;
  fLB_Names->SetItemIndex(index);
  // Setting the index from code does not fire OnClick, so the buttons have to be updated here.
  UpdateButtons();
  return true;
}

UnicodeString TDLG_DBFilterManager::GetSelectedName() const {
  const int index = fLB_Names->ItemIndex();
  return index < 0 || index >= fLB_Names->Items()->Count() ? UnicodeString() : fLB_Names->Items()->Strings(index);
}

void TDLG_DBFilterManager::UpdateButtons() {
  const bool selected = fLB_Names->ItemIndex() >= 0;
  // Only the actions that need a name are switched; creating, clearing, closing and help work
  // without a selection.
  for (TButton* b : {fBtn_Edit, fBtn_Rename, fBtn_Dup, fBtn_Apply, fBtn_Delete}) b->SetEnabled(selected);
}

void TDLG_DBFilterManager::fLB_NamesClick(TObject*) { UpdateButtons(); }

void TDLG_DBFilterManager::fLB_NamesDblClick(TObject*) {
  Guarded([&] { fManager->EditFilter(GetSelectedName(), false); });
}

void TDLG_DBFilterManager::fBtn_NewClick(TObject*) {
  Guarded([&] {
    UnicodeString name;
    // The name goes in empty, and whatever it holds after the call is selected in the refilled
    // list.
    if (fManager->NewFilter(name, true)) RefreshNames(name);
  });
}

void TDLG_DBFilterManager::fBtn_EditClick(TObject*) {
  Guarded([&] { fManager->EditFilter(GetSelectedName(), false); });
}

void TDLG_DBFilterManager::fBtn_RenameClick(TObject*) {
  Guarded([&] {
    // A local copy, because the name is read again after the call. After a rename the old name is
    // no longer found by FillNames, and selecting by this variable picks the new one.
    UnicodeString name = GetSelectedName();
    if (fManager->RenameFilter(name, true)) RefreshNames(name);
  });
}

void TDLG_DBFilterManager::fBtn_DupClick(TObject*) {
  Guarded([&] {
    UnicodeString name = GetSelectedName();
    if (fManager->DupFilter(name, true)) RefreshNames(name);
  });
}

void TDLG_DBFilterManager::fBtn_ApplyClick(TObject*) {
  Guarded([&] { fManager->LoadFilter(GetSelectedName(), false, true); });
}

void TDLG_DBFilterManager::fBtn_ClearClick(TObject*) {
  Guarded([&] { fManager->ClearFilter(); });
}

void TDLG_DBFilterManager::fBtn_DeleteClick(TObject*) {
  Guarded([&] {
    // FillNames is enough here: the deleted name is not found again, so the selection clears and
    // the buttons that need one go grey.
    if (fManager->DeleteFilter(GetSelectedName(), true, true)) FillNames();
  });
}

void TDLG_DBFilterManager::fBtn_HelpClick(TObject*) { BTL::ExecHelp(this, 0); }
