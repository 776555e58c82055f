/*
 * Sorts a dataset by fields picked from a menu, a grid title or a dialog, and shows the result as
 * menu checks and grid marks. The chosen sorting is kept in FSorting, which also maps a field to
 * the name it is sorted by; for most dataset kinds it is edited first and then handed to the
 * dataset. FBusy is set meanwhile, so that a dataset reopening because of the sorting does not
 * rebuild the menu. Two sorted label lists, data and lookup, supply a generated menu, and an item
 * is found again by its index there. When a dataset opens for another reason, UpdateOrder drops a
 * sorting it no longer follows, while SynchronizeOrder imposes the sorting again.
 */
#include "db/filter/Db_order.h"

#include "base/Btl_str_utilitiesw.h"
#include "base/Utl_autoobj.h"
#include "db/access/Db_datasetaccess.h"
#include "db/access/Db_sql.h"
#include "db/access/Db_sqlselectbuilder.h"
#include "db/access/Udac_query.h"
#include "db/controls/C_tdb_smgrid.h"
#include "db/controls/Db_options2grid.h"
#include "db/datasets/Db_clientdataset.h"
#include "db/datasets/Db_datalinks.h"
#include "db/datasets/Db_datasetguards.h"
#include "db/datasets/Db_datasetutils.h"
#include "db/datasets/Db_fieldsupplier.h"
#include "db/datasets/Db_palette.h"
#include "db/datasets/Db_virtualquery.h"
#include "db/filter/Db_sortingdialog.h"
#include "platform/data/Data_client.h"
#include "platform/data/Data_memtable.h"
#include "platform/data/Data_virtualtable.h"
#include "platform/rtl/Rtl_palette.h"
#include "ui/forms/Btl_busyguards.h"

using Data::Db::TClientDataSet;
using Data::Db::TDataSet;
using Data::Db::TField;
using Data::Db::TkbmMemTable;
using Data::Db::TVirtualTable;
using System::UnicodeString;
using Vcl::Menus::TMenuItem;

