/*
 * Draws a dataset as a grid: rows mirror the records a data link has buffered, and columns form a
 * collection tied to fields by name. Dataset events come in through TGridDataLink and adjust rows,
 * default columns, scroll bar and editor. Input mostly goes the other way: vertical moves are sent
 * to the dataset, and the grid's row then follows through the link. Column changes meet in
 * TDBGridColumns::Update, which leads to LayoutChanged. Two flags guard against loops, syncing_
 * for cell moves the grid makes itself and writing_ for text on its way into a field. Painting
 * shifts the link's active record for a moment and must put it back.
 */
#include "platform/vcl/Vcl_dbgrids.h"

#include <QEvent>
#include <QFontMetrics>
#include <QScrollBar>
#include <algorithm>
#include <functional>

#include "platform/rtl/Rtl_streams.h"
#include "platform/vcl/Vcl_dbcelledit.h"
#include "platform/vcl/Vcl_dialogs.h"
#include "platform/vcl/Vcl_reader.h"
#include "platform/vcl/Vcl_stdctrls.h"
#include "platform/vcl/Vcl_widgets.h"
#include "platform/vcl/Vcl_writer.h"
#include "platform/win/Win_keys.h"

namespace Vcl::Dbgrids {

using Data::Db::dsEdit;
using Data::Db::dsInsert;
using System::UnicodeString;

namespace {

[[noreturn]] void IndexError(int index) {
  throw System::Classes::EListError(u"List index out of bounds (" + UnicodeString(index) + u")");
}

// Compares visible attributes rather than pointers, so two font objects that look alike count as
// equal. TColumn::Font uses this to avoid needless copying, and IsFontStored to leave an unchanged
// title font out of the stream.
bool SameFont(const TFont* a, const TFont* b) {
  return a->Name() == b->Name() && a->Height() == b->Height() && a->Color() == b->Color() && a->Style() == b->Style() &&
         a->Charset() == b->Charset() && a->Pitch() == b->Pitch();
}

bool IsEditing(const TDataSet* ds) { return IsEditingState(ds); }

bool IsLookup(const TField* field) { return IsLookupField(field); }

// The component the column collection is read into and written from.
class TColumnsWrapper : public TComponent {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TColumnsWrapper, TComponent, "TColumnsWrapper")
 public:
  explicit TColumnsWrapper(TComponent* owner) : TComponent(owner) {}
  TDBGridColumns* Columns() const { return columns_; }
  // Borrows the collection: the pointer is kept as it is, so a wrapper on the stack can be
  // destroyed without touching the grid's columns.
  void SetColumns(TDBGridColumns* columns) { columns_ = columns; }

 private:
  TDBGridColumns* columns_ = nullptr;
};

void TColumnsWrapper::Publish(System::Typinfo::TPublisher<TColumnsWrapper>& p) {
  p.Prop(u"Columns", &TColumnsWrapper::Columns, &TColumnsWrapper::SetColumns);
}

}  // namespace

// ---------------------------------------------------------------------------
void TColumnTitle::Publish(System::Typinfo::TPublisher<TColumnTitle>& p) {
  p.Prop(u"Caption", &TColumnTitle::Caption, &TColumnTitle::SetCaption).Stored(&TColumnTitle::IsCaptionStored);
  p.Prop(u"Font", &TColumnTitle::Font, &TColumnTitle::SetFont).Stored(&TColumnTitle::IsFontStored);
}

TColumnTitle::TColumnTitle(TColumn* column) : column_(column), font_(new TFont()) {
  font_->SetOnChange(System::Classes::TNotifyEvent(this, &TColumnTitle::FontChanged));
}

TColumnTitle::~TColumnTitle() {
  // The handler is detached before the font is deleted, so nothing the font does on its way out
  // can call back into a title that is being destroyed.
  font_->SetOnChange(nullptr);
  delete font_;
}

// An explicit caption wins. Otherwise the text follows the field's display name, and falls back to
// the bare field name while no field can be found, for instance without a dataset.
UnicodeString TColumnTitle::Caption() const {
  if (captionSet_ || !column_) return caption_;
  TField* field = column_->Field();
  return field ? field->DisplayName() : column_->FieldName();
}

// Any assignment counts as explicit, even an empty string, which then shows a blank title instead
// of falling back to the field's name. The layout is refreshed because an automatic column width
// depends on the caption text.
void TColumnTitle::SetCaption(const UnicodeString& c) {
  caption_ = c;
  captionSet_ = true;
  FontChanged(nullptr);
}

void TColumnTitle::SetFont(TFont* font) {
  if (font) font_->Assign(font);
}

// A title without a grid has nothing to compare with, so its font is stored.
bool TColumnTitle::IsFontStored() const {
  TCustomDBGrid* grid = column_ ? column_->Grid() : nullptr;
  return grid ? !SameFont(font_, grid->TitleFont()) : true;
}

// Serves font and caption changes alike; the sender is ignored. Inside a BeginUpdate/EndUpdate
// pair nothing is sent, as the batch ends with its own update. While the column is still being
// constructed it belongs to no collection, so the call has no effect.
void TColumnTitle::FontChanged(System::TObject*) {
  TDBGridColumns* columns = column_ ? column_->Columns() : nullptr;
  if (columns && columns->UpdateCount() == 0) columns->Update(column_);
}

// ---------------------------------------------------------------------------
void TColumn::Publish(System::Typinfo::TPublisher<TColumn>& p) {
  p.Prop(u"Alignment", &TColumn::Alignment, &TColumn::SetAlignment).Stored(&TColumn::IsAlignmentStored);
  p.Prop(u"Color", &TColumn::Color, &TColumn::SetColor).Type(u"TColor").Stored(&TColumn::IsColorStored);
  p.Prop(u"DropDownRows", &TColumn::DropDownRows, &TColumn::SetDropDownRows).Default(7);
  p.Prop(u"FieldName", &TColumn::FieldName, &TColumn::SetFieldName);
  p.Prop(u"Font", &TColumn::Font, &TColumn::SetFont).Stored(&TColumn::IsFontStored);
  p.Prop(u"ReadOnly", &TColumn::ReadOnly, &TColumn::SetReadOnly).Default(false);
  p.Prop(u"Title", &TColumn::Title, &TColumn::SetTitle);
  p.Prop(u"Visible", &TColumn::Visible, &TColumn::SetVisible).Default(true);
  p.Prop(u"Width", &TColumn::Width, &TColumn::SetWidth);
}

// The base class gets no collection, so that joining is the very last step. SetCollection can make
// the grid lay itself out and ask for this column's width and title, and by then both the title
// and the font must exist.
TColumn::TColumn(System::Classes::TCollection* collection)
    : TCollectionItem(nullptr), title_(std::make_unique<TColumnTitle>(this)), font_(new TFont()) {
  // The title font starts as the grid's title font before the column joins.
  if (auto* columns = dynamic_cast<TDBGridColumns*>(collection); columns && columns->Grid())
    title_->Font()->Assign(columns->Grid()->TitleFont());
  font_->SetOnChange(System::Classes::TNotifyEvent(this, &TColumn::ColumnFontChanged));
  SetCollection(collection);
}

TColumn::~TColumn() {
  font_->SetOnChange(nullptr);
  delete font_;
}

System::Classes::TAlignment TColumn::Alignment() const {
  if (alignmentSet_) return alignment_;
  TField* field = Field();
  return field ? field->Alignment() : System::Classes::taLeftJustify;
}

// The early return needs alignmentSet_ as well as an equal value: the first assignment has to
// register even if it matches what alignment_ already holds, or the column would go on following
// its field.
void TColumn::SetAlignment(System::Classes::TAlignment a) {
  if (alignmentSet_ && a == alignment_) return;
  alignment_ = a;
  alignmentSet_ = true;
  Changed(false);
}

// The result is the column's own object, not the grid's. A caller who changes it in place triggers
// ColumnFontChanged, and from then on the column keeps its own font.
TFont* TColumn::Font() const {
  // Follows the grid's font until changed.
  if (!fontSet_)
    if (TCustomDBGrid* grid = Grid(); grid && !SameFont(font_, grid->Font())) {
      auto* self = const_cast<TColumn*>(this);
      // Copying the grid's font fires the change handler. Without this flag ColumnFontChanged
      // would take the copy for a user's choice, set fontSet_ and stop following the grid, and it
      // would also start a layout from inside a getter that painting uses.
      self->fontSyncing_ = true;
      font_->Assign(grid->Font());
      self->fontSyncing_ = false;
    }
  return font_;
}

