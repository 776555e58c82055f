// The data grid: a TCustomGrid over a data source. Column 0 is the indicator (dgIndicator),
// row 0 the titles (dgTitles); the other rows are the dataset's records through the data
// link's window of buffers (one buffer per visible row), so painting reads only the rows
// shown. The grid's row follows the dataset's active record; moving on the grid (click,
// arrows, page keys) moves the dataset.
//
// Columns: csDefault columns follow the dataset's visible fields (rebuilt when the dataset
// opens or its fields change); csCustomized columns are the user's (Add, LoadFromFile,
// SetState, RebuildColumns). Column changes lay the grid out again at once, unless a layout
// lock (BeginLayout) is held; then they wait for LayoutChanged.
//
// Editing (dgEditing): F2, a typed character or a double click opens the editor on a column
// whose field can be written; its text goes into the field (the dataset goes into edit
// state), Enter posts (the dataset's CheckBrowseMode), Esc drops the text and cancels the
// record's changes. A lookup field's column edits with a drop-down list of the lookup
// dataset's result values (choosing one sets the key fields); a boolean column toggles on a
// click or the space key.
#pragma once

#include <QFont>

#include <memory>
#include <vector>

#include "platform/data/Data_db.h"
#include "platform/vcl/Vcl_graphics.h"
#include "platform/vcl/Vcl_grids.h"
#include "platform/win/Win_scrollinfo.h"

class QScrollBar;

namespace Vcl::Stdctrls {
class TComboBox;
}
namespace Vcl::Dbgrids {
class TLookupCellEdit;
}

namespace Vcl::Consts {
// Questions of the data controls before records are deleted.
inline constexpr const char16_t* SDeleteRecordQuestion = u"Delete record?";
inline constexpr const char16_t* SDeleteMultipleRecordsQuestion = u"Delete all selected records?";
}  // namespace Vcl::Consts

namespace Vcl::Dbgrids {

using Data::Db::TBookmark;
using Data::Db::TDataSet;
using Data::Db::TDataSource;
using Data::Db::TField;
using System::Classes::TComponent;
using Vcl::Graphics::TFont;

class TCustomDBGrid;

enum TDBGridOption {
  dgEditing, dgAlwaysShowEditor, dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs,
  dgRowSelect, dgAlwaysShowSelection, dgConfirmDelete, dgCancelOnExit, dgMultiSelect, dgTitleClick,
  dgTitleHotTrack
};
using TDBGridOptions = System::Set<TDBGridOption, dgEditing, dgTitleHotTrack>;

enum TDBGridColumnsState { csDefault, csCustomized };

// What the grid does with the mouse: a title dragged to another place is gsColMoving.
enum TGridState { gsNormal, gsSelecting, gsRowSizing, gsColSizing, gsRowMoving, gsColMoving };
using TColumnsState = TDBGridColumnsState;

class TColumn;
class TDBGridColumns;

class PLATFORM_API TColumnTitle : public System::Classes::TPersistent {
  PLATFORM_PUBLISHED_CLASS(TColumnTitle, System::Classes::TPersistent, "TColumnTitle")
 public:
  explicit TColumnTitle(TColumn* column = nullptr);
  ~TColumnTitle() override;
  // Until a caption is set: the display name of the column's field, else the column's
  // field name.
  System::UnicodeString Caption() const;
  void SetCaption(const System::UnicodeString& c);
  // Whether a caption of its own was set (even an empty one).
  bool IsCaptionStored() const { return captionSet_; }
  TFont* Font() const { return font_; }
  void SetFont(TFont* font);
  // Whether the font differs from the grid's title font.
  bool IsFontStored() const;
  TColumn* Column() const { return column_; }