namespace {

// The accelerator position kept as a list entry's object.
System::TObject* PosObject(int pos) { return reinterpret_cast<System::TObject*>(static_cast<intptr_t>(pos)); }
// The object slot holds a number and no real pointer, so it must not be dereferenced or freed; 0
// means no accelerator.
int ObjectPos(System::TObject* obj) { return static_cast<int>(reinterpret_cast<intptr_t>(obj)); }

// Removes accelerator marks and doubled literal ones alike, which suits comparing captions but not
// displaying them.
UnicodeString RemoveAllAmpersands(const UnicodeString& text) {
  UnicodeString out;
  for (int i = 1; i <= text.Length(); ++i)
    if (text[i] != u'&') out += text[i];
  return out;
}

// The text without its first single "&"; its 1-based position goes to pos (0 without one).
UnicodeString RemoveAccelerator(const UnicodeString& text, int& pos) {
  pos = BTL::Pos_N2(text, u'&');
  // "Sa&le" gives "Sale" with pos 3, and inserting "&" at 3 restores the caption.
  UnicodeString out = text;
  if (pos > 0) out.Delete(pos, 1);
  return out;
}

// A menu shows "&&" as one "&", so "R&D" has to become "R&&D" to be displayed as it is.
UnicodeString DoubleAmpersands(const UnicodeString& text) {
  UnicodeString out;
  for (int i = 1; i <= text.Length(); ++i) {
    out += text[i];
    if (text[i] == u'&') out += u'&';
  }
  return out;
}

bool IsBlank(System::WideChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// A word of a sorting text: [start, start + length) in 1-based positions.
struct TextWord {
  int start;
  int length;
};

// The words of the first entry of an ORDER BY or index text (entries end at "," or ";").
std::vector<TextWord> FirstEntryWords(const UnicodeString& text) {
  // For "NAME DESC,CITY" the result is {1, 4} and {6, 4}; the comma ends the scan. Blank text, or
  // text starting with a separator, gives no words.
  std::vector<TextWord> words;
  for (int i = 1; i <= text.Length();) {
    const System::WideChar c = text[i];
    if (c == u',' || c == u';') break;
    if (IsBlank(c)) {
      ++i;
      continue;
    }
    // The character at i is neither blank nor separator, so j moves at least one step and the
    // outer loop gets on.
    int j = i;
    while (j <= text.Length() && !IsBlank(text[j]) && text[j] != u',' && text[j] != u';') ++j;
    words.push_back({i, j - i});
    i = j;
  }
  return words;
}

bool IsWord(const UnicodeString& text, const TextWord& w, const char16_t* word) {
  return text.SubString(w.start, w.length).CompareIC(word) == 0;
}

// The first entry's direction reversed: its ASC or DESC word (whole word, after the field name)
// is replaced; without one the entry counts as ascending and gets " DESC". Field names are
// never edited.
UnicodeString ToggleDirection(const UnicodeString& text) {
  const std::vector<TextWord> words = FirstEntryWords(text);
  if (words.empty()) return text;
  UnicodeString out = text;
  // Starts at the second word, so that a field itself named DESC is not taken for a direction.
  for (size_t i = 1; i < words.size(); ++i) {
    const bool desc = IsWord(text, words[i], u"DESC");
    if (!desc && !IsWord(text, words[i], u"ASC")) continue;
    out.Delete(words[i].start, words[i].length);
    // The deletion leaves the start position valid, so the new word lands where the old one stood:
    // "NAME DESC,CITY" becomes "NAME ASC,CITY".
    out.Insert(desc ? u"ASC" : u"DESC", words[i].start);
    return out;
  }
  // Goes directly behind the field name and before any comma: "NAME,CITY" becomes "NAME
  // DESC,CITY".
  out.Insert(u" DESC", words[0].start + words[0].length);
  return out;
}

bool IsQuery(TDataSet* ds) {
  // A null dataset gives false, since dynamic_cast of a null pointer yields null.
  return dynamic_cast<UDAC::TDB_Query*>(ds) != nullptr || dynamic_cast<DB::TDB_VirtualQuery*>(ds) != nullptr;
}

}  // namespace

namespace {

// The shared sorting dialog, made by the first EditSorting and freed when the library unloads.
std::unique_ptr<DB::CSortingDialog>& SortingDialogHolder() {
  static std::unique_ptr<DB::CSortingDialog> holder;
  return holder;
}

bool RunSortingDialog(TDataSet* dataSet, DB::CQuerySorting& sorting) {
  std::unique_ptr<DB::CSortingDialog>& holder = SortingDialogHolder();
  if (!holder) holder = std::make_unique<DB::CSortingDialog>();
  return (*holder)->Execute(dataSet, sorting);
}

}  // namespace

// A replaceable hook: another function can stand in for the dialog, and with a null pointer
// EditSorting does nothing.
TDB_Order::FPtr_ExecuteSortingDialog TDB_Order::ExecuteSortingDialog = &RunSortingDialog;

// ---------------------------------------------------------------------------------------------
// CSorting

void TDB_Order::CSorting::Order(const UnicodeString& sortName, const UnicodeString& fieldName, bool add,
                                EOrderMode mode) {
  if (add) {
    if (DB::CColumnSorting* entry = Sorting.Find(sortName)) {
      // Direction is 0 for ascending and 1 for descending, so 1 - Direction flips it.
      entry->Direction = mode == kOM_Toggle ? 1 - entry->Direction : (mode == kOM_DESC ? 1 : 0);
    } else {
      // A field new to the sorting starts ascending under toggle.
      Sorting.emplace_back(sortName, mode == kOM_DESC ? 1 : 0);
    }
  } else {
    if (mode == kOM_Toggle) {
      // Toggling flips the direction only when this field is the whole sorting. With A and B
      // sorted, toggling A without add leaves A alone, ascending.
      if (Sorting.size() == 1 && Sorting[0].FieldName == sortName)
        Sorting[0].Direction = 1 - Sorting[0].Direction;
      else
        Sorting.SetSorting(sortName, 0);
    } else {
      Sorting.SetSorting(sortName, mode == kOM_DESC ? 1 : 0);
    }
    // The previous entries are gone, so the names mapped to them go too.
    FieldMap.clear();
  }
  // Stored only where the names differ, for example when lookup field CITY is sorted by its key
  // CITY_ID; Find and Remove can then be asked for CITY.
  if (fieldName != sortName) FieldMap[fieldName] = sortName;
}

DB::CColumnSorting* TDB_Order::CSorting::Find(const UnicodeString& fieldName) {
  // Starts as the field's own name, which is used when the map has no entry. The result points
  // into the sorting list and holds until that list changes.
  UnicodeString name = fieldName;
  FieldMap.GetValue(fieldName, name);
  return Sorting.Find(name);
}

bool TDB_Order::CSorting::Remove(const UnicodeString& fieldName) {
  int removed = 0;
  UnicodeString mapped;
  // The entry may stand under the mapped name or under the field's own name, so both are tried.
  if (FieldMap.GetValue(fieldName, mapped)) removed += Sorting.Remove(mapped);
  removed += Sorting.Remove(fieldName);
  return removed > 0;
}

void TDB_Order::CSorting::Clear() {
  Sorting.clear();
  FieldMap.clear();
}

// ---------------------------------------------------------------------------------------------
// TDB_Order

void TDB_Order::Publish(System::Typinfo::TPublisher<TDB_Order>& p) {
  // The defaults have to agree with what a new component starts with, because a property equal to
  // its default is left out when a form is streamed.
  p.Prop(u"MenuItem", &TDB_Order::getMenuItem, &TDB_Order::setMenuItem);
  p.Prop(u"DataSource", &TDB_Order::getDataSource, &TDB_Order::setDataSource);
  p.Prop(u"DBGrid", &TDB_Order::getDBGrid, &TDB_Order::setDBGrid);
  p.Prop(u"Dynamic", &TDB_Order::getDynamic, &TDB_Order::setDynamic).Default(false);
  p.Prop(u"Grouped", &TDB_Order::getGrouped, &TDB_Order::setGrouped).Default(true);
  p.Prop(u"KeepCursor", &TDB_Order::getKeepCursor, &TDB_Order::setKeepCursor).Default(false);
}

TDB_Order::TDB_Order(TComponent* owner)
    : TComponent(owner),
      FFieldSupplier(std::make_unique<DB::CFieldSupplier>(this)),
      FDataLink(std::make_unique<DB::CDataLink>(nullptr, false)),
      FSorting(std::make_unique<CSorting>()),
      FDataLabels(std::make_unique<TStringList>()),
      FLookupLabels(std::make_unique<TStringList>()) {
  // From here on, opening or closing the dataset reaches DoActiveChanged, which keeps menu and
  // marks up to date.
  FDataLink->OnActiveChanged = DB::TDataLinkActiveEvent(this, &TDB_Order::DoActiveChanged);
  FDataLink->OnLayoutChanged = DB::TDataLinkEvent(this, &TDB_Order::DoLayoutChanged);
  // FindMenuItem uses Find, which needs a sorted list, and takes the index found as a menu
  // position.
  FDataLabels->SetSorted(true);
  FLookupLabels->SetSorted(true);
}

TDB_Order::~TDB_Order() {
  Destroying();
  // The events are detached first, so that releasing the data source cannot call back into a
  // component being destroyed.
  FDataLink->OnActiveChanged = nullptr;
  FDataLink->OnLayoutChanged = nullptr;
  FDataLink->SetDataSource(nullptr);
  if (FMenuItem) FMenuItem->RemoveFreeNotification(this);
  if (FDBGrid) FDBGrid->RemoveFreeNotification(this);
  if (FDataSource) FDataSource->RemoveFreeNotification(this);
}

void TDB_Order::Notification(TComponent* component, System::Classes::TOperation operation) {
  TComponent::Notification(component, operation);
  // Linked components may be destroyed before this one; their pointers are dropped here so that
  // the destructor and the setters do not touch them.
  if (operation != System::Classes::opRemove || !component) return;
  if (component == FMenuItem) FMenuItem = nullptr;
  if (component == FDBGrid) {
    FDBGrid = nullptr;
    FFieldSupplier->setDBGrid(nullptr);
    // The link was following the grid's source; one set through setDataSource keeps it.
    if (!FDataSource) FDataLink->SetDataSource(nullptr);
  }
  if (component == FDataSource) {
    FDataSource = nullptr;
    FFieldSupplier->SetDataSource(nullptr);
    FDataLink->SetDataSource(nullptr);
  }
}

bool TDB_Order::IsDesigning() const { return ComponentState().Contains(System::Classes::csDesigning); }

// ---- properties

void TDB_Order::setMenuItem(TMenuItem* item) {
  if (item == FMenuItem) return;
  if (FMenuItem) FMenuItem->RemoveFreeNotification(this);
  FMenuItem = item;
  if (FMenuItem) FMenuItem->FreeNotification(this);
  // Also reached with a null item, where MakeOrderMenu returns at once.
  MakeOrderMenu();
}

// Asks the supplier, since FDataSource holds just what setDataSource was given.
TDB_Order::TDataSource* TDB_Order::getDataSource() const { return FFieldSupplier->GetDataSource(); }

void TDB_Order::setDataSource(TDataSource* source) {
  if (FDataSource) FDataSource->RemoveFreeNotification(this);
  FDataSource = source;
  if (FDataSource) FDataSource->FreeNotification(this);
  FDataLink->SetDataSource(source);
  FFieldSupplier->SetDataSource(source);
  // Comes last because the menu is built from both the link's state and the supplier's fields.
  MakeOrderMenu();
}

void TDB_Order::setDBGrid(TDBGrid* grid) {
  if (DB::IOptions2Grid* g = DB::IOptions2Grid::Get(grid)) {
    // The title double-click is taken over only when no handler is set and the grid does not have
    // its own sorting option switched on.
    if (g->IsCtlDBGrid() && !g->getOnTitleDblClick() && !g->getOptions2().Contains(kDG_Sorting))
      g->setOnTitleDblClick(DB::IOptions2Grid::FPtr_TitleDblClick(this, &TDB_Order::DoTitleDblClick));
  }
  if (FDBGrid != grid) {
    if (FDBGrid) FDBGrid->RemoveFreeNotification(this);
    FDBGrid = grid;
    if (FDBGrid) FDBGrid->FreeNotification(this);
  }
  // Done even for an unchanged grid, so assigning the same grid again picks up a new data source.
  FDataLink->SetDataSource(grid ? grid->DataSource() : nullptr);
  FFieldSupplier->setDBGrid(grid);
  MakeOrderMenu();
}

void TDB_Order::setDynamic(bool v) {
  if (v == FDynamic) return;
  FDynamic = v;
  MakeOrderMenu();
}

void TDB_Order::setGrouped(bool v) {
  if (v == FGrouped) return;
  FGrouped = v;
  MakeOrderMenu();
}

TDataSet* TDB_Order::getDataSet() const { return FFieldSupplier->GetDataSet(); }

TDB_SMGrid* TDB_Order::getDB_SMGrid() const { return dynamic_cast<TDB_SMGrid*>(FDBGrid); }

// Gives the name to sort by, which can differ from the field's own. A lookup field's value is not
// a stored column, so its key fields stand in; for queries this happens only while Grouped is set.
// Null gives an empty name.
UnicodeString TDB_Order::GetSortName(TField* field) const {
  if (!field) return UnicodeString();
  TDataSet* ds = field->DataSet();
  const Data::Db::TFieldKind kind = field->FieldKind();
  if (IsQuery(ds)) {
    if (kind == Data::Db::fkLookup && FGrouped) return field->KeyFields();
  } else if (dynamic_cast<TClientDataSet*>(ds)) {
    // In a client dataset a nonzero Tag on such a field is read as a pointer to the TField to sort
    // by, so Tag must hold nothing else there. This goes before the key fields, which serve lookup
    // fields without a Tag.
    if ((kind == Data::Db::fkLookup || kind == Data::Db::fkCalculated) && field->Tag() != 0)
      return reinterpret_cast<TField*>(field->Tag())->FieldName();
    if (kind == Data::Db::fkLookup) return field->KeyFields();
  } else if (dynamic_cast<TkbmMemTable*>(ds)) {
    if (kind == Data::Db::fkLookup) return field->KeyFields();
  }
  return field->FieldName();
}

// ---- sorting

void TDB_Order::OrderBy(TField* field, EOrderMode mode, bool add) {
  if (!field) return;
  DoOrderBy(field, mode, add);
  // Checks and marks are read from FSorting, so they can follow only after the sorting step.
  CheckMenuItems();
  DoGridFeedback();
}

// Without a key the field replaces the sorting, Shift adds it, Ctrl takes it out, and both
// together do nothing.
void TDB_Order::OrderBy(TField* field, EOrderMode mode, TShiftState shift) {
  if (!field) return;
  const bool withShift = shift.Contains(System::Classes::ssShift);
  const bool withCtrl = shift.Contains(System::Classes::ssCtrl);
  if (withShift && withCtrl) return;
  if (!withCtrl) {
    OrderBy(field, mode, withShift);
    return;
  }
  UTL::CSetBool busy(FBusy, true);
  TDataSet* ds = field->DataSet();
  // A field that was not sorted leaves the dataset untouched.
  if (!FSorting->Remove(field->FieldName())) return;
  DB::AssignSortingTo(ds, FSorting->Sorting, FKeepCursor);
  CheckMenuItems();
  DoGridFeedback();
}

void TDB_Order::OrderBy(TColumn* column, TShiftState shift) {
  if (column) OrderBy(column->Field(), kOM_Toggle, shift);
}

void TDB_Order::OrderBy(TColumn* column, bool add) {
  if (column) OrderBy(column->Field(), kOM_Toggle, add);
}

void TDB_Order::OrderBy_ASC(TField* field, bool add) { OrderBy(field, kOM_ASC, add); }

void TDB_Order::OrderBy_DESC(TField* field, bool add) { OrderBy(field, kOM_DESC, add); }

void TDB_Order::EditSorting(TField* field, bool addField) {
  UTL::CSetBool busy(FBusy, true);
  TDataSet* ds = field ? field->DataSet() : getDataSet();
  if (!ds || !ExecuteSortingDialog) return;
  // The dialog edits a copy, so a cancelled dialog leaves the current sorting as it was.
  DB::CQuerySorting copy = FSorting->Sorting;
  if (field && field->FieldKind() != Data::Db::fkCalculated) {
    // With addField the field is proposed unless it is already there; without it, the field is
    // proposed only to fill an empty sorting.
    if (addField && !copy.Contains(field->FieldName()))
      copy.emplace_back(field->FieldName(), 0);
    else if (copy.empty())
      copy.emplace_back(field->FieldName(), 0);
  }
  if (!ExecuteSortingDialog(ds, copy)) return;
  FSorting->Sorting = copy;
  DB::AssignSortingTo(ds, FSorting->Sorting, FKeepCursor);
  CheckMenuItems();
  DoGridFeedback();
}

// Returns true only if the field was part of the sorting; otherwise the dataset is not touched.
bool TDB_Order::RemoveSorting(TField* field) {
  if (!field) return false;
  UTL::CSetBool busy(FBusy, true);
  if (!FSorting->Find(field->FieldName())) return false;
  FSorting->Remove(field->FieldName());
  DB::AssignSortingTo(field->DataSet(), FSorting->Sorting, FKeepCursor);
  CheckMenuItems();
  DoGridFeedback();
  return true;
}

void TDB_Order::ClearSorting() {
  UTL::CSetBool busy(FBusy, true);
  FSorting->Clear();
  // Clearing FSorting alone would not reach the dataset, so the emptied list is assigned as well.
  DB::AssignSortingTo(getDataSet(), FSorting->Sorting, FKeepCursor);
  CheckMenuItems();
  DoGridFeedback();
}

// Applies the current sorting to any given dataset without changing the sorting, the menu or the
// marks.
void TDB_Order::UpdateSortingOf(TDataSet* dataSet) {
  UTL::CSetBool busy(FBusy, true);
  DB::AssignSortingTo(dataSet, FSorting->Sorting, FKeepCursor);
}

UnicodeString TDB_Order::getSQL_Order() const { return FSorting->Sorting.GetSQL_Sorting(); }

void TDB_Order::UpdateOrder() {
  // While FBusy is set the change comes from this component, and comparing then could discard the
  // sorting being applied.
  if (FBusy || FFieldSupplier->IsEmpty()) return;
  if (TDataSet* ds = getDataSet()) {
    // Foreign means that the dataset follows an order not set here: another ORDER BY in its
    // builder, or an index other than the one used for sorting. Dataset kinds not tested below
    // keep the sorting.
    bool foreign = false;
    if (DB::ASQLSelectBuilder* builder = DB::GetSQLBuilder(ds)) {
      foreign = !DB::IsSqlSortingEqual(builder->SQL_Sorting(), getSQL_Order());
    } else if (auto* cds = dynamic_cast<TClientDataSet*>(ds)) {
      foreign = cds->IndexName() != DB::kSortingIndexName;
    } else if (auto* table = dynamic_cast<TkbmMemTable*>(ds)) {
      foreign = table->IndexName() != DB::kSortingIndexName;
    }
    if (foreign) FSorting->Clear();
    // The items are rebuilt before the feedback, which sets the checks on them.
    MakeOrderMenu();
    DoFeedback();
  } else {
    // Without a dataset a dynamic menu has no fields to offer, while a fixed menu keeps its items.
    if (FDynamic) DeleteMenuItems();
    ClearFeedback();
  }
}

// Works the other way round from UpdateOrder: the dataset is brought back to this component's
// sorting. True is returned only when something was changed.
bool TDB_Order::SynchronizeOrder() {
  if (FFieldSupplier->IsEmpty()) return false;
  TDataSet* ds = getDataSet();
  if (!ds) return false;
  if (DB::ASQLSelectBuilder* builder = DB::GetSQLBuilder(ds)) {
    if (DB::IsSqlSortingEqual(builder->SQL_Sorting(), getSQL_Order())) return false;
    builder->setSQL_Sorting(getSQL_Order());
    return true;
  }
  if (auto* cds = dynamic_cast<TClientDataSet*>(ds)) {
    // Just selects an existing sorting index and builds none, so without one nothing happens.
    if (cds->IndexName() == DB::kSortingIndexName || !DB::ContainsIndex(cds, DB::kSortingIndexName)) return false;
    cds->SetIndexName(DB::kSortingIndexName);
    return true;
  }
  if (auto* table = dynamic_cast<TkbmMemTable*>(ds)) {
    if (table->IndexName() == DB::kSortingIndexName || !table->GetIndexByName(DB::kSortingIndexName)) return false;
    table->SetIndexName(DB::kSortingIndexName);
    return true;
  }
  return false;
}

// ---- the steps

void TDB_Order::DoOrderBy(TField* field, EOrderMode mode, bool add) {
  if (!field) return;
  // Stays set until the end of the method, covering a close and reopen of the dataset.
  UTL::CSetBool busy(FBusy, true);
  TDataSet* ds = field->DataSet();
  // A query that does not use its SQL builder goes on to the tests below and can end at
  // DoOrderExtern.
  if (auto* query = dynamic_cast<UDAC::TDB_Query*>(ds); query && query->IsSQLBuilderUsed()) {
    DoOrderQuery(ds, field, mode, add);
  } else if (auto* vq = dynamic_cast<DB::TDB_VirtualQuery*>(ds)) {
    const DB::CColumnSorting* single = FSorting->Sorting.GetSingle();
    // When the field is already the sole entry, its direction is changed and passed directly to
    // the query; add makes no difference here.
    if (single && single->FieldName == field->FieldName()) {
      FSorting->Order(field->FieldName(), field->FieldName(), false, mode);
      vq->SetSorting(field->FieldName(), FSorting->Sorting[0].IsDescending(), FKeepCursor);
    } else {
      DoOrderQuery(ds, field, mode, add);
    }
  } else if (dynamic_cast<TVirtualTable*>(ds)) {
    DoVirtualTable(ds, field, mode);
  } else if (dynamic_cast<TClientDataSet*>(ds)) {
    DoOrderClintDS(ds, field, mode, add);
  } else if (dynamic_cast<TkbmMemTable*>(ds)) {
    DoOrderMemTable(ds, field, mode, add);
  } else {
    DoOrderExtern(ds, field, mode, add);
  }
}

void TDB_Order::DoVirtualTable(TDataSet* dataSet, TField* field, EOrderMode mode) {
  auto* table = static_cast<TVirtualTable*>(dataSet);
  UnicodeString text;
  if (mode == kOM_Toggle)
    text = ToggleDirection(table->IndexFieldNames());
  else
    text = field->FieldName() + (mode == kOM_DESC ? u" DESC" : u" ASC");
  // The index text is set on the table itself, without going through FSorting.
  table->SetIndexFieldNames(text);
}

bool TDB_Order::DoOrderBy(TColumn* column, bool add) {
  TField* field = column ? column->Field() : nullptr;
  if (!field) return false;
  TDataSet* ds = field->DataSet();
  const Data::Db::TFieldKind kind = field->FieldKind();
  // A calculated field counts as sortable in two cases: in a client dataset when its Tag names a
  // substitute field, and in a memory table.
  const bool sortable = kind == Data::Db::fkData || kind == Data::Db::fkLookup || kind == Data::Db::fkInternalCalc ||
                        (kind == Data::Db::fkCalculated && field->Tag() != 0 && dynamic_cast<TClientDataSet*>(ds)) ||
                        (kind == Data::Db::fkCalculated && dynamic_cast<TkbmMemTable*>(ds));
  if (!sortable) return false;
  // Copied beforehand because sorting may reopen the dataset and recreate its fields, after which
  // field could dangle. The result tells whether a field of that name is still there.
  const UnicodeString name = field->FieldName();
  DoOrderBy(field, kOM_Toggle, add);
  return ds && ds->FindField(name) != nullptr;
}

void TDB_Order::OrderAndApply(TDataSet* dataSet, const UnicodeString& sortName, TField* field, EOrderMode mode,
                              bool add) {
  DB::PostTable(dataSet);
  // Stores the entry under the sort name and remembers the field behind it, so IsSorted and the
  // grid marks also work for a lookup field sorted by its key.
  FSorting->Order(sortName, field->FieldName(), add, mode);
  DB::AssignSortingTo(dataSet, FSorting->Sorting, FKeepCursor);
}

void TDB_Order::DoOrderQuery(TDataSet* dataSet, TField* field, EOrderMode mode, bool add) {
  // A calculated field has no column in the query's SQL that could be ordered by.
  if (!field || field->FieldKind() == Data::Db::fkCalculated) return;
  OrderAndApply(dataSet, GetSortName(field), field, mode, add);
}

void TDB_Order::DoOrderClintDS(TDataSet* dataSet, TField* field, EOrderMode mode, bool add) {
  // Calculated fields are let through here, unlike for queries; GetSortName uses the field in Tag
  // if there is one.
  if (field) OrderAndApply(dataSet, GetSortName(field), field, mode, add);
}

void TDB_Order::DoOrderMemTable(TDataSet* dataSet, TField* field, EOrderMode mode, bool add) {
  if (field) OrderAndApply(dataSet, GetSortName(field), field, mode, add);
}

void TDB_Order::DoOrderExtern(TDataSet* dataSet, TField* field, EOrderMode mode, bool) {
  // Without a handler nothing can sort this dataset, so FSorting stays unchanged and no mark
  // claims otherwise.
  if (!field || !FOnOrderExtern) return;
  DB::PostTable(dataSet);
  FSorting->Order(field->FieldName(), field->FieldName(), false, mode);
  DB::CDisableControls controls(dataSet);
  BTL::CHourGlassCursor cursor(true);
  // Order was called without add, so one entry exists and back() is this field's. The handler's
  // last argument is true for ascending.
  FOnOrderExtern(this, field, !FSorting->Sorting.back().IsDescending());
  // Runs while the controls are still disabled, so the jump to the first record does not show as a
  // separate step.
  if (!FKeepCursor && dataSet) dataSet->First();
}

void TDB_Order::DoMenuClick(TObject* sender) {
  UTL::CSetBool busy(FBusy, true);
  auto* item = dynamic_cast<TMenuItem*>(sender);
  if (!FMenuItem || !item || FFieldSupplier->GetFieldCount() == 0) return;
  // The caption leads back to its field; an unknown caption gives null, which DoOrderBy ignores. A
  // menu click toggles and does not add.
  DoOrderBy(GetFieldByLabel(item->Caption()), kOM_Toggle, false);
  DoGridFeedback();
  CheckMenuItems();
}

void TDB_Order::DoTitleDblClick(TColumn* column) {
  if (IsDesigning() || !column) return;
  UTL::CSetBool busy(FBusy, true);
  // A title that has a menu item goes through that item's click, so both routes give the same
  // sorting and marks.
  if (TMenuItem* item = FindMenuItem(column->Title()->Caption())) {
    item->Click();
    return;
  }
  DoOrderBy(column, false);
  // The marks follow the new sorting as they do after a menu click.
  DoGridFeedback();
  CheckMenuItems();
}

void TDB_Order::DoActiveChanged(TDataSet*, bool active) {
  // A sorting of this component reopens the dataset itself: the menu stays.
  if (FBusy) return;
  // On closing, only a dynamic menu is emptied, because its items were made from the fields of
  // that dataset.
  if (active)
    UpdateOrder();
  else if (FDynamic)
    DeleteMenuItems();
}

void TDB_Order::DoLayoutChanged(TDataSet*) {}

// ---- menus

void TDB_Order::MakeOrderMenu() {
  if (!FMenuItem) return;
  const auto designing = [](const TComponent* c) {
    return c && c->ComponentState().Contains(System::Classes::csDesigning);
  };
  // In the form designer the menu must stay as drawn, so one of the three being in design state is
  // enough to stop.
  if (designing(FMenuItem) || designing(this) || designing(Owner())) return;
  if (FDynamic) {
    InsertFieldsInMenu();
    // Needed after InsertFieldsInMenu because that leaves the old items in place for a closed
    // dataset; they are disabled here.
    EnableMenus();
  } else if (!FMenuTaken && FMenuItem->Count() > 0) {
    // Items drawn by hand are read in once; FMenuTaken keeps later property changes from reading
    // them again.
    InsertMenuItemsInLabels();
    FMenuTaken = true;
  }
}

void TDB_Order::InsertFieldsInMenu() {
  if (!FDataLink->Active() || FFieldSupplier->GetFieldCount() == 0) return;
  DeleteLabels();
  if (FGrouped) {
    FFieldSupplier->GetDataFieldLabels(FDataLabels.get(), true, false);
    // Menu captions: a literal "&" doubled, as the data labels come.
    TStringList lookups;
    FFieldSupplier->GetLookupFieldLabels(&lookups, true);
    // Stored with "&" doubled, the form in which FindMenuItem searches both lists.
    for (int i = 0; i < lookups.Count(); ++i) FLookupLabels->Add(DoubleAmpersands(lookups[i]));
  } else {
    // Ungrouped, all labels go into one list, so the menu gets no separator.
    FFieldSupplier->GetDataFieldLabels(FDataLabels.get(), true, true);
  }
  InsertLabesInMenu();
}

// The two lists run in parallel: each label needs a field name at the same index, and that field
// has to exist. The old labels go even when the method then returns early. The menu shows the
// labels in sorted order, not in the order given.
void TDB_Order::SetMenuItems(TStrings* fieldNames, TStrings* labels) {
  DeleteLabels();
  if (FFieldSupplier->IsEmpty() || !labels) return;
  for (int i = 0; i < labels->Count(); ++i) {
    TField* field = FFieldSupplier->GetFieldByName(fieldNames->Strings(i));
    int pos = 0;
    const UnicodeString label = RemoveAccelerator(labels->Strings(i), pos);
    const Data::Db::TFieldKind kind = field->FieldKind();
    // Lookup fields join the data labels when ungrouped and get their own block when grouped.
    // Other kinds, such as calculated fields, are left out.
    if (kind == Data::Db::fkData || kind == Data::Db::fkInternalCalc || (kind == Data::Db::fkLookup && !FGrouped))
      FDataLabels->AddObject(label, PosObject(pos));
    else if (kind == Data::Db::fkLookup)
      FLookupLabels->AddObject(label, PosObject(pos));
  }
  InsertLabesInMenu();
}

void TDB_Order::InsertLabesInMenu() {
  if (!FMenuItem) return;
  const bool separator = FDataLabels->Count() > 0 && FLookupLabels->Count() > 0;
  std::vector<UnicodeString> wanted;
  for (int i = 0; i < FDataLabels->Count(); ++i) wanted.push_back(RemoveAllAmpersands(FDataLabels->Strings(i)));
  if (separator) wanted.push_back(u"-");
  for (int i = 0; i < FLookupLabels->Count(); ++i) wanted.push_back(RemoveAllAmpersands(FLookupLabels->Strings(i)));
  // Compares the wanted captions with the present items and leaves the menu alone if they agree.
  // Ampersands are ignored, so a mere difference in accelerators causes no rebuild.
  bool same = FMenuItem->Count() == int(wanted.size());
  for (int i = 0; same && i < FMenuItem->Count(); ++i)
    same = RemoveAllAmpersands(FMenuItem->Items(i)->Caption()) == wanted[size_t(i)];
  if (same) return;

  FMenuItem->Clear();
  const auto add = [this](const TStringList* list) {
    for (int i = 0; i < list->Count(); ++i) {
      UnicodeString caption = list->Strings(i);
      // Puts the accelerator back at its old place: "Sale" with position 3 becomes "Sa&le".
      if (const int pos = ObjectPos(list->Objects(i)); pos > 0) caption.Insert(u"&", pos);
      auto* item = new TMenuItem(this);
      item->SetCaption(caption);
      item->SetOnClick(System::Classes::TNotifyEvent(this, &TDB_Order::DoMenuClick));
      FMenuItem->Add(item);
    }
  };
  add(FDataLabels.get());
  if (separator) FMenuItem->Add(Vcl::Menus::NewLine());
  add(FLookupLabels.get());
}

void TDB_Order::InsertMenuItemsInLabels() {
  DeleteLabels();
  if (!FMenuItem) return;
  bool lookup = false;
  for (int i = 0; i < FMenuItem->Count(); ++i) {
    TMenuItem* item = FMenuItem->Items(i);
    int pos = 0;
    const UnicodeString label = RemoveAccelerator(item->Caption(), pos);
    // The first separator switches from data to lookup labels, and a further one changes nothing
    // more.
    if (label == u"-") {
      item->SetOnClick(nullptr);
      lookup = true;
      continue;
    }
    // Replaces whatever click handler the item had.
    item->SetOnClick(System::Classes::TNotifyEvent(this, &TDB_Order::DoMenuClick));
    (lookup ? FLookupLabels : FDataLabels)->AddObject(label, PosObject(pos));
  }
}

void TDB_Order::DeleteLabels() {
  FDataLabels->Clear();
  FLookupLabels->Clear();
}

void TDB_Order::DeleteMenuItems() {
  if (FMenuItem) FMenuItem->Clear();
}

void TDB_Order::EnableMenus() {
  if (!FMenuItem) return;
  const bool active = FDataLink->Active();
  for (int i = 0; i < FMenuItem->Count(); ++i) FMenuItem->Items(i)->SetEnabled(active);
}

void TDB_Order::SetItemName(TMenuItem*, const UnicodeString&) {}

TField* TDB_Order::GetFieldByLabel(const UnicodeString& label) const {
  int pos = 0;
  // Removes just the single accelerator mark; a doubled "&" stays in the label passed on.
  return FFieldSupplier->GetFieldByLabel(RemoveAccelerator(label, pos));
}

TMenuItem* TDB_Order::FindMenuItem(const UnicodeString& label) const {
  // DeleteMenuItems empties the menu but keeps the labels, so a label can be found without having
  // an item.
  if (!FMenuItem || FMenuItem->Count() == 0) return nullptr;
  const UnicodeString text = DoubleAmpersands(label);
  int index = -1;
  if (FDataLabels->Find(text, index)) {
    // found among the data labels
  } else if (FLookupLabels->Find(text, index)) {
    // The separator stands between the two lists only when both hold labels.
    index += FDataLabels->Count() + (FDataLabels->Count() > 0 ? 1 : 0);
  } else {
    return nullptr;
  }
  // Guards against a menu that holds fewer items than the lists have labels.
  return index < FMenuItem->Count() ? FMenuItem->Items(index) : nullptr;
}

TMenuItem* TDB_Order::FindMenuItem(TField* field) const {
  return field ? FindMenuItem(field->DisplayLabel()) : nullptr;
}

bool TDB_Order::IsSorted(TField* field) { return field && FSorting->Find(field->FieldName()) != nullptr; }

void TDB_Order::CheckMenuItems() {
  if (!FMenuItem) return;
  for (int i = 0; i < FMenuItem->Count(); ++i) {
    TMenuItem* item = FMenuItem->Items(i);
    // A caption without a field, such as the separator's, gives null, and IsSorted answers false
    // for it.
    item->SetChecked(IsSorted(GetFieldByLabel(item->Caption())));
  }
}

// A new sorting can uncheck other items too, so all of them are refreshed.
void TDB_Order::CheckMenuItem(TMenuItem*) { CheckMenuItems(); }

void TDB_Order::DoFeedback() {
  CheckMenuItems();
  DoGridFeedback();
}

void TDB_Order::DoFeedback(const UnicodeString& text) {
  UTL::CSetBool busy(FBusy, true);
  const std::vector<TextWord> words = FirstEntryWords(text);
  // For "NAME DESC" the field looked up is NAME. It merely decides between showing and clearing
  // the marks; which columns are marked still comes from FSorting.
  TField* field = words.empty() ? nullptr : FFieldSupplier->FindField(text.SubString(words[0].start, words[0].length));
  if (field) {
    DoGridFeedback(field);
    CheckMenuItems();
  } else {
    ClearFeedback();
  }
}

// ---- grid marks

int TDB_Order::SortTypeOf(const UnicodeString& fieldName) {
  const DB::CColumnSorting* entry = FSorting->Find(fieldName);
  // 0 is unsorted, 1 ascending and 2 descending, as setColumnSortType takes them.
  return entry ? (entry->IsDescending() ? 2 : 1) : 0;
}

void TDB_Order::MarkColumns(bool clear) {
  if (!FDBGrid) return;
  Vcl::Dbgrids::TDBGridColumns* columns = FDBGrid->Columns();
  DB::IOptions2Grid* g = DB::IOptions2Grid::Get(FDBGrid);
  // Such a grid is given the sort type for each column. In other grids the title font is
  // underlined, which shows that a column is sorted but not in which direction.
  const bool sortTypes = g && g->IsSMGrid();
  for (int i = 0; i < columns->Count(); ++i) {
    TColumn* column = columns->Items(i);
    const int type = clear ? 0 : SortTypeOf(column->FieldName());
    if (sortTypes) {
      g->setColumnSortType(column, type);
      continue;
    }
    Vcl::Graphics::TFont* font = column->Title()->Font();
    // Changes a copy of the style and alters just the underline, so a bold title stays bold.
    Vcl::Graphics::TFontStyles style = font->Style();
    if (type != 0)
      style << Vcl::Graphics::fsUnderline;
    else
      style >> Vcl::Graphics::fsUnderline;
    font->SetStyle(style);
  }
}

void TDB_Order::DoGridFeedback() {
  UTL::CSetBool busy(FBusy, true);
  MarkColumns(false);
}

void TDB_Order::DoGridFeedback(TField*) { DoGridFeedback(); }

void TDB_Order::ClearFeedback() {
  UTL::CSetBool busy(FBusy, true);
  // The checks still follow FSorting, whereas the grid marks are removed whatever it contains.
  CheckMenuItems();
  MarkColumns(true);
}

// ---------------------------------------------------------------------------------------------

namespace Db_order {

void Register() {
  static bool done = false;
  // Register can be called directly as well as by the initialiser below; the component must be
  // registered once.
  if (done) return;
  done = true;
  DB::RegisterOnPalette(u"TVR_DB", u"TDB_Order Error: ",
                        [] { System::Classes::RegisterComponents(u"TVR_DB", {TDB_Order::StaticClass()}); });
}

namespace {
// Initialising this constant runs Register when the library is loaded; the value itself is not
// used.
[[maybe_unused]] const bool registered = (Register(), true);
}  // namespace

}  // namespace Db_order
