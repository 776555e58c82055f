/*
 * Implements a painted row of dataset buttons and a lookup combo box, plain and data-bound. In the
 * navigator a left click goes from the mouse position to a button, through its Click and the
 * OnButtonClick handler, to DoAction; a data link asks for a repaint when the dataset changes. The
 * combo box copies the list records into rows_ and derives text and edit value from that copy,
 * while its Qt widget shows the copy and reports picks and typing back. The data-bound box takes
 * its edit value from a field and writes the user's changes to it in UserChanged.
 */
#include "platform/dx/Dx_dbeditors.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>

#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_loop.h"
#include "platform/vcl/Vcl_stdctrls.h"
#include "platform/vcl/Vcl_widgets.h"

namespace Cxnavigator {

void TcxNavigatorButton::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  // The buttons to the right shift by one width, so the whole navigator is painted again.
  owner_->navigator_->Invalidate();
}

// The state is worked out on demand from the dataset and is not stored. The cast relies on the
// button list belonging to a TcxDBNavigator, which passes itself to it.
bool TcxNavigatorButton::Enabled() const {
  auto* nav = static_cast<Cxdbnavigator::TcxDBNavigator*>(owner_->navigator_);
  Data::Db::TDataSource* src = nav->DataSource();
  Data::Db::TDataSet* ds = src && src->Enabled() ? src->DataSet() : nullptr;
  if (!nav->Enabled() || !ds || !ds->Active()) return false;
  const bool editing = ds->State() == Data::Db::dsEdit || ds->State() == Data::Db::dsInsert;
  switch (kind_) {
    case nbFirst:
    case nbPriorPage:
    case nbPrior: return !ds->Bof();
    case nbNext:
    case nbNextPage:
    case nbLast: return !ds->Eof();
    // Insert also works on an empty dataset, unlike Delete and Edit, which need a record to act
    // on.
    case nbInsert: return ds->CanModify();
    case nbDelete:
    case nbEdit: return ds->CanModify() && !ds->IsEmpty() && !editing;
    case nbPost:
    case nbCancel: return editing;
    case nbRefresh: return !editing;
    // The filter belongs to a grid view, so without a view on this source there is nothing to
    // filter.
    case nbFilter: return !Cxgrid::ViewsOnDataSource(src).empty();
  }
  return false;
}

// Hidden or disabled buttons ignore the call. The handler runs first and can set done to replace
// the built-in action; DoAction looks up the dataset again, so it does nothing if the handler
// closed it.
void TcxNavigatorButton::Click() {
  auto* nav = static_cast<Cxdbnavigator::TcxDBNavigator*>(owner_->navigator_);
  if (!visible_ || !Enabled()) return;
  bool done = false;
  if (owner_->onButtonClick_) owner_->onButtonClick_(nav, Index(), done);
  if (!done) nav->DoAction(kind_);
}

TcxNavigatorButtons::TcxNavigatorButtons(Vcl::Controls::TWinControl* navigator) : navigator_(navigator) {
  // Created in the order of the enum, so that a kind is also the index of its button:
  // Items(nbInsert) is entry 6.
  for (int i = 0; i < kNavigatorButtonCount; ++i)
    buttons_.push_back(std::make_unique<TcxNavigatorButton>(this, TcxNavigatorButtonKind(i)));
}

TcxNavigatorButtons::~TcxNavigatorButtons() = default;

TcxNavigatorButton* TcxNavigatorButtons::Items(int index) {
  if (index < 0 || index >= kNavigatorButtonCount) throw System::Classes::EListError(u"List index out of bounds");
  return buttons_[size_t(index)].get();
}

}  // namespace Cxnavigator

// ---------------------------------------------------------------------------------------
namespace Cxdbnavigator {

using namespace Cxnavigator;
using Vcl::Graphics::TColor;

namespace {

constexpr int kButtonWidth = 24;

const char16_t* Glyph(TcxNavigatorButtonKind kind) {
  switch (kind) {
    case nbFirst: return u"|\u25C0";
    case nbPriorPage: return u"\u25C0\u25C0";
    case nbPrior: return u"\u25C0";
    case nbNext: return u"\u25B6";
    case nbNextPage: return u"\u25B6\u25B6";
    case nbLast: return u"\u25B6|";
    case nbInsert: return u"+";
    case nbDelete: return u"\u2212";
    case nbEdit: return u"\u25B2";
    case nbPost: return u"\u2713";
    case nbCancel: return u"\u2717";
    case nbRefresh: return u"\u21BB";
    case nbFilter: return u"\u25BD";
  }
  return u"";
}

}  // namespace

// Turns the dataset's events into repaints. Painting asks the buttons for their state again, so no
// event needs to say what changed.
class TcxDBNavigator::Link : public Data::Db::TDataLink {
 public:
  explicit Link(TcxDBNavigator* nav) : nav_(nav) {}

