/*
 * Holds the state of a progress bar, a list view and a combo box with item data in ordinary fields
 * and copies it into Qt widgets or, for the combo box, into the base box's item list. Fields
 * change first and a push follows; it does nothing while there is no widget, and InitWidget
 * repeats it once one is made. List columns and items report to their list view, which tells the
 * Qt model either that one row changed or that everything must be read again. Such a reset has to
 * open before the vectors change and close afterwards. Combo items report to their collection,
 * which can hold the news back during an update.
 */
#include "platform/vcl/Vcl_comctrls.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QProgressBar>
#include <QTreeView>
#include <algorithm>

#include "platform/vcl/Vcl_imglist.h"
#include "platform/vcl/Vcl_widgets.h"

namespace Vcl::Comctrls {

namespace {
constexpr Vcl::Controls::TAnchors kDefaultAnchors =
    Vcl::Controls::TAnchors() << Vcl::Controls::akLeft << Vcl::Controls::akTop;

// Takes a long long so that sums can be formed in 64 bits and narrowed after clamping: 2147483000
// + 1000 with an upper end of 2147483647 gives 2147483647. std::clamp needs lo <= hi; SetMin and
// SetMax see to that by moving the other end along when needed.
int Clamp(long long v, int lo, int hi) { return int(std::clamp<long long>(v, lo, hi)); }
}  // namespace

// Published properties in the VCL's order.
void TProgressBar::Publish(System::Typinfo::TPublisher<TProgressBar>& p) {
  p.Prop(u"Align", &TProgressBar::Align, &TProgressBar::SetAlign).Default(Vcl::Controls::alNone);
  p.Prop(u"Anchors", &TProgressBar::Anchors, &TProgressBar::SetAnchors).Default(kDefaultAnchors);
  p.Prop(u"Enabled", &TProgressBar::Enabled, &TProgressBar::SetEnabled).Default(true);
  p.Prop(u"Hint", &TProgressBar::Hint, &TProgressBar::SetHint);
  p.Prop(u"Min", &TProgressBar::Min, &TProgressBar::SetMin).Default(0);
  p.Prop(u"Max", &TProgressBar::Max, &TProgressBar::SetMax).Default(100);
  // SetPosition clamps to the current range, so a position of 150 is kept only if Max was raised
  // before it.
  p.Prop(u"Position", &TProgressBar::Position, &TProgressBar::SetPosition).Default(0);
  p.Prop(u"ShowHint", &TProgressBar::ShowHint, &TProgressBar::SetShowHint);
  p.Prop(u"Step", &TProgressBar::Step, &TProgressBar::SetStep).Default(10);
  p.Prop(u"TabOrder", &TProgressBar::TabOrder, &TProgressBar::SetTabOrder).Type(u"TTabOrder").Default(-1);
  p.Prop(u"TabStop", &TProgressBar::TabStop, &TProgressBar::SetTabStop).Default(false);
  p.Prop(u"Visible", &TProgressBar::Visible, &TProgressBar::SetVisible).Default(true);
  p.Prop(u"OnMouseDown", &TProgressBar::OnMouseDown, &TProgressBar::SetOnMouseDown).Type(u"TMouseEvent");
  p.Prop(u"OnMouseMove", &TProgressBar::OnMouseMove, &TProgressBar::SetOnMouseMove).Type(u"TMouseMoveEvent");
  p.Prop(u"OnMouseUp", &TProgressBar::OnMouseUp, &TProgressBar::SetOnMouseUp).Type(u"TMouseEvent");
}

TProgressBar::TProgressBar(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 150, 17); }

// Both ends are stored before the position is pulled in: at position 80 a new maximum of 30 gives
// 30. The position is assigned directly because SetPosition returns early when it stays the same,
// and the new range would then not reach the widget.
void TProgressBar::SetRange(int min, int max) {
  min_ = min;
  max_ = max;
  position_ = Clamp(position_, min_, max_);
  Push();
}

void TProgressBar::SetPosition(int v) {
  // Comparing after clamping makes a repeated overshoot free: at 100 of 0..100, a request for 150
  // becomes 100 and returns without a push.
  const int p = Clamp(v, min_, max_);
  if (p == position_) return;
  position_ = p;
  Push();
}

void TProgressBar::StepIt() {
  long long p = (long long)position_ + step_;
  const long long range = (long long)max_ - min_;
  // Wraps by the distance from Min: in 0..100, 95 + 10 = 105 becomes 5. The second modulo is for
  // negative steps, where 5 - 10 = -5 becomes 95. Landing exactly on Max is not a wrap, so 90 + 10
  // stays 100. With an empty range the modulo would divide by zero, so that case goes straight to
  // the clamp.
  if (range > 0 && (p > max_ || p < min_)) p = min_ + (((p - min_) % range) + range) % range;
  position_ = Clamp(p, min_, max_);
  Push();
}

