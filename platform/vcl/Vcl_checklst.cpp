/*
 * Extends the list box with a check box, a state and an enabled flag per item. states_ runs
 * parallel to Items; readers cope with it being shorter, and setters bring it to the item count
 * before writing. CreateWidget attaches two helpers to the Qt list: CheckListDelegate paints rows
 * through DrawItem on canvas_, and CheckListMouse turns presses in the check column into
 * ToggleItem, as KeyDown does for the space key. ToggleItem goes on to ClickCheck, whereas
 * SetState called from code raises no OnClickCheck.
 */
#include "platform/vcl/Vcl_checklst.h"

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>

#include "platform/vcl/Vcl_loop.h"
#include "platform/vcl/Vcl_menus.h"
#include "platform/vcl/Vcl_widgets.h"

namespace Vcl::Checklst {

using Vcl::Loop::Guarded;
using namespace Vcl::Stdctrls;

// Paints the items through the control's DrawItem.
class CheckListDelegate : public QStyledItemDelegate {
 public:
  CheckListDelegate(TCustomCheckListBox* box, QObject* parent) : QStyledItemDelegate(parent), box_(box) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QRect& r = option.rect;
    // QRect's right() and bottom() name the last pixel while TRect ends one past it, hence the +
    // 1. A row of 100 x 16 at (0, 0) gives a text rectangle from CheckWidth() to 100 and from 0 to
    // 16.
    TRect text(r.left() + box_->CheckWidth(), r.top(), r.right() + 1, r.bottom() + 1);
    TOwnerDrawState state;
    bool selected = option.state & QStyle::State_Selected;
    if (selected) state << odSelected;
    if (option.state & QStyle::State_HasFocus) state << odFocused;
    if (!box_->Enabled()) state << odDisabled;
    // A grayed item gets no odChecked; a row without an entry in states_ counts as not checked.
    if (index.row() < int(box_->states_.size()) && box_->states_[size_t(index.row())].state == cbChecked)
      state << odChecked;
    Vcl::Graphics::TCanvas* c = box_->canvas_;
    // One canvas serves all rows and DrawItem can leave its brush clear, so font and brush are set
    // anew for each row.
    c->SetFont(box_->Font());
    c->Brush()->SetStyle(Vcl::Graphics::bsSolid);
    c->Brush()->SetColor(selected ? Vcl::Graphics::clHighlight : box_->Color());
    if (selected) c->Font()->SetColor(Vcl::Graphics::clHighlightText);
    // Qt uses this painter beyond the row, so changes made to it while drawing are undone
    // afterwards.
    painter->save();
    c->BeginPaint(painter);
    Guarded(box_, [&] { box_->DrawItem(index.row(), text, state); });
    c->EndPaint();
    painter->restore();
  }

 private:
  TCustomCheckListBox* box_;
};

// A press on an item's check box toggles it.
class CheckListMouse : public QObject {
 public:
  CheckListMouse(TCustomCheckListBox* box, QListWidget* list) : QObject(list), box_(box), list_(list) {}
  // Watches the viewport, whose coordinates indexAt and visualRect use. It returns false on every
  // path, so the list still receives the press and does its own selecting.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::MouseButtonPress) return false;
    auto* m = static_cast<QMouseEvent*>(e);
    if (m->button() != Qt::LeftButton) return false;
    QPoint pos = m->position().toPoint();
    QModelIndex index = list_->indexAt(pos);
    // The check column is the leftmost CheckWidth() pixels of the row; a press further right, or
    // where there is no row, toggles nothing.
    if (!index.isValid() || pos.x() >= list_->visualRect(index).left() + box_->CheckWidth()) return false;
    // The line clicked becomes current before its toggle is reported, as the press selects it.
    Guarded(box_, [&] {
      if (box_->ItemIndex() != index.row()) box_->SetItemIndex(index.row());
      box_->ToggleItem(index.row());
    });
    return false;
  }

 private:
  TCustomCheckListBox* box_;
  QListWidget* list_;
};

