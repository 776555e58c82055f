/*
 * Rebuilds the entries under one menu item so that they mirror which fields or columns of a grid
 * are visible, and carries clicks on them back to the grid. MakeMenus picks field or column mode
 * from the state of the grid's columns and keeps the choice in ColumnsMode, which SetVisible reads
 * later. The generated entries carry their field, and their column if there is one, so a click
 * handler works from its sender alone. Rebuilding, bulk changes and single clicks share the
 * Building flag, so a call that leads back into them returns at once.
 */
#include "db/datasets/Db_viewfieldsmenu.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "db/controls/Db_gridutils.h"
#include "db/datasets/Db_datasetguards.h"
#include "platform/textrepo/TextRepo.h"
#include "ui/forms/Btl_busyguards.h"

namespace DB {

using Data::Db::TDataSet;
using Data::Db::TField;
using System::UnicodeString;
using System::Classes::TNotifyEvent;
using Vcl::Dbgrids::TColumn;
using Vcl::Menus::TMenuItem;

namespace {

// Number of entries InsertHeadMenus adds, so field entries start at index 3. The two must change
// together.
constexpr int kHeadItems = 3;

// Sets a flag for a scope and restores the old value.
class CFlagGuard {
 public:
  explicit CFlagGuard(bool& flag) : fFlag(flag), fOld(flag) { fFlag = true; }
  // Also runs when an exception leaves the scope; otherwise Building could stay set and block
  // later rebuilds and clicks.
  ~CFlagGuard() { fFlag = fOld; }
  CFlagGuard(const CFlagGuard&) = delete;
  CFlagGuard& operator=(const CFlagGuard&) = delete;

