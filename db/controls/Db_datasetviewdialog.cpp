#include "db/controls/Db_datasetviewdialog.h"

#include <memory>

#include "db/access/Db_iquery.h"
#include "db/access/Udac_query.h"
#include "db/controls/Ctl_dbgrid.h"
#include "db/controls/Ctl_dbnavigator.h"
#include "db/controls/Db_dlg_asciiexport.h"
#include "db/controls/Db_formextension.h"
#include "db/datasets/Db_fieldutils.h"
#include "db/filter/C_db_filter.h"
#include "ui/controls/Btl_menuitems.h"
#include "ui/controls/Ctl_buttons.h"
#include "ui/controls/Ctl_flowpanel.h"
#include "ui/controls/Ctl_imagelist.h"

TDB_DataSetViewDialog* DB_DataSetViewDialog = nullptr;
BTL::GAuto_FormCreator<TDB_DataSetViewDialog> gDB_DataSetViewDialog(DB_DataSetViewDialog, false, false);

namespace {

using Vcl::Menus::ShortCut;

const TShiftState kCtrl = TShiftState() << ssCtrl;
const TShiftState kCtrlShift = TShiftState() << ssCtrl << ssShift;
const TShiftState kShift = TShiftState() << ssShift;

TMenuItem* Item(TComponent* owner, TMenuItem* parent, const UnicodeString& name, const UnicodeString& caption,
                TShortCut shortCut = 0) {
  auto* item = new TMenuItem(owner);
  item->SetName(name);
  item->SetCaption(caption);
  item->SetShortCut(shortCut);
  parent->Add(item);
  return item;
}

void Separator(TComponent* owner, TMenuItem* parent, const UnicodeString& name) { Item(owner, parent, name, u"-"); }

void ShowEnable(TControl* control, bool value) {
  control->SetVisible(value);
  control->SetEnabled(value);
}

}  // namespace

