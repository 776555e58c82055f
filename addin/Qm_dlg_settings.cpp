#include "addin/Qm_dlg_settings.h"

#include "addin/Qm_i18n.h"
#include "addin/dialogs/Qm_dlgbuild.h"
#include "host/awu/Awu_addin.h"
#include "host/records/Qhro_database.h"
#include "host/records/Qhro_tasks.h"
#include "host/ro/Aw_rodatabase.h"
#include "platform/win/Win_keys.h"
#include "ui/forms/Btl_busyguards.h"

TDLG_Settings* DLG_Settings = nullptr;

namespace {

AWE::GAuto_FormCreator<TDLG_Settings> gDLG_Settings(DLG_Settings, false, false);

constexpr int kTaskKindClass = 277;
constexpr int kHelpGeneral = 300000, kHelpImport = 300010, kHelpExport = 300020;
const WideChar* const kMaskSleepTime = u"99999999;0; ";
const WideChar* const kMaskFourDigits = u"!9999;1; ";
const WideChar* const kFourBlanks = u"    ";

const WideChar* const kRcdTypeItems[] = {u"A", u"AC", u"B", u"B+", u"F"};
const WideChar* const kRcdKindItems[] = {u"RCD", u"RCD-S", u"RCBO", u"PRCD-S", u"PRCD-K", u"RCMB", u"RDC", u"SRCD"};
const WideChar* const kCharacteristicItems[] = {
    u"A",          u"B",          u"C",        u"D",        u"E",       u"G",       u"gL/gG <0.2s",
    u"gL/gG <0.4s", u"gL/gG <1s", u"gL/gG <5s", u"H",       u"K",       u"L",       u"PKZM 10",
    u"PKZM 12",    u"PKZM 14",    u"PKZM 6",   u"PKZM 8"};

using QUORV_M::Dlg::T;
using QUORV_M::Dlg::Make;

TLabel* MakeLabel(TComponent* owner, TWinControl* parent, const char16_t* name, int left, int top,
                  const UnicodeString& caption = UnicodeString()) {
  auto* l = Make<TLabel>(owner, parent, name, left, top, 40, 13);
  l->SetCaption(caption);
  return l;
}

template <size_t N>
void AddItems(TComboBox* combo, const WideChar* const (&items)[N]) {
  for (const WideChar* item : items) combo->Items()->Add(item);
}

// A standard parameter: assigned, and the file marked, only on a real change.
void AssignParameter(QUORV_M::CIniFile* ini, UnicodeString& member, const UnicodeString& value) {
  if (member == value) return;
  member = value;
  ini->FModified = true;
}

void ShowAddInHelp(int context) {
  if (AWU::AAddIn* addIn = AWU::GetCurrentAWUAddIn()) addIn->ShowHelp(context);
}

}  // namespace

TDLG_Settings::TDLG_Settings(TComponent* owner)
    : TForm(owner), fIniFile(nullptr) {
  BTL::CHourGlassCursor hourGlass(true);
  fIniFile = new QUORV_M::CIniFile();
  BuildForm();
  SetTexts();
}

TDLG_Settings::~TDLG_Settings() {
  delete fIniFile;
}

