// The library's data grid: a TDBGrid that owns a grid extension and publishes its hooks (find
// and sort controls and menu items, filter, tool panel, layout and view-fields menu items,
// Options2, OnDataSetAction). It adds events for attributed and disabled cells, title double
// clicks and scrolling, makes itself read-only for keys that would append, insert or delete
// when Options2 forbids it, edits on double click through OnDataSetAction, and can keep its
// vertical scroll bar shown with its range (kDK_UpdateScrollBarWorkaround).
//
// CDBGridBehaviour holds what TDB_Grid and TDB_SMGrid share: the members, the published
// properties and the algorithms that need only the grid's public side.
#pragma once

#include "db/controls/Db_gridextension.h"
#include "db/controls/Db_options2grid.h"
#include "db/datasets/Db_viewfieldsmenu.h"
#include "platform/rtl/Rtl_typinfo.h"

PLATFORM_ENUM_TYPEINFO(EDBGridOption2, kDG_RestoreAllowed, kDG_Find, kDG_Sorting, kDG_SortingGrouped, kDG_KeepCursor,
                       kDG_FilterKeepCursor, kDG_Append, kDG_Insert, kDG_Delete, kDG_RightMouseButton,
                       kDG_DG_CutCopyPaste, kDG_DG_SetColValues, kDG_Unite, kDG_DG_ConfirmSetColValues,
                       kDG_DG_EditPopup, kDG_RowMoving, kDG_EditColumnsDef, kDK_UpdateScrollBarWorkaround)
PLATFORM_SET_TYPEINFO(EDBGridOptions2)

using FPtr_HasDBTextAttributes =
    System::TClosure<bool(System::TObject* iSender, int iDataCol, Vcl::Dbgrids::TColumn* iColumn)>;
using FPtr_TitleDblClick = DB::IOptions2Grid::FPtr_TitleDblClick;
using FPtr_Scroll = System::TClosure<void(System::TObject* iSender, int iDistance)>;
using FPtr_FilterFieldEvent = DB::FPtr_FilterViewField;

class TDB_Tools;
class TDB_Filter;

namespace DB {

class CDBGridBehaviour : public IOptions2Grid {
 public:
  using TMenuItem = Vcl::Menus::TMenuItem;
  using TMouseButton = Vcl::Controls::TMouseButton;
  using TShiftState = System::Classes::TShiftState;
  using TGridDrawState = Vcl::Grids::TGridDrawState;
  using TRect = System::Types::TRect;

  CDBGridBehaviour(const CDBGridBehaviour&) = delete;
  CDBGridBehaviour& operator=(const CDBGridBehaviour&) = delete;

  CDBGridExtension* getExtension() const { return FExtension; }
  TColumn* FindColumnByFieldName(const System::UnicodeString& fieldName) const;
  void Activate();
  // With kDG_Delete, after an OK to "kIDS_DelRecordQuestion": deletes the current record.
  void DeleteCurrentRecord();
  void DoUpdateScrollBarWorkaround();
  // A double click: on a title it sorts (kDG_Sorting) and fires OnTitleDblClick; elsewhere
  // OnDataSetAction with Edit, then the grid's DblClick unless the handler did it.
  void DblClickEx(TMouseButton button, TShiftState shift, const System::Types::TPoint& pos);
  // The in-place editor's key handler: the extension's keys while a cell is edited.
  void InplaceEdit_DoKeyDown(System::TObject* sender, WORD& key, TShiftState shift);

  // IOptions2Grid
  EDBGridOptions2 getOptions2() const override { return FOptions2; }