 protected:
  void ActiveChanged() override { nav_->ButtonsChanged(); }
  void DataSetChanged() override { nav_->ButtonsChanged(); }
  void DataSetScrolled(int) override { nav_->ButtonsChanged(); }
  void EditingChanged() override { nav_->ButtonsChanged(); }

 private:
  TcxDBNavigator* nav_;
};

void TcxDBNavigator::Publish(System::Typinfo::TPublisher<TcxDBNavigator>& p) {
  p.Prop(u"Align", &TcxDBNavigator::Align, &TcxDBNavigator::SetAlign).Default(Vcl::Controls::alNone);
  p.Prop(u"ShowHint", &TcxDBNavigator::ShowHint, &TcxDBNavigator::SetShowHint);
  p.Prop(u"Visible", &TcxDBNavigator::Visible, &TcxDBNavigator::SetVisible).Default(true);
}

TcxDBNavigator::TcxDBNavigator(System::Classes::TComponent* owner)
    : TCustomControl(owner), link_(std::make_unique<Link>(this)) {
  // Room for all 13 buttons at 24 pixels: 13 * 24 = 312.
  SetBounds(0, 0, 312, 25);
}

TcxDBNavigator::~TcxDBNavigator() {
  Destroying();
  // The link calls back into the navigator, so it is detached while the navigator is still whole.
  link_->SetDataSource(nullptr);
  DestroyHandle();
}

Data::Db::TDataSource* TcxDBNavigator::DataSource() const { return link_->DataSource(); }

// The free notification moves from the old source to the new one, so that Notification hears when
// the current source is freed.
void TcxDBNavigator::SetDataSource(Data::Db::TDataSource* source) {
  if (source == link_->DataSource()) return;
  if (link_->DataSource()) link_->DataSource()->RemoveFreeNotification(this);
  if (source) source->FreeNotification(this);
  link_->SetDataSource(source);
  ButtonsChanged();
}

void TcxDBNavigator::Notification(System::Classes::TComponent* component, System::Classes::TOperation operation) {
  TCustomControl::Notification(component, operation);
  if (operation == System::Classes::opRemove && link_->DataSource() &&
      component == static_cast<System::Classes::TComponent*>(link_->DataSource()))
    link_->SetDataSource(nullptr);
}

void TcxDBNavigator::ButtonsChanged() { Invalidate(); }

// Adds up the widths of the visible buttons before the wanted one. With First and PriorPage
// hidden, Prior lies at 0 to 24 and Next at 24 to 48.
TRect TcxDBNavigator::ButtonBounds(TcxNavigatorButton* button) const {
  if (!button || !button->Visible()) return TRect();
  int x = 0;
  // Items is not const, hence the cast; nothing is changed here.
  auto& buttons = const_cast<TcxDBNavigator*>(this)->buttons_;
  for (int i = 0; i < buttons.Count(); ++i) {
    TcxNavigatorButton* b = buttons.Items(i);
    if (!b->Visible()) continue;
    if (b == button) return TRect(x, 0, x + kButtonWidth, Height());
    x += kButtonWidth;
  }
  return TRect();
}

// Uses the same bounds as Paint, so a click hits the button drawn at that point.
TcxNavigatorButton* TcxDBNavigator::ButtonAt(int x, int y) {
  for (int i = 0; i < buttons_.Count(); ++i) {
    TcxNavigatorButton* b = buttons_.Items(i);
    if (ButtonBounds(b).Contains(System::Types::TPoint(x, y))) return b;
  }
  return nullptr;
}

void TcxDBNavigator::Paint() {
  Vcl::Graphics::TCanvas* c = Canvas();
  c->Brush()->SetColor(Vcl::Graphics::clBtnFace);
  c->FillRect(ClientRect());
  c->SetFont(Font());
  for (int i = 0; i < buttons_.Count(); ++i) {
    TcxNavigatorButton* b = buttons_.Items(i);
    TRect r = ButtonBounds(b);
    if (r.IsEmpty()) continue;
    c->Pen()->SetColor(Vcl::Graphics::clBtnShadow);
    c->Brush()->SetColor(Vcl::Graphics::clBtnFace);
    c->Rectangle(r.Left, r.Top, r.Right, r.Bottom);
    c->Font()->SetColor(b->Enabled() ? Vcl::Graphics::clBtnText : Vcl::Graphics::clGrayText);
    UnicodeString g = Glyph(b->Kind());
    c->TextOut(r.Left + (r.Width() - c->TextWidth(g)) / 2, r.Top + (r.Height() - c->TextHeight(g)) / 2, g);
  }
}

void TcxDBNavigator::MouseMove(System::Classes::TShiftState shift, int x, int y) {
  TCustomControl::MouseMove(shift, x, y);
  // The hint follows the button under the mouse.
  TcxNavigatorButton* b = ButtonAt(x, y);
  UnicodeString hint = b ? b->Hint() : UnicodeString();
  // Mouse moves come in quick succession; the hint is set only when its text differs.
  if (hint != Hint()) SetHint(hint);
}

void TcxDBNavigator::MouseUp(Vcl::Controls::TMouseButton button, System::Classes::TShiftState shift, int x, int y) {
  TCustomControl::MouseUp(button, shift, x, y);
  if (button != Vcl::Controls::mbLeft) return;
  if (TcxNavigatorButton* b = ButtonAt(x, y)) b->Click();
}

// Checks that the dataset is open, but not whether the button is enabled or visible: a direct
// caller can start an action that Click would refuse.
void TcxDBNavigator::DoAction(TcxNavigatorButtonKind kind) {
  Data::Db::TDataSet* ds = DataSource() ? DataSource()->DataSet() : nullptr;
  if (!ds || !ds->Active()) return;
  switch (kind) {
    case nbFirst: ds->First(); break;
    case nbPriorPage: ds->MoveBy(-buttons_.PageSize()); break;
    case nbPrior: ds->Prior(); break;
    case nbNext: ds->Next(); break;
    case nbNextPage: ds->MoveBy(buttons_.PageSize()); break;
    case nbLast: ds->Last(); break;
    case nbInsert: ds->Insert(); break;
    case nbDelete: ds->Delete(); break;
    case nbEdit: ds->Edit(); break;
    case nbPost: ds->Post(); break;
    case nbCancel: ds->Cancel(); break;
    case nbRefresh: {
      // The number must be read before Close. Opening starts at the first record, so record 5 is
      // reached by moving 4 on. It is the position that is restored: if records were added or
      // removed before it, another record is current.
      int recNo = ds->RecNo();
      ds->Close();
      ds->Open();
      if (recNo > 1) ds->MoveBy(recNo - 1);
      break;
    }
    case nbFilter: Filter(); break;
  }
  ButtonsChanged();
}

// The filter dialog: one condition on a column of the first grid view on the data source.
void TcxDBNavigator::Filter() {
  std::vector<Cxgrid::TcxGridDBTableView*> views = Cxgrid::ViewsOnDataSource(DataSource());
  if (views.empty()) return;
  Cxgrid::TcxGridDBTableView* view = views.front();
  Cxgrid::TcxDataFilterCriteria* filter = view->DataController()->Filter();

  using namespace Vcl::Stdctrls;
  Vcl::Forms::TForm form(nullptr);
  form.SetName(u"cxFilterDialog");
  form.SetCaption(u"Filter");
  form.SetBorderStyle(Vcl::Forms::bsDialog);
  form.SetPosition(Vcl::Forms::poScreenCenter);
  form.SetClientWidth(420);
  form.SetClientHeight(92);
  auto* column = new TComboBox(&form);
  column->SetName(u"CB_Column");
  column->SetParent(&form);
  column->SetStyle(csDropDownList);
  column->SetBounds(8, 8, 150, 21);
  // Runs parallel to the combo box's items, so the chosen ItemIndex is also the index into this
  // list. ops serves the operator box in the same way; keep both pairs in the same order.
  std::vector<Cxgrid::TcxGridDBColumn*> columns;
  for (int i = 0; i < view->VisibleColumnCount(); ++i) {
    columns.push_back(view->VisibleColumns(i));
    column->Items()->Add(columns.back()->DisplayCaption());
  }
  auto* op = new TComboBox(&form);
  op->SetName(u"CB_Operator");
  op->SetParent(&form);
  op->SetStyle(csDropDownList);
  op->SetBounds(164, 8, 90, 21);
  const std::pair<const char16_t*, Cxgrid::TcxFilterOperatorKind> ops[] = {
      {u"=", Cxgrid::foEqual},       {u"<>", Cxgrid::foNotEqual},    {u"<", Cxgrid::foLess},
      {u"<=", Cxgrid::foLessEqual},  {u">", Cxgrid::foGreater},      {u">=", Cxgrid::foGreaterEqual},
      {u"like", Cxgrid::foLike},     {u"contains", Cxgrid::foContains}};
  for (const auto& o : ops) op->Items()->Add(o.first);
  auto* value = new TEdit(&form);
  value->SetName(u"ED_Value");
  value->SetParent(&form);
  value->SetBounds(260, 8, 152, 21);
  // The current condition, when there is one.
  column->SetItemIndex(columns.empty() ? -1 : 0);
  op->SetItemIndex(0);
  // Only the first condition of an active filter is shown. If its column is not visible now, the
  // first column stays chosen, while operator and value are still taken over.
  if (filter->Active() && filter->Count() > 0) {
    const auto& item = filter->Items(0);
    auto it = std::find(columns.begin(), columns.end(), item.column);
    if (it != columns.end()) column->SetItemIndex(int(it - columns.begin()));
    for (size_t i = 0; i < std::size(ops); ++i)
      if (ops[i].second == item.op) op->SetItemIndex(int(i));
    value->SetText(System::VarToStr(item.value));
  }
  // The modal result of each button closes the dialog and tells the code below ShowModal what to
  // do.
  auto button = [&](const char16_t* name, const char16_t* caption, int left, int result) {
    auto* b = new TButton(&form);
    b->SetName(name);
    b->SetParent(&form);
    b->SetCaption(caption);
    b->SetBounds(left, 56, 90, 25);
    b->SetModalResult(result);
    return b;
  };
  button(u"BTN_OK", u"OK", 130, Vcl::Controls::mrOk)->SetDefault(true);
  button(u"BTN_Clear", u"Clear", 226, Vcl::Controls::mrAbort);
  button(u"BTN_Cancel", u"Cancel", 322, Vcl::Controls::mrCancel)->SetCancel(true);

  int result = form.ShowModal();
  // Clear comes back as mrAbort and switches the filter off; Cancel matches neither branch and
  // leaves the filter as it was.
  if (result == Vcl::Controls::mrAbort) {
    filter->BeginUpdate();
    filter->Clear();
    filter->SetActive(false);
    filter->EndUpdate();
  } else if (result == Vcl::Controls::mrOk && column->ItemIndex() >= 0 && op->ItemIndex() >= 0) {
    filter->BeginUpdate();
    // The dialog holds a single condition, so OK replaces all former ones, including those it did
    // not show. An empty value box still adds a condition.
    filter->Clear();
    filter->AddItem(columns[size_t(column->ItemIndex())], ops[op->ItemIndex()].second, System::Variant(value->Text()),
                    value->Text());
    filter->SetActive(true);
    filter->EndUpdate();
  }
}

}  // namespace Cxdbnavigator

