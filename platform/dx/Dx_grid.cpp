/*
 * Shows a dataset in a Qt table and lets the user select, filter and edit it. The data controller
 * copies the records into memory, the filter picks those that become rows, and the view tells the
 * table widget, whose model reads values back through the controller. Mouse and key input travels
 * the other way, moving the dataset cursor and opening a cell editor whose text is written on
 * closing. Record indexes count the loaded records and row indexes the filtered ones, so they must
 * be converted. Flags such as loading_, moving_, syncing_ and closing_ stop these paths from
 * calling back into themselves.
 */
#include "platform/dx/Dx_grid.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <algorithm>

#include "platform/rtl/Rtl_datetime.h"
#include "platform/rtl/Rtl_strutils.h"
#include "platform/vcl/Vcl_dbcelledit.h"
#include "platform/vcl/Vcl_loop.h"
#include "platform/vcl/Vcl_widgets.h"
#include "platform/win/Win_keys.h"

namespace Cxstyles {

TcxStyle::TcxStyle(System::Classes::TComponent* owner) : TComponent(owner), font_(new Vcl::Graphics::TFont) {}

TcxStyle::~TcxStyle() { delete font_; }

void TcxStyle::SetColor(Vcl::Graphics::TColor c) { color_ = c; }
void TcxStyle::SetTextColor(Vcl::Graphics::TColor c) { textColor_ = c; }
// Assign copies the settings into the style's own font, so the caller keeps its font and font_
// stays the object the destructor deletes.
void TcxStyle::SetFont(Vcl::Graphics::TFont* f) { font_->Assign(f); }

TcxStyle* TcxStyleRepository::CreateStyle() { return new TcxStyle(this); }

}  // namespace Cxstyles

namespace Cxedit {

System::UnicodeString TcxCustomEditProperties::DisplayText(const System::Variant& value) const {
  // CellValue runs first, so a properties class that maps stored values gets matching text without
  // overriding this method.
  return System::VarToStr(CellValue(value));
}

}  // namespace Cxedit

namespace Cxcheckbox {

// Turns any stored value into true or false. The configured checked value wins, then the unchecked
// one; only then do numbers count by ToBool and texts by comparing with "True" without regard to
// case. If neither configured value matches, "true" ticks the box while "Yes" leaves it empty.
System::Variant TcxCheckBoxProperties::CellValue(const System::Variant& value) const {
  if (value.IsNull() || value.IsEmpty()) return System::Variant(false);
  auto same = [](const System::Variant& a, const System::Variant& b) {
    // Comparing variants of unlike types can throw; that counts as not equal, so an odd value in
    // the data does not stop the cell from being shown.
    try {
      return System::VarCompareValue(a, b) == System::vrEqual;
    } catch (const System::Sysutils::Exception&) {
      return false;
    }
  };
  if (same(value, valueChecked_)) return System::Variant(true);
  if (same(value, valueUnchecked_)) return System::Variant(false);
  // Stored booleans come back as numbers or texts.
  if (System::VarIsNumeric(value)) return System::Variant(value.ToBool());
  if (System::VarIsStr(value)) return System::Variant(System::VarToStr(value).CompareIC(u"True") == 0);
  return System::Variant(false);
}

System::UnicodeString TcxCheckBoxProperties::DisplayText(const System::Variant& value) const {
  return CellValue(value).ToBool() ? u"True" : u"False";
}

}  // namespace Cxcheckbox

namespace Cxcalendar {

System::UnicodeString TcxDateEditProperties::DisplayText(const System::Variant& value) const {
  if (value.IsNull() || value.IsEmpty()) return System::UnicodeString();
  if (System::VarIsStr(value)) return System::VarToStr(value);
  System::TDateTime d = value.ToDateTime();
  // The whole part of a TDateTime is the day and the fraction the time. 45000.0 equals its whole
  // part and shows as a date only, 45000.5 shows date and time; a value stored at exactly midnight
  // therefore shows no time.
  return d.Val == double(int64_t(d.Val)) ? d.DateString() : d.DateTimeString();
}

}  // namespace Cxcalendar

namespace Cxgrid {

using Vcl::Detail::Q;
using Vcl::Detail::U;
using Vcl::Loop::Guarded;

// ---------------------------------------------------------------------------------------
// The Qt side: a model over the view's rows and columns, and the table widget.

class GridModel : public QAbstractTableModel {
 public:
  GridModel(TcxGridDBTableView* view, QObject* parent) : QAbstractTableModel(parent), view_(view) {}
  // Afterwards both counts are 0 and data is empty, so Qt may still query the model while the
  // widget is being torn down without reaching the view.
  void Detach() {
    beginResetModel();
    view_ = nullptr;
    endResetModel();
  }
  void Reset() {
    beginResetModel();
    endResetModel();
  }
  TcxGridDBTableView* View() const { return view_; }

  int rowCount(const QModelIndex& parent) const override {
    // A table has no child rows, so Qt expects 0 for a valid parent. Without a view the table is
    // empty.
    return parent.isValid() || !view_ ? 0 : view_->DataController()->RowCount();
  }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() || !view_ ? 0 : view_->VisibleColumnCount();
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!view_ || !index.isValid()) return {};
    TcxGridDBDataController* dc = view_->DataController();
    if (index.row() >= dc->RowCount() || index.column() >= view_->VisibleColumnCount()) return {};
    TcxGridDBColumn* col = view_->VisibleColumns(index.column());
    // Qt counts filtered rows while the controller stores values by record, hence the conversion
    // before each read.
    int rec = dc->GetRowRecordIndex(index.row());
    bool check = dynamic_cast<Cxcheckbox::TcxCheckBoxProperties*>(col->Properties()) != nullptr;
    // Check-box columns return no text, else "True" or "False" would be offered next to the box.
    if (role == Qt::DisplayRole) return check ? QVariant() : QVariant(Q(dc->DisplayTexts(rec, col->Index())));
    if (role == Qt::CheckStateRole && check)
      return dc->Values(rec, col->Index()).ToBool() ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::TextAlignmentRole && check) return int(Qt::AlignCenter);
    return {};
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (!view_) return {};
    if (orientation == Qt::Vertical) {
      if (role == Qt::DisplayRole) {
        int rec = view_->DataController()->GetRowRecordIndex(section);
        // Marks the focused row in the indicator column. The test for rec >= 0 matters because -1
        // stands both for a section without a record and for no focus, and the two would otherwise
        // match.
        return rec >= 0 && rec == view_->DataController()->FocusedRecordIndex() ? QString(QChar(0x25B6)) : QString();
      }
      return {};
    }
    if (section >= view_->VisibleColumnCount()) return {};
    Cxstyles::TcxStyle* style = view_->Styles()->Header();
    switch (role) {
      case Qt::DisplayRole: return Q(view_->VisibleColumns(section)->DisplayCaption());
      case Qt::FontRole:
        if (style) return style->Font()->ToQFont();
        return {};
      case Qt::BackgroundRole:
        // clDefault gives an empty answer, which leaves the choice of colour to Qt's own style.
        if (style && style->Color() != Vcl::Graphics::clDefault) return Vcl::Graphics::ToQColor(style->Color());
        return {};
      case Qt::ForegroundRole:
        if (style && style->TextColor() != Vcl::Graphics::clDefault)
          return Vcl::Graphics::ToQColor(style->TextColor());
        return {};
      default: return {};
    }
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    // Neither editable nor user-checkable: Qt opens no editor of its own and a click does not
    // toggle a box. Editing goes through TcxGridTableController.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
  }

 private:
  TcxGridDBTableView* view_;
};

// Check-box cells: the box in the middle of the cell.
class CheckCellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QVariant check = index.data(Qt::CheckStateRole);
    // Only check-box columns answer this role, so other cells take the normal drawing path.
    if (!check.isValid()) return QStyledItemDelegate::paint(painter, option, index);
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* w = opt.widget;
    QStyle* style = w ? w->style() : QApplication::style();
    // Asked while the option still has HasCheckIndicator, since the style's layout reserves room
    // for a box only with that flag. The flag is cleared afterwards, and the box is drawn
    // separately, moved to the centre of the cell.
    QRect r = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, w);
    opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, w);
    QStyleOptionViewItem box = opt;
    r.moveCenter(opt.rect.center());
    box.rect = r;
    // Both state bits are removed before one is set, so the style sees exactly one of On and Off.
    box.state = (box.state & ~(QStyle::State_On | QStyle::State_Off)) |
                (check.toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, w);
  }
};