// The sum is clamped here, in 64 bits, because SetPosition takes an int and would receive an
// already overflowed value.
void TProgressBar::StepBy(int delta) { SetPosition(Clamp((long long)position_ + delta, min_, max_)); }

QWidget* TProgressBar::CreateWidget(const Vcl::Controls::TCreateParams&, QWidget* parent) {
  auto* w = new Vcl::Detail::VclWidget<QProgressBar>(this, parent);
  w->setTextVisible(false);
  return w;
}

void TProgressBar::InitWidget() { Push(); }

void TProgressBar::Push() {
  auto* w = dynamic_cast<QProgressBar*>(QtWidget());
  // Before the window exists the fields alone hold the state; InitWidget pushes it later.
  if (!w) return;
  // QProgressBar paints at once when its range or value changes. With updates off it only takes
  // them; turning updates on again asks for a paint, and Qt merges such requests into one paint
  // when the message loop runs next.
  struct Deferred {
    QWidget* w;
    bool on;
    // Remembers whether updates were on, so that a widget whose updates someone else has switched
    // off is not switched on again by the destructor.
    explicit Deferred(QWidget* widget) : w(widget), on(widget->updatesEnabled()) {
      if (on) w->setUpdatesEnabled(false);
    }
    ~Deferred() {
      if (on) w->setUpdatesEnabled(true);
    }
  };
  // The range goes in before the value because QProgressBar ignores a value outside its current
  // range.
  if (w->minimum() != min_ || w->maximum() != max_) {
    Deferred deferred(w);
    w->setRange(min_, max_);
  }
  // Read after setRange, since Qt resets the bar when its old value falls outside the new range.
  // The value then normally lies below the minimum, and the shown >= min_ test below lets the new
  // position through.
  const int shown = w->value();
  if (shown == position_) return;
  // Qt formats the bar's text on every value it is given; a step that moves the filled part by
  // less than a pixel waits for the one that does (the ends are always shown).
  const long long range = (long long)max_ - min_;
  if (shown >= min_ && position_ != min_ && position_ != max_ && range > w->width()) {
    const long long width = std::max(1, w->width());
    // Compares whole pixels. At 100 pixels for a range of 10000, values 100 to 199 all fill one
    // pixel and 200 fills two. The comparison is with the value the widget holds, not with the
    // previous position, so skipped steps add up until a pixel is reached.
    if ((shown - min_) * width / range == (position_ - min_) * width / range) return;
  }
  Deferred deferred(w);
  w->setValue(position_);
}

// ---------------------------------------------------------------------------
// The list view

namespace {

[[noreturn]] void ListIndexError(int index) {
  throw System::Classes::EListError(u"List index out of bounds (" + UnicodeString(index) + u")");
}

}  // namespace

// Rows are the items, columns the list's columns (at least one: the captions).
class ListModel : public QAbstractTableModel {
 public:
  // The Qt parent owns the model. The list view is only borrowed, and Detach clears the pointer,
  // which is why the functions that read it test it first.
  ListModel(TCustomListView* view, QObject* parent) : QAbstractTableModel(parent), view_(view) {}

  int rowCount(const QModelIndex& parent) const override {
    // A valid parent means the view is asking for children of a row. Answering zero keeps the tree
    // flat.
    return view_ && !parent.isValid() ? view_->Items()->Count() : 0;
  }
  int columnCount(const QModelIndex& parent) const override {
    return view_ && !parent.isValid() ? std::max(1, view_->Columns()->Count()) : 0;
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!view_ || !index.isValid() || role != Qt::DisplayRole) return QVariant();
    // Item throws for a row outside the list, so such a row gets an empty value here and no
    // exception travels into Qt.
    if (index.row() >= view_->Items()->Count()) return QVariant();
    const TListItem* item = view_->Items()->Item(index.row());
    if (index.column() == 0) return Vcl::Detail::Q(item->Caption());
    const TStrings* sub = item->SubItems();
    // Column k reads sub-item k - 1, hence <= Count: with one sub-item, column 1 reads index 0 and
    // column 2 is empty.
    return index.column() <= sub->Count() ? Vcl::Detail::Q(sub->Strings(index.column() - 1)) : QString();
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (!view_ || orientation != Qt::Horizontal || role != Qt::DisplayRole) return QVariant();
    // A list without columns still has section 0 for the captions; its header text is empty.
    return section < view_->Columns()->Count() ? Vcl::Detail::Q(view_->Columns()->Items(section)->Caption())
                                               : QString();
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
  }

  void BeginReset() { beginResetModel(); }
  void EndReset() { endResetModel(); }
  // Names the whole row, because the caller does not say which cell changed. columnCount is at
  // least 1 while attached, so the last index is valid.
  void RowChanged(int row) { Q_EMIT dataChanged(index(row, 0), index(row, columnCount(QModelIndex()) - 1)); }
  // When the reset ends the view finds no rows or columns, and the model no longer touches the
  // list view or its items.
  void Detach() {
    beginResetModel();
    view_ = nullptr;
    endResetModel();
  }

 private:
  TCustomListView* view_;
};

