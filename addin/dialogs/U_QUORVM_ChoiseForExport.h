// The export's question which tree to send: the installation tree, the equipotential-
// bonding tree or both.
#pragma once

#include "host/awu/Awe_formcreator.h"
#include "platform/Platform.h"
#include "platform/vcl/Vcl_richedit.h"

class TDLG_ChoiseForExport : public TForm {
  PLATFORM_COMPONENT_CLASS(TDLG_ChoiseForExport, TForm, "TDLG_ChoiseForExport")
 public:
  explicit TDLG_ChoiseForExport(TComponent* owner);

  // item in: the item to tick (-1: none). OK: true, item := the ticked item (0 installation
  // tree, 1 equipotential-bonding tree, 2 both; -1 when none). Otherwise false, item unchanged.
  bool Execute(int& item);

  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);

  TRichEdit* fRE_Info;
  TRadioGroup* fRG_ChoisForExport;
  TButton* fB_Ok;
  TButton* fB_Cancel;
};