// The Qt table of a grid. The controller's focus and selection are the truth and this widget
// mirrors them: input is passed to the controller, and ShowSelection then copies the outcome into
// Qt's selection model.
class GridTableWidget : public Vcl::Detail::VclWidget<QTableView> {
 public:
  GridTableWidget(TcxGrid* grid, QWidget* parent) : VclWidget<QTableView>(grid, parent), grid_(grid) {
    routesMouse = false;
    // Starts with an empty model, so the table can be used before Attach brings a view.
    model_ = new GridModel(nullptr, this);
    setModel(model_);
    setSelectionMode(QAbstractItemView::NoSelection);  // the data controller selects
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    setItemDelegate(new CheckCellDelegate(this));
  }
  ~GridTableWidget() override {
    // The model is a child object that outlives this destructor's body, so it must let go of the
    // view here.
    if (model_) model_->Detach();
  }

  GridModel* Model() const { return model_; }
  TcxGridDBTableView* View() const { return model_->View(); }

  // Each view gets a fresh model. A null view is allowed and leaves an empty table, in which case
  // ApplyOptions returns at once.
  void Attach(TcxGridDBTableView* view) {
    delete model_;
    model_ = new GridModel(view, this);
    setModel(model_);
    ApplyOptions();
  }

  // Records changed: the rows come again, the selection and focus are shown.
  void Reload() {
    // While this is set, currentChanged ignores Qt's changes of the current cell. Without it a
    // reset could be taken for a key press and move the dataset cursor.
    syncing_ = true;
    model_->Reset();
    syncing_ = false;
    ApplyWidths();
    ShowSelection();
  }

  void ApplyOptions() {
    TcxGridDBTableView* view = View();
    if (!view) return;
    setSelectionBehavior(view->OptionsSelection()->CellSelect() ? QAbstractItemView::SelectItems
                                                                : QAbstractItemView::SelectRows);
    verticalHeader()->setVisible(view->OptionsView()->Indicator());
    verticalHeader()->setFixedWidth(view->OptionsView()->Indicator() ? 14 : 0);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setVisible(view->OptionsView()->Header());
    setHorizontalScrollBarPolicy(view->OptionsView()->ColumnAutoWidth() ? Qt::ScrollBarAlwaysOff
                                                                         : Qt::ScrollBarAsNeeded);
    // The reset comes first because the set of visible columns may differ, and the header needs
    // its new sections before widths can be set. It also drops Qt's selection, which is why
    // ShowSelection comes last.
    model_->Reset();
    ApplyWidths();
    ShowSelection();
  }

  void ApplyWidths() {
    TcxGridDBTableView* view = View();
    if (!view) return;
    int n = view->VisibleColumnCount();
    if (n == 0) return;
    std::vector<int> widths;
    int total = 0;
    for (int i = 0; i < n; ++i) {
      // At least 1 pixel per column, so total is never 0 and can be divided by below.
      widths.push_back(std::max(1, view->VisibleColumns(i)->Width()));
      total += widths.back();
    }
    if (view->OptionsView()->ColumnAutoWidth()) {
      int avail = viewport()->width();
      // A viewport without width, as before the first layout, keeps the columns' own widths;
      // resizeEvent calls this method again.
      if (avail > 0) {
        int used = 0;
        for (int i = 0; i < n; ++i) {
          // Shares the space in proportion and gives the last column the rest, so rounding leaves
          // no gap. Widths 100, 50, 50 in 301 pixels: 100 * 301 / 200 = 150, 50 * 301 / 200 = 75,
          // and 301 - 225 = 76. The product is taken in 64 bits so it cannot overflow an int.
          int w = i + 1 == n ? avail - used : int(int64_t(widths[size_t(i)]) * avail / total);
          widths[size_t(i)] = std::max(1, w);
          used += widths[size_t(i)];
        }
      }
    }
    for (int i = 0; i < n; ++i) horizontalHeader()->resizeSection(i, widths[size_t(i)]);
  }

  // The data controller's selection and focus into Qt's selection model.
  void ShowSelection() {
    TcxGridDBTableView* view = View();
    if (!view || !selectionModel()) return;
    syncing_ = true;
    TcxGridDBDataController* dc = view->DataController();
    QItemSelection sel;
    int lastColumn = model_->columnCount(QModelIndex()) - 1;
    bool cells = view->OptionsSelection()->CellSelect();
    int focusedRow = dc->FocusedRowIndex();
    if (lastColumn >= 0) {
      for (int i = 0; i < dc->GetSelectedCount(); ++i) {
        int row = dc->GetSelectedRowIndex(i);
        // A selected record without a row gives -1 and cannot be shown.
        if (row < 0) continue;
        // With cell selection just the focused cell is highlighted, even if more rows are
        // selected; with row selection each selected row is filled from the first to the last
        // column.
        if (cells && row == focusedRow) {
          // The stored column may be too high after columns were hidden: 4 with three visible
          // columns becomes 2.
          int c = std::clamp(FocusColumn(), 0, lastColumn);
          sel.select(model_->index(row, c), model_->index(row, c));
        } else if (!cells) {
          sel.select(model_->index(row, 0), model_->index(row, lastColumn));
        }
      }
    }
    selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
    // NoUpdate moves the current cell without touching the selection made just above.
    if (focusedRow >= 0 && lastColumn >= 0)
      selectionModel()->setCurrentIndex(model_->index(focusedRow, std::clamp(FocusColumn(), 0, lastColumn)),
                                        QItemSelectionModel::NoUpdate);
    else
      selectionModel()->clearCurrentIndex();
    syncing_ = false;
    // The focus mark is header data that depends on the focused record, so the row header needs
    // its own repaint.
    verticalHeader()->viewport()->update();
    viewport()->update();
  }

 protected:
  // Does not call the base class, so Qt neither selects nor moves the current cell by itself. The
  // column is stored before Press because Press ends in ShowSelection, which highlights the cell
  // in that column.
  void mousePressEvent(QMouseEvent* e) override {
    TcxGridDBTableView* view = View();
    if (!view) return;
    setFocus(Qt::MouseFocusReason);
    QPoint vp = e->position().toPoint();
    QModelIndex index = indexAt(vp);
    pressed_ = index;
    Guarded(grid_, [&] {
      if (index.isValid()) {
        SetFocusColumn(index.column());
        view->DataController()->Press(index.row(), Modifiers(e));
        // A plain left click on a cell edits it.
        if (e->button() == Qt::LeftButton && Modifiers(e) == 0 &&
            view->DataController()->FocusedRowIndex() == index.row())
          view->Controller()->ShowEdit();
      }
      // The event is in viewport coordinates. Handlers get widget coordinates, which include the
      // headers and are the ones GetHitTest takes.
      QPoint p = viewport()->mapTo(this, vp);
      if (view->OnMouseDown()) view->OnMouseDown()(view, ButtonOf(e), Shift(e), p.x(), p.y());
    });
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    TcxGridDBTableView* view = View();
    if (!view) return;
    QPoint vp = e->position().toPoint();
    QModelIndex index = indexAt(vp);
    // Taken and cleared before any handler runs, so one press leads to at most one cell click.
    QModelIndex pressed = pressed_;
    pressed_ = QModelIndex();
    Guarded(grid_, [&] {
      QPoint p = viewport()->mapTo(this, vp);
      // A click counts only if press and release hit the same cell. OnCellClick comes before
      // OnMouseUp.
      if (index.isValid() && index == pressed && view->OnCellClick()) {
        TcxGridDBColumn* col = view->VisibleColumns(index.column());
        int rec = view->DataController()->GetRowRecordIndex(index.row());
        // Lives on the stack for the length of the call, so a handler must not keep the pointer.
        TcxGridTableDataCellViewInfo cell(view->Records(rec), col, view->CellBounds(index.row(), col));
        bool handled = false;
        view->OnCellClick()(view, &cell, ButtonOf(e), Shift(e), handled);
      }
      if (view->OnMouseUp()) view->OnMouseUp()(view, ButtonOf(e), Shift(e), p.x(), p.y());
    });
  }
  // Left empty so that dragging does not extend a selection in Qt that the controller knows
  // nothing of.
  void mouseMoveEvent(QMouseEvent*) override {}
  // Qt sends the second press of a double click as this event; handled as a press, it raises
  // OnMouseDown again.
  void mouseDoubleClickEvent(QMouseEvent* e) override { mousePressEvent(e); }
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
    QTableView::currentChanged(current, previous);
    // ShowSelection and Reload set syncing_, so their own changes stop here and only moves that
    // start in Qt reach the controller.
    if (syncing_ || !current.isValid()) return;
    TcxGridDBTableView* view = View();
    if (!view) return;
    // A key moved the focus: the row becomes the focused and only selected one.
    SetFocusColumn(current.column());
    Guarded(grid_, [&] { view->DataController()->SetFocusedRowIndex(current.row()); });
  }
  void resizeEvent(QResizeEvent* e) override {
    QTableView::resizeEvent(e);
    ApplyWidths();
  }

 private:
  static System::Classes::TShiftState Shift(QMouseEvent* e) {
    // On release, buttons() no longer holds the button that went up, so button() is added to keep
    // it in the shift state.
    return Vcl::Controls::ShiftStateOf(int(e->modifiers()), int(e->buttons() | e->button()));
  }
  static TMouseButton ButtonOf(QMouseEvent* e) {
    return e->button() == Qt::RightButton ? Vcl::Controls::mbRight
           : e->button() == Qt::MiddleButton ? Vcl::Controls::mbMiddle
                                             : Vcl::Controls::mbLeft;
  }
  // Bit 1 is Ctrl and bit 2 is Shift, the values Press tests; both keys together give 3.
  static int Modifiers(QMouseEvent* e) {
    int m = 0;
    if (e->modifiers() & Qt::ControlModifier) m |= 1;
    if (e->modifiers() & Qt::ShiftModifier) m |= 2;
    return m;
  }

  // The focused column is an index among the visible columns. It is kept in the view's controller,
  // so it survives when this widget is created anew.
  int FocusColumn() const { return View() ? View()->Controller()->focusedColumn_ : 0; }
  void SetFocusColumn(int c) {
    if (View()) View()->Controller()->focusedColumn_ = c;
  }

  TcxGrid* grid_;
  GridModel* model_ = nullptr;
  QModelIndex pressed_;
  bool syncing_ = false;
};

