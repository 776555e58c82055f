// The outside library's data navigator and lookup combo boxes over datasets.
//
// TcxDBNavigator: a row of buttons on a data source. First, Prior, Next and Last move the
// dataset; Refresh reads it again (closed and opened, the cursor back at its record number);
// Filter opens the filter dialog of the grid views on the same data source (a condition on a
// column; the view's rows narrow in memory, the dataset is not filtered). Each button has a
// hint and can be hidden; a hidden button takes no room.
//
// TcxLookupComboBox: an editable combo box whose list holds the records of
// Properties.ListSource, shown in the list columns; the key field (KeyFieldNames) gives the
// edit value of a row, the list field (list column ListFieldIndex) its text. Opening the list
// fires Properties.OnPopup first (a handler may load another list), closing it OnCloseUp.
// A pick or typing by the user fires Properties.OnChange and, when the edit value changed,
// Properties.OnEditValueChanged; setting Text or EditValue from code fires nothing.
// Text set from code that is in the list selects that row (EditValue its key); other text is
// shown as it is, with EditValue Null.
#pragma once

#include <memory>
#include <vector>

#include "platform/data/Data_db.h"
#include "platform/dx/Dx_grid.h"
#include "platform/vcl/Vcl_controls.h"
#include "platform/vcl/Vcl_stdctrls.h"

namespace Cxnavigator {

using System::UnicodeString;

enum TcxNavigatorButtonKind {
  nbFirst, nbPriorPage, nbPrior, nbNext, nbNextPage, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel,
  nbRefresh, nbFilter
};
constexpr int kNavigatorButtonCount = nbFilter + 1;

class TcxNavigatorButtons;

class PLATFORM_API TcxNavigatorButton {
 public:
  TcxNavigatorButton(TcxNavigatorButtons* owner, TcxNavigatorButtonKind kind) : owner_(owner), kind_(kind) {}
  TcxNavigatorButtonKind Kind() const { return kind_; }
  int Index() const { return int(kind_); }
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  UnicodeString Hint() const { return hint_; }
  void SetHint(const UnicodeString& h) { hint_ = h; }
  // Whether the button can act now (an open dataset, not at its start for First and Prior ...).
  bool Enabled() const;
  // Acts as a click on the button.
  void Click();

 private:
  TcxNavigatorButtons* owner_;
  TcxNavigatorButtonKind kind_;
  bool visible_ = true;
  UnicodeString hint_;
};

// A button was clicked (index: its kind); set ADone to skip the button's own action.
using TcxNavigatorButtonClickEvent = System::TClosure<void(System::TObject* Sender, int AButtonIndex, bool& ADone)>;

class PLATFORM_API TcxNavigatorButtons {
 public:
  explicit TcxNavigatorButtons(Vcl::Controls::TWinControl* navigator);
  ~TcxNavigatorButtons();
  TcxNavigatorButtons(const TcxNavigatorButtons&) = delete;
  TcxNavigatorButtons& operator=(const TcxNavigatorButtons&) = delete;

  TcxNavigatorButton* First() { return Items(nbFirst); }
  TcxNavigatorButton* PriorPage() { return Items(nbPriorPage); }
  TcxNavigatorButton* Prior() { return Items(nbPrior); }
  TcxNavigatorButton* Next() { return Items(nbNext); }
  TcxNavigatorButton* NextPage() { return Items(nbNextPage); }
  TcxNavigatorButton* Last() { return Items(nbLast); }
  TcxNavigatorButton* Insert() { return Items(nbInsert); }
  TcxNavigatorButton* Delete() { return Items(nbDelete); }
  TcxNavigatorButton* Edit() { return Items(nbEdit); }
  TcxNavigatorButton* Post() { return Items(nbPost); }
  TcxNavigatorButton* Cancel() { return Items(nbCancel); }
  TcxNavigatorButton* Refresh() { return Items(nbRefresh); }
  TcxNavigatorButton* Filter() { return Items(nbFilter); }
  int Count() const { return kNavigatorButtonCount; }
  TcxNavigatorButton* Items(int index);
  // Records moved by PriorPage and NextPage.
  int PageSize() const { return pageSize_; }
  void SetPageSize(int n) { pageSize_ = n; }

  TcxNavigatorButtonClickEvent OnButtonClick() const { return onButtonClick_; }
  void SetOnButtonClick(TcxNavigatorButtonClickEvent e) { onButtonClick_ = e; }

 private:
  friend class TcxNavigatorButton;
  Vcl::Controls::TWinControl* navigator_;
  std::vector<std::unique_ptr<TcxNavigatorButton>> buttons_;
  int pageSize_ = 10;
  TcxNavigatorButtonClickEvent onButtonClick_;
};

}  // namespace Cxnavigator

namespace Cxdbnavigator {

using System::UnicodeString;
using System::Types::TRect;

class PLATFORM_API TcxDBNavigator : public Vcl::Controls::TCustomControl {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TcxDBNavigator, Vcl::Controls::TCustomControl, "TcxDBNavigator")
 public:
  explicit TcxDBNavigator(System::Classes::TComponent* owner);
  ~TcxDBNavigator() override;

