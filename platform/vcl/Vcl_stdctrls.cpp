#include "platform/vcl/Vcl_stdctrls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_loop.h"
#include "platform/vcl/Vcl_menus.h"
#include "platform/vcl/Vcl_widgets.h"

namespace Vcl::Stdctrls {

using Vcl::Detail::Q;
using Vcl::Detail::U;
using Vcl::Detail::VclWidget;
using Vcl::Loop::Guarded;

namespace {

UnicodeString JoinLines(const TStrings* lines) {
  UnicodeString out;
  for (int i = 0; i < lines->Count(); ++i) {
    if (i) out += u"\r\n";
    out += lines->Strings(i);
  }
  return out;
}

QString ToQtLines(const UnicodeString& text) {
  QString s = Q(text);
  s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return s;
}

}  // namespace

// ---------------------------------------------------------------------------
TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner) {
  controlStyle_ << Vcl::Controls::csReplicatable;
  SetBounds(0, 0, 65, 17);
  SetParentColor(true);
}

void TCustomLabel::SetAutoSize(bool v) {
  if (v == autoSize_) return;
  autoSize_ = v;
  AdjustBounds();
}

void TCustomLabel::SetAlignment(TAlignment a) {
  alignment_ = a;
  Invalidate();
}

void TCustomLabel::SetLayout(Vcl::Stdctrls::TTextLayout l) {
  layout_ = l;
  Invalidate();
}

void TCustomLabel::SetTransparent(bool v) {
  transparent_ = v;
  Invalidate();
}

void TCustomLabel::SetWordWrap(bool v) {
  if (v == wordWrap_) return;
  wordWrap_ = v;
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool v) {
  showAccelChar_ = v;
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetFocusControl(TWinControl* c) {
  if (focusControl_) focusControl_->RemoveFreeNotification(this);
  focusControl_ = c;
  if (c) c->FreeNotification(this);
}

void TCustomLabel::Notification(TComponent* component, System::Classes::TOperation operation) {
  TGraphicControl::Notification(component, operation);
  if (operation == System::Classes::opRemove && focusControl_ && component == static_cast<TComponent*>(focusControl_))
    focusControl_ = nullptr;
}

UnicodeString TCustomLabel::DisplayText() const {
  return showAccelChar_ ? Vcl::Menus::StripHotkey(GetText()) : GetText();
}

void TCustomLabel::CMTextChanged(TMessage& m) {
  TGraphicControl::CMTextChanged(m);
  AdjustBounds();
}

void TCustomLabel::CMFontChanged(TMessage& m) {
  TGraphicControl::CMFontChanged(m);
  AdjustBounds();
}

void TCustomLabel::AdjustBounds() {
  if (!autoSize_ || ComponentState().Contains(System::Classes::csLoading)) return;
  Canvas()->SetFont(Font());
  UnicodeString text = DisplayText();
  int h = Canvas()->TextHeight(u"Wg");
  if (wordWrap_) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    QFontMetrics fm(Font()->ToQFont());
    QRect r = fm.boundingRect(QRect(0, 0, std::max(1, Width()), 100000), Qt::TextWordWrap, Q(text));
    SetBounds(Left(), Top(), Width(), std::max(h, r.height()));
    return;
  }
  int lines = 1;
  int w = 0;
  UnicodeString rest = text;
  for (;;) {
    int br = rest.Pos(u"\n");
    UnicodeString line = br ? rest.SubString(1, br - 1) : rest;
    if (!line.IsEmpty() && line[line.Length()] == u'\r') line = line.SubString(1, line.Length() - 1);
    w = std::max(w, Canvas()->TextWidth(line));
    if (!br) break;
    rest = rest.SubString(br + 1, rest.Length());
    ++lines;
  }
  int newLeft = Left();
  if (alignment_ == System::Classes::taRightJustify) newLeft = Left() + Width() - w;
  if (alignment_ == System::Classes::taCenter) newLeft = Left() + (Width() - w) / 2;
  SetBounds(newLeft, Top(), w, h * lines);
}