// ---------------------------------------------------------------------------------------
namespace Cxdblookupcombobox {

using Vcl::Detail::Q;
using Vcl::Detail::U;
using Vcl::Loop::Guarded;

namespace {

// Keys compare by value across number kinds (a stored 64-bit key equals an int key) and texts.
bool SameKey(const Variant& a, const Variant& b) {
  // Null and Empty both mean "no key": they equal each other, but not 0 or an empty text.
  const bool noA = a.IsNull() || a.IsEmpty(), noB = b.IsNull() || b.IsEmpty();
  if (noA || noB) return noA == noB;
  // Values that cannot be compared raise an exception; their texts then decide.
  try {
    return System::VarCompareValue(a, b) == System::vrEqual;
  } catch (const System::Sysutils::Exception&) {
    return System::VarToStr(a) == System::VarToStr(b);
  }
}

}  // namespace

TcxLookupDBGridColumn* TcxLookupDBGridColumns::Add() {
  // Held by pointer, so a column handed out earlier stays valid when the list grows; Clear ends
  // its life.
  columns_.push_back(std::make_unique<TcxLookupDBGridColumn>());
  return columns_.back().get();
}

void TcxLookupComboBoxProperties::SetListSource(Data::Db::TDataSource* source) {
  if (source == listSource_) return;
  // The box registers for the notification in place of the properties, and its Notification clears
  // listSource_ when the source is freed. The list itself is not read here.
  if (listSource_) listSource_->RemoveFreeNotification(box_);
  listSource_ = source;
  if (source) source->FreeNotification(box_);
}

// The Qt side of the box. Qt opens the list through showPopup, which hands over to the box's
// DropDown; that reads and fills the list and comes back through ShowPopupNow. Calling showPopup
// from there instead would go round in circles.
class LookupComboWidget : public Vcl::Detail::VclWidget<QComboBox> {
 public:
  LookupComboWidget(TcxLookupComboBox* box, QWidget* parent) : VclWidget<QComboBox>(box, parent), box_(box) {
    routesMouse = false;
    setEditable(true);
    // Otherwise Enter would add the typed text as an item, with no matching entry in the box's
    // rows.
    setInsertPolicy(QComboBox::NoInsert);
    model_ = new QStandardItemModel(this);
    setModel(model_);
    auto* table = new QTableView(this);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    table->setShowGrid(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    setView(table);
    QObject::connect(this, &QComboBox::activated, this, [this](int row) {
      if (syncing_) return;
      Guarded(box_, [&] { box_->PickRow(row); });
    });
    // Qt sends textEdited for the user's typing but not for setText, so showing a text from code
    // does not come back as input.
    QObject::connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
      Guarded(box_, [&] { box_->UserTyped(U(text)); });
    });
  }
  void showPopup() override {
    Guarded(box_, [this] { box_->DropDown(); });
  }
  void hidePopup() override {
    // Qt may ask to hide a list that is not open; CloseUp runs only after a real closing. By then
    // the list is hidden, so CloseUp just fires the event.
    bool was = view()->isVisible();
    QComboBox::hidePopup();
    if (was) Guarded(box_, [this] { box_->CloseUp(); });
  }
  void ShowPopupNow() { QComboBox::showPopup(); }
  void HidePopupNow() { QComboBox::hidePopup(); }

