// The column options dialog: the grid's columns in a check list (ticked = visible), in grid
// order or sorted, named by title, field name or both, with show-all / hide-all and a
// background colour per column. The grid variant applies the choices to the grid on OK; the
// layout variant edits a copy of a layout and writes it back on OK (the grid changes only on
// Transfer).
#pragma once

#include <memory>

#include "db/controls/Db_columnsoptions.h"
#include "platform/Platform.h"
#include "platform/vcl/Vcl_dialogs.h"
#include "platform/vcl/Vcl_extctrls.h"
#include "platform/vcl/Vcl_menus.h"
#include "ui/controls/Ctl_checklistbox.h"
#include "ui/forms/Btl_formcreators.h"

namespace BTL {
class CFormExtension;
}
namespace DB {
class AIQuery;
}

class TDBColumnsOptionsDLG : public TForm {
  PLATFORM_COMPONENT_CLASS(TDBColumnsOptionsDLG, TForm, "TDBColumnsOptionsDLG")
 public:
  enum EMode { kMode_DisplayName = 0, kMode_FieldName = 1, kMode_Both = 2 };
  using TDBGrid = Vcl::Dbgrids::TDBGrid;
  using TColumn = Vcl::Dbgrids::TColumn;

  explicit TDBColumnsOptionsDLG(TComponent* owner);
  ~TDBColumnsOptionsDLG() override;
  // The texts of the host's repository.
  void AfterConstruction() override;

  // Applies to the grid on OK; false without showing for a dataset without a query interface.
  bool Execute(TDBGrid* grid, const UnicodeString& info);
  // Edits a copy of options; on OK the copy goes back into options.
  bool Execute(TDBGrid* grid, DB::CDBColumnsOptions& options, const UnicodeString& info);

  virtual bool SetCheckListBox();
  virtual bool IsHiddenCol(const UnicodeString& fieldName);
  bool DoSetCheckListBox();
  EMode GetMode() const;
  UnicodeString GetColumnName(TColumn* column, EMode mode) const;
  void UpdateGrid();
  void UpdateColumnOptions();
  void UpdateTitles();
  void UpdateSorting();

  void fAllOnButtonClick(TObject* sender);
  void fAllOffbuttonClick(TObject* sender);
  void fSortingCheckBoxClick(TObject* sender);
  void fTransferButtonClick(TObject* sender);
  void fSetColorMenuClick(TObject* sender);
  void fRemoveColorMenuClick(TObject* sender);
  void fClearColorsMenuClick(TObject* sender);
  void ColumnModeMenuClick(TObject* sender);
  void fCheckListBoxDrawItem(TWinControl* control, int index, const System::Types::TRect& rect,
                             Vcl::Stdctrls::TOwnerDrawState state);
  bool FormHelp(int command, intptr_t data, bool& callHelp);

  TPanel* fTopPanel;
  TPanel* fBottomPanel;
  TButton* fAllOnButton;
  TButton* fAllOffbutton;
  TCheckBox* fSortingCheckBox;
  TButton* fOkButton;
  TButton* fTransferButton;
  TButton* fCancelbutton;
  TButton* fHelpButton;
  TCTL_CheckListBox* fCheckListBox;
  Vcl::Menus::TPopupMenu* fColumnsPopupMenu;
  Vcl::Menus::TMenuItem* fSetColorMenu;
  Vcl::Menus::TMenuItem* fRemoveColorMenu;
  Vcl::Menus::TMenuItem* fClearColorsMenu;
  Vcl::Menus::TMenuItem* fN1Menu;
  Vcl::Menus::TMenuItem* fMode_DisplayName_Menu;
  Vcl::Menus::TMenuItem* fMode_FieldName_Menu;
  Vcl::Menus::TMenuItem* fMode_DisplayAndFieldName_Menu;
  Vcl::Dialogs::TColorDialog* fColorDialog;

  BTL::CFormExtension* FormExtension = nullptr;
  DB::CDBColumnsOptions Options;
  TDBGrid* Grid = nullptr;
  bool Applied = false;
  DB::AIQuery* Query = nullptr;

 private:
  TColumn* ColumnOf(int index) const;
  // Sets the list's sorting keeping each item's check state with its item.
  void SetSorted(bool sorted);
};

extern TDBColumnsOptionsDLG* DBColumnsOptionsDLG;
extern BTL::GAuto_FormCreator<TDBColumnsOptionsDLG> gDBColumnsOptionsDLG;