// fontSet_ is not touched here; the font's own change notification sets it in ColumnFontChanged.
void TColumn::SetFont(TFont* font) {
  if (font && font != font_) font_->Assign(font);
}

void TColumn::ColumnFontChanged(System::TObject*) {
  if (fontSyncing_) return;
  fontSet_ = true;
  Changed(false);
}

void TColumn::SetPickList(System::Classes::TStrings* list) {
  if (list)
    pickList_->Assign(list);
  else
    pickList_->Clear();
}

TDBGridColumns* TColumn::Columns() const { return dynamic_cast<TDBGridColumns*>(Collection()); }

TCustomDBGrid* TColumn::Grid() const {
  TDBGridColumns* columns = Columns();
  return columns ? columns->Grid() : nullptr;
}

// The caption is copied when the source reports it as stored. A caption merely derived from a
// field is left behind, so it does not become fixed text here.
void TColumn::SetTitle(TColumnTitle* title) {
  if (!title || title == title_.get()) return;
  if (title->IsCaptionStored()) title_->SetCaption(title->Caption());
  title_->SetFont(title->Font());
}

// Looked up by name at each call and not cached, so no field pointer can outlive a dataset that is
// swapped or rebuilt. The dataset need not be active; without a grid, name, source or dataset the
// result is null.
TField* TColumn::Field() const {
  TCustomDBGrid* grid = Grid();
  if (!grid || fieldName_.IsEmpty()) return nullptr;
  TDataSource* source = grid->DataSource();
  TDataSet* ds = source ? source->DataSet() : nullptr;
  return ds ? ds->FindField(fieldName_) : nullptr;
}

void TColumn::SetFieldName(const UnicodeString& n) {
  if (n == fieldName_) return;
  fieldName_ = n;
  Changed(false);
}

void TColumn::SetField(TField* field) { SetFieldName(field ? field->FieldName() : UnicodeString()); }

void TColumn::SetColor(Vcl::Graphics::TColor c) {
  if (colorSet_ && c == color_) return;
  color_ = c;
  colorSet_ = true;
  Changed(false);
}

Vcl::Graphics::TColor TColumn::DefaultColor() const {
  TCustomDBGrid* grid = Grid();
  return grid ? grid->Color() : Vcl::Graphics::clWindow;
}

void TColumn::RestoreDefaultColor() {
  if (!colorSet_) return;
  colorSet_ = false;
  Changed(false);
}

void TColumn::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  Changed(true);
}

void TColumn::SetReadOnly(bool v) {
  if (v == readOnly_) return;
  readOnly_ = v;
  Changed(false);
}

// A negative width_ means automatic. The column is then as wide as the larger of the field's
// display width in zeros and its caption, both measured in the grid's font, plus 4 pixels. With a
// display width of 10, a 7-pixel zero and a 40-pixel caption that gives max(70, 40) + 4 = 74.
// Without a field the grid's default width applies.
int TColumn::Width() const {
  if (width_ >= 0) return width_;
  TCustomDBGrid* grid = Grid();
  if (!grid) return 64;
  if (TField* field = Field()) {
    const QFontMetrics metrics(grid->Font()->ToQFont());
    const int text = std::max(field->DisplayWidth() * metrics.horizontalAdvance(QLatin1Char('0')),
                              metrics.horizontalAdvance(Vcl::Detail::Q(title_->Caption())));
    return text + 4;
  }
  return grid->DefaultColWidth();
}

// Negative input is clamped to 0, so SetWidth(-1) gives a column of zero width and does not bring
// the automatic width back.
void TColumn::SetWidth(int w) {
  w = std::max(0, w);
  if (w == width_) return;
  width_ = w;
  Changed(true);
}

// Copies the raw members past their setters, so that the plain properties do not start a layout
// one by one; Changed(true) at the end covers them. Raw copying also carries over the "not set"
// states: a negative width_ stays automatic, and an unset alignment or color goes on following the
// field or grid.
void TColumn::Assign(System::Classes::TPersistent* source) {
  auto* other = dynamic_cast<TColumn*>(source);
  if (!other) {
    TCollectionItem::Assign(source);
    return;
  }
  fieldName_ = other->fieldName_;
  visible_ = other->visible_;
  readOnly_ = other->readOnly_;
  width_ = other->width_;
  dropDownRows_ = other->dropDownRows_;
  alignment_ = other->alignment_;
  alignmentSet_ = other->alignmentSet_;
  if (other->fontSet_) {
    font_->Assign(other->font_);
  } else {
    // Clearing the flag is enough: the next call of Font() finds it off and copies the grid's
    // font. In the other branch the assignment sets the flag through ColumnFontChanged.
    fontSet_ = false;
  }
  color_ = other->color_;
  colorSet_ = other->colorSet_;
  SetPickList(other->pickList_.get());
  SetTitle(other->Title());
  Changed(true);
}

UnicodeString TColumn::GetDisplayName() {
  if (title_->IsCaptionStored()) return title_->Caption();
  if (TField* field = Field()) return field->DisplayName();
  return fieldName_;
}

// ---------------------------------------------------------------------------
TDBGridColumns::TDBGridColumns(TCustomDBGrid* grid, System::Classes::TCollectionItemClass itemClass)
    : TOwnedCollection(grid, itemClass), grid_(grid) {}

// internal_ marks columns added by the builders below, which must neither empty the collection nor
// change its state. For a user's call on three automatic columns, the three are removed, one is
// added and the state becomes customized; the next call appends a second one. The cast requires an
// item class derived from TColumn.
TColumn* TDBGridColumns::Add() {
  if (!internal_ && state_ == csDefault) {
    // The first column of the user's own replaces the automatic ones.
    internal_ = true;
    Clear();
    internal_ = false;
    state_ = csCustomized;
  }
  return static_cast<TColumn*>(TCollection::Add());
}

// The changed item is ignored, because one column's width or visibility can shift its neighbours;
// any change lays out the whole grid.
void TDBGridColumns::Update(System::Classes::TCollectionItem*) {
  if (grid_) grid_->ColumnsChanged();
}

// Makes one column per visible field of the active dataset. With no active dataset the collection
// ends up empty, and LayoutChanged then shows a single blank column. The update bracket joins all
// the additions into one layout.
void TDBGridColumns::BuildDefault() {
  internal_ = true;
  BeginUpdate();
  try {
    Clear();
    TDataSet* ds = grid_ ? grid_->ActiveDataSet() : nullptr;
    if (ds)
      for (int i = 0; i < ds->FieldCount(); ++i)
        if (ds->Fields(i)->Visible()) Add()->SetFieldName(ds->Fields(i)->FieldName());
  } catch (...) {
    // The update count must be balanced on failure too, or the collection would stay silent for
    // good. state_ keeps its old value here.
    internal_ = false;
    EndUpdate();
    throw;
  }
  internal_ = false;
  // Set before EndUpdate, so that the layout it starts already sees the new state.
  state_ = csDefault;
  EndUpdate();
}

// Differs from BuildDefault in three ways: the dataset need not be active, hidden fields get a
// column too but an invisible one, and the result counts as customized, so later field changes do
// not rebuild it. Without a dataset nothing changes.
void TDBGridColumns::RebuildColumns() {
  TDataSource* source = grid_ ? grid_->DataSource() : nullptr;
  TDataSet* ds = source ? source->DataSet() : nullptr;
  if (!ds) return;
  internal_ = true;
  BeginUpdate();
  Clear();
  for (int i = 0; i < ds->FieldCount(); ++i) {
    TColumn* column = Add();
    column->SetFieldName(ds->Fields(i)->FieldName());
    column->SetVisible(ds->Fields(i)->Visible());
  }
  internal_ = false;
  state_ = csCustomized;
  EndUpdate();
}

// Going to csDefault discards the present columns, with their widths, fonts and captions, and
// builds new ones from the fields.
void TDBGridColumns::SetState(TDBGridColumnsState state) {
  if (state == state_) return;
  if (state == csDefault) {
    BuildDefault();
    return;
  }
  // Customized: every field gets a column of its own; without a dataset the columns stay.
  TDataSource* source = grid_ ? grid_->DataSource() : nullptr;
  if (source && source->DataSet()) {
    RebuildColumns();
  } else {
    state_ = csCustomized;
  }
}