// ---------------------------------------------------------------------------------------
void TcxGridItemDBDataBinding::SetFieldName(const UnicodeString& name) {
  if (name == fieldName_) return;
  fieldName_ = name;
  // A new field needs a full reload, as cached values are found by field name and the filter may
  // depend on this column.
  if (TcxGridDBTableView* v = column_->GridView()) v->DataController()->Refresh();
}

// Looks the field up on each call instead of storing it, so closing or reopening the dataset
// leaves no stale pointer. Callers must expect null: no view, no open dataset, no name or no such
// field.
Data::Db::TField* TcxGridItemDBDataBinding::Field() const {
  TcxGridDBTableView* v = column_->GridView();
  Data::Db::TDataSet* ds = v ? v->DataController()->DataSet() : nullptr;
  return ds && ds->Active() && !fieldName_.IsEmpty() ? ds->FindField(fieldName_) : nullptr;
}

// ---------------------------------------------------------------------------------------
TcxGridDBColumn::TcxGridDBColumn(TComponent* owner, TcxGridDBTableView* view)
    : TComponent(owner), view_(view), dataBinding_(std::make_unique<TcxGridItemDBDataBinding>(this)) {
  // The column enters itself in the view's list and leaves it through ColumnGone in its
  // destructor, so neither creator nor deleter needs to touch that list.
  if (view_) view_->columns_.push_back(this);
}

TcxGridDBColumn::~TcxGridDBColumn() {
  if (view_) view_->ColumnGone(this);
}

// Position among all columns, hidden ones included, whereas VisibleIndex skips them. With A,
// hidden B and C, column C has Index 2 and VisibleIndex 1. Data controller calls take the first,
// Qt's model the second.
int TcxGridDBColumn::Index() const {
  if (!view_) return -1;
  auto it = std::find(view_->columns_.begin(), view_->columns_.end(), this);
  return it == view_->columns_.end() ? -1 : int(it - view_->columns_.begin());
}

void TcxGridDBColumn::SetIndex(int index) {
  if (!view_) return;
  auto& cols = view_->columns_;
  // Removed before the range is clamped, so index means the place in the finished list. For A, B,
  // C, moving A to 2 leaves B, C and inserts at the end: B, C, A. An index of 9 is clamped to 2
  // with the same result.
  std::erase(cols, this);
  index = std::clamp(index, 0, int(cols.size()));
  cols.insert(cols.begin() + index, this);
  view_->LayoutChanged();
}

int TcxGridDBColumn::VisibleIndex() const {
  if (!view_ || !visible_) return -1;
  int n = 0;
  for (TcxGridDBColumn* c : view_->columns_) {
    if (c == this) return n;
    if (c->visible_) ++n;
  }
  return -1;
}

void TcxGridDBColumn::SetCaption(const UnicodeString& c) {
  caption_ = c;
  if (view_) view_->LayoutChanged();
}

UnicodeString TcxGridDBColumn::DisplayCaption() const {
  // An explicit caption wins, then the label of the field; the bare field name remains when the
  // dataset is closed.
  if (!caption_.IsEmpty()) return caption_;
  if (Data::Db::TField* f = dataBinding_->Field()) return f->DisplayLabel();
  return dataBinding_->FieldName();
}

void TcxGridDBColumn::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  if (view_) view_->LayoutChanged();
}

void TcxGridDBColumn::SetWidth(int w) {
  width_ = std::max(0, w);
  if (view_) view_->LayoutChanged();
}

void TcxGridDBColumn::SetPropertiesClass(System::TMetaClass* cls) {
  propertiesClass_ = cls;
  // The old properties object goes even when the same class is set again, so its settings are lost
  // and pointers to it become invalid. Classes other than the two known ones get the plain base
  // properties; null leaves none, and cells then show raw values.
  properties_.reset();
  if (cls && cls->InheritsFrom(Cxcheckbox::TcxCheckBoxProperties::StaticClass()))
    properties_ = std::make_unique<Cxcheckbox::TcxCheckBoxProperties>();
  else if (cls && cls->InheritsFrom(Cxcalendar::TcxDateEditProperties::StaticClass()))
    properties_ = std::make_unique<Cxcalendar::TcxDateEditProperties>();
  else if (cls)
    properties_ = std::make_unique<Cxedit::TcxCustomEditProperties>();
  if (view_) view_->LayoutChanged();
}

bool TcxGridDBColumn::CanEdit() const {
  if (!view_ || !visible_) return false;
  // An editor covers one cell, so editing also needs cell selection, not only the Editing option.
  if (!view_->OptionsData()->Editing() || !view_->OptionsSelection()->CellSelect()) return false;
  // Check boxes are shown only.
  if (dynamic_cast<Cxcheckbox::TcxCheckBoxProperties*>(properties_.get())) return false;
  TcxGridDBDataController* dc = view_->DataController();
  Data::Db::TDataSource* source = dc->DataSource();
  Data::Db::TDataSet* ds = dc->DataSet();
  if (!source || !source->Enabled() || !ds || !ds->Active()) return false;
  // With AutoEdit off the grid may not start an edit itself, but it may join one already in
  // progress.
  if (!source->AutoEdit() && !Vcl::Dbgrids::IsEditingState(ds)) return false;
  return Vcl::Dbgrids::FieldEditable(ds, dataBinding_->Field());
}

// ---------------------------------------------------------------------------------------
int TcxCustomGridRecord::Index() const {
  return static_cast<TcxGridDBTableView*>(view_)->DataController()->GetRowIndexByRecordIndex(recordIndex_);
}

Variant TcxCustomGridRecord::Values(int itemIndex) const {
  return static_cast<TcxGridDBTableView*>(view_)->DataController()->Values(recordIndex_, itemIndex);
}

UnicodeString TcxCustomGridRecord::DisplayTexts(int itemIndex) const {
  return static_cast<TcxGridDBTableView*>(view_)->DataController()->DisplayTexts(recordIndex_, itemIndex);
}

bool TcxCustomGridRecord::Selected() const {
  auto* dc = static_cast<TcxGridDBTableView*>(view_)->DataController();
  int row = dc->GetRowIndexByRecordIndex(recordIndex_);
  return row >= 0 && dc->IsRowSelected(row);
}

bool TcxCustomGridRecord::Focused() const {
  return static_cast<TcxGridDBTableView*>(view_)->DataController()->FocusedRecordIndex() == recordIndex_;
}

Variant TcxGridTableDataCellViewInfo::Value() const {
  // Both pointers may be null, for instance a record index outside the loaded range, and then give
  // Null here and an empty text below.
  return record_ && item_ ? record_->Values(item_->Index()) : Variant::Null();
}

UnicodeString TcxGridTableDataCellViewInfo::Text() const {
  return record_ && item_ ? record_->DisplayTexts(item_->Index()) : UnicodeString();
}