void TCustomLabel::Paint() {
  Vcl::Graphics::TCanvas* c = Canvas();
  c->SetFont(Font());
  if (!transparent_) {
    c->Brush()->SetColor(Color());
    c->FillRect(ClientRect());
  }
  QPainter* p = static_cast<QPainter*>(c->Handle());
  if (!p || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  p->save();
  p->setFont(Font()->ToQFont());
  p->setPen(Vcl::Graphics::ToQColor(Enabled() ? Font()->Color() : Vcl::Graphics::clGrayText));
  int flags = 0;
  switch (alignment_) {
    case System::Classes::taRightJustify: flags |= Qt::AlignRight; break;
    case System::Classes::taCenter: flags |= Qt::AlignHCenter; break;
    default: flags |= Qt::AlignLeft; break;
  }
  switch (layout_) {
    case tlCenter: flags |= Qt::AlignVCenter; break;
    case tlBottom: flags |= Qt::AlignBottom; break;
    default: flags |= Qt::AlignTop; break;
  }
  if (wordWrap_) flags |= Qt::TextWordWrap;
  p->drawText(QRect(0, 0, Width(), Height()), flags, ToQtLines(DisplayText()));
  p->restore();
}

// ---------------------------------------------------------------------------
TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
  controlStyle_ << Vcl::Controls::csFixedHeight;
  SetBounds(0, 0, 121, 21);
  SetColor(Vcl::Graphics::clWindow);
  SetTabStop(true);
}

void TCustomEdit::Change() {
  if (onChange_) onChange_(this);
}

void TCustomEdit::UserTextChanged(const UnicodeString& text) {
  text_ = text;
  modified_ = true;
  Change();
}

QWidget* TCustomEdit::CreateWidget(const TCreateParams&, QWidget* parent) {
  auto* w = new VclWidget<QLineEdit>(this, parent);
  w->routesMouse = false;
  QObject::connect(w, &QLineEdit::textChanged, w, [this](const QString& t) {
    if (syncing_) return;
    Guarded(this, [&] { UserTextChanged(U(t)); });
  });
  return w;
}

void TCustomEdit::InitWidget() {
  auto* w = static_cast<QLineEdit*>(QtWidget());
  syncing_ = true;
  w->setText(Q(GetText()));
  w->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
  w->setReadOnly(readOnly_);
  w->setEchoMode(passwordChar_ ? QLineEdit::Password : QLineEdit::Normal);
  w->setSelection(selStart_, selLength_);
  syncing_ = false;
}

void TCustomEdit::CMTextChanged(TMessage& m) {
  TWinControl::CMTextChanged(m);
  if (auto* w = dynamic_cast<QLineEdit*>(QtWidget())) {
    syncing_ = true;
    w->setText(Q(GetText()));
    syncing_ = false;
  }
  modified_ = false;
  Change();
}

void TCustomEdit::SetMaxLength(int n) {
  maxLength_ = std::max(0, n);
  if (auto* w = dynamic_cast<QLineEdit*>(QtWidget())) w->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
}

void TCustomEdit::SetReadOnly(bool v) {
  readOnly_ = v;
  if (auto* w = dynamic_cast<QLineEdit*>(QtWidget())) w->setReadOnly(v);
  if (auto* w = dynamic_cast<QPlainTextEdit*>(QtWidget())) w->setReadOnly(v);
}

void TCustomEdit::SetPasswordChar(WideChar c) {
  passwordChar_ = c;
  if (auto* w = dynamic_cast<QLineEdit*>(QtWidget())) w->setEchoMode(c ? QLineEdit::Password : QLineEdit::Normal);
}

int TCustomEdit::SelStart() const {
  if (auto* w = dynamic_cast<QLineEdit*>(QtWidget())) return w->hasSelectedText() ? w->selectionStart() : w->cursorPosition();
  return selStart_;
}

void TCustomEdit::SetSelStart(int pos) {
  selStart_ = std::clamp(pos, 0, GetText().Length());
  selLength_ = 0;
  if (auto* w = dynamic_cast<QLineEdit*>(QtWidget())) w->setCursorPosition(selStart_);
}

int TCustomEdit::SelLength() const {
  if (auto* w = dynamic_cast<QLineEdit*>(QtWidget())) return int(w->selectedText().size());
  return selLength_;
}

void TCustomEdit::SetSelLength(int n) {
  int start = SelStart();
  selStart_ = start;
  selLength_ = std::clamp(n, 0, GetText().Length() - start);
  if (auto* w = dynamic_cast<QLineEdit*>(QtWidget())) w->setSelection(selStart_, selLength_);
}

