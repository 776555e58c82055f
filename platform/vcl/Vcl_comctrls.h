// Common controls: the progress bar and the list view.
//
// TProgressBar keeps Min, Max and Position itself (Position always within Min..Max; a range
// change pulls it in) and mirrors them into a QProgressBar without text. StepIt moves by
// Step and starts over from Min when it passes Max (as the Windows bar does); StepBy and
// Position clamp. A change never paints at once: it asks for a paint, and however many steps come
// before the message loop runs, the bar paints once in that pass.
//
// TListView in report style: a header with the columns (Caption, Width) over one row per
// item; column 0 shows the item's Caption, column k its SubItems[k - 1] (empty when it has
// fewer). Columns and items live in the control and are mirrored into a QTreeView over our
// own model; every change (items added, cleared, deleted, a caption or sub-item changed, a
// column added or resized) reaches the widget at once. The view never edits in place: it is
// read-only whatever ReadOnly says (ReadOnly is kept for the callers that set it). Only the
// report style is shown; the other styles are kept and show the same rows.
//
// TComboBoxEx is a combo box whose items (ItemsEx) carry a caption, a 64-bit Data value and
// an image index; the captions are the box's Items. A pick by the user calls Select.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/rtl/Rtl_strings.h"
#include "platform/vcl/Vcl_controls.h"
#include "platform/vcl/Vcl_stdctrls.h"

namespace Vcl::Imglist {
class TCustomImageList;
}

namespace Vcl::Comctrls {

using System::UnicodeString;
using System::Classes::TComponent;
using System::Classes::TStringList;
using System::Classes::TStrings;

class PLATFORM_API TProgressBar : public Vcl::Controls::TWinControl {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TProgressBar, Vcl::Controls::TWinControl, "TProgressBar")
 public:
  explicit TProgressBar(TComponent* owner);

  int Min() const { return min_; }
  void SetMin(int v) { SetRange(v, v > max_ ? v : max_); }
  int Max() const { return max_; }
  void SetMax(int v) { SetRange(v < min_ ? v : min_, v); }
  int Position() const { return position_; }
  void SetPosition(int v);
  int Step() const { return step_; }
  void SetStep(int v) { step_ = v; }
  void StepIt();
  void StepBy(int delta);

 protected:
  QWidget* CreateWidget(const Vcl::Controls::TCreateParams& params, QWidget* parent) override;
  void InitWidget() override;
  bool AcceptsFocus() const override { return false; }

 private:
  void SetRange(int min, int max);
  void Push();
  int min_ = 0;
  int max_ = 100;
  int position_ = 0;
  int step_ = 10;
};

class TCustomListView;
class TListItems;
class TListColumns;
class ListModel;

enum TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };
PLATFORM_ENUM_TYPEINFO(TViewStyle, vsIcon, vsSmallIcon, vsList, vsReport)

class PLATFORM_API TListColumn : public System::TObject {
 public:
  TListColumn(const TListColumn&) = delete;
  TListColumn& operator=(const TListColumn&) = delete;

  UnicodeString Caption() const { return caption_; }
  void SetCaption(const UnicodeString& caption);
  int Width() const { return width_; }
  void SetWidth(int width);
  int Index() const;

 private:
  friend class TListColumns;
  explicit TListColumn(TListColumns* owner) : owner_(owner) {}
  TListColumns* owner_;
  UnicodeString caption_;
  int width_ = 50;
};

class PLATFORM_API TListColumns : public System::TObject {
 public:
  explicit TListColumns(TCustomListView* owner) : owner_(owner) {}
  TListColumns(const TListColumns&) = delete;
  TListColumns& operator=(const TListColumns&) = delete;
  ~TListColumns() override;

  TListColumn* Add();
  int Count() const { return int(columns_.size()); }
  // EListError outside 0..Count-1.
  TListColumn* Items(int index) const;
  void Clear();

 private:
  friend class TListColumn;
  friend class TCustomListView;
  TCustomListView* owner_;
  std::vector<TListColumn*> columns_;
};

class PLATFORM_API TListItem : public System::TObject {
 public:
  TListItem(const TListItem&) = delete;
  TListItem& operator=(const TListItem&) = delete;
  ~TListItem() override;

  TListItems* Owner() const { return owner_; }
  UnicodeString Caption() const { return caption_; }
  void SetCaption(const UnicodeString& caption);
  // The texts of columns 1, 2, ...; changes reach the view.
  TStrings* SubItems() const { return subItems_; }
  void* Data() const { return data_; }
  void SetData(void* data) { data_ = data; }
  int Index() const;
  // Removes the item from the list and frees it.
  void Delete();

 private:
  friend class TListItems;
  explicit TListItem(TListItems* owner);
  void SubItemsChanged(System::TObject* sender);
  TListItems* owner_;
  UnicodeString caption_;
  TStringList* subItems_;
  void* data_ = nullptr;
};

class PLATFORM_API TListItems : public System::TObject {
 public:
  explicit TListItems(TCustomListView* owner) : owner_(owner) {}
  TListItems(const TListItems&) = delete;
  TListItems& operator=(const TListItems&) = delete;
  ~TListItems() override;

