#include "ui/forms/Btl_stringgridviewdlg.h"

#include <algorithm>

#include "base/Btl_str_utilitiesw.h"
#include "base/Btl_str_utilitiesw2.h"
#include "ui/forms/Btl_busyguards.h"

TBTL_StringGridViewDialog* BTL_StringGridViewDialog = nullptr;
BTL::GAuto_FormCreator<TBTL_StringGridViewDialog> gBTL_StringGridViewDialog(BTL_StringGridViewDialog, false, false);

int TBTL_StringGridViewDialog::smHeight = 500;
int TBTL_StringGridViewDialog::smWidth = 500;

using TCellView = TBTL_StringGridViewDialog::TCellView;

void TCellView::Publish(System::Typinfo::TPublisher<TCellView>& p) {
  p.Prop(u"Caption", &TCellView::getTextValue, &TCellView::setNothingS);
  p.Prop(u"TextValue", &TCellView::getTextValue, &TCellView::setNothingS);
  p.Prop(u"IntValue", &TCellView::getIntValue, &TCellView::setNothingI);
  p.Prop(u"FloatValue", &TCellView::getFloatValue, &TCellView::setNothingD);
  p.Prop(u"FloatValueWithUnit", &TCellView::getFloatValueWithUnit, &TCellView::setNothingD);
}

TCellView::TCellView(TComponent* owner) : TEdit(owner) { SetReadOnly(true); }

int TCellView::getIntValue() const { return StrToIntDef(Text().Trim(), 0); }

double TCellView::getFloatValue() const { return BTL::ToDoubleDef(Text(), 0); }

double TCellView::getFloatValueWithUnit() const { return BTL::ValueWithUnitToDoubleDef(Text(), 0); }

// ---------------------------------------------------------------------------
TBTL_StringGridViewDialog::TBTL_StringGridViewDialog(TComponent* owner) : TForm(owner) {
  SetName(u"BTL_StringGridViewDialog");
  SetCaption(u"Alle Zellen des Gitters");
  SetBorderStyle(bsSizeToolWin);
  SetPosition(poScreenCenter);
  fMainMenu = new TMainMenu(this);
  fMainMenu->SetName(u"fMainMenu");
  fCloseMenu = new TMenuItem(this);
  fCloseMenu->SetName(u"fCloseMenu");
  fCloseMenu->SetCaption(u"Schließen");
  fCloseMenu->SetDefault(true);
  fCloseMenu->SetOnClick(TNotifyEvent(this, &TBTL_StringGridViewDialog::fCloseMenuClick));
  fCloseMenu->SetShortCut(VK_ESCAPE);
  fMainMenu->Items()->Add(fCloseMenu);
  SetMenu(fMainMenu);
  SetClientWidth(465);
  SetClientHeight(90);
  fGridPanel = new TGridPanel(this);
  fGridPanel->SetName(u"fGridPanel");
  fGridPanel->SetParent(this);
  fGridPanel->SetAlign(alClient);
  fGridPanel->SetCaption(u"");
  fGridPanel->SetShowCaption(false);
}

TBTL_StringGridViewDialog::~TBTL_StringGridViewDialog() {
  if (BTL_StringGridViewDialog == this) BTL_StringGridViewDialog = nullptr;
}

void TBTL_StringGridViewDialog::Execute(TStringGrid* grid, bool onlyCurrentRow) {
  SetHeight(smHeight);
  SetWidth(smWidth);
  fGrid = grid;
  fOnlyCurrentRow = onlyCurrentRow;
  RefreshGrid();
  ShowModal();
  smHeight = Height();
  smWidth = Width();
}

void TBTL_StringGridViewDialog::RefreshGrid() {
  BTL::CHourGlassCursor hourglass(true);
  fGridPanel->SetVisible(false);
  TColumnCollection* cols = fGridPanel->ColumnCollection();
  TRowCollection* rows = fGridPanel->RowCollection();
  cols->BeginUpdate();
  rows->BeginUpdate();
  try {
    fCellViews.DeleteComponents();
    cols->Clear();
    rows->Clear();
    if (fGrid) {
      for (int c = 0; c < fGrid->ColCount(); ++c) cols->Add()->SetSizeStyle(ssAuto);
      for (int r = 0; r < fGrid->RowCount(); ++r) rows->Add()->SetSizeStyle(ssAuto);
      if (fOnlyCurrentRow) {
        if (fGrid->FixedRows() > 0) AddRow(0);
        int row = std::max(0, fGrid->Row());
        if (row < fGrid->RowCount()) AddRow(row);
      } else {
        for (int r = 0; r < fGrid->RowCount(); ++r) AddRow(r);
      }
    }
  } catch (...) {
    cols->EndUpdate();
    rows->EndUpdate();
    fGridPanel->SetVisible(true);
    throw;
  }
  cols->EndUpdate();
  rows->EndUpdate();
  fGridPanel->SetVisible(true);
}

void TBTL_StringGridViewDialog::AddRow(int row) {
  for (int c = 0; c < fGrid->ColCount(); ++c) {
    auto* view = new TCellView(this);
    view->SetName(u"cell_" + UnicodeString(row) + u"_" + UnicodeString(c));
    UnicodeString text = fGrid->Cells(c, row);
    view->SetText(text);
    TCanvas* canvas = Canvas();
    if (canvas) {
      canvas->SetFont(view->Font());
      view->SetWidth(std::max(20, canvas->TextWidth(text) * 3 / 2));
    } else {
      view->SetWidth(std::max(20, 7 * text.Length()));
    }
    view->SetParent(fGridPanel);
    fCellViews.push_back(view);
  }
}

void TBTL_StringGridViewDialog::fCloseMenuClick(TObject*) { Close(); }
