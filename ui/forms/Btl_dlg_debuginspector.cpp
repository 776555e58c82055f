#include "ui/forms/Btl_dlg_debuginspector.h"

TBTL_DLG_DebugInspector* BTL_DLG_DebugInspector = nullptr;

TBTL_DLG_DebugInspector::TBTL_DLG_DebugInspector(TComponent* owner) : TForm(owner) {
  SetName(u"BTL_DLG_DebugInspector");
  SetCaption(u"Debug-Inspector");
  SetPosition(poScreenCenter);
  SetClientWidth(253);
  SetClientHeight(402);

  fPageControl = new TPageControl(this);
  fPageControl->SetName(u"fPageControl");
  fPageControl->SetParent(this);
  fPageControl->SetAlign(alClient);

  fTS_Values = new TTabSheet(this);
  fTS_Values->SetName(u"fTS_Values");
  fTS_Values->SetPageControl(fPageControl);
  fTS_Values->SetCaption(u"Values");

  fGrid = new TStringGrid(this);
  fGrid->SetName(u"fGrid");
  fGrid->SetParent(fTS_Values);
  fGrid->SetAlign(alClient);
  fGrid->SetColCount(2);
  fGrid->SetFixedCols(0);
  fGrid->SetDefaultRowHeight(24);
  fGrid->SetColWidths(0, 74);
  fGrid->SetColWidths(1, 163);
  fGrid->SetOptions(fGrid->Options() << goRangeSelect << goRowSizing << goColSizing << goColMoving);

  fTS_Memo = new TTabSheet(this);
  fTS_Memo->SetName(u"fTS_Memo");
  fTS_Memo->SetPageControl(fPageControl);
  fTS_Memo->SetCaption(u"Memo");

  fMemo = new TMemo(this);
  fMemo->SetName(u"fMemo");
  fMemo->SetParent(fTS_Memo);
  fMemo->SetAlign(alClient);
  fMemo->SetText(UnicodeString());

  fPageControl->SetActivePage(fTS_Values);
}