  Data::Db::TDataSource* DataSource() const;
  void SetDataSource(Data::Db::TDataSource* source);
  Cxnavigator::TcxNavigatorButtons* Buttons() { return &buttons_; }
  // A visible button's bounds in the navigator; empty for a hidden one.
  TRect ButtonBounds(Cxnavigator::TcxNavigatorButton* button) const;
  // The visible button at a point; null when none.
  Cxnavigator::TcxNavigatorButton* ButtonAt(int x, int y);
  // The button's action (as Click, without the click event).
  void DoAction(Cxnavigator::TcxNavigatorButtonKind kind);
  // Shows the buttons' states again (dataset moved, opened, ...).
  void ButtonsChanged();

 protected:
  void Paint() override;
  void MouseUp(Vcl::Controls::TMouseButton button, System::Classes::TShiftState shift, int x, int y) override;
  void MouseMove(System::Classes::TShiftState shift, int x, int y) override;
  void Notification(System::Classes::TComponent* component, System::Classes::TOperation operation) override;

 private:
  class Link;
  void Filter();
  // The link is the source's own record: a freed source clears it.
  std::unique_ptr<Link> link_;
  Cxnavigator::TcxNavigatorButtons buttons_{this};
};

}  // namespace Cxdbnavigator

namespace Cxdblookupcombobox {

using System::UnicodeString;
using System::Variant;

class PLATFORM_API TcxLookupDBGridColumn {
 public:
  UnicodeString Caption() const { return caption_; }
  void SetCaption(const UnicodeString& c) { caption_ = c; }
  UnicodeString FieldName() const { return fieldName_; }
  void SetFieldName(const UnicodeString& f) { fieldName_ = f; }
  int Width() const { return width_; }
  void SetWidth(int w) { width_ = w; }

 private:
  UnicodeString caption_, fieldName_;
  int width_ = 0;  // 0: the drop-down's width shared
};

class PLATFORM_API TcxLookupDBGridColumns {
 public:
  TcxLookupDBGridColumn* Add();
  void Clear() { columns_.clear(); }
  int Count() const { return int(columns_.size()); }
  TcxLookupDBGridColumn* Items(int index) const { return columns_.at(size_t(index)).get(); }

 private:
  std::vector<std::unique_ptr<TcxLookupDBGridColumn>> columns_;
};

enum TcxEditDropDownListStyle { lsEditFixedList, lsEditList, lsFixedList };

class TcxLookupComboBox;

// Published: ListSource, KeyFieldNames, ListFieldIndex (readable by name).
class PLATFORM_API TcxLookupComboBoxProperties : public System::Classes::TPersistent {
  PLATFORM_PUBLISHED_CLASS(TcxLookupComboBoxProperties, System::Classes::TPersistent, "TcxLookupComboBoxProperties")
 public:
  explicit TcxLookupComboBoxProperties(TcxLookupComboBox* box) : box_(box) {}
  Data::Db::TDataSource* ListSource() const { return listSource_; }
  void SetListSource(Data::Db::TDataSource* source);
  // The key field ("k_ID"); the first of a ";" list is used.
  UnicodeString KeyFieldNames() const { return keyFieldNames_; }
  void SetKeyFieldNames(const UnicodeString& names) { keyFieldNames_ = names; }
  TcxLookupDBGridColumns* ListColumns() { return &listColumns_; }
  // The list column whose text is the box's text.
  int ListFieldIndex() const { return listFieldIndex_; }
  void SetListFieldIndex(int i) { listFieldIndex_ = i; }
  int DropDownWidth() const { return dropDownWidth_; }
  void SetDropDownWidth(int w) { dropDownWidth_ = w; }
  int DropDownRows() const { return dropDownRows_; }
  void SetDropDownRows(int n) { dropDownRows_ = n; }
  bool DropDownSizeable() const { return dropDownSizeable_; }
  void SetDropDownSizeable(bool v) { dropDownSizeable_ = v; }
  TcxEditDropDownListStyle DropDownListStyle() const { return listStyle_; }
  void SetDropDownListStyle(TcxEditDropDownListStyle s) { listStyle_ = s; }
  bool ImmediatePost() const { return immediatePost_; }
  void SetImmediatePost(bool v) { immediatePost_ = v; }

  System::Classes::TNotifyEvent OnPopup() const { return onPopup_; }
  void SetOnPopup(System::Classes::TNotifyEvent e) { onPopup_ = e; }
  System::Classes::TNotifyEvent OnCloseUp() const { return onCloseUp_; }
  void SetOnCloseUp(System::Classes::TNotifyEvent e) { onCloseUp_ = e; }
  System::Classes::TNotifyEvent OnChange() const { return onChange_; }
  void SetOnChange(System::Classes::TNotifyEvent e) { onChange_ = e; }
  System::Classes::TNotifyEvent OnEditValueChanged() const { return onEditValueChanged_; }
  void SetOnEditValueChanged(System::Classes::TNotifyEvent e) { onEditValueChanged_ = e; }

