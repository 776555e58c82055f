/*
 * Keeps a tree of nodes that hold their own text, images, state, selection and expansion, and
 * mirrors it in a QTreeView while the control has a window. TreeModel hands the nodes to Qt,
 * TreeDelegate paints them and TreeMouse turns viewport events into the control's mouse events.
 * Changes made in code are written to the nodes first and then pushed to the view with syncing_
 * set; the user's changes come back through the signals connected in CreateWidget. Changes to the
 * structure must run between the model's begin and end calls. Without a window the row geometry is
 * calculated from the nodes.
 */
#include "platform/vcl/Vcl_treeview.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <algorithm>

#include "platform/rtl/Rtl_collate.h"
#include "platform/vcl/Vcl_loop.h"
#include "platform/vcl/Vcl_menus.h"
#include "platform/vcl/Vcl_widgets.h"

namespace Vcl::Comctrls {

using Vcl::Detail::Q;
using Vcl::Detail::VclWidget;
using Vcl::Loop::Guarded;

namespace {

constexpr int kStateSlot = 16;     // check box or state image
constexpr int kImageSpacing = 2;   // after the node image
constexpr int kTextPadding = 2;    // either side of the caption
// Selection and expansion live in the nodes' selected_ and expanded_ fields, not in state_.
// Dispatch adds these bits when a message reads the state and strips them when one writes it.
constexpr UINT kOwnBits = TVIS_SELECTED | TVIS_EXPANDED;

// Each index carries its node's address, so an index must not be used after the node is deleted.
// An invalid index gives null.
TTreeNode* NodeOf(const QModelIndex& index) { return static_cast<TTreeNode*>(index.internalPointer()); }

[[noreturn]] void IndexError(int index) {
  throw System::Classes::EListError(u"List index out of bounds (" + UnicodeString(index) + u")");
}

}  // namespace

// The siblings' positions after a change of their order.
void RenumberNodes(std::vector<TTreeNode*>& siblings) {
  // index_ must equal the position in the sibling vector: model indexes, sibling lookup and Delete
  // use it without searching.
  for (size_t i = 0; i < siblings.size(); ++i) siblings[i]->index_ = int(i);
}

// ---------------------------------------------------------------------------
// The item model over the control's nodes (one column).

class TreeModel : public QAbstractItemModel {
 public:
  TreeModel(TCustomTreeView* tree, QObject* parent) : QAbstractItemModel(parent), tree_(tree) {}

  // An invalid parent stands for the root level. A row outside the siblings gives an invalid
  // index.
  QModelIndex index(int row, int column, const QModelIndex& parent) const override {
    if (!tree_ || column != 0 || row < 0) return QModelIndex();
    const std::vector<TTreeNode*>& s = parent.isValid() ? NodeOf(parent)->children_ : tree_->items_->roots_;
    return size_t(row) < s.size() ? createIndex(row, 0, s[size_t(row)]) : QModelIndex();
  }
  QModelIndex parent(const QModelIndex& child) const override {
    if (!tree_ || !child.isValid()) return QModelIndex();
    TTreeNode* p = NodeOf(child)->parent_;
    // The row of the parent's index is the parent's place among its own siblings, not the child's
    // row.
    return p ? createIndex(p->index_, 0, p) : QModelIndex();
  }
  int rowCount(const QModelIndex& parent) const override {
    if (!tree_) return 0;
    if (!parent.isValid()) return int(tree_->items_->roots_.size());
    return parent.column() == 0 ? NodeOf(parent)->Count() : 0;
  }
  int columnCount(const QModelIndex&) const override { return 1; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!tree_ || !index.isValid() || role != Qt::DisplayRole) return QVariant();
    return Q(NodeOf(index)->text_);
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
  }

  // Builds the index from index_, which therefore has to be current. Null gives the invalid index,
  // which Qt takes as the root; BeginInsert and BeginRemove rely on that for root nodes.
  QModelIndex IndexOf(const TTreeNode* node) const {
    return node ? createIndex(node->index_, 0, const_cast<TTreeNode*>(node)) : QModelIndex();
  }
  // Qt requires this call before the sibling vector changes and EndInsert after it.
  void BeginInsert(TTreeNode* parent, int row) { beginInsertRows(IndexOf(parent), row, row); }
  void EndInsert() { endInsertRows(); }
  // Reads parent_ and index_, so the node must still be in its place.
  void BeginRemove(TTreeNode* node) { beginRemoveRows(IndexOf(node->parent_), node->index_, node->index_); }
  void EndRemove() { endRemoveRows(); }
  void BeginReset() { beginResetModel(); }
  void EndReset() { endResetModel(); }
  void Changed(const TTreeNode* node) {
    const QModelIndex i = IndexOf(node);
    Q_EMIT dataChanged(i, i);
  }
  // Empties the model for good: with tree_ null it reports no rows and no data. The reset makes
  // the view drop the indexes that point to nodes, so the nodes can be freed while view and model
  // still exist.
  void Detach() {
    beginResetModel();
    tree_ = nullptr;
    endResetModel();
  }

 private:
  TCustomTreeView* tree_;
};

