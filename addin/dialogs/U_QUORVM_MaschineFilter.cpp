#include "addin/dialogs/U_QUORVM_MaschineFilter.h"

#include "addin/Qm_hostfiles.h"
#include "addin/Qm_i18n.h"
#include "addin/dialogs/Qm_dlgbuild.h"
#include "host/awu/Awe_formcreator.h"
#include "host/awu/Awu_addin.h"
#include "platform/win/Win_keys.h"
#include "ui/draw/Btl_msgbox.h"

TDLG_MFilter* DLG_MFilter = nullptr;

namespace {

AWE::GAuto_FormCreator<TDLG_MFilter> gDLG_MFilter(DLG_MFilter, false, false);

constexpr int kIdsCaption = 700020139, kIdsInfo = 700020146, kIdsGroup = 300030126;
constexpr int kIdsSelectAll = 700020142, kIdsOk = 300030125, kIdsCancel = 300030115;
constexpr int kIdsNothingTicked = 600020013, kIdsCancelQuestion = 300001100;

constexpr int kMbOkInformation = 0x40;  // MB_OK | MB_ICONINFORMATION
constexpr int kMbYesNoQuestion = 0x24;  // MB_YESNO | MB_ICONQUESTION
constexpr int kIdYes = 6;

using QUORV_M::Dlg::T;
using QUORV_M::Dlg::Make;
using QUORV_M::Dlg::MakeItem;

// machine txt (ID: id) - , then the customer above it: txt (ID: id) .
UnicodeString EntryCaption(const QUORV_M::CStr_DBBase& machine) {
  UnicodeString caption =
      UnicodeString(machine.txt) + u" (ID: " + UnicodeString(machine.id) + u") - ";
  for (const QUORV_M::CStr_DBBase* node = machine.GetParent(); node; node = node->GetParent())
    if (node->GetType() == QUORV_M::kNodeCustomer) {
      caption += UnicodeString(node->txt) + u" (ID: " + UnicodeString(node->id) + u") ";
      break;
    }
  return caption;
}

}  // namespace

TDLG_MFilter::TDLG_MFilter(TComponent* owner) : TForm(owner) {
  SetName(u"DLG_MFilter");
  Font()->SetName(u"Tahoma");
  Font()->SetSize(8);
  SetBorderStyle(bsSizeable);
  SetBorderIcons(TBorderIcons() << biSystemMenu << biMaximize);
  SetPosition(poScreenCenter);
  SetKeyPreview(true);
  SetClientWidth(451);
  SetClientHeight(392);
  Constraints()->SetMinWidth(290);
  Constraints()->SetMinHeight(210);
  SetOnKeyDown(TKeyEvent(this, &TDLG_MFilter::FormKeyDown));

  const int w = 451, h = 392;
  fRE_Info = Make<TRichEdit>(this, this, u"fRE_Info", 0, 0, w, 89);
  fRE_Info->SetAlign(alTop);
  fRE_Info->SetColor(clWhite);
  fRE_Info->SetReadOnly(true);
  fRE_Info->SetTabStop(false);
  fRE_Info->SetScrollBars(Vcl::Stdctrls::TScrollStyle::ssVertical);

  fcxGB_Anlage = Make<Cxgroupbox::TcxGroupBox>(this, this, u"fcxGB_Anlage", 8, 97, w - 16, h - 97 - 45);
  fcxGB_Anlage->SetAnchors(TAnchors() << akLeft << akTop << akRight << akBottom);
  fCLB_Anlage = Make<Vcl::Checklst::TCheckListBox>(this, fcxGB_Anlage, u"fCLB_Anlage", 8, 20, w - 32,
                                                   h - 97 - 45 - 28);
  fCLB_Anlage->SetAnchors(TAnchors() << akLeft << akTop << akRight << akBottom);
  fCLB_Anlage->SetStyle(Vcl::Stdctrls::lbOwnerDrawFixed);
  fCLB_Anlage->SetItemHeight(18);
  fCLB_Anlage->SetOnClickCheck(TNotifyEvent(this, &TDLG_MFilter::fCLB_AnlageClickCheck));

  PM_CLB_Anlage = new TPopupMenu(this);
  PM_CLB_Anlage->SetName(u"PM_CLB_Anlage");
  MI_SelectAll = MakeItem(PM_CLB_Anlage, u"MI_SelectAll", u"Alle ausw\u00E4hlen",
                          TNotifyEvent(this, &TDLG_MFilter::MI_SelectAllClick));
  MI_DeselectAll = MakeItem(PM_CLB_Anlage, u"MI_DeselectAll", u"Alle abw\u00E4hlen",
                            TNotifyEvent(this, &TDLG_MFilter::MI_DeselectAllClick));
  fCLB_Anlage->SetPopupMenu(PM_CLB_Anlage);

  const int buttonTop = h - 35;
  const TAnchors bottomLeft = TAnchors() << akLeft << akBottom;
  const TAnchors bottomRight = TAnchors() << akRight << akBottom;
  fcxB_SelectAll = Make<Cxbuttons::TcxButton>(this, this, u"fcxB_SelectAll", 8, buttonTop, 95, 25);
  fcxB_SelectAll->SetAnchors(bottomLeft);
  fcxB_SelectAll->SetOnClick(TNotifyEvent(this, &TDLG_MFilter::MI_SelectAllClick));
  cxButton1 = Make<Cxbuttons::TcxButton>(this, this, u"cxButton1", 109, buttonTop, 95, 25);
  cxButton1->SetAnchors(bottomLeft);
  cxButton1->SetCaption(u"Alle abw\u00E4hlen");
  cxButton1->SetOnClick(TNotifyEvent(this, &TDLG_MFilter::MI_DeselectAllClick));
  fcxBtn_OK = Make<Cxbuttons::TcxButton>(this, this, u"fcxBtn_OK", w - 170, buttonTop, 75, 25);
  fcxBtn_OK->SetAnchors(bottomRight);
  fcxBtn_OK->SetDefault(true);
  fcxBtn_OK->SetOnClick(TNotifyEvent(this, &TDLG_MFilter::fcxBtn_OKClick));
  fcxBtn_Cancel = Make<Cxbuttons::TcxButton>(this, this, u"fcxBtn_Cancel", w - 87, buttonTop, 79, 25);
  fcxBtn_Cancel->SetAnchors(bottomRight);
  fcxBtn_Cancel->SetCancel(true);
  fcxBtn_Cancel->SetOnClick(TNotifyEvent(this, &TDLG_MFilter::fcxBtn_CancelClick));

  SetCaption(T(kIdsCaption) + u"QUORVATIX M");
  fRE_Info->SetText(T(kIdsInfo));
  fcxGB_Anlage->SetCaption(T(kIdsGroup));
  fcxB_SelectAll->SetCaption(T(kIdsSelectAll));
  fcxBtn_OK->SetCaption(T(kIdsOk));
  fcxBtn_Cancel->SetCaption(T(kIdsCancel));
}

