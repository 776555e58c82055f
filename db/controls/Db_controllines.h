// DB::CControlLineManager: the control line manager with lines bound to a field of a data
// source: a caption label with a TDBEdit, a TDBCheckBox captioned by the line, and a caption
// label with a CTL_DBEdit and a second label behind it (a unit, for instance).
//
// The controls are owned by and parented to the owner the manager hands the line; the labels
// belong to the line. A field name the dataset does not have raises the dataset's error from
// the Add call, and nothing of the line stays behind.
#pragma once

#include "db/controls/Ctl_dbedit.h"
#include "platform/data/Data_db.h"
#include "platform/vcl/Vcl_dbctrls.h"
#include "ui/controls/Btl_controllinebase.h"
#include "ui/controls/Btl_controllinemanager.h"
#include "ui/controls/Ctl_label.h"

namespace DB {

using System::UnicodeString;
using System::Variant;
using System::Classes::TComponent;

// A caption label and a TDBEdit.
class CEditFieldLine : public BTL::CControlLineManager::AContolLine {
 public:
  // width 0: 40 for an integer field; else the field's size (20 for 0) times the width of "W"
  // on the form canvas when its display width is at most 30; else the display width.
  CEditFieldLine(TComponent* owner, const UnicodeString& caption, int width, Data::Db::TDataSource* source,
                 const UnicodeString& fieldName);
  ~CEditFieldLine() override;

  // The edit's text is cleared after naming only when it was empty before.
  void SetComponentNames(int nameNumber, int& counter) override;
  int DoSetLayout(const BTL::CLineLayout& layout) override;
  int DoGetWidth(int part) override;
  // The field's text; the value goes into the field as text.
  void SetValue(const Variant& value) override;
  Variant GetValue() const override;

  Vcl::Dbctrls::TDBEdit* getEdit() const { return static_cast<Vcl::Dbctrls::TDBEdit*>(Edit); }
  TCTL_Label* getCaptionLabel() const { return CaptionLabel; }

 protected:
  Vcl::Controls::TControl* Edit = nullptr;
  TCTL_Label* CaptionLabel = nullptr;
};

// A TDBCheckBox showing the line's caption; "1" checked, "0" unchecked.
class CCheckBoxFieldLine : public BTL::CControlLineManager::AContolLine {
 public:
  CCheckBoxFieldLine(TComponent* owner, const UnicodeString& caption, Data::Db::TDataSource* source,
                     const UnicodeString& fieldName);
  ~CCheckBoxFieldLine() override;

  void SetComponentNames(int nameNumber, int& counter) override;
  int DoSetLayout(const BTL::CLineLayout& layout) override;
  int DoGetWidth(int part) override;
  int DoGetCellWidth() override;
  // Grayed allowed: 0 unchecked, 1 checked, anything else grayed; else checked when true.
  void SetValue(const Variant& value) override;
  // 1 checked, 2 grayed, 0 unchecked.
  Variant GetValue() const override;

  Vcl::Dbctrls::TDBCheckBox* getCheckBox() const { return static_cast<Vcl::Dbctrls::TDBCheckBox*>(CheckBox); }

 protected:
  Vcl::Controls::TControl* CheckBox = nullptr;
};

// A caption label, a CTL_DBEdit and a second label behind the edit.
class CDBEditLine : public BTL::CControlLineManager::AContolLine {
 public:
  // width 0: the display width when above 30; else 40 for an integer field; else the field's
  // size (20 for 0) times the width of "W" on the form canvas.
  CDBEditLine(TComponent* owner, const UnicodeString& caption, int width, const UnicodeString& secondText,
              Data::Db::TDataSource* source, const UnicodeString& fieldName);
  ~CDBEditLine() override;

  void SetComponentNames(int nameNumber, int& counter) override;
  int DoSetLayout(const BTL::CLineLayout& layout) override;
  int DoGetWidth(int part) override;
  int DoGetCellWidth() override;
  void SetReadOnly(bool readOnly) override;
  void SetVisible(bool visible) override;
  // The extra check box, the edit and the image hint take counter + 1, counter + 2, ...
  void SetTabOrder(int& counter) override;
  void SetHint(const UnicodeString& text) override;
  void SetCaption(const UnicodeString& text) override;
  UnicodeString GetCaption() const override;
  // The field's value.
  void SetValue(const Variant& value) override;
  Variant GetValue() const override;

  CTL_DBEdit* getEdit() const { return static_cast<CTL_DBEdit*>(Edit); }
  TCTL_Label* getCaptionLabel() const { return CaptionLabel; }
  TCTL_Label* getSecondLabel() const { return SecondLabel; }

 protected:
  Vcl::Controls::TControl* Edit = nullptr;
  TCTL_Label* CaptionLabel = nullptr;
  TCTL_Label* SecondLabel = nullptr;
};

class CControlLineManager : public BTL::CControlLineManager {
 public:
  explicit CControlLineManager(TComponent* owner);
  CControlLineManager(TComponent* owner, int columns, int rows);

  Vcl::Dbctrls::TDBEdit* AddDBEdit(const UnicodeString& caption, const UnicodeString& fieldName,
                                   Data::Db::TDataSource* source);
  Vcl::Dbctrls::TDBCheckBox* AddDBCheckBox(const UnicodeString& caption, const UnicodeString& fieldName,
                                           Data::Db::TDataSource* source);
  CTL_DBEdit* AddDBEdit(const UnicodeString& caption, const UnicodeString& fieldName, Data::Db::TDataSource* source,
                        const UnicodeString& secondText);

 private:
  // Appends the line made for the next owner; a failure takes back a cell panel made for it.
  template <class MakeLine>
  Vcl::Controls::TControl* AddFieldLine(MakeLine make);
};

}  // namespace DB