  // ---- published
  FPTr_DataSetAction getOnDataSetAction() const { return FExtension->OnDataSetAction; }
  void setOnDataSetAction(FPTr_DataSetAction e) { FExtension->OnDataSetAction = e; }
  bool getTextHasAttributes() const { return FTextHasAttributes; }
  void setTextHasAttributes(bool v) { FTextHasAttributes = v; }
  FPtr_HasDBTextAttributes getOnHasTextAttributes() const { return FOnHasTextAttributes; }
  void setOnHasTextAttributes(FPtr_HasDBTextAttributes e) { FOnHasTextAttributes = e; }
  FPtr_HasDBTextAttributes getOnIsCellEnabled() const { return FOnIsCellEnabled; }
  void setOnIsCellEnabled(FPtr_HasDBTextAttributes e) { FOnIsCellEnabled = e; }
  // OnTitleDblClick (the kind's IOptions2Grid accessors say whether others see it).
  FPtr_TitleDblClick getTitleDblClick() const { return FOnTitleDblClick; }
  void setTitleDblClick(FPtr_TitleDblClick e) { FOnTitleDblClick = e; }
  FPtr_Scroll getOnAfterScroll() const { return FOnAfterScroll; }
  void setOnAfterScroll(FPtr_Scroll e) { FOnAfterScroll = e; }
  // Stored here and passed to the extension; both copies stay equal.
  void setOptions2(EDBGridOptions2 options);
  Vcl::Controls::TControl* getFindControl() const;
  void setFindControl(Vcl::Controls::TControl* control);
  Vcl::Controls::TControl* getFindRepeatControl() const;
  void setFindRepeatControl(Vcl::Controls::TControl* control);
  TMenuItem* getFindMenu() const;
  void setFindMenu(TMenuItem* item);
  TMenuItem* getFindRepeatMenu() const;
  void setFindRepeatMenu(TMenuItem* item);
  TMenuItem* getSortingMenu_Edit() const;
  void setSortingMenu_Edit(TMenuItem* item);
  TMenuItem* getSortingMenu_AddAndEdit() const;
  void setSortingMenu_AddAndEdit(TMenuItem* item);
  TMenuItem* getSortingMenu_Remove() const;
  void setSortingMenu_Remove(TMenuItem* item);
  TMenuItem* getSortingMenu_Clear() const;
  void setSortingMenu_Clear(TMenuItem* item);
  TMenuItem* getSortingMenu_Manager() const;
  void setSortingMenu_Manager(TMenuItem* item);
  TMenuItem* getSortingMenu_Save() const;
  void setSortingMenu_Save(TMenuItem* item);
  TMenuItem* getSortingMenu_SaveAs() const;
  void setSortingMenu_SaveAs(TMenuItem* item);
  TMenuItem* getSortingMenu_Sortings() const;
  void setSortingMenu_Sortings(TMenuItem* item);
  TMenuItem* getSortingMenuItem() const;
  void setSortingMenuItem(TMenuItem* item);
  Vcl::Controls::TControl* getSortingControl_Edit() const;
  void setSortingControl_Edit(Vcl::Controls::TControl* control);
  Vcl::Controls::TControl* getSortingControl() const;
  void setSortingControl(Vcl::Controls::TControl* control);
  Vcl::Controls::TControl* getSortingControl_ASC() const;
  void setSortingControl_ASC(Vcl::Controls::TControl* control);
  Vcl::Controls::TControl* getSortingControl_DESC() const;
  void setSortingControl_DESC(Vcl::Controls::TControl* control);
  TMenuItem* getColumnsManagerMenuItem() const;
  void setColumnsManagerMenuItem(TMenuItem* item);
  TMenuItem* getViewFieldsMenuItem() const;
  void setViewFieldsMenuItem(TMenuItem* item);
  FPtr_FilterFieldEvent getOnFilterViewField() const;
  void setOnFilterViewField(FPtr_FilterFieldEvent e);
  TDB_Filter* getFilter() const;
  void setFilter(TDB_Filter* filter);
  TDB_Tools* getTools() const;
  void setTools(TDB_Tools* tools);

 protected:
  explicit CDBGridBehaviour(Vcl::Dbgrids::TDBGrid* grid) : FGrid(grid) {}
  // Deletes the extension when the grid has not done so yet.
  ~CDBGridBehaviour() override;
  // From the grid's constructor body: takes the extension (a new one over the grid when null)
  // and fetches its controllers, creating them.
  void InitExtension(CDBGridExtension* extension);
  // From the grid's destructor body, before the grid goes.
  void DeleteExtension();