// The collection is framed as the Columns property of a nameless wrapper component, the form in
// which LoadFromStream reads it back as a root object. BeginObject and EndObject must stay paired
// around it.
void TDBGridColumns::SaveToStream(System::Classes::TStream* stream) {
  TColumnsWrapper wrapper(nullptr);
  wrapper.SetColumns(this);
  System::Classes::TWriter writer(stream, 4096);
  writer.BeginObject(UnicodeString(), u"TColumnsWrapper");
  writer.WriteCollection(u"Columns", this);
  writer.EndObject();
  // Pushes what is still held in the writer's 4096-byte buffer into the stream, so the data is
  // complete before the method returns.
  writer.FlushBuffer();
}

void TDBGridColumns::LoadFromStream(System::Classes::TStream* stream) {
  TColumnsWrapper wrapper(nullptr);
  wrapper.SetColumns(this);
  const TDBGridColumnsState old = state_;
  // Set before reading, because in csDefault a layout event from the link would run BuildDefault
  // and replace the columns just read.
  state_ = csCustomized;
  try {
    System::Classes::TReader reader(stream, 4096);
    reader.ReadRootComponent(&wrapper);
  } catch (...) {
    // If the read fails before any column exists, the old state returns, so a default grid can
    // build its columns again. Columns already read stay, as customized ones.
    if (Count() == 0) state_ = old;
    throw;
  }
}

void TDBGridColumns::SaveToFile(const UnicodeString& fileName) {
  System::Classes::TFileStream stream(fileName, System::Classes::fmCreate);
  SaveToStream(&stream);
}

void TDBGridColumns::LoadFromFile(const UnicodeString& fileName) {
  System::Classes::TFileStream stream(fileName, System::Classes::fmOpenRead | System::Classes::fmShareDenyWrite);
  LoadFromStream(&stream);
}

// ---------------------------------------------------------------------------
TDataSet* TBookmarkList::DataSet() const {
  TDataSource* source = grid_->DataSource();
  TDataSet* ds = source ? source->DataSet() : nullptr;
  return ds && ds->Active() ? ds : nullptr;
}

// Bookmarks mean something just for the dataset that issued them. When the grid turns to another
// dataset, or its own closes, the list is emptied. owner_ serves purely for this comparison and is
// not dereferenced, since that dataset may be gone. Runs inside const methods, so the cached
// members change there too.
void TBookmarkList::Check() const {
  TDataSet* ds = DataSet();
  if (ds != owner_) items_.clear();
  owner_ = ds;
}

void TBookmarkList::Clear() {
  Check();
  if (items_.empty()) return;
  TDataSet* ds = DataSet();
  for (TBookmark& b : items_)
    if (ds) ds->FreeBookmark(b);
  items_.clear();
  grid_->Invalidate();
}

TBookmark TBookmarkList::Items(int index) const {
  Check();
  if (index < 0 || index >= Count()) IndexError(index);
  return items_[size_t(index)];
}