void TCheckListBox::Publish(System::Typinfo::TPublisher<TCheckListBox>& p) {
  constexpr Vcl::Controls::TAnchors anchors = Vcl::Controls::TAnchors() << Vcl::Controls::akLeft << Vcl::Controls::akTop;
  p.Prop(u"Align", &TCheckListBox::Align, &TCheckListBox::SetAlign).Default(Vcl::Controls::alNone);
  p.Prop(u"AllowGrayed", &TCheckListBox::AllowGrayed, &TCheckListBox::SetAllowGrayed).Default(false);
  p.Prop(u"Anchors", &TCheckListBox::Anchors, &TCheckListBox::SetAnchors).Default(anchors);
  p.Prop(u"Color", &TCheckListBox::Color, &TCheckListBox::SetColor).Type(u"TColor").Default(Vcl::Graphics::clWindow);
  p.Prop(u"Enabled", &TCheckListBox::Enabled, &TCheckListBox::SetEnabled).Default(true);
  p.Prop(u"Font", &TCheckListBox::Font, &TCheckListBox::SetFont);
  p.Prop(u"ItemHeight", &TCheckListBox::ItemHeight, &TCheckListBox::SetItemHeight);
  p.Prop(u"Items", &TCheckListBox::Items, &TCheckListBox::SetItems);
  p.Prop(u"ParentColor", &TCheckListBox::ParentColor, &TCheckListBox::SetParentColor).Default(false);
  p.Prop(u"ParentFont", &TCheckListBox::ParentFont, &TCheckListBox::SetParentFont).Default(true);
  p.Prop(u"PopupMenu", &TCheckListBox::PopupMenu, &TCheckListBox::SetPopupMenu);
  p.Prop(u"ShowHint", &TCheckListBox::ShowHint, &TCheckListBox::SetShowHint);
  p.Prop(u"Sorted", &TCheckListBox::Sorted, &TCheckListBox::SetSorted).Default(false);
  p.Prop(u"Style", &TCheckListBox::Style, &TCheckListBox::SetStyle).Default(lbStandard);
  p.Prop(u"TabOrder", &TCheckListBox::TabOrder, &TCheckListBox::SetTabOrder).Type(u"TTabOrder").Default(-1);
  p.Prop(u"TabStop", &TCheckListBox::TabStop, &TCheckListBox::SetTabStop).Default(true);
  p.Prop(u"Visible", &TCheckListBox::Visible, &TCheckListBox::SetVisible).Default(true);
  p.Prop(u"OnClick", &TCheckListBox::OnClick, &TCheckListBox::SetOnClick);
  p.Prop(u"OnClickCheck", &TCheckListBox::OnClickCheck, &TCheckListBox::SetOnClickCheck);
  p.Prop(u"OnDblClick", &TCheckListBox::OnDblClick, &TCheckListBox::SetOnDblClick);
  p.Prop(u"OnDrawItem", &TCheckListBox::OnDrawItem, &TCheckListBox::SetOnDrawItem).Type(u"TDrawItemEvent");
  p.Prop(u"OnEnter", &TCheckListBox::OnEnter, &TCheckListBox::SetOnEnter);
  p.Prop(u"OnExit", &TCheckListBox::OnExit, &TCheckListBox::SetOnExit);
  p.Prop(u"OnKeyDown", &TCheckListBox::OnKeyDown, &TCheckListBox::SetOnKeyDown).Type(u"TKeyEvent");
  p.Prop(u"OnKeyPress", &TCheckListBox::OnKeyPress, &TCheckListBox::SetOnKeyPress).Type(u"TKeyPressEvent");
  p.Prop(u"OnKeyUp", &TCheckListBox::OnKeyUp, &TCheckListBox::SetOnKeyUp).Type(u"TKeyEvent");
}

TCustomCheckListBox::TCustomCheckListBox(TComponent* owner)
    : TCustomListBox(owner), canvas_(new Vcl::Graphics::TCanvas) {}

TCustomCheckListBox::~TCustomCheckListBox() {
  // The delegate paints with canvas_, so the widget has to go before the canvas is deleted.
  DestroyHandle();
  delete canvas_;
}

void TCustomCheckListBox::CheckIndex(int index) const {
  if (index < 0 || index >= Items()->Count())
    throw System::Classes::EListError(u"List index out of bounds (" + System::UnicodeString(index) + u")");
}

TCheckBoxState TCustomCheckListBox::State(int index) const {
  CheckIndex(index);
  return size_t(index) < states_.size() ? states_[size_t(index)].state : cbUnchecked;
}

void TCustomCheckListBox::SetState(int index, TCheckBoxState state) {
  CheckIndex(index);
  // CheckIndex has put index below the count, so after this resize the entry is sure to exist.
  states_.resize(size_t(Items()->Count()));
  states_[size_t(index)].state = state;
  RepaintItems();
}

bool TCustomCheckListBox::ItemEnabled(int index) const {
  CheckIndex(index);
  // An item without an entry counts as enabled.
  return size_t(index) >= states_.size() || states_[size_t(index)].enabled;
}

void TCustomCheckListBox::SetItemEnabled(int index, bool enabled) {
  CheckIndex(index);
  states_.resize(size_t(Items()->Count()));
  states_[size_t(index)].enabled = enabled;
  RepaintItems();
}

void TCustomCheckListBox::SetStyle(TListBoxStyle s) {
  style_ = s;
  RepaintItems();
}