void TListColumn::SetCaption(const UnicodeString& caption) {
  caption_ = caption;
  owner_->owner_->ColumnsChanged();
}

void TListColumn::SetWidth(int width) {
  // A negative width becomes 0.
  width_ = std::max(0, width);
  owner_->owner_->PushColumnWidths();
}

// Searches the vector and returns Count if the column is not in it.
int TListColumn::Index() const {
  const auto& c = owner_->columns_;
  return int(std::find(c.begin(), c.end(), this) - c.begin());
}

TListColumns::~TListColumns() {
  for (TListColumn* c : columns_) delete c;
}

TListColumn* TListColumns::Add() {
  // Qt requires the reset to be announced before the data behind the model changes. EndReset also
  // sends the widths, so the new column gets its 50 at once.
  owner_->BeginReset();
  columns_.push_back(new TListColumn(this));
  owner_->EndReset();
  return columns_.back();
}

TListColumn* TListColumns::Items(int index) const {
  if (index < 0 || index >= Count()) ListIndexError(index);
  return columns_[size_t(index)];
}

void TListColumns::Clear() {
  owner_->BeginReset();
  std::vector<TListColumn*> old;
  // The list is emptied before the columns are freed, so during the destructors it holds no
  // pointer to a dead column.
  old.swap(columns_);
  for (TListColumn* c : old) delete c;
  owner_->EndReset();
}

TListItem::TListItem(TListItems* owner) : owner_(owner), subItems_(new TStringList()) {
  // Routes each change of the sub-items to ItemChanged, so callers can edit the string list
  // directly and the row follows.
  subItems_->SetOnChange(System::Classes::TNotifyEvent(this, &TListItem::SubItemsChanged));
}

TListItem::~TListItem() {
  // The hook goes first, so that nothing the string list does while being freed can call into a
  // half-destroyed item.
  subItems_->SetOnChange(nullptr);
  delete subItems_;
}

void TListItem::SetCaption(const UnicodeString& caption) {
  caption_ = caption;
  owner_->owner_->ItemChanged(this);
}

void TListItem::SubItemsChanged(System::TObject*) { owner_->owner_->ItemChanged(this); }

// Gives Count for an item that is not in the list; ItemChanged relies on this to leave such an
// item alone.
int TListItem::Index() const {
  const auto& i = owner_->items_;
  return int(std::find(i.begin(), i.end(), this) - i.begin());
}

// The item frees itself here, so its pointer must not be used after the call.
void TListItem::Delete() { owner_->Delete(Index()); }

TListItems::~TListItems() {
  for (TListItem* i : items_) delete i;
}

TListItem* TListItems::Add() {
  owner_->BeginReset();
  items_.push_back(new TListItem(this));
  owner_->EndReset();
  return items_.back();
}

TListItem* TListItems::Item(int index) const {
  if (index < 0 || index >= Count()) ListIndexError(index);
  return items_[size_t(index)];
}

void TListItems::Delete(int index) {
  // Fetching the item checks the index. A bad one throws before the reset begins and so leaves no
  // reset open.
  TListItem* item = Item(index);
  owner_->BeginReset();
  items_.erase(items_.begin() + index);
  delete item;
  owner_->EndReset();
}

void TListItems::Clear() {
  owner_->BeginReset();
  std::vector<TListItem*> old;
  // As with the columns, the list is already empty while its items are being freed.
  old.swap(items_);
  for (TListItem* i : old) delete i;
  owner_->EndReset();
}