  // The list and the text from the box.
  void Fill(TcxLookupComboBox* box) {
    syncing_ = true;
    // Clearing the model also disturbs the current row and the line edit, which is why ShowText
    // puts both back at the end.
    model_->clear();
    TcxLookupComboBoxProperties* p = box->Properties();
    int columns = p->ListColumns()->Count();
    // Without list columns the rows still get one cell, with an empty text.
    model_->setColumnCount(std::max(1, columns));
    for (int c = 0; c < columns; ++c)
      model_->setHorizontalHeaderItem(c, new QStandardItem(Q(p->ListColumns()->Items(c)->Caption())));
    for (int r = 0; r < box->ListRowCount(); ++r) {
      QList<QStandardItem*> items;
      for (int c = 0; c < std::max(1, columns); ++c) items.push_back(new QStandardItem(Q(box->ListText(r, c))));
      model_->appendRow(items);
    }
    // An index out of range goes to the nearest column: 5 with two columns becomes 1, and with no
    // columns it becomes 0.
    setModelColumn(std::clamp(p->ListFieldIndex(), 0, std::max(0, columns - 1)));
    auto* table = static_cast<QTableView*>(view());
    table->horizontalHeader()->setVisible(columns > 0);
    table->horizontalHeader()->setStretchLastSection(true);
    int width = p->DropDownWidth() > 0 ? p->DropDownWidth() : this->width();
    table->setMinimumWidth(width);
    for (int c = 0; c < columns; ++c)
      if (int w = p->ListColumns()->Items(c)->Width(); w > 0) table->setColumnWidth(c, w);
    setMaxVisibleItems(std::max(1, p->DropDownRows()));
    ShowText(box);
    syncing_ = false;
  }
  void ShowText(TcxLookupComboBox* box) {
    // Fill calls this with the flag already set, so the former value is put back rather than
    // false.
    bool was = syncing_;
    syncing_ = true;
    // The row comes before the text: choosing a row writes that row's text into the line edit, and
    // a text that is not in the list must replace it.
    setCurrentIndex(box->ItemIndex());
    lineEdit()->setText(Q(box->Text()));
    syncing_ = was;
  }

