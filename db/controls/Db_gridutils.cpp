#include "db/controls/Db_gridutils.h"

#include <vector>

#include "base/Btl_str_stringlist.h"
#include "base/Utl_stdmap.h"
#include "db/access/Db_iquery.h"
#include "db/controls/Db_options2grid.h"
#include "db/datasets/Db_datasetguards.h"
#include "db/datasets/Db_fieldlists.h"
#include "db/filter/Db_order.h"
#include "system/Btl_file_utilities.h"
#include "system/Btl_pathnames.h"
#include "ui/controls/Btl_components.h"
#include "ui/forms/Btl_busyguards.h"

namespace DB {

using Data::Db::TDataSet;
using Vcl::Dbgrids::TDBGridColumns;

namespace {

TDataSet* DataSetOf(TDBGrid* grid) {
  if (!grid || !grid->DataSource()) return nullptr;
  return grid->DataSource()->DataSet();
}

// A TCTL_DBGrid without the restore flag keeps its layout file as it is.
bool MayRestore(TDBGrid* grid) {
  IOptions2Grid* g = IOptions2Grid::Get(grid);
  if (!g || !g->IsCtlDBGrid()) return true;
  return HasOption2(grid, kDG_RestoreAllowed, false, true, false);
}

UnicodeString NameOf(TComponent* c) { return c ? c->Name() : UnicodeString(); }

// Ends the columns' update bracket also when an exception leaves the block.
class CColumnsUpdate {
 public:
  explicit CColumnsUpdate(TDBGridColumns* columns) : fColumns(columns) { fColumns->BeginUpdate(); }
  ~CColumnsUpdate() { fColumns->EndUpdate(); }
  CColumnsUpdate(const CColumnsUpdate&) = delete;
  CColumnsUpdate& operator=(const CColumnsUpdate&) = delete;

