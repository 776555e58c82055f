// Data-aware controls over platform/data.
//
// TDBEdit shows the edit text of its field (DataSource + DataField; the field's OnGetText
// when set) and follows the dataset's record; typing asks the data source to edit (AutoEdit)
// and marks the edit Modified; the text is written as the field's Text (its OnSetText when
// set) when the dataset posts, or when the edit loses the focus.
//
// TDBLookupComboBox and TDBLookupListBox keep the key of the selected entry (KeyValue; Null:
// none) and show the display text of the entry whose key equals it (VarCompareValue: a
// numeric text finds its number, as a lookup in the list dataset converts the key). Their
// entries are given with AddListEntry, or read from a list: ListSource's dataset gives one
// entry per record, KeyField its key and ListField its text (read again when the list
// dataset opens or changes; a move of its cursor only calls ListLinkDataChanged, which takes
// the current list record's key as KeyValue). The combo box's list drops down (DropDown, F4,
// Alt+Down); arrows move the highlighted entry of a dropped list (else the selection itself);
// CloseUp(true) or Enter takes the highlighted entry, CloseUp(false) or Esc drops it.
//
// Bound to a field (DataSource + DataField), the key value follows the record: the field's
// value, or for a lookup field the value of its key fields, whose lookup dataset, key and
// result give the list (ListSource, KeyField and ListField are not used then). A pick by the
// user puts the dataset into edit state and writes the key into the field (a lookup field:
// into its key fields); nothing is picked while ReadOnly is set or the field cannot be
// modified. Without a field, a pick only sets KeyValue.
//
// TDBComboBox shows the text of its field, picks among Items and writes its text into the
// field (its Text) when the record posts or the box loses the focus.
#pragma once

#include <vector>

#include "platform/data/Data_db.h"
#include "platform/rtl/Rtl_variant.h"
#include "platform/vcl/Vcl_buttons.h"
#include "platform/vcl/Vcl_extctrls.h"
#include "platform/vcl/Vcl_stdctrls.h"

namespace Vcl::Dbctrls {

using Data::Db::TDataSource;
using Data::Db::TField;
using Data::Db::TFieldDataLink;
using System::UnicodeString;
using System::Classes::TComponent;

class PLATFORM_API TDBEdit : public Vcl::Stdctrls::TCustomEdit {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TDBEdit, Vcl::Stdctrls::TCustomEdit, "TDBEdit")
 public:
  explicit TDBEdit(TComponent* owner);
  ~TDBEdit() override;

  TDataSource* DataSource() const { return link_->DataSource(); }
  void SetDataSource(TDataSource* source);
  UnicodeString DataField() const { return link_->FieldName(); }
  void SetDataField(const UnicodeString& name) { link_->SetFieldName(name); }
  // The field shown (null without an active dataset or a field of that name).
  TField* Field() const { return link_->Field(); }
  TFieldDataLink* DataLink() const { return link_; }

 protected:
  void KeyPress(System::WideChar& key) override;
  void Change() override;
  void DoExit() override;
  void UserTextChanged(const UnicodeString& text) override;
  void Notification(TComponent* component, System::Classes::TOperation operation) override;
  void Dispatch(void* message) override;

 private:
  void DataChange(System::TObject* sender);
  void UpdateData(System::TObject* sender);
  TFieldDataLink* link_;
  bool showing_ = false;
};

