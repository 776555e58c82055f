// The data grid: for now its fonts and columns (the title font of the grid and of each
// column); binding to a data source comes with the data controls.
#pragma once

#include <memory>
#include <vector>

#include "platform/vcl/Vcl_graphics.h"
#include "platform/vcl/Vcl_grids.h"

namespace Vcl::Dbgrids {

using System::Classes::TComponent;
using Vcl::Graphics::TFont;

class TCustomDBGrid;

class PLATFORM_API TColumnTitle : public System::Classes::TPersistent {
  PLATFORM_CLASS(TColumnTitle, System::Classes::TPersistent, "TColumnTitle")
 public:
  TColumnTitle();
  ~TColumnTitle() override;
  System::UnicodeString Caption() const { return caption_; }
  void SetCaption(const System::UnicodeString& c) { caption_ = c; }
  TFont* Font() const { return font_; }

 private:
  System::UnicodeString caption_;
  TFont* font_;
};

class PLATFORM_API TColumn : public System::Classes::TPersistent {
  PLATFORM_CLASS(TColumn, System::Classes::TPersistent, "TColumn")
 public:
  TColumn();
  ~TColumn() override;
  TColumnTitle* Title() const { return title_.get(); }
  System::UnicodeString FieldName() const { return fieldName_; }
  void SetFieldName(const System::UnicodeString& n) { fieldName_ = n; }

 private:
  std::unique_ptr<TColumnTitle> title_;
  System::UnicodeString fieldName_;
};

class PLATFORM_API TDBGridColumns {
 public:
  explicit TDBGridColumns(TCustomDBGrid* grid) : grid_(grid) {}
  int Count() const { return int(items_.size()); }
  // EListError outside the columns.
  TColumn* Items(int index) const;
  TColumn* operator[](int index) const { return Items(index); }
  // A new column; its title font starts as the grid's title font.
  TColumn* Add();
  void Clear() { items_.clear(); }

 private:
  TCustomDBGrid* grid_;
  std::vector<std::unique_ptr<TColumn>> items_;
};

class PLATFORM_API TCustomDBGrid : public Vcl::Grids::TCustomGrid {
  PLATFORM_CLASS(TCustomDBGrid, Vcl::Grids::TCustomGrid, "TCustomDBGrid")
 public:
  explicit TCustomDBGrid(TComponent* owner);
  ~TCustomDBGrid() override;
  TFont* TitleFont() const { return titleFont_; }
  void SetTitleFont(TFont* font) { titleFont_->Assign(font); }
  TDBGridColumns* Columns() const { return columns_.get(); }

 private:
  TFont* titleFont_;
  std::unique_ptr<TDBGridColumns> columns_;
};

class PLATFORM_API TDBGrid : public TCustomDBGrid {
  PLATFORM_COMPONENT_CLASS(TDBGrid, TCustomDBGrid, "TDBGrid")
 public:
  explicit TDBGrid(TComponent* owner) : TCustomDBGrid(owner) {}
};

}  // namespace Vcl::Dbgrids