 private:
  TcxLookupComboBox* box_;
  QStandardItemModel* model_;
  bool syncing_ = false;
};

void TcxLookupComboBox::Publish(System::Typinfo::TPublisher<TcxLookupComboBox>& p) {
  p.Prop(u"Enabled", &TcxLookupComboBox::Enabled, &TcxLookupComboBox::SetEnabled).Default(true);
  p.Prop(u"Properties", [](TcxLookupComboBox* box) { return box->Properties(); });
  p.Prop(u"TabOrder", &TcxLookupComboBox::TabOrder, &TcxLookupComboBox::SetTabOrder).Type(u"TTabOrder").Default(-1);
  p.Prop(u"Text", &TcxLookupComboBox::Text, &TcxLookupComboBox::SetText).Type(u"TCaption");
  p.Prop(u"Visible", &TcxLookupComboBox::Visible, &TcxLookupComboBox::SetVisible).Default(true);
}

TcxLookupComboBox::TcxLookupComboBox(System::Classes::TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 145, 21);
  SetTabStop(true);
  SetColor(Vcl::Graphics::clWindow);
}

TcxLookupComboBox::~TcxLookupComboBox() {
  // The list source is not touched: when the owner frees everything it may be gone already
  // (the component base drops the free notification either way).
  Destroying();
  DestroyHandle();
}