TDLG_MFilter::~TDLG_MFilter() = default;

bool TDLG_MFilter::Execute(MachineMap& machines) {
  FillList(machines);
  if (ShowModal() != mrOk) return false;
  MachineMap ticked;
  for (int i = 0; i < fCLB_Anlage->Items()->Count(); ++i) {
    QUORV_M::CStr_DBBase* machine = fEntries[size_t(i)];
    if (machine && fCLB_Anlage->Checked(i) && fCLB_Anlage->ItemEnabled(i)) ticked[UnicodeString(machine->guid)] = machine;
  }
  machines = std::move(ticked);
  return true;
}

void TDLG_MFilter::FillList(const MachineMap& machines) {
  fCLB_Anlage->Items()->Clear();
  fEntries.clear();
  for (const auto& [guid, machine] : machines) {
    if (!machine) continue;
    fCLB_Anlage->Items()->Add(EntryCaption(*machine));
    fEntries.push_back(machine);
  }
}

void TDLG_MFilter::SelectAll() {
  for (int i = 0; i < fCLB_Anlage->Items()->Count(); ++i) fCLB_Anlage->SetChecked(i, true);
}

void TDLG_MFilter::DeselectAll() {
  for (int i = 0; i < fCLB_Anlage->Items()->Count(); ++i) fCLB_Anlage->SetChecked(i, false);
}

QUORV_M::CStr_DBBase* TDLG_MFilter::EntryObject(int index) const {
  return index >= 0 && size_t(index) < fEntries.size() ? fEntries[size_t(index)] : nullptr;
}

void TDLG_MFilter::fcxBtn_OKClick(TObject*) {
  for (int i = 0; i < fCLB_Anlage->Items()->Count(); ++i)
    if (fCLB_Anlage->Checked(i)) {
      SetModalResult(mrOk);
      return;
    }
  BTL::MessageBox1(T(kIdsNothingTicked), kMbOkInformation);
}

void TDLG_MFilter::fcxBtn_CancelClick(TObject*) {
  if (QUORV_M::ShowWarningAfterCancel() &&
      BTL::MessageBox1(T(kIdsCancelQuestion), kMbYesNoQuestion) != kIdYes)
    return;
  SetModalResult(mrCancel);
}

void TDLG_MFilter::MI_SelectAllClick(TObject*) { SelectAll(); }

void TDLG_MFilter::MI_DeselectAllClick(TObject*) { DeselectAll(); }

void TDLG_MFilter::fCLB_AnlageClickCheck(TObject*) {}

void TDLG_MFilter::FormKeyDown(TObject*, WORD& Key, TShiftState) {
  if (Key != VK_F1) return;
  if (AWU::AAddIn* addIn = AWU::GetCurrentAWUAddIn()) addIn->ShowHelp(0);
}
