// The easy-find dialog: a search term, whole-value and case options, the direction, the
// current-column restriction and filtering instead of searching, over a find component.
// The dialog keeps its values between calls, so find-again repeats the last search.
#pragma once

#include "platform/Platform.h"
#include "platform/vcl/Vcl_extctrls.h"
#include "platform/vcl/Vcl_stdctrls.h"
#include "ui/forms/Btl_formcreators.h"

namespace BTL {
class CFormExtension;
}
class TDB_Find;

class TDLG_EasyFind : public TForm {
  PLATFORM_COMPONENT_CLASS(TDLG_EasyFind, TForm, "TDLG_EasyFind")
 public:
  explicit TDLG_EasyFind(TComponent* owner);
  ~TDLG_EasyFind() override;
  // The texts of the host's repository.
  void AfterConstruction() override;

  // Shows the dialog; OK searches (or filters): whether something was found (rows remain).
  bool Execute();
  // Searches again with the values as they stand; the dialog when there is no term yet.
  bool Repeat();
  // False without find component or while it searches; a miss or a cancel is told.
  bool DoFind();
  // Whether rows remain; none is told.
  bool DoFilter();
  void SetFindValues();
  void SetFindText(const UnicodeString& text);
  UnicodeString GetFindText() const;
  void UpdateControls();

  TDB_Find* getFind() const { return fFind; }
  void setFind(TDB_Find* find) { fFind = find; }

  void FormShow(TObject* sender);
  bool FormHelp(int command, intptr_t data, bool& callHelp);
  void fEditChange(TObject* sender);
  void fCB_CurrColSearchClick(TObject* sender);
  void fBtn_CancelClick(TObject* sender);

  TLabel* fL_Edit;
  TEdit* fEdit;
  TButton* fBtn_Ok;
  TButton* fBtn_Cancel;
  TButton* fBtn_Help;
  TCheckBox* fCB_EntireWord;
  TCheckBox* fCB_MatchCase;
  TRadioGroup* fRG_UpDown;
  TCheckBox* fCB_CurrColSearch;
  TCheckBox* fCB_FilterOn;
  TCheckBox* fCB_ClearLastFilter;

 private:
  BTL::CFormExtension* fFormExtension = nullptr;
  TDB_Find* fFind = nullptr;
};

// The unit's creator of the shared dialog and the instance pointer it fills.
extern TDLG_EasyFind* DLG_EasyFind;
extern BTL::GAuto_FormCreator<TDLG_EasyFind> gDLG_EasyFind;