TDB_DataSetViewDialog::TDB_DataSetViewDialog(TComponent* owner) : TForm(owner) {
  SetName(u"DB_DataSetViewDialog");
  SetCaption(u"DataSetView");
  SetPosition(poScreenCenter);
  Font()->SetName(u"Tahoma");
  Font()->SetHeight(-11);

  fIcons = new TCTL_ImageList(this);
  fIcons->SetName(u"fIcons");
  // The menu images come from "BASE_DB_FORM_MENU_ICONS" once the host provides
  // it.
  fDataSource = new TDataSource(this);
  fDataSource->SetName(u"fDataSource");

  // ---- menu
  fMainMenu = new TMainMenu(this);
  fMainMenu->SetName(u"fMainMenu");
  TMenuItem* root = fMainMenu->Items();
  fMainDataMenu = Item(this, root, u"fMainDataMenu", u"&Daten");
  fDataMenu_ASCIIExport = Item(this, fMainDataMenu, u"fDataMenu_ASCIIExport", u"ASCII Export...");
  fDataMenu_ASCIIExport->SetOnClick(TNotifyEvent(this, &TDB_DataSetViewDialog::fDataMenu_ASCIIExportClick));
  fDataMenu_Close = Item(this, fMainDataMenu, u"fDataMenu_Close", u"&Schließen", ShortCut(WORD('Q'), kCtrl));
  fDataMenu_Close->SetDefault(true);
  fDataMenu_Close->SetOnClick(TNotifyEvent(this, &TDB_DataSetViewDialog::fDataMenu_CloseClick));

  fMainDataSelectionMenu = Item(this, root, u"fMainDataSelectionMenu", u"&Daten");
  fMainDataSelectionMenu->SetVisible(false);
  fDataSelectionMenu_Close =
      Item(this, fMainDataSelectionMenu, u"fDataSelectionMenu_Close", u"Aus&wählen", ShortCut(WORD('Q'), kCtrl));
  fDataSelectionMenu_Close->SetDefault(true);
  fDataSelectionMenu_Close->SetOnClick(TNotifyEvent(this, &TDB_DataSetViewDialog::fDataSelectionMenu_CloseClick));
  fDataSelectionMenu_Cancel =
      Item(this, fMainDataSelectionMenu, u"fDataSelectionMenu_Cancel", u"Auswahl a&bbrechen", VK_ESCAPE);
  fDataSelectionMenu_Cancel->SetOnClick(TNotifyEvent(this, &TDB_DataSetViewDialog::fDataSelectionMenu_CancelClick));

  fMainRecordMenu = Item(this, root, u"fMainRecordMenu", u"Datensat&z");
  fRecordMenu_First = Item(this, fMainRecordMenu, u"fRecordMenu_First", u"&Erster", ShortCut(WORD('1'), kCtrl));
  fRecordMenu_Prior = Item(this, fMainRecordMenu, u"fRecordMenu_Prior", u"&Vorheriger", ShortCut(WORD('2'), kCtrl));
  fRecordMenu_Next = Item(this, fMainRecordMenu, u"fRecordMenu_Next", u"&Nächster", ShortCut(WORD('3'), kCtrl));
  fRecordMenu_Last = Item(this, fMainRecordMenu, u"fRecordMenu_Last", u"&Letzter", ShortCut(WORD('4'), kCtrl));
  Separator(this, fMainRecordMenu, u"fRecordMenu_Separator");
  fRecordMenu_Refresh = Item(this, fMainRecordMenu, u"fRecordMenu_Refresh", u"A&ktualisieren");

  fMainFilterMenu = Item(this, root, u"fMainFilterMenu", u"&Filtern");
  fFilterMenu_Open = Item(this, fMainFilterMenu, u"fFilterMenu_Open", u"&Filtern...", ShortCut(WORD('I'), kCtrl));
  fFilterMenu_AddFieldFilter_AND = Item(this, fMainFilterMenu, u"fFilterMenu_AddFieldFilter_AND",
                                        u"&Aktuelles Feld filtern (UND-Verknüpfung)", ShortCut(WORD('A'), kCtrl));
  fFilterMenu_AddFieldFilter_AND->SetDefault(true);
  fFilterMenu_AddFieldFilter_OR = Item(this, fMainFilterMenu, u"fFilterMenu_AddFieldFilter_OR",
                                       u"Aktuelles Feld filtern (&ODER-Verknüpfung)", ShortCut(WORD('A'), kCtrlShift));
  BTL::ShowEnableMenuItem(fFilterMenu_AddFieldFilter_OR, false);
  fFilterMenu_DropLastFieldFilter = Item(this, fMainFilterMenu, u"fFilterMenu_DropLastFieldFilter",
                                         u"&Letzten Feldfilter entfernen", ShortCut(WORD('L'), kCtrl));
  fFilterMenu_ClearFilter =
      Item(this, fMainFilterMenu, u"fFilterMenu_ClearFilter", u"Filter aufh&eben", ShortCut(WORD('L'), kCtrlShift));
  Separator(this, fMainFilterMenu, u"fFilterMenu_Separator");
  fFilterMenu_Selection = Item(this, fMainFilterMenu, u"fFilterMenu_Selection", u"Filteraus&wahl");
  fFilterMenu_Save = Item(this, fMainFilterMenu, u"fFilterMenu_Save", u"Filter &speichern");
  fFilterMenu_SaveAs = Item(this, fMainFilterMenu, u"fFilterMenu_SaveAs", u"Filter speichern &unter...");
  fFilterMenu_Manager = Item(this, fMainFilterMenu, u"fFilterMenu_Manager", u"Filter&manager...");

  fMainSortingMenu = Item(this, root, u"fMainSortingMenu", u"S&ortieren");
  BTL::ShowEnableMenuItem(fMainSortingMenu, false);

  fMainFindMenu = Item(this, root, u"fMainFindMenu", u"&Suchen");
  fFindMenu_Open = Item(this, fMainFindMenu, u"fFindMenu_Open", u"&Suchen...", ShortCut(WORD('F'), kCtrl));
  fFindMenu_Repeat = Item(this, fMainFindMenu, u"fFindMenu_Repeat", u"Suche &wiederholen", VK_F3);
  fFindMenu_Repeat->SetDefault(true);
  fFindMenu_Cancel = Item(this, fMainFindMenu, u"fFindMenu_Cancel", u"Suche &abbrechen", ShortCut(VK_ESCAPE, kShift));
  fFindMenu_Cancel->SetEnabled(false);

  fMainHelpMenu = Item(this, root, u"fMainHelpMenu", u"&?");
  fMainHelpMenu->SetVisible(false);
  fHelpMenu_Open = Item(this, fMainHelpMenu, u"fHelpMenu_Open", u"&Hilfe", VK_F1);
  fHelpMenu_Open->SetHelpContext(301);
  SetMenu(fMainMenu);
  SetClientWidth(784);
  SetClientHeight(441);

  // ---- tool bar
  fToolBar = new TCTL_FlowPanel(this);
  fToolBar->SetName(u"fToolBar");
  fToolBar->SetParent(this);
  fToolBar->SetAlign(alTop);
  fToolBar->SetHeight(28);
  fToolBar->SetCaption(u"");
  fToolBar->SetShowCaption(false);
  fToolBar->SetButtonHeight(26);

  fDBNavigator = new TCTL_DBNavigator(this);
  fDBNavigator->SetName(u"fDBNavigator");
  fDBNavigator->SetParent(fToolBar);
  fDBNavigator->SetVisibleButtons(Vcl::Dbctrls::TNavButtonSet()
                                  << Vcl::Dbctrls::nbFirst << Vcl::Dbctrls::nbPrior << Vcl::Dbctrls::nbNext
                                  << Vcl::Dbctrls::nbLast << Vcl::Dbctrls::nbRefresh);
  fDBNavigator->SetBounds(0, 0, 130, 26);
  fDBNavigator->SetFlat(true);
  fDBNavigator->SetShowHint(true);
  fDBNavigator->SetDataSource(fDataSource);
  fDBNavigator->setMenuItem_First(fRecordMenu_First);
  fDBNavigator->setMenuItem_Prior(fRecordMenu_Prior);
  fDBNavigator->setMenuItem_Next(fRecordMenu_Next);
  fDBNavigator->setMenuItem_Last(fRecordMenu_Last);
  fDBNavigator->setMenuItem_Refresh(fRecordMenu_Refresh);

  auto button = [this](const UnicodeString& name, BTL::EIcon icon, const UnicodeString& hint) {
    auto* b = new TCTL_SpeedButton(this);
    b->SetName(name);
    b->SetParent(fToolBar);
    b->SetBounds(0, 0, 26, 26);
    b->SetCaption(UnicodeString());
    b->SetFlat(true);
    b->setIcon(icon);
    b->SetHint(hint);
    b->SetShowHint(true);
    return b;
  };
  fFilterButton_Open = button(u"fFilterButton_Open", BTL::EIcon::Filter, u"Filtern...");
  fFilterButton_AddFieldFilter_AND = button(u"fFilterButton_AddFieldFilter_AND", BTL::EIcon::AddFieldFilter_AND,
                                            u"Aktuelles Feld filtern (UND-Verknüpfung)");
  fFilterButton_AddFieldFilter_OR = button(u"fFilterButton_AddFieldFilter_OR", BTL::EIcon::AddFieldFilter_OR,
                                           u"Aktuelles Feld filtern (ODER-Verknüpfung)");
  fFilterButton_DropLLastFieldFilter =
      button(u"fFilterButton_DropLLastFieldFilter", BTL::EIcon::DelLastFieldFilter, u"Letzten Feldfilter entfernen");
  fFilterButton_ClearFilter = button(u"fFilterButton_ClearFilter", BTL::EIcon::ClearFilter, u"Filter aufheben");
  fFindButton_Open = button(u"fFindButton_Open", BTL::EIcon::Find, u"");
  fFindButton_Repeat = button(u"fFindButton_Repeat", BTL::EIcon::FindRepeat, u"");
  fSortButton_ASC = button(u"fSortButton_ASC", BTL::EIcon::Sort_ASC, u"");
  fSortButton_DESC = button(u"fSortButton_DESC", BTL::EIcon::Sort_DESC, u"");

  // ---- grid
  fDBGrid = new TCTL_DBGrid(this);
  fDBGrid->SetName(u"fDBGrid");
  fDBGrid->SetParent(this);
  fDBGrid->SetAlign(alClient);
  fDBGrid->SetDataSource(fDataSource);
  fDBGrid->SetReadOnly(true);
  fDBGrid->SetOptions(Vcl::Dbgrids::TDBGridOptions()
                      << Vcl::Dbgrids::dgTitles << Vcl::Dbgrids::dgIndicator << Vcl::Dbgrids::dgColumnResize
                      << Vcl::Dbgrids::dgColLines << Vcl::Dbgrids::dgRowLines << Vcl::Dbgrids::dgConfirmDelete
                      << Vcl::Dbgrids::dgCancelOnExit);
  fDBGrid->setOptions2(EDBGridOptions2() << kDG_Find << kDG_Sorting << kDG_DG_EditPopup << kDG_EditColumnsDef);
  fDBGrid->setFindControl(fFindButton_Open);
  fDBGrid->setFindRepeatControl(fFindButton_Repeat);
  fDBGrid->setFindMenu(fFindMenu_Open);
  fDBGrid->setFindRepeatMenu(fFindMenu_Repeat);
  fDBGrid->setSortingControl_ASC(fSortButton_ASC);
  fDBGrid->setSortingControl_DESC(fSortButton_DESC);
  fDBGrid->SetOnDrawColumnCell(Vcl::Dbgrids::TDrawColumnCellEvent(this, &TDB_DataSetViewDialog::fDBGridDrawColumnCell));
  fDBGrid->SetOnDblClick(TNotifyEvent(this, &TDB_DataSetViewDialog::fDBGridDblClick));

  // ---- filter
  fDB_Filter = new TDB_Filter(this);
  fDB_Filter->SetName(u"fDB_Filter");
  fDB_Filter->MenuItem_Main = fMainFilterMenu;
  fDB_Filter->MenuItem_Edit = fFilterMenu_Open;
  fDB_Filter->MenuItem_Add_AND = fFilterMenu_AddFieldFilter_AND;
  fDB_Filter->MenuItem_Add_OR = fFilterMenu_AddFieldFilter_OR;
  fDB_Filter->MenuItem_Drop = fFilterMenu_DropLastFieldFilter;
  fDB_Filter->MenuItem_Clear = fFilterMenu_ClearFilter;
  fDB_Filter->MenuItem_Selection = fFilterMenu_Selection;
  fDB_Filter->MenuItem_Save = fFilterMenu_Save;
  fDB_Filter->MenuItem_SaveAs = fFilterMenu_SaveAs;
  fDB_Filter->MenuItem_Manager = fFilterMenu_Manager;
  fDB_Filter->Control_Edit = fFilterButton_Open;
  fDB_Filter->Control_Add_AND = fFilterButton_AddFieldFilter_AND;
  fDB_Filter->Control_Add_OR = fFilterButton_AddFieldFilter_OR;
  fDB_Filter->Control_Drop = fFilterButton_DropLLastFieldFilter;
  fDB_Filter->Control_Clear = fFilterButton_ClearFilter;
  fDB_Filter->setDataSource(fDataSource);
  fDB_Filter->setDBGrid(fDBGrid);
  fDBGrid->setFilter(fDB_Filter);

  SetOnHelp(THelpEvent(this, &TDB_DataSetViewDialog::FormHelp));
  FormExtension = new DB::CDB_FormExtension(this);
  FormExtension->AddCloseMenuItem(fDataMenu_Close);
  FormExtension->AddCloseMenuItem(fDataSelectionMenu_Close);
  FormExtension->setHelpMenuItem(fHelpMenu_Open);
}