// Forgets a freed list source. The rows already read stay until the next ReadList.
void TcxLookupComboBox::Notification(System::Classes::TComponent* component, System::Classes::TOperation operation) {
  TWinControl::Notification(component, operation);
  if (operation == System::Classes::opRemove && properties_.listSource_ &&
      component == static_cast<System::Classes::TComponent*>(properties_.listSource_))
    properties_.listSource_ = nullptr;
}

// The list column that supplies the box's text, kept within range; -1 when there are no columns,
// which ListText and FindText take as "no text".
int TcxLookupComboBox::ListFieldColumn() const {
  int n = properties_.listColumns_.Count();
  return n == 0 ? -1 : std::clamp(properties_.listFieldIndex_, 0, n - 1);
}

// Copies the whole dataset into rows_: the key at index 0, list column c at index c + 1. The old
// rows go first, so a missing, disabled or closed source leaves an empty list. The cursor is put
// back afterwards.
void TcxLookupComboBox::ReadList() {
  rows_.clear();
  listFields_.clear();
  Data::Db::TDataSource* src = properties_.listSource_;
  Data::Db::TDataSet* ds = src && src->Enabled() ? src->DataSet() : nullptr;
  if (!ds || !ds->Active()) return;
  UnicodeString keyName = properties_.keyFieldNames_;
  // Positions count from 1: in "k_ID;k_NAME" the semicolon is at 5, so the first 4 characters
  // remain.
  if (int semi = keyName.Pos(u";"); semi > 0) keyName = keyName.SubString(1, semi - 1);
  Data::Db::TField* key = keyName.IsEmpty() ? nullptr : ds->FindField(keyName);
  std::vector<Data::Db::TField*> fields;
  for (int c = 0; c < properties_.listColumns_.Count(); ++c) {
    listFields_.push_back(properties_.listColumns_.Items(c)->FieldName());
    // A field that is not found keeps its place as null and yields Null values, so the column
    // numbers still fit.
    fields.push_back(ds->FindField(listFields_.back()));
  }
  int n = ds->RecordCount();
  // Moving the cursor would end an edit or insert in progress, so in that state the dataset is
  // left alone and the list stays empty.
  if (n <= 0 || ds->State() != Data::Db::dsBrowse) return;
  int recNo = ds->RecNo();
  // Keeps linked controls from following the cursor through the records. It must be matched by
  // EnableControls, also when reading fails, hence the catch below.
  ds->DisableControls();
  try {
    ds->First();
    for (int r = 0; r < n; ++r) {
      std::vector<Variant> row;
      row.push_back(key ? key->Value() : Variant::Null());
      for (Data::Db::TField* f : fields) row.push_back(f ? f->Value() : Variant::Null());
      rows_.push_back(std::move(row));
      // No step past the last record, so RecNo below is that of a real record. Coming from record
      // 2 of 5, the way back is 2 - 5 = -3.
      if (r + 1 < n) ds->Next();
    }
    if (recNo > 0) ds->MoveBy(recNo - ds->RecNo());
  } catch (...) {
    ds->EnableControls();
    throw;
  }
  ds->EnableControls();
}

// Reads the list anew, while ListText and ListKey use the rows of the last reading; row numbers
// obtained earlier may no longer fit after this call.
int TcxLookupComboBox::ListRowCount() {
  ReadList();
  return int(rows_.size());
}

// The column counts without the key, hence the + 1. A row or column out of range, -1 included,
// gives an empty text.
UnicodeString TcxLookupComboBox::ListText(int row, int column) {
  if (row < 0 || size_t(row) >= rows_.size() || column < 0 || size_t(column) + 1 >= rows_[size_t(row)].size())
    return UnicodeString();
  return System::VarToStr(rows_[size_t(row)][size_t(column) + 1]);
}

Variant TcxLookupComboBox::ListKey(int row) {
  return row >= 0 && size_t(row) < rows_.size() ? rows_[size_t(row)][0] : Variant::Null();
}

