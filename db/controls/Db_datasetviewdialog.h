// A modal dialog that shows a whole dataset in a read-only grid with
// navigation, filtering, sorting, finding and ASCII export, either for viewing
// or for picking a record. Rows whose first field holds HighlightKey are drawn
// in the highlight colours (-1: unchanged).
#pragma once

#include <cstdint>

#include "platform/Platform.h"
#include "platform/vcl/Vcl_dbgrids.h"
#include "ui/forms/Btl_formcreators.h"

namespace DB {
class CDB_FormExtension;
}
class TCTL_DBGrid;
class TCTL_DBNavigator;
class TCTL_FlowPanel;
class TCTL_ImageList;
class TCTL_SpeedButton;
class TDB_Filter;

class TDB_DataSetViewDialog : public TForm {
  PLATFORM_COMPONENT_CLASS(TDB_DataSetViewDialog, TForm, "TDB_DataSetViewDialog")
 public:
  using TDataSet = Data::Db::TDataSet;
  using TDataSource = Data::Db::TDataSource;

  explicit TDB_DataSetViewDialog(TComponent* owner);
  ~TDB_DataSetViewDialog() override;

  void Init(TDataSet* dataSet, const UnicodeString& caption, bool selectionMode);
  // Init, then Execute.
  bool Execute(TDataSet* dataSet, const UnicodeString& caption, bool selectionMode);
  // OnBeforeExecute, then the modal showing; true when it closed with OK.
  bool Execute();
  // The close item of the mode becomes the active one (selection: "Auswählen",
  // viewing: "Schließen" beside the ASCII export); then EnableControls().
  void EnableControls(bool selectionMode);
  // Filter and sort controls only for a query that builds its SQL through the
  // select builder; the help menu only with OnHelpClick.
  void EnableControls();
  // Whether the dataset's query builds its SQL through the select builder.
  bool IsSQLBuilderUsed() const;

  void fDataMenu_CloseClick(TObject* sender);
  void fDataSelectionMenu_CloseClick(TObject* sender);
  void fDataSelectionMenu_CancelClick(TObject* sender);
  void fDBGridDblClick(TObject* sender);
  void fDataMenu_ASCIIExportClick(TObject* sender);
  void fDBGridDrawColumnCell(TObject* sender, const TRect& rect, int dataCol, Vcl::Dbgrids::TColumn* column,
                             TGridDrawState state);
  bool FormHelp(int command, intptr_t data, bool& callHelp);

  DB::CDB_FormExtension* FormExtension = nullptr;
  TDataSet* DataSet = nullptr;
  bool SelectionMode = false;
  // 0: no row is highlighted.
  int64_t HighlightKey = 0;
  TColor HighlightFontColor = -1;
  TColor HighlightColor = -1;
  TNotifyEvent OnBeforeExecute;
  TNotifyEvent OnHelpClick;

  TCTL_ImageList* fIcons;
  TDataSource* fDataSource;
  TCTL_FlowPanel* fToolBar;
  TCTL_DBNavigator* fDBNavigator;
  TCTL_SpeedButton* fFilterButton_Open;
  TCTL_SpeedButton* fFilterButton_AddFieldFilter_AND;
  TCTL_SpeedButton* fFilterButton_AddFieldFilter_OR;
  TCTL_SpeedButton* fFilterButton_DropLLastFieldFilter;
  TCTL_SpeedButton* fFilterButton_ClearFilter;
  TCTL_SpeedButton* fFindButton_Open;
  TCTL_SpeedButton* fFindButton_Repeat;
  TCTL_SpeedButton* fSortButton_ASC;
  TCTL_SpeedButton* fSortButton_DESC;
  TCTL_DBGrid* fDBGrid;
  TDB_Filter* fDB_Filter;

  TMainMenu* fMainMenu;
  TMenuItem* fMainDataMenu;
  TMenuItem* fDataMenu_ASCIIExport;
  TMenuItem* fDataMenu_Close;
  TMenuItem* fMainDataSelectionMenu;
  TMenuItem* fDataSelectionMenu_Close;
  TMenuItem* fDataSelectionMenu_Cancel;
  TMenuItem* fMainRecordMenu;
  TMenuItem* fRecordMenu_First;
  TMenuItem* fRecordMenu_Prior;
  TMenuItem* fRecordMenu_Next;
  TMenuItem* fRecordMenu_Last;
  TMenuItem* fRecordMenu_Refresh;
  TMenuItem* fMainFilterMenu;
  TMenuItem* fFilterMenu_Open;
  TMenuItem* fFilterMenu_AddFieldFilter_AND;
  TMenuItem* fFilterMenu_AddFieldFilter_OR;
  TMenuItem* fFilterMenu_DropLastFieldFilter;
  TMenuItem* fFilterMenu_ClearFilter;
  TMenuItem* fFilterMenu_Selection;
  TMenuItem* fFilterMenu_Save;
  TMenuItem* fFilterMenu_SaveAs;
  TMenuItem* fFilterMenu_Manager;
  TMenuItem* fMainSortingMenu;
  TMenuItem* fMainFindMenu;
  TMenuItem* fFindMenu_Open;
  TMenuItem* fFindMenu_Repeat;
  TMenuItem* fFindMenu_Cancel;
  TMenuItem* fMainHelpMenu;
  TMenuItem* fHelpMenu_Open;
};

extern TDB_DataSetViewDialog* DB_DataSetViewDialog;
extern BTL::GAuto_FormCreator<TDB_DataSetViewDialog> gDB_DataSetViewDialog;
