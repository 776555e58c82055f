// The export's scope question: only the RCDs or single distribution cabinets. The last
// answer is kept in the add-in's settings and ticked the next time.
#pragma once

#include "host/awu/Awe_formcreator.h"
#include "platform/Platform.h"

class TTDLG_ExportChoice : public TForm {
  PLATFORM_COMPONENT_CLASS(TTDLG_ExportChoice, TForm, "TTDLG_ExportChoice")
 public:
  explicit TTDLG_ExportChoice(TComponent* owner);

  // OK: true, scope := 0 (only RCDs) or 1 (single distribution cabinets), stored in the
  // settings. Otherwise false; scope and settings untouched.
  bool Execute(int& scope);

  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);

  TLabel* Label1;
  TRadioGroup* fRG_ExportChoice;
  TButton* fB_OK;
  TButton* fB_Cancel;
};
