/*
 * Lets the user tick entries in a modal check list and hands the ticked ones back as copies.
 * Execute stores the mode first, because the list content, the preselection and the texts depend
 * on it, then fills the list, runs the form and reads the ticks. fEntries runs parallel to the
 * list rows and points into the caller's candidates, so that vector must not be resized or
 * destroyed while the dialog is using it. The OK and Cancel handlers decide whether the modal loop
 * ends, and results are collected only after mrOk.
 */
#include "addin/dialogs/U_QUORVM_Filter.h"

#include "addin/Qm_hostfiles.h"
#include "addin/Qm_i18n.h"
#include "addin/dialogs/Qm_checklistform.h"
#include "addin/dialogs/Qm_dlgbuild.h"
#include "host/awu/Awe_formcreator.h"
#include "host/awu/Awu_addin.h"
#include "platform/win/Win_keys.h"
#include "ui/draw/Btl_msgbox.h"

TDLG_Filter* DLG_Filter = nullptr;

namespace {

AWE::GAuto_FormCreator<TDLG_Filter> gDLG_Filter(DLG_Filter, false, false);

constexpr int kIdsCaption = 700020139, kIdsInfo = 700020140, kIdsGroup = 700020141;
constexpr int kIdsSelectAll = 700020142, kIdsDeselectAll = 700020143;
constexpr int kIdsOk = 300030125, kIdsCancel = 300030115;
constexpr int kIdsUnassigned = 300030110, kIdsNothingTicked = 300001101;

// Texts by mode: installation mode (the import) and measurement mode.
struct ModeTexts {
  int info, group, cancel, cancelQuestion;
};
constexpr ModeTexts kInstallationMode{300030101, 300030103, 300030116, 300001102};
constexpr ModeTexts kMeasurementMode{300030100, 300030102, 300030115, 300001100};

constexpr int kMbOkInformation = 0x40;  // MB_OK | MB_ICONINFORMATION
constexpr int kMbYesNoQuestion = 0x24;  // MB_YESNO | MB_ICONQUESTION
constexpr int kIdYes = 6;

using QUORV_M::Dlg::T;

// customer txt (ID: id) - building txt (ID: id) , with the trailing blank.
UnicodeString EntryCaption(const QUORV_M::CFilterObject& object) {
  return UnicodeString(object.customer.txt) + u" (ID: " + UnicodeString(object.customer.id) + u") - " +
         UnicodeString(object.building.txt) + u" (ID: " + UnicodeString(object.building.id) + u") ";
}

}  // namespace

TDLG_Filter::TDLG_Filter(TComponent* owner) : TForm(owner) {
  // The builder has to run first, since the lines below use controls that this constructor does
  // not create itself.
  QUORV_M::Dlg::BuildCheckListForm(this, u"DLG_Filter", 447, 391, &TDLG_Filter::fcxB_DeselectAll, u"fcxB_DeselectAll");

  SetCaption(T(kIdsCaption) + u"QUORVATIX M");
  // The info, group and Cancel texts are starting values; SetModeTexts replaces them on each
  // Execute.
  fRE_Info->SetText(T(kIdsInfo));
  fcxGB_Anlage->SetCaption(T(kIdsGroup));
  fcxB_SelectAll->SetCaption(T(kIdsSelectAll));
  fcxB_DeselectAll->SetCaption(T(kIdsDeselectAll));
  fcxBtn_OK->SetCaption(T(kIdsOk));
  fcxBtn_Cancel->SetCaption(T(kIdsCancel));
}

TDLG_Filter::~TDLG_Filter() = default;

bool TDLG_Filter::Execute(QUORV_M::CFilterObjects& candidates, QUORV_M::CFilterObjects& chosen, bool mode) {
  Mode = mode;
  FillList(candidates);
  if (!Mode) PreselectFirst();
  SetModeTexts();
  if (ShowModal() != mrOk) return false;
  for (int i = 0; i < fCLB_Anlage->Items()->Count(); ++i) {
    if (!fCLB_Anlage->Checked(i)) continue;
    // Row i and fEntries[i] belong together. Null is the row without a building; a greyed row is
    // an imported building, which may be ticked but is not handed back.
    QUORV_M::CFilterObject* object = fEntries[size_t(i)];
    if (!object)
      chosen.includesUnassigned = true;
    else if (fCLB_Anlage->ItemEnabled(i))
      chosen.objects.push_back(*object);
  }
  return true;
}

