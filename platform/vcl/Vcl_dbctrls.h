// Data-aware controls over platform/data.
//
// TDBEdit shows the text of its field (DataSource + DataField) and follows the dataset's
// record; typing asks the data source to edit (AutoEdit) and marks the edit Modified; the
// text is written to the field when the dataset posts, or when the edit loses the focus.
#pragma once

#include "platform/data/Data_db.h"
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

}  // namespace Vcl::Dbctrls