TDB_DataSetViewDialog::~TDB_DataSetViewDialog() {
  delete FormExtension;
  if (DB_DataSetViewDialog == this) DB_DataSetViewDialog = nullptr;
}

void TDB_DataSetViewDialog::Init(TDataSet* dataSet, const UnicodeString& caption, bool selectionMode) {
  DataSet = dataSet;
  fDataSource->SetDataSet(dataSet);
  SetCaption(caption);
  EnableControls(selectionMode);
}

bool TDB_DataSetViewDialog::Execute(TDataSet* dataSet, const UnicodeString& caption, bool selectionMode) {
  Init(dataSet, caption, selectionMode);
  return Execute();
}

bool TDB_DataSetViewDialog::Execute() {
  if (OnBeforeExecute) OnBeforeExecute(this);
  EnableControls();
  return ShowModal() == mrOk;
}

void TDB_DataSetViewDialog::EnableControls(bool selectionMode) {
  SelectionMode = selectionMode;
  FormExtension->ActivateCloseMenu(selectionMode ? fDataSelectionMenu_Close : fDataMenu_Close);
  EnableControls();
}

bool TDB_DataSetViewDialog::IsSQLBuilderUsed() const {
  if (auto* query = dynamic_cast<UDAC::TDB_Query*>(DataSet)) return query->IsSQLBuilderUsed();
  DB::AIQuery* query = DataSet ? DB::AIQuery::Get(DataSet) : nullptr;
  return query && query->IsSQLBuilderUsed();
}