void TDLG_Settings::BuildForm() {
  SetName(u"DLG_Settings");
  Font()->SetName(u"Tahoma");
  Font()->SetSize(8);
  SetBorderStyle(bsSingle);
  SetBorderIcons(TBorderIcons() << biSystemMenu);
  SetPosition(poScreenCenter);
  SetKeyPreview(true);
  SetClientWidth(407);
  SetClientHeight(319);
  SetHelpContext(kHelpGeneral);
  if (AWU::AAddIn* addIn = AWU::GetCurrentAWUAddIn()) SetHelpFile(addIn->GetChmFileName());
  SetOnKeyDown(TKeyEvent(this, &TDLG_Settings::FormKeyDown));

  Panel1 = Make<TPanel>(this, this, u"Panel1", 0, 278, 407, 41);
  Panel1->SetAlign(alBottom);
  Panel1->SetBevelOuter(Vcl::Extctrls::bvNone);
  Panel1->SetCaption(u"");
  fcxBtn_OK = Make<Cxbuttons::TcxButton>(this, Panel1, u"fcxBtn_OK", 160, 8, 75, 25);
  fcxBtn_OK->SetDefault(true);
  fcxBtn_OK->SetOnClick(TNotifyEvent(this, &TDLG_Settings::fcxBtn_OKClick));
  fcxBtn_Cancel = Make<Cxbuttons::TcxButton>(this, Panel1, u"fcxBtn_Cancel", 241, 8, 75, 25);
  fcxBtn_Cancel->SetCancel(true);
  fcxBtn_Cancel->SetModalResult(mrCancel);
  fcxBtn_Help = Make<Cxbuttons::TcxButton>(this, Panel1, u"fcxBtn_Help", 322, 8, 75, 25);
  fcxBtn_Help->SetOnClick(TNotifyEvent(this, &TDLG_Settings::fcxBtn_HelpClick));

  PageControl1 = Make<TPageControl>(this, this, u"PageControl1", 0, 0, 407, 278);
  PageControl1->SetAlign(alClient);
  PageControl1->SetMultiLine(true);
  PageControl1->SetOnChange(TNotifyEvent(this, &TDLG_Settings::PageControl1Change));
  TTabSheet** sheets[] = {&TabSheet1, &TabSheet2, &TabSheet3, &TabSheet4};
  const char16_t* sheetNames[] = {u"TabSheet1", u"TabSheet2", u"TabSheet3", u"TabSheet4"};
  for (int i = 0; i < 4; ++i) {
    *sheets[i] = new TTabSheet(this);
    (*sheets[i])->SetName(sheetNames[i]);
    (*sheets[i])->SetPageControl(PageControl1);
  }
  TabSheet2->SetCaption(u"Import");
  TabSheet3->SetCaption(u"Export");
  TabSheet4->SetCaption(u"Standardparameter f\u00FCr den Export");
  PageControl1->SetActivePage(TabSheet1);

  // General.
  FLabel_Port = MakeLabel(this, TabSheet1, u"FLabel_Port", 8, 12);
  fComboBox_Port = Make<TComboBox>(this, TabSheet1, u"fComboBox_Port", 8, 28, 265, 21);
  fComboBox_Port->SetStyle(csDropDownList);
  Label2 = MakeLabel(this, TabSheet1, u"Label2", 8, 68);
  fP_softwareToDev2 = Make<TPanel>(this, TabSheet1, u"fP_softwareToDev2", 8, 86, 383, 92);
  fP_softwareToDev2->SetCaption(u"");
  fP_softwareToDev2->SetBevelOuter(Vcl::Extctrls::bvLowered);
  Label3 = MakeLabel(this, fP_softwareToDev2, u"Label3", 8, 8);
  Label4 = MakeLabel(this, fP_softwareToDev2, u"Label4", 200, 8);
  Label6 = MakeLabel(this, fP_softwareToDev2, u"Label6", 8, 35);
  Label5 = MakeLabel(this, fP_softwareToDev2, u"Label5", 150, 35, u"<-->");
  fComA = Make<TComboBox>(this, fP_softwareToDev2, u"fComA", 200, 31, 170, 21);
  fComA->SetStyle(csDropDownList);
  Label8 = MakeLabel(this, fP_softwareToDev2, u"Label8", 8, 63);
  Label7 = MakeLabel(this, fP_softwareToDev2, u"Label7", 150, 63, u"<-->");
  fComB = Make<TComboBox>(this, fP_softwareToDev2, u"fComB", 200, 59, 170, 21);
  fComB->SetStyle(csDropDownList);

  // Import.
  Label1 = MakeLabel(this, TabSheet2, u"Label1", 8, 12);
  fCB_TaskKind = Make<TComboBox>(this, TabSheet2, u"fCB_TaskKind", 8, 28, 265, 21);
  fCB_TaskKind->SetStyle(csDropDownList);
  Cxcheckbox::TcxCheckBox** boxes[] = {&fcxCB_AddGeneralTest,         &fcxCheckBoxMeasurementFilter,
                                       &fcxCB_ShowChoiceDLG,          &fcxCB_ImportEI_UpdateDetails,
                                       &fcxCB_ImportPInst_NewLine,    &fcxCB_machineFilter};
  const char16_t* boxNames[] = {u"fcxCB_AddGeneralTest",         u"fcxCheckBoxMeasurementFilter",
                                u"fcxCB_ShowChoiceDLG",          u"fcxCB_ImportEI_UpdateDetails",
                                u"fcxCB_ImportPInst_NewLine",    u"fcxCB_machineFilter"};
  for (int i = 0; i < 6; ++i)
    *boxes[i] = Make<Cxcheckbox::TcxCheckBox>(this, TabSheet2, boxNames[i], 8, 64 + 24 * i, 383, 21);
  fcxCB_machineFilter->SetVisible(false);

  // Export.
  Label9 = MakeLabel(this, TabSheet3, u"Label9", 8, 12);
  fME_EndSleepTimeBetweenLines = Make<Vcl::Mask::TMaskEdit>(this, TabSheet3, u"fME_EndSleepTimeBetweenLines", 8, 28, 81, 21);
  fME_EndSleepTimeBetweenLines->SetEditMask(kMaskSleepTime);
  fME_EndSleepTimeBetweenLines->SetMaxLength(8);
  fRG_AssortBeforExport = Make<TRadioGroup>(this, TabSheet3, u"fRG_AssortBeforExport", 8, 60, 187, 65);
  fRG_ExportSequence = Make<TRadioGroup>(this, TabSheet3, u"fRG_ExportSequence", 204, 60, 187, 65);
  fCB_ExportFacilityPart = Make<TCheckBox>(this, TabSheet3, u"fCB_ExportFacilityPart", 8, 137, 383, 21);
  fCB_StandardParameter = Make<TCheckBox>(this, TabSheet3, u"fCB_StandardParameter", 8, 165, 383, 21);
  fCB_StandardParameter->SetCaption(u"Standard-Parameter setzten");
  fCB_StandardParameter->SetOnClick(TNotifyEvent(this, &TDLG_Settings::fCB_StandardParameterClick));
  fCB_DisplayAddToHistory = Make<TCheckBox>(this, TabSheet3, u"fCB_DisplayAddToHistory", 8, 197, 383, 21);

  // Standard parameters for the export.
  ScrollBox = Make<Vcl::Forms::TScrollBox>(this, TabSheet4, u"ScrollBox", 0, 0, 399, 230);
  ScrollBox->SetAlign(alClient);
  ScrollBox->SetBorderStyle(bsNone);
  ScrollBox->SetOnClick(TNotifyEvent(this, &TDLG_Settings::ScrollBoxClick));
  ScrollBox->SetOnMouseWheelDown(
      Vcl::Controls::TMouseWheelUpDownEvent(this, &TDLG_Settings::ScrollBoxMouseWheelDown));
  ScrollBox->SetOnMouseWheelUp(Vcl::Controls::TMouseWheelUpDownEvent(this, &TDLG_Settings::ScrollBoxMouseWheelUp));
  ScrollBox->SetOnMouseWheel(Vcl::Controls::TMouseWheelEvent(this, &TDLG_Settings::ScrollBoxMouseWheel));

  Label16 = MakeLabel(this, ScrollBox, u"Label16", 8, 8);
  Label16->SetWordWrap(true);
  Label16->SetAutoSize(false);
  Label16->SetBounds(8, 8, 360, 28);
  Label16->Font()->SetColor(clRed);
  Label16->Font()->SetStyle(TFontStyles() << fsBold);

  const int labelLeft = 24, editLeft = 200, unitLeft = 256;
  int y = 44;
  auto heading = [&](TLabel*& label, const char16_t* name) {
    label = MakeLabel(this, ScrollBox, name, 8, y);
    label->Font()->SetStyle(TFontStyles() << fsBold);
    y += 22;
  };
  auto row = [&](TLabel*& label, const char16_t* name) {
    label = MakeLabel(this, ScrollBox, name, labelLeft, y + 3);
    return y;
  };
  auto mask = [&](Vcl::Mask::TMaskEdit*& edit, const char16_t* name) {
    edit = Make<Vcl::Mask::TMaskEdit>(this, ScrollBox, name, editLeft, y, 49, 21);
    edit->SetEditMask(kMaskFourDigits);
    edit->SetMaxLength(4);
    edit->SetOnClick(TNotifyEvent(this, &TDLG_Settings::MaskEditClick));
  };
  auto unit = [&](TLabel*& label, const char16_t* name, const UnicodeString& text) {
    label = MakeLabel(this, ScrollBox, name, unitLeft, y + 3, text);
  };
  auto combo = [&](TComboBox*& box, const char16_t* name) {
    box = Make<TComboBox>(this, ScrollBox, name, editLeft, y, 145, 21);
    box->SetStyle(csOwnerDrawFixed);
    box->SetOnCloseUp(TNotifyEvent(this, &TDLG_Settings::ComboBoxCloseUp));
  };
  auto edit = [&](TEdit*& box, const char16_t* name) { box = Make<TEdit>(this, ScrollBox, name, editLeft, y, 145, 21); };
  auto next = [&] { y += 26; };

  heading(Label10, u"Label10");
  row(fL_NominalCurrent, u"fL_NominalCurrent"), mask(MaskEdit2, u"MaskEdit2"), unit(Label11, u"Label11", u"A"), next();
  row(fL_RatedResidualCurrent, u"fL_RatedResidualCurrent"), mask(MaskEdit1, u"MaskEdit1"),
      unit(Label12, u"Label12", u"mA"), next();
  row(fL_Rcd_Type, u"fL_Rcd_Type"), combo(ComboBox1, u"ComboBox1"), next();
  row(fL_RCD_Kind, u"fL_RCD_Kind"), combo(ComboBox2, u"ComboBox2"), next();
  y += 6;
  heading(fL_Circuit, u"fL_Circuit");
  row(fL_Characteristic, u"fL_Characteristic"), combo(ComboBox3, u"ComboBox3"), next();
  row(fL_NbOfCondution, u"fL_NbOfCondution"), mask(MaskEdit4, u"MaskEdit4"), next();
  row(fL_C_NominalCurrent, u"fL_C_NominalCurrent"), mask(MaskEdit3, u"MaskEdit3"), unit(Label13, u"Label13", u"A"),
      next();
  row(fL_CrossSection, u"fL_CrossSection"), mask(MaskEdit5, u"MaskEdit5"),
      unit(Label14, u"Label14", u"mm\u00B2"), next();
  row(fL_TypeOfConduction, u"fL_TypeOfConduction"), edit(Edit6, u"Edit6"), next();
  y += 6;
  heading(fL_Equipement, u"fL_Equipement");
  row(fL_EQUI_TypeOfConduction, u"fL_EQUI_TypeOfConduction"), edit(Edit8, u"Edit8"), next();
  row(fL_EQUI_NbOfConduction, u"fL_EQUI_NbOfConduction"), mask(MaskEdit6, u"MaskEdit6"), next();
  row(fLEQUI_CrossSection, u"fLEQUI_CrossSection"), mask(MaskEdit7, u"MaskEdit7"),
      unit(Label15, u"Label15", u"mm\u00B2"), next();

  AddItems(ComboBox1, kRcdTypeItems);
  AddItems(ComboBox2, kRcdKindItems);
  AddItems(ComboBox3, kCharacteristicItems);
}

