/*
 * Answers questions about the fields of a bound data source or grid by handing them to one
 * Implementation object, which works either on a dataset or on a grid's columns. A binding call
 * frees the old object, stores the new pointers and runs Init, which picks the kind at that
 * moment. The label lists and the search by label are built on GetFieldCount, GetField and
 * GetFieldLabel, so they follow whichever kind is in place. The supplier deletes only its
 * Implementation, so the bound data source and grid must outlive their use here.
 */
#include "db/datasets/Db_fieldsupplier.h"

#include "platform/rtl/Rtl_strutils.h"

namespace DB {

using Data::Db::EDatabaseError;
using Data::Db::fkData;
using Data::Db::fkInternalCalc;
using Data::Db::fkLookup;
using Data::Db::TFieldKind;

// ---------------------------------------------------------------------------
bool CFieldSupplier::AImplementation::IsEnabled() const {
  TDataSource* ds = GetDataSource();
  return ds && ds->Enabled();
}

TDataSet* CFieldSupplier::AImplementation::GetDataSet() const {
  TDataSource* ds = GetDataSource();
  return ds ? ds->DataSet() : nullptr;
}

int CFieldSupplier::AImplementation::GetFieldCount() const {
  TDataSet* ds = GetDataSet();
  return ds ? ds->FieldCount() : 0;
}

TField* CFieldSupplier::AImplementation::GetField(int index, bool visibleOnly) const {
  TDataSet* ds = GetDataSet();
  // Fields is reached only with an index from 0 to FieldCount - 1: with 6 fields, both 6 and -1
  // give null.
  if (!ds || index < 0 || index >= ds->FieldCount()) return nullptr;
  TField* f = ds->Fields(index);
  return visibleOnly && !f->Visible() ? nullptr : f;
}

// The index goes on unchecked, unlike in GetField, so callers keep it below GetFieldCount.
UnicodeString CFieldSupplier::AImplementation::GetFieldLabel(int index) const {
  TDataSet* ds = GetDataSet();
  return ds ? ds->Fields(index)->DisplayName() : UnicodeString();
}

UnicodeString CFieldSupplier::AImplementation::GetFieldLabelByName(const UnicodeString& name) const {
  TDataSet* ds = GetDataSet();
  TField* f = ds ? ds->FindField(name) : nullptr;
  return f ? f->DisplayLabel() : UnicodeString();
}

// ---------------------------------------------------------------------------
TDataSource* CGrid_FieldSupplier::GetDataSource() const { return fGrid->DataSource(); }
TField* CGrid_FieldSupplier::GetStartField() const { return fGrid->SelectedField(); }
int CGrid_FieldSupplier::GetStartIndex() const { return fGrid->SelectedIndex(); }
int CGrid_FieldSupplier::GetFieldCount() const { return fGrid->FieldCount(); }

// With visibleOnly the column's visibility decides and the field's own Visible is not asked. A
// column whose name matches no field gives null either way.
TField* CGrid_FieldSupplier::GetField(int index, bool visibleOnly) const {
  if (index < 0) return nullptr;
  if (visibleOnly) {
    if (index >= fGrid->Columns()->Count()) return nullptr;
    Vcl::Dbgrids::TColumn* column = fGrid->Columns()->Items(index);
    return column->Visible() ? column->Field() : nullptr;
  }
  return index < fGrid->FieldCount() ? fGrid->Fields(index) : nullptr;
}

UnicodeString CGrid_FieldSupplier::GetFieldLabel(int index) const {
  return fGrid->Columns()->Items(index)->Title()->Caption();
}

UnicodeString CGrid_FieldSupplier::GetFieldLabelByName(const UnicodeString& name) const {
  for (int i = 0; i < fGrid->Columns()->Count(); ++i) {
    TField* f = fGrid->Fields(i);
    // The comparison is exact, so "sales" does not find SALES. A column without a field is passed
    // over even when its title is set.
    if (f && f->FieldName() == name) return fGrid->Columns()->Items(i)->Title()->Caption();
  }
  return UnicodeString();
}

// ---------------------------------------------------------------------------
CFieldSupplier::~CFieldSupplier() { FreeImplementation(); }

void CFieldSupplier::FreeImplementation() {
  delete Implementation;
  // Init keeps an implementation it finds, so the pointer must be null before the next binding.
  Implementation = nullptr;
}

bool CFieldSupplier::Init() {
  if (!Implementation) {
    if (DataSource) {
      Implementation = new CDS_FieldSupplier(DataSource);
    } else if (DBGrid) {
      TDataSource* ds = DBGrid->DataSource();
      // Over a source without a dataset the field count would be 0, while the grid can still offer
      // its columns and titles.
      if (ds && ds->DataSet())
        Implementation = new CDS_FieldSupplier(ds);
      else
        Implementation = new CGrid_FieldSupplier(DBGrid);
    }
  }
  return Implementation != nullptr;
}

bool CFieldSupplier::SetDataSource(TDataSource* ds) {
  // Freeing comes first: with the old implementation in place, Init would return true and leave
  // the new source unused.
  FreeImplementation();
  DataSource = ds;
  DBGrid = nullptr;
  return Init();
}

bool CFieldSupplier::setDBGrid(TDBGrid* grid) {
  FreeImplementation();
  DataSource = nullptr;
  DBGrid = grid;
  return Init();
}

bool CFieldSupplier::SetDBGrid(TDBGrid* grid, bool useDataSource) {
  // A null grid takes the plain binding, which clears both pointers and returns false.
  if (!grid || !useDataSource) return setDBGrid(grid);
  const bool result = SetDataSource(grid->DataSource());
  // SetDataSource has just nulled DBGrid, so the grid is stored afterwards. For a grid without a
  // source the result is false, yet the next Init finds the grid and builds over it.
  DBGrid = grid;
  return result;
}

TDataSource* CFieldSupplier::GetDataSource() const {
  // In the design state a null DataSource is returned as it is, so a source reached only through
  // the grid is not reported as bound.
  if (DataSource || (Owner && Owner->ComponentState().Contains(System::Classes::csDesigning))) return DataSource;
  return Implementation ? Implementation->GetDataSource() : nullptr;
}

bool CFieldSupplier::IsEnabled() const { return Implementation && Implementation->IsEnabled(); }
TDataSet* CFieldSupplier::GetDataSet() const { return Implementation ? Implementation->GetDataSet() : nullptr; }

TField* CFieldSupplier::GetStartField() const {
  return Implementation ? Implementation->GetStartField() : nullptr;
}

int CFieldSupplier::GetStartIndex() const { return Implementation ? Implementation->GetStartIndex() : -1; }
int CFieldSupplier::GetFieldCount() const { return Implementation ? Implementation->GetFieldCount() : 0; }

TField* CFieldSupplier::GetField(int index) const {
  return Implementation ? Implementation->GetField(index, false) : nullptr;
}

UnicodeString CFieldSupplier::GetFieldLabel(int index) const {
  return Implementation ? Implementation->GetFieldLabel(index) : UnicodeString();
}

UnicodeString CFieldSupplier::GetFieldLabelByName(const UnicodeString& name) const {
  return Implementation ? Implementation->GetFieldLabelByName(name) : UnicodeString();
}

void CFieldSupplier::GetDataFieldLabels(TStrings* list, bool visibleOnly, bool withLookup) const {
  list->Clear();
  const int count = GetFieldCount();
  for (int i = 0; i < count; ++i) {
    // Implementation needs no null check here, since without one the count is 0 and the loop does
    // not run.
    TField* f = Implementation->GetField(i, visibleOnly);
    if (!f) continue;
    const TFieldKind kind = f->FieldKind();
    if (kind == fkData || kind == fkInternalCalc || (kind == fkLookup && withLookup))
      list->Add(System::Sysutils::StringReplace(GetFieldLabel(i), u"&", u"&&", System::Sysutils::rfReplaceAll));
  }
}

void CFieldSupplier::GetLookupFieldLabels(TStrings* list, bool visibleOnly) const {
  list->Clear();
  const int count = GetFieldCount();
  for (int i = 0; i < count; ++i) {
    TField* f = Implementation->GetField(i, visibleOnly);
    // These labels keep a single "&": "City & Town" is listed unchanged, where GetDataFieldLabels
    // gives "City && Town".
    if (f && f->FieldKind() == fkLookup) list->Add(GetFieldLabel(i));
  }
}

TField* CFieldSupplier::GetFieldByLabel(const UnicodeString& label) const {
  const UnicodeString text = System::Sysutils::StringReplace(label, u"&&", u"&", System::Sysutils::rfReplaceAll);
  const int count = GetFieldCount();
  // The first equal label wins, hidden fields included. The result is still null when the matching
  // grid column has no field.
  for (int i = 0; i < count; ++i)
    if (GetFieldLabel(i) == text) return Implementation->GetField(i, false);
  return nullptr;
}

TField* CFieldSupplier::GetFieldByName(const UnicodeString& name) const {
  if (!Implementation) return nullptr;
  TDataSet* ds = GetDataSet();
  // Only a supplier that has an implementation but no dataset gets here; an unbound one has
  // already answered null.
  if (!ds) throw EDatabaseError(u"Field '" + name + u"' not found");
  return ds->FieldByName(name);
}

TField* CFieldSupplier::FindField(const UnicodeString& name) const {
  TDataSet* ds = GetDataSet();
  return ds ? ds->FindField(name) : nullptr;
}

}  // namespace DB