void TListView::Publish(System::Typinfo::TPublisher<TListView>& p) {
  p.Prop(u"Align", &TListView::Align, &TListView::SetAlign).Default(Vcl::Controls::alNone);
  p.Prop(u"Anchors", &TListView::Anchors, &TListView::SetAnchors).Default(kDefaultAnchors);
  p.Prop(u"Enabled", &TListView::Enabled, &TListView::SetEnabled).Default(true);
  p.Prop(u"ReadOnly", &TListView::ReadOnly, &TListView::SetReadOnly).Default(false);
  p.Prop(u"RowSelect", &TListView::RowSelect, &TListView::SetRowSelect).Default(false);
  p.Prop(u"TabOrder", &TListView::TabOrder, &TListView::SetTabOrder).Type(u"TTabOrder").Default(-1);
  p.Prop(u"TabStop", &TListView::TabStop, &TListView::SetTabStop).Default(true);
  p.Prop(u"ViewStyle", &TListView::ViewStyle, &TListView::SetViewStyle).Default(vsIcon);
  p.Prop(u"Visible", &TListView::Visible, &TListView::SetVisible).Default(true);
}

TCustomListView::TCustomListView(TComponent* owner)
    : TWinControl(owner), columns_(new TListColumns(this)), items_(new TListItems(this)) {
  SetBounds(0, 0, 250, 150);
  SetTabStop(true);
}

TCustomListView::~TCustomListView() {
  // The window goes while the columns and items still exist for the model to read. It also has to
  // go in this destructor: once the base destructor runs, virtual calls no longer reach this
  // class's DestroyWnd.
  DestroyHandle();
  delete items_;
  delete columns_;
}