void TDLG_Settings::SetTexts() {
  SetCaption(T(700020198) + u" - " + u"QUORVATIX M");
  TabSheet1->SetCaption(T(700020177));
  FLabel_Port->SetCaption(T(700020178));
  Label2->SetCaption(T(700020179));
  Label3->SetCaption(T(300030056) + u": ");
  Label4->SetCaption(T(700020180));
  Label6->SetCaption(T(700020181));
  Label8->SetCaption(T(700020182));
  Label1->SetCaption(T(700020184));
  fcxCB_ShowChoiceDLG->SetCaption(T(700020183));
  fcxCB_AddGeneralTest->SetCaption(T(700020185));
  fcxCB_ImportEI_UpdateDetails->SetCaption(T(700020186));
  fcxCB_ImportPInst_NewLine->SetCaption(T(700020187));
  fcxCB_machineFilter->SetCaption(T(700020188));
  fcxCheckBoxMeasurementFilter->SetCaption(T(700020189));
  Label9->SetCaption(T(700020190));
  fRG_AssortBeforExport->SetCaption(T(700020191));
  fRG_AssortBeforExport->Items()->Add(T(700020192));
  fRG_AssortBeforExport->Items()->Add(T(700020193));
  fComA->Items()->Add(u"ID");
  fComA->Items()->Add(T(700020199));
  fComB->Items()->Add(u"");
  fComB->Items()->Add(u"ID");
  fComB->Items()->Add(T(700020199));
  fCB_ExportFacilityPart->SetCaption(T(700020194));
  fRG_ExportSequence->SetCaption(T(700020195));
  fRG_ExportSequence->Items()->Add(T(700020196));
  fRG_ExportSequence->Items()->Add(T(700020197));
  Label16->SetCaption(T(300020029));
  Label10->SetCaption(T(700020214));
  fL_RCD_Kind->SetCaption(T(700020214));
  fL_NominalCurrent->SetCaption(T(700020156));
  fL_RatedResidualCurrent->SetCaption(T(700020157));
  fL_Rcd_Type->SetCaption(T(700020158));
  fL_Circuit->SetCaption(T(300030403));
  fL_Characteristic->SetCaption(T(700020215));
  fL_NbOfCondution->SetCaption(T(700020216));
  fL_C_NominalCurrent->SetCaption(T(700020217));
  fL_CrossSection->SetCaption(T(700020218));
  fLEQUI_CrossSection->SetCaption(T(700020218));
  fL_TypeOfConduction->SetCaption(T(700020219));
  fL_EQUI_TypeOfConduction->SetCaption(T(700020219));
  fL_Equipement->SetCaption(T(300030404));
  fL_EQUI_NbOfConduction->SetCaption(T(700020220));
  fcxBtn_OK->SetCaption(T(300030125));
  fcxBtn_Cancel->SetCaption(T(300030115));
  fcxBtn_Help->SetCaption(T(700020132));
  fCB_DisplayAddToHistory->SetCaption(T(700020243));
}