 private:
  friend class TcxLookupComboBox;
  TcxLookupComboBox* box_;
  Data::Db::TDataSource* listSource_ = nullptr;
  UnicodeString keyFieldNames_;
  TcxLookupDBGridColumns listColumns_;
  int listFieldIndex_ = 0, dropDownWidth_ = 0, dropDownRows_ = 8;
  bool dropDownSizeable_ = false, immediatePost_ = false;
  TcxEditDropDownListStyle listStyle_ = lsEditFixedList;
  System::Classes::TNotifyEvent onPopup_, onCloseUp_, onChange_, onEditValueChanged_;
};

class PLATFORM_API TcxLookupComboBox : public Vcl::Controls::TWinControl {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TcxLookupComboBox, Vcl::Controls::TWinControl, "TcxLookupComboBox")
 public:
  explicit TcxLookupComboBox(System::Classes::TComponent* owner);
  ~TcxLookupComboBox() override;

  TcxLookupComboBoxProperties* Properties() { return &properties_; }
  UnicodeString GetText() const override { return text_; }
  void SetText(const UnicodeString& text) override;
  // The key of the chosen row; Null when none.
  Variant EditValue() const { return editValue_; }
  void SetEditValue(const Variant& value);

  // The list as it was last read: rows, and the text of a row in a list column.
  int ListRowCount();
  UnicodeString ListText(int row, int column);
  Variant ListKey(int row);
  // The row of the edit value; -1 when none.
  int ItemIndex();

  bool DroppedDown() const;
  // Opens the list (OnPopup first, then the list is read) / closes it (OnCloseUp).
  void DropDown();
  void CloseUp();
  // Picks a row of the list as the user does (the change events fire).
  void PickRow(int row);

 protected:
  QWidget* CreateWidget(const Vcl::Controls::TCreateParams& params, QWidget* parent) override;
  void InitWidget() override;
  void Notification(System::Classes::TComponent* component, System::Classes::TOperation operation) override;
  // The value changed by the user: the events fire (the data-bound box writes the field first).
  virtual void UserChanged(bool valueChanged);

 private:
  friend class TcxLookupComboBoxProperties;
  friend class LookupComboWidget;
  void ReadList();
  void ShowInWidget();
  void UserTyped(const UnicodeString& text);
  int FindText(const UnicodeString& text) const;
  int FindKey(const Variant& key) const;
  int ListFieldColumn() const;

  TcxLookupComboBoxProperties properties_{this};
  UnicodeString text_;
  Variant editValue_ = Variant::Null();
  std::vector<UnicodeString> listFields_;      // list column field names as read
  std::vector<std::vector<Variant>> rows_;     // per row: key, then one value per list column
  bool showing_ = false;
};

// Published: DataSource, DataField, Field (read-only).
class PLATFORM_API TcxDBLookupComboBoxDataBinding : public System::Classes::TPersistent {
  PLATFORM_PUBLISHED_CLASS(TcxDBLookupComboBoxDataBinding, System::Classes::TPersistent,
                           "TcxDBLookupComboBoxDataBinding")
 public:
  explicit TcxDBLookupComboBoxDataBinding(class TcxDBLookupComboBox* box);
  ~TcxDBLookupComboBoxDataBinding() override;
  Data::Db::TDataSource* DataSource() const;
  void SetDataSource(Data::Db::TDataSource* source);
  UnicodeString DataField() const;
  void SetDataField(const UnicodeString& field);
  Data::Db::TField* Field() const;

 private:
  friend class TcxDBLookupComboBox;
  std::unique_ptr<Data::Db::TFieldDataLink> link_;
};

// The box's edit value is the bound field's value; a pick writes the key into the field
// (the dataset goes into edit as its data source allows).
class PLATFORM_API TcxDBLookupComboBox : public TcxLookupComboBox {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TcxDBLookupComboBox, TcxLookupComboBox, "TcxDBLookupComboBox")
 public:
  explicit TcxDBLookupComboBox(System::Classes::TComponent* owner);
  ~TcxDBLookupComboBox() override;
  TcxDBLookupComboBoxDataBinding* DataBinding() { return &dataBinding_; }

 protected:
  void UserChanged(bool valueChanged) override;

 private:
  friend class TcxDBLookupComboBoxDataBinding;
  void DataChange(System::TObject* sender);
  TcxDBLookupComboBoxDataBinding dataBinding_{this};
};

}  // namespace Cxdblookupcombobox

namespace Cxdbedit {

// The outside library's data-bound date edit: only the class (an edit), for the code that
// tells the form's controls apart.
class PLATFORM_API TcxDBDateEdit : public Vcl::Stdctrls::TCustomEdit {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TcxDBDateEdit, Vcl::Stdctrls::TCustomEdit, "TcxDBDateEdit")
 public:
  explicit TcxDBDateEdit(System::Classes::TComponent* owner);
};

}  // namespace Cxdbedit