void TCustomListView::SetRowSelect(bool v) {
  // The flag is kept even without a widget; InitWidget calls this again with the stored value.
  rowSelect_ = v;
  if (auto* view = qobject_cast<QTreeView*>(QtWidget()))
    view->setSelectionBehavior(v ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

QWidget* TCustomListView::CreateWidget(const Vcl::Controls::TCreateParams&, QWidget* parent) {
  auto* view = new Vcl::Detail::VclWidget<QTreeView>(this, parent);
  view->routesMouse = false;
  view->setRootIsDecorated(false);
  view->setUniformRowHeights(true);
  view->setItemsExpandable(false);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  // A stretched last section would ignore the Width set for its column.
  view->header()->setStretchLastSection(false);
  view->header()->setSectionsMovable(false);
  // As a child of the view the model is deleted with it, so model_ must never be deleted here and
  // has to be cleared when the window goes.
  model_ = new ListModel(this, view);
  view->setModel(model_);
  return view;
}

void TCustomListView::InitWidget() {
  SetRowSelect(rowSelect_);
  PushColumnWidths();
}

void TCustomListView::DestroyWnd() {
  // Detaching comes before the base class destroys the window. With model_ null, later changes
  // touch only the lists, and the next CreateWidget builds a new model over them.
  if (model_) model_->Detach();
  model_ = nullptr;
  TWinControl::DestroyWnd();
}

// Nothing is added or removed here; the empty pair makes the view read the headers again.
void TCustomListView::ColumnsChanged() {
  BeginReset();
  EndReset();
}

void TCustomListView::ItemChanged(const TListItem* item) {
  if (!model_) return;
  const int row = item->Index();
  // Index equals Count for an item outside the list, and no row is reported then.
  if (row < items_->Count()) model_->RowChanged(row);
}

void TCustomListView::BeginReset() {
  if (model_) model_->BeginReset();
}

void TCustomListView::EndReset() {
  if (!model_) return;
  model_->EndReset();
  // A section that is new after the reset starts at the header's default size, so the stored
  // widths are sent again.
  PushColumnWidths();
}

void TCustomListView::PushColumnWidths() {
  auto* view = qobject_cast<QTreeView*>(QtWidget());
  if (!view) return;
  // Runs over the real columns, so the caption section of a list without columns keeps its default
  // width.
  for (int i = 0; i < columns_->Count(); ++i) view->header()->resizeSection(i, columns_->Items(i)->Width());
}

// ---------------------------------------------------------------------------
// combo box with item data and images

void TComboExItem::SetCaption(const UnicodeString& caption) {
  caption_ = caption;
  owner_->Changed();
}

int TComboExItem::Index() const {
  for (int i = 0; i < owner_->Count(); ++i)
    if (owner_->items_[size_t(i)].get() == this) return i;
  // Unlike the list view's Index, a missing item gives -1.
  return -1;
}

TComboExItems::~TComboExItems() = default;

TComboExItem* TComboExItems::Items(int index) const {
  if (index < 0 || index >= Count())
    throw System::Classes::EListError(u"List index out of bounds (" + UnicodeString(index) + u")");
  return items_[size_t(index)].get();
}

TComboExItem* TComboExItems::Add() {
  items_.push_back(std::unique_ptr<TComboExItem>(new TComboExItem(this)));
  // Outside an update the box takes the item over at once, while its caption is still empty.
  Changed();
  return items_.back().get();
}

TComboExItem* TComboExItems::AddItem(const UnicodeString& caption, int imageIndex, int64_t data) {
  // The update holds back the change that Add reports, so the box is refilled once, with the
  // caption in place. Inside a caller's own update the counter goes 1, 2, 1 and the box waits for
  // the outer end.
  BeginUpdate();
  TComboExItem* item = Add();
  item->caption_ = caption;
  item->imageIndex_ = imageIndex;
  item->data_ = data;
  EndUpdate();
  return item;
}

void TComboExItems::Delete(int index) {
  // Called for its range check: a bad index throws before anything is erased.
  Items(index);
  items_.erase(items_.begin() + index);
  Changed();
}

void TComboExItems::Clear() {
  items_.clear();
  Changed();
}

void TComboExItems::EndUpdate() {
  // A surplus EndUpdate is ignored, so the counter cannot fall below zero and later changes still
  // get through.
  if (updating_ > 0 && --updating_ == 0) Changed();
}

void TComboExItems::Changed() {
  if (updating_ == 0 && box_) box_->ItemsExChanged();
}

void TComboBoxEx::Publish(System::Typinfo::TPublisher<TComboBoxEx>& p) {
  p.Prop(u"Style", &TComboBoxEx::Style, &TComboBoxEx::SetStyle).Default(Vcl::Stdctrls::csDropDown);
  p.Prop(u"Enabled", &TComboBoxEx::Enabled, &TComboBoxEx::SetEnabled).Default(true);
  p.Prop(u"Font", &TComboBoxEx::Font, &TComboBoxEx::SetFont);
  p.Prop(u"ItemIndex", &TComboBoxEx::ItemIndex, &TComboBoxEx::SetItemIndex).Default(-1);
  p.Prop(u"TabOrder", &TComboBoxEx::TabOrder, &TComboBoxEx::SetTabOrder).Type(u"TTabOrder").Default(-1);
  p.Prop(u"Visible", &TComboBoxEx::Visible, &TComboBoxEx::SetVisible).Default(true);
  p.Prop(u"OnChange", &TComboBoxEx::OnChange, &TComboBoxEx::SetOnChange);
  p.Prop(u"OnSelect", &TComboBoxEx::OnSelect, &TComboBoxEx::SetOnSelect);
}

TCustomComboBoxEx::TCustomComboBoxEx(TComponent* owner) : TCustomComboBox(owner), itemsEx_(new TComboExItems(this)) {}

TCustomComboBoxEx::~TCustomComboBoxEx() {
  DestroyHandle();
  delete itemsEx_;
}

void TCustomComboBoxEx::SetImages(Vcl::Imglist::TCustomImageList* images) {
  // The image list is not owned. The box withdraws from the old list and registers with the new
  // one, so that Notification can drop the pointer when that list is freed.
  if (images_) static_cast<TComponent*>(images_)->RemoveFreeNotification(this);
  images_ = images;
  if (images_) static_cast<TComponent*>(images_)->FreeNotification(this);
}

void TCustomComboBoxEx::Notification(TComponent* component, System::Classes::TOperation operation) {
  TCustomComboBox::Notification(component, operation);
  if (operation == System::Classes::opRemove && images_ && component == static_cast<TComponent*>(images_))
    images_ = nullptr;
}

TComboExItem* TCustomComboBoxEx::SelectedItem() const {
  const int i = ItemIndex();
  // Relies on the box's items standing in the same order as ItemsEx. The range check covers the
  // time within an update, when ItemsEx may already be shorter than the box.
  return i >= 0 && i < itemsEx_->Count() ? itemsEx_->Items(i) : nullptr;
}

void TCustomComboBoxEx::Clear() {
  // ItemsEx must be emptied too, or the next change would bring the old captions back into the
  // box.
  itemsEx_->Clear();
  TCustomComboBox::Clear();
}

void TCustomComboBoxEx::ItemsExChanged() {
  // Read before the refill, because clearing the items can lose the selection. It is kept by
  // position: with index 2 of three items, removing the last leaves two, 2 < 2 fails and the index
  // becomes -1.
  const int index = ItemIndex();
  TStrings* items = Items();
  items->BeginUpdate();
  items->Clear();
  for (int i = 0; i < itemsEx_->Count(); ++i) items->Add(itemsEx_->Items(i)->Caption());
  items->EndUpdate();
  SetItemIndex(index < items->Count() ? index : -1);
}

}  // namespace Vcl::Comctrls