bool TDLG_Settings::Execute(int page, bool standardOnly) {
  // 1. The pages.
  fCB_DisplayAddToHistory->SetTop(197);
  ScrollBox->VertScrollBar()->SetPosition(0);
  for (TTabSheet* sheet : {TabSheet1, TabSheet2, TabSheet3}) sheet->SetTabVisible(true);
  if (standardOnly)
    for (TTabSheet* sheet : {TabSheet1, TabSheet2, TabSheet3}) sheet->SetTabVisible(false);

  // 2. The port list, its defaults stored at once.
  fComPrefs.SetIniFile(fIniFile);
  fComPrefs.SetPortsComboBox(fComboBox_Port, true, true);
  fPortTypesFirst = true;
  LoadPorts();

  // 3. The controls from the settings; 4. the task kinds.
  LoadSettings();
  LoadTaskKinds();

  // 5. The page asked for.
  if (page >= 0 && page <= 2) PageControl1->SetTabIndex(page);

  // 6.
  if (ShowModal() != mrOk) return false;
  SaveSettings();
  return true;
}

void TDLG_Settings::LoadSettings() {
  QUORV_M::CIniFile& s = *fIniFile;
  fcxCB_ShowChoiceDLG->SetChecked(s.FShowChoiceDLG);
  fcxCB_AddGeneralTest->SetChecked(s.FAddGeneralTest);
  fcxCB_ImportPInst_NewLine->SetChecked(s.FImportPInstNewLine);
  fcxCB_ImportEI_UpdateDetails->SetChecked(s.FImportEIUpdateDetails);
  fcxCB_machineFilter->SetChecked(s.FDisplayMachineFilter);
  fcxCB_machineFilter->SetVisible(true);
  fcxCheckBoxMeasurementFilter->SetChecked(s.FMeasurementFilter);
  fRG_AssortBeforExport->SetItemIndex(s.FAssortBeforeExport);
  fRG_ExportSequence->SetItemIndex(s.FExportSequences);
  fCB_ExportFacilityPart->SetChecked(s.FExportPartOfFacility);
  fComA->SetItemIndex(s.FImportExportNoAs);
  fComB->SetItemIndex(s.FImportExportNameAs);
  fME_EndSleepTimeBetweenLines->SetText(IntToStr(s.FSendSleepTimeBetweenLines));
  fCB_StandardParameter->SetChecked(s.FMissingParameter);
  TabSheet4->SetTabVisible(s.FMissingParameter);
  fCB_DisplayAddToHistory->SetChecked(s.FDisplayAddToHistoryQuery);

  MaskEdit2->SetText(s.FRcdNominalCurrent);
  MaskEdit1->SetText(s.FRcdNominalFaultCurrent);
  ComboBox1->SetItemIndex(IndexOfItem(ComboBox1, s.FRcdType));
  ComboBox2->SetItemIndex(IndexOfItem(ComboBox2, s.FRcdCharacteristic));
  ComboBox3->SetItemIndex(IndexOfItem(ComboBox3, s.FCircuitCharacteristic));
  MaskEdit4->SetText(s.FCircuitNbOfConduction);
  MaskEdit3->SetText(s.FCircuitNominalCurrent);
  MaskEdit5->SetText(s.FCircuitCrossSection);
  Edit6->SetText(s.FCircuitTypeOfConduction);
  Edit8->SetText(s.FEquTypeOfConduction);
  MaskEdit6->SetText(s.FEquNbOfConduction);
  MaskEdit7->SetText(s.FEquCrossSection);
}