// The whole text must match, including case, and the first matching row wins. An empty text
// matches no row, even one whose text is empty.
int TcxLookupComboBox::FindText(const UnicodeString& text) const {
  int c = ListFieldColumn();
  if (c < 0 || text.IsEmpty()) return -1;
  for (size_t r = 0; r < rows_.size(); ++r)
    if (System::VarToStr(rows_[r][size_t(c) + 1]) == text) return int(r);
  return -1;
}

// Rows with a Null key are skipped, so without a key field nothing is found; among equal keys the
// first row wins.
int TcxLookupComboBox::FindKey(const Variant& key) const {
  if (key.IsNull() || key.IsEmpty()) return -1;
  for (size_t r = 0; r < rows_.size(); ++r)
    if (!rows_[r][0].IsNull() && SameKey(rows_[r][0], key)) return int(r);
  return -1;
}

// Derived from the edit value and not stored, so it follows a list that was read again.
int TcxLookupComboBox::ItemIndex() {
  if (rows_.empty()) ReadList();
  return FindKey(editValue_);
}

// Before the widget exists this does nothing; InitWidget shows the state later.
void TcxLookupComboBox::ShowInWidget() {
  if (auto* w = dynamic_cast<LookupComboWidget*>(QtWidget())) w->Fill(this);
}

// Reads the list first, so that the text is matched against the current records. The change events
// belong to UserChanged, which is not called here.
void TcxLookupComboBox::SetText(const UnicodeString& text) {
  ReadList();
  text_ = text;
  int row = FindText(text);
  editValue_ = row >= 0 ? ListKey(row) : Variant::Null();
  ShowInWidget();
}

void TcxLookupComboBox::SetEditValue(const Variant& value) {
  ReadList();
  int row = FindKey(value);
  // A key that is not in the list is kept as the edit value, while the text becomes empty.
  editValue_ = value.IsEmpty() ? Variant::Null() : value;
  text_ = row >= 0 ? ListText(row, ListFieldColumn()) : UnicodeString();
  ShowInWidget();
}

// OnChange fires for any pick or typing, OnEditValueChanged after it and only for a different key.
void TcxLookupComboBox::UserChanged(bool valueChanged) {
  if (properties_.onChange_) properties_.onChange_(this);
  if (valueChanged && properties_.onEditValueChanged_) properties_.onEditValueChanged_(this);
}

// The list is not read again, because the row number refers to the rows as shown. Picking the
// current row again fires OnChange alone.
void TcxLookupComboBox::PickRow(int row) {
  if (row < 0 || size_t(row) >= rows_.size()) return;
  Variant old = editValue_;
  editValue_ = ListKey(row);
  text_ = ListText(row, ListFieldColumn());
  // The list stays as it is (the pick may come from its own signal); only the text is shown.
  if (auto* w = dynamic_cast<LookupComboWidget*>(QtWidget())) w->ShowText(this);
  UserChanged(!SameKey(old, editValue_));
}

// Matches against the rows of the last reading. If "Berlin" has key 7, typing "Berli" gives Null
// and the final "n" gives 7, so OnEditValueChanged fires at that letter. The line edit already
// holds the text and is not written, which would move its cursor.
void TcxLookupComboBox::UserTyped(const UnicodeString& text) {
  Variant old = editValue_;
  text_ = text;
  int row = FindText(text);
  editValue_ = row >= 0 ? ListKey(row) : Variant::Null();
  UserChanged(!SameKey(old, editValue_));
}

bool TcxLookupComboBox::DroppedDown() const {
  auto* w = dynamic_cast<LookupComboWidget*>(QtWidget());
  return w && w->view()->isVisible();
}

// The handler may load another list, so reading comes after it. A list that is already open is
// filled again but not reopened.
void TcxLookupComboBox::DropDown() {
  if (properties_.onPopup_) properties_.onPopup_(this);
  ReadList();
  if (auto* w = dynamic_cast<LookupComboWidget*>(QtWidget())) {
    w->Fill(this);
    if (!w->view()->isVisible()) w->ShowPopupNow();
  }
}

void TcxLookupComboBox::CloseUp() {
  auto* w = dynamic_cast<LookupComboWidget*>(QtWidget());
  if (w && w->view()->isVisible()) {
    w->HidePopupNow();
  }
  // Fires even when the list was not open, if CloseUp is called from code.
  if (properties_.onCloseUp_) properties_.onCloseUp_(this);
}

QWidget* TcxLookupComboBox::CreateWidget(const Vcl::Controls::TCreateParams&, QWidget* parent) {
  return new LookupComboWidget(this, parent);
}