// --- data-aware check box
// TDBCheckBox shows its field: a boolean field checked for true, unchecked for false, grayed
// for null; any other field by its text, checked when it matches ValueChecked, unchecked when
// it matches ValueUnchecked, else grayed (a list of values separated by ";", trimmed, compared
// without case). A user's toggle first puts the dataset into edit state (nothing toggles when
// it cannot) and marks the link modified; the state is written when the record posts or the
// box loses the focus: a boolean field as true or false, grayed as null, any other field as
// the first value of the list of its state. The field link is reachable by CM_GETDATALINK, so
// a subclass may replace its data-change and update-data handlers.
class PLATFORM_API TDBCheckBox : public Vcl::Stdctrls::TCustomCheckBox {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TDBCheckBox, Vcl::Stdctrls::TCustomCheckBox, "TDBCheckBox")
 public:
  explicit TDBCheckBox(TComponent* owner);
  ~TDBCheckBox() override;

  TDataSource* DataSource() const { return link_->DataSource(); }
  void SetDataSource(TDataSource* source);
  UnicodeString DataField() const { return link_->FieldName(); }
  void SetDataField(const UnicodeString& name) { link_->SetFieldName(name); }
  TField* Field() const { return link_->Field(); }
  TFieldDataLink* DataLink() const { return link_; }
  bool ReadOnly() const { return link_->ReadOnly(); }
  void SetReadOnly(bool v) { link_->SetReadOnly(v); }
  // Whether text equals an element of a ";" value list (elements trimmed, case ignored).
  static bool ValueInList(const UnicodeString& list, const UnicodeString& text);
  // "True" and "False" by default.
  UnicodeString ValueChecked() const { return valueChecked_; }
  void SetValueChecked(const UnicodeString& v);
  UnicodeString ValueUnchecked() const { return valueUnchecked_; }
  void SetValueUnchecked(const UnicodeString& v);

  // Fires OnClick unless clicks are suspended.
  void Click() override;

 protected:
  // While set, Click does nothing (the VCL's ClicksDisabled).
  bool ClicksDisabled() const { return clicksDisabled_; }
  void SetClicksDisabled(bool v) { clicksDisabled_ = v; }
  void Toggle() override;
  void DoExit() override;
  void Notification(TComponent* component, System::Classes::TOperation operation) override;
  void Dispatch(void* message) override;

 private:
  Vcl::Stdctrls::TCheckBoxState FieldState() const;
  void DataChange(System::TObject* sender);
  void UpdateData(System::TObject* sender);
  TFieldDataLink* link_;
  UnicodeString valueChecked_ = u"True";
  UnicodeString valueUnchecked_ = u"False";
  bool clicksDisabled_ = false;
};
// ---

// --- lookup controls
class PLATFORM_API TDBLookupControl : public Vcl::Controls::TCustomControl {
  PLATFORM_CLASS(TDBLookupControl, Vcl::Controls::TCustomControl, "TDBLookupControl")
 public:
  explicit TDBLookupControl(TComponent* owner);
  ~TDBLookupControl() override;

  System::Variant KeyValue() const { return keyValue_; }
  void SetKeyValue(const System::Variant& value);
  // An entry of the list: its key and its display text.
  void AddListEntry(const System::Variant& key, const UnicodeString& text);
  void ClearListEntries();
  int ListEntryCount() const { return int(entries_.size()); }

  TDataSource* ListSource() const { return listSource_; }
  void SetListSource(TDataSource* source);
  UnicodeString ListField() const { return listField_; }
  void SetListField(const UnicodeString& name);
  UnicodeString KeyField() const { return keyField_; }
  void SetKeyField(const UnicodeString& name);
  // The list source's dataset is open and both field names are set.
  bool ListActive() const;

  // --- the bound field
  TDataSource* DataSource() const;
  void SetDataSource(TDataSource* source);
  UnicodeString DataField() const { return dataField_; }
  void SetDataField(const UnicodeString& name);
  // The bound field (null without an open dataset or a field of that name).
  TField* Field() const { return field_; }
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v) { readOnly_ = v; }
  // ---

 protected:
  friend class ListDataLink;
  friend class BoundDataLink;
  // The list dataset's cursor moved: without a bound field its key becomes KeyValue.
  virtual void ListLinkDataChanged();
  // KeyValue changed (repaints).
  virtual void KeyValueChanged();
  // The list's dataset and fields: the bound lookup field's, else ListSource, KeyField and
  // ListField; reads the entries again.
  virtual void UpdateListFields();
  // Moves the list dataset to the record of KeyValue; false when there is none.
  bool LocateKey();
  // A pick by the user: written into the bound field, else KeyValue.
  void SelectKeyValue(const System::Variant& value);
  // The record of the bound field changed.
  void DataLinkRecordChanged();
  // Whether the user may pick.
  bool CanPick() const;
  // Reads the entries from the list dataset (nothing while the list is not active).
  void ReadListEntries();
  void Notification(TComponent* component, System::Classes::TOperation operation) override;

  struct Entry {
    System::Variant key;
    UnicodeString text;
  };
  // The entry whose key is KeyValue; -1 when none (a Null key selects none).
  int SelectedEntry() const;
  UnicodeString SelectedDisplayText() const;
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  // The bound field when it is a lookup field.
  TField* LookupField() const;
  UnicodeString ActiveKeyField() const;
  UnicodeString ActiveListField() const;
  void UpdateDataFields();

  System::Variant keyValue_ = System::Variant::Null();
  std::vector<Entry> entries_;
  Data::Db::TDataLink* listLink_;
  Data::Db::TDataLink* dataLink_;
  TDataSource* listSource_ = nullptr;
  TDataSource* lookupSource_;  // the bound lookup field's list
  UnicodeString listField_, keyField_, dataField_;
  TField* field_ = nullptr;
  bool readOnly_ = false;
  bool reading_ = false;
};

