#include "platform/vcl/Vcl_dbgrids.h"

#include <algorithm>

namespace Vcl::Dbgrids {

namespace {
[[noreturn]] void IndexError(int index) {
  throw System::Classes::EListError(u"List index out of bounds (" + System::UnicodeString(index) + u")");
}
}  // namespace

// Empties the row selection when the dataset opens, closes or changes its source.
class TCustomDBGrid::TGridDataLink : public Data::Db::TDataLink {
 public:
  explicit TGridDataLink(TCustomDBGrid* grid) : grid_(grid) {}

 protected:
  void ActiveChanged() override { grid_->SelectedRows()->Clear(); }

 private:
  TCustomDBGrid* grid_;
};

TColumnTitle::TColumnTitle(TColumn* column) : column_(column), font_(new TFont()) {}
TColumnTitle::~TColumnTitle() { delete font_; }

System::UnicodeString TColumnTitle::Caption() const {
  if (captionSet_ || !column_) return caption_;
  TField* field = column_->Field();
  return field ? field->DisplayName() : column_->FieldName();
}

TColumn::TColumn(TCustomDBGrid* grid) : grid_(grid), title_(std::make_unique<TColumnTitle>(this)) {}
TColumn::~TColumn() = default;

TField* TColumn::Field() const {
  if (!grid_ || fieldName_.IsEmpty()) return nullptr;
  TDataSource* source = grid_->DataSource();
  TDataSet* ds = source ? source->DataSet() : nullptr;
  return ds ? ds->FindField(fieldName_) : nullptr;
}

TColumn* TDBGridColumns::Items(int index) const {
  if (index < 0 || index >= Count()) IndexError(index);
  return items_[size_t(index)].get();
}

TColumn* TDBGridColumns::Add() {
  items_.push_back(std::make_unique<TColumn>(grid_));
  items_.back()->Title()->Font()->Assign(grid_->TitleFont());
  return items_.back().get();
}

TDataSet* TBookmarkList::DataSet() const {
  TDataSource* source = grid_->DataSource();
  TDataSet* ds = source ? source->DataSet() : nullptr;
  return ds && ds->Active() ? ds : nullptr;
}

void TBookmarkList::Check() const {
  TDataSet* ds = DataSet();
  if (ds != owner_) items_.clear();
  owner_ = ds;
}

TBookmark TBookmarkList::Items(int index) const {
  Check();
  if (index < 0 || index >= Count()) IndexError(index);
  return items_[size_t(index)];
}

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

bool TBookmarkList::CurrentRowSelected() const {
  TDataSet* ds = DataSet();
  if (!ds || ds->IsEmpty()) return false;
  const TBookmark current = ds->GetBookmark();
  if (current.IsEmpty()) return false;
  int index;
  return Find(current, index);
}

void TBookmarkList::SetCurrentRowSelected(bool selected) {
  TDataSet* ds = DataSet();
  if (!ds || ds->IsEmpty()) return;
  const TBookmark current = ds->GetBookmark();
  if (current.IsEmpty()) return;
  int index;
  const bool found = Find(current, index);
  if (selected && !found) items_.insert(items_.begin() + index, current);
  if (!selected && found) items_.erase(items_.begin() + index);
}

TCustomDBGrid::TCustomDBGrid(TComponent* owner)
    : TCustomGrid(owner),
      titleFont_(new TFont()),
      columns_(std::make_unique<TDBGridColumns>(this)),
      selectedRows_(std::make_unique<TBookmarkList>(this)),
      dataLink_(std::make_unique<TGridDataLink>(this)) {
  dbOptions_ << dgEditing << dgTitles << dgIndicator << dgColumnResize << dgColLines << dgRowLines << dgTabs
             << dgConfirmDelete << dgCancelOnExit << dgTitleClick << dgTitleHotTrack;
}

TCustomDBGrid::~TCustomDBGrid() {
  dataLink_.reset();
  delete titleFont_;
}

TDataSource* TCustomDBGrid::DataSource() const { return dataLink_->DataSource(); }

void TCustomDBGrid::SetDataSource(TDataSource* source) {
  if (source == DataSource()) return;
  selectedRows_->Clear();
  dataLink_->SetDataSource(source);
}

void TCustomDBGrid::SetOptions(TDBGridOptions options) {
  if (dbOptions_.Contains(dgMultiSelect) && !options.Contains(dgMultiSelect)) selectedRows_->Clear();
  dbOptions_ = options;
}

int TCustomDBGrid::SelectedIndex() const {
  if (columns_->Count() == 0) return -1;
  return std::clamp(selectedIndex_, 0, columns_->Count() - 1);
}

void TCustomDBGrid::SetSelectedIndex(int index) {
  if (index >= 0 && index < columns_->Count()) selectedIndex_ = index;
}

TField* TCustomDBGrid::SelectedField() const {
  const int index = SelectedIndex();
  return index < 0 ? nullptr : columns_->Items(index)->Field();
}

TField* TCustomDBGrid::Fields(int index) const {
  if (index < 0 || index >= columns_->Count()) return nullptr;
  return columns_->Items(index)->Field();
}

}  // namespace Vcl::Dbgrids
