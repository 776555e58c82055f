#include "platform/data/Data_db.h"

#include <algorithm>

#include "platform/rtl/Rtl_numbers.h"

namespace Data::Db {

using System::VarToStr;

// ---------------------------------------------------------------------------
TField::TField(TComponent* owner) : TComponent(owner) {}

TField::~TField() {
  if (dataSet_) std::erase(dataSet_->fields_, this);
}

int TField::Index() const {
  if (!dataSet_) return -1;
  for (int i = 0; i < dataSet_->FieldCount(); ++i)
    if (dataSet_->Fields(i) == this) return i;
  return -1;
}

void TField::SetDataSet(TDataSet* ds) {
  if (ds == dataSet_) return;
  if (dataSet_) std::erase(dataSet_->fields_, this);
  dataSet_ = ds;
  if (ds) {
    ds->fields_.push_back(this);
    fieldNo_ = int(ds->fields_.size());
  }
}

bool TField::CanModify() const { return !readOnly_ && dataSet_ && dataSet_->CanModify(); }

Variant TField::Value() const { return dataSet_ ? dataSet_->FieldValue(this) : Variant::Null(); }

bool TField::IsNull() const {
  Variant v = Value();
  return v.IsNull() || v.IsEmpty();
}

void TField::SetValue(const Variant& v) {
  if (!dataSet_) throw EDatabaseError(u"Field '" + fieldName_ + u"' has no dataset");
  dataSet_->SetFieldValue(this, v);
}

UnicodeString TField::AsString() const {
  Variant v = Value();
  return v.IsNull() || v.IsEmpty() ? UnicodeString() : VarToStr(v);
}

void TField::SetAsString(const UnicodeString& s) { SetValue(Variant(s)); }

namespace {

bool IsTextVariant(System::TVarType t) {
  return t == System::varString || t == System::varUString || t == System::varOleStr;
}

bool IsNumberVariant(System::TVarType t) {
  switch (t) {
    case System::varSmallint: case System::varInteger: case System::varSingle: case System::varDouble:
    case System::varCurrency: case System::varDecimal: case System::varShortInt: case System::varByte:
    case System::varWord: case System::varLongWord: case System::varInt64: case System::varUInt64:
      return true;
    default:
      return false;
  }
}

}  // namespace

void TField::AccessError(const char16_t* typeName) const {
  throw EDatabaseError(u"Cannot access field '" + fieldName_ + u"' as type " + typeName);
}

int TField::AsInteger() const {
  Variant v = Value();
  if (v.IsNull() || v.IsEmpty()) return 0;
  if (IsTextVariant(v.VType())) return System::Sysutils::StrToInt(v.ToUnicodeString());
  if (!IsNumberVariant(v.VType())) AccessError(u"Integer");
  return int(v);
}

int64_t TField::AsLargeInt() const {
  Variant v = Value();
  if (v.IsNull() || v.IsEmpty()) return 0;
  if (IsTextVariant(v.VType())) return System::Sysutils::StrToInt64(v.ToUnicodeString());
  if (!IsNumberVariant(v.VType())) AccessError(u"Largeint");
  return (long long)v;
}

bool TField::AsBoolean() const {
  Variant v = Value();
  if (v.IsNull() || v.IsEmpty()) return false;
  if (v.VType() == System::varBoolean || IsNumberVariant(v.VType())) return v.ToBool();
  if (IsTextVariant(v.VType())) {
    UnicodeString s = v.ToUnicodeString();
    if (s.CompareIC(u"True") == 0) return true;
    if (s.CompareIC(u"False") == 0) return false;
  }
  AccessError(u"Boolean");
}

namespace {

// "True;False" -> the text of true (first) or false (second).
UnicodeString BooleanText(const UnicodeString& displayValues, bool v) {
  int sep = displayValues.Pos(u";");
  if (sep == 0) return v ? displayValues : UnicodeString();
  return v ? displayValues.SubString(1, sep - 1) : displayValues.SubString(sep + 1, displayValues.Length() - sep);
}

}  // namespace

UnicodeString TBooleanField::AsString() const {
  if (IsNull()) return UnicodeString();
  return BooleanText(displayValues_, AsBoolean());
}

void TBooleanField::SetAsString(const UnicodeString& s) {
  if (s.IsEmpty()) {
    Clear();
  } else if (s.CompareIC(BooleanText(displayValues_, true)) == 0) {
    SetAsBoolean(true);
  } else if (s.CompareIC(BooleanText(displayValues_, false)) == 0) {
    SetAsBoolean(false);
  } else {
    throw EDatabaseError(u"'" + s + u"' is not a valid boolean value for field '" + FieldName() + u"'");
  }
}

TField* CreateFieldOfType(TFieldType type, TComponent* owner) {
  switch (type) {
    case ftString: case ftFixedChar: return new TStringField(owner);
    case ftWideString: case ftFixedWideChar: return new TWideStringField(owner);
    case ftSmallint: case ftInteger: case ftWord: return new TIntegerField(owner);
    case ftLargeint: return new TLargeintField(owner);
    case ftFloat: return new TFloatField(owner);
    case ftBoolean: return new TBooleanField(owner);
    case ftBlob: return new TBlobField(owner);
    default: return new TField(owner);
  }
}

// ---------------------------------------------------------------------------
TDataSet::TDataSet(TComponent* owner) : TComponent(owner) {}

TDataSet::~TDataSet() {
  Destroying();
  for (TDataSource* s : std::vector<TDataSource*>(sources_)) s->SetDataSet(nullptr);
  for (TField* f : fields_) f->dataSet_ = nullptr;
  fields_.clear();
}

void TDataSet::DatabaseError(const UnicodeString& message) const {
  throw EDatabaseError(Name().IsEmpty() ? message : Name() + u": " + message);
}

TField* TDataSet::Fields(int index) const {
  if (index < 0 || index >= FieldCount()) throw System::Classes::EListError(u"List index out of bounds");
  return fields_[size_t(index)];
}

TField* TDataSet::FindField(const UnicodeString& name) const {
  for (TField* f : fields_)
    if (f->FieldName().CompareIC(name) == 0) return f;
  return nullptr;
}

TField* TDataSet::FieldByName(const UnicodeString& name) const {
  TField* f = FindField(name);
  if (!f) DatabaseError(u"Field '" + name + u"' not found");
  return f;
}

void TDataSet::CreateFields() {
  if (!fields_.empty()) return;
  for (int i = 0; i < fieldDefs_.Count(); ++i) {
    const TFieldDef& d = fieldDefs_.Items(i);
    TField* f = CreateFieldOfType(d.DataType, this);
    f->SetFieldName(d.Name);
    f->SetDataType(d.DataType);
    f->SetSize(d.Size);
    f->SetRequired(d.Required);
    f->SetDataSet(this);
  }
}

void TDataSet::SetActive(bool v) {
  if (v == Active()) return;
  if (v) {
    InternalOpen();
    CreateFields();
    current_ = 0;
    bof_ = true;
    eof_ = rows_.empty();
    SetState(dsBrowse);
    DataEvent(deDataSetChange);
  } else {
    if (state_ == dsEdit || state_ == dsInsert) Cancel();
    SetState(dsInactive);
    DataEvent(deDataSetChange);
    InternalClose();
  }
}

void TDataSet::Refresh() {
  if (!Active()) DatabaseError(u"Cannot perform this operation on a closed dataset");
  CheckBrowseMode();
  InternalRefresh();
  current_ = std::clamp(current_, 0, std::max(0, RecordCount() - 1));
  bof_ = eof_ = rows_.empty();
  DataEvent(deDataSetChange);
}

void TDataSet::SetState(TDataSetState s) {
  if (s == state_) return;
  state_ = s;
  modified_ = false;
  DataEvent(deUpdateState);
}

void TDataSet::Scrolled() {
  DataEvent(deDataSetScroll);
  if (afterScroll_) afterScroll_(this);
}

void TDataSet::First() {
  CheckBrowseMode();
  current_ = 0;
  bof_ = true;
  eof_ = rows_.empty();
  Scrolled();
}

void TDataSet::Last() {
  CheckBrowseMode();
  current_ = std::max(0, RecordCount() - 1);
  eof_ = true;
  bof_ = rows_.empty();
  Scrolled();
}

int TDataSet::MoveBy(int distance) {
  if (!Active()) DatabaseError(u"Cannot perform this operation on a closed dataset");
  CheckBrowseMode();
  int before = current_;
  int target = current_ + distance;
  bof_ = eof_ = false;
  if (rows_.empty()) {
    bof_ = eof_ = true;
    return 0;
  }
  if (target >= RecordCount()) {
    target = RecordCount() - 1;
    eof_ = true;
  }
  if (target < 0) {
    target = 0;
    bof_ = true;
  }
  current_ = target;
  if (current_ != before) Scrolled();
  return current_ - before;
}

void TDataSet::Edit() {
  if (state_ == dsEdit || state_ == dsInsert) return;
  if (!Active()) DatabaseError(u"Cannot perform this operation on a closed dataset");
  if (!CanModify()) DatabaseError(u"Cannot modify a read-only dataset");
  if (rows_.empty()) {
    Insert();
    return;
  }
  buffer_ = rows_[size_t(current_)];
  SetState(dsEdit);
}

void TDataSet::Insert() {
  if (!Active()) DatabaseError(u"Cannot perform this operation on a closed dataset");
  if (!CanModify()) DatabaseError(u"Cannot modify a read-only dataset");
  CheckBrowseMode();
  buffer_.assign(fields_.size(), Variant::Null());
  insertAt_ = rows_.empty() ? 0 : current_;
  SetState(dsInsert);
}

void TDataSet::Append() {
  Insert();
  insertAt_ = RecordCount();
}

void TDataSet::Post() {
  if (state_ != dsEdit && state_ != dsInsert) DatabaseError(u"Dataset not in edit or insert mode");
  DataEvent(deUpdateRecord);
  if (beforePost_) beforePost_(this);
  if (state_ == dsInsert) {
    rows_.insert(rows_.begin() + insertAt_, buffer_);
    current_ = insertAt_;
  } else {
    rows_[size_t(current_)] = buffer_;
  }
  buffer_.clear();
  bof_ = eof_ = false;
  SetState(dsBrowse);
  DataEvent(deDataSetChange);
  if (afterPost_) afterPost_(this);
}

void TDataSet::Cancel() {
  if (state_ != dsEdit && state_ != dsInsert) return;
  buffer_.clear();
  SetState(dsBrowse);
  DataEvent(deDataSetChange);
}

void TDataSet::Delete() {
  if (!Active()) DatabaseError(u"Cannot perform this operation on a closed dataset");
  if (state_ == dsInsert) {
    Cancel();
    return;
  }
  if (rows_.empty()) DatabaseError(u"Cannot perform this operation on an empty dataset");
  if (state_ == dsEdit) Cancel();
  rows_.erase(rows_.begin() + current_);
  if (current_ >= RecordCount()) current_ = std::max(0, RecordCount() - 1);
  eof_ = bof_ = rows_.empty();
  DataEvent(deDataSetChange);
}

void TDataSet::CheckBrowseMode() {
  if (!Active()) DatabaseError(u"Cannot perform this operation on a closed dataset");
  DataEvent(deCheckBrowseMode);
  if (state_ == dsEdit || state_ == dsInsert) {
    DataEvent(deUpdateRecord);
    if (modified_)
      Post();
    else
      Cancel();
  }
}

void TDataSet::UpdateRecord() {
  if (state_ != dsEdit && state_ != dsInsert && state_ != dsSetKey) DatabaseError(u"Dataset not in edit or insert mode");
  DataEvent(deUpdateRecord);
}

void TDataSet::EnableControls() {
  if (disableCount_ > 0 && --disableCount_ == 0 && changedWhileDisabled_) {
    changedWhileDisabled_ = false;
    DataEvent(deDataSetChange);
  }
}

Variant TDataSet::FieldValue(const TField* f) const {
  int i = f->Index();
  if (i < 0 || !Active()) return Variant::Null();
  if (state_ == dsEdit || state_ == dsInsert) return size_t(i) < buffer_.size() ? buffer_[size_t(i)] : Variant::Null();
  if (rows_.empty()) return Variant::Null();
  const auto& row = rows_[size_t(current_)];
  return size_t(i) < row.size() ? row[size_t(i)] : Variant::Null();
}

void TDataSet::SetFieldValue(TField* f, const Variant& v) {
  if (state_ != dsEdit && state_ != dsInsert) DatabaseError(u"Dataset not in edit or insert mode");
  if (f->ReadOnly()) DatabaseError(u"Field '" + f->FieldName() + u"' cannot be modified");
  int i = f->Index();
  if (size_t(i) >= buffer_.size()) buffer_.resize(size_t(i) + 1, Variant::Null());
  buffer_[size_t(i)] = v;
  modified_ = true;
  if (f->OnChange()) f->OnChange()(f);
  DataEvent(deFieldChange, reinterpret_cast<intptr_t>(f));
}

void TDataSet::DataEvent(TDataEvent event, intptr_t info) {
  if (ControlsDisabled() && event != deUpdateRecord && event != deUpdateState && event != deCheckBrowseMode) {
    changedWhileDisabled_ = true;
    return;
  }
  for (TDataSource* s : std::vector<TDataSource*>(sources_)) s->DataEvent(event, info);
}

// ---------------------------------------------------------------------------
void TDataSource::Publish(System::Typinfo::TPublisher<TDataSource>& p) {
  p.Prop(u"AutoEdit", &TDataSource::AutoEdit, &TDataSource::SetAutoEdit).Default(true);
  p.Prop(u"DataSet", &TDataSource::DataSet, &TDataSource::SetDataSet);
  p.Prop(u"Enabled", &TDataSource::Enabled, &TDataSource::SetEnabled).Default(true);
  p.Prop(u"OnStateChange", &TDataSource::OnStateChange, &TDataSource::SetOnStateChange);
  p.Prop(u"OnDataChange", &TDataSource::OnDataChange, &TDataSource::SetOnDataChange).Type(u"TDataChangeEvent");
}

TDataSource::TDataSource(TComponent* owner) : TComponent(owner) {}

TDataSource::~TDataSource() {
  Destroying();
  for (TDataLink* l : std::vector<TDataLink*>(links_)) l->SetDataSource(nullptr);
  SetDataSet(nullptr);
}

void TDataSource::SetDataSet(TDataSet* ds) {
  if (ds == dataSet_) return;
  if (dataSet_) {
    std::erase(dataSet_->sources_, this);
    dataSet_->RemoveFreeNotification(this);
  }
  dataSet_ = ds;
  if (ds) {
    ds->sources_.push_back(this);
    ds->FreeNotification(this);
  }
  DataEvent(deUpdateState, 0);
}

void TDataSource::Notification(TComponent* component, System::Classes::TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation == System::Classes::opRemove && dataSet_ && component == static_cast<TComponent*>(dataSet_)) {
    std::erase(dataSet_->sources_, this);
    dataSet_ = nullptr;
    DataEvent(deUpdateState, 0);
  }
}