 private:
  void FontChanged(System::TObject*);
  TColumn* column_;
  System::UnicodeString caption_;
  bool captionSet_ = false;
  TFont* font_;
};

class PLATFORM_API TColumn : public System::Classes::TCollectionItem {
  PLATFORM_PUBLISHED_ITEM_CLASS(TColumn, System::Classes::TCollectionItem, "TColumn")
 public:
  explicit TColumn(System::Classes::TCollection* collection);
  ~TColumn() override;
  TColumnTitle* Title() const { return title_.get(); }
  void SetTitle(TColumnTitle* title);
  System::UnicodeString FieldName() const { return fieldName_; }
  void SetFieldName(const System::UnicodeString& n);
  // The field of that name in the grid's dataset; null without grid, data source, dataset
  // or such a field. Setting it sets FieldName (empty for null).
  TField* Field() const;
  void SetField(TField* field);
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v);
  // Pixels; until set, from the field's display width (else the grid's default width).
  int Width() const;
  void SetWidth(int w);
  // Until set, the field's alignment (left without field).
  System::Classes::TAlignment Alignment() const;
  void SetAlignment(System::Classes::TAlignment a);
  bool IsAlignmentStored() const { return alignmentSet_; }
  // The cells' font; until changed, the grid's font.
  TFont* Font() const;
  void SetFont(TFont* font);
  bool IsFontStored() const { return fontSet_; }
  // Rows of a lookup column's drop-down list.
  int DropDownRows() const { return dropDownRows_; }
  void SetDropDownRows(int n) { dropDownRows_ = n; }
  // The values offered for the column's cells (copied on setting).
  System::Classes::TStrings* PickList() const { return pickList_.get(); }
  void SetPickList(System::Classes::TStrings* list);
  // Cell background: the column's own colour once one is set, else DefaultColor.
  Vcl::Graphics::TColor Color() const { return colorSet_ ? color_ : DefaultColor(); }
  void SetColor(Vcl::Graphics::TColor c);
  // The grid's colour (clWindow without a grid).
  Vcl::Graphics::TColor DefaultColor() const;
  bool IsColorStored() const { return colorSet_; }
  // Drops the own colour: the column follows DefaultColor again.
  void RestoreDefaultColor();
  // The column's settings (field name, title, width, visibility ...) from another column.
  void Assign(System::Classes::TPersistent* source) override;
  // The title caption when one was set, else the field's display name, else FieldName.
  System::UnicodeString GetDisplayName() override;
  TCustomDBGrid* Grid() const;
  TDBGridColumns* Columns() const;

 private:
  void ColumnFontChanged(System::TObject*);
  std::unique_ptr<TColumnTitle> title_;
  System::UnicodeString fieldName_;
  System::Classes::TAlignment alignment_ = System::Classes::taLeftJustify;
  bool alignmentSet_ = false;
  TFont* font_;
  bool fontSet_ = false;
  bool fontSyncing_ = false;
  bool visible_ = true;
  bool readOnly_ = false;
  int width_ = -1;
  int dropDownRows_ = 7;
  Vcl::Graphics::TColor color_ = Vcl::Graphics::clWindow;
  bool colorSet_ = false;
  std::unique_ptr<System::Classes::TStringList> pickList_ = std::make_unique<System::Classes::TStringList>();
};

class PLATFORM_API TDBGridColumns : public System::Classes::TOwnedCollection {
  PLATFORM_CLASS(TDBGridColumns, System::Classes::TOwnedCollection, "TDBGridColumns")
 public:
  explicit TDBGridColumns(TCustomDBGrid* grid,
                          System::Classes::TCollectionItemClass itemClass = TColumn::StaticClass());
  TCustomDBGrid* Grid() const { return grid_; }
  // EListError outside the columns.
  TColumn* Items(int index) const { return static_cast<TColumn*>(TCollection::Items(index)); }
  TColumn* operator[](int index) const { return Items(index); }
  // A new column of the user's (the columns become csCustomized, automatic ones dropped first);
  // its title font starts as the grid's title font.
  TColumn* Add();
  TDBGridColumnsState State() const { return state_; }
  // csCustomized: one column per field of the dataset (visible as the field); csDefault:
  // the columns follow the dataset's visible fields again.
  void SetState(TDBGridColumnsState state);
  // One customized column per field of the dataset, visible as the field is.
  void RebuildColumns();
  // The columns in the component text form ("object TColumnsWrapper" with a "Columns"
  // collection property); loading replaces the columns and makes them csCustomized.
  // EReadError / EWriteError / EFOpenError / EFCreateError on failure.
  void SaveToStream(System::Classes::TStream* stream);
  void LoadFromStream(System::Classes::TStream* stream);
  void SaveToFile(const System::UnicodeString& fileName);
  void LoadFromFile(const System::UnicodeString& fileName);

 protected:
  void Update(System::Classes::TCollectionItem* item) override;

