// A viewer that shows every cell of a string grid as its own read-only edit, placed in a
// grid panel of one column per grid column and one row per grid row (all ssAuto). In
// current-row mode it shows the first (fixed) row and the grid's current row only.
#pragma once

#include "platform/Platform.h"
#include "ui/controls/Btl_components.h"
#include "ui/forms/Btl_formcreators.h"

class TBTL_StringGridViewDialog : public TForm {
  PLATFORM_COMPONENT_CLASS(TBTL_StringGridViewDialog, TForm, "TBTL_StringGridViewDialog")
 public:
  // A read-only edit of one cell; its values are the text read in several types.
  class TCellView : public TEdit {
    PLATFORM_PUBLISHED_COMPONENT_CLASS(TCellView, TEdit, "TCellView")
   public:
    explicit TCellView(TComponent* owner);
    UnicodeString getTextValue() const { return Text(); }
    // 0 when the text is no integer.
    int getIntValue() const;
    double getFloatValue() const;
    double getFloatValueWithUnit() const;
    // The values are read-only: writing does nothing.
    void setNothingS(UnicodeString) {}
    void setNothingI(int) {}
    void setNothingD(double) {}
  };

  explicit TBTL_StringGridViewDialog(TComponent* owner);
  ~TBTL_StringGridViewDialog() override;

  TGridPanel* fGridPanel;
  TMainMenu* fMainMenu;
  TMenuItem* fCloseMenu;

  void Execute(TStringGrid* grid, bool onlyCurrentRow);
  void RefreshGrid();
  void AddRow(int row);
  void fCloseMenuClick(TObject* Sender);

  // The size the dialog had when it was last closed.
  static int smHeight;
  static int smWidth;

 private:
  bool fOnlyCurrentRow = false;
  TStringGrid* fGrid = nullptr;
  BTL::CComponentList fCellViews;
};

extern TBTL_StringGridViewDialog* BTL_StringGridViewDialog;
extern BTL::GAuto_FormCreator<TBTL_StringGridViewDialog> gBTL_StringGridViewDialog;