// Paints a row: check box or state image, node image, caption.
class TreeDelegate : public QStyledItemDelegate {
 public:
  TreeDelegate(TCustomTreeView* tree, QObject* parent) : QStyledItemDelegate(parent), tree_(tree) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    TTreeNode* node = NodeOf(index);
    if (!node) return;
    const QRect r = option.rect;
    auto* view = qobject_cast<const QTreeView*>(option.widget);
    // With hideSelection_ the highlight shows only while the view has the focus; the node stays
    // selected either way.
    const bool selected = node->selected_ && (!tree_->hideSelection_ || (view && view->hasFocus()));
    painter->save();
    int x = r.left();
    if (tree_->checkBoxes_) {
      QStyleOptionButton o;
      // The box is at most 13 pixels and shrinks with low rows. In a row 18 high it is 13 wide,
      // set 1 pixel from the left of the 16-pixel slot and 2 from the top.
      const int size = std::min(13, std::max(0, r.height() - 2));
      o.rect = QRect(x + (kStateSlot - size) / 2, r.top() + (r.height() - size) / 2, size, size);
      // State image 1 means unchecked; any other value is drawn as checked.
      o.state = (node->state_ & TVIS_STATEIMAGEMASK) == IndexToStateImageMask(1) ? QStyle::State_Off : QStyle::State_On;
      if (tree_->Enabled()) o.state |= QStyle::State_Enabled;
      QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &o, painter, option.widget);
    } else if (tree_->stateImages_ && node->StateIndex() > 0) {
      painter->drawImage(x, r.top() + (r.height() - tree_->stateImages_->Height()) / 2,
                         tree_->stateImages_->Image(node->StateIndex()));
    }
    // The slot is skipped even when nothing was drawn in it, so captions of one level line up and
    // hit testing finds the same borders.
    x += tree_->StateWidth();
    if (TCustomImageList* images = tree_->images_) {
      // Uses the node's own flag, not the highlight, so the selected image stays when the
      // highlight is hidden.
      const int i = node->selected_ ? node->selectedIndex_ : node->imageIndex_;
      // An index outside the list, such as a negative one, draws nothing but still leaves the
      // image's space.
      if (i >= 0 && i < images->Count()) painter->drawImage(x, r.top() + (r.height() - images->Height()) / 2, images->Image(i));
      x += tree_->ImageWidth();
    }
    QFont font = option.font;
    if (tree_->hotTrack_ && (option.state & QStyle::State_MouseOver)) font.setUnderline(true);
    painter->setFont(font);
    const QFontMetrics fm(font);
    const QString text = Q(node->text_);
    const QRect textRect(x, r.top(), fm.horizontalAdvance(text) + 2 * kTextPadding, r.height());
    const QPalette& pal = option.palette;
    if (selected) {
      // With row select the band starts at the caption and leaves the images uncovered.
      // QRect::right() is the last pixel inside, hence the + 1: from 40 to 199 the band is 160
      // wide.
      const QRect band = tree_->rowSelect_ ? QRect(textRect.left(), r.top(), r.right() - textRect.left() + 1, r.height())
                                           : textRect;
      painter->fillRect(band, pal.brush(QPalette::Highlight));
      painter->setPen(pal.color(QPalette::HighlightedText));
    } else {
      painter->setPen(pal.color(QPalette::Text));
    }
    painter->drawText(textRect.adjusted(kTextPadding, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter->restore();
  }
  // Must add up the same parts as paint and DisplayRect, otherwise captions are cut off or clicks
  // miss them.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    TTreeNode* node = NodeOf(index);
    const int w = node ? QFontMetrics(option.font).horizontalAdvance(Q(node->text_)) : 0;
    return QSize(tree_->StateWidth() + tree_->ImageWidth() + w + 2 * kTextPadding, tree_->ItemHeight());
  }

 private:
  TCustomTreeView* tree_;
};

// The viewport's mouse events: a left press on a check box toggles it, then every press,
// release and move reaches the control's mouse events in client coordinates.
class TreeMouse : public QObject {
 public:
  // Being a child of the viewport, the filter is destroyed together with it.
  TreeMouse(TCustomTreeView* tree, QWidget* viewport) : QObject(viewport), tree_(tree) {}
  // Runs before the view handles the event, so during MouseDown the view has not yet applied the
  // click to the selection.
  bool eventFilter(QObject* watched, QEvent* e) override {
    using namespace Vcl::Controls;
    const QEvent::Type t = e->type();
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonDblClick && t != QEvent::MouseButtonRelease &&
        t != QEvent::MouseMove)
      return false;
    // A handler may close the form and so destroy the viewport, and this filter with it. After a
    // handler has run, only local variables may be used, which is why tree_ is copied below.
    QPointer<QObject> alive(watched);
    auto* m = static_cast<QMouseEvent*>(e);
    const QPoint p = m->position().toPoint();
    // On a release buttons() no longer contains the released button, so button() is added to keep
    // it in the shift state.
    System::Classes::TShiftState shift = ShiftStateOf(int(m->modifiers()), int(m->buttons() | m->button()));
    const TMouseButton b = m->button() == Qt::RightButton ? mbRight : m->button() == Qt::MiddleButton ? mbMiddle : mbLeft;
    TCustomTreeView* tree = tree_;
    Guarded(tree, [&] {
      switch (t) {
        case QEvent::MouseButtonPress:
        // The second press of a quick pair arrives as a double click, so it has to toggle as well:
        // two fast clicks bring the box back to where it was.
        case QEvent::MouseButtonDblClick:
          if (m->button() == Qt::LeftButton && tree->checkBoxes_) {
            TTreeNode* node = tree->GetNodeAt(p.x(), p.y());
            if (node && tree->GetHitTestInfoAt(p.x(), p.y()).Contains(htOnStateIcon)) tree->ToggleCheckBox(node);
          }
          if (t == QEvent::MouseButtonDblClick) {
            shift << System::Classes::ssDouble;
            tree->DblClick();
          }
          if (alive) tree->MouseDown(b, shift, p.x(), p.y());
          break;
        case QEvent::MouseButtonRelease: tree->MouseUp(b, shift, p.x(), p.y()); break;
        default: tree->MouseMove(shift, p.x(), p.y()); break;
      }
    });
    // True stops Qt from passing the event on to a viewport that no longer exists; otherwise the
    // view goes on with its own handling.
    return !alive;
  }

 private:
  TCustomTreeView* tree_;
};