void TDataSource::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  DataEvent(deUpdateState, 0);
}

TDataSetState TDataSource::State() const { return dataSet_ && enabled_ ? dataSet_->State() : dsInactive; }

void TDataSource::Edit() {
  if (autoEdit_ && State() == dsBrowse) dataSet_->Edit();
}

void TDataSource::DataEvent(TDataEvent event, intptr_t info) {
  if (event == deUpdateState && State() != lastState_) {
    lastState_ = State();
    if (onStateChange_) onStateChange_(this);
  }
  for (TDataLink* l : std::vector<TDataLink*>(links_)) l->DataEvent(event, info);
  if (enabled_ && onDataChange_ && (event == deFieldChange || event == deDataSetChange || event == deDataSetScroll))
    onDataChange_(this, event == deFieldChange ? reinterpret_cast<TField*>(info) : nullptr);
}

// ---------------------------------------------------------------------------
TDataLink::~TDataLink() {
  if (dataSource_) std::erase(dataSource_->links_, this);
}

void TDataLink::SetDataSource(TDataSource* source) {
  if (source == dataSource_) return;
  if (dataSource_) std::erase(dataSource_->links_, this);
  dataSource_ = source;
  if (source) source->links_.push_back(this);
  DataEvent(deUpdateState, 0);
}