 private:
  friend class TCustomDBGrid;
  friend class TColumnTitle;
  // Columns that follow the fields: visible fields only, csDefault.
  void BuildDefault();
  TCustomDBGrid* grid_;
  TDBGridColumnsState state_ = csDefault;
  bool internal_ = false;
};

// The selected rows of a grid: bookmarks of its dataset, kept in the dataset's record
// order. Emptied when the dataset closes or the grid gets another data source.
class PLATFORM_API TBookmarkList {
 public:
  explicit TBookmarkList(TCustomDBGrid* grid) : grid_(grid) {}
  TBookmarkList(const TBookmarkList&) = delete;
  TBookmarkList& operator=(const TBookmarkList&) = delete;
  int Count() const {
    Check();
    return int(items_.size());
  }
  // EListError outside the list.
  TBookmark Items(int index) const;
  TBookmark operator[](int index) const { return Items(index); }
  // Whether the dataset's current record is selected; false without an open dataset or a
  // current record.
  bool CurrentRowSelected() const;
  // Selects or deselects the current record (nothing without one).
  void SetCurrentRowSelected(bool selected);
  void Clear();
  // The position of the bookmark, or where it would go (false).
  bool Find(const TBookmark& bookmark, int& index) const;
  // Deletes every selected record from the dataset (last first) and empties the list; a
  // failing delete passes on with the records not yet deleted still selected.
  void Delete();

 private:
  TDataSet* DataSet() const;
  // Bookmarks of a dataset the grid no longer shows are dropped.
  void Check() const;
  TCustomDBGrid* grid_;
  mutable std::vector<TBookmark> items_;
  mutable TDataSet* owner_ = nullptr;
};

using TDrawColumnCellEvent = System::TClosure<void(System::TObject* Sender, const System::Types::TRect& Rect,
                                                   int DataCol, TColumn* Column, Vcl::Grids::TGridDrawState State)>;
using TDBGridClickEvent = System::TClosure<void(TColumn* Column)>;

// Painting a data cell: with DefaultDrawing, DefaultDrawColumnCell (the column's colour and
// font, the field's text in the column's alignment; the selected cell in the highlight
// colours through DrawCellHighlight); then DrawColumnCell, which fires OnDrawColumnCell. The
// row's record is the dataset's active record while a data cell is drawn, so the column's
// field shows that row's values. DataCol is the column's index in Columns.
//
// Keys (on top of moving): Down on the last record appends one, Insert inserts one before
// the current, Ctrl+Del deletes the current record (asked first with dgConfirmDelete); none
// of them while the grid is read-only, the dataset cannot be modified or dgEditing is off.
// Esc in an appended or inserted record that was not changed cancels it.
//
// Mouse: a left press on the indicator of a data row makes that row current. A press in the
// title row of a data column starts a title drag (gsColMoving, with
// dgColumnResize); the release over another data column's title moves the column there, over
// the same title it is a title click (TitleClick, OnTitleClick, with dgTitleClick). The
// state is gsNormal again after the release. A double click arrives as DblClick and then as
// MouseDown with ssDouble.
//
// Drags: the grid's window takes Qt drags; at each move over the first or the last data row
// the dataset moves one record on that way (the rows beyond scroll in), then the control's
// own handling decides whether it may be dropped.
//
// Vertical scroll bar: the grid shows the window's SB_VERT scroll information (see
// Win_scrollinfo.h) on a Qt scroll bar at its right edge; UpdateScrollBar sets it from the
// dataset after each move, layout or data change.
class PLATFORM_API TCustomDBGrid : public Vcl::Grids::TCustomGrid {
  PLATFORM_CLASS(TCustomDBGrid, Vcl::Grids::TCustomGrid, "TCustomDBGrid")
 public:
  explicit TCustomDBGrid(TComponent* owner);
  ~TCustomDBGrid() override;
  TFont* TitleFont() const { return titleFont_; }
  void SetTitleFont(TFont* font) { titleFont_->Assign(font); }
  TDBGridColumns* Columns() const { return columns_.get(); }
  void SetColumns(TDBGridColumns* columns);