// ---------------------------------------------------------------------------------------
namespace {

// SQL-like pattern: "%" any run, "_" one character; both texts in upper case.
bool LikeMatch(const char16_t* s, const char16_t* p) {
  for (; *p; ++p) {
    if (*p == u'%') {
      while (*p == u'%') ++p;
      // A "%" at the end accepts whatever is left, even nothing.
      if (!*p) return true;
      // Tries the rest of the pattern at each remaining position. For "ABCD" and "A%D" the rest
      // "D" fails at B and C and fits at D. If none fits the answer is no: the rest starts with
      // something other than "%", so it needs at least one character.
      for (; *s; ++s)
        if (LikeMatch(s, p)) return true;
      return false;
    }
    if (!*s) return false;
    if (*p != u'_' && *p != *s) return false;
    ++s;
  }
  // The pattern must use up the whole text: "AB" does not match "ABC".
  return *s == 0;
}

// Returns -1, 0 or 1 for numbers and the sign of a text comparison otherwise. A number 10 against
// the text "9" is compared as numbers and is greater; two texts "10" and "9" are compared as
// upper-case text, where "10" comes first.
int CompareValues(const Variant& a, const Variant& b) {
  if (System::VarIsNumeric(a) && System::VarIsNumeric(b)) {
    double x = a.ToDouble(), y = b.ToDouble();
    return x < y ? -1 : x > y ? 1 : 0;
  }
  if (System::VarIsNumeric(a) || System::VarIsNumeric(b)) {
    // A number and a numeric text compare as numbers.
    double x = 0, y = 0;
    if (System::Sysutils::TryStrToFloat(System::VarToStr(a), x) &&
        System::Sysutils::TryStrToFloat(System::VarToStr(b), y))
      return x < y ? -1 : x > y ? 1 : 0;
  }
  return System::VarToStr(a).UpperCase().Compare(System::VarToStr(b).UpperCase());
}

const char* OperatorText(TcxFilterOperatorKind op) {
  switch (op) {
    case foEqual: return "=";
    case foNotEqual: return "<>";
    case foLess: return "<";
    case foLessEqual: return "<=";
    case foGreater: return ">";
    case foGreaterEqual: return ">=";
    case foLike: return "like";
    case foContains: return "contains";
  }
  return "";
}

}  // namespace

void TcxDataFilterCriteria::AddItem(TcxGridDBColumn* column, TcxFilterOperatorKind op, const Variant& value,
                                    const UnicodeString& displayValue) {
  items_.push_back({column, op, value, displayValue});
  Changed();
}

void TcxDataFilterCriteria::Clear() {
  if (items_.empty()) return;
  items_.clear();
  Changed();
}

void TcxDataFilterCriteria::SetActive(bool v) {
  if (v == active_) return;
  active_ = v;
  Changed();
}

void TcxDataFilterCriteria::EndUpdate() {
  // Update blocks nest: only the end of the outermost one applies the filter, once for all changes
  // made meanwhile. A surplus call finds updating_ at 0 and does nothing.
  if (updating_ > 0 && --updating_ == 0) Changed();
}

void TcxDataFilterCriteria::Changed() {
  if (updating_ == 0) owner_->ApplyFilter();
}

UnicodeString TcxDataFilterCriteria::FilterText() const {
  UnicodeString s;
  // Joins the conditions into one line, for example: Name = 'Smith' and Age > '30'. Numbers are
  // quoted too. The text is meant for display; filtering works on the items themselves.
  for (const Item& it : items_) {
    if (!s.IsEmpty()) s += u" and ";
    UnicodeString shown = it.displayValue.IsEmpty() ? System::VarToStr(it.value) : it.displayValue;
    s += (it.column ? it.column->DisplayCaption() : UnicodeString()) + u" " + UnicodeString(OperatorText(it.op)) +
         u" " + System::Sysutils::QuotedStr(shown);
  }
  return s;
}