// Binary search over items_, which is kept in CompareBookmarks order. On a miss, index is the
// place to insert. With marks at records 2, 5 and 9, looking for 6 compares 5, then 9, and ends
// with index 2, between them. Without a dataset Check has already emptied the list, so the loop
// does not run.
bool TBookmarkList::Find(const TBookmark& bookmark, int& index) const {
  Check();
  TDataSet* ds = DataSet();
  int lo = 0, hi = Count();
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    const int c = ds ? ds->CompareBookmarks(items_[size_t(mid)], bookmark) : 0;
    if (c == 0) {
      index = mid;
      return true;
    }
    if (c < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  index = lo;
  return false;
}

// Asks about the record the link has active at the moment. DrawCell relies on this: it moves the
// active record to the row being painted and then calls here. The bookmark taken for the search is
// temporary and is freed again.
bool TBookmarkList::CurrentRowSelected() const {
  TDataSet* ds = DataSet();
  if (!ds || ds->IsEmpty()) return false;
  TBookmark current = ds->GetBookmark();
  if (current.IsEmpty()) return false;
  int index;
  const bool found = Find(current, index);
  ds->FreeBookmark(current);
  return found;
}

void TBookmarkList::SetCurrentRowSelected(bool selected) {
  TDataSet* ds = DataSet();
  if (!ds || ds->IsEmpty()) return;
  TBookmark current = ds->GetBookmark();
  if (current.IsEmpty()) return;
  int index;
  const bool found = Find(current, index);
  // The list keeps the reference of a bookmark it holds and frees the ones it drops.
  if (selected && !found) {
    // Inserting at the index Find returned keeps the list sorted, which the binary search depends
    // on. Find has also run Check, so owner_ already names this dataset. Selecting a row that is
    // marked already goes to the other branch and adds no duplicate.
    items_.insert(items_.begin() + index, current);
  } else {
    if (!selected && found) {
      ds->FreeBookmark(items_[size_t(index)]);
      items_.erase(items_.begin() + index);
    }
    ds->FreeBookmark(current);
  }
  grid_->Invalidate();
}

// Deletes the marked records from the dataset, not just the marks, working from the end of the
// list. Controls are disabled so the grid does not follow each jump. If a deletion raises, that
// record's mark and those not yet handled remain in the list.
void TBookmarkList::Delete() {
  Check();
  TDataSet* ds = DataSet();
  if (!ds || items_.empty()) return;
  ds->DisableControls();
  try {
    while (!items_.empty()) {
      TBookmark bookmark = items_.back();
      // A marked record may have vanished in the meantime; its bookmark is then dropped without
      // moving or deleting, as Delete would otherwise hit whichever record is current.
      if (ds->BookmarkValid(bookmark)) {
        ds->GotoBookmark(bookmark);
        ds->Delete();
      }
      items_.pop_back();
      ds->FreeBookmark(bookmark);
    }
  } catch (...) {
    ds->EnableControls();
    throw;
  }
  ds->EnableControls();
  grid_->Invalidate();
}

// ---------------------------------------------------------------------------
// The grid's link: rows follow the dataset, default columns follow its fields, and the
// editor's text goes into the record before the dataset posts or moves.
class TCustomDBGrid::TGridDataLink : public Data::Db::TDataLink {
 public:
  explicit TGridDataLink(TCustomDBGrid* grid) : grid_(grid) { SetVisualControl(true); }

 protected:
  void ActiveChanged() override { grid_->LinkActiveChanged(); }
  void DataSetChanged() override { grid_->LinkDataChanged(); }
  // The order matters: the lookup editor sits over a cell of the row being left, so it goes first,
  // then the row is matched to the new active record, and painting and the scroll bar come after
  // that.
  void DataSetScrolled(int distance) override {
    grid_->HideLookupEditor(false);
    grid_->UpdateRows();
    grid_->Invalidate();
    grid_->Scroll(distance);
  }
  void RecordChanged(TField*) override { grid_->Invalidate(); }
  void EditingChanged() override { grid_->Invalidate(); }
  void LayoutChanged() override { grid_->LinkLayoutChanged(); }
  void UpdateData() override { grid_->LinkUpdateData(); }
  void CheckBrowseMode() override { grid_->LinkUpdateData(); }
  // A field the grid shows becomes its selected field (VCL rule); the request is then handled.
  void FocusControl(TField** field) override {
    if (!field || !*field) return;
    grid_->SetSelectedField(*field);
    if (grid_->SelectedField() == *field) *field = nullptr;
  }

 private:
  TCustomDBGrid* grid_;
};

// The text editor: Enter also posts, Esc also cancels the record.
class TCustomDBGrid::TDBInplaceEdit : public Vcl::Grids::TInplaceEdit {
 public:
  explicit TDBInplaceEdit(TComponent* owner) : TInplaceEdit(owner) {}

 protected:
  void KeyDown(WORD& key, System::Classes::TShiftState shift) override {
    auto* grid = dynamic_cast<TCustomDBGrid*>(Grid());
    // The base class sets key to 0 when it has handled it, so the original value is saved first. A
    // handled Enter arrives below as key 0 with pressed still VK_RETURN, and the record is posted;
    // a key the base left alone does nothing more here.
    const WORD pressed = key;
    TInplaceEdit::KeyDown(key, shift);
    if (!grid || key != 0) return;
    if (pressed == VK_RETURN) grid->PostOnEnter();
    if (pressed == VK_ESCAPE) grid->CancelRecord();
  }
};

TCustomDBGrid::TCustomDBGrid(TComponent* owner)
    : TCustomGrid(owner),
      titleFont_(new TFont()),
      columns_(std::make_unique<TDBGridColumns>(this)),
      selectedRows_(std::make_unique<TBookmarkList>(this)),
      dataLink_(std::make_unique<TGridDataLink>(this)) {
  dbOptions_ << dgEditing << dgTitles << dgIndicator << dgColumnResize << dgColLines << dgRowLines << dgTabs
             << dgConfirmDelete << dgCancelOnExit << dgTitleClick << dgTitleHotTrack;
  SetDefaultRowHeight(18);
  // Passing the set through SetOptions translates it into the base grid's flags and runs the first
  // layout. That needs the columns, the row marks and the link, so it comes after all of them have
  // been created.
  SetOptions(dbOptions_);
}

// Callbacks that captured this grid are cut first: the scroll bar listener, then the handler that
// clears vertBar_ when Qt destroys the bar. The link goes before the columns, so that no dataset
// event can reach a grid whose columns are gone.
TCustomDBGrid::~TCustomDBGrid() {
  if (HandleAllocated()) Win::ForgetScrollBars(Handle());
  if (vertBar_) QObject::disconnect(vertBar_, &QObject::destroyed, nullptr, nullptr);
  if (lookupEditor_) {
    lookupEditor_->shown = false;
    delete lookupEditor_;
    lookupEditor_ = nullptr;
  }
  dataLink_.reset();
  columns_.reset();
  delete titleFont_;
}

void TCustomDBGrid::SetColumns(TDBGridColumns* columns) {
  if (columns && columns != columns_.get()) columns_->Assign(columns);
}

TDataSource* TCustomDBGrid::DataSource() const { return dataLink_->DataSource(); }

TDataSet* TCustomDBGrid::ActiveDataSet() const {
  TDataSet* ds = dataLink_->DataSet();
  return ds && ds->Active() ? ds : nullptr;
}

void TCustomDBGrid::SetDataSource(TDataSource* source) {
  if (source == DataSource()) return;
  // Done while the old source is still attached, because the marks are freed through the dataset
  // that issued them.
  selectedRows_->Clear();
  dataLink_->SetDataSource(source);
  LinkLayoutChanged();
}

void TCustomDBGrid::SetOptions(TDBGridOptions options) {
  if (dbOptions_.Contains(dgMultiSelect) && !options.Contains(dgMultiSelect)) selectedRows_->Clear();
  // Read before dbOptions_ is overwritten; the end of the method needs the old value to tell
  // whether the option was just switched on or off.
  const bool alwaysEditorWas = dbOptions_.Contains(dgAlwaysShowEditor);
  dbOptions_ = options;
  using namespace Vcl::Grids;
  // Only options with a counterpart in the base grid are translated. The others, such as
  // confirm-delete, multi-select and title clicks, are read from dbOptions_ where they are needed.
  TGridOptions grid;
  if (options.Contains(dgColLines)) grid << goVertLine << goFixedVertLine;
  if (options.Contains(dgRowLines)) grid << goHorzLine << goFixedHorzLine;
  if (options.Contains(dgEditing)) grid << goEditing;
  if (options.Contains(dgRowSelect)) grid << goRowSelect;
  if (options.Contains(dgAlwaysShowEditor)) grid << goAlwaysShowEditor;
  if (options.Contains(dgTabs)) grid << goTabs;
  const bool editorWas = alwaysEditorWas;
  TCustomGrid::SetOptions(grid);
  LayoutChanged();
  if (options.Contains(dgAlwaysShowEditor) && !editorWas) {
    if (Focused() && CanEditShow()) ShowEditor();
  } else if (!options.Contains(dgAlwaysShowEditor) && editorWas && EditorMode()) {
    HideEditor();
  }
}

void TCustomDBGrid::SetReadOnly(bool v) {
  readOnly_ = v;
  if (v) HideEditor();
}

// The stored index may be out of range after columns were removed, so it is clamped on reading and
// not corrected: a stored 5 with three columns left reads as 2. With no columns the result is -1.
int TCustomDBGrid::SelectedIndex() const {
  if (columns_->Count() == 0) return -1;
  return std::clamp(selectedIndex_, 0, columns_->Count() - 1);
}

// A hidden column can be selected too: GridColumnOf gives -1, so the index is stored but no cell
// moves and no enter or exit event fires. An index out of range is ignored.
void TCustomDBGrid::SetSelectedIndex(int index) {
  if (index < 0 || index >= columns_->Count()) return;
  const int c = GridColumnOf(index);
  const bool moves = c >= 0 && c != Col();
  if (moves) ColExit();
  selectedIndex_ = index;
  if (moves) {
    // With syncing_ on, SelectCell accepts the move at once. Otherwise it would call ColExit a
    // second time and treat the move as a user's.
    syncing_ = true;
    MoveCurrent(c, Row(), false);
    syncing_ = false;
    ColEnter();
  }
}

TField* TCustomDBGrid::SelectedField() const {
  const int index = SelectedIndex();
  return index < 0 ? nullptr : columns_->Items(index)->Field();
}

void TCustomDBGrid::SetSelectedField(TField* field) {
  if (!field) return;
  for (int i = 0; i < columns_->Count(); ++i)
    if (columns_->Items(i)->Field() == field) {
      SetSelectedIndex(i);
      return;
    }
}

TField* TCustomDBGrid::Fields(int index) const {
  if (index < 0 || index >= columns_->Count()) return nullptr;
  return columns_->Items(index)->Field();
}

// Turns a collection index into a grid column, counting visible columns and the indicator. With
// the indicator on and columns A, B (hidden) and C, index 2 gives 1 + 1 = 2, and index 1 gives -1.
// ColumnOfGridColumn is the inverse and returns -1 for the indicator and for the blank placeholder
// column.
int TCustomDBGrid::GridColumnOf(int columnIndex) const {
  if (columnIndex < 0 || columnIndex >= columns_->Count() || !columns_->Items(columnIndex)->Visible()) return -1;
  int c = IndicatorOffset();
  for (int i = 0; i < columnIndex; ++i)
    if (columns_->Items(i)->Visible()) ++c;
  return c;
}

int TCustomDBGrid::ColumnOfGridColumn(int gridCol) const {
  int c = IndicatorOffset();
  for (int i = 0; i < columns_->Count(); ++i) {
    if (!columns_->Items(i)->Visible()) continue;
    if (c == gridCol) return i;
    ++c;
  }
  return -1;
}

TColumn* TCustomDBGrid::CurrentColumn() const {
  const int i = ColumnOfGridColumn(Col());
  return i < 0 ? nullptr : columns_->Items(i);
}

// The combo box is kept for reuse after it is hidden, so callers get null while it is not on show.
Vcl::Stdctrls::TComboBox* TCustomDBGrid::LookupEditor() const { return lookupShown_ ? lookupEditor_ : nullptr; }

// ---------------------------------------------------------------------------
// Layout.
void TCustomDBGrid::ColumnsChanged() {
  // While the lock is held, any number of changes collapse into one pending flag.
  if (layoutLock_ > 0) {
    layoutPending_ = true;
    return;
  }
  LayoutChanged();
}

// Brings the base grid in line with columns, options and size. Columns come first, then the number
// of record buffers, then the rows, since UpdateRows works from what the link has buffered, and
// last the current cell.
void TCustomDBGrid::LayoutChanged() {
  layoutPending_ = false;
  HideLookupEditor(false);
  const int indicator = IndicatorOffset();
  std::vector<TColumn*> shown;
  for (int i = 0; i < columns_->Count(); ++i)
    if (columns_->Items(i)->Visible()) shown.push_back(columns_->Items(i));
  // At least one data column remains even when none is visible, so the grid is not made of fixed
  // columns alone. The placeholder gets the default width further down.
  const int cols = indicator + std::max(1, int(shown.size()));
  if (ColCount() != cols) SetColCount(cols);
  if (FixedCols() != indicator) SetFixedCols(indicator);
  if (indicator) SetColWidths(0, 12);
  for (size_t i = 0; i < shown.size(); ++i) SetColWidths(indicator + int(i), shown[i]->Width());
  if (shown.empty()) SetColWidths(indicator, DefaultColWidth());
  // One buffer per row that fits.
  const int line = dbOptions_.Contains(dgRowLines) ? GridLineWidth() : 0;
  const int title = TitleOffset() ? DefaultRowHeight() + line : 0;
  // With a client height of 200, rows of 18 and a 1-pixel line, the title takes 19 and (200 - 19)
  // / 19 gives 9 rows. The inner max keeps the divisor above zero; the outer one keeps one buffer
  // in a grid too small for a full row.
  const int rows = std::max(1, (ClientHeight() - title) / std::max(1, DefaultRowHeight() + line));
  dataLink_->SetBufferCount(rows);
  UpdateRows();
  UpdateScrollBar();
  // Hiding or moving a column can shift the selected one to another grid column, so the current
  // cell is moved after it.
  const int c = GridColumnOf(SelectedIndex());
  if (c >= 0 && c != Col()) {
    syncing_ = true;
    MoveCurrent(c, Row(), false);
    syncing_ = false;
  }
  Invalidate();
}

// The grid holds just the buffered records, so it does not scroll by itself: TopRow stays at the
// first data row, and the dataset moves its buffer instead. An empty or closed dataset still gets
// one blank row.
void TCustomDBGrid::UpdateRows() {
  const int title = TitleOffset();
  const int records = dataLink_->Active() ? std::max(1, dataLink_->RecordCount()) : 1;
  if (RowCount() != title + records) SetRowCount(title + records);
  if (FixedRows() != title) SetFixedRows(title);
  if (TopRow() != title) SetTopRow(title);
  const int row = title + (dataLink_->Active() ? dataLink_->ActiveRecord() : 0);
  if (row != Row() && row < RowCount()) {
    // Here the row follows the dataset. Without the flag SelectCell would answer the move with
    // another MoveBy and push the dataset on again.
    syncing_ = true;
    MoveCurrent(Col(), row, false);
    syncing_ = false;
  }
}

void TCustomDBGrid::BoundsChanged(bool sizeChanged) {
  TCustomGrid::BoundsChanged(sizeChanged);
  // A new height changes how many records must be buffered, so a resize needs a full layout.
  // columns_ is null before the constructor has made it and after the destructor has reset it.
  if (sizeChanged && columns_) LayoutChanged();
}

void TCustomDBGrid::LinkActiveChanged() { LinkActive(dataLink_->Active()); }

void TCustomDBGrid::LinkActive(bool) {
  // Marks and a half-finished title drag do not survive the opening or closing of a dataset.
  selectedRows_->Clear();
  HideLookupEditor(false);
  gridState_ = gsNormal;
  LinkLayoutChanged();
  UpdateScrollBar();
}

void TCustomDBGrid::Scroll(int) { UpdateScrollBar(); }

bool TCustomDBGrid::DataLinkActive() const { return dataLink_->Active(); }
bool TCustomDBGrid::DataLinkBof() const { return dataLink_->Active() && dataLink_->Bof(); }
bool TCustomDBGrid::DataLinkEof() const { return dataLink_->Active() && dataLink_->Eof(); }

// The collection takes its item class when it is created, so a different class means a new
// collection, and the existing columns go with the old one.
void TCustomDBGrid::SetColumnClass(System::Classes::TCollectionItemClass itemClass) {
  if (columns_->ItemClass() == itemClass) return;
  columns_ = std::make_unique<TDBGridColumns>(this, itemClass);
  LinkLayoutChanged();
}

void TCustomDBGrid::SetColumnCollection(std::unique_ptr<TDBGridColumns> columns) {
  columns_ = std::move(columns);
  LinkLayoutChanged();
}

// ---------------------------------------------------------------------------
// Scroll bar.
namespace {
// Calls back when the watched widget is resized.
class ResizeWatcher : public QObject {
 public:
  ResizeWatcher(QObject* parent, std::function<void()> resized) : QObject(parent), resized_(std::move(resized)) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Resize) resized_();
    // The event is only observed; returning false lets the widget handle it as usual.
    return false;
  }

 private:
  std::function<void()> resized_;
};
}  // namespace

