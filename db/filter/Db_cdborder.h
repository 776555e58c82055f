// Sorting for one data grid: owns the sort component, routes the clicks of the grid's
// sorting menu items and controls to it with the grid's selected field, and enables them as
// the current column and the dataset change.
#pragma once

#include "db/filter/Db_order.h"
#include "platform/Platform.h"

namespace DB {

// One controller serves one grid, fixed at construction. The grid, items and controls are
// borrowed, and hooked ones hold an event bound to this object, so it has to stay alive as long as
// they can be clicked.
class CDB_Order {
 public:
  using TObject = System::TObject;
  using TField = Data::Db::TField;
  using TControl = Vcl::Controls::TControl;
  using TMenuItem = Vcl::Menus::TMenuItem;
  using TDBGrid = Vcl::Dbgrids::TDBGrid;
  using TColumn = Vcl::Dbgrids::TColumn;
  using TShiftState = System::Classes::TShiftState;

  explicit CDB_Order(TDBGrid* grid);
  ~CDB_Order();
  // Not copyable: the destructor deletes fOrder, and the hooked events point at this particular
  // object.
  CDB_Order(const CDB_Order&) = delete;
  CDB_Order& operator=(const CDB_Order&) = delete;

  // The component, made on the first call.
  TDB_Order* getOrder();
  // Null before getOrder.
  TDB_Order* findOrder() const { return fOrder; }
  // Call once the items and controls are assigned. It hooks the main ones again, updates an
  // existing component and refreshes the enabled states, but does not create the component.
  void Activate();
  void InitOrder();
  void UpdateOrder();
  // Returns the component's own result, creating the component first if needed, and does not
  // refresh the controls.
  bool SynchronizeOrder();
  // Refreshes enabled states only; the order itself is not touched. ColEnter does the same, for
  // when the selected column changes.
  void Invalidate();
  void ColEnter();
  void ClearFeedback();

  void EditSorting(TColumn* column);
  void EditSorting(TField* field);
  // Differs from EditSorting only in passing true for the component's add flag.
  void AddAndEditSorting(TColumn* column);
  void AddAndEditSorting(TField* field);
  // Returns whether the component removed the field; the controls are refreshed only in that case.
  bool RemoveSorting(TField* field);
  void ClearSorting();

  // The ordering calls do not refresh the controls. Call UpdateControls afterwards if Clear has to
  // follow the new order.
  void OrderBy(TColumn* column, TShiftState shift);
  void OrderBy(TColumn* column);
  void OrderBy(TField* field);
  void OrderBy(TField* field, bool add);
  void OrderBy_ASC(TField* field);
  void OrderBy_DESC(TField* field);
  void OrderByEx(TField* field, TShiftState shift);
  void OrderByEx_ASC(TField* field, TShiftState shift);
  void OrderByEx_DESC(TField* field, TShiftState shift);

  void UpdateControls();
  // Clear: the sort items and controls disabled.
  void UpdateControls(bool enable);

  // ---- menu items and controls (not owned)
  void setSortingMenu_Edit(TMenuItem* item);
  void setSortingMenu_AddAndEdit(TMenuItem* item);
  void setSortingMenu_Remove(TMenuItem* item);
  void setSortingMenu_Clear(TMenuItem* item);
  void setSortingMenu_Manager(TMenuItem* item);
  void setSortingMenu_Save(TMenuItem* item);
  void setSortingMenu_SaveAs(TMenuItem* item);
  // Only stores the item; no click handler is attached to it, unlike the setters above.
  void setSortingMenu_Sortings(TMenuItem* item) { SortingMenu_Sortings = item; }
  void setControl_Edit(TControl* control);
  // A speed button is hooked through its shift-state event and any other control through OnClick,
  // so the same slot can behave differently by control type.
  void setControl(TControl* control);
  void setControl_ASC(TControl* control);
  void setControl_DESC(TControl* control);
  TMenuItem* getSortingMenu_Edit() const { return SortingMenu_Edit; }
  TMenuItem* getSortingMenu_AddAndEdit() const { return SortingMenu_AddAndEdit; }
  TMenuItem* getSortingMenu_Remove() const { return SortingMenu_Remove; }
  TMenuItem* getSortingMenu_Clear() const { return SortingMenu_Clear; }
  TMenuItem* getSortingMenu_Manager() const { return SortingMenu_Manager; }
  TMenuItem* getSortingMenu_Sortings() const { return SortingMenu_Sortings; }
  TMenuItem* getSortingMenu_Save() const { return SortingMenu_Save; }
  TMenuItem* getSortingMenu_SaveAs() const { return SortingMenu_SaveAs; }
  TControl* getControl_Edit() const { return SortingControl_Edit; }
  TControl* getControl() const { return SortingControl; }
  TControl* getControl_ASC() const { return SortingControl_ASC; }
  TControl* getControl_DESC() const { return SortingControl_DESC; }

  // ---- kept here until the component exists, then in the component
  TMenuItem* getMenuItem() const;
  void setMenuItem(TMenuItem* item);
  bool getDynamic() const;
  void setDynamic(bool v);
  bool getGrouped() const;
  void setGrouped(bool v);
  bool getKeepCursor() const;
  void setKeepCursor(bool v);
  TDBGrid* getDBGrid() const;

  // ---- handlers (sender ignored)
  void DoEditSorting(TObject* sender);
  void DoAddAndEditSorting(TObject* sender);
  void DoRemoveSorting(TObject* sender);
  void DoClearSorting(TObject* sender);
  void DoOpenManager(TObject* sender);
  void DoSave(TObject* sender);
  void DoSaveAs(TObject* sender);
  void DoOrder(TObject* sender);
  void DoOrder_ASC(TObject* sender);
  void DoOrder_DESC(TObject* sender);
  // Signature of the speed button's extended click event; the shift state is passed through to the
  // component.
  void DoOrderEx(TObject* sender, TShiftState shift);
  void DoOrderEx_ASC(TObject* sender, TShiftState shift);
  void DoOrderEx_DESC(TObject* sender, TShiftState shift);

 private:
  // Picks the handler for a sort control: Toggle leaves the direction to the component, the other
  // two fix it.
  enum class ESortKind { Toggle, ASC, DESC };
  void HookItem(TMenuItem* item, void (CDB_Order::*handler)(TObject*));
  void HookControl(TControl* control, void (CDB_Order::*handler)(TObject*));
  void HookSortControl(TControl* control, ESortKind kind);

  // Owned. Null until getOrder first runs, and not replaced or reset after that.
  TDB_Order* fOrder = nullptr;
  TDBGrid* fGrid;
  TMenuItem* SortingMenu_Edit = nullptr;
  TMenuItem* SortingMenu_AddAndEdit = nullptr;
  TMenuItem* SortingMenu_Remove = nullptr;
  TMenuItem* SortingMenu_Clear = nullptr;
  TMenuItem* SortingMenu_Manager = nullptr;
  TMenuItem* SortingMenu_Sortings = nullptr;
  TMenuItem* SortingMenu_Save = nullptr;
  TMenuItem* SortingMenu_SaveAs = nullptr;
  // Handed on to the component, unlike the items above, which this class hooks or stores itself.
  TMenuItem* fMenuItem = nullptr;
  TControl* SortingControl_Edit = nullptr;
  TControl* SortingControl = nullptr;
  TControl* SortingControl_ASC = nullptr;
  TControl* SortingControl_DESC = nullptr;
  // Starting values for a component not yet created; later setters keep these copies current, as
  // Activate writes them again.
  bool fDynamic = true;
  bool fGrouped = true;
  bool fKeepCursor = false;
};

}  // namespace DB