void TcxLookupComboBox::InitWidget() {
  // Text and value may have been set before there was a widget; this brings them into it.
  ReadList();
  static_cast<LookupComboWidget*>(QtWidget())->Fill(this);
}

void TcxLookupComboBoxProperties::Publish(System::Typinfo::TPublisher<TcxLookupComboBoxProperties>& p) {
  p.Prop(u"KeyFieldNames", &TcxLookupComboBoxProperties::KeyFieldNames, &TcxLookupComboBoxProperties::SetKeyFieldNames);
  p.Prop(u"ListFieldIndex", &TcxLookupComboBoxProperties::ListFieldIndex,
         &TcxLookupComboBoxProperties::SetListFieldIndex)
      .Default(0);
  p.Prop(u"ListSource", &TcxLookupComboBoxProperties::ListSource, &TcxLookupComboBoxProperties::SetListSource);
}

// ---------------------------------------------------------------------------------------
void TcxDBLookupComboBoxDataBinding::Publish(System::Typinfo::TPublisher<TcxDBLookupComboBoxDataBinding>& p) {
  p.Prop(u"DataField", &TcxDBLookupComboBoxDataBinding::DataField, &TcxDBLookupComboBoxDataBinding::SetDataField);
  p.Prop(u"DataSource", &TcxDBLookupComboBoxDataBinding::DataSource, &TcxDBLookupComboBoxDataBinding::SetDataSource);
  // Follows from the source and the field name, so it is not stored.
  p.Prop(u"Field", &TcxDBLookupComboBoxDataBinding::Field).Stored(false);
}

TcxDBLookupComboBoxDataBinding::TcxDBLookupComboBoxDataBinding(TcxDBLookupComboBox* box)
    : link_(std::make_unique<Data::Db::TFieldDataLink>()) {
  link_->SetControl(box);
  // Connects the field to the box: when the link reports changed data, DataChange shows the
  // field's value.
  link_->SetOnDataChange(System::Classes::TNotifyEvent(box, &TcxDBLookupComboBox::DataChange));
}

TcxDBLookupComboBoxDataBinding::~TcxDBLookupComboBoxDataBinding() = default;

Data::Db::TDataSource* TcxDBLookupComboBoxDataBinding::DataSource() const { return link_->DataSource(); }
void TcxDBLookupComboBoxDataBinding::SetDataSource(Data::Db::TDataSource* source) { link_->SetDataSource(source); }
UnicodeString TcxDBLookupComboBoxDataBinding::DataField() const { return link_->FieldName(); }
void TcxDBLookupComboBoxDataBinding::SetDataField(const UnicodeString& field) { link_->SetFieldName(field); }
Data::Db::TField* TcxDBLookupComboBoxDataBinding::Field() const { return link_->Field(); }

void TcxDBLookupComboBox::Publish(System::Typinfo::TPublisher<TcxDBLookupComboBox>& p) {
  p.Prop(u"DataBinding", [](TcxDBLookupComboBox* box) { return box->DataBinding(); });
}

TcxDBLookupComboBox::TcxDBLookupComboBox(System::Classes::TComponent* owner) : TcxLookupComboBox(owner) {}

TcxDBLookupComboBox::~TcxDBLookupComboBox() {
  Destroying();
  // Detached before the box's members go, so that no data change reaches a half-destroyed box.
  dataBinding_.link_->SetDataSource(nullptr);
}

void TcxDBLookupComboBox::DataChange(System::TObject*) {
  Data::Db::TField* f = dataBinding_.Field();
  // Goes through SetEditValue and so not through UserChanged: showing the field does not write it
  // back. Without a field the box is emptied.
  SetEditValue(f ? f->Value() : Variant::Null());
}

void TcxDBLookupComboBox::UserChanged(bool valueChanged) {
  Data::Db::TField* f = dataBinding_.Field();
  // Edit tells the links the record changed (the box shows the field again): the picked
  // value is taken first.
  Variant picked = EditValue();
  // The field is written before the base class fires the events, so handlers find the new value in
  // it. Typed text that matches no row makes the value Null, and that Null is written too. If Edit
  // refuses, the field is left alone.
  if (valueChanged && f && dataBinding_.link_->Edit()) f->SetValue(picked);
  TcxLookupComboBox::UserChanged(valueChanged);
}

}  // namespace Cxdblookupcombobox

namespace Cxdbedit {

void TcxDBDateEdit::Publish(System::Typinfo::TPublisher<TcxDBDateEdit>&) {}

TcxDBDateEdit::TcxDBDateEdit(System::Classes::TComponent* owner) : TCustomEdit(owner) {}

}  // namespace Cxdbedit