// Joins the conditions by "and", stopping at the first that fails. One without a column, or whose
// column is no longer in the view, is skipped and so rejects nothing.
bool TcxDataFilterCriteria::Accepts(int recordIndex) const {
  for (const Item& it : items_) {
    if (!it.column) continue;
    int item = it.column->Index();
    if (item < 0) continue;
    // Values applies the column's properties, so a check-box column is compared as true or false
    // and turns Null into false before the tests below.
    Variant v = owner_->Values(recordIndex, item);
    bool ok = false;
    switch (it.op) {
      case foEqual: ok = !v.IsNull() && CompareValues(v, it.value) == 0; break;
      // Null differs from every value, so "<>" accepts it while the other comparisons reject it
      // without calling CompareValues.
      case foNotEqual: ok = v.IsNull() || CompareValues(v, it.value) != 0; break;
      case foLess: ok = !v.IsNull() && CompareValues(v, it.value) < 0; break;
      case foLessEqual: ok = !v.IsNull() && CompareValues(v, it.value) <= 0; break;
      case foGreater: ok = !v.IsNull() && CompareValues(v, it.value) > 0; break;
      case foGreaterEqual: ok = !v.IsNull() && CompareValues(v, it.value) >= 0; break;
      case foLike: {
        // Pattern tests use the text the user sees, not the stored value, with both sides in upper
        // case.
        UnicodeString text = owner_->DisplayTexts(recordIndex, item).UpperCase();
        UnicodeString pattern = System::VarToStr(it.value).UpperCase();
        ok = LikeMatch(text.c_str(), pattern.c_str());
        break;
      }
      case foContains:
        ok = owner_->DisplayTexts(recordIndex, item).UpperCase().Pos(System::VarToStr(it.value).UpperCase()) > 0;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------
class TcxGridDBDataController::Link : public Data::Db::TDataLink {
 public:
  explicit Link(TcxGridDBDataController* owner) : owner_(owner) {}

 protected:
  // Opening, closing and changes of the dataset reload everything, a scroll only moves the focus,
  // and a field change refreshes just the current record.
  void ActiveChanged() override { owner_->Load(); }
  void DataSetChanged() override { owner_->Load(); }
  void DataSetScrolled(int) override { owner_->Scrolled(); }
  void RecordChanged(Data::Db::TField*) override { owner_->FieldChanged(); }
  // The open editor's value goes into the record before the dataset posts or moves.
  void UpdateData() override { owner_->view_->Controller()->HideEdit(true); }
  void CheckBrowseMode() override { owner_->view_->Controller()->HideEdit(true); }

 private:
  TcxGridDBDataController* owner_;
};

TcxGridDBDataController::TcxGridDBDataController(TcxGridDBTableView* view)
    : view_(view), link_(std::make_unique<Link>(this)) {}

TcxGridDBDataController::~TcxGridDBDataController() { Unbind(); }

void TcxGridDBDataController::Unbind() {
  // The free notification is taken back while the link still knows its source; after the next line
  // there would be nothing to ask.
  if (link_->DataSource()) link_->DataSource()->RemoveFreeNotification(view_);
  link_->SetDataSource(nullptr);
}

Data::Db::TDataSource* TcxGridDBDataController::DataSource() const { return link_->DataSource(); }

void TcxGridDBDataController::SetDataSource(Data::Db::TDataSource* source) {
  if (source == link_->DataSource()) return;
  Unbind();
  // The view is told when the source is freed, and its Notification method then clears the link.
  // Load runs for a null source as well, which empties the grid.
  if (source) source->FreeNotification(view_);
  link_->SetDataSource(source);
  Load();
}

Data::Db::TDataSet* TcxGridDBDataController::DataSet() const { return link_->DataSet(); }

int TcxGridDBDataController::FieldIndex(const UnicodeString& name) const {
  if (name.IsEmpty()) return -1;
  for (size_t i = 0; i < fieldNames_.size(); ++i)
    if (fieldNames_[i].CompareIC(name) == 0) return int(i);
  return -1;
}

void TcxGridDBDataController::Load() {
  // Walking the dataset can raise link events that lead back here; they are ignored until the walk
  // ends.
  if (loading_) return;
  Data::Db::TDataSet* ds = link_->Active() ? link_->DataSet() : nullptr;
  if (ds && ds->State() != Data::Db::dsBrowse) {
    // Editing: only the current record's values change; moving would post.
    FieldChanged();
    return;
  }
  // Posted, cancelled or reopened: an editor still open has nothing to write to.
  view_->Controller()->HideEdit(false);
  // The selection is remembered by record index, not by content. After a deletion the same numbers
  // may therefore stand for other records.
  std::vector<int> oldSelection = selected_;
  records_.clear();
  fieldNames_.clear();
  if (ds) {
    loading_ = true;
    try {
      for (int f = 0; f < ds->FieldCount(); ++f) fieldNames_.push_back(ds->Fields(f)->FieldName());
      int recNo = ds->RecNo();
      int n = ds->RecordCount();
      if (n > 0) {
        // Keeps other controls on this dataset from following the walk. Both the normal path and
        // the catch below must enable them again.
        ds->DisableControls();
        try {
          ds->First();
          for (int r = 0; r < n; ++r) {
            std::vector<Variant> values;
            values.reserve(fieldNames_.size());
            for (int f = 0; f < ds->FieldCount(); ++f) values.push_back(ds->Fields(f)->Value());
            records_.push_back(std::move(values));
            // No step after the last record, so the walk does not run past the end.
            if (r + 1 < n) ds->Next();
          }
          // Puts the cursor back where it was. With the old record 3 and the walk ending on record
          // 10, this moves by 3 - 10 = -7.
          if (recNo > 0) ds->MoveBy(recNo - ds->RecNo());
        } catch (...) {
          ds->EnableControls();
          throw;
        }
        ds->EnableControls();
      }
      // RecNo counts from 1 and record indexes from 0; -1 means no focus.
      focused_ = n > 0 ? ds->RecNo() - 1 : -1;
    } catch (...) {
      // Without this, one failed load would leave loading_ set and each later load would return at
      // once.
      loading_ = false;
      throw;
    }
    loading_ = false;
  } else {
    focused_ = -1;
  }
  selected_.clear();
  // Indexes beyond the new record count are dropped. If nothing is left, the focused record
  // becomes the selection.
  for (int r : oldSelection)
    if (r < RecordCount()) selected_.push_back(r);
  if (selected_.empty() && focused_ >= 0) selected_.push_back(focused_);
  ApplyFilter();
}

// Rebuilds rows_, where the position is the row and the value the record. If five records lose 1
// and 3, rows_ is 0, 2, 4, so record 4 is row 2.
void TcxGridDBDataController::ApplyFilter() {
  rows_.clear();
  for (int r = 0; r < RecordCount(); ++r)
    if (!filter_.Active() || filter_.Accepts(r)) rows_.push_back(r);
  // Hidden records leave the selection, but focused_ is kept: the dataset still stands there, and
  // FocusedRowIndex gives -1 meanwhile.
  std::erase_if(selected_, [this](int r) { return GetRowIndexByRecordIndex(r) < 0; });
  view_->RecordsChanged();
}

void TcxGridDBDataController::Scrolled() {
  if (loading_) return;
  Data::Db::TDataSet* ds = DataSet();
  int rec = ds && ds->RecNo() > 0 ? ds->RecNo() - 1 : -1;
  // MoveCursor sets focused_ before it moves, so during its move the two are equal although the
  // view still has to be updated.
  if (rec == focused_ && !moving_) return;
  // The dataset has already left the record, so the editor's text is dropped rather than written
  // to the wrong one.
  if (!moving_) view_->Controller()->HideEdit(false);
  focused_ = rec;
  if (!moving_) {
    // Moved from outside (a navigator, code): the focused row becomes the selection.
    selected_.clear();
    if (focused_ >= 0 && GetRowIndexByRecordIndex(focused_) >= 0) selected_.push_back(focused_);
  }
  view_->FocusChanged();
}

void TcxGridDBDataController::FieldChanged() {
  if (loading_) return;
  Data::Db::TDataSet* ds = DataSet();
  if (!ds || focused_ < 0 || focused_ >= RecordCount()) return;
  auto& values = records_[size_t(focused_)];
  // Refreshes the current record in place, without moving the cursor, as a move would post the
  // edit. Both limits are checked because the field count may differ from that of the last load.
  for (int f = 0; f < ds->FieldCount() && size_t(f) < values.size(); ++f) values[size_t(f)] = ds->Fields(f)->Value();
  // The new value may change the outcome of the filter, so the row can appear or vanish while it
  // is being edited.
  ApplyFilter();
}

void TcxGridDBDataController::Refresh() { Load(); }

int TcxGridDBDataController::GetRowRecordIndex(int rowIndex) const {
  return rowIndex >= 0 && rowIndex < RowCount() ? rows_[size_t(rowIndex)] : -1;
}

int TcxGridDBDataController::GetRowIndexByRecordIndex(int recordIndex) const {
  // Searches the list, so the cost grows with the number of rows. Hidden or unknown records give
  // -1.
  auto it = std::find(rows_.begin(), rows_.end(), recordIndex);
  return it == rows_.end() ? -1 : int(it - rows_.begin());
}

Variant TcxGridDBDataController::GetRecordValue(int recordIndex, const UnicodeString& fieldName) const {
  int f = FieldIndex(fieldName);
  if (recordIndex < 0 || recordIndex >= RecordCount() || f < 0) return Variant::Null();
  const auto& values = records_[size_t(recordIndex)];
  return size_t(f) < values.size() ? values[size_t(f)] : Variant::Null();
}

Variant TcxGridDBDataController::Values(int recordIndex, int itemIndex) const {
  // Columns throws for a bad index, so the range is checked first and the caller gets Null
  // instead.
  if (itemIndex < 0 || itemIndex >= view_->ColumnCount()) return Variant::Null();
  TcxGridDBColumn* col = view_->Columns(itemIndex);
  Variant raw = GetRecordValue(recordIndex, col->DataBinding()->FieldName());
  if (col->Properties()) return col->Properties()->CellValue(raw);
  return raw;
}

UnicodeString TcxGridDBDataController::DisplayTexts(int recordIndex, int itemIndex) const {
  if (itemIndex < 0 || itemIndex >= view_->ColumnCount()) return UnicodeString();
  TcxGridDBColumn* col = view_->Columns(itemIndex);
  Variant raw = GetRecordValue(recordIndex, col->DataBinding()->FieldName());
  if (col->Properties()) return col->Properties()->DisplayText(raw);
  Data::Db::TField* f = col->DataBinding()->Field();
  // Fields that hold a boolean show as words even without a properties class; Null is left to
  // VarToStr.
  if (f && f->DataType() == Data::Db::ftBoolean && !raw.IsNull()) return raw.ToBool() ? u"True" : u"False";
  return System::VarToStr(raw);
}

int TcxGridDBDataController::GetSelectedRowIndex(int index) const {
  return index >= 0 && index < GetSelectedCount() ? GetRowIndexByRecordIndex(selected_[size_t(index)]) : -1;
}

int TcxGridDBDataController::GetSelectedRecordIndex(int index) const {
  return index >= 0 && index < GetSelectedCount() ? selected_[size_t(index)] : -1;
}

bool TcxGridDBDataController::IsRowSelected(int rowIndex) const {
  int rec = GetRowRecordIndex(rowIndex);
  return rec >= 0 && std::find(selected_.begin(), selected_.end(), rec) != selected_.end();
}

void TcxGridDBDataController::SelectAll() {
  if (!view_->OptionsSelection()->MultiSelect()) return;
  // Only rows that pass the filter are added, and records already selected keep their place in the
  // order.
  for (int r : rows_)
    if (std::find(selected_.begin(), selected_.end(), r) == selected_.end()) selected_.push_back(r);
  view_->SelectionChanged();
}

void TcxGridDBDataController::ClearSelection() {
  selected_.clear();
  view_->SelectionChanged();
}

void TcxGridDBDataController::ChangeRowSelection(int rowIndex, bool select) {
  int rec = GetRowRecordIndex(rowIndex);
  if (rec < 0) return;
  auto it = std::find(selected_.begin(), selected_.end(), rec);
  if (select && it == selected_.end()) {
    // Without MultiSelect the new row replaces the old one. The dataset cursor is not moved here,
    // so selection and focus can differ.
    if (!view_->OptionsSelection()->MultiSelect()) selected_.clear();
    selected_.push_back(rec);
  } else if (!select && it != selected_.end()) {
    selected_.erase(it);
  }
  view_->SelectionChanged();
}

int TcxGridDBDataController::FocusedRecordIndex() const { return focused_; }

int TcxGridDBDataController::FocusedRowIndex() const { return GetRowIndexByRecordIndex(focused_); }

void TcxGridDBDataController::MoveCursor(int recordIndex) {
  Data::Db::TDataSet* ds = DataSet();
  // Moves only when the dataset stands elsewhere. From RecNo 2 to record index 6 the step is 6 + 1
  // - 2 = 5.
  if (ds && ds->Active() && recordIndex >= 0 && ds->RecNo() > 0 && ds->RecNo() != recordIndex + 1) {
    // Leaving the row: the editor's value first, then the dataset posts as it moves.
    view_->Controller()->HideEdit(true);
    const int from = focused_;
    focused_ = recordIndex;
    // Tells Scrolled that this move comes from the grid, so it leaves the editor and the selection
    // alone. The flag must be cleared on both ways out.
    moving_ = true;
    try {
      ds->MoveBy(recordIndex + 1 - ds->RecNo());
    } catch (...) {
      // The record did not post: the cursor and the selection stay on it.
      moving_ = false;
      // Goes by where the dataset really stands, falling back to the old focus if it has no record
      // number. Selection and anchor follow, and the exception goes on to the caller.
      focused_ = ds->RecNo() > 0 ? ds->RecNo() - 1 : from;
      selected_.clear();
      if (focused_ >= 0) selected_.push_back(focused_);
      anchor_ = focused_;
      view_->SelectionChanged();
      throw;
    }
    moving_ = false;
  }
  // Also covers the cases in which no move was needed, and sets the target again in case events
  // during the move changed focused_.
  focused_ = recordIndex;
}

void TcxGridDBDataController::SetFocusedRowIndex(int rowIndex) {
  int rec = GetRowRecordIndex(rowIndex);
  if (rec < 0) return;
  // Selection and anchor are set before the move: if the dataset refuses it, MoveCursor puts both
  // back on the old record.
  selected_.assign(1, rec);
  anchor_ = rec;
  MoveCursor(rec);
  view_->SelectionChanged();
}

// Shift selects the rows from the anchor to the pressed one, Ctrl toggles one row, and a plain
// press selects it alone. Shift is tested first and so wins over Ctrl. Without MultiSelect both
// keys are ignored.
void TcxGridDBDataController::Press(int rowIndex, int modifiers) {
  int rec = GetRowRecordIndex(rowIndex);
  if (rec < 0) return;
  bool multi = view_->OptionsSelection()->MultiSelect();
  // The anchor is a record index and may have been filtered away; then there is no row to start
  // from and a later branch applies.
  if (multi && (modifiers & 2) && anchor_ >= 0 && GetRowIndexByRecordIndex(anchor_) >= 0) {
    int from = GetRowIndexByRecordIndex(anchor_);
    selected_.clear();
    int step = rowIndex >= from ? 1 : -1;
    // Runs in either direction and includes both ends: with the anchor in row 5, pressing row 2
    // selects 5, 4, 3, 2. The anchor stays, so another Shift press starts from row 5 again.
    for (int r = from;; r += step) {
      selected_.push_back(GetRowRecordIndex(r));
      if (r == rowIndex) break;
    }
  } else if (multi && (modifiers & 1)) {
    auto it = std::find(selected_.begin(), selected_.end(), rec);
    if (it != selected_.end())
      selected_.erase(it);
    else
      selected_.push_back(rec);
    anchor_ = rec;
  } else {
    selected_.assign(1, rec);
    anchor_ = rec;
  }
  // The cursor follows even when Ctrl has just removed the row, so the focused row need not be
  // selected.
  MoveCursor(rec);
  view_->SelectionChanged();
}

// ---------------------------------------------------------------------------------------
void TcxGridTableOptionsSelection::SetMultiSelect(bool v) {
  multiSelect_ = v;
  view_->LayoutChanged();
}

void TcxGridTableOptionsSelection::SetCellSelect(bool v) {
  cellSelect_ = v;
  view_->LayoutChanged();
}

void TcxGridTableOptionsView::SetIndicator(bool v) {
  indicator_ = v;
  view_->LayoutChanged();
}

void TcxGridTableOptionsView::SetColumnAutoWidth(bool v) {
  columnAutoWidth_ = v;
  view_->LayoutChanged();
}

void TcxGridTableOptionsView::SetHeader(bool v) {
  header_ = v;
  view_->LayoutChanged();
}

void TcxGridTableViewStyles::SetHeader(Cxstyles::TcxStyle* style) {
  // The old notification is dropped before the new one is requested, so setting the same style
  // twice ends with one in place.
  if (header_) header_->RemoveFreeNotification(view_);
  header_ = style;
  if (style) style->FreeNotification(view_);
  view_->LayoutChanged();
}

// ---------------------------------------------------------------------------------------
namespace {

// Registry of the living views: the constructor adds and the destructor removes. As a local static
// it is built on first use, whatever the order in which source files are initialised.
std::vector<TcxGridDBTableView*>& AllViews() {
  static std::vector<TcxGridDBTableView*> views;
  return views;
}

}  // namespace

std::vector<TcxGridDBTableView*> ViewsOnDataSource(const Data::Db::TDataSource* source) {
  std::vector<TcxGridDBTableView*> out;
  if (!source) return out;
  for (TcxGridDBTableView* v : AllViews())
    if (v->DataController()->DataSource() == source) out.push_back(v);
  return out;
}

TcxGridDBTableView::TcxGridDBTableView(TComponent* owner) : TcxCustomGridTableView(owner) {
  AllViews().push_back(this);
}

TcxGridDBTableView::~TcxGridDBTableView() {
  // Order matters here. Editors go first, while grid and controller still exist; then the levels
  // forget the view and the grid switches to another one; then the dataset is let go, and the
  // columns are deleted last.
  Destroying();
  controller_.Forget();
  std::erase(AllViews(), this);
  if (grid_) {
    for (TcxGridLevel* l : grid_->levels_.levels_)
      if (l->view_ == this) l->view_ = nullptr;
    TcxGrid* g = grid_;
    // Cleared before ViewChanged, so from then on Widget returns null and nothing reaches the
    // table through this view.
    grid_ = nullptr;
    g->ViewChanged();
  }
  dataController_.Unbind();
  for (TcxGridDBColumn* c : std::vector<TcxGridDBColumn*>(columns_)) {
    // With its view cleared, the column's destructor skips ColumnGone and does not call back into
    // a view that is half gone.
    c->view_ = nullptr;
    delete c;
  }
  columns_.clear();
  // The header style is not touched: when the owner frees everything it may be gone already
  // (the component base drops the free notification either way).
}

void TcxGridDBTableView::Notification(TComponent* component, System::Classes::TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != System::Classes::opRemove) return;
  if (component == static_cast<TComponent*>(styles_.header_)) {
    styles_.header_ = nullptr;
    LayoutChanged();
  }
  if (component == static_cast<TComponent*>(dataController_.DataSource())) {
    // The link is cleared directly because the source is already on its way out; Load then finds
    // no dataset and empties the grid.
    dataController_.link_->SetDataSource(nullptr);
    dataController_.Load();
  }
}

// The column is owned by the view's owner, not by the view, and its constructor adds it to the
// list. The view's destructor still deletes it if it is there.
TcxGridDBColumn* TcxGridDBTableView::CreateColumn() { return new TcxGridDBColumn(Owner(), this); }

TcxGridDBColumn* TcxGridDBTableView::Columns(int index) const {
  if (index < 0 || index >= ColumnCount()) throw System::Classes::EListError(u"List index out of bounds");
  return columns_[size_t(index)];
}

TcxGridDBColumn* TcxGridDBTableView::GetColumnByFieldName(const UnicodeString& fieldName) const {
  for (TcxGridDBColumn* c : columns_)
    if (c->DataBinding()->FieldName().CompareIC(fieldName) == 0) return c;
  return nullptr;
}

int TcxGridDBTableView::VisibleColumnCount() const {
  return int(std::count_if(columns_.begin(), columns_.end(), [](TcxGridDBColumn* c) { return c->Visible(); }));
}

TcxGridDBColumn* TcxGridDBTableView::VisibleColumns(int index) const {
  int n = 0;
  for (TcxGridDBColumn* c : columns_)
    if (c->Visible() && n++ == index) return c;
  throw System::Classes::EListError(u"List index out of bounds");
}

void TcxGridDBTableView::ClearItems() {
  // Works on a copy, as each deletion removes its entry from columns_ through ColumnGone.
  for (TcxGridDBColumn* c : std::vector<TcxGridDBColumn*>(columns_)) delete c;
}

void TcxGridDBTableView::ColumnGone(TcxGridDBColumn* column) {
  // The editor closes without writing, and this happens while the column is still in the list.
  if (controller_.editingItem_ == column) controller_.HideEdit(false);
  std::erase(columns_, column);
  if (hitCell_ && hitCell_->Item() == column) {
    // The hit test points to the hit cell, so it goes first.
    hitTest_.reset();
    hitCell_.reset();
  }
  LayoutChanged();
}

GridTableWidget* TcxGridDBTableView::Widget() const {
  // Null unless this view is the one its grid shows and the Qt widget exists. Callers must check;
  // a view that is not shown simply skips its updates, and Attach catches up on them later.
  if (!grid_ || grid_->shownView_ != this || !grid_->QtWidget()) return nullptr;
  return static_cast<GridTableWidget*>(grid_->QtWidget());
}

void TcxGridDBTableView::AttachGrid(TcxGrid* grid) { grid_ = grid; }

void TcxGridDBTableView::LayoutChanged() {
  if (GridTableWidget* w = Widget()) w->ApplyOptions();
}

void TcxGridDBTableView::RecordsChanged() {
  // Record objects stay (a handler may still hold a hit test): they read by index.
  if (GridTableWidget* w = Widget()) w->Reload();
  // Raised on each reload or filter run, whether or not the selection really changed, and only
  // after the widget shows the new rows.
  if (onSelectionChanged_) onSelectionChanged_(this);
}

void TcxGridDBTableView::SelectionChanged() {
  if (GridTableWidget* w = Widget()) w->ShowSelection();
  if (onSelectionChanged_) onSelectionChanged_(this);
}

void TcxGridDBTableView::FocusChanged() {
  // Follows the cursor into view but raises no selection event, unlike SelectionChanged. The
  // column check is needed because without visible columns there is no cell to scroll to.
  if (GridTableWidget* w = Widget()) {
    w->ShowSelection();
    int row = dataController_.FocusedRowIndex();
    if (row >= 0 && w->Model()->columnCount(QModelIndex()) > 0) w->scrollTo(w->Model()->index(row, 0));
  }
}

TcxCustomGridRecord* TcxGridDBTableView::Records(int recordIndex) { return RecordObject(recordIndex); }

TcxCustomGridRecord* TcxGridDBTableView::RecordObject(int recordIndex) {
  if (recordIndex < 0 || recordIndex >= dataController_.RecordCount()) return nullptr;
  // Record objects are created on demand. The list only grows, and it holds pointers, so objects
  // already handed out keep their address when it is resized.
  if (recordObjects_.size() < size_t(dataController_.RecordCount()))
    recordObjects_.resize(size_t(dataController_.RecordCount()));
  auto& slot = recordObjects_[size_t(recordIndex)];
  if (!slot) slot = std::make_unique<TcxCustomGridRecord>(this, recordIndex);
  return slot.get();
}

TcxCustomGridRecord* TcxGridDBTableView::SelectedRecords(int index) {
  return RecordObject(dataController_.GetSelectedRecordIndex(index));
}

TcxCustomGridRecord* TcxGridDBTableView::FocusedRecord() { return RecordObject(dataController_.FocusedRecordIndex()); }

TcxCustomGridHitTest* TcxGridDBTableView::GetHitTest(int x, int y) {
  // The previous result is destroyed here. A returned hit test belongs to the view and is valid
  // until the next call, or until its column is deleted.
  hitCell_.reset();
  hitTest_.reset();
  const TPoint pos(x, y);
  GridTableWidget* w = Widget();
  if (!w) {
    hitTest_ = std::make_unique<TcxCustomGridHitTest>(htNone, pos);
    return hitTest_.get();
  }
  QPoint p(x, y);
  // The point is in widget coordinates, headers included, and is mapped into the viewport or
  // header before either is asked for a cell or section.
  if (w->viewport()->geometry().contains(p)) {
    QModelIndex index = w->indexAt(w->viewport()->mapFrom(w, p));
    if (index.isValid()) {
      TcxGridDBColumn* col = VisibleColumns(index.column());
      TcxCustomGridRecord* rec = RecordObject(dataController_.GetRowRecordIndex(index.row()));
      hitCell_ = std::make_unique<TcxGridTableDataCellViewInfo>(rec, col, CellBounds(index.row(), col));
      hitTest_ = std::make_unique<TcxGridRecordCellHitTest>(pos, rec, hitCell_.get());
    } else {
      hitTest_ = std::make_unique<TcxCustomGridHitTest>(htEmptyArea, pos);
    }
  } else if (w->horizontalHeader()->isVisible() && w->horizontalHeader()->geometry().contains(p)) {
    QHeaderView* h = w->horizontalHeader();
    int section = h->logicalIndexAt(h->mapFrom(w, p));
    if (section >= 0 && section < VisibleColumnCount())
      hitTest_ = std::make_unique<TcxGridColumnHeaderHitTest>(pos, VisibleColumns(section));
    else
      hitTest_ = std::make_unique<TcxCustomGridHitTest>(htEmptyArea, pos);
  } else if (w->verticalHeader()->isVisible() && w->verticalHeader()->geometry().contains(p)) {
    hitTest_ = std::make_unique<TcxCustomGridHitTest>(htIndicator, pos);
  } else {
    hitTest_ = std::make_unique<TcxCustomGridHitTest>(htNone, pos);
  }
  return hitTest_.get();
}

// Gives the visible part of the cell in widget coordinates, which is where an editor is placed.
// The rectangle is empty for a hidden column, a row outside the range or a cell scrolled out of
// sight.
TRect TcxGridDBTableView::CellBounds(int rowIndex, TcxGridDBColumn* column) const {
  GridTableWidget* w = Widget();
  if (!w || !column || rowIndex < 0 || rowIndex >= dataController_.RowCount()) return TRect();
  int c = column->VisibleIndex();
  if (c < 0) return TRect();
  QRect r = w->visualRect(w->Model()->index(rowIndex, c)).intersected(w->viewport()->rect());
  if (r.isEmpty()) return TRect();
  QPoint tl = w->viewport()->mapTo(w, r.topLeft());
  return TRect(tl.x(), tl.y(), tl.x() + r.width(), tl.y() + r.height());
}

void TcxGridDBTableView::MakeRowVisible(int rowIndex) {
  GridTableWidget* w = Widget();
  if (w && rowIndex >= 0 && rowIndex < dataController_.RowCount() && w->Model()->columnCount(QModelIndex()) > 0)
    w->scrollTo(w->Model()->index(rowIndex, 0));
}

// ---------------------------------------------------------------------------------------
TcxGridTableController::~TcxGridTableController() { Forget(); }

TcxGridDBColumn* TcxGridTableController::FocusedItem() const {
  const int n = view_->VisibleColumnCount();
  // Clamped because the column count can shrink after focusedColumn_ was stored; null only if no
  // column is visible.
  return n == 0 ? nullptr : view_->VisibleColumns(std::clamp(focusedColumn_, 0, n - 1));
}

void TcxGridTableController::SetFocusedItem(TcxGridDBColumn* column) {
  if (!column || column->GridView() != view_ || column->VisibleIndex() < 0) return;
  // Leaving a column writes its open editor first; an editor already in the requested column stays
  // open.
  if (column != editingItem_) HideEdit(true);
  focusedColumn_ = column->VisibleIndex();
  view_->SelectionChanged();
}

Vcl::Controls::TWinControl* TcxGridTableController::EditingControl() const {
  // Both editors are kept for reuse after closing, so the shown flags tell which one is in use.
  if (!editingItem_) return nullptr;
  if (lookupEdit_ && lookupEdit_->shown) return lookupEdit_;
  if (textEdit_ && textEdit_->shown) return textEdit_;
  return nullptr;
}

bool TcxGridTableController::ShowEdit() {
  GridTableWidget* w = view_->Widget();
  TcxGridDBColumn* column = FocusedItem();
  TcxGridDBDataController* dc = view_->DataController();
  const int row = dc->FocusedRowIndex();
  if (!w || !column || row < 0 || !column->CanEdit()) return false;
  if (editingItem_ == column) return true;
  // Writes and closes an editor open in another column before the shared editors are filled anew.
  HideEdit(true);
  Data::Db::TField* field = column->DataBinding()->Field();
  // Scrolls first, because CellBounds is empty for a cell out of sight and the editor could then
  // not be placed.
  view_->MakeRowVisible(row);
  const TRect r = view_->CellBounds(row, column);
  if (r.IsEmpty() || !field) return false;
  TcxGrid* grid = view_->Site();
  Vcl::Controls::TWinControl* editor = nullptr;
  if (Vcl::Dbgrids::IsLookupField(field)) {
    if (!field->LookupDataSet()->Active()) return false;
    // Created on first use and then reused. It has the grid as parent but no owner, so Forget must
    // delete it.
    if (!lookupEdit_) {
      lookupEdit_ = new Vcl::Dbgrids::TLookupCellEdit(nullptr);
      lookupEdit_->SetParent(grid);
      lookupEdit_->onDone = [this](WORD key) { EditorDone(key); };
    }
    Vcl::Dbgrids::FillLookupValues(field, lookupEdit_->Items());
    lookupEdit_->SetItemIndex(lookupEdit_->Items()->IndexOf(field->DisplayText()));
    // A value missing from the list starts as an empty text, the same text HideEdit reads for
    // index -1. Closing without a choice is therefore seen as no change.
    startText_ = lookupEdit_->ItemIndex() >= 0 ? field->DisplayText() : UnicodeString();
    lookupEdit_->shown = true;
    editor = lookupEdit_;
  } else {
    if (!textEdit_) {
      textEdit_ = new Vcl::Dbgrids::TTextCellEdit(nullptr);
      textEdit_->SetParent(grid);
      textEdit_->onDone = [this](WORD key) { EditorDone(key); };
    }
    // Date columns start with the text the cell shows, other columns with the field's own edit
    // text. HideEdit compares against this to find out whether anything changed.
    startText_ = IsDateColumn(column) ? column->Properties()->DisplayText(field->Value()) : field->Text();
    textEdit_->SetText(startText_);
    textEdit_->shown = true;
    editor = textEdit_;
  }
  // Set only after the last check that can fail, so a refused edit leaves the controller idle.
  editingItem_ = column;
  // A lookup editor may be taller than its row, as it keeps at least its own height; a text editor
  // takes the height of the cell.
  editor->SetBounds(r.Left, r.Top, r.Width(), std::max(r.Height(), editor == lookupEdit_ ? editor->Height() : 0));
  editor->SetVisible(true);
  editor->BringToFront();
  if (editor->CanFocus()) editor->SetFocus();
  if (editor == textEdit_) textEdit_->SelectAll();
  return true;
}

bool TcxGridTableController::IsDateColumn(const TcxGridDBColumn* column) {
  return dynamic_cast<Cxcalendar::TcxDateEditProperties*>(column->Properties()) != nullptr;
}

void TcxGridTableController::HideEdit(bool accept) {
  // Giving the focus back or hiding the editor can lead to another call; closing_ makes that one
  // return at once.
  if (!editingItem_ || closing_) return;
  closing_ = true;
  TcxGridDBColumn* column = editingItem_;
  Vcl::Controls::TWinControl* editor = EditingControl();
  const bool lookup = editor && editor == lookupEdit_;
  UnicodeString text;
  if (lookup) {
    const int index = lookupEdit_->ItemIndex();
    text = index >= 0 ? lookupEdit_->Items()->Strings(index) : UnicodeString();
    lookupEdit_->shown = false;
  } else if (textEdit_) {
    text = textEdit_->Text();
    textEdit_->shown = false;
  }
  // Cleared before focus moves and before the value is written, so events from either find no open
  // editor. The column was saved above for the writing.
  editingItem_ = nullptr;
  if (editor) {
    // The grid takes the focus before the editor hides (else Qt moves on to the next cell).
    TcxGrid* grid = view_->Site();
    if (editor->Focused() && grid && grid->CanFocus()) grid->SetFocus();
    editor->SetVisible(false);
  }
  closing_ = false;
  if (!accept || text == startText_) return;
  // An unchanged value leaves the record alone; a change puts the dataset into edit state.
  Data::Db::TField* field = column->DataBinding()->Field();
  Data::Db::TDataLink* link = view_->DataController()->link_.get();
  if (!field) return;
  if (lookup) {
    // An empty choice writes nothing, so a lookup value cannot be cleared this way.
    if (!text.IsEmpty()) Vcl::Dbgrids::ChooseLookupValue(link, field, text);
  } else if (IsDateColumn(column) && !text.Trim().IsEmpty()) {
    System::TDateTime date;
    // The editor is already closed when this throws, so the field keeps its old value and the
    // typed text is lost. An empty date does not get here but is passed on to SetFieldText.
    if (!System::Sysutils::TryStrToDateTime(text.Trim(), date))
      throw System::Sysutils::EConvertError(u"'" + text + u"' is not a valid date");
    if (Vcl::Dbgrids::BeginFieldEdit(link)) field->SetAsDateTime(date);
  } else {
    Vcl::Dbgrids::SetFieldText(link, field, text);
  }
}

void TcxGridTableController::EditorDone(WORD key) {
  // Read before the editor closes, because writing the value may filter the rows anew and shift
  // them.
  const int row = view_->DataController()->FocusedRowIndex();
  switch (key) {
    case VK_ESCAPE:
      HideEdit(false);
      break;
    case VK_UP:
    case VK_DOWN: {
      HideEdit(true);
      const int to = row + (key == VK_UP ? -1 : 1);
      // In the first or last row there is nowhere to go, and the key just ends the edit. From row
      // 3, Up leads to row 2, which also posts the record as the cursor leaves it.
      if (row >= 0 && to >= 0 && to < view_->DataController()->RowCount())
        view_->DataController()->SetFocusedRowIndex(to);
      break;
    }
    default:
      HideEdit(true);
      break;
  }
}

void TcxGridTableController::Forget() {
  // Drops the editors without writing. With editingItem_ cleared first, a HideEdit call made
  // during the deletions returns at once.
  editingItem_ = nullptr;
  if (textEdit_) textEdit_->shown = false;
  if (lookupEdit_) lookupEdit_->shown = false;
  delete textEdit_;
  delete lookupEdit_;
  textEdit_ = nullptr;
  lookupEdit_ = nullptr;
}

// ---------------------------------------------------------------------------------------
TcxGridLevel::TcxGridLevel(TComponent* owner, TcxGrid* grid) : TComponent(owner), grid_(grid) {
  grid_->levels_.levels_.push_back(this);
}

TcxGridLevel::~TcxGridLevel() {
  Destroying();
  // The grid's destructor clears grid_, so a level that outlives its grid leaves the list alone.
  if (grid_) {
    std::erase(grid_->levels_.levels_, this);
    grid_->ViewChanged();
  }
}

void TcxGridLevel::SetGridView(TcxGridDBTableView* view) {
  if (view == view_) return;
  view_ = view;
  // The view must know its grid before ViewChanged runs, since its updates reach the table through
  // that pointer.
  if (view) view->AttachGrid(grid_);
  grid_->ViewChanged();
}

TcxGridLevel* TcxGridLevels::Add() { return new TcxGridLevel(grid_, grid_); }

// ---------------------------------------------------------------------------------------
void TcxGrid::Publish(System::Typinfo::TPublisher<TcxGrid>& p) {
  p.Prop(u"Align", &TcxGrid::Align, &TcxGrid::SetAlign).Default(Vcl::Controls::alNone);
  p.Prop(u"TabOrder", &TcxGrid::TabOrder, &TcxGrid::SetTabOrder).Type(u"TTabOrder").Default(-1);
  p.Prop(u"Visible", &TcxGrid::Visible, &TcxGrid::SetVisible).Default(true);
}

TcxGrid::TcxGrid(TComponent* owner)
    : TWinControl(owner), lookAndFeel_(new Cxlookandfeels::TcxLookAndFeel(this)) {
  SetBounds(0, 0, 250, 200);
  SetTabStop(true);
}

TcxGrid::~TcxGrid() {
  Destroying();
  // Editors are child controls of the grid and must go before its handle. The handle goes next,
  // while the views its model reads still exist; only then are views and levels cut loose. Neither
  // is deleted here.
  for (TcxGridLevel* l : levels_.levels_)
    if (l->view_ && l->view_->grid_ == this) l->view_->controller_.Forget();
  DestroyHandle();
  for (TcxGridLevel* l : std::vector<TcxGridLevel*>(levels_.levels_)) {
    if (l->view_ && l->view_->grid_ == this) l->view_->grid_ = nullptr;
    l->grid_ = nullptr;
  }
  levels_.levels_.clear();
  delete lookAndFeel_;
}

TcxGridDBTableView* TcxGrid::ActiveView() const {
  // The first level that has a view decides what is shown; further levels stay in the background
  // until it goes.
  for (TcxGridLevel* l : levels_.levels_)
    if (l->view_) return l->view_;
  return nullptr;
}

QTableView* TcxGrid::TableWidget() const { return static_cast<GridTableWidget*>(QtWidget()); }

QWidget* TcxGrid::CreateWidget(const Vcl::Controls::TCreateParams&, QWidget* parent) {
  return new GridTableWidget(this, parent);
}

void TcxGrid::InitWidget() {
  // Runs with a newly created widget, so views assigned before that are picked up here.
  shownView_ = ActiveView();
  static_cast<GridTableWidget*>(QtWidget())->Attach(shownView_);
}

void TcxGrid::ViewChanged() {
  // Adding or removing levels behind the shown view changes nothing and must not disturb an open
  // editor.
  if (ActiveView() == shownView_) return;
  // The old view's editors are children of this grid, so they are deleted, unsaved, before another
  // view takes its place.
  if (shownView_) shownView_->controller_.Forget();
  shownView_ = ActiveView();
  if (auto* w = static_cast<GridTableWidget*>(QtWidget())) w->Attach(shownView_);
}

bool TcxGrid::WantsKey(WORD key) const {
  TcxGridDBTableView* view = shownView_;
  if (view && key == VK_RETURN) {
    TcxGridDBColumn* column = view->Controller()->FocusedItem();
    // Return is claimed only if it can open an editor; otherwise it stays free for other uses in
    // the form.
    return column && column->CanEdit();
  }
  // Escape is wanted only while there is an edit to cancel, and here the base class is not asked.
  if (view && key == VK_ESCAPE) return Vcl::Dbgrids::IsEditingState(view->DataController()->DataSet());
  return TWinControl::WantsKey(key);
}

void TcxGrid::KeyDown(WORD& key, System::Classes::TShiftState shift) {
  TWinControl::KeyDown(key, shift);
  TcxGridDBTableView* view = shownView_;
  if (!view || key == 0) return;
  if ((key == VK_F2 || key == VK_RETURN) && shift.Empty()) {
    // Setting key to 0 marks it as handled; a cell that refuses the edit lets the key pass on.
    if (view->Controller()->ShowEdit()) key = 0;
  } else if (key == VK_ESCAPE) {
    Data::Db::TDataSet* ds = view->DataController()->DataSet();
    if (Vcl::Dbgrids::IsEditingState(ds)) {
      // Cleared before Cancel, so the key counts as used up even if cancelling raises an
      // exception.
      key = 0;
      ds->Cancel();
    }
  }
}

void TcxGrid::KeyPress(System::WideChar& key) {
  TWinControl::KeyPress(key);
  TcxGridDBTableView* view = shownView_;
  // Codes below 32 are control characters such as Return or Escape, which KeyDown deals with.
  if (!view || key < 32 || view->Controller()->IsEditing()) return;
  const System::WideChar typed = key;
  if (!view->Controller()->ShowEdit()) return;
  key = 0;
  // A typed character starts the text over.
  if (auto* edit = dynamic_cast<Vcl::Dbgrids::TTextCellEdit*>(view->Controller()->EditingControl())) {
    // startText_ still holds the old text, so the typed character counts as a change on closing.
    // The caret goes behind it, so typing continues there. A lookup editor only opens and does not
    // receive the character.
    edit->SetText(UnicodeString::StringOfChar(typed, 1));
    edit->SetSelStart(1);
  }
}

}  // namespace Cxgrid
