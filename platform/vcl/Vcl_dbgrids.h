// The data grid: fonts and columns (the title font of the grid and of each column), the
// binding to a data source, the columns' fields, the selected column and the selected rows
// as a bookmark list. Rows are not painted yet.
#pragma once

#include <memory>
#include <vector>

#include "platform/data/Data_db.h"
#include "platform/vcl/Vcl_graphics.h"
#include "platform/vcl/Vcl_grids.h"

namespace Vcl::Dbgrids {

using Data::Db::TBookmark;
using Data::Db::TDataSet;
using Data::Db::TDataSource;
using Data::Db::TField;
using System::Classes::TComponent;
using Vcl::Graphics::TFont;

class TCustomDBGrid;

enum TDBGridOption {
  dgEditing, dgAlwaysShowEditor, dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs,
  dgRowSelect, dgAlwaysShowSelection, dgConfirmDelete, dgCancelOnExit, dgMultiSelect, dgTitleClick,
  dgTitleHotTrack
};
using TDBGridOptions = System::Set<TDBGridOption, dgEditing, dgTitleHotTrack>;

class TColumn;

class PLATFORM_API TColumnTitle : public System::Classes::TPersistent {
  PLATFORM_CLASS(TColumnTitle, System::Classes::TPersistent, "TColumnTitle")
 public:
  explicit TColumnTitle(TColumn* column = nullptr);
  ~TColumnTitle() override;
  // Until a caption is set: the display name of the column's field, else the column's
  // field name.
  System::UnicodeString Caption() const;
  void SetCaption(const System::UnicodeString& c) {
    caption_ = c;
    captionSet_ = true;
  }
  TFont* Font() const { return font_; }

 private:
  TColumn* column_;
  System::UnicodeString caption_;
  bool captionSet_ = false;
  TFont* font_;
};

class PLATFORM_API TColumn : public System::Classes::TPersistent {
  PLATFORM_CLASS(TColumn, System::Classes::TPersistent, "TColumn")
 public:
  explicit TColumn(TCustomDBGrid* grid = nullptr);
  ~TColumn() override;
  TColumnTitle* Title() const { return title_.get(); }
  System::UnicodeString FieldName() const { return fieldName_; }
  void SetFieldName(const System::UnicodeString& n) { fieldName_ = n; }
  // The field of that name in the grid's dataset; null without grid, data source, dataset
  // or such a field.
  TField* Field() const;
  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }
  TCustomDBGrid* Grid() const { return grid_; }

 private:
  TCustomDBGrid* grid_;
  std::unique_ptr<TColumnTitle> title_;
  System::UnicodeString fieldName_;
  bool visible_ = true;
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

// The selected rows of a grid: bookmarks of its dataset, kept in the dataset's record
// order. Emptied when the dataset closes or the grid gets another data source.
class PLATFORM_API TBookmarkList {
 public:
  explicit TBookmarkList(TCustomDBGrid* grid) : grid_(grid) {}
  TBookmarkList(const TBookmarkList&) = delete;
  TBookmarkList& operator=(const TBookmarkList&) = delete;
  int Count() const {
    Check();
    return int(items_.size());
  }
  // EListError outside the list.
  TBookmark Items(int index) const;
  TBookmark operator[](int index) const { return Items(index); }
  // Whether the dataset's current record is selected; false without an open dataset or a
  // current record.
  bool CurrentRowSelected() const;
  // Selects or deselects the current record (nothing without one).
  void SetCurrentRowSelected(bool selected);
  void Clear() { items_.clear(); }
  // The position of the bookmark, or where it would go (false).
  bool Find(const TBookmark& bookmark, int& index) const;

 private:
  TDataSet* DataSet() const;
  // Bookmarks of a dataset the grid no longer shows are dropped.
  void Check() const;
  TCustomDBGrid* grid_;
  mutable std::vector<TBookmark> items_;
  mutable TDataSet* owner_ = nullptr;
};

class PLATFORM_API TCustomDBGrid : public Vcl::Grids::TCustomGrid {
  PLATFORM_CLASS(TCustomDBGrid, Vcl::Grids::TCustomGrid, "TCustomDBGrid")
 public:
  explicit TCustomDBGrid(TComponent* owner);
  ~TCustomDBGrid() override;
  TFont* TitleFont() const { return titleFont_; }
  void SetTitleFont(TFont* font) { titleFont_->Assign(font); }
  TDBGridColumns* Columns() const { return columns_.get(); }

  TDataSource* DataSource() const;
  void SetDataSource(TDataSource* source);
  // The grid's options (they hide the plain grid's).
  TDBGridOptions Options() const { return dbOptions_; }
  void SetOptions(TDBGridOptions options);
  TBookmarkList* SelectedRows() const { return selectedRows_.get(); }
  // The selected column, -1 without columns.
  int SelectedIndex() const;
  void SetSelectedIndex(int index);
  // The field of the selected column; null without one.
  TField* SelectedField() const;
  // The columns' fields.
  int FieldCount() const { return columns_->Count(); }
  // Null outside the columns and for a column without field.
  TField* Fields(int index) const;

 private:
  class TGridDataLink;
  TFont* titleFont_;
  std::unique_ptr<TDBGridColumns> columns_;
  std::unique_ptr<TBookmarkList> selectedRows_;
  std::unique_ptr<TGridDataLink> dataLink_;
  TDBGridOptions dbOptions_;
  int selectedIndex_ = 0;
};

class PLATFORM_API TDBGrid : public TCustomDBGrid {
  PLATFORM_COMPONENT_CLASS(TDBGrid, TCustomDBGrid, "TDBGrid")
 public:
  explicit TDBGrid(TComponent* owner) : TCustomDBGrid(owner) {}
};

}  // namespace Vcl::Dbgrids