void TDLG_Settings::LoadTaskKinds() {
  fCB_TaskKind->Items()->Clear();
  fCB_TaskKind->SetItemIndex(-1);
  try {
    QHRO::AwCDatabase database(0);
    AW::CRoCursor cursor(&database, QHRO::EClass(kTaskKindClass));
    cursor.Open1(0, false);
    while (!cursor.isEof()) {
      AW::ARoObject* record = cursor.getCurRecord();
      int category = 0;
      UnicodeString designation;
      if (auto* kind = dynamic_cast<QHRO::AwCEI_TaskKind*>(record)) {
        category = kind->GetF_CATEGORY();
        designation = kind->GetF_DSGN();
      } else if (record) {
        category = record->GetInteger(record->GetFieldNo(u"F_CATEGORY"));
        designation = record->GetAString(record->GetFieldNo(u"F_DSGN"));
      }
      if (record && category != 1) {
        fCB_TaskKind->Items()->Add(designation);
        if (designation == fIniFile->FTaskKind) fCB_TaskKind->SetItemIndex(fCB_TaskKind->Items()->Count() - 1);
      }
      cursor.Next();
    }
    cursor.Close();
    if (fCB_TaskKind->ItemIndex() < 0 && fCB_TaskKind->Items()->Count() > 0) fCB_TaskKind->SetItemIndex(0);
  } catch (...) {
    // The list stays as far as it was filled.
  }
}