  // Whether the cell's text has attributes / the cell is enabled.
  bool CellHasTextAttributes(int dataCol, TColumn* column) const;
  bool CellEnabled(int dataCol, TColumn* column) const;
  // Whether the mouse may act: a dataset whose controls are enabled.
  bool MouseAllowed() const;
  // A right button press or release that the grid ignores (no kDG_RightMouseButton).
  bool RightButtonIgnored(TMouseButton button) const;
  // The key guard: ReadOnly for keys Options2 forbids around the inherited handling.
  template <class F>
  void GuardedKeyDown(WORD& key, TShiftState shift, F inherited);
  // The tool panel and the sort controller follow the current column.
  void ColEnterBefore();
  void AfterScroll(int distance);
  bool IsDesigning() const;

  Vcl::Dbgrids::TDBGrid* FGrid;
  CDBGridExtension* FExtension = nullptr;
  CDB_Find* FFind = nullptr;
  CDB_Order* FOrder = nullptr;
  CDBColumnsManager* FColumnsManager = nullptr;
  CViewFieldsMenuManager* FViewFieldsMenuManager = nullptr;
  bool FTextHasAttributes = false;
  FPtr_HasDBTextAttributes FOnHasTextAttributes;
  FPtr_HasDBTextAttributes FOnIsCellEnabled;
  FPtr_TitleDblClick FOnTitleDblClick;
  FPtr_Scroll FOnAfterScroll;
  EDBGridOptions2 FOptions2 = DefaultDBGridOptions2();
  Vcl::Grids::TInplaceEdit* FInplaceEditor = nullptr;
  bool FInDblClick = false;
};

template <class F>
void CDBGridBehaviour::GuardedKeyDown(WORD& key, TShiftState shift, F inherited) {
  const bool readOnly = FGrid->ReadOnly();
  try {
    if (!FExtension->IsKeyAllowed(key, shift)) FGrid->SetReadOnly(true);
    if (FExtension->DoKeyDown(FGrid, key, shift)) key = 0;
    inherited();
    FGrid->SetReadOnly(readOnly);
  } catch (...) {
    FGrid->SetReadOnly(readOnly);
    if (FInplaceEditor) FInplaceEditor->SetReadOnly(readOnly);
    throw;
  }
}

// The published properties both grids share.
template <class G>
void PublishGridProperties(System::Typinfo::TPublisher<G>& p) {
  p.Prop(u"OnDataSetAction", &G::getOnDataSetAction, &G::setOnDataSetAction).Type(u"FPTr_DataSetAction");
  p.Prop(u"TextHasAttributes", &G::getTextHasAttributes, &G::setTextHasAttributes).Default(false);
  p.Prop(u"OnHasTextAttributes", &G::getOnHasTextAttributes, &G::setOnHasTextAttributes)
      .Type(u"FPtr_HasDBTextAttributes");
  p.Prop(u"OnIsCellEnabled", &G::getOnIsCellEnabled, &G::setOnIsCellEnabled).Type(u"FPtr_HasDBTextAttributes");
  p.Prop(u"OnTitleDblClick", &G::getTitleDblClick, &G::setTitleDblClick).Type(u"FPtr_TitleDblClick");
  p.Prop(u"OnAfterScroll", &G::getOnAfterScroll, &G::setOnAfterScroll).Type(u"FPtr_Scroll");
  p.Prop(u"Options2", &G::getOptions2, &G::setOptions2).Default(DefaultDBGridOptions2());
  p.Prop(u"FindControl", &G::getFindControl, &G::setFindControl);
  p.Prop(u"FindRepeatControl", &G::getFindRepeatControl, &G::setFindRepeatControl);
  p.Prop(u"FindMenu", &G::getFindMenu, &G::setFindMenu);
  p.Prop(u"FindRepeatMenu", &G::getFindRepeatMenu, &G::setFindRepeatMenu);
  p.Prop(u"SortingMenu_Edit", &G::getSortingMenu_Edit, &G::setSortingMenu_Edit);
  p.Prop(u"SortingMenu_AddAndEdit", &G::getSortingMenu_AddAndEdit, &G::setSortingMenu_AddAndEdit);
  p.Prop(u"SortingMenu_Remove", &G::getSortingMenu_Remove, &G::setSortingMenu_Remove);
  p.Prop(u"SortingMenu_Clear", &G::getSortingMenu_Clear, &G::setSortingMenu_Clear);
  p.Prop(u"SortingMenu_Manager", &G::getSortingMenu_Manager, &G::setSortingMenu_Manager);
  p.Prop(u"SortingMenu_Save", &G::getSortingMenu_Save, &G::setSortingMenu_Save);
  p.Prop(u"SortingMenu_SaveAs", &G::getSortingMenu_SaveAs, &G::setSortingMenu_SaveAs);
  p.Prop(u"SortingMenu_Sortings", &G::getSortingMenu_Sortings, &G::setSortingMenu_Sortings);
  p.Prop(u"SortingMenuItem", &G::getSortingMenuItem, &G::setSortingMenuItem);
  p.Prop(u"SortingControl_Edit", &G::getSortingControl_Edit, &G::setSortingControl_Edit);
  p.Prop(u"SortingControl", &G::getSortingControl, &G::setSortingControl);
  p.Prop(u"SortingControl_ASC", &G::getSortingControl_ASC, &G::setSortingControl_ASC);
  p.Prop(u"SortingControl_DESC", &G::getSortingControl_DESC, &G::setSortingControl_DESC);
  p.Prop(u"ColumnsManagerMenuItem", &G::getColumnsManagerMenuItem, &G::setColumnsManagerMenuItem);
  p.Prop(u"ViewFieldsMenuItem", &G::getViewFieldsMenuItem, &G::setViewFieldsMenuItem);
  p.Prop(u"OnFilterViewField", &G::getOnFilterViewField, &G::setOnFilterViewField).Type(u"FPtr_FilterFieldEvent");
  p.Prop(u"Filter", &G::getFilter, &G::setFilter);
  p.Prop(u"Tools", &G::getTools, &G::setTools);
}

}  // namespace DB

