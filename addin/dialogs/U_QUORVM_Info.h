// The import's closing list of texts in a read-only memo.
#pragma once

#include <vector>

#include "host/awu/Awe_formcreator.h"
#include "platform/Platform.h"

class TDLG_Info : public TForm {
  PLATFORM_COMPONENT_CLASS(TDLG_Info, TForm, "TDLG_Info")
 public:
  explicit TDLG_Info(TComponent* owner);

  // The memo holds the line of text 300030050, then one line per text; shown modally.
  void ShowTexts(std::vector<UnicodeString> texts);

  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);

  TMemo* fMemo;
  TPanel* Panel1;
  TButton* fB_Ok;
};
