#include "addin/dialogs/U_QUORVM_Filter.h"

#include "addin/Qm_hostfiles.h"
#include "addin/Qm_i18n.h"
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
using QUORV_M::Dlg::Make;
using QUORV_M::Dlg::MakeItem;

// customer txt (ID: id) - building txt (ID: id) , with the trailing blank.
UnicodeString EntryCaption(const QUORV_M::CFilterObject& object) {
  return UnicodeString(object.customer.txt) + u" (ID: " + UnicodeString(object.customer.id) + u") - " +
         UnicodeString(object.building.txt) + u" (ID: " + UnicodeString(object.building.id) + u") ";
}

}  // namespace

TDLG_Filter::TDLG_Filter(TComponent* owner) : TForm(owner) {
  SetName(u"DLG_Filter");
  Font()->SetName(u"Tahoma");
  Font()->SetSize(8);
  SetBorderStyle(bsSizeable);
  SetBorderIcons(TBorderIcons() << biSystemMenu << biMaximize);
  SetPosition(poScreenCenter);
  SetKeyPreview(true);
  SetClientWidth(447);
  SetClientHeight(391);
  Constraints()->SetMinWidth(290);
  Constraints()->SetMinHeight(210);
  SetOnKeyDown(TKeyEvent(this, &TDLG_Filter::FormKeyDown));

  const int w = 447, h = 391;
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
  fCLB_Anlage->SetOnClickCheck(TNotifyEvent(this, &TDLG_Filter::fCLB_AnlageClickCheck));

  PM_CLB_Anlage = new TPopupMenu(this);
  PM_CLB_Anlage->SetName(u"PM_CLB_Anlage");
  MI_SelectAll = MakeItem(PM_CLB_Anlage, u"MI_SelectAll", u"Alle ausw\u00E4hlen",
                          TNotifyEvent(this, &TDLG_Filter::MI_SelectAllClick));
  MI_DeselectAll = MakeItem(PM_CLB_Anlage, u"MI_DeselectAll", u"Alle abw\u00E4hlen",
                            TNotifyEvent(this, &TDLG_Filter::MI_DeselectAllClick));
  fCLB_Anlage->SetPopupMenu(PM_CLB_Anlage);

  const int buttonTop = h - 35;
  const TAnchors bottomLeft = TAnchors() << akLeft << akBottom;
  const TAnchors bottomRight = TAnchors() << akRight << akBottom;
  fcxB_SelectAll = Make<Cxbuttons::TcxButton>(this, this, u"fcxB_SelectAll", 8, buttonTop, 95, 25);
  fcxB_SelectAll->SetAnchors(bottomLeft);
  fcxB_SelectAll->SetOnClick(TNotifyEvent(this, &TDLG_Filter::MI_SelectAllClick));
  fcxB_DeselectAll = Make<Cxbuttons::TcxButton>(this, this, u"fcxB_DeselectAll", 109, buttonTop, 95, 25);
  fcxB_DeselectAll->SetAnchors(bottomLeft);
  fcxB_DeselectAll->SetOnClick(TNotifyEvent(this, &TDLG_Filter::MI_DeselectAllClick));
  fcxBtn_OK = Make<Cxbuttons::TcxButton>(this, this, u"fcxBtn_OK", w - 170, buttonTop, 75, 25);
  fcxBtn_OK->SetAnchors(bottomRight);
  fcxBtn_OK->SetDefault(true);
  fcxBtn_OK->SetOnClick(TNotifyEvent(this, &TDLG_Filter::fcxBtn_OKClick));
  fcxBtn_Cancel = Make<Cxbuttons::TcxButton>(this, this, u"fcxBtn_Cancel", w - 87, buttonTop, 79, 25);
  fcxBtn_Cancel->SetAnchors(bottomRight);
  fcxBtn_Cancel->SetCancel(true);
  fcxBtn_Cancel->SetOnClick(TNotifyEvent(this, &TDLG_Filter::fcxBtn_CancelClick));

  SetCaption(T(kIdsCaption) + u"QUORVATIX M");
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
    object.index = int32_t(i);
    const int entry = fCLB_Anlage->Items()->Add(EntryCaption(object));
    fEntries.push_back(&object);
    if (Mode && object.imported) {
      fCLB_Anlage->SetChecked(entry, true);
      fCLB_Anlage->SetItemEnabled(entry, false);
    }
  }
}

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

void TDLG_Filter::SelectAll() {
  for (int i = 0; i < fCLB_Anlage->Items()->Count(); ++i) fCLB_Anlage->SetChecked(i, true);
}

void TDLG_Filter::DeselectAll() {
  for (int i = 0; i < fCLB_Anlage->Items()->Count(); ++i) fCLB_Anlage->SetChecked(i, false);
}

QUORV_M::CFilterObject* TDLG_Filter::EntryObject(int index) const {
  return index >= 0 && size_t(index) < fEntries.size() ? fEntries[size_t(index)] : nullptr;
}

void TDLG_Filter::fcxBtn_OKClick(TObject*) {
  for (int i = 0; i < fCLB_Anlage->Items()->Count(); ++i)
    if (fCLB_Anlage->Checked(i)) {
      SetModalResult(mrOk);
      return;
    }
  BTL::MessageBox1(T(kIdsNothingTicked), kMbOkInformation);
}

void TDLG_Filter::fcxBtn_CancelClick(TObject*) {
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