namespace {

// Null while the control has no window. Setters then just store their value, and InitWidget
// applies it when the window is made.
QTreeView* ViewOf(const TCustomTreeView* tree) { return qobject_cast<QTreeView*>(tree->QtWidget()); }

}  // namespace

// ---------------------------------------------------------------------------
// TTreeNode

TTreeNode::TTreeNode(TTreeNodes* owner, TTreeNode* parent, const UnicodeString& text, void* data)
    : owner_(owner), parent_(parent), text_(text), data_(data) {}

// Deletes the whole subtree, children first. It does not take the node out of its parent's vector,
// so the caller has to do that. The owner must still be alive, because Forget uses its node set
// and the control.
TTreeNode::~TTreeNode() {
  for (TTreeNode* child : children_) delete child;
  children_.clear();
  owner_->Forget(this);
}

TCustomTreeView* TTreeNode::TreeView() const { return owner_->owner_; }

void TTreeNode::SetText(const UnicodeString& text) {
  text_ = text;
  TreeView()->NodeChanged(this);
}

TTreeNode* TTreeNode::Item(int index) const {
  if (index < 0 || index >= Count()) IndexError(index);
  return children_[size_t(index)];
}

int TTreeNode::Level() const {
  int level = 0;
  for (const TTreeNode* p = parent_; p; p = p->parent_) ++level;
  return level;
}

void TTreeNode::SetImageIndex(int index) {
  imageIndex_ = index;
  TreeView()->NodeChanged(this);
}

void TTreeNode::SetSelectedIndex(int index) {
  selectedIndex_ = index;
  TreeView()->NodeChanged(this);
}

// The state image index sits in bits 12 to 15: a state of 0x2000 gives 2. Zero bits mean no state
// image and give -1.
int TTreeNode::StateIndex() const {
  const UINT bits = (state_ & TVIS_STATEIMAGEMASK) >> 12;
  return bits ? int(bits) : -1;
}

// Replaces the four index bits and keeps the rest: index 3 stores 0x3000. Zero or a negative index
// leaves the node without a state image.
void TTreeNode::SetStateIndex(int index) {
  state_ &= ~TVIS_STATEIMAGEMASK;
  if (index > 0) state_ |= IndexToStateImageMask(UINT(index) & 0xF);
  TreeView()->NodeChanged(this);
}

// Goes through the control because selecting one node changes the others too.
void TTreeNode::SetSelected(bool selected) { TreeView()->NodeSelected(this, selected); }

void TTreeNode::SetExpanded(bool expanded) {
  if (expanded_ == expanded) return;
  // Set before NodeExpanded, which pushes this field to the view.
  expanded_ = expanded;
  TreeView()->NodeExpanded(this);
}

void TTreeNode::Expand(bool recurse) {
  SetExpanded(true);
  if (recurse)
    for (TTreeNode* c : children_) c->Expand(true);
}

void TTreeNode::Collapse(bool recurse) {
  SetExpanded(false);
  if (recurse)
    for (TTreeNode* c : children_) c->Collapse(true);
}

TTreeNode* TTreeNode::GetNextSibling() const {
  const std::vector<TTreeNode*>& s = owner_->SiblingsOf(parent_);
  return size_t(index_ + 1) < s.size() ? s[size_t(index_ + 1)] : nullptr;
}

TTreeNode* TTreeNode::GetPrevSibling() const {
  return index_ > 0 ? owner_->SiblingsOf(parent_)[size_t(index_ - 1)] : nullptr;
}

// Walks depth first, in the order of a fully expanded tree: the first child, else the next sibling
// of the node or of its nearest ancestor that has one. With A holding A1 and A2, followed by B,
// the order is A, A1, A2, B, null.
TTreeNode* TTreeNode::GetNext() const {
  if (!children_.empty()) return children_.front();
  for (const TTreeNode* n = this; n; n = n->parent_)
    if (TTreeNode* s = n->GetNextSibling()) return s;
  return nullptr;
}

// Tells whether every ancestor is expanded. A node scrolled out of the window still counts as
// visible.
bool TTreeNode::IsVisible() const {
  for (const TTreeNode* p = parent_; p; p = p->parent_)
    if (!p->expanded_) return false;
  return true;
}

TRect TTreeNode::DisplayRect(bool textOnly) const {
  TCustomTreeView* tree = TreeView();
  TRect row = tree->RowRect(this);
  if (row.IsEmpty()) return TRect();
  if (!textOnly) return TRect(0, row.Top, tree->ClientRect().Right, row.Bottom);
  // The caption starts after the state slot and the image: a row at 38 with check boxes (16) and
  // 16-pixel images (16 + 2) has its text rectangle at 72.
  const int left = row.Left + tree->StateWidth() + tree->ImageWidth();
  int width = 0;
  // Fonts cannot be measured without a window system; the width is then 0 and the rectangle just
  // the padding, 4 pixels.
  if (Vcl::Loop::HaveWindowSystem()) width = QFontMetrics(tree->Font()->ToQFont()).horizontalAdvance(Q(text_));
  return TRect(left, row.Top, left + width + 2 * kTextPadding, row.Bottom);
}

void TTreeNode::Delete() { owner_->Delete(this); }

// ---------------------------------------------------------------------------
// TTreeNodes

TTreeNodes::~TTreeNodes() {
  // Runs in the destructor's body, while all_ still exists, because each node's destructor calls
  // Forget.
  for (TTreeNode* n : roots_) delete n;
  roots_.clear();
}

