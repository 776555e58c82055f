// The form of a debug inspector: a page of values (a two-column grid) and a page of text.
// The form has no behaviour of its own; whoever uses it fills the grid and the memo.
#pragma once

#include "platform/Platform.h"
#include "platform/vcl/Vcl_tabs.h"

class TBTL_DLG_DebugInspector : public TForm {
  PLATFORM_COMPONENT_CLASS(TBTL_DLG_DebugInspector, TForm, "TBTL_DLG_DebugInspector")
 public:
  explicit TBTL_DLG_DebugInspector(TComponent* owner);

  TPageControl* fPageControl;
  TTabSheet* fTS_Values;
  TStringGrid* fGrid;
  TTabSheet* fTS_Memo;
  TMemo* fMemo;
};

extern TBTL_DLG_DebugInspector* BTL_DLG_DebugInspector;