 private:
  bool& fFlag;
  bool fOld;
};

bool IsDesigning(TMenuItem* item) { return item->ComponentState().Contains(System::Classes::csDesigning); }

}  // namespace

// Created without an owner component; the parent menu item it is added to frees it.
CViewFieldsMenuManager::TFieldMenuItem::TFieldMenuItem(TField* field) : TMenuItem(nullptr), Field(field) {}

CViewFieldsMenuManager::TFieldMenuItem::~TFieldMenuItem() = default;

CViewFieldsMenuManager::CFieldColumn::CFieldColumn(TColumn* column) : Field(column->Field()), Column(column) {}

// Must be strictly less, so that captions differing just in letter case count as equal keys in the
// multimap.
bool CViewFieldsMenuManager::CaptionLess::operator()(const UnicodeString& a, const UnicodeString& b) const {
  return System::Sysutils::AnsiCompareText(a, b) < 0;
}

CViewFieldsMenuManager::CViewFieldsMenuManager(Vcl::Dbgrids::TDBGrid* grid) : Grid(grid) {}

CViewFieldsMenuManager::~CViewFieldsMenuManager() = default;

// Null when there is no grid, no data source or no dataset; callers test for it before they walk
// the fields.
TDataSet* CViewFieldsMenuManager::GetDataSet() const {
  return Grid && Grid->DataSource() ? Grid->DataSource()->DataSet() : nullptr;
}

// Accept starts as true, so without a handler the field is listed. The handler gets the grid as
// its sender, not this manager.
bool CViewFieldsMenuManager::Accept(TField* field) {
  bool accept = true;
  if (OnFilterViewField) OnFilterViewField(Grid, field, accept);
  return accept;
}

void CViewFieldsMenuManager::setMenuItem(TMenuItem* item) {
  if (item == MenuItem) return;
  // Stored before MakeMenus is called, because MakeMenus works on the stored item.
  MenuItem = item;
  if (item && !IsDesigning(item)) {
    item->SetOnClick(TNotifyEvent(this, &CViewFieldsMenuManager::DoMainClick));
    MakeMenus();
  }
}

void CViewFieldsMenuManager::MakeMenus() {
  // Without a dataset the entries already there stay as they are, since this returns before Clear.
  if (!MenuItem || !GetDataSet() || IsDesigning(MenuItem) || Building) return;
  CFlagGuard building(Building);
  MenuItem->Clear();
  InsertHeadMenus();
  ColumnsMode = Grid->Columns()->State() == Vcl::Dbgrids::csCustomized;
  if (ColumnsMode)
    InsertColumnsMenus();
  else
    InsertFieldMenus();
  // With just the three head entries there is nothing to show or hide, so both bulk commands are
  // greyed. Items 0 and 1 rely on the order in InsertHeadMenus.
  const bool any = MenuItem->Count() > kHeadItems;
  MenuItem->Items(0)->SetEnabled(any);
  MenuItem->Items(1)->SetEnabled(any);
}

void CViewFieldsMenuManager::InsertHeadMenus() {
  auto* all = new TMenuItem(nullptr);
  all->SetCaption(I18N_Value(u"ids_DB", u"kIDS_ViewFieldsMenu_SetAllVisible"));
  all->SetOnClick(TNotifyEvent(this, &CViewFieldsMenuManager::DoClick_SetAllVisible));
  MenuItem->Add(all);
  auto* none = new TMenuItem(nullptr);
  none->SetCaption(I18N_Value(u"ids_DB", u"kIDS_ViewFieldsMenu_SetAllInvisible"));
  none->SetOnClick(TNotifyEvent(this, &CViewFieldsMenuManager::DoClick_SetAllInvisible));
  MenuItem->Add(none);
  auto* line = new TMenuItem(nullptr);
  // A caption of a single dash is what the VCL draws as a separator line.
  line->SetCaption(u"-");
  MenuItem->Add(line);
}

void CViewFieldsMenuManager::GetFields(System::Classes::TStrings* list) {
  TDataSet* dataSet = GetDataSet();
  if (!dataSet) return;
  for (int i = 0; i < dataSet->FieldCount(); ++i) {
    TField* field = dataSet->Fields(i);
    if (Accept(field)) list->AddObject(field->DisplayLabel(), field);
  }
}

void CViewFieldsMenuManager::InsertFieldMenus() {
  std::unique_ptr<System::Classes::TStringList> list(new System::Classes::TStringList());
  GetFields(list.get());
  std::vector<TField*> fields;
  for (int i = 0; i < list->Count(); ++i) fields.push_back(static_cast<TField*>(list->Objects(i)));
  // Equal labels keep their field order.
  std::stable_sort(fields.begin(), fields.end(), [](TField* a, TField* b) {
    return System::Sysutils::AnsiCompareText(a->DisplayLabel(), b->DisplayLabel()) < 0;
  });
  for (TField* field : fields) {
    auto* item = new TFieldMenuItem(field);
    item->SetCaption(field->DisplayLabel());
    item->SetChecked(field->Visible());
    item->SetOnClick(TNotifyEvent(this, &CViewFieldsMenuManager::DoFieldClick));
    MenuItem->Add(item);
  }
}

// Columns go in first, so a field shown by a column is listed once, under the column's title.
// Fields left over follow under their own label.
void CViewFieldsMenuManager::GetFieldsAndColumns(CFieldColumnMap& map) {
  if (Grid->Columns()->State() == Vcl::Dbgrids::csCustomized) {
    for (int i = 0; i < Grid->Columns()->Count(); ++i) {
      TColumn* column = Grid->Columns()->Items(i);
      // A column without a field has nothing to show or hide here.
      if (!column->Field()) continue;
      if (Accept(column->Field())) map.emplace(column->Title()->Caption(), CFieldColumn(column));
    }
  }
  TDataSet* dataSet = GetDataSet();
  if (!dataSet) return;
  for (int i = 0; i < dataSet->FieldCount(); ++i) {
    TField* field = dataSet->Fields(i);
    // Compares field pointers, not captions: a column titled "Client" on the field labelled "Name"
    // still keeps "Name" from being added again.
    const bool present =
        std::any_of(map.begin(), map.end(), [field](const auto& entry) { return entry.second.Field == field; });
    if (!present && Accept(field)) map.emplace(field->DisplayLabel(), CFieldColumn(field));
  }
}

void CViewFieldsMenuManager::InsertColumnsMenus() {
  CFieldColumnMap map;
  GetFieldsAndColumns(map);
  // The map is already ordered by caption, so no separate sort is needed as in InsertFieldMenus.
  for (const auto& [caption, entry] : map) {
    auto* item = new TFieldMenuItem(entry.Field);
    if (entry.Column) {
      item->SetCaption(entry.Column->Title()->Caption());
      item->SetChecked(entry.Column->Visible());
      item->Column = entry.Column;
    } else {
      item->SetCaption(entry.Field->DisplayLabel());
      // Unchecked whatever the field's own Visible says, because in this mode the check mark
      // stands for a visible column.
      item->SetChecked(false);
    }
    item->SetOnClick(TNotifyEvent(this, &CViewFieldsMenuManager::DoColumnClick));
    MenuItem->Add(item);
  }
}

void CViewFieldsMenuManager::SetVisible(TFieldMenuItem* item, bool visible) {
  item->SetChecked(visible);
  if (ColumnsMode) {
    if (item->Column) {
      item->Column->SetVisible(visible);
    } else if (visible) {
      TColumn* column = Grid->Columns()->Add();
      column->SetField(item->Field);
      // Remembered so that the next hide acts on this column and the next show does not add a
      // second one. Hiding an entry without a column changes nothing in the grid.
      item->Column = column;
    }
  } else if (item->Field) {
    item->Field->SetVisible(visible);
  }
}

void CViewFieldsMenuManager::SetAllVisible(bool visible) {
  if (Building || !MenuItem) return;
  // Declared first and so released last: whatever the other guards set off when they end still
  // finds Building set.
  CFlagGuard building(Building);
  CDisableControls disable(GetDataSet());
  CLockGridLayout lock(Grid);
  BTL::CHourGlassCursor cursor(true);
  for (int i = kHeadItems; i < MenuItem->Count(); ++i)
    if (auto* item = dynamic_cast<TFieldMenuItem*>(MenuItem->Items(i))) SetVisible(item, visible);
}

void CViewFieldsMenuManager::DoClick_SetAllVisible(System::TObject*) { SetAllVisible(true); }

void CViewFieldsMenuManager::DoClick_SetAllInvisible(System::TObject*) { SetAllVisible(false); }

void CViewFieldsMenuManager::DoFieldClick(System::TObject* sender) {
  if (Building) return;
  auto* item = dynamic_cast<TFieldMenuItem*>(sender);
  if (!item || !item->Field) return;
  CFlagGuard building(Building);
  CLockGridLayout lock(Grid);
  // Toggles from the field's own state, then reads it back, so the check mark shows what the field
  // really holds.
  item->Field->SetVisible(!item->Field->Visible());
  item->SetChecked(item->Field->Visible());
}

void CViewFieldsMenuManager::DoColumnClick(System::TObject* sender) {
  if (Building) return;
  auto* item = dynamic_cast<TFieldMenuItem*>(sender);
  if (!item) return;
  CFlagGuard building(Building);
  CLockGridLayout lock(Grid);
  if (item->Column) {
    item->Column->SetVisible(!item->Column->Visible());
    item->SetChecked(item->Column->Visible());
  } else if (!item->Checked() && item->Field) {
    TColumn* column = Grid->Columns()->Add();
    column->SetField(item->Field);
    item->Column = column;
    item->SetChecked(column->Visible());
  }
}

void CViewFieldsMenuManager::DoMainClick(System::TObject*) {}

}  // namespace DB