void TTreeNodes::Clear() {
  TreeModel* model = owner_->model_;
  if (model) model->BeginReset();
  std::vector<TTreeNode*> roots;
  // roots_ is empty before the first node is deleted, so nothing can reach a half-deleted tree
  // through it.
  roots.swap(roots_);
  for (TTreeNode* n : roots) delete n;
  owner_->selected_ = nullptr;
  if (model) model->EndReset();
}

TTreeNode* TTreeNodes::Insert(TTreeNode* parent, const UnicodeString& text, void* data) {
  // Stops a node of another tree from becoming the parent, which would mix the ownership of two
  // trees.
  if (parent && !GetNode(parent->ItemId())) throw System::Classes::EListError(u"Node is not in this tree");
  std::vector<TTreeNode*>& siblings = SiblingsOf(parent);
  auto* node = new TTreeNode(this, parent, text, data);
  // The new node becomes the last sibling. Its index must be set before BeginInsert, which
  // announces that row.
  node->index_ = int(siblings.size());
  // With check boxes on, a new node starts unchecked instead of without a state image.
  if (owner_->checkBoxes_) node->state_ = IndexToStateImageMask(1);
  TreeModel* model = owner_->model_;
  if (model) model->BeginInsert(parent, node->index_);
  siblings.push_back(node);
  all_.insert(node);
  if (model) model->EndInsert();
  // After EndInsert, because the view can expand a node only for rows it already knows.
  owner_->NodeAdded(node);
  return node;
}

// The sibling only selects the level; the node goes to the end of that level, not next to the
// sibling. Null adds a root node.
TTreeNode* TTreeNodes::AddObject(TTreeNode* sibling, const UnicodeString& text, void* data) {
  return Insert(sibling ? sibling->parent_ : nullptr, text, data);
}

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* parent, const UnicodeString& text, void* data) {
  return Insert(parent, text, data);
}

void TTreeNodes::Delete(TTreeNode* node) {
  // Null and nodes that are not in this tree are ignored.
  if (!node || !GetNode(node->ItemId())) return;
  TreeModel* model = owner_->model_;
  // Must come before the erase, while rows and index_ still agree. Qt may move the current item
  // here, and the connected signals then update nodes that all still exist.
  if (model) model->BeginRemove(node);
  std::vector<TTreeNode*>& siblings = SiblingsOf(node->parent_);
  siblings.erase(siblings.begin() + node->index_);
  // The siblings behind the gap move up one place, and their index_ must follow before the view
  // asks for rows again.
  RenumberNodes(siblings);
  delete node;
  if (model) model->EndRemove();
}

// The index counts all nodes depth first, collapsed ones included. It walks from the first node on
// each call, so a loop over the tree is much cheaper with GetNext.
TTreeNode* TTreeNodes::Item(int index) const {
  if (index < 0 || index >= Count()) IndexError(index);
  TTreeNode* n = GetFirstNode();
  for (int i = 0; i < index; ++i) n = n->GetNext();
  return n;
}

// A handle is the node's address. It is looked up in the set without being dereferenced, so an
// unknown value gives null instead of a crash.
TTreeNode* TTreeNodes::GetNode(HTREEITEM item) const {
  auto* node = reinterpret_cast<TTreeNode*>(item);
  return all_.count(node) ? node : nullptr;
}

void TTreeNodes::EndUpdate() {
  // A surplus EndUpdate is ignored, so the counter does not go below zero.
  if (updates_ > 0) --updates_;
}

// Called from the node's destructor, so neither the set nor selected_ keeps a pointer to a freed
// node.
void TTreeNodes::Forget(TTreeNode* node) {
  all_.erase(node);
  if (owner_->selected_ == node) owner_->selected_ = nullptr;
}

// ---------------------------------------------------------------------------
// TCustomTreeView

void TTreeView::Publish(System::Typinfo::TPublisher<TTreeView>& p) {
  constexpr Vcl::Controls::TAnchors anchors = Vcl::Controls::TAnchors() << Vcl::Controls::akLeft << Vcl::Controls::akTop;
  p.Prop(u"Align", &TTreeView::Align, &TTreeView::SetAlign).Default(Vcl::Controls::alNone);
  p.Prop(u"Anchors", &TTreeView::Anchors, &TTreeView::SetAnchors).Default(anchors);
  p.Prop(u"Color", &TTreeView::Color, &TTreeView::SetColor).Type(u"TColor").Default(Vcl::Graphics::clWindow);
  p.Prop(u"Enabled", &TTreeView::Enabled, &TTreeView::SetEnabled).Default(true);
  p.Prop(u"Font", &TTreeView::Font, &TTreeView::SetFont);
  p.Prop(u"HideSelection", &TTreeView::HideSelection, &TTreeView::SetHideSelection).Default(true);
  p.Prop(u"HotTrack", &TTreeView::HotTrack, &TTreeView::SetHotTrack).Default(false);
  p.Prop(u"Images", &TTreeView::Images, &TTreeView::SetImages);
  p.Prop(u"Indent", &TTreeView::Indent, &TTreeView::SetIndent);
  p.Prop(u"MultiSelect", &TTreeView::MultiSelect, &TTreeView::SetMultiSelect).Default(false);
  p.Prop(u"ParentColor", &TTreeView::ParentColor, &TTreeView::SetParentColor).Default(false);
  p.Prop(u"ParentFont", &TTreeView::ParentFont, &TTreeView::SetParentFont).Default(true);
  p.Prop(u"PopupMenu", &TTreeView::PopupMenu, &TTreeView::SetPopupMenu);
  p.Prop(u"ReadOnly", &TTreeView::ReadOnly, &TTreeView::SetReadOnly).Default(false);
  p.Prop(u"RowSelect", &TTreeView::RowSelect, &TTreeView::SetRowSelect).Default(false);
  p.Prop(u"ShowHint", &TTreeView::ShowHint, &TTreeView::SetShowHint);
  p.Prop(u"SortType", &TTreeView::SortType, &TTreeView::SetSortType).Default(stNone);
  p.Prop(u"StateImages", &TTreeView::StateImages, &TTreeView::SetStateImages);
  p.Prop(u"TabOrder", &TTreeView::TabOrder, &TTreeView::SetTabOrder).Type(u"TTabOrder").Default(-1);
  // Agrees with the constructor, which turns TabStop on.
  p.Prop(u"TabStop", &TTreeView::TabStop, &TTreeView::SetTabStop).Default(true);
  p.Prop(u"Visible", &TTreeView::Visible, &TTreeView::SetVisible).Default(true);
  p.Prop(u"OnClick", &TTreeView::OnClick, &TTreeView::SetOnClick);
  p.Prop(u"OnDblClick", &TTreeView::OnDblClick, &TTreeView::SetOnDblClick);
  p.Prop(u"OnKeyDown", &TTreeView::OnKeyDown, &TTreeView::SetOnKeyDown).Type(u"TKeyEvent");
  p.Prop(u"OnMouseDown", &TTreeView::OnMouseDown, &TTreeView::SetOnMouseDown).Type(u"TMouseEvent");
  p.Prop(u"OnMouseMove", &TTreeView::OnMouseMove, &TTreeView::SetOnMouseMove).Type(u"TMouseMoveEvent");
  p.Prop(u"OnMouseUp", &TTreeView::OnMouseUp, &TTreeView::SetOnMouseUp).Type(u"TMouseEvent");
}