  TCustomListView* Owner() const { return owner_; }
  // A new last item.
  TListItem* Add();
  int Count() const { return int(items_.size()); }
  // EListError outside 0..Count-1.
  TListItem* Item(int index) const;
  void Delete(int index);
  // Frees every item.
  void Clear();
  void BeginUpdate() {}
  void EndUpdate() {}

 private:
  friend class TListItem;
  friend class TCustomListView;
  friend class ListModel;
  TCustomListView* owner_;
  std::vector<TListItem*> items_;
};

class PLATFORM_API TCustomListView : public Vcl::Controls::TWinControl {
  PLATFORM_CLASS(TCustomListView, Vcl::Controls::TWinControl, "TCustomListView")
 public:
  explicit TCustomListView(TComponent* owner);
  ~TCustomListView() override;

  TListColumns* Columns() const { return columns_; }
  TListItems* Items() const { return items_; }
  TViewStyle ViewStyle() const { return viewStyle_; }
  void SetViewStyle(TViewStyle v) { viewStyle_ = v; }
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v) { readOnly_ = v; }
  bool RowSelect() const { return rowSelect_; }
  void SetRowSelect(bool v);

 protected:
  QWidget* CreateWidget(const Vcl::Controls::TCreateParams& params, QWidget* parent) override;
  void InitWidget() override;
  void DestroyWnd() override;

 private:
  friend class TListColumn;
  friend class TListColumns;
  friend class TListItem;
  friend class TListItems;
  // The widget follows.
  void ColumnsChanged();
  void ItemChanged(const TListItem* item);
  void BeginReset();
  void EndReset();
  void PushColumnWidths();

  TListColumns* columns_;
  TListItems* items_;
  ListModel* model_ = nullptr;
  TViewStyle viewStyle_ = vsIcon;
  bool readOnly_ = false;
  bool rowSelect_ = false;
};

class PLATFORM_API TListView : public TCustomListView {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TListView, TCustomListView, "TListView")
 public:
  explicit TListView(TComponent* owner) : TCustomListView(owner) {}
};

// --- combo box with item data and images
class TComboExItems;

class PLATFORM_API TComboExItem : public System::TObject {
  PLATFORM_CLASS(TComboExItem, System::TObject, "TComboExItem")
 public:
  UnicodeString Caption() const { return caption_; }
  void SetCaption(const UnicodeString& caption);
  int64_t Data() const { return data_; }
  void SetData(int64_t data) { data_ = data; }
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int index) { imageIndex_ = index; }
  int Index() const;

 private:
  friend class TComboExItems;
  explicit TComboExItem(TComboExItems* owner) : owner_(owner) {}
  TComboExItems* owner_;
  UnicodeString caption_;
  int64_t data_ = 0;
  int imageIndex_ = -1;
};

class TCustomComboBoxEx;

class PLATFORM_API TComboExItems : public System::TObject {
  PLATFORM_CLASS(TComboExItems, System::TObject, "TComboExItems")
 public:
  explicit TComboExItems(TCustomComboBoxEx* box) : box_(box) {}
  ~TComboExItems() override;
  int Count() const { return int(items_.size()); }
  // EListError outside the items.
  TComboExItem* Items(int index) const;
  TComboExItem* Add();
  TComboExItem* AddItem(const UnicodeString& caption, int imageIndex, int64_t data);
  void Delete(int index);
  void Clear();
  // While updating, the box takes the captions once at the end.
  void BeginUpdate() { ++updating_; }
  void EndUpdate();

 private:
  friend class TComboExItem;
  void Changed();
  TCustomComboBoxEx* box_;
  std::vector<std::unique_ptr<TComboExItem>> items_;
  int updating_ = 0;
};

class PLATFORM_API TCustomComboBoxEx : public Vcl::Stdctrls::TCustomComboBox {
  PLATFORM_CLASS(TCustomComboBoxEx, Vcl::Stdctrls::TCustomComboBox, "TCustomComboBoxEx")
 public:
  explicit TCustomComboBoxEx(TComponent* owner);
  ~TCustomComboBoxEx() override;
  TComboExItems* ItemsEx() const { return itemsEx_; }
  Vcl::Imglist::TCustomImageList* Images() const { return images_; }
  void SetImages(Vcl::Imglist::TCustomImageList* images);
  // The current item (null when none).
  TComboExItem* SelectedItem() const;
  void Clear() override;

 protected:
  void Notification(TComponent* component, System::Classes::TOperation operation) override;

 private:
  friend class TComboExItems;
  // The captions become the box's items (the current index kept while it exists).
  void ItemsExChanged();
  TComboExItems* itemsEx_;
  Vcl::Imglist::TCustomImageList* images_ = nullptr;
};

class PLATFORM_API TComboBoxEx : public TCustomComboBoxEx {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TComboBoxEx, TCustomComboBoxEx, "TComboBoxEx")
 public:
  explicit TComboBoxEx(TComponent* owner) : TCustomComboBoxEx(owner) {}
};
// ---

}  // namespace Vcl::Comctrls