void TCustomDBGrid::InitWidget() {
  TCustomGrid::InitWidget();
  QWidget* w = QtWidget();
  if (!w) return;
  vertBar_ = new QScrollBar(Qt::Vertical, w);
  // Qt deletes the bar together with its parent widget, so the pointer is cleared here and later
  // calls test it for null.
  QObject::connect(vertBar_, &QObject::destroyed, [this] { vertBar_ = nullptr; });
  vertBar_->setFocusPolicy(Qt::NoFocus);
  vertBar_->hide();
  // Parented to the bar, the watcher goes when the bar does, and Qt then removes the event filter
  // by itself.
  w->installEventFilter(new ResizeWatcher(vertBar_, [this] { PlaceScrollBar(); }));
  w->setAcceptDrops(true);
  Win::SetScrollBarListener(Handle(),
                            [this](int bar, const Win::ScrollBarState& state) { ShowScrollState(bar, state); });
  UpdateScrollBar();
}

void TCustomDBGrid::ShowScrollState(int bar, const Win::ScrollBarState& state) {
  if (bar != SB_VERT || !vertBar_) return;
  const int page = int(state.page);
  // The Windows maximum includes the page, while Qt's range ends at the last position. With min 1,
  // max 109 and page 10 the range becomes 1 to 100. The range is set before the value, as Qt
  // clamps a value to the current range.
  vertBar_->setRange(state.min, std::max(state.min, state.max - std::max(page - 1, 0)));
  vertBar_->setPageStep(std::max(1, page));
  vertBar_->setValue(state.pos);
  PlaceScrollBar();
  vertBar_->setVisible(state.shown);
}

// Along the right edge, over the whole height; again whenever the grid's widget is resized.
void TCustomDBGrid::PlaceScrollBar() {
  QWidget* w = QtWidget();
  if (!w || !vertBar_) return;
  const int width = vertBar_->sizeHint().width();
  vertBar_->setGeometry(w->width() - width, 0, width, w->height());
}

void TCustomDBGrid::UpdateScrollBar() {
  if (!dataLink_->Active() || !HandleAllocated()) return;
  TDataSet* ds = dataLink_->DataSet();
  HWND window = Handle();
  SCROLLINFO info;
  info.fMask = SIF_ALL;
  if (ds->IsSequenced()) {
    const int count = ds->RecordCount();
    if (count <= 1) {
      // Nothing to scroll: the bar goes away with its range.
      info.nMin = info.nMax = info.nPos = 0;
      info.nPage = 0;
      SetScrollInfo(window, SB_VERT, &info, FALSE);
      ShowScrollBar(window, SB_VERT, FALSE);
      return;
    }
    // Adding page - 1 to the maximum makes the last reachable position equal the record count: 100
    // records and 10 rows give 1 to 109, of which 100 can be reached, so nPos can be the record
    // number itself.
    const int page = VisibleRowCount();
    info.nMin = 1;
    info.nPage = UINT(page);
    info.nMax = count + page - 1;
    info.nPos = ds->RecNo();
  } else {
    // Without record numbers the thumb has just three places: 0 at the start, 4 at the end and 2
    // anywhere between. Bof is tested first, so a dataset that is at both ends shows the start.
    info.nMin = 0;
    info.nPage = 0;
    info.nMax = 4;
    info.nPos = dataLink_->Bof() ? 0 : dataLink_->Eof() ? 4 : 2;
  }
  ShowScrollBar(window, SB_VERT, TRUE);
  SetScrollInfo(window, SB_VERT, &info, TRUE);
}

void TCustomDBGrid::LinkLayoutChanged() {
  // Either way the columns' update lays the grid out (or waits for the lock).
  if (columns_->State() == csDefault)
    columns_->BuildDefault();
  else
    ColumnsChanged();
}

void TCustomDBGrid::LinkDataChanged() {
  UpdateRows();
  Invalidate();
  UpdateScrollBar();
}

// Closing the editor is what sends its text on, through SetEditText. While that method is itself
// writing, putting the dataset into edit mode can lead back here, so writing_ ends the round.
void TCustomDBGrid::LinkUpdateData() {
  if (writing_ || !EditorMode()) return;
  HideEditor();
}

// ---------------------------------------------------------------------------
// Cells.
bool TCustomDBGrid::IsBoolean(const TField* field) { return field && field->DataType() == Data::Db::ftBoolean; }