TCustomTreeView::TCustomTreeView(TComponent* owner) : TWinControl(owner), items_(new TTreeNodes(this)) {
  SetBounds(0, 0, 121, 97);
  SetTabStop(true);
}

TCustomTreeView::~TCustomTreeView() {
  // The window goes first, so that model and view let go of the nodes before these are freed. The
  // nodes go while the control's fields still exist, since Forget writes to selected_.
  DestroyHandle();
  delete items_;
}

void TCustomTreeView::SetSelected(TTreeNode* node) {
  if (node) {
    node->SetSelected(true);
    return;
  }
  // Null clears the whole selection, not just the node in selected_.
  for (const TTreeNode* n : items_->all_) const_cast<TTreeNode*>(n)->selected_ = false;
  selected_ = nullptr;
  PushSelection();
}

int TCustomTreeView::SelectionCount() const {
  return int(std::count_if(items_->all_.begin(), items_->all_.end(), [](const TTreeNode* n) { return n->selected_; }));
}

void TCustomTreeView::SetReadOnly(bool v) { readOnly_ = v; }

void TCustomTreeView::SetRowSelect(bool v) {
  rowSelect_ = v;
  RepaintItems();
}

void TCustomTreeView::SetHotTrack(bool v) {
  hotTrack_ = v;
  RepaintItems();
}

