// The sort component: sorts the dataset behind a data source or a grid by a list of sort keys
// (as an ORDER BY, a dataset index, the index field names of a virtual table or through an
// event), fills a menu with one item per sortable field, marks the sorted columns in the grid
// titles and opens the sorting dialog.
#pragma once

#include <memory>

#include "base/Btl_str_stringmaps.h"
#include "db/filter/Db_querysorting.h"
#include "platform/data/Data_db.h"
#include "platform/rtl/Rtl_classes.h"
#include "platform/rtl/Rtl_closure.h"
#include "platform/rtl/Rtl_typinfo.h"
#include "platform/vcl/Vcl_dbgrids.h"
#include "platform/vcl/Vcl_menus.h"

namespace DB {
class CDataLink;
class CFieldSupplier;
}  // namespace DB

class TDB_SMGrid;
class TDB_Order;

// The mode of one sort request.
enum EOrderMode {
  kOM_Toggle,  // reverses the field's direction, or sorts it ascending
  kOM_ASC,
  kOM_DESC
};

// The component, the field and whether the (last) key is ascending.
using FPtr_OrderExtern = System::TClosure<void(TDB_Order* sender, Data::Db::TField* field, bool ascending)>;

class TDB_Order : public System::Classes::TComponent {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TDB_Order, System::Classes::TComponent, "TDB_Order")
 public:
  using UnicodeString = System::UnicodeString;
  using TObject = System::TObject;
  using TComponent = System::Classes::TComponent;
  using TStrings = System::Classes::TStrings;
  using TStringList = System::Classes::TStringList;
  using TShiftState = System::Classes::TShiftState;
  using TDataSet = Data::Db::TDataSet;
  using TDataSource = Data::Db::TDataSource;
  using TField = Data::Db::TField;
  using TDBGrid = Vcl::Dbgrids::TDBGrid;
  using TColumn = Vcl::Dbgrids::TColumn;
  using TMenuItem = Vcl::Menus::TMenuItem;

  // The sort keys and, for fields sorted under another name (lookup fields, fields with an aid
  // field), the map from the field's name to the name it is sorted under.
  class CSorting {
   public:
    // A request for the field sorted under sortName.
    void Order(const UnicodeString& sortName, const UnicodeString& fieldName, bool add, EOrderMode mode);
    // The entry of the field (through the map); null when it has none.
    DB::CColumnSorting* Find(const UnicodeString& fieldName);
    // Removes the entries of the field (the mapped name and its own); whether any went.
    bool Remove(const UnicodeString& fieldName);
    void Clear();

    DB::CQuerySorting Sorting;
    BTL::CStrStrMap FieldMap;
  };

  explicit TDB_Order(TComponent* owner);
  ~TDB_Order() override;

  // ---- sorting (every request leaves the sorting as it is for a null field)
  void OrderBy(TField* field, EOrderMode mode, bool add);
  // Shift adds, Ctrl removes, neither replaces, both do nothing.
  void OrderBy(TField* field, EOrderMode mode, TShiftState shift);
  void OrderBy(TColumn* column, TShiftState shift);
  void OrderBy(TColumn* column, bool add);
  void OrderBy_ASC(TField* field, bool add);
  void OrderBy_DESC(TField* field, bool add);
  // Opens the sorting dialog on a copy of the sorting, with the field listed first when the
  // sorting is empty (or added, with addField); OK applies the copy.
  void EditSorting(TField* field, bool addField);
  // Whether the field was sorted and has been removed (and the rest applied).
  bool RemoveSorting(TField* field);
  void ClearSorting();
  // Applies the sorting to that dataset.
  void UpdateSortingOf(TDataSet* dataSet);
  UnicodeString getSQL_Order() const;
  // Forgets the sorting when the dataset was sorted by someone else, then rebuilds the menu
  // and the marks.
  void UpdateOrder();
  // Imposes the sorting on the dataset again when it differs; whether it did.
  bool SynchronizeOrder();

  // ---- menus and marks
  // Labels for the fields of those names (the accelerator "&" removed and remembered); a name
  // the dataset lacks raises its field-not-found error.
  void SetMenuItems(TStrings* fieldNames, TStrings* labels);
  TField* GetFieldByLabel(const UnicodeString& label) const;
  void MakeOrderMenu();
  void InsertFieldsInMenu();
  void InsertLabesInMenu();
  void InsertMenuItemsInLabels();
  void DeleteLabels();
  void DeleteMenuItems();
  void EnableMenus();
  void SetItemName(TMenuItem* item, const UnicodeString& label);
  // The sub-item of the label; null when none.
  TMenuItem* FindMenuItem(const UnicodeString& label) const;
  TMenuItem* FindMenuItem(TField* field) const;
  void CheckMenuItems();
  // Sets the check marks of all items.
  void CheckMenuItem(TMenuItem* item);
  void DoFeedback();
  // Marks as sorted the field the ORDER BY text names (its direction words left out).
  void DoFeedback(const UnicodeString& text);
  void DoGridFeedback();
  void DoGridFeedback(TField* field);
  void ClearFeedback();

  // ---- properties
  TMenuItem* getMenuItem() const { return FMenuItem; }
  void setMenuItem(TMenuItem* item);
  TDataSource* getDataSource() const;
  void setDataSource(TDataSource* source);
  TDBGrid* getDBGrid() const { return FDBGrid; }
  void setDBGrid(TDBGrid* grid);
  bool getDynamic() const { return FDynamic; }
  void setDynamic(bool v);
  bool getGrouped() const { return FGrouped; }
  void setGrouped(bool v);
  bool getKeepCursor() const { return FKeepCursor; }
  void setKeepCursor(bool v) { FKeepCursor = v; }
  TDataSet* getDataSet() const;
  // The grid when it is a TDB_SMGrid (the sort marks go through DB::IOptions2Grid).
  TDB_SMGrid* getDB_SMGrid() const;
  FPtr_OrderExtern getOnOrderExtern() const { return FOnOrderExtern; }
  void setOnOrderExtern(FPtr_OrderExtern e) { FOnOrderExtern = e; }
  const CSorting& getSorting() const { return *FSorting; }
  const TStringList* getDataLabels() const { return FDataLabels.get(); }
  const TStringList* getLookupLabels() const { return FLookupLabels.get(); }
  // The sort name of the field in its dataset.
  UnicodeString GetSortName(TField* field) const;

  // ---- the steps (public for the grid sorting controller)
  void DoOrderBy(TField* field, EOrderMode mode, bool add);
  // False without action for a column whose field cannot be sorted; else whether the dataset
  // still has a field of the column's field name afterwards.
  bool DoOrderBy(TColumn* column, bool add);
  void DoOrderQuery(TDataSet* dataSet, TField* field, EOrderMode mode, bool add);
  void DoOrderClintDS(TDataSet* dataSet, TField* field, EOrderMode mode, bool add);
  void DoOrderMemTable(TDataSet* dataSet, TField* field, EOrderMode mode, bool add);
  void DoOrderExtern(TDataSet* dataSet, TField* field, EOrderMode mode, bool add);
  void DoMenuClick(TObject* sender);
  void DoTitleDblClick(TColumn* column);
  void DoActiveChanged(TDataSet* dataSet, bool active);
  void DoLayoutChanged(TDataSet* dataSet);

  // Runs the sorting dialog on the dataset with the sorting to edit; true for OK. Replaceable
  // (tests).
  using FPtr_ExecuteSortingDialog = bool (*)(TDataSet* dataSet, DB::CQuerySorting& sorting);
  static FPtr_ExecuteSortingDialog ExecuteSortingDialog;

 protected:
  void Notification(TComponent* component, System::Classes::TOperation operation) override;

 private:
  bool IsDesigning() const;
  // The request, then the sorting applied to the dataset.
  void OrderAndApply(TDataSet* dataSet, const UnicodeString& sortName, TField* field, EOrderMode mode, bool add);
  void Apply();
  void DoVirtualTable(TDataSet* dataSet, TField* field, EOrderMode mode);
  // Whether the field has an entry in the sorting.
  bool IsSorted(TField* field);
  // 0 none, 1 ascending, 2 descending.
  int SortTypeOf(const UnicodeString& fieldName);
  void MarkColumns(bool clear);

  bool FBusy = false;
  std::unique_ptr<DB::CFieldSupplier> FFieldSupplier;
  bool FDynamic = false;
  bool FGrouped = true;
  bool FKeepCursor = false;
  bool FMenuTaken = false;
  std::unique_ptr<DB::CDataLink> FDataLink;
  TMenuItem* FMenuItem = nullptr;
  std::unique_ptr<CSorting> FSorting;
  std::unique_ptr<TStringList> FDataLabels;
  std::unique_ptr<TStringList> FLookupLabels;
  FPtr_OrderExtern FOnOrderExtern;
  TDBGrid* FDBGrid = nullptr;
  TDataSource* FDataSource = nullptr;
};

namespace Db_order {
// Registers TDB_Order on the palette page "TVR_DB" (once; a failure is shown).
void Register();
}  // namespace Db_order