void TDB_DataSetViewDialog::EnableControls() {
  const bool filtering = IsSQLBuilderUsed();
  BTL::ShowEnableMenuItem(fMainFilterMenu, filtering);
  ShowEnable(fFilterButton_Open, filtering);
  ShowEnable(fFilterButton_AddFieldFilter_AND, filtering);
  ShowEnable(fFilterButton_DropLLastFieldFilter, filtering);
  ShowEnable(fFilterButton_ClearFilter, filtering);
  ShowEnable(fSortButton_ASC, filtering);
  ShowEnable(fSortButton_DESC, filtering);
  ShowEnable(fFilterButton_AddFieldFilter_OR, false);
  fHelpMenu_Open->SetOnClick(OnHelpClick);
  BTL::ShowEnableMenuItem(fMainHelpMenu, bool(OnHelpClick));
}

void TDB_DataSetViewDialog::fDataMenu_CloseClick(TObject*) { SetModalResult(mrOk); }

void TDB_DataSetViewDialog::fDataSelectionMenu_CloseClick(TObject*) { SetModalResult(mrOk); }

void TDB_DataSetViewDialog::fDataSelectionMenu_CancelClick(TObject*) { SetModalResult(mrCancel); }

void TDB_DataSetViewDialog::fDBGridDblClick(TObject*) {
  if (SelectionMode) SetModalResult(mrOk);
}

