// The installation filter: one check-list entry per offered building (customer and
// building), in installation mode (the import: imported buildings ticked and greyed) or
// measurement mode (an entry for measurements without a building, the popup menu). The
// ticked buildings go back as copies.
#pragma once

#include <vector>

#include "import/Qm_filterobjects.h"
#include "platform/Platform.h"
#include "platform/dx/Dx_buttons.h"
#include "platform/dx/Dx_editors.h"
#include "platform/vcl/Vcl_checklst.h"

class TDLG_Filter : public TForm {
  PLATFORM_COMPONENT_CLASS(TDLG_Filter, TForm, "TDLG_Filter")
 public:
  explicit TDLG_Filter(TComponent* owner);
  ~TDLG_Filter() override;

  // mode true: installation mode (import), false: measurement mode. True on OK with the
  // ticked candidates appended to chosen (and its includesUnassigned set when the entry
  // without object was ticked); false on Cancel, chosen untouched. Writes each candidate's
  // index.
  bool Execute(QUORV_M::CFilterObjects& candidates, QUORV_M::CFilterObjects& chosen, bool mode);

  void FillList(QUORV_M::CFilterObjects& candidates);
  void PreselectFirst();
  void SetModeTexts();
  void SelectAll();
  void DeselectAll();
  // The filter object of an entry; null for the entry without object.
  QUORV_M::CFilterObject* EntryObject(int index) const;

  void fcxBtn_OKClick(TObject* Sender);
  void fcxBtn_CancelClick(TObject* Sender);
  void MI_SelectAllClick(TObject* Sender);
  void MI_DeselectAllClick(TObject* Sender);
  void fCLB_AnlageClickCheck(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);

  bool Mode = false;

  TRichEdit* fRE_Info;
  Cxgroupbox::TcxGroupBox* fcxGB_Anlage;
  Vcl::Checklst::TCheckListBox* fCLB_Anlage;
  Cxbuttons::TcxButton* fcxB_SelectAll;
  Cxbuttons::TcxButton* fcxB_DeselectAll;
  Cxbuttons::TcxButton* fcxBtn_OK;
  Cxbuttons::TcxButton* fcxBtn_Cancel;
  TPopupMenu* PM_CLB_Anlage;
  TMenuItem* MI_SelectAll;
  TMenuItem* MI_DeselectAll;

 private:
  std::vector<QUORV_M::CFilterObject*> fEntries;  // per list entry; not owned
};

extern TDLG_Filter* DLG_Filter;