void TDLG_Settings::SaveSettings() {
  QUORV_M::CIniFile& s = *fIniFile;
  s.SetShowChoiceDLG(fcxCB_ShowChoiceDLG->Checked());
  s.SetAddGeneralTest(fcxCB_AddGeneralTest->Checked());
  s.SetImportPInstNewLine(fcxCB_ImportPInst_NewLine->Checked());
  s.SetImportEIUpdateDetails(fcxCB_ImportEI_UpdateDetails->Checked());
  s.SetDisplayMachineFilter(fcxCB_machineFilter->Checked());
  s.SetMeasurementFilter(fcxCheckBoxMeasurementFilter->Checked());
  s.SetAssortBeforeExport(fRG_AssortBeforExport->ItemIndex());
  s.SetExportSequences(fRG_ExportSequence->ItemIndex());
  s.SetExportPartOfFacility(fCB_ExportFacilityPart->Checked());
  s.SetImportExportNoAs(fComA->ItemIndex());
  s.SetImportExportNameAs(fComB->ItemIndex());
  s.SetMissingParameter(fCB_StandardParameter->Checked());
  s.SetDisplayAddToHistoryQuery(fCB_DisplayAddToHistory->Checked());

  int sleep = 0;
  s.SetSendSleepTimeBetweenLines(TryStrToInt(fME_EndSleepTimeBetweenLines->Text(), sleep) ? sleep : 150);

  AssignParameter(&s, s.FRcdNominalCurrent, Trim(MaskEdit2->Text()));
  AssignParameter(&s, s.FRcdNominalFaultCurrent, Trim(MaskEdit1->Text()));
  // A list without a selection leaves its key as it was.
  if (ComboBox1->ItemIndex() >= 0) AssignParameter(&s, s.FRcdType, Trim(ComboBox1->Text()));
  if (ComboBox2->ItemIndex() >= 0) AssignParameter(&s, s.FRcdCharacteristic, Trim(ComboBox2->Text()));
  if (ComboBox3->ItemIndex() >= 0) AssignParameter(&s, s.FCircuitCharacteristic, Trim(ComboBox3->Text()));
  AssignParameter(&s, s.FCircuitNbOfConduction, Trim(MaskEdit4->Text()));
  AssignParameter(&s, s.FCircuitNominalCurrent, Trim(MaskEdit3->Text()));
  AssignParameter(&s, s.FCircuitCrossSection, Trim(MaskEdit5->Text()));
  AssignParameter(&s, s.FCircuitTypeOfConduction, Trim(Edit6->Text()));
  AssignParameter(&s, s.FEquTypeOfConduction, Trim(Edit8->Text()));
  AssignParameter(&s, s.FEquNbOfConduction, Trim(MaskEdit6->Text()));
  AssignParameter(&s, s.FEquCrossSection, Trim(MaskEdit7->Text()));

  if (fCB_TaskKind->ItemIndex() >= 0 && !fCB_TaskKind->Text().IsEmpty()) s.SetTaskKind(fCB_TaskKind->Text());
  SavePortChoice();
  s.Store();
}