void TDB_DataSetViewDialog::fDataMenu_ASCIIExportClick(TObject*) {
  std::unique_ptr<TDB_DLG_AsciiExport> dialog(new TDB_DLG_AsciiExport(nullptr));
  dialog->AfterConstruction();
  dialog->Execute(DataSet, DataSet ? DataSet->Name() : UnicodeString(), Caption());
}

void TDB_DataSetViewDialog::fDBGridDrawColumnCell(TObject*, const TRect& rect, int dataCol,
                                                  Vcl::Dbgrids::TColumn* column, TGridDrawState state) {
  if (HighlightKey != 0 && DataSet) {
    TField* key = DataSet->FieldByNumber(1);
    if (key && DB::IsIntegerField(key) && key->AsLargeInt() == HighlightKey) {
      TCanvas* canvas = fDBGrid->Canvas();
      if (HighlightFontColor != -1) canvas->Font()->SetColor(HighlightFontColor);
      if (HighlightColor != -1) canvas->Brush()->SetColor(HighlightColor);
    }
  }
  fDBGrid->DefaultDrawColumnCell(rect, dataCol, column, state);
}

bool TDB_DataSetViewDialog::FormHelp(int, intptr_t data, bool& callHelp) {
  callHelp = false;
  FormExtension->ExecHelp(int(data));
  return true;
}