void TCustomTreeView::SetMultiSelect(bool v) {
  multiSelect_ = v;
  if (QTreeView* view = ViewOf(this))
    view->setSelectionMode(v ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void TCustomTreeView::SetHideSelection(bool v) {
  hideSelection_ = v;
  RepaintItems();
}

void TCustomTreeView::SetIndent(int v) {
  indent_ = std::max(0, v);
  if (QTreeView* view = ViewOf(this)) view->setIndentation(indent_);
}

void TCustomTreeView::SetSortType(TSortType v) {
  sortType_ = v;
  // Sorts the whole tree by caption at once; the other values are just stored.
  if (v == stText || v == stBoth) AlphaSort(true);
}

void TCustomTreeView::AlphaSort(bool recurse) {
  // A reset, because rows may move on every level at once.
  if (model_) model_->BeginReset();
  auto sort = [&](auto& self, std::vector<TTreeNode*>& nodes) -> void {
    // Stable, so nodes with equal captions keep their order.
    std::stable_sort(nodes.begin(), nodes.end(),
                     [](const TTreeNode* a, const TTreeNode* b) { return System::Sysutils::AnsiCompareText(a->text_, b->text_) < 0; });
    RenumberNodes(nodes);
    if (recurse)
      for (TTreeNode* n : nodes) self(self, n->children_);
  };
  sort(sort, items_->roots_);
  if (model_) model_->EndReset();
  // The reset makes the view forget what was expanded and selected; the nodes still know, and both
  // are pushed back from them.
  NodesReordered();
}

void TCustomTreeView::SetImages(TCustomImageList* list) {
  if (images_) images_->RemoveFreeNotification(this);
  images_ = list;
  // The list belongs to someone else. The free notification lets Notification clear the pointer
  // when the list is destroyed.
  if (list) list->FreeNotification(this);
  RepaintItems();
}

void TCustomTreeView::SetStateImages(TCustomImageList* list) {
  if (stateImages_) stateImages_->RemoveFreeNotification(this);
  stateImages_ = list;
  if (list) list->FreeNotification(this);
  RepaintItems();
}

void TCustomTreeView::Notification(TComponent* component, System::Classes::TOperation operation) {
  TWinControl::Notification(component, operation);
  if (operation != System::Classes::opRemove) return;
  // Two separate tests, since one list may serve as both images and state images.
  if (component == images_) images_ = nullptr;
  if (component == stateImages_) stateImages_ = nullptr;
}

void TCustomTreeView::FullExpand() {
  for (TTreeNode* n : std::vector<TTreeNode*>(items_->roots_)) n->Expand(true);
}

void TCustomTreeView::FullCollapse() {
  for (TTreeNode* n : std::vector<TTreeNode*>(items_->roots_)) n->Collapse(true);
}

// At least 18 pixels, else the font height plus 2: a font 20 high gives 22. The delegate uses this
// too, so rows have the same height with and without a window.
int TCustomTreeView::ItemHeight() const {
  if (!Vcl::Loop::HaveWindowSystem()) return 18;
  return std::max(18, QFontMetrics(Font()->ToQFont()).height() + 2);
}

// Check boxes take precedence over state images, as in painting.
int TCustomTreeView::StateWidth() const {
  if (checkBoxes_) return kStateSlot;
  return stateImages_ ? stateImages_->Width() : 0;
}

int TCustomTreeView::ImageWidth() const { return images_ ? images_->Width() + kImageSpacing : 0; }

TRect TCustomTreeView::ClientRect() const {
  if (QTreeView* view = ViewOf(this)) {
    const QSize s = view->viewport()->size();
    return TRect(0, 0, s.width(), s.height());
  }
  // Without a window 4 pixels are taken off each dimension: the initial 121 by 97 gives 117 by 93.
  return TRect(0, 0, std::max(0, Width() - 4), std::max(0, Height() - 4));
}

// The rows from top to bottom, leaving out what lies under collapsed nodes, so a node's position
// here is its row number.
std::vector<TTreeNode*> TCustomTreeView::VisibleNodes() const {
  std::vector<TTreeNode*> out;
  auto walk = [&](auto& self, const std::vector<TTreeNode*>& nodes) -> void {
    for (TTreeNode* n : nodes) {
      out.push_back(n);
      if (n->expanded_) self(self, n->children_);
    }
  };
  walk(walk, items_->roots_);
  return out;
}

TRect TCustomTreeView::RowRect(const TTreeNode* node) const {
  if (!node || !node->IsVisible()) return TRect();
  if (QTreeView* view = ViewOf(this)) {
    const QRect r = view->visualRect(model_->IndexOf(node));
    if (r.isEmpty()) return TRect();
    // QRect's right and bottom are the last pixels inside, TRect's lie just past the end, hence
    // the + 1.
    return TRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
  }
  const std::vector<TTreeNode*> rows = VisibleNodes();
  const auto it = std::find(rows.begin(), rows.end(), node);
  const int top = int(it - rows.begin()) * ItemHeight();
  // Root nodes are indented one step as well, which leaves room for their button. With an indent
  // of 19, a level 1 node in the third row gets left 38, top 36 and bottom 54.
  return TRect(indent_ * (node->Level() + 1), top, ClientRect().Right, top + ItemHeight());
}

TRect TCustomTreeView::CheckBoxRect(const TTreeNode* node) const {
  const TRect row = RowRect(node);
  if (row.IsEmpty() || StateWidth() == 0) return TRect();
  return TRect(row.Left, row.Top, row.Left + StateWidth(), row.Bottom);
}

TTreeNode* TCustomTreeView::GetNodeAt(int x, int y) const {
  const TRect client = ClientRect();
  if (x < 0 || y < 0 || x >= client.Right || y >= client.Bottom) return nullptr;
  if (QTreeView* view = ViewOf(this)) return NodeOf(view->indexAt(QPoint(x, y)));
  for (TTreeNode* n : VisibleNodes()) {
    const TRect r = RowRect(n);
    // Only y decides, so a point in the indent or right of the caption finds the row's node too;
    // GetHitTestInfoAt tells these places apart.
    if (y >= r.Top && y < r.Bottom) return n;
  }
  return nullptr;
}

THitTests TCustomTreeView::GetHitTestInfoAt(int x, int y) const {
  THitTests h;
  const TRect client = ClientRect();
  if (y < 0) h << htAbove;
  if (y >= client.Bottom) h << htBelow;
  if (x < 0) h << htToLeft;
  if (x >= client.Right) h << htToRight;
  // Outside the client area two answers can combine: (-1, -1) is both above and to the left.
  if (!h.Empty()) return h;
  TTreeNode* node = GetNodeAt(x, y);
  if (!node) return h << htNowhere;
  const TRect row = RowRect(node);
  // Limits of the slots, following the painting order. With row.Left 38, check boxes and 16-pixel
  // images, x from 38 to 53 is the state icon, 54 to 71 the image, and the label starts at 72.
  const int state = row.Left + StateWidth(), image = state + ImageWidth();
  const TRect text = node->DisplayRect(true);
  if (x < row.Left) {
    // The button fills the one indent step directly left of the row; anything further left, or a
    // node without children, is plain indent.
    h << (node->HasChildren() && x >= row.Left - indent_ ? htOnButton : htOnIndent);
  } else if (x < state) {
    h << htOnStateIcon << htOnItem;
  } else if (x < image) {
    h << htOnIcon << htOnItem;
  } else if (x < text.Right) {
    h << htOnLabel << htOnItem;
  } else {
    h << htOnRight;
  }
  return h;
}

void TCustomTreeView::ToggleCheckBox(TTreeNode* node) {
  const UINT bits = node->state_ & TVIS_STATEIMAGEMASK;
  // State 1 becomes 2 and any other value becomes 1, so 0x1000 turns into 0x2000; the other state
  // bits are kept.
  node->state_ = (node->state_ & ~TVIS_STATEIMAGEMASK) |
                 IndexToStateImageMask(bits == IndexToStateImageMask(1) ? 2 : 1);
  NodeChanged(node);
}

void TCustomTreeView::KeyDown(WORD& key, System::Classes::TShiftState shift) {
  // The inherited handling comes first, so a key handler that sets the key to 0 prevents the
  // toggle.
  TWinControl::KeyDown(key, shift);
  if (key == VK_SPACE && checkBoxes_ && selected_) {
    ToggleCheckBox(selected_);
    // Marks the key as used up.
    key = 0;
  }
}

void TCustomTreeView::SetCheckBoxes(bool on) {
  if (checkBoxes_ == on) return;
  checkBoxes_ = on;
  // Nodes that already have a state image keep it. Switching off leaves the bits alone, so earlier
  // ticks are back when check boxes are switched on again.
  if (on)
    for (const TTreeNode* n : items_->all_)
      if (!(n->state_ & TVIS_STATEIMAGEMASK)) const_cast<TTreeNode*>(n)->state_ |= IndexToStateImageMask(1);
  RepaintItems();
}

void TCustomTreeView::Dispatch(void* message) {
  auto& m = *static_cast<Winapi::Messages::TMessage*>(message);
  auto bitsOf = [](const TTreeNode* n) {
    return (n->state_ & ~kOwnBits) | (n->selected_ ? TVIS_SELECTED : 0u) | (n->expanded_ ? TVIS_EXPANDED : 0u);
  };
  switch (m.Msg) {
    case TVM_GETITEMSTATE: {
      // The handle comes from the message, so it is checked against the tree before use; an
      // unknown one gives 0.
      const TTreeNode* n = items_->GetNode(reinterpret_cast<HTREEITEM>(m.WParam));
      m.Result = n ? LRESULT(bitsOf(n) & UINT(m.LParam)) : 0;
      return;
    }
    case TVM_GETITEMW: {
      auto* it = reinterpret_cast<TVITEMW*>(m.LParam);
      TTreeNode* n = it ? items_->GetNode(it->hItem) : nullptr;
      m.Result = n ? TRUE : FALSE;
      if (!n) return;
      if (it->mask & TVIF_STATE) it->state = bitsOf(n) & it->stateMask;
      if (it->mask & TVIF_IMAGE) it->iImage = n->imageIndex_;
      if (it->mask & TVIF_SELECTEDIMAGE) it->iSelectedImage = n->selectedIndex_;
      if (it->mask & TVIF_PARAM) it->lParam = LPARAM(reinterpret_cast<intptr_t>(n->data_));
      if ((it->mask & TVIF_TEXT) && it->pszText && it->cchTextMax > 0) {
        // Leaves room for the terminator: "Folder" with cchTextMax 4 is copied as "Fol" and a 0.
        const int len = std::min(n->text_.Length(), it->cchTextMax - 1);
        std::copy(n->text_.c_str(), n->text_.c_str() + len, it->pszText);
        it->pszText[len] = 0;
      }
      return;
    }
    case TVM_SETITEMW: {
      auto* it = reinterpret_cast<const TVITEMW*>(m.LParam);
      TTreeNode* n = it ? items_->GetNode(it->hItem) : nullptr;
      m.Result = n ? TRUE : FALSE;
      if (!n) return;
      // The fields are written directly, and the single NodeChanged at the end covers them all.
      if (it->mask & TVIF_TEXT) n->text_ = it->pszText ? UnicodeString(it->pszText) : UnicodeString();
      if (it->mask & TVIF_IMAGE) n->imageIndex_ = it->iImage;
      if (it->mask & TVIF_SELECTEDIMAGE) n->selectedIndex_ = it->iSelectedImage;
      if (it->mask & TVIF_PARAM) n->data_ = reinterpret_cast<void*>(it->lParam);
      if (it->mask & TVIF_STATE) {
        // Bits outside stateMask keep their value: state 0x2000 with mask 0xF000 ticks the box and
        // leaves the selection alone.
        const UINT bits = (bitsOf(n) & ~it->stateMask) | (it->state & it->stateMask);
        n->state_ = bits & ~kOwnBits;
        // These two go through the setters, because the view has to be told and other nodes may
        // lose their selection.
        if (it->stateMask & TVIS_SELECTED) n->SetSelected(bits & TVIS_SELECTED);
        if (it->stateMask & TVIS_EXPANDED) n->SetExpanded(bits & TVIS_EXPANDED);
      }
      NodeChanged(n);
      return;
    }
    case WM_STYLECHANGED:
      // GWL_STYLE is negative and WParam unsigned, so the value is converted back through a signed
      // type before comparing. Check boxes follow the window style here, and the message still
      // goes on to the base class.
      if (int(intptr_t(m.WParam)) == GWL_STYLE)
        if (auto* s = reinterpret_cast<const STYLESTRUCT*>(m.LParam)) SetCheckBoxes(s->styleNew & TVS_CHECKBOXES);
      break;
    default: break;
  }
  TWinControl::Dispatch(message);
}

void TCustomTreeView::CreateParams(Vcl::Controls::TCreateParams& params) {
  TWinControl::CreateParams(params);
  // Expresses the fields as window style bits. CreateWidget does not read them; it and InitWidget
  // use the fields.
  params.Style |= TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT;
  if (!readOnly_) params.Style |= TVS_EDITLABELS;
  if (!hideSelection_) params.Style |= TVS_SHOWSELALWAYS;
  if (hotTrack_) params.Style |= TVS_TRACKSELECT;
  if (rowSelect_) params.Style |= TVS_FULLROWSELECT;
  if (checkBoxes_) params.Style |= TVS_CHECKBOXES;
  params.ExStyle |= Vcl::Controls::WS_EX_CLIENTEDGE;
}

QWidget* TCustomTreeView::CreateWidget(const Vcl::Controls::TCreateParams&, QWidget* parent) {
  auto* view = new VclWidget<QTreeView>(this, parent);
  // TreeMouse delivers the viewport's mouse events to the control instead.
  view->routesMouse = false;
  view->setHeaderHidden(true);
  // Lets Qt measure one row for all; it holds because sizeHint returns ItemHeight for each node.
  view->setUniformRowHeights(true);
  view->setRootIsDecorated(true);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // setItemDelegate takes no ownership, so the view is made the delegate's parent; the model below
  // is freed the same way.
  view->setItemDelegate(new TreeDelegate(this, view));
  model_ = new TreeModel(this, view);
  view->setModel(model_);
  // Without tracking, moves would arrive only while a button is down, and OnMouseMove would miss
  // the rest.
  view->viewport()->setMouseTracking(true);
  view->viewport()->installEventFilter(new TreeMouse(this, view->viewport()));
  // Carries the user's expanding back into the node. While syncing_ is set, the change came from
  // the nodes and must not be written back.
  QObject::connect(view, &QTreeView::expanded, view, [this](const QModelIndex& i) {
    if (!syncing_ && i.isValid()) NodeOf(i)->expanded_ = true;
  });
  QObject::connect(view, &QTreeView::collapsed, view, [this](const QModelIndex& i) {
    if (!syncing_ && i.isValid()) NodeOf(i)->expanded_ = false;
  });
  // Fetched after setModel, which gives the view a new selection model; signals connected earlier
  // would belong to the old one.
  QItemSelectionModel* sel = view->selectionModel();
  QObject::connect(sel, &QItemSelectionModel::selectionChanged, view,
                   [this](const QItemSelection& on, const QItemSelection& off) {
                     if (syncing_) return;
                     for (const QModelIndex& i : off.indexes()) NodeOf(i)->selected_ = false;
                     for (const QModelIndex& i : on.indexes()) NodeOf(i)->selected_ = true;
                   });
  // selected_ follows the view's current item, while the selected_ flags of the nodes follow its
  // selection. An invalid index sets it to null.
  QObject::connect(sel, &QItemSelectionModel::currentChanged, view, [this](const QModelIndex& current) {
    if (!syncing_) selected_ = NodeOf(current);
  });
  return view;
}

void TCustomTreeView::InitWidget() {
  QTreeView* view = ViewOf(this);
  view->setIndentation(indent_);
  view->setSelectionMode(multiSelect_ ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
  // A new view starts collapsed and without a selection, while the nodes may hold both from before
  // or from an earlier window.
  PushExpansion(nullptr);
  PushSelection();
}

void TCustomTreeView::DestroyWnd() {
  // The model belongs to the view and lives until the view is gone. It is cut off from the nodes
  // first, and model_ is cleared so later changes do not reach it.
  if (model_) model_->Detach();
  model_ = nullptr;
  TWinControl::DestroyWnd();
}

QModelIndex TCustomTreeView::IndexOf(const TTreeNode* node) const { return model_ ? model_->IndexOf(node) : QModelIndex(); }

void TCustomTreeView::RepaintItems() {
  if (QTreeView* view = ViewOf(this)) {
    // A new layout, not just a repaint, because images and check boxes change the width of the
    // rows.
    view->doItemsLayout();
    view->viewport()->update();
  }
}

void TCustomTreeView::PushSelection() {
  QTreeView* view = ViewOf(this);
  if (!view || !model_) return;
  // Keeps the selection signals from writing into the nodes while these are being read.
  syncing_ = true;
  QItemSelection s;
  for (const TTreeNode* n : items_->all_)
    if (n->selected_) s.select(IndexOf(n), IndexOf(n));
  view->selectionModel()->select(s, QItemSelectionModel::ClearAndSelect);
  // NoUpdate moves the current item without touching the selection just made. With selected_ null
  // the index is invalid and the view has no current item.
  view->selectionModel()->setCurrentIndex(IndexOf(selected_), QItemSelectionModel::NoUpdate);
  syncing_ = false;
  // The delegate paints from the nodes' flags, so the rows are redrawn even if Qt sees no change
  // in its own selection.
  view->viewport()->update();
}

// Expansion is kept by the view, not by the model, so it has to be pushed. A node pushes just its
// own state; null pushes the whole tree, including nodes under collapsed parents.
void TCustomTreeView::PushExpansion(TTreeNode* from) {
  QTreeView* view = ViewOf(this);
  if (!view || !model_) return;
  syncing_ = true;
  auto walk = [&](auto& self, const std::vector<TTreeNode*>& nodes) -> void {
    for (TTreeNode* n : nodes) {
      view->setExpanded(IndexOf(n), n->expanded_);
      self(self, n->children_);
    }
  };
  if (from) {
    view->setExpanded(IndexOf(from), from->expanded_);
  } else {
    walk(walk, items_->roots_);
  }
  syncing_ = false;
}

void TCustomTreeView::NodeAdded(TTreeNode* node) {
  // A node can be marked expanded before it has children, so its state is pushed again once there
  // is a row to show.
  if (node->parent_ && node->parent_->expanded_) PushExpansion(node->parent_);
}

void TCustomTreeView::NodeChanged(TTreeNode* node) {
  if (model_) model_->Changed(node);
}

void TCustomTreeView::NodeExpanded(TTreeNode* node) { PushExpansion(node); }

void TCustomTreeView::NodeSelected(TTreeNode* node, bool selected) {
  if (selected) {
    // Selecting from code makes this the only selected node; several at once come from the user
    // through the view's signals. Deselecting touches this node alone.
    for (const TTreeNode* n : items_->all_) const_cast<TTreeNode*>(n)->selected_ = false;
    node->selected_ = true;
    selected_ = node;
  } else {
    node->selected_ = false;
    if (selected_ == node) selected_ = nullptr;
  }
  PushSelection();
}

void TCustomTreeView::NodesReordered() {
  PushExpansion(nullptr);
  PushSelection();
}

}  // namespace Vcl::Comctrls