void TDLG_Filter::FillList(QUORV_M::CFilterObjects& candidates) {
  fCLB_Anlage->Items()->Clear();
  fEntries.clear();
  if (!Mode && candidates.includesUnassigned) {
    fCLB_Anlage->Items()->Add(T(kIdsUnassigned));
    fEntries.push_back(nullptr);
  }
  for (size_t i = 0; i < candidates.objects.size(); ++i) {
    QUORV_M::CFilterObject& object = candidates.objects[i];
    // Counts buildings, not rows: below an unassigned row the first building sits in row 1 but
    // gets index 0. The copies made in Execute carry this value.
    object.index = int32_t(i);
    const int entry = fCLB_Anlage->Items()->Add(EntryCaption(object));
    fEntries.push_back(&object);
    if (Mode && object.imported) {
      fCLB_Anlage->SetChecked(entry, true);
      fCLB_Anlage->SetItemEnabled(entry, false);
    }
  }
}

// Ticks rows up to and including the first one with a building: null, Hall, Shop becomes ticked,
// ticked, unticked. Without the null row only row 0 is ticked.
void TDLG_Filter::PreselectFirst() {
  for (int i = 0; i < fCLB_Anlage->Items()->Count(); ++i) {
    fCLB_Anlage->SetChecked(i, true);
    if (fEntries[size_t(i)]) break;
  }
}

void TDLG_Filter::SetModeTexts() {
  const ModeTexts& texts = Mode ? kInstallationMode : kMeasurementMode;
  fRE_Info->SetText(T(texts.info));
  fcxGB_Anlage->SetCaption(T(texts.group));
  fcxBtn_Cancel->SetCaption(T(texts.cancel));
  fCLB_Anlage->SetPopupMenu(Mode ? nullptr : PM_CLB_Anlage);
}

// Greyed rows are ticked too; Execute still leaves them out.
void TDLG_Filter::SelectAll() {
  for (int i = 0; i < fCLB_Anlage->Items()->Count(); ++i) fCLB_Anlage->SetChecked(i, true);
}

// Greyed rows lose their tick as well, so OK can then find nothing ticked.
void TDLG_Filter::DeselectAll() {
  for (int i = 0; i < fCLB_Anlage->Items()->Count(); ++i) fCLB_Anlage->SetChecked(i, false);
}

// An index out of range gives null too, so null alone does not prove that the row exists.
QUORV_M::CFilterObject* TDLG_Filter::EntryObject(int index) const {
  return index >= 0 && size_t(index) < fEntries.size() ? fEntries[size_t(index)] : nullptr;
}

// One tick is enough, even on a greyed row. Without a tick no modal result is set, so the dialog
// stays open after the message.
void TDLG_Filter::fcxBtn_OKClick(TObject*) {
  for (int i = 0; i < fCLB_Anlage->Items()->Count(); ++i)
    if (fCLB_Anlage->Checked(i)) {
      SetModalResult(mrOk);
      return;
    }
  BTL::MessageBox1(T(kIdsNothingTicked), kMbOkInformation);
}

void TDLG_Filter::fcxBtn_CancelClick(TObject*) {
  // With the warning option off the dialog closes unasked. Otherwise any answer but Yes leaves it
  // open with its ticks kept.
  if (QUORV_M::ShowWarningAfterCancel()) {
    const ModeTexts& texts = Mode ? kInstallationMode : kMeasurementMode;
    if (BTL::MessageBox1(T(texts.cancelQuestion), kMbYesNoQuestion) != kIdYes) return;
  }
  SetModalResult(mrCancel);
}

void TDLG_Filter::MI_SelectAllClick(TObject*) { SelectAll(); }

void TDLG_Filter::MI_DeselectAllClick(TObject*) { DeselectAll(); }

void TDLG_Filter::fCLB_AnlageClickCheck(TObject*) {}

void TDLG_Filter::FormKeyDown(TObject*, WORD& Key, TShiftState) {
  if (Key != VK_F1) return;
  if (AWU::AAddIn* addIn = AWU::GetCurrentAWUAddIn()) addIn->ShowHelp(0);
}
