#include "platform/vcl/Vcl_dbgrids.h"

namespace Vcl::Dbgrids {

TColumnTitle::TColumnTitle() : font_(new TFont()) {}
TColumnTitle::~TColumnTitle() { delete font_; }

TColumn::TColumn() : title_(std::make_unique<TColumnTitle>()) {}
TColumn::~TColumn() = default;

TColumn* TDBGridColumns::Items(int index) const {
  if (index < 0 || index >= Count()) throw System::Classes::EListError(u"List index out of bounds (" +
                                                                      System::UnicodeString(index) + u")");
  return items_[size_t(index)].get();
}

TColumn* TDBGridColumns::Add() {
  items_.push_back(std::make_unique<TColumn>());
  items_.back()->Title()->Font()->Assign(grid_->TitleFont());
  return items_.back().get();
}

TCustomDBGrid::TCustomDBGrid(TComponent* owner)
    : TCustomGrid(owner), titleFont_(new TFont()), columns_(std::make_unique<TDBGridColumns>(this)) {}

TCustomDBGrid::~TCustomDBGrid() { delete titleFont_; }

}  // namespace Vcl::Dbgrids
