// One condition row of the filter generator dialog: group label, field, operator, kind,
// value editor and join, cloned from the dialog's invisible template controls and kept
// consistent with the generator's label lists when the user picks another field or kind.
#pragma once

#include "db/filter/C_db_oldfiltergenerator.h"
#include "platform/Platform.h"
#include "platform/vcl/Vcl_dbctrls.h"
#include "ui/controls/Ctl_edit.h"

class TDB_DLG_OldFilterGenerator;

namespace DB {

// The free-text value editor of a row.
class TFilterEdit : public TCTL_Edit {
  PLATFORM_CLASS(TFilterEdit, TCTL_Edit, "TFilterEdit")
 public:
  TFilterEdit(System::Classes::TComponent* owner, TDB_DLG_OldFilterGenerator* dialog);

  TDB_DLG_OldFilterGenerator* fDialog;
};

// The value editor of a lookup row: the key of a record of the lookup dataset. It owns its
// list data source; the list dataset's cursor never changes the chosen key.
class TFilterLookupCB : public Vcl::Dbctrls::TDBLookupComboBox {
  PLATFORM_COMPONENT_CLASS(TFilterLookupCB, Vcl::Dbctrls::TDBLookupComboBox, "TFilterLookupCB")
 public:
  explicit TFilterLookupCB(System::Classes::TComponent* owner);
  ~TFilterLookupCB() override;

  Data::Db::TDataSource* getListDataSource() const { return fListDataSource; }

 protected:
  void ListLinkDataChanged() override {}

 private:
  Data::Db::TDataSource* fListDataSource;
};

// The controls of one row; owns them.
class COldFilterConditionControls {
 public:
  using UnicodeString = System::UnicodeString;
  using TComboBox = Vcl::Stdctrls::TComboBox;
  using TLabel = Vcl::Stdctrls::TLabel;
  using TWinControl = Vcl::Controls::TWinControl;
  using TControl = Vcl::Controls::TControl;

  COldFilterConditionControls(TDB_DLG_OldFilterGenerator* dialog, TLabel* groupLabelTemplate, int groupId,
                              EOldFilterConditionType kind, const UnicodeString* fieldLabel, int top,
                              TComboBox* joinTemplate, TWinControl* valueTemplate, TComboBox* kindTemplate,
                              TComboBox* opTemplate, TComboBox* fieldTemplate);
  ~COldFilterConditionControls();
  COldFilterConditionControls(const COldFilterConditionControls&) = delete;
  COldFilterConditionControls& operator=(const COldFilterConditionControls&) = delete;

  // OnChange of the field box and of the kind box.
  void FieldChanged(System::TObject* sender);
  void KindChanged(System::TObject* sender);

  // The kind of the selected kind item; -1 when none.
  int GetKind() const;
  // Shows a stored row.
  void Assign(const TDB_OldFilterGenerator::CState& state);

  int GroupId = 0;

  TLabel* getGroupLabel() const { return fGroupLabel; }
  TComboBox* getFieldBox() const { return fFieldBox; }
  TComboBox* getOpBox() const { return fOpBox; }
  TComboBox* getKindBox() const { return fKindBox; }
  TWinControl* getValueEditor() const { return fValueEditor; }
  TComboBox* getJoinBox() const { return fJoinBox; }

 private:
  TDB_OldFilterGenerator* Generator() const;
  void FreeControls();
  // Created with the template's owner, on its parent, at its Left, Width and Anchors, at top.
  void Place(TControl* control, TControl* templ, int top) const;
  TComboBox* NewCombo(TComboBox* templ, int top) const;
  // The value editor for the field label and kind (kind may become 3).
  TWinControl* NewValueEditor(const UnicodeString& fieldLabel, int& kind, TWinControl* like, int top) const;
  // Binds a lookup combo to the field's lookup list and the current record's key.
  void BindLookup(TFilterLookupCB* combo, const UnicodeString& fieldLabel) const;
  // Replaces the value editor by one for the current field and the kind.
  void RebuildValueEditor(int kind);
  void RefillOperators(int kind);
  void RememberValue();
  void RestoreValue();

  TDB_DLG_OldFilterGenerator* fDialog;
  TLabel* fGroupLabel = nullptr;
  TComboBox* fFieldBox = nullptr;
  TComboBox* fOpBox = nullptr;
  TComboBox* fKindBox = nullptr;
  TWinControl* fValueEditor = nullptr;
  TComboBox* fJoinBox = nullptr;
  UnicodeString fRememberedText;
  System::Variant fRememberedKey;
  int fRememberedIndex = -1;
};

}  // namespace DB