TDataSet* TDataLink::DataSet() const { return dataSource_ ? dataSource_->DataSet() : nullptr; }

bool TDataLink::Active() const {
  return dataSource_ && dataSource_->Enabled() && dataSource_->DataSet() && dataSource_->DataSet()->Active();
}

bool TDataLink::Editing() const { return editing_; }

bool TDataLink::Edit() {
  if (!readOnly_ && dataSource_ && Active()) dataSource_->Edit();
  return editing_;
}

void TDataLink::UpdateRecord() {
  if (updating_) return;
  updating_ = true;
  try {
    UpdateData();
  } catch (...) {
    updating_ = false;
    throw;
  }
  updating_ = false;
}

void TDataLink::DataEvent(TDataEvent event, intptr_t info) {
  if (event == deUpdateState) {
    bool active = Active();
    if (active != active_) {
      active_ = active;
      ActiveChanged();
    }
    bool editing = active && !readOnly_ &&
                   (DataSet()->State() == dsEdit || DataSet()->State() == dsInsert);
    if (editing != editing_) {
      editing_ = editing;
      EditingChanged();
    }
    return;
  }
  if (!active_) return;
  switch (event) {
    case deFieldChange: RecordChanged(reinterpret_cast<TField*>(info)); break;
    case deRecordChange: RecordChanged(nullptr); break;
    case deDataSetChange: DataSetChanged(); break;
    case deDataSetScroll: DataSetScrolled(int(info)); break;
    case deUpdateRecord: UpdateRecord(); break;
    case deCheckBrowseMode: CheckBrowseMode(); break;
    default: break;
  }
}