class PLATFORM_API TDBLookupComboBox : public TDBLookupControl {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TDBLookupComboBox, TDBLookupControl, "TDBLookupComboBox")
 public:
  explicit TDBLookupComboBox(TComponent* owner);
  // The display text of the selected entry (Text); empty when none.
  UnicodeString GetText() const override { return SelectedDisplayText(); }

  bool DroppedDown() const { return dropped_; }
  void DropDown();
  // Closes the list; accept takes the highlighted entry as KeyValue.
  virtual void CloseUp(bool accept);
  // The highlighted entry of the dropped list (-1: none).
  int ListIndex() const { return listIndex_; }
  // Rows of the dropped list.
  int DropDownRows() const { return dropDownRows_; }
  void SetDropDownRows(int n) { dropDownRows_ = n; }

 protected:
  void Paint() override;
  void KeyDown(WORD& key, System::Classes::TShiftState shift) override;

 private:
  bool dropped_ = false;
  int listIndex_ = -1;
  int dropDownRows_ = 7;
};

class PLATFORM_API TDBLookupListBox : public TDBLookupControl {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TDBLookupListBox, TDBLookupControl, "TDBLookupListBox")
 public:
  explicit TDBLookupListBox(TComponent* owner);
  // The display text of the selected entry; empty when none.
  UnicodeString SelectedItem() const { return SelectedDisplayText(); }

 protected:
  void Paint() override;
};
// ---

// --- data-aware combo box
class PLATFORM_API TDBComboBox : public Vcl::Stdctrls::TCustomComboBox {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TDBComboBox, Vcl::Stdctrls::TCustomComboBox, "TDBComboBox")
 public:
  explicit TDBComboBox(TComponent* owner);
  ~TDBComboBox() override;

  TDataSource* DataSource() const { return link_->DataSource(); }
  void SetDataSource(TDataSource* source);
  UnicodeString DataField() const { return link_->FieldName(); }
  void SetDataField(const UnicodeString& name) { link_->SetFieldName(name); }
  TField* Field() const { return link_->Field(); }
  TFieldDataLink* DataLink() const { return link_; }
  bool ReadOnly() const { return link_->ReadOnly(); }
  void SetReadOnly(bool v) { link_->SetReadOnly(v); }

 protected:
  void Select() override;
  void Change() override;
  void DoExit() override;
  void Notification(TComponent* component, System::Classes::TOperation operation) override;
  void Dispatch(void* message) override;

 private:
  void DataChange(System::TObject* sender);
  void UpdateData(System::TObject* sender);
  TFieldDataLink* link_;
  bool showing_ = false;
};
// ---