  TDataSource* DataSource() const;
  void SetDataSource(TDataSource* source);
  // The grid's options (they hide the plain grid's).
  TDBGridOptions Options() const { return dbOptions_; }
  void SetOptions(TDBGridOptions options);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v);
  TBookmarkList* SelectedRows() const { return selectedRows_.get(); }
  // The column of the grid's current cell, -1 without columns.
  int SelectedIndex() const;
  void SetSelectedIndex(int index);
  // The field of the selected column; null without one.
  TField* SelectedField() const;
  void SetSelectedField(TField* field);
  // The columns' fields.
  int FieldCount() const { return columns_->Count(); }
  // Null outside the columns and for a column without field.
  TField* Fields(int index) const;

  // Layout lock: column changes wait while the count is above 0. EndLayout only counts
  // down; whoever ends the outermost lock calls LayoutChanged.
  void BeginLayout() { ++layoutLock_; }
  void EndLayout() {
    if (layoutLock_ > 0) --layoutLock_;
  }
  int LayoutLock() const { return layoutLock_; }
  // Lays the grid out again from its columns and the data link, and repaints it.
  virtual void LayoutChanged();

  TDrawColumnCellEvent OnDrawColumnCell() const { return onDrawColumnCell_; }
  void SetOnDrawColumnCell(TDrawColumnCellEvent e) { onDrawColumnCell_ = e; }
  TDBGridClickEvent OnTitleClick() const { return onTitleClick_; }
  void SetOnTitleClick(TDBGridClickEvent e) { onTitleClick_ = e; }
  System::Classes::TNotifyEvent OnColEnter() const { return onColEnter_; }
  void SetOnColEnter(System::Classes::TNotifyEvent e) { onColEnter_ = e; }
  System::Classes::TNotifyEvent OnColExit() const { return onColExit_; }
  void SetOnColExit(System::Classes::TNotifyEvent e) { onColExit_ = e; }
  // Fills the cell with the canvas brush and writes the field's display text (a check mark
  // for a boolean field) in the column's alignment, inset 2 at left and top.
  void DefaultDrawColumnCell(const System::Types::TRect& rect, int dataCol, TColumn* column,
                             Vcl::Grids::TGridDrawState state);
  // The grid's mouse state (gsColMoving while a title is dragged).
  TGridState GridState() const { return gridState_; }
  // The data link: active (an open dataset), at the dataset's first / last record.
  bool DataLinkActive() const;
  bool DataLinkBof() const;
  bool DataLinkEof() const;
  // The Qt scroll bar that shows the window's SB_VERT information (null before the window).
  QScrollBar* VertScrollBar() const { return vertBar_; }

  // What a cell shows (grid coordinates): a title, a field's display text, "" elsewhere.
  System::UnicodeString CellText(int c, int r);
  // Grid column of a column (-1 when hidden or outside), column of a grid column (-1: none).
  int GridColumnOf(int columnIndex) const;
  int ColumnOfGridColumn(int gridCol) const;
  // Grid row of the link's record row (0-based) and back.
  int GridRowOf(int recordRow) const { return TitleOffset() + recordRow; }
  // The lookup editor shown over the current cell (null when none shows).
  Vcl::Stdctrls::TComboBox* LookupEditor() const;
  void DblClick() override;

 protected:
  // Draws a data cell's highlight (the selected or focused cell): the highlight colours.
  virtual void DrawCellHighlight(const System::Types::TRect& rect, Vcl::Grids::TGridDrawState state, int col, int row);
  // After the default drawing of a data cell: fires OnDrawColumnCell.
  virtual void DrawColumnCell(const System::Types::TRect& rect, int dataCol, TColumn* column,
                              Vcl::Grids::TGridDrawState state);
  // The current column changes: ColExit on the old one first, ColEnter on the new one after.
  virtual void ColEnter();
  virtual void ColExit();
  // The dataset's active record moved by distance rows.
  virtual void Scroll(int distance);
  // The data link became active or inactive.
  virtual void LinkActive(bool value);
  // Sets the SB_VERT scroll information from the dataset: sequenced datasets range 1 ..
  // RecordCount + page - 1 with the page of visible rows and RecNo as position (hidden with
  // fewer than 2 records), others 0 .. 4 with 0 at BOF, 4 at EOF and 2 between.
  virtual void UpdateScrollBar();
  // A title click (release on the pressed title): OnTitleClick with the column.
  virtual void TitleClick(TColumn* column);
  // Makes the columns of the class given (an empty grid's columns are replaced).
  void SetColumnClass(System::Classes::TCollectionItemClass itemClass);
  // Takes a columns collection of a derived class (an empty grid's columns are replaced).
  void SetColumnCollection(std::unique_ptr<TDBGridColumns> columns);
  void MouseUp(Vcl::Controls::TMouseButton button, System::Classes::TShiftState shift, int x, int y) override;
  void MouseMove(System::Classes::TShiftState shift, int x, int y) override;
  void InitWidget() override;
  void DrawCell(int c, int r, const System::Types::TRect& rect, Vcl::Grids::TGridDrawState state) override;
  bool SelectCell(int c, int r) override;
  void KeyDown(WORD& key, System::Classes::TShiftState shift) override;
  void KeyPress(System::WideChar& key) override;
  void MouseDown(Vcl::Controls::TMouseButton button, System::Classes::TShiftState shift, int x, int y) override;
  void DragOver(System::TObject* source, int x, int y, Vcl::Controls::TDragState state, bool& accept) override;
  void BoundsChanged(bool sizeChanged) override;
  Vcl::Grids::TInplaceEdit* CreateEditor() override;
  System::UnicodeString GetEditText(int c, int r) override;
  void SetEditText(int c, int r, const System::UnicodeString& value) override;
  bool CanEditShow() const override;

 private:
  class TGridDataLink;
  class TDBInplaceEdit;
  friend class TGridDataLink;
  friend class TDBInplaceEdit;
  friend class TDBGridColumns;
  friend class TColumn;
  int TitleOffset() const { return dbOptions_.Contains(dgTitles) ? 1 : 0; }
  int IndicatorOffset() const { return dbOptions_.Contains(dgIndicator) ? 1 : 0; }
  TDataSet* ActiveDataSet() const;
  // A column edit: lays out now, or when the layout lock ends.
  void ColumnsChanged();
  // The data link's events.
  void LinkDataChanged();
  void LinkLayoutChanged();
  void LinkUpdateData();
  // Rows and current row from the link (no column work).
  void UpdateRows();
  TColumn* CurrentColumn() const;
  bool ColumnEditable(TColumn* column) const;
  static bool IsBoolean(const TField* field);
  void ToggleBoolean();
  void ShowLookupEditor();
  void HideLookupEditor(bool cancel);
  void LookupChosen(System::TObject* sender);
  void PostOnEnter();
  void CancelRecord();
  bool CanChangeRecords() const;
  void KeyDownInGrid(WORD& key, System::Classes::TShiftState shift);
  void MouseDownInGrid(Vcl::Controls::TMouseButton button, System::Classes::TShiftState shift, int x, int y);
  void LinkActiveChanged();
  void DeleteRecord();
  void ShowScrollState(int bar, const Win::ScrollBarState& state);
  TDrawColumnCellEvent onDrawColumnCell_;
  TDBGridClickEvent onTitleClick_;
  System::Classes::TNotifyEvent onColEnter_, onColExit_;
  TGridState gridState_ = gsNormal;
  int dragFrom_ = -1;
  QScrollBar* vertBar_ = nullptr;
  TFont* titleFont_;
  std::unique_ptr<TDBGridColumns> columns_;
  std::unique_ptr<TBookmarkList> selectedRows_;
  std::unique_ptr<TGridDataLink> dataLink_;
  TDBGridOptions dbOptions_;
  int selectedIndex_ = 0;
  int layoutLock_ = 0;
  bool layoutPending_ = false;
  bool syncing_ = false;
  bool readOnly_ = false;
  bool writing_ = false;
  TLookupCellEdit* lookupEditor_ = nullptr;
  bool lookupShown_ = false;
  void DrawDefaultColumnCell(const System::Types::TRect& rect, TColumn* column);
  void PlaceScrollBar();
  // The last default painting of the data cell being drawn: the same again, with nothing
  // drawn in between, would only paint the same pixels.
  struct DefaultDrawn {
    bool valid = false;
    System::Types::TRect rect;
    TColumn* column = nullptr;
    Vcl::Graphics::TColor brush = 0, text = 0;
    Vcl::Graphics::TBrushStyle style = Vcl::Graphics::bsSolid;
    QFont font;
    unsigned long paintCount = 0;
  } defaultDrawn_;
};

class PLATFORM_API TDBGrid : public TCustomDBGrid {
  PLATFORM_COMPONENT_CLASS(TDBGrid, TCustomDBGrid, "TDBGrid")
 public:
  explicit TDBGrid(TComponent* owner) : TCustomDBGrid(owner) {}
};

}  // namespace Vcl::Dbgrids
