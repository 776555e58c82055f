/*
 * Captures the column layout of a grid, applies it to a grid again and stores it as JSON. Settings
 * are kept per field name, taken first from the grid's columns and then from dataset fields that
 * have none, so a stored layout survives a different column order. Reading and writing go through
 * one ini object whose current section is shared: each column selects its own section, so the
 * general entries are handled before the columns. The functions at the end derive the folder of a
 * grid's layouts from its query's table or, failing that, from component names.
 */
#include "db/controls/Db_columnsoptions.h"

#include <algorithm>
#include <map>
#include <memory>

#include "db/access/Db_iquery.h"
#include "db/controls/Db_gridutils.h"
#include "db/datasets/Db_datasetguards.h"
#include "io/Btl_ini_jsonini.h"
#include "platform/rtl/Rtl_datetime.h"
#include "system/Btl_file_utilities.h"
#include "system/Btl_pathnames.h"
#include "system/win/Win_system.h"
#include "ui/forms/Btl_busyguards.h"
#include "ui/styles/Btl_masterstyle.h"

namespace DB {

namespace {

// These names are part of the file format. With another root or prefix, columns in files already
// saved would no longer be found.
const char16_t* const kRoot = u"Columns";
const char16_t* const kMain = u"Main";
const char16_t* const kColumnPrefix = u"Column.";
// Must equal the length of kColumnPrefix, since Load uses it both to recognise a column section
// and to cut the field name out.
constexpr int kColumnPrefixLength = 7;

TDataSet* DataSetOf(TDBGrid* grid) {
  Data::Db::TDataSource* source = grid ? grid->DataSource() : nullptr;
  return source ? source->DataSet() : nullptr;
}

// which selects the fields: 0 takes all, 1 the visible ones, 2 the invisible ones. The names come
// in the map's order, not by column position.
UnicodeString Join(const CDBColumnOptionsMap& map, int which) {
  UnicodeString s;
  for (const auto& [name, options] : map) {
    if (which == 1 && !options.Visible) continue;
    if (which == 2 && options.Visible) continue;
    if (!s.IsEmpty()) s += u",";
    s += name;
  }
  return s;
}

// EndUpdate of the column collection also when an exception passes.
class CColumnsUpdateGuard {
 public:
  explicit CColumnsUpdateGuard(Vcl::Dbgrids::TDBGridColumns* columns) : fColumns(columns) { fColumns->BeginUpdate(); }
  ~CColumnsUpdateGuard() { fColumns->EndUpdate(); }
  CColumnsUpdateGuard(const CColumnsUpdateGuard&) = delete;
  CColumnsUpdateGuard& operator=(const CColumnsUpdateGuard&) = delete;