UnicodeString TCustomEdit::SelText() const { return GetText().SubString(SelStart() + 1, SelLength()); }

void TCustomEdit::SelectAll() {
  selStart_ = 0;
  selLength_ = GetText().Length();
  if (auto* w = dynamic_cast<QLineEdit*>(QtWidget())) w->selectAll();
}

// ---------------------------------------------------------------------------
TCustomMemo::TCustomMemo(TComponent* owner) : TCustomEdit(owner), lines_(new TStringList) {
  controlStyle_ >> Vcl::Controls::csFixedHeight;
  SetBounds(0, 0, 185, 89);
  lines_->SetOnChange(TNotifyEvent(this, &TCustomMemo::LinesChanged));
}

TCustomMemo::~TCustomMemo() {
  DestroyHandle();
  delete lines_;
}

UnicodeString TCustomMemo::GetText() const { return JoinLines(lines_); }

void TCustomMemo::SetText(const UnicodeString& text) {
  if (text == GetText()) return;
  lines_->SetText(text);
}

void TCustomMemo::LinesChanged(System::TObject*) {
  if (fromWidget_) return;
  PushLines();
  Perform(Vcl::Controls::CM_TEXTCHANGED);
}

void TCustomMemo::CMTextChanged(TMessage& m) {
  TWinControl::CMTextChanged(m);
  SetModified(false);
  Change();
}

void TCustomMemo::PushLines() {
  if (auto* w = dynamic_cast<QPlainTextEdit*>(QtWidget())) {
    syncing_ = true;
    w->setPlainText(ToQtLines(GetText()));
    syncing_ = false;
  }
}

QWidget* TCustomMemo::CreateWidget(const TCreateParams&, QWidget* parent) {
  auto* w = new VclWidget<QPlainTextEdit>(this, parent);
  w->routesMouse = false;
  QObject::connect(w, &QPlainTextEdit::textChanged, w, [this, w] {
    if (syncing_) return;
    Guarded(this, [&] {
      fromWidget_ = true;
      try {
        lines_->SetText(U(w->toPlainText()));
      } catch (...) {
        fromWidget_ = false;
        throw;
      }
      fromWidget_ = false;
      SetModified(true);
      Change();
    });
  });
  return w;
}

