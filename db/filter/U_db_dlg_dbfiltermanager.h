// The filter manager dialog: the sorted names of a view's saved filters and buttons that
// create, edit, rename, duplicate, apply, clear and delete them through the manager that
// opened it.
#pragma once

#include "platform/Platform.h"
#include "ui/forms/Btl_formcreators.h"

namespace DB {
class AFilterManager;
}

class TDLG_DBFilterManager : public TForm {
  PLATFORM_COMPONENT_CLASS(TDLG_DBFilterManager, TForm, "TDLG_DBFilterManager")
 public:
  explicit TDLG_DBFilterManager(TComponent* owner);

  // The texts of section "ids_DB" when the repository is loaded.
  void AfterConstruction() override;

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  bool FormHelp(int Command, intptr_t Data, bool& CallHelp);
  void fLB_NamesClick(TObject* Sender);
  void fLB_NamesDblClick(TObject* Sender);
  void fBtn_NewClick(TObject* Sender);
  void fBtn_EditClick(TObject* Sender);
  void fBtn_RenameClick(TObject* Sender);
  void fBtn_DupClick(TObject* Sender);
  void fBtn_ApplyClick(TObject* Sender);
  void fBtn_ClearClick(TObject* Sender);
  void fBtn_DeleteClick(TObject* Sender);
  void fBtn_HelpClick(TObject* Sender);

  // Lists the manager's filters, selects its current one and shows the dialog; true when
  // closed with the close button.
  bool Execute(DB::AFilterManager* manager);
  void RefreshNames(const UnicodeString& select);
  void FillNames();
  bool SelectName(const UnicodeString& name);
  UnicodeString GetSelectedName() const;
  void UpdateButtons();

  TListBox* fLB_Names;
  TPanel* fPanel;
  TButton* fBtn_New;
  TButton* fBtn_Edit;
  TButton* fBtn_Rename;
  TButton* fBtn_Dup;
  TButton* fBtn_Apply;
  TButton* fBtn_Clear;
  TButton* fBtn_Delete;
  TButton* fBtn_Ok;
  TButton* fBtn_Help;

 private:
  DB::AFilterManager* fManager = nullptr;
};

extern TDLG_DBFilterManager* DLG_DBFilterManager;
extern BTL::GAuto_FormCreator<TDLG_DBFilterManager> gDLG_DBFilterManager;
