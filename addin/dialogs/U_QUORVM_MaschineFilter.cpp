/*
 * Lets the user pick machines from a map and cuts the map down to the ticked ones. Execute fills
 * the check list, runs the form modally and replaces the caller's map only after mrOk. The OK and
 * Cancel handlers decide whether the form may close, by setting the modal result or leaving it
 * alone. fEntries runs parallel to the list rows, and that link leads from a ticked row back to
 * its node.
 */
#include "addin/dialogs/U_QUORVM_MaschineFilter.h"

#include "addin/Qm_hostfiles.h"
#include "addin/Qm_i18n.h"
#include "addin/dialogs/Qm_checklistform.h"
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

// machine txt (ID: id) - , then the customer above it: txt (ID: id) .
UnicodeString EntryCaption(const QUORV_M::CStr_DBBase& machine) {
  // A machine Saw with id 7 under customer Miller with id C1 gives "Saw (ID: 7) - Miller (ID: C1)
  // ", with a blank at the end. Without a customer above it the text stops after the dash and its
  // blank.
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
  QUORV_M::Dlg::BuildCheckListForm(this, u"DLG_MFilter", 451, 392, &TDLG_MFilter::cxButton1, u"cxButton1");
  cxButton1->SetCaption(u"Alle abw\u00E4hlen");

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
    // A null machine gets neither a row nor an entry, so row i and fEntries[i] still belong
    // together.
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
  // An index outside the list, such as -1 for no selection, gives null.
  return index >= 0 && size_t(index) < fEntries.size() ? fEntries[size_t(index)] : nullptr;
}

void TDLG_MFilter::fcxBtn_OKClick(TObject*) {
  // One tick is enough to close. With none, the modal result is not set and the form stays open
  // after the message.
  for (int i = 0; i < fCLB_Anlage->Items()->Count(); ++i)
    if (fCLB_Anlage->Checked(i)) {
      SetModalResult(mrOk);
      return;
    }
  BTL::MessageBox1(T(kIdsNothingTicked), kMbOkInformation);
}

void TDLG_MFilter::fcxBtn_CancelClick(TObject*) {
  // The question comes only when the setting asks for it, and any answer but Yes leaves the form
  // open.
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