UnicodeString TCustomDBGrid::CellText(int c, int r) {
  const int title = TitleOffset();
  const int index = ColumnOfGridColumn(c);
  TColumn* column = index < 0 ? nullptr : columns_->Items(index);
  if (r < title) return column ? column->Title()->Caption() : UnicodeString();
  TField* field = column ? column->Field() : nullptr;
  const int row = r - title;
  if (!field || !dataLink_->Active() || row >= dataLink_->RecordCount()) return UnicodeString();
  // A field reads from the record the link has active, so the row is made active for the reading
  // and put back afterwards, also when DisplayText raises. Otherwise the grid would take the wrong
  // record for the current one.
  const int old = dataLink_->ActiveRecord();
  dataLink_->SetActiveRecord(row);
  UnicodeString text;
  try {
    text = field->DisplayText();
  } catch (...) {
    dataLink_->SetActiveRecord(old);
    throw;
  }
  dataLink_->SetActiveRecord(old);
  return text;
}

// Titles and the indicator are drawn directly. For data cells the link's active record is moved to
// the painted row, so that the marks, the default drawing and the OnDrawColumnCell handler all see
// that row's values.
void TCustomDBGrid::DrawCell(int c, int r, const System::Types::TRect& rect, Vcl::Grids::TGridDrawState state) {
  using namespace Vcl::Graphics;
  TCanvas* canvas = Canvas();
  const int title = TitleOffset();
  const int index = ColumnOfGridColumn(c);
  TColumn* column = index < 0 ? nullptr : columns_->Items(index);
  const int row = r - title;
  if (r < title) {
    if (column) {
      canvas->SetFont(column->Title()->Font());
      canvas->Brush()->SetStyle(bsClear);
      canvas->TextOut(rect.Left + 2, rect.Top + 2, column->Title()->Caption());
    }
  } else if (c < IndicatorOffset()) {
    if (dataLink_->Active() && row == dataLink_->ActiveRecord()) {
      TDataSet* ds = dataLink_->DataSet();
      canvas->Brush()->SetStyle(bsClear);
      const UnicodeString mark = ds->State() == dsInsert ? u"*" : ds->State() == dsEdit ? u"I" : u"\u25B6";
      canvas->TextOut(rect.Left + 1, rect.Top + 2, mark);
    }
  } else if (column && dataLink_->Active() && row < dataLink_->RecordCount()) {
    const int old = dataLink_->ActiveRecord();
    dataLink_->SetActiveRecord(row);
    defaultDrawn_.valid = false;
    try {
      canvas->SetFont(column->Font());
      canvas->Brush()->SetStyle(bsSolid);
      canvas->Brush()->SetColor(column->Color());
      const bool marked = dbOptions_.Contains(dgMultiSelect) && selectedRows_->CurrentRowSelected();
      // The highlight changes the brush and font colors, so it has to come after the column's own
      // were set and before anything is painted.
      if (marked || state.Contains(Vcl::Grids::gdSelected) || state.Contains(Vcl::Grids::gdFocused) ||
          state.Contains(Vcl::Grids::gdRowSelected))
        DrawCellHighlight(rect, state, c, r);
      if (DefaultDrawing()) DefaultDrawColumnCell(rect, column->Index(), column, state);
      DrawColumnCell(rect, column->Index(), column, state);
    } catch (...) {
      defaultDrawn_.valid = false;
      dataLink_->SetActiveRecord(old);
      throw;
    }
    defaultDrawn_.valid = false;
    dataLink_->SetActiveRecord(old);
  }
  TCustomGrid::DrawCell(c, r, rect, state);
}

void TCustomDBGrid::DrawCellHighlight(const System::Types::TRect&, Vcl::Grids::TGridDrawState, int, int) {
  Canvas()->Brush()->SetColor(Vcl::Graphics::clHighlight);
  Canvas()->Font()->SetColor(Vcl::Graphics::clHighlightText);
}

void TCustomDBGrid::DefaultDrawColumnCell(const System::Types::TRect& rect, int, TColumn* column,
                                          Vcl::Grids::TGridDrawState) {
  using namespace Vcl::Graphics;
  TCanvas* canvas = Canvas();
  canvas->Brush()->SetStyle(bsSolid);
  // Asked again for the cell just painted (a descendant repainting in the same colours) with
  // nothing drawn since: the pixels are already there.
  DefaultDrawn now;
  now.valid = true;
  now.rect = rect;
  now.column = column;
  now.brush = canvas->Brush()->Color();
  now.text = canvas->Font()->Color();
  now.style = canvas->Brush()->Style();
  now.font = canvas->Font()->ToQFont();
  const DefaultDrawn& was = defaultDrawn_;
  // An equal paint count means nothing else was drawn on this canvas since. Any difference in
  // colors, font, rectangle or column paints the cell again.
  if (was.valid && was.paintCount == canvas->PaintCount() && was.rect == rect && was.column == column &&
      was.brush == now.brush && was.text == now.text && was.style == now.style && was.font == now.font)
    return;
  DrawDefaultColumnCell(rect, column);
  // Taken after the drawing, so that the cell's own painting is included; a count taken earlier
  // would not match on the next call.
  now.paintCount = canvas->PaintCount();
  defaultDrawn_ = now;
}

void TCustomDBGrid::DrawDefaultColumnCell(const System::Types::TRect& rect, TColumn* column) {
  using namespace Vcl::Graphics;
  TCanvas* canvas = Canvas();
  canvas->FillRect(rect);
  TField* field = column ? column->Field() : nullptr;
  if (!field) return;
  if (IsBoolean(field)) {
    // The box leaves 2 pixels above and below but is at most 13 wide: a row of 18 gives min(14,
    // 13) = 13, and in a cell 64 wide it starts 25 pixels from the left. A null value shows as an
    // empty box.
    const int size = std::min(rect.Height() - 4, 13);
    const int x = rect.Left + (rect.Width() - size) / 2, y = rect.Top + (rect.Height() - size) / 2;
    canvas->Brush()->SetStyle(bsClear);
    canvas->Pen()->SetColor(canvas->Font()->Color());
    canvas->Rectangle(x, y, x + size, y + size);
    if (!field->IsNull() && field->AsBoolean()) {
      canvas->MoveTo(x + 2, y + size / 2);
      canvas->LineTo(x + size / 2 - 1, y + size - 3);
      canvas->LineTo(x + size - 2, y + 2);
    }
    // The clear style was needed to leave the box unfilled; solid is restored for whatever is
    // drawn next on this canvas.
    canvas->Brush()->SetStyle(bsSolid);
    return;
  }
  const UnicodeString text = field->DisplayText();
  int x = rect.Left + 2;
  switch (column->Alignment()) {
    case System::Classes::taRightJustify:
      x = rect.Right - 3 - canvas->TextWidth(text);
      break;
    case System::Classes::taCenter:
      x = rect.Left + (rect.Width() - canvas->TextWidth(text)) / 2;
      break;
    default:
      break;
  }
  canvas->TextRect(rect, x, rect.Top + 2, text);
}

void TCustomDBGrid::DrawColumnCell(const System::Types::TRect& rect, int dataCol, TColumn* column,
                                   Vcl::Grids::TGridDrawState state) {
  if (onDrawColumnCell_) onDrawColumnCell_(this, rect, dataCol, column, state);
}

void TCustomDBGrid::ColEnter() {
  if (onColEnter_) onColEnter_(this);
}

void TCustomDBGrid::ColExit() {
  if (onColExit_) onColExit_(this);
}

void TCustomDBGrid::TitleClick(TColumn* column) {
  if (onTitleClick_) onTitleClick_(column);
}

// ---------------------------------------------------------------------------
// Moving.
bool TCustomDBGrid::SelectCell(int c, int r) {
  // The grid's own moves, made to follow the dataset or a selected index: just selectedIndex_ is
  // updated, with no exit event and no dataset move.
  if (syncing_) {
    if (const int i = ColumnOfGridColumn(c); i >= 0) selectedIndex_ = i;
    return true;
  }
  if (!TCustomGrid::SelectCell(c, r)) return false;
  if (c != Col() || r != Row()) HideLookupEditor(false);
  if (c != Col()) ColExit();
  if (const int i = ColumnOfGridColumn(c); i >= 0) selectedIndex_ = i;
  TDataSet* ds = ActiveDataSet();
  if (r != Row() && ds) {
    // The dataset moves; the grid's row follows it through the link.
    ds->MoveBy(r - Row());
    // Returning false below makes the base grid drop the whole move, so a change of column has to
    // be carried out here. Row() is read again because the link has moved it by now.
    if (c != Col()) {
      syncing_ = true;
      MoveCurrent(c, Row(), false);
      syncing_ = false;
    }
    // Refused on purpose: the dataset has moved already, and a base move to r on top of it could
    // put the grid on a different row from the active record.
    return false;
  }
  return true;
}

