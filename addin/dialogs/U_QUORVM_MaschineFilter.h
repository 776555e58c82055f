// The machine filter: one check-list entry per machine (machine and the customer above it),
// in the order of the machines' guid texts; the ticked machines stay in the map.
#pragma once

#include <map>
#include <vector>

#include "platform/Platform.h"
#include "platform/dx/Dx_buttons.h"
#include "platform/dx/Dx_editors.h"
#include "platform/vcl/Vcl_checklst.h"
#include "tester/model/Str_dbbase.h"

class TDLG_MFilter : public TForm {
  PLATFORM_COMPONENT_CLASS(TDLG_MFilter, TForm, "TDLG_MFilter")
 public:
  using MachineMap = std::map<UnicodeString, QUORV_M::CStr_DBBase*>;

  explicit TDLG_MFilter(TComponent* owner);
  ~TDLG_MFilter() override;

  // True on OK: the map then holds exactly the ticked machines, keyed by guid. False on
  // Cancel with the map unchanged. The nodes stay the caller's.
  bool Execute(MachineMap& machines);

  void FillList(const MachineMap& machines);
  void SelectAll();
  void DeselectAll();
  QUORV_M::CStr_DBBase* EntryObject(int index) const;

  void fcxBtn_OKClick(TObject* Sender);
  void fcxBtn_CancelClick(TObject* Sender);
  void MI_SelectAllClick(TObject* Sender);
  void MI_DeselectAllClick(TObject* Sender);
  void fCLB_AnlageClickCheck(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);

  TRichEdit* fRE_Info;
  Cxgroupbox::TcxGroupBox* fcxGB_Anlage;
  Vcl::Checklst::TCheckListBox* fCLB_Anlage;
  Cxbuttons::TcxButton* fcxB_SelectAll;
  Cxbuttons::TcxButton* cxButton1;
  Cxbuttons::TcxButton* fcxBtn_OK;
  Cxbuttons::TcxButton* fcxBtn_Cancel;
  TPopupMenu* PM_CLB_Anlage;
  TMenuItem* MI_SelectAll;
  TMenuItem* MI_DeselectAll;

 private:
  std::vector<QUORV_M::CStr_DBBase*> fEntries;  // per list entry; not owned
};

extern TDLG_MFilter* DLG_MFilter;