void TCustomMemo::InitWidget() {
  auto* w = static_cast<QPlainTextEdit*>(QtWidget());
  PushLines();
  w->setReadOnly(ReadOnly());
  w->setLineWrapMode(wordWrap_ ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  w->setHorizontalScrollBarPolicy(scrollBars_ == TScrollStyle::ssHorizontal || scrollBars_ == TScrollStyle::ssBoth ? Qt::ScrollBarAlwaysOn
                                                                                          : Qt::ScrollBarAlwaysOff);
  w->setVerticalScrollBarPolicy(scrollBars_ == TScrollStyle::ssVertical || scrollBars_ == TScrollStyle::ssBoth ? Qt::ScrollBarAlwaysOn
                                                                                      : Qt::ScrollBarAlwaysOff);
  w->setTabChangesFocus(!wantTabs_);
}

void TCustomMemo::SetScrollBars(TScrollStyle s) {
  scrollBars_ = s;
  if (QtWidget()) InitWidget();
}

void TCustomMemo::SetWordWrap(bool v) {
  wordWrap_ = v;
  if (QtWidget()) InitWidget();
}

bool TCustomMemo::WantsKey(WORD key) const {
  if (key == VK_RETURN) return wantReturns_;
  if (key == VK_TAB) return wantTabs_;
  return key != VK_ESCAPE;
}

// ---------------------------------------------------------------------------
TButtonControl::TButtonControl(TComponent* owner) : TWinControl(owner) { SetTabStop(true); }

TButton::TButton(TComponent* owner) : TButtonControl(owner) { SetBounds(0, 0, 75, 25); }

void TButton::SetDefault(bool v) {
  default_ = v;
  if (auto* w = dynamic_cast<QPushButton*>(QtWidget())) w->setDefault(v);
}

void TButton::Click() {
  if (modalResult_ != Vcl::Controls::mrNone)
    if (Vcl::Forms::TCustomForm* form = Vcl::Forms::GetParentForm(this)) form->SetModalResult(modalResult_);
  TButtonControl::Click();
}

QWidget* TButton::CreateWidget(const TCreateParams&, QWidget* parent) {
  auto* w = new VclWidget<QPushButton>(this, parent);
  w->routesMouse = false;
  w->setAutoDefault(false);
  QObject::connect(w, &QPushButton::clicked, w, [this] { Guarded(this, [this] { Click(); }); });
  return w;
}

void TButton::InitWidget() {
  auto* w = static_cast<QPushButton*>(QtWidget());
  w->setText(Q(GetText()));
  w->setDefault(default_);
}

void TButton::CMTextChanged(TMessage& m) {
  TButtonControl::CMTextChanged(m);
  if (auto* w = dynamic_cast<QPushButton*>(QtWidget())) w->setText(Q(GetText()));
}

// ---------------------------------------------------------------------------
TCustomCheckBox::TCustomCheckBox(TComponent* owner) : TButtonControl(owner) { SetBounds(0, 0, 97, 17); }

void TCustomCheckBox::SetState(TCheckBoxState s) {
  if (s == cbGrayed && !allowGrayed_) s = cbUnchecked;
  if (s == state_) return;
  state_ = s;
  PushState();
  Click();
}

void TCustomCheckBox::SetAllowGrayed(bool v) {
  allowGrayed_ = v;
  if (!v && state_ == cbGrayed) SetState(cbUnchecked);
  if (auto* w = dynamic_cast<QCheckBox*>(QtWidget())) w->setTristate(v);
}

void TCustomCheckBox::Toggle() {
  switch (state_) {
    case cbUnchecked: SetState(allowGrayed_ ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    case cbGrayed: SetState(cbChecked); break;
  }
}

void TCustomCheckBox::PushState() {
  auto* w = dynamic_cast<QCheckBox*>(QtWidget());
  if (!w) return;
  syncing_ = true;
  w->setCheckState(state_ == cbChecked ? Qt::Checked : state_ == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
  syncing_ = false;
}

QWidget* TCustomCheckBox::CreateWidget(const TCreateParams&, QWidget* parent) {
  auto* w = new VclWidget<QCheckBox>(this, parent);
  w->routesMouse = false;
  QObject::connect(w, &QCheckBox::clicked, w, [this] {
    if (syncing_) return;
    Guarded(this, [this] {
      Toggle();
      PushState();  // the VCL's order of states, not Qt's
    });
  });
  return w;
}

void TCustomCheckBox::InitWidget() {
  auto* w = static_cast<QCheckBox*>(QtWidget());
  w->setText(Q(GetText()));
  w->setTristate(allowGrayed_);
  PushState();
}

void TCustomCheckBox::CMTextChanged(TMessage& m) {
  TButtonControl::CMTextChanged(m);
  if (auto* w = dynamic_cast<QCheckBox*>(QtWidget())) w->setText(Q(GetText()));
}

// ---------------------------------------------------------------------------
class ComboWidget : public VclWidget<QComboBox> {
 public:
  ComboWidget(TCustomComboBox* c, QWidget* parent) : VclWidget<QComboBox>(c, parent), combo_(c) {}
  void showPopup() override {
    Guarded(combo_, [this] { combo_->DropDown(); });
    QComboBox::showPopup();
  }
  void hidePopup() override {
    QComboBox::hidePopup();
    Guarded(combo_, [this] { combo_->CloseUp(); });
  }

 private:
  TCustomComboBox* combo_;
};

TCustomComboBox::TCustomComboBox(TComponent* owner) : TWinControl(owner), items_(new TStringList) {
  SetBounds(0, 0, 145, 21);
  SetColor(Vcl::Graphics::clWindow);
  SetTabStop(true);
  items_->SetOnChange(TNotifyEvent(this, &TCustomComboBox::ItemsChanged));
}

TCustomComboBox::~TCustomComboBox() {
  DestroyHandle();
  delete items_;
}

void TCustomComboBox::Change() {
  if (onChange_) onChange_(this);
}

void TCustomComboBox::Select() {
  if (onSelect_)
    onSelect_(this);
  else
    Change();
}

void TCustomComboBox::DropDown() {
  if (onDropDown_) onDropDown_(this);
}

void TCustomComboBox::CloseUp() {
  if (onCloseUp_) onCloseUp_(this);
}

UnicodeString TCustomComboBox::GetText() const {
  if (style_ == csDropDownList) return itemIndex_ >= 0 ? items_->Strings(itemIndex_) : UnicodeString();
  return text_;
}

void TCustomComboBox::SetText(const UnicodeString& text) {
  int i = items_->IndexOf(text);
  if (style_ == csDropDownList) {
    SetItemIndex(i);
    return;
  }
  itemIndex_ = i >= 0 && items_->Strings(i) == text ? i : -1;
  TWinControl::SetText(text);
  if (auto* w = dynamic_cast<QComboBox*>(QtWidget())) {
    syncing_ = true;
    w->setCurrentIndex(itemIndex_);
    w->setEditText(Q(text));
    syncing_ = false;
  }
}

void TCustomComboBox::SetItemIndex(int index) {
  if (index < -1 || index >= items_->Count()) index = -1;
  itemIndex_ = index;
  text_ = index >= 0 ? items_->Strings(index) : UnicodeString();
  PushIndex();
}

void TCustomComboBox::SetStyle(TComboBoxStyle s) {
  if (s == style_) return;
  style_ = s;
  RecreateWnd();
}

void TCustomComboBox::Clear() {
  items_->Clear();
  itemIndex_ = -1;
  text_ = UnicodeString();
  PushIndex();
}

void TCustomComboBox::DeleteSelected() {
  if (itemIndex_ < 0) return;
  items_->Delete(itemIndex_);
  SetItemIndex(-1);
}

void TCustomComboBox::ItemsChanged(System::TObject*) {
  if (itemIndex_ >= items_->Count()) itemIndex_ = -1;
  PushItems();
}

void TCustomComboBox::PushItems() {
  auto* w = dynamic_cast<QComboBox*>(QtWidget());
  if (!w) return;
  syncing_ = true;
  w->clear();
  for (int i = 0; i < items_->Count(); ++i) w->addItem(Q(items_->Strings(i)));
  syncing_ = false;
  PushIndex();
}

void TCustomComboBox::PushIndex() {
  auto* w = dynamic_cast<QComboBox*>(QtWidget());
  if (!w) return;
  syncing_ = true;
  w->setCurrentIndex(itemIndex_);
  if (w->isEditable()) w->setEditText(Q(text_));
  syncing_ = false;
}

void TCustomComboBox::UserSelected(int index) {
  itemIndex_ = index;
  text_ = index >= 0 && index < items_->Count() ? items_->Strings(index) : UnicodeString();
  Click();
  Select();
}

void TCustomComboBox::UserEdited(const UnicodeString& text) {
  text_ = text;
  int i = items_->IndexOf(text);
  itemIndex_ = i >= 0 && items_->Strings(i) == text ? i : -1;
  Change();
}

QWidget* TCustomComboBox::CreateWidget(const TCreateParams&, QWidget* parent) {
  auto* w = new ComboWidget(this, parent);
  w->routesMouse = false;
  w->setEditable(style_ == csDropDown || style_ == csSimple);
  w->setInsertPolicy(QComboBox::NoInsert);
  QObject::connect(w, qOverload<int>(&QComboBox::activated), w, [this](int i) {
    if (syncing_) return;
    Guarded(this, [&] { UserSelected(i); });
  });
  if (QLineEdit* edit = w->lineEdit())  // typing only, not a new selection's text
    QObject::connect(edit, &QLineEdit::textEdited, w, [this](const QString& t) {
      if (syncing_) return;
      Guarded(this, [&] { UserEdited(U(t)); });
    });
  return w;
}

void TCustomComboBox::InitWidget() {
  auto* w = static_cast<QComboBox*>(QtWidget());
  w->setMaxVisibleItems(std::max(1, dropDownCount_));
  PushItems();
}

bool TCustomComboBox::WantsKey(WORD key) const {
  if (auto* w = dynamic_cast<QComboBox*>(QtWidget()); w && w->view() && w->view()->isVisible())
    return key == VK_RETURN || key == VK_ESCAPE;
  return false;
}

// ---------------------------------------------------------------------------
TCustomListBox::TCustomListBox(TComponent* owner) : TWinControl(owner), items_(new TStringList) {
  controlStyle_ >> Vcl::Controls::csSetCaption;
  SetBounds(0, 0, 121, 97);
  SetColor(Vcl::Graphics::clWindow);
  SetTabStop(true);
  items_->SetOnChange(TNotifyEvent(this, &TCustomListBox::ItemsChanged));
}

TCustomListBox::~TCustomListBox() {
  DestroyHandle();
  delete items_;
}

void TCustomListBox::SetItemIndex(int index) {
  if (index < -1 || index >= items_->Count()) index = -1;
  itemIndex_ = index;
  if (!multiSelect_) {
    selected_.assign(size_t(items_->Count()), false);
    if (index >= 0) selected_[size_t(index)] = true;
  }
  if (auto* w = dynamic_cast<QListWidget*>(QtWidget())) {
    syncing_ = true;
    w->setCurrentRow(index);
    syncing_ = false;
  }
}

void TCustomListBox::SetItemHeight(int h) {
  if (h <= 0) return;
  itemHeight_ = h;
  PushItems();
}

void TCustomListBox::SetMultiSelect(bool v) {
  multiSelect_ = v;
  if (auto* w = dynamic_cast<QListWidget*>(QtWidget()))
    w->setSelectionMode(v ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool TCustomListBox::Selected(int index) const {
  if (index < 0 || index >= items_->Count()) throw System::Classes::EListError(u"List index out of bounds");
  if (auto* w = dynamic_cast<QListWidget*>(QtWidget())) return w->item(index) && w->item(index)->isSelected();
  return size_t(index) < selected_.size() && selected_[size_t(index)];
}

void TCustomListBox::SetSelected(int index, bool v) {
  if (index < 0 || index >= items_->Count()) throw System::Classes::EListError(u"List index out of bounds");
  selected_.resize(size_t(items_->Count()), false);
  if (!multiSelect_ && v) {
    SetItemIndex(index);
    return;
  }
  selected_[size_t(index)] = v;
  if (auto* w = dynamic_cast<QListWidget*>(QtWidget())) {
    syncing_ = true;
    w->item(index)->setSelected(v);
    syncing_ = false;
  }
}

int TCustomListBox::SelCount() const {
  if (!multiSelect_) return -1;
  int n = 0;
  for (int i = 0; i < items_->Count(); ++i) n += Selected(i) ? 1 : 0;
  return n;
}

void TCustomListBox::Clear() {
  items_->Clear();
  itemIndex_ = -1;
}

void TCustomListBox::ItemsChanged(System::TObject*) {
  if (itemIndex_ >= items_->Count()) itemIndex_ = -1;
  selected_.resize(size_t(items_->Count()), false);
  PushItems();
}

void TCustomListBox::PushItems() {
  auto* w = dynamic_cast<QListWidget*>(QtWidget());
  if (!w) return;
  syncing_ = true;
  w->clear();
  for (int i = 0; i < items_->Count(); ++i) {
    auto* item = new QListWidgetItem(Q(items_->Strings(i)), w);
    item->setSizeHint(QSize(0, itemHeight_));
    if (multiSelect_ && size_t(i) < selected_.size() && selected_[size_t(i)]) item->setSelected(true);
  }
  w->setCurrentRow(itemIndex_);
  syncing_ = false;
}

void TCustomListBox::UserSelected(int row) {
  itemIndex_ = row;
  Click();
}

QWidget* TCustomListBox::CreateWidget(const TCreateParams&, QWidget* parent) {
  auto* w = new VclWidget<QListWidget>(this, parent);
  w->routesMouse = false;
  w->setUniformItemSizes(true);
  QObject::connect(w, &QListWidget::currentRowChanged, w, [this](int row) {
    if (syncing_) return;
    Guarded(this, [&] { UserSelected(row); });
  });
  QObject::connect(w, &QListWidget::itemDoubleClicked, w, [this] { Guarded(this, [this] { DblClick(); }); });
  return w;
}

void TCustomListBox::InitWidget() {
  auto* w = static_cast<QListWidget*>(QtWidget());
  w->setSelectionMode(multiSelect_ ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
  PushItems();
}

bool TCustomListBox::WantsKey(WORD key) const { return key != VK_RETURN && key != VK_ESCAPE; }

}  // namespace Vcl::Stdctrls