// ColExit fires in SelectCell before a move; ColEnter fires here once the key is done, by
// comparing the column before and after.
void TCustomDBGrid::KeyDown(WORD& key, System::Classes::TShiftState shift) {
  const int oldCol = Col();
  KeyDownInGrid(key, shift);
  if (Col() != oldCol) ColEnter();
}

// With an active dataset the vertical keys move its cursor, and the grid's row follows through the
// link. Setting key to 0 marks it as handled. Without a dataset everything goes to the base grid.
void TCustomDBGrid::KeyDownInGrid(WORD& key, System::Classes::TShiftState shift) {
  TDataSet* ds = ActiveDataSet();
  const bool ctrl = shift.Contains(System::Classes::ssCtrl);
  if (ds) {
    if (key == VK_INSERT && !ctrl) {
      if (CanChangeRecords()) ds->Insert();
      key = 0;
      return;
    }
    if (key == VK_DELETE && ctrl) {
      key = 0;
      DeleteRecord();
      return;
    }
    // Just the lookup case is handled here; for other columns F2 runs on to the base grid through
    // the default branch.
    if (key == VK_F2 && shift.Empty()) {
      TColumn* column = CurrentColumn();
      if (column && IsLookup(column->Field()) && ColumnEditable(column)) {
        ShowLookupEditor();
        key = 0;
        return;
      }
    }
    // While the text editor is open Esc belongs to it, so this covers a record being edited
    // without one.
    if (key == VK_ESCAPE && IsEditing(ds) && !EditorMode()) {
      CancelRecord();
      key = 0;
      return;
    }
    const int page = std::max(1, RowCount() - TitleOffset());
    switch (key) {
      case VK_UP:
        ds->Prior();
        break;
      case VK_DOWN:
        // Down on the last record appends one (not from a new record left unchanged).
        if (ds->State() == dsInsert && !ds->Modified()) break;
        ds->Next();
        // Eof becomes true when Next finds no further record, so moving onto the last record does
        // not append yet; one more Down does.
        if (ds->Eof() && CanChangeRecords()) ds->Append();
        break;
      case VK_PRIOR:
        ds->MoveBy(-page);
        break;
      case VK_NEXT:
        ds->MoveBy(page);
        break;
      case VK_HOME:
      case VK_END:
        // Plain Home and End move within the row, which the base grid does; with Ctrl they go to
        // the first or last record.
        if (!ctrl) {
          TCustomGrid::KeyDown(key, shift);
          return;
        }
        if (key == VK_HOME)
          ds->First();
        else
          ds->Last();
        break;
      default:
        TCustomGrid::KeyDown(key, shift);
        return;
    }
    key = 0;
    return;
  }
  TCustomGrid::KeyDown(key, shift);
}

// Printable keys must not open the text editor on boolean or lookup columns, so they are
// swallowed. A space toggles a boolean and has to be tested before key is cleared. On a lookup
// column any printable key opens the list and the character itself is dropped.
void TCustomDBGrid::KeyPress(System::WideChar& key) {
  TColumn* column = CurrentColumn();
  TField* field = column ? column->Field() : nullptr;
  if (field && IsBoolean(field)) {
    if (key == u' ' && ColumnEditable(column)) ToggleBoolean();
    if (key >= 32) key = 0;
    return;
  }
  if (field && IsLookup(field) && key >= 32) {
    key = 0;
    if (ColumnEditable(column)) ShowLookupEditor();
    return;
  }
  TCustomGrid::KeyPress(key);
}

void TCustomDBGrid::MouseDown(Vcl::Controls::TMouseButton button, System::Classes::TShiftState shift, int x, int y) {
  const int oldCol = Col();
  MouseDownInGrid(button, shift, x, y);
  if (Col() != oldCol) ColEnter();
}

void TCustomDBGrid::MouseMove(System::Classes::TShiftState shift, int x, int y) { TCustomGrid::MouseMove(shift, x, y); }

void TCustomDBGrid::MouseUp(Vcl::Controls::TMouseButton button, System::Classes::TShiftState shift, int x, int y) {
  TCustomGrid::MouseUp(button, shift, x, y);
  if (gridState_ != gsColMoving) return;
  // Reset before the hit is examined, so that the early returns below and a raising click handler
  // leave no drag behind.
  gridState_ = gsNormal;
  const int from = dragFrom_;
  dragFrom_ = -1;
  const Vcl::Grids::TGridCoord hit = MouseCoord(x, y);
  const int fromIndex = ColumnOfGridColumn(from);
  if (fromIndex < 0 || hit.Y < 0 || hit.Y >= TitleOffset()) return;
  const int toIndex = ColumnOfGridColumn(hit.X);
  if (toIndex < 0) return;
  if (toIndex == fromIndex) {
    if (dbOptions_.Contains(dgTitleClick)) TitleClick(columns_->Items(fromIndex));
    return;
  }
  // Checked before the column moves, since its index changes then. With A, B, C and A selected,
  // dropping A on C gives B, C, A, and the selection goes from 0 to 2 with it.
  const bool current = SelectedIndex() == fromIndex;
  columns_->Items(fromIndex)->SetIndex(toIndex);
  if (current) SetSelectedIndex(toIndex);
}

void TCustomDBGrid::MouseDownInGrid(Vcl::Controls::TMouseButton button, System::Classes::TShiftState shift, int x,
                                    int y) {
  const Vcl::Grids::TGridCoord hit = MouseCoord(x, y);
  // A press on a title is not yet known to be a click or a drag. The start column is remembered,
  // and MouseUp decides by where the button is released.
  if (button == Vcl::Controls::mbLeft && !shift.Contains(System::Classes::ssDouble) && hit.Y >= 0 &&
      hit.Y < TitleOffset() && ColumnOfGridColumn(hit.X) >= 0 &&
      (dbOptions_.Contains(dgColumnResize) || dbOptions_.Contains(dgTitleClick))) {
    TCustomGrid::MouseDown(button, shift, x, y);
    // A title press: dragged it moves the column, released on the same title it clicks it.
    gridState_ = gsColMoving;
    dragFrom_ = hit.X;
    return;
  }
  if (button == Vcl::Controls::mbLeft && hit.X >= 0 && hit.X < IndicatorOffset() && hit.Y >= TitleOffset()) {
    TCustomGrid::MouseDown(button, shift, x, y);
    // The row's indicator: that row becomes current.
    if (TDataSet* ds = ActiveDataSet(); ds && hit.Y != Row()) ds->MoveBy(hit.Y - Row());
    return;
  }
  // Taken before the base call, which moves the current cell. It lets the first click select a
  // cell and the next one open the editor, unless the editor is always shown.
  const bool wasCurrent = hit.X == Col() && hit.Y == Row();
  const bool dataCell = hit.X >= FixedCols() && hit.Y >= FixedRows();
  TCustomGrid::MouseDown(button, shift, x, y);
  if (button != Vcl::Controls::mbLeft || !dataCell || !ActiveDataSet()) return;
  if (hit.X != Col() || hit.Y != Row()) return;  // refused or fell short
  if (dbOptions_.Contains(dgMultiSelect) && shift.Contains(System::Classes::ssCtrl)) {
    selectedRows_->SetCurrentRowSelected(!selectedRows_->CurrentRowSelected());
    return;
  }
  if (shift.Contains(System::Classes::ssDouble)) return;
  TColumn* column = CurrentColumn();
  TField* field = column ? column->Field() : nullptr;
  if (!field || !ColumnEditable(column)) return;
  // A check box toggles on the first click, without having to be current before.
  if (IsBoolean(field)) {
    ToggleBoolean();
  } else if (wasCurrent || dbOptions_.Contains(dgAlwaysShowEditor)) {
    if (IsLookup(field))
      ShowLookupEditor();
    else
      ShowEditor();
  }
}

void TCustomDBGrid::DragOver(System::TObject* source, int x, int y, Vcl::Controls::TDragState state, bool& accept) {
  TDataSet* ds = ActiveDataSet();
  if (ds && state == Vcl::Controls::dsDragMove) {
    const Vcl::Grids::TGridCoord hit = MouseCoord(x, y);
    // Scrolls one record per drag-move event. The test against first stops a grid with a single
    // data row from taking that row as the bottom edge too.
    const int first = TitleOffset(), last = RowCount() - 1;
    // Over the first or the last data row the rows beyond it scroll in.
    if (hit.Y == first && !ds->Bof())
      ds->Prior();
    else if (hit.Y == last && hit.Y > first && !ds->Eof())
      ds->Next();
  }
  TCustomGrid::DragOver(source, x, y, state, accept);
}