void TCustomCheckListBox::SetOnDrawItem(TDrawItemEvent e) {
  onDrawItem_ = e;
  RepaintItems();
}

void TCustomCheckListBox::ItemsChanged(System::TObject* sender) {
  TCustomListBox::ItemsChanged(sender);
  states_.resize(size_t(Items()->Count()));
}

void TCustomCheckListBox::RepaintItems() {
  // Before the widget exists the cast yields null and there is nothing to repaint. The viewport
  // shows the rows, so it gets the update.
  if (auto* w = dynamic_cast<QListWidget*>(QtWidget())) w->viewport()->update();
}

void TCustomCheckListBox::ClickCheck() {
  if (onClickCheck_) onClickCheck_(this);
}

void TCustomCheckListBox::ToggleItem(int index) {
  // The range test stands before ItemEnabled, which throws for a bad index. A refused toggle
  // raises no event either.
  if (!Enabled() || index < 0 || index >= Items()->Count() || !ItemEnabled(index)) return;
  switch (State(index)) {
    // With AllowGrayed the cycle is unchecked, grayed, checked, unchecked. Without it grayed is
    // left out, yet an item that code has set to grayed still moves on to checked.
    case cbUnchecked: SetState(index, allowGrayed_ ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(index, cbUnchecked); break;
    case cbGrayed: SetState(index, cbChecked); break;
  }
  // Comes after the change, so a handler that reads State sees the new value.
  ClickCheck();
}

void TCustomCheckListBox::KeyDown(WORD& key, System::Classes::TShiftState shift) {
  TCustomListBox::KeyDown(key, shift);
  // key is tested after the inherited call, so if that sets it to 0 there is no toggle. Zeroing it
  // below marks the space as used up.
  if (key == VK_SPACE && ItemIndex() >= 0) {
    ToggleItem(ItemIndex());
    key = 0;
  }
}

// rect is the text part of the row; the check box goes into the CheckWidth() pixels to its left.
// Qt draws the box on the painter behind the canvas, so it is left out when there is none.
void TCustomCheckListBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
  auto* painter = static_cast<QPainter*>(canvas_->Handle());
  if (painter && index >= 0 && index < Items()->Count()) {
    TRect box(rect.Left - CheckWidth(), rect.Top, rect.Left, rect.Bottom);
    // Uses the control's colour even for a selected row, so the highlight covers the text part
    // only.
    painter->fillRect(QRect(box.Left, box.Top, box.Width(), box.Height()), Vcl::Graphics::ToQColor(Color()));
    QStyleOptionButton o;
    // At most 13 pixels, less in low rows: height 16 gives min(13, 14) = 13, height 12 gives 10,
    // and 2 or less gives 0.
    int size = std::min(13, std::max(0, rect.Height() - 2));
    o.rect = QRect(box.Left + (box.Width() - size) / 2, box.Top + (box.Height() - size) / 2, size, size);
    TCheckBoxState s = State(index);
    o.state = s == cbChecked ? QStyle::State_On : s == cbGrayed ? QStyle::State_NoChange : QStyle::State_Off;
    if (Enabled() && ItemEnabled(index)) o.state |= QStyle::State_Enabled;
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &o, painter, QtWidget());
  }
  if (onDrawItem_) {
    // The handler takes the place of the background and text below, but not of the check box,
    // which is already drawn.
    onDrawItem_(this, index, rect, state);
    return;
  }
  // Also replaces the highlight text colour, so a disabled row stays gray while selected.
  if (!ItemEnabled(index)) canvas_->Font()->SetColor(Vcl::Graphics::clGrayText);
  canvas_->FillRect(rect);
  if (index < 0 || index >= Items()->Count()) return;
  System::UnicodeString text = Items()->Strings(index);
  // Switched only after FillRect, which needs the solid brush; the text then leaves the filled
  // background as it is.
  canvas_->Brush()->SetStyle(Vcl::Graphics::bsClear);
  canvas_->TextOut(rect.Left + 2, rect.Top + (rect.Height() - canvas_->TextHeight(text)) / 2, text);
}

QWidget* TCustomCheckListBox::CreateWidget(const Vcl::Controls::TCreateParams& params, QWidget* parent) {
  QWidget* w = TCustomListBox::CreateWidget(params, parent);
  auto* list = static_cast<QListWidget*>(w);
  // Qt does not take ownership of a delegate, so the list is its parent and frees it; the filter
  // is tied to the list in the same way.
  list->setItemDelegate(new CheckListDelegate(this, list));
  list->viewport()->installEventFilter(new CheckListMouse(this, list));
  return w;
}

}  // namespace Vcl::Checklst