 private:
  Vcl::Dbgrids::TDBGridColumns* fColumns;
};

}  // namespace

// ---------------------------------------------------------------------------
void CDBColumnOptions::Assign(TColumn* column) {
  if (!column) return;
  FieldName = column->FieldName();
  DisplayName = column->GetDisplayName();
  Visible = column->Visible();
  Index = column->Index();
  Width = column->Width();
  // -1 stands for "no colour of its own". A column showing its default colour is stored that way,
  // so it keeps following the default if that changes later.
  Color = column->Color() == column->DefaultColor() ? -1 : column->Color();
}

// For fields that have no column. Index is then the position in the dataset, and width and colour
// stay at -1 because a field has neither.
void CDBColumnOptions::Assign(TField* field) {
  if (!field) return;
  FieldName = field->FieldName();
  DisplayName = field->DisplayName();
  Visible = field->Visible();
  Index = field->Index();
  Width = -1;
  Color = -1;
}

void CDBColumnOptions::AssignTo(TColumn* column) const {
  if (!column) return;
  column->SetVisible(Visible);
  if (Width != -1) column->SetWidth(Width);
  if (Index != -1) {
    // The stored position may come from a grid with more columns. With 4 columns an Index of 7
    // becomes 3, while -1 leaves the column where it is.
    const int last = column->Collection() ? column->Collection()->Count() - 1 : 0;
    column->SetIndex(std::max(0, std::min(Index, last)));
  }
  // Without a stored colour the default is restored explicitly; otherwise a colour from the layout
  // applied before would remain.
  if (HasColor())
    column->SetColor(Color);
  else
    column->RestoreDefaultColor();
}

void CDBColumnOptions::AssignTo(TField* field) const {
  if (!field) return;
  field->SetVisible(Visible);
  if (Index != -1) field->SetIndex(Index);
}

// FieldName must be set before the call, as it names the section to read. Missing entries give a
// visible column with position, width and colour unset.
void CDBColumnOptions::Load(BTL::AIni* ini) {
  ini->setSection(kColumnPrefix + FieldName);
  DisplayName = ini->ReadString("DisplayName", UnicodeString());
  Visible = ini->ReadBool("Visible", true);
  Width = ini->ReadInteger("Width", -1);
  Index = ini->ReadInteger("Index", -1);
  Color = ini->ReadInteger("Color", -1);
}

void CDBColumnOptions::Save(BTL::AIni* ini) const {
  ini->setSection(kColumnPrefix + FieldName);
  ini->WriteString("DisplayName", DisplayName);
  ini->WriteBool("Visible", Visible);
  ini->WriteInteger("Width", Width);
  ini->WriteInteger("Index", Index);
  ini->WriteInteger("Color", Color);
}

// ---------------------------------------------------------------------------
CDBColumnOptions& CDBColumnOptionsMap::Add(const CDBColumnOptions& options) {
  // emplace does not overwrite: for a name already present the existing entry stays and is the one
  // returned.
  return emplace(options.FieldName, options).first->second;
}

void CDBColumnOptionsMap::Assign(TDBGrid* grid) {
  clear();
  Add(grid);
}

void CDBColumnOptionsMap::Add(TDBGrid* grid) {
  if (!grid) return;
  for (int i = 0; i < grid->Columns()->Count(); ++i) FindOrAdd(grid->Columns()->Items(i));
}

void CDBColumnOptionsMap::Add(TDataSet* dataSet) {
  if (!dataSet) return;
  for (int i = 0; i < dataSet->FieldCount(); ++i) {
    TField* field = dataSet->Fields()->Fields(i);
    // Fields already entered from a column keep the column's settings; only the remaining ones are
    // described by the field itself.
    if (Contains(field->FieldName())) continue;
    CDBColumnOptions options;
    options.Assign(field);
    Add(options);
  }
}

// Entries are keyed by field name, so two columns on the same field share one entry, filled from
// the first.
CDBColumnOptions& CDBColumnOptionsMap::FindOrAdd(TColumn* column) {
  auto it = find(column->FieldName());
  if (it != end()) return it->second;
  CDBColumnOptions options;
  options.Assign(column);
  return Add(options);
}

CDBColumnOptions* CDBColumnOptionsMap::Find(const UnicodeString& fieldName) {
  auto it = find(fieldName);
  return it == end() ? nullptr : &it->second;
}

// Columns are placed from the lowest stored position up, because each SetIndex shifts its
// neighbours. With A, B, C stored at 2, 0, 1, moving B to 0 gives B, A, C, moving C to 1 gives B,
// C, A, and A is already in place. The pairs are collected before anything moves, so the loop over
// the grid does not skip columns. Columns without an entry are not touched directly.
void CDBColumnOptionsMap::AssignTo(TDBGrid* grid) {
  if (!grid) return;
  std::multimap<int, CPair> order;  // equal keys keep insertion (column) order
  for (int i = 0; i < grid->Columns()->Count(); ++i) {
    TColumn* column = grid->Columns()->Items(i);
    if (CDBColumnOptions* options = Find(column->FieldName())) order.emplace(options->Index, CPair{options, column});
  }
  for (auto& [index, pair] : order) pair.Options->AssignTo(pair.Column);
}

void CDBColumnOptionsMap::Load(BTL::AIni* ini) {
  clear();
  System::Classes::TStringList sections;
  ini->ReadSections(&sections);
  for (int i = 0; i < sections.Count(); ++i) {
    const UnicodeString section = sections.Strings(i);
    // SubString counts from 1. "Column.CITY" has 11 characters: the first 7 match the prefix and
    // the 4 from position 8 give CITY. Other sections, such as Main, are passed over.
    if (section.SubString(1, kColumnPrefixLength) != kColumnPrefix) continue;
    CDBColumnOptions options(section.SubString(kColumnPrefixLength + 1, section.Length() - kColumnPrefixLength));
    options.Load(ini);
    Add(options);
  }
}

void CDBColumnOptionsMap::Save(BTL::AIni* ini) const {
  for (const auto& [name, options] : *this) options.Save(ini);
}

void CDBColumnOptionsMap::ClearColors() {
  for (auto& [name, options] : *this) options.ClearColor();
}

UnicodeString CDBColumnOptionsMap::getFieldNames() const { return Join(*this, 0); }
UnicodeString CDBColumnOptionsMap::getVisibleFieldNames() const { return Join(*this, 1); }
UnicodeString CDBColumnOptionsMap::getInvisibleFieldNames() const { return Join(*this, 2); }

// ---------------------------------------------------------------------------
void CDBColumnsOptions::Assign(const CDBColumnsOptions& other) {
  if (&other == this) return;
  Grid = other.Grid;
  Name = other.Name;
  OwnerUserNo = other.OwnerUserNo;
  Columns = other.Columns;
}

void CDBColumnsOptions::Assign(TDBGrid* grid) {
  BTL::CHourGlassCursor cursor(true);
  Columns.clear();
  Grid = grid;
  if (!grid) return;
  AIQuery* query = AIQuery::Get(grid);
  // Without a query interface the name stays empty, but the columns are still captured.
  Name = query ? query->getSQL_Table() : UnicodeString();
  Columns.Assign(grid);
  Columns.Add(DataSetOf(grid));
}

void CDBColumnsOptions::Add(TDBGrid* grid) {
  Columns.Add(grid);
  Columns.Add(DataSetOf(Grid));
}

void CDBColumnsOptions::AssignTo(TDBGrid* grid) {
  TDataSet* dataSet = DataSetOf(grid);
  if (!dataSet) return;
  BTL::CHourGlassCursor cursor(true);
  // The guards are released in reverse order, also on an exception: the column update ends first,
  // then the layout lock, then the dataset's controls are enabled again.
  CDisableControls disable(dataSet);
  CLockGridLayout lock(grid);
  CColumnsUpdateGuard update(grid->Columns());
  CustomizedColumns(grid, false);
  Columns.AssignTo(grid);
}

// Of the general entries only the owner is read back; Name keeps whatever the object had.
void CDBColumnsOptions::Load(BTL::AIni* ini) {
  BTL::CHourGlassCursor cursor(true);
  ini->setSection(kMain);
  OwnerUserNo = ini->ReadInteger("OwnerUserNo", -1);
  Columns.Load(ini);
}

void CDBColumnsOptions::Save(BTL::AIni* ini) const {
  ini->setSection(kMain);
  ini->WriteString("Name", Name);
  ini->WriteString("Date", System::Sysutils::DateTimeToStr(System::Sysutils::Now()));
  ini->WriteString("ComputerName", WIN::GetComputerNameW());
  ini->WriteInteger("OwnerUserNo", OwnerUserNo);
  ini->WriteString("MasterStyleName", VclStyles::GetMasterStyleName());
  ini->WriteString("VclStyleName", VclStyles::GetVclStyleName());
  ini->WriteString("DevExSkinName", VclStyles::GetDevExSkinName());
  // Comes last because each column switches the ini to its own section, and a general entry
  // written afterwards would land there.
  Columns.Save(ini);
}

bool CDBColumnsOptions::Load(const UnicodeString& fileName) {
  // A missing file returns false and leaves the object as it was, so callers can keep their
  // current layout.
  if (!BTL::FileExists(fileName)) return false;
  BTL::CJsonIni ini(fileName, kRoot);
  ini.Load();
  Load(&ini);
  return true;
}

void CDBColumnsOptions::Save(const UnicodeString& fileName) const {
  BTL::CJsonIni ini(fileName, kRoot);
  Save(&ini);
  ini.Save();
}

void CDBColumnsOptions::SaveOwnerUserNo(const UnicodeString& fileName, int userNo) {
  OwnerUserNo = userNo;
  if (!BTL::FileExists(fileName)) return;
  BTL::CJsonIni ini(fileName, kRoot);
  // The file is loaded first so that its columns and other entries survive; only the owner is
  // replaced. Without a file just the member changes.
  ini.Load();
  ini.setSection(kMain);
  ini.WriteInteger("OwnerUserNo", userNo);
  ini.Save();
}

bool CDBColumnsOptions::LoadDefault(TDBGrid* grid) {
  // The grid is remembered even when no file is found, so a later SaveDefault knows where to
  // write.
  Grid = grid;
  return Load(GetDBGridTableFileName(grid, u".json"));
}

bool CDBColumnsOptions::LoadDefault(TDBGrid* grid, const UnicodeString& name) {
  Grid = grid;
  return Load(GetDBGridUserFileName(grid, name, u".json"));
}

void CDBColumnsOptions::SaveDefault() const { Save(GetDBGridTableFileName(Grid, u".json")); }

void CDBColumnsOptions::SaveDefault(const UnicodeString& name) const {
  Save(GetDBGridUserFileName(Grid, name, u".json"));
}

// ---------------------------------------------------------------------------
UnicodeString GetDBColumnsKey(TDBGrid* grid) {
  if (!grid) return UnicodeString();
  AIQuery* query = AIQuery::Get(grid);
  // The table name comes first, so grids on the same table share their layouts. Without one, a
  // grid called Grid on FormB gets the key "FormB.Grid".
  UnicodeString key = query ? query->getSQL_Table() : UnicodeString();
  if (!key.IsEmpty()) return key;
  if (grid->Owner()) return grid->Owner()->Name() + u"." + grid->Name();
  return grid->Name();
}

UnicodeString GetDBColumnsPath(TDBGrid* grid) {
  const UnicodeString key = GetDBColumnsKey(grid);
  // An empty key, from a null grid or a nameless one without an owner, gives an empty path rather
  // than the common root folder.
  if (key.IsEmpty()) return UnicodeString();
  return BTL::GetUserDBColumnsPath(BTL::GetValidFileName(key, '_'));
}

}  // namespace DB