int TDLG_Settings::IndexOfItem(TComboBox* combo, const UnicodeString& text) {
  if (!combo) return -1;
  for (int i = 0; i < combo->Items()->Count(); ++i)
    if (combo->Items()->Strings(i) == text) return i;
  return -1;
}

bool TDLG_Settings::CheckDesignationMapping() {
  if (fComA->Text() != fComB->Text()) return true;
  MessageDlg(T(700020244), mtWarning, TMsgDlgButtons() << mbOK, 0);
  fComB->SetItemIndex(0);
  return false;
}

void TDLG_Settings::fcxBtn_OKClick(TObject*) {
  if (CheckDesignationMapping()) SetModalResult(mrOk);
}

void TDLG_Settings::fcxBtn_HelpClick(TObject*) { ShowAddInHelp(HelpContext()); }

void TDLG_Settings::PageControl1Change(TObject*) {
  TTabSheet* page = PageControl1->ActivePage();
  if (page == TabSheet1)
    SetHelpContext(kHelpGeneral);
  else if (page == TabSheet2)
    SetHelpContext(kHelpImport);
  else if (page == TabSheet3)
    SetHelpContext(kHelpExport);
}

void TDLG_Settings::FormKeyDown(TObject*, WORD& Key, TShiftState) {
  if (Key == VK_F1) ShowAddInHelp(0);
}

void TDLG_Settings::fCB_StandardParameterClick(TObject*) { TabSheet4->SetTabVisible(fCB_StandardParameter->Checked()); }

void TDLG_Settings::MaskEditClick(TObject* Sender) {
  auto* edit = dynamic_cast<Vcl::Mask::TMaskEdit*>(Sender);
  if (edit && (edit->Text().IsEmpty() || edit->Text() == kFourBlanks)) edit->SetSelStart(0);
}

void TDLG_Settings::ComboBoxCloseUp(TObject*) {
  if (ScrollBox->CanFocus()) ScrollBox->SetFocus();
}

void TDLG_Settings::ScrollBoxClick(TObject*) {
  if (ScrollBox->CanFocus()) ScrollBox->SetFocus();
}

void TDLG_Settings::ScrollBoxMouseWheelDown(TObject*, TShiftState, TPoint, bool& Handled) {
  for (TComboBox* box : {ComboBox1, ComboBox2, ComboBox3})
    if (!box->Focused()) ComboBoxCloseUp(box);
  ScrollBox->VertScrollBar()->SetPosition(ScrollBox->VertScrollBar()->Position() + 3);
  Handled = true;
}

void TDLG_Settings::ScrollBoxMouseWheelUp(TObject*, TShiftState, TPoint, bool& Handled) {
  for (TComboBox* box : {ComboBox1, ComboBox2, ComboBox3})
    if (!box->Focused()) ComboBoxCloseUp(box);
  ScrollBox->VertScrollBar()->SetPosition(ScrollBox->VertScrollBar()->Position() - 3);
  Handled = true;
}

void TDLG_Settings::ScrollBoxMouseWheel(TObject*, TShiftState, int, TPoint, bool&) {}