 private:
  TDBGridColumns* fColumns;
};

}  // namespace

// ---------------------------------------------------------------------------
// File names

UnicodeString MakeDBGridFileName(TDBGrid* grid, const UnicodeString& folder, const UnicodeString& name,
                                 const UnicodeString& extension) {
  UnicodeString file = folder + NameOf(grid ? grid->Owner() : nullptr) + u"_" + NameOf(grid);
  if (!name.IsEmpty()) file += u"_" + BTL::GetValidFileName(name, '_');
  return file + extension;
}

UnicodeString GetDBGridLayoutFileName(TDBGrid* grid, const UnicodeString& name) {
  return MakeDBGridFileName(grid, BTL::GetUserDBGridPath(), name, u".grd");
}

UnicodeString GetDBGridUserFileName(TDBGrid* grid, const UnicodeString& name, const UnicodeString& extension) {
  return MakeDBGridFileName(grid, BTL::GetUserDBGridPath(), name, extension);
}

UnicodeString GetDBGridTableFileName(TDBGrid* grid, const UnicodeString& extension) {
  AIQuery* query = AIQuery::Get(grid);
  return GetDBGridUserFileName(grid, query ? query->getSQL_Table() : UnicodeString(), extension);
}

UnicodeString GetDBGridLayoutName(TDBGrid* grid) {
  TDataSet* ds = DataSetOf(grid);
  if (!ds) return NameOf(grid);
  if (AIQuery* query = AIQuery::Get(ds)) return query->getSQL_Table();
  return ds->Name();
}

// ---------------------------------------------------------------------------
// Layout files

bool LoadDBGrid(TDBGrid* grid) { return LoadDBGrid(grid, GetDBGridLayoutName(grid)); }

bool LoadDBGrid(TDBGrid* grid, const UnicodeString& name) {
  if (!grid || !MayRestore(grid)) return false;
  CDisableControls disable(grid);
  const UnicodeString file = GetDBGridLayoutFileName(grid, name);
  if (!BTL::FileExists(file)) return false;
  CColumnsUpdate update(grid->Columns());
  grid->Columns()->LoadFromFile(file);
  return true;
}

bool SaveDBGrid(TDBGrid* grid) { return SaveDBGrid(grid, GetDBGridLayoutName(grid)); }

bool SaveDBGrid(TDBGrid* grid, const UnicodeString& name) {
  if (!grid || grid->FieldCount() == 0 || !MayRestore(grid)) return false;
  grid->Columns()->SaveToFile(GetDBGridLayoutFileName(grid, name));
  return true;
}

void LoadDBGrids(TComponent* owner) {
  if (!owner) return;
  const BTL::CComponents components(owner);
  std::vector<TDB_Order*> orders;
  for (TComponent* c : components) {
    if (auto* grid = dynamic_cast<TDBGrid*>(c)) {
      if (grid->FieldCount() > 0) LoadDBGrid(grid);
    } else if (auto* order = dynamic_cast<TDB_Order*>(c)) {
      orders.push_back(order);
    }
  }
  for (TDB_Order* order : orders) order->ClearFeedback();
}

void SaveDBGrids(TComponent* owner) {
  if (!owner) return;
  const BTL::CComponents components(owner);
  for (TComponent* c : components)
    if (auto* grid = dynamic_cast<TDBGrid*>(c); grid && grid->FieldCount() > 0) SaveDBGrid(grid);
}

// ---------------------------------------------------------------------------
// Columns

void SetVisibleColumnsInDBGrid(TDBGrid* grid) {
  if (grid) grid->Columns()->RebuildColumns();
}

void ShowFieldNames(TDBGrid* grid, bool fieldNames) {
  if (!grid) return;
  TDBGridColumns* columns = grid->Columns();
  for (int i = 0; i < columns->Count(); ++i) {
    TColumn* column = columns->Items(i);
    TField* field = column->Field();
    if (field) column->Title()->SetCaption(fieldNames ? field->FieldName() : field->DisplayName());
  }
}

void GetDBGridFieldNames(TDBGrid* grid, TStrings* list) {
  BTL::CStringsUpdate update(list);
  list->Clear();
  if (!grid) return;
  TDBGridColumns* columns = grid->Columns();
  for (int i = 0; i < columns->Count(); ++i)
    list->AddObject(columns->Items(i)->FieldName(), columns->Items(i)->Field());
}

void GetDBGridFieldNamesAndColumns(TDBGrid* grid, TStrings* list) {
  BTL::CStringsUpdate update(list);
  list->Clear();
  if (!grid) return;
  TDBGridColumns* columns = grid->Columns();
  for (int i = 0; i < columns->Count(); ++i) list->AddObject(columns->Items(i)->FieldName(), columns->Items(i));
}

void GetDBGridDisplayNames(TDBGrid* grid, TStrings* list) {
  BTL::CStringsUpdate update(list);
  list->Clear();
  if (!grid) return;
  TDBGridColumns* columns = grid->Columns();
  for (int i = 0; i < columns->Count(); ++i) {
    TColumn* column = columns->Items(i);
    UnicodeString name = column->GetDisplayName();
    if (TField* field = column->Field(); field && field->FieldName() == name) name = field->DisplayName();
    list->AddObject(name, column);
  }
}

TColumn* FindColumnByFieldName(TDBGrid* grid, const UnicodeString& fieldName) {
  const int index = GetColumnIndexByFieldName(grid, fieldName);
  return index < 0 ? nullptr : grid->Columns()->Items(index);
}

int GetColumnIndexByFieldName(TDBGrid* grid, const UnicodeString& fieldName) {
  if (!grid) return -1;
  TDBGridColumns* columns = grid->Columns();
  for (int i = 0; i < columns->Count(); ++i)
    if (columns->Items(i)->FieldName() == fieldName) return i;
  return -1;
}

void CustomizedColumns(TDBGrid* grid, bool showAll) {
  if (!grid) return;
  TDBGridColumns* columns = grid->Columns();
  if (columns->State() == Vcl::Dbgrids::csCustomized || columns->Count() == 0) return;
  CColumnsUpdate update(columns);
  UTL::CIntToIntMap widths;
  for (int i = 0; i < columns->Count(); ++i)
    if (TField* field = columns->Items(i)->Field()) widths[field->FieldNo()] = columns->Items(i)->Width();
  columns->SetState(Vcl::Dbgrids::csCustomized);
  for (int i = 0; i < columns->Count(); ++i) {
    TColumn* column = columns->Items(i);
    TField* field = column->Field();
    if (!field) continue;
    auto width = widths.find(field->FieldNo());
    if (width != widths.end()) column->SetWidth(width->second);
    column->SetVisible(field->Visible() || showAll);
  }
}

void AddMissingColumns(TDBGrid* grid, bool visible) {
  TDataSet* ds = DataSetOf(grid);
  if (!ds) return;
  TDBGridColumns* columns = grid->Columns();
  if (columns->State() == Vcl::Dbgrids::csDefault && columns->Count() > 0) {
    CustomizedColumns(grid, visible);
    return;
  }
  CColumnsUpdate update(columns);
  const CDBFieldSet shown(grid);
  for (int i = 0; i < ds->FieldCount(); ++i) {
    TField* field = ds->Fields(i);
    if (shown.Contains(field)) continue;
    TColumn* column = columns->Add();
    column->SetFieldName(field->FieldName());
    column->SetVisible(visible);
  }
}

void SetReadOnlyColumn(TDBGrid* grid, const UnicodeString& fieldName, bool readOnly) {
  if (TColumn* column = FindColumnByFieldName(grid, fieldName)) column->SetReadOnly(readOnly);
}

void SetReadOnlyColumns(TDBGrid* grid, bool readOnly) {
  if (!grid) return;
  TDBGridColumns* columns = grid->Columns();
  for (int i = 0; i < columns->Count(); ++i) columns->Items(i)->SetReadOnly(readOnly);
}

// ---------------------------------------------------------------------------
// Rows

int SelectRows(TDBGrid* grid, int count, int offset) {
  TDataSet* ds = DataSetOf(grid);
  if (!ds) return 0;
  BTL::CHourGlassCursor hourGlass(true);
  grid->SelectedRows()->Clear();
  const int moved = ds->MoveBy(offset);
  const int rows = count + offset - moved;
  int stepped = 0;
  for (int done = 0; done < rows && !ds->Eof(); ++done) {
    grid->SelectedRows()->SetCurrentRowSelected(true);
    ds->Next();
    if (!ds->Eof()) ++stepped;
  }
  // Past the last selected row, or on it when the end was reached.
  ds->MoveBy(-stepped);
  return stepped;
}

void SelectAllRows(TDBGrid* grid) {
  TDataSet* ds = DataSetOf(grid);
  if (!ds) return;
  BTL::CHourGlassCursor hourGlass(true);
  ds->First();
  while (!ds->Eof()) {
    grid->SelectedRows()->SetCurrentRowSelected(true);
    ds->Next();
  }
}

int DeleteSelectedRows(TDBGrid* grid) {
  if (!grid) return 0;
  const int count = grid->SelectedRows()->Count();
  if (count > 0) grid->SelectedRows()->Delete();
  return count;
}

// ---------------------------------------------------------------------------
// Selection

TField* GetSelectedField(TDBGrid* grid) {
  if (!grid || grid->FieldCount() == 0) return nullptr;
  TDataSet* ds = DataSetOf(grid);
  if (!ds || !ds->Active()) return nullptr;
  return grid->SelectedField();
}

TColumn* GetSelectedColumn(TDBGrid* grid) {
  if (!grid) return nullptr;
  const int index = grid->SelectedIndex();
  if (index < 0 || index >= grid->Columns()->Count()) return nullptr;
  return grid->Columns()->Items(index);
}

// ---------------------------------------------------------------------------
// CLockGridLayout

CLockGridLayout::CLockGridLayout(TDBGrid* grid) : fGrid(grid) {
  if (fGrid) fGrid->BeginLayout();
}

CLockGridLayout::~CLockGridLayout() {
  if (!fGrid) return;
  fGrid->EndLayout();
  if (fGrid->LayoutLock() == 0) fGrid->LayoutChanged();
}

}  // namespace DB