// --- navigator
// TDBNavigator: a row of speed buttons that move through and edit the dataset of its data
// source. Each visible button gets an equal share of the width (the remainder pixels go to
// the first ones); hidden buttons take none. A button's click goes to its OnClick, which the
// navigator sets to its own handler (BtnClick of the button's index); a subclass may give
// the buttons another handler. BtnClick does the dataset action (when the data source has an
// open dataset), then calls the navigator's OnClick with the button. Delete asks first when
// ConfirmDelete is on (a message dialog through the UI driver; only OK deletes).
// Enabled states: First/Prior need an open dataset not at its start, Next/Last one not at its
// end, Delete a modifiable non-empty one, Insert a modifiable one, Edit a modifiable one in
// browse state, Post/Cancel one being edited, Refresh an open one not being edited. The two
// cached-update buttons stay disabled (no dataset here keeps cached updates).
// Hints: the n-th line of Hints is the hint of button n; an empty or missing line keeps the
// default hint ("First record", ...).
enum TNavigateBtn {
  nbFirst,
  nbPrior,
  nbNext,
  nbLast,
  nbInsert,
  nbDelete,
  nbEdit,
  nbPost,
  nbCancel,
  nbRefresh,
  nbApplyUpdates,
  nbCancelUpdates
};
PLATFORM_ENUM_TYPEINFO(TNavigateBtn, nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel,
                       nbRefresh, nbApplyUpdates, nbCancelUpdates)
using TNavButtonSet = System::Set<TNavigateBtn, nbFirst, nbCancelUpdates>;
PLATFORM_SET_TYPEINFO(TNavButtonSet)
constexpr int kNavButtonCount = 12;
using ENavClick = System::TClosure<void(System::TObject* Sender, TNavigateBtn Button)>;

class TDBNavigator;
class NavDataLink;

class PLATFORM_API TNavButton : public Vcl::Buttons::TSpeedButton {
  PLATFORM_CLASS(TNavButton, Vcl::Buttons::TSpeedButton, "TNavButton")
 public:
  explicit TNavButton(TComponent* owner);
  TNavigateBtn Index() const { return index_; }

 private:
  friend class TDBNavigator;
  TNavigateBtn index_ = nbFirst;
};

class PLATFORM_API TDBNavigator : public Vcl::Extctrls::TCustomPanel {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TDBNavigator, Vcl::Extctrls::TCustomPanel, "TDBNavigator")
 public:
  explicit TDBNavigator(TComponent* owner);
  ~TDBNavigator() override;

  TDataSource* DataSource() const;
  void SetDataSource(TDataSource* source);
  // The first ten buttons by default.
  TNavButtonSet VisibleButtons() const { return visible_; }
  void SetVisibleButtons(TNavButtonSet buttons);
  bool Flat() const { return flat_; }
  void SetFlat(bool v);
  // On by default.
  bool ConfirmDelete() const { return confirmDelete_; }
  void SetConfirmDelete(bool v) { confirmDelete_ = v; }
  // The list of hints (its CommaText may be set as a whole); SetHints copies the lines.
  System::Classes::TStrings* Hints() const { return hints_; }
  void SetHints(System::Classes::TStrings* hints);
  // The button of an index (the VCL's Buttons[]).
  TNavButton* Buttons(TNavigateBtn index) const { return buttons_[index]; }
  // The navigator's click event (in place of TControl's OnClick): after the button's action.
  ENavClick OnClick() const { return onNavClick_; }
  void SetOnClick(ENavClick e) { onNavClick_ = e; }

  // The action of a button, then OnClick.
  virtual void BtnClick(TNavigateBtn index);
  // Recompute the enabled states of the moving and deleting buttons, and of the editing ones.
  void DataChanged();
  void EditingChanged();
  void ActiveChanged();

  void SetBounds(int left, int top, int width, int height) override;
  void GetChildren(System::Classes::TGetChildProc proc, TComponent* root) override;

 protected:
  void Notification(TComponent* component, System::Classes::TOperation operation) override;
  void CMEnabledChanged(Winapi::Messages::TMessage& message) override;

 private:
  void ClickHandler(System::TObject* sender);
  void HintsChanged(System::TObject* sender);
  void LayoutButtons();
  NavDataLink* link_;
  TNavButton* buttons_[kNavButtonCount] = {};
  System::Classes::TStringList* hints_;
  TNavButtonSet visible_;
  ENavClick onNavClick_;
  bool flat_ = false;
  bool confirmDelete_ = true;
};
// ---

}  // namespace Vcl::Dbctrls
