// The add-in's settings dialog: four pages (general, import, export, standard parameters
// for the export) over the add-in's settings file. Each use makes a fresh form through a
// form holder; the form reads the settings when it is created and writes them when the
// user confirms (Execute).
#pragma once

#include <vector>

#include "addin/Qm_inifile.h"
#include "host/awu/Awe_formcreator.h"
#include "host/awu/Awu_comport.h"
#include "platform/Platform.h"
#include "platform/dx/Dx_buttons.h"
#include "platform/vcl/Vcl_mask.h"
#include "platform/vcl/Vcl_scrollbox.h"
#include "platform/vcl/Vcl_tabs.h"

class TDLG_Settings : public TForm {
  PLATFORM_COMPONENT_CLASS(TDLG_Settings, TForm, "TDLG_Settings")
 public:
  explicit TDLG_Settings(TComponent* owner);
  ~TDLG_Settings() override;

  // page: 0 general, 1 import, 2 export (any other value keeps the page); standardOnly shows
  // only the standard parameters. True when the user confirmed and the settings were written.
  bool Execute(int page, bool standardOnly);
  // Every control back into the settings, then the file is stored.
  void SaveSettings();
  // The first item equal to the text (case-sensitive); -1 when none or no combo box.
  int IndexOfItem(TComboBox* combo, const UnicodeString& text);
  // False (after a warning) when both mappings show the same entry.
  bool CheckDesignationMapping();

  // The port list of the general page: supported port types first (while the flag is set),
  // then the present ports; the stored choice selected.
  void LoadPortsList();
  // LoadPortsList, then the settings file is stored.
  void LoadPorts();
  // The selected entry into "Used port type" and "Used port".
  void SavePortChoice();

  void fcxBtn_OKClick(TObject* Sender);
  void fcxBtn_HelpClick(TObject* Sender);
  void PageControl1Change(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void fCB_StandardParameterClick(TObject* Sender);
  void MaskEditClick(TObject* Sender);
  void ComboBoxCloseUp(TObject* Sender);
  void ScrollBoxClick(TObject* Sender);
  void ScrollBoxMouseWheelDown(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled);
  void ScrollBoxMouseWheelUp(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled);
  void ScrollBoxMouseWheel(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos, bool& Handled);

  TPageControl* PageControl1;
  TTabSheet* TabSheet1;
  TTabSheet* TabSheet2;
  TTabSheet* TabSheet3;
  TTabSheet* TabSheet4;
  TPanel* Panel1;
  Cxbuttons::TcxButton* fcxBtn_OK;
  Cxbuttons::TcxButton* fcxBtn_Cancel;
  Cxbuttons::TcxButton* fcxBtn_Help;
  // General.
  TLabel* FLabel_Port;
  TComboBox* fComboBox_Port;
  TLabel* Label2;
  TPanel* fP_softwareToDev2;
  TLabel* Label3;
  TLabel* Label4;
  TLabel* Label5;
  TLabel* Label6;
  TLabel* Label7;
  TLabel* Label8;
  TComboBox* fComA;
  TComboBox* fComB;
  // Import.
  TLabel* Label1;
  TComboBox* fCB_TaskKind;
  Cxcheckbox::TcxCheckBox* fcxCB_AddGeneralTest;
  Cxcheckbox::TcxCheckBox* fcxCheckBoxMeasurementFilter;
  Cxcheckbox::TcxCheckBox* fcxCB_ShowChoiceDLG;
  Cxcheckbox::TcxCheckBox* fcxCB_ImportEI_UpdateDetails;
  Cxcheckbox::TcxCheckBox* fcxCB_ImportPInst_NewLine;
  Cxcheckbox::TcxCheckBox* fcxCB_machineFilter;
  // Export.
  TLabel* Label9;
  Vcl::Mask::TMaskEdit* fME_EndSleepTimeBetweenLines;
  TRadioGroup* fRG_AssortBeforExport;
  TRadioGroup* fRG_ExportSequence;
  TCheckBox* fCB_ExportFacilityPart;
  TCheckBox* fCB_StandardParameter;
  TCheckBox* fCB_DisplayAddToHistory;
  // Standard parameters for the export.
  Vcl::Forms::TScrollBox* ScrollBox;
  TLabel* Label16;
  TLabel* Label10;
  TLabel* fL_NominalCurrent;
  Vcl::Mask::TMaskEdit* MaskEdit2;
  TLabel* Label11;
  TLabel* fL_RatedResidualCurrent;
  Vcl::Mask::TMaskEdit* MaskEdit1;
  TLabel* Label12;
  TLabel* fL_Rcd_Type;
  TComboBox* ComboBox1;
  TLabel* fL_RCD_Kind;
  TComboBox* ComboBox2;
  TLabel* fL_Circuit;
  TLabel* fL_Characteristic;
  TComboBox* ComboBox3;
  TLabel* fL_NbOfCondution;
  Vcl::Mask::TMaskEdit* MaskEdit4;
  TLabel* fL_C_NominalCurrent;
  Vcl::Mask::TMaskEdit* MaskEdit3;
  TLabel* Label13;
  TLabel* fL_CrossSection;
  Vcl::Mask::TMaskEdit* MaskEdit5;
  TLabel* Label14;
  TLabel* fL_TypeOfConduction;
  TEdit* Edit6;
  TLabel* fL_Equipement;
  TLabel* fL_EQUI_TypeOfConduction;
  TEdit* Edit8;
  TLabel* fL_EQUI_NbOfConduction;
  Vcl::Mask::TMaskEdit* MaskEdit6;
  TLabel* fLEQUI_CrossSection;
  Vcl::Mask::TMaskEdit* MaskEdit7;
  TLabel* Label15;

  // The settings the form edits.
  QUORV_M::CIniFile* IniFile() const { return fIniFile; }
  // The present ports behind the port entries (0 = COM1), their driver type names and the
  // number of type entries in front of them.
  const UTL::GSimpleVector<WIN::ECom>& PresentPorts() const { return fPresentPorts; }
  const std::vector<UnicodeString>& PortTypeNames() const { return fPortTypeNames; }
  int PortTypeCount() const { return fPortTypeCount; }

 private:
  void BuildForm();
  void SetTexts();
  void LoadSettings();
  void LoadTaskKinds();

  QUORV_M::CIniFile* fIniFile;
  AWU::CComPrefs fComPrefs;
  UTL::GSimpleVector<WIN::ECom> fPresentPorts;
  std::vector<UnicodeString> fPortTypeNames;
  bool fPortTypesFirst = false;
  int fPortTypeCount = 0;
};

extern TDLG_Settings* DLG_Settings;