class TDB_Grid : public Vcl::Dbgrids::TDBGrid, public DB::CDBGridBehaviour {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TDB_Grid, Vcl::Dbgrids::TDBGrid, "TDB_Grid")
 public:
  using TComponent = System::Classes::TComponent;

  explicit TDB_Grid(TComponent* owner);
  // With an extension the caller built over this grid; the grid owns it from then on.
  TDB_Grid(TComponent* owner, DB::CDBGridExtension* extension);
  ~TDB_Grid() override;

  EGridKind getGridKind() const override { return DBGrid; }

  bool getFlat() const { return FFlat; }
  void setFlat(bool v) { FFlat = v; }

  void Loaded() override;
  void Invalidate() override;
  void LayoutChanged() override;
  // Only the control's plain double click (OnDblClick), and only from DblClickEx: the
  // window's own double-click notice is followed by a press with ssDouble, which decides.
  void DblClick() override;

 protected:
  Vcl::Grids::TInplaceEdit* CreateEditor() override;
  void LinkActive(bool value) override;
  void Scroll(int distance) override;
  void UpdateScrollBar() override;
  void DrawColumnCell(const System::Types::TRect& rect, int dataCol, Vcl::Dbgrids::TColumn* column,
                      Vcl::Grids::TGridDrawState state) override;
  void KeyDown(WORD& key, System::Classes::TShiftState shift) override;
  void MouseDown(Vcl::Controls::TMouseButton button, System::Classes::TShiftState shift, int x, int y) override;
  void MouseUp(Vcl::Controls::TMouseButton button, System::Classes::TShiftState shift, int x, int y) override;
  void ColEnter() override;

 private:
  bool FFlat = false;
};

namespace C_tdb_grid {
// Puts TDB_Grid on the palette page "TVR_DB".
void Register();
}  // namespace C_tdb_grid