// ---------------------------------------------------------------------------
void TFieldDataLink::SetFieldName(const UnicodeString& n) {
  if (n == fieldName_) return;
  fieldName_ = n;
  UpdateField();
}

void TFieldDataLink::UpdateField() {
  TField* f = Active() && !fieldName_.IsEmpty() ? DataSet()->FindField(fieldName_) : nullptr;
  if (f == field_) return;
  field_ = f;
  modified_ = false;
  if (onDataChange_) onDataChange_(this);
}

bool TFieldDataLink::CanModify() const { return !ReadOnly() && field_ && field_->CanModify(); }

void TFieldDataLink::Reset() {
  modified_ = false;
  if (onDataChange_) onDataChange_(this);
}

void TFieldDataLink::ActiveChanged() {
  UpdateField();
  if (onActiveChange_) onActiveChange_(this);
  if (!field_ && onDataChange_) onDataChange_(this);
}

void TFieldDataLink::RecordChanged(TField* field) {
  if (!field || field == field_) {
    modified_ = false;
    if (onDataChange_) onDataChange_(this);
  }
}

void TFieldDataLink::EditingChanged() {
  if (onEditingChange_) onEditingChange_(this);
}

void TFieldDataLink::UpdateData() {
  if (!modified_) return;
  if (onUpdateData_) onUpdateData_(this);
  modified_ = false;
}

// ---------------------------------------------------------------------------
TParams::~TParams() { Clear(); }

TParam* TParams::Items(int index) const {
  if (index < 0 || index >= Count()) throw System::Classes::EListError(u"List index out of bounds");
  return items_[size_t(index)];
}

TParam* TParams::CreateParam(TFieldType type, const UnicodeString& name, TParamType paramType) {
  auto* p = new TParam(name);
  p->SetDataType(type);
  p->SetParamType(paramType);
  items_.push_back(p);
  return p;
}

TParam* TParams::FindParam(const UnicodeString& name) const {
  for (TParam* p : items_)
    if (p->Name().CompareIC(name) == 0) return p;
  return nullptr;
}

TParam* TParams::ParamByName(const UnicodeString& name) const {
  TParam* p = FindParam(name);
  if (!p) throw EDatabaseError(u"Parameter '" + name + u"' not found");
  return p;
}

void TParams::Clear() {
  for (TParam* p : items_) delete p;
  items_.clear();
}

}  // namespace Data::Db