void TCustomDBGrid::DblClick() {
  TCustomGrid::DblClick();
  // Only a double click on a data cell edits it (a title's is the caller's business).
  const Vcl::Grids::TGridCoord hit = MouseCoord(HitTest().X, HitTest().Y);
  if (hit.X < FixedCols() || hit.Y < FixedRows()) return;
  TColumn* column = CurrentColumn();
  TField* field = column ? column->Field() : nullptr;
  // Booleans are left out because the mouse press has already toggled them.
  if (!field || !ColumnEditable(column) || IsBoolean(field)) return;
  if (IsLookup(field))
    ShowLookupEditor();
  else
    ShowEditor();
}

// Guards inserting, appending and deleting. Row-select mode is not tested here, so records can
// still be added and deleted in it, while ColumnEditable refuses to edit its cells.
bool TCustomDBGrid::CanChangeRecords() const {
  TDataSet* ds = ActiveDataSet();
  return ds && !readOnly_ && !dataLink_->ReadOnly() && dbOptions_.Contains(dgEditing) && ds->CanModify();
}

void TCustomDBGrid::DeleteRecord() {
  TDataSet* ds = ActiveDataSet();
  if (!ds || !CanChangeRecords() || ds->IsEmpty()) return;
  if (dbOptions_.Contains(dgConfirmDelete)) {
    using namespace Vcl::Dialogs;
    const int answer =
        MessageDlg(Vcl::Consts::SDeleteRecordQuestion, mtConfirmation, TMsgDlgButtons() << mbOK << mbCancel, 0);
    if (answer != Vcl::Controls::mrOk) return;
  }
  // A new record still untouched is not in the dataset yet, so it is cancelled instead of deleted.
  if (ds->State() == dsInsert && !ds->Modified())
    ds->Cancel();
  else
    ds->Delete();
}

// ---------------------------------------------------------------------------
// Editing.
bool TCustomDBGrid::ColumnEditable(TColumn* column) const {
  if (!column || column->ReadOnly() || readOnly_ || dataLink_->ReadOnly()) return false;
  if (!dbOptions_.Contains(dgEditing) || dbOptions_.Contains(dgRowSelect)) return false;
  return FieldEditable(ActiveDataSet(), column->Field());
}

// Keeps the text editor away from booleans, which toggle in place, and from lookups, which use the
// combo box.
bool TCustomDBGrid::CanEditShow() const {
  if (Col() < FixedCols() || Row() < FixedRows()) return false;
  TColumn* column = CurrentColumn();
  TField* field = column ? column->Field() : nullptr;
  return field && !IsBoolean(field) && !IsLookup(field) && ColumnEditable(column);
}

Vcl::Grids::TInplaceEdit* TCustomDBGrid::CreateEditor() { return new TDBInplaceEdit(this); }

// Text is the field's form for editing, unlike the DisplayText shown in cells. The row is ignored,
// as the field reads the active record, which is the grid's current row.
UnicodeString TCustomDBGrid::GetEditText(int c, int) {
  const int index = ColumnOfGridColumn(c);
  TField* field = index < 0 ? nullptr : columns_->Items(index)->Field();
  return field ? field->Text() : UnicodeString();
}

void TCustomDBGrid::SetEditText(int c, int, const UnicodeString& value) {
  const int index = ColumnOfGridColumn(c);
  TField* field = index < 0 ? nullptr : columns_->Items(index)->Field();
  if (!field || writing_) return;
  // Entering edit mode or setting the text can notify the link, which would try to close the
  // editor from within its own write. The flag must be cleared on an exception too, or later edits
  // would be dropped.
  writing_ = true;
  try {
    if (!dataLink_->Editing()) dataLink_->Edit();
    // Edit may leave the dataset in browse mode; the text is then discarded.
    if (IsEditing(dataLink_->DataSet())) field->SetText(value);
  } catch (...) {
    writing_ = false;
    throw;
  }
  writing_ = false;
}

void TCustomDBGrid::ToggleBoolean() {
  TColumn* column = CurrentColumn();
  TField* field = column ? column->Field() : nullptr;
  if (!field) return;
  if (!dataLink_->Editing()) dataLink_->Edit();
  if (!IsEditing(dataLink_->DataSet())) return;
  // A null value becomes true, and from there it alternates between true and false; toggling does
  // not lead back to null.
  field->SetAsBoolean(field->IsNull() || !field->AsBoolean());
}

void TCustomDBGrid::PostOnEnter() {
  TDataSet* ds = ActiveDataSet();
  // CheckBrowseMode posts a changed record and cancels an untouched new one, so Enter on a blank
  // new row does not save it.
  if (IsEditing(ds)) ds->CheckBrowseMode();
}

void TCustomDBGrid::CancelRecord() {
  TDataSet* ds = ActiveDataSet();
  if (IsEditing(ds)) ds->Cancel();
}

// Opens a combo box over the current cell, created on first use and reused after that. Nothing
// happens unless the column is an editable lookup whose lookup dataset is open.
void TCustomDBGrid::ShowLookupEditor() {
  TColumn* column = CurrentColumn();
  TField* field = column ? column->Field() : nullptr;
  if (!IsLookup(field) || !ColumnEditable(column)) return;
  TDataSet* lookup = field->LookupDataSet();
  if (!lookup->Active()) return;
  if (!lookupEditor_) {
    lookupEditor_ = new TLookupCellEdit(this);
    lookupEditor_->SetParent(this);
    lookupEditor_->SetOnSelect(System::Classes::TNotifyEvent(this, &TCustomDBGrid::LookupChosen));
    // Key 0 means the editor was left without a deciding key and just closes. Enter closes it and
    // posts the record; any other key closes it and cancels the record. Hiding comes before
    // posting, so that events raised by the post find the editor already closed.
    lookupEditor_->onDone = [this](WORD key) {
      if (key == 0) {
        HideLookupEditor(false);
        return;
      }
      HideLookupEditor(key != VK_RETURN);
      if (key == VK_RETURN) PostOnEnter();
    };
  }
  // Closes the text editor first, so that its text reaches its field before the list takes over.
  HideEditor();
  // The lookup dataset's result values, in its order; its cursor stays where it was.
  FillLookupValues(field, lookupEditor_->Items());
  System::Classes::TStrings* items = lookupEditor_->Items();
  lookupEditor_->SetDropDownCount(column->DropDownRows());
  lookupEditor_->SetItemIndex(items->IndexOf(field->DisplayText()));
  const System::Types::TRect r = CellRect(Col(), Row());
  // The combo box may need more height than the row offers, so it takes the larger of the two.
  lookupEditor_->SetBounds(r.Left, r.Top, r.Width(), std::max(r.Height(), lookupEditor_->Height()));
  lookupShown_ = true;
  lookupEditor_->shown = true;
  lookupEditor_->SetVisible(true);
  if (lookupEditor_->CanFocus()) lookupEditor_->SetFocus();
}

void TCustomDBGrid::HideLookupEditor(bool cancel) {
  if (!lookupShown_ || !lookupEditor_) return;
  // Cleared first, because hiding the control or moving the focus can lead back here; the second
  // call then returns at once.
  lookupShown_ = false;
  auto* edit = lookupEditor_;
  edit->shown = false;
  // Read before hiding, which takes the focus away. It goes back to the grid just when the editor
  // held it, so focus the user has moved elsewhere is not pulled back.
  const bool hadFocus = edit->Focused();
  edit->SetVisible(false);
  if (hadFocus && CanFocus()) SetFocus();
  if (cancel) CancelRecord();
  Invalidate();
}

void TCustomDBGrid::LookupChosen(System::TObject*) {
  // A selection reported after the editor was hidden is ignored, and so is an index below 0,
  // meaning no entry is chosen.
  if (!lookupShown_) return;
  TColumn* column = CurrentColumn();
  TField* field = column ? column->Field() : nullptr;
  const int index = lookupEditor_->ItemIndex();
  if (!IsLookup(field) || index < 0) return;
  ChooseLookupValue(dataLink_.get(), field, lookupEditor_->Items()->Strings(index));
}

}  // namespace Vcl::Dbgrids
