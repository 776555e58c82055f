#include "db/filter/C_db_oldfiltergenerator.h"

#include <cmath>
#include <memory>
#include <vector>

#include "base/Btl_datetimeutilities.h"
#include "base/Btl_str_csetdecimalseparator.h"
#include "base/Btl_str_stringmaps.h"
#include "base/Btl_str_utilitiesw.h"
#include "db/access/Db_iquery.h"
#include "db/controls/Db_gridutils.h"
#include "db/datasets/Db_fieldclasses.h"
#include "db/datasets/Db_fieldutils.h"
#include "db/datasets/Db_recordid.h"
#include "db/filter/Db_filterexpression.h"
#include "db/rights/Ur_dbprivileges.h"
#include "io/Btl_ci18n.h"
#include "io/Btl_ini_inifileex.h"
#include "platform/rtl/Rtl_numbers.h"
#include "platform/rtl/Rtl_strings.h"
#include "platform/rtl/Rtl_strutils.h"
#include "platform/textrepo/TextRepo.h"
#include "system/Btl_file_utilities.h"

using Data::Db::TField;
using Data::Db::TFieldType;
using System::UnicodeString;
using System::Classes::TStringList;
using System::Sysutils::Exception;
using namespace Data::Db;

namespace {

const char16_t* const kSection = u"ids_DB";

// The labels of the operator and join tables, label to SQL text, shared by every generator.
struct CLabelTables {
  BTL::CStrStrMapEx NullOps, DataSetOps, SqlOps, Joins;
  UnicodeString BoolFalse, BoolTrue;
};

CLabelTables& Tables() {
  static CLabelTables tables;
  return tables;
}

bool HasTexts() { return _g_IDS != nullptr; }

std::vector<UnicodeString> CommaTextOf(const char16_t* key) {
  std::vector<UnicodeString> items;
  if (!HasTexts()) return items;
  std::unique_ptr<TStringList> list(new TStringList());
  list->SetCommaText(_g_IDS->ValueS(kSection, key));
  for (int i = 0; i < list->Count(); ++i) items.push_back(list->Strings(i));
  return items;
}

void FillTable(BTL::CStrStrMapEx& table, const char16_t* key, std::initializer_list<const char16_t*> sql) {
  const std::vector<UnicodeString> labels = CommaTextOf(key);
  size_t i = 0;
  for (const char16_t* text : sql) {
    if (i >= labels.size()) break;
    table.Add(labels[i++], text);
  }
}

void FillTables() {
  CLabelTables& t = Tables();
  if (!t.NullOps.empty() || !HasTexts()) return;
  FillTable(t.NullOps, u"kIDS_Filter_Sel_Op1", {u"=", u"<>"});
  FillTable(t.DataSetOps, u"kIDS_Filter_Sel_Op2", {u"=", u"<>", u">", u">=", u"<", u"<="});
  FillTable(t.SqlOps, u"kIDS_Filter_Sel_Op3", {u"=", u"<>", u">", u">=", u"<", u"<=", u"LIKE", u"NOT LIKE"});
  FillTable(t.Joins, u"kIDS_Filter_Sel_Join", {u"OR", u"AND"});
  const std::vector<UnicodeString> yesNo = CommaTextOf(u"kIDS_Filter_Sel_Bool");
  if (yesNo.size() > 0) t.BoolFalse = yesNo[0];
  if (yesNo.size() > 1) t.BoolTrue = yesNo[1];
}

void AddLabels(const BTL::CStrStrMapEx& table, System::Classes::TStrings* list) {
  for (const UnicodeString& label : table.getKeys()) list->Add(label);
}

const char16_t* const kCmpOps[] = {u"=", u"<>", u"<", u"<=", u">", u">=", u"LIKE", u"NOT LIKE"};

// The operator as one of the eight SQL texts (case ignored); empty for any other text.
UnicodeString CanonicalCmpOp(const UnicodeString& op) {
  const UnicodeString upper = op.Trim().UpperCase();
  for (const char16_t* text : kCmpOps)
    if (upper == text) return text;
  return UnicodeString();
}

bool IsLike(const UnicodeString& op) { return op == u"LIKE" || op == u"NOT LIKE"; }

bool IsBooleanField(TField* field) { return field && field->DataType() == ftBoolean; }

bool IsLookupField(TField* field) { return field && DB::CFieldInfo(field).FieldKind == fkLookup; }

UnicodeString UpperText(const UnicodeString& text) { return System::Sysutils::AnsiUpperCase(text); }

[[noreturn]] void RaiseInvalidEmptyValue(const UnicodeString& fieldLabel) {
  const UnicodeString key = u"kIDS_Filter_InvalidEmptyValue";
  if (!HasTexts()) throw Exception(key);
  throw Exception(_g_IDS->ValueEvalSect(kSection, key, fieldLabel));
}

// The value of a float row in SQL: read with the locale's separator, written with ".".
UnicodeString SqlFloat(const UnicodeString& text) {
  const double value = System::Sysutils::StrToFloat(text.Trim());
  if (!std::isfinite(value))
    throw System::Sysutils::EConvertError(u"'" + text + u"' is not a valid floating point value");
  BTL::CSetDecimalSeparator dot('.');
  return System::Sysutils::FloatToStr(value);
}

}  // namespace

TDB_OldFilterGenerator::TDB_OldFilterGenerator(TComponent* owner) : TComponent(owner), fFieldSupplier(this) {
  FillTables();
}

TDB_OldFilterGenerator::~TDB_OldFilterGenerator() = default;

void TDB_OldFilterGenerator::Publish(System::Typinfo::TPublisher<TDB_OldFilterGenerator>& p) {
  p.Prop(u"DataSource", &TDB_OldFilterGenerator::getDataSource, &TDB_OldFilterGenerator::setDataSource);
  p.Prop(u"DBGrid", &TDB_OldFilterGenerator::getDBGrid, &TDB_OldFilterGenerator::setDBGrid);
  p.Prop(u"DataSetFieldMode", &TDB_OldFilterGenerator::getDataSetFieldMode,
         &TDB_OldFilterGenerator::setDataSetFieldMode)
      .Default(false);
  // Always stored: a generator for datasets must not come back as one for SQL.
  p.Prop(u"FilterKind", &TDB_OldFilterGenerator::getFilterKind, &TDB_OldFilterGenerator::setFilterKind);
}

// ---- binding

bool TDB_OldFilterGenerator::Init() {
  fFieldsByName.clear();
  fFieldsByLabel.clear();
  if (!fFieldSupplier.IsEmpty()) {
    const int count = fFieldSupplier.GetFieldCount();
    for (int i = 0; i < count; ++i) {
      TField* field = fFieldSupplier.GetField(i);
      if (!field || field->Calculated()) continue;
      fFieldsByName[field->FieldName()] = field->FieldName();
      fFieldsByLabel[fFieldSupplier.GetFieldLabel(i)] = field->FieldName();
    }
  }
  return IsValid();
}

bool TDB_OldFilterGenerator::IsValid() const {
  TDataSet* ds = fFieldSupplier.GetDataSet();
  return ds && ds->Active();
}

TDB_OldFilterGenerator::TDataSource* TDB_OldFilterGenerator::getDataSource() const {
  return fFieldSupplier.GetDataSource();
}

void TDB_OldFilterGenerator::setDataSource(TDataSource* value) {
  fFieldSupplier.SetDataSource(value);
  if (ComponentState().Contains(System::Classes::csDesigning)) Init();
}

TDB_OldFilterGenerator::TDBGrid* TDB_OldFilterGenerator::getDBGrid() const { return fDBGrid; }

void TDB_OldFilterGenerator::setDBGrid(TDBGrid* value) {
  fDBGrid = value;
  fFieldSupplier.SetDBGrid(value, DataSetFieldMode);
  if (ComponentState().Contains(System::Classes::csDesigning)) Init();
}

// ---- labels and fields

void TDB_OldFilterGenerator::GetFieldNames(TStrings* list) const {
  list->Clear();
  for (const auto& entry : fFieldsByName) list->Add(entry.first);
}

void TDB_OldFilterGenerator::GetFieldLabels(TStrings* list) const {
  list->Clear();
  for (const auto& entry : fFieldsByLabel) list->Add(entry.first);
}

void TDB_OldFilterGenerator::GetOpLabels(const UnicodeString& fieldLabel, TStrings* list,
                                         EOldFilterConditionType kind) {
  FillTables();
  const CLabelTables& t = Tables();
  list->Clear();
  const BTL::CStrStrMapEx* table;
  const BTL::CStrStrMapEx& valueOps = FilterKind == EFilterKind::SQL ? t.SqlOps : t.DataSetOps;
  switch (kind) {
    case DB::ofctNull:
      table = &t.NullOps;
      break;
    case DB::ofctValue:
    case DB::ofctIgnoreCase:
      table = &valueOps;
      break;
    default: {
      const int type = GetValueType(fieldLabel);
      table = type == 8 || type == 9 ? &t.NullOps : &valueOps;
    }
  }
  AddLabels(*table, list);
}

void TDB_OldFilterGenerator::GetExpTypeLabels(const UnicodeString& fieldLabel, TStrings* list) const {
  if (!HasTexts()) return;
  TField* field = GetFieldByLabel(fieldLabel);
  const char16_t* key;
  std::vector<int> kinds;
  if (IsLookupField(field)) {
    if (FilterKind == EFilterKind::SQL) {
      key = u"kIDS_Filter_Sel_ExpType_NVCL";
      kinds = {0, 1, 2, 3};
    } else {
      key = u"kIDS_Filter_Sel_ExpType_NL";
      kinds = {0, 3};
    }
  } else if (GetValueType(fieldLabel) == 1) {
    key = u"kIDS_Filter_Sel_ExpType_NVC";
    kinds = {0, 1, 2};
  } else {
    key = u"kIDS_Filter_Sel_ExpType_NV";
    kinds = {0, 1};
  }
  const std::vector<UnicodeString> labels = CommaTextOf(key);
  list->Clear();
  for (size_t i = 0; i < labels.size() && i < kinds.size(); ++i)
    list->AddObject(labels[i], reinterpret_cast<System::TObject*>(static_cast<intptr_t>(kinds[i])));
}

void TDB_OldFilterGenerator::GetJoinLabels(TStrings* list) const {
  list->Clear();
  AddLabels(Tables().Joins, list);
}

int TDB_OldFilterGenerator::GetValueType(const UnicodeString& fieldLabel) const {
  TField* field = GetFieldByLabel(fieldLabel);
  if (!field) return 0;
  if (IsLookupField(field)) return 9;
  switch (field->DataType()) {
    case ftString:
    case ftWideString:
      return 1;
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftLargeint:
      return 2;
    case ftFloat:
    case ftBCD:
      return 3;
    case ftTime:
      return 4;
    case ftDate:
      return 5;
    case ftDateTime:
      return 6;
    case ftCurrency:
      return 7;
    case ftBoolean:
      return 8;
    default:
      return 0;
  }
}

void TDB_OldFilterGenerator::GetValueLabels(const UnicodeString& fieldLabel, TStrings* list) {
  FillTables();
  list->Clear();
  TField* field = GetFieldByLabel(fieldLabel);
  if (!IsBooleanField(field)) return;
  auto* boolean = dynamic_cast<TBooleanField*>(field);
  const UnicodeString display = boolean ? boolean->DisplayValues() : UnicodeString();
  if (!display.IsEmpty()) {
    const int semicolon = display.Pos(u";");
    list->Add(semicolon > 0 ? display.SubString(1, semicolon - 1) : display);
    list->Add(semicolon > 0 ? display.SubString(semicolon + 1, display.Length() - semicolon) : UnicodeString());
  } else {
    list->Add(Tables().BoolTrue);
    list->Add(Tables().BoolFalse);
  }
}

TField* TDB_OldFilterGenerator::GetFieldByLabel(const UnicodeString& fieldLabel) const {
  return FieldOf(fFieldsByLabel, fieldLabel);
}

TField* TDB_OldFilterGenerator::FieldNamed(const UnicodeString& fieldName) const {
  TField* field = fFieldSupplier.FindField(fieldName);
  return field && !field->Calculated() ? field : nullptr;
}

TField* TDB_OldFilterGenerator::FieldOf(const CFieldMap& map, const UnicodeString& key) const {
  auto it = map.find(key);
  return it == map.end() ? nullptr : FieldNamed(it->second);
}

TField* TDB_OldFilterGenerator::GetSelectedField() {
  if (!fDBGrid) return nullptr;
  if (TField* field = DB::GetSelectedField(fDBGrid)) return field;
  TDataSet* ds = fDBGrid->DataSource() ? fDBGrid->DataSource()->DataSet() : nullptr;
  if (ds && ds->Active())
    if (TField* field = fDBGrid->SelectedField()) return field;
  return fDBGrid->FieldCount() > 0 ? fDBGrid->Fields(0) : nullptr;
}

bool TDB_OldFilterGenerator::IsFieldFilterable(TField* field) const {
  return field && !DB::IsBlob(field) && !field->Calculated();
}

UnicodeString TDB_OldFilterGenerator::GetOpLabelOf(const UnicodeString& cmpOp) {
  FillTables();
  return Tables().SqlOps.Get1stKey(cmpOp);
}

UnicodeString TDB_OldFilterGenerator::GetJoinLabelOf(const UnicodeString& joinOp) {
  FillTables();
  return Tables().Joins.Get1stKey(joinOp);
}

UnicodeString TDB_OldFilterGenerator::LabelOf(TField* field) const {
  for (const auto& entry : fFieldsByLabel)
    if (entry.second == field->FieldName()) return entry.first;
  return field->DisplayLabel();
}

// ---- rows

UnicodeString TDB_OldFilterGenerator::FieldNameOf(TField* field, int kind) {
  if (IsLookupField(field) && (kind == DB::ofctNull || kind == DB::ofctLookup)) return field->KeyFields();
  return field->FieldName();
}

UnicodeString TDB_OldFilterGenerator::FieldValueOf(TField* field, int kind, const UnicodeString& value,
                                                   int itemIndexValue) {
  if (kind == DB::ofctNull) return UnicodeString();
  if (IsBooleanField(field) && !IsLookupField(field)) return itemIndexValue == 0 ? u"true" : u"false";
  // Quotes doubled for both targets: the dataset filter reads '' as one quote too.
  return BTL::SQLValueDelim(value);
}

void TDB_OldFilterGenerator::AddOldCondition(const UnicodeString& fieldLabel, const UnicodeString& opLabel,
                                             EOldFilterConditionType kind, const UnicodeString& value,
                                             int itemIndexValue, const UnicodeString& joinLabel, int groupId,
                                             bool distribute) {
  FillTables();
  TField* field = GetFieldByLabel(fieldLabel);
  if (!field) return;
  CState state(field->FieldName(), fieldLabel, opLabel, kind, value, itemIndexValue, joinLabel);
  state.JoinOp = Tables().Joins.GetValue(joinLabel);
  state.CmpOp = Tables().SqlOps.GetValue(opLabel);
  // Without its SQL text the row would break the whole filter (labels unknown or not loaded).
  if (state.CmpOp.IsEmpty())
    throw Exception(HasTexts() ? u"The operator \"" + opLabel + u"\" cannot be used for the field " + fieldLabel + u"."
                               : u"The filter operators are not available: the texts are not loaded.");
  state.FieldName = FieldNameOf(field, kind);
  state.FieldValue = FieldValueOf(field, kind, value, itemIndexValue);
  state.GroupId = groupId;
  if (distribute)
    fStates.AddToGroups(state);
  else
    fStates.push_back(state);
  MakeFilter();
}

void TDB_OldFilterGenerator::AddOldCondition2(const UnicodeString& fieldName, const UnicodeString& cmpOp,
                                              EOldFilterConditionType kind, const UnicodeString& value,
                                              const UnicodeString& joinOp, int groupId, bool distribute) {
  TField* field = FieldOf(fFieldsByName, fieldName);
  if (!field) return;
  FillTables();
  int itemIndex = int(BTL::StrToInt64Def(value, 0));
  if (IsBooleanField(field) && value == u"false") itemIndex = 1;
  AddOldCondition(field->DisplayLabel(), GetOpLabelOf(cmpOp), kind, value, itemIndex, GetJoinLabelOf(joinOp), groupId,
                  distribute);
}

void TDB_OldFilterGenerator::AddFilterCondition(const DB::CFilterCondition& condition) {
  const int op = int(condition.CompareOp);
  const UnicodeString cmpOp = op >= 0 && op < 8 ? kCmpOps[op] : u"=";
  EOldFilterConditionType kind;
  switch (condition.ConditionType) {
    case DB::EFilterConditionType::Value:
      kind = DB::ofctValue;
      break;
    case DB::EFilterConditionType::IgnoreCase:
      kind = DB::ofctIgnoreCase;
      break;
    case DB::EFilterConditionType::Lookup:
      kind = DB::ofctLookup;
      break;
    default:
      kind = DB::ofctNull;
  }
  const UnicodeString joinOp = condition.LogicalOp == DB::EFilterLogicalOp::OR ? u"OR" : u"AND";
  AddOldCondition2(condition.FieldName, cmpOp, kind, condition.getStrValue(), joinOp, int(condition.GroupId), false);
}

void TDB_OldFilterGenerator::GetFilterCondition(int index, DB::CFilterCondition& condition) const {
  const CState& state = fStates[size_t(index)];
  condition.GroupId = state.GroupId;
  condition.AddInTag = state.AddInTag;
  condition.FieldName = state.FieldName;
  switch (state.ExpType) {
    case DB::ofctNull:
      condition.ConditionType = DB::EFilterConditionType::Null;
      break;
    case DB::ofctValue:
      condition.ConditionType = DB::EFilterConditionType::Value;
      break;
    case DB::ofctIgnoreCase:
      condition.ConditionType = DB::EFilterConditionType::IgnoreCase;
      break;
    case DB::ofctLookup:
      condition.ConditionType = DB::EFilterConditionType::Lookup;
      break;
    default:
      break;
  }
  for (int op = 0; op < 8; ++op)
    if (state.CmpOp == kCmpOps[op]) condition.CompareOp = DB::EFilterCompareOp(op);
  // The value as entered: FieldValue has its quotes doubled, which adding it again would
  // double once more. Boolean rows carry their "true"/"false" in FieldValue.
  TField* field = FieldOf(fFieldsByName, state.ViewField);
  const bool boolean = IsBooleanField(field) && !IsLookupField(field);
  condition.setStrValue(boolean || state.ExpType == DB::ofctNull ? state.FieldValue : state.Value);
  condition.LogicalOp = state.JoinOp == u"AND" ? DB::EFilterLogicalOp::AND : DB::EFilterLogicalOp::OR;
}

void TDB_OldFilterGenerator::AddCondition(TField* field, bool joinAnd, bool notEqual) {
  if (!field) field = GetSelectedField();
  if (!IsFieldFilterable(field)) return;
  const UnicodeString joinLabel = GetJoinLabelOf(joinAnd ? u"AND" : u"OR");
  const UnicodeString opLabel = GetOpLabelOf(notEqual ? u"<>" : u"=");
  EOldFilterConditionType kind = DB::ofctValue;
  UnicodeString value;
  int itemIndex = -1;
  if (field->IsNull()) {
    kind = DB::ofctNull;
  } else if (IsLookupField(field)) {
    kind = DB::ofctLookup;
    value = BTL::GetStringW(DB::GetValue(field));
  } else if (IsBooleanField(field)) {
    itemIndex = field->AsBoolean() ? 0 : 1;
    value = field->AsString();
  } else if (DB::IsDateTimeField(field)) {
    value = BTL::GetDateTimeStringWithMSec(field->AsDateTime());
  } else {
    value = field->AsString();
  }
  AddOldCondition(LabelOf(field), opLabel, kind, value, itemIndex, joinLabel, 0, true);
}

TField* TDB_OldFilterGenerator::KeyFieldOf(TDataSet* ds) const {
  if (DB::AIQuery* query = DB::AIQuery::Get(ds)) {
    const UnicodeString key = query->GetPrimaryKeyFieldName();
    if (!key.IsEmpty())
      if (TField* field = ds->FindField(key)) return field;
  }
  TFields* fields = ds->Fields();
  for (int i = 0; i < fields->Count(); ++i)
    if (fields->Fields(i)->InheritsFrom(TKeyField::StaticClass())) return fields->Fields(i);
  return fields->Count() > 0 ? fields->Fields(0) : nullptr;
}

void TDB_OldFilterGenerator::AddNotCurRecCondition() {
  TDataSet* ds = fFieldSupplier.GetDataSet();
  if (!ds) return;
  TField* key = KeyFieldOf(ds);
  // A record without a key value cannot be told apart from others by it.
  if (!key || key->IsNull()) return;
  AddOldCondition(LabelOf(key), GetOpLabelOf(u"<>"), DB::ofctValue, key->AsString(), -1, GetJoinLabelOf(u"AND"), 0,
                  true);
}

void TDB_OldFilterGenerator::AddFindCondition(const UnicodeString& text, bool ignoreCase, bool exact,
                                              DB::EFilterRemoval removal) {
  TField* field = GetSelectedField();
  if (!IsFieldFilterable(field)) return;
  const EOldFilterConditionType kind = ignoreCase && DB::IsStringField(field) ? DB::ofctIgnoreCase : DB::ofctValue;
  const UnicodeString opLabel = GetOpLabelOf(exact ? u"=" : u"LIKE");
  const UnicodeString value = exact ? text : u"%" + text + u"%";
  if (removal == DB::frLastCondition)
    DropCondition(unsigned(-1));
  else if (removal == DB::frAllConditions)
    ClearFilter();
  AddOldCondition(LabelOf(field), opLabel, kind, value, 0, GetJoinLabelOf(u"AND"), 0, true);
}

void TDB_OldFilterGenerator::DropCondition(unsigned index) {
  if (fStates.empty()) return;
  if (index == unsigned(-1))
    fStates.DropLastGroup();
  else if (index < fStates.size())
    fStates.erase(fStates.begin() + index);
  MakeFilter();
  if (fStates.empty()) FilterName = UnicodeString();
}

void TDB_OldFilterGenerator::ClearExpression() {
  SqlFilter = UnicodeString();
  fStates.clear();
}

void TDB_OldFilterGenerator::ClearFilter() {
  ClearExpression();
  FilterName = UnicodeString();
}

// ---- the text

UnicodeString TDB_OldFilterGenerator::PieceOf(const CState& state) const {
  UnicodeString f = state.FieldName;
  const UnicodeString& v = state.FieldValue;
  const UnicodeString& o = state.CmpOp;
  TField* field = FieldOf(fFieldsByName, state.FieldName);
  if (state.ExpType != DB::ofctNull && v.IsEmpty() && !DB::IsStringField(field))
    RaiseInvalidEmptyValue(state.FieldLabel);
  if (FilterKind == EFilterKind::DataSet) f = u"[" + f + u"]";
  if (state.ExpType == DB::ofctNull) return f + (o == u"=" ? u" IS NULL " : u" IS NOT NULL ");
  if (field) {
    if (DB::IsDateTimeField(field)) {
      if (IsLike(o)) return u"cast(" + f + u" as char(30)) " + o + u" '" + BTL::GetSQLDateTimeString(v, false) + u"' ";
      return f + u" " + o + u" '" + BTL::GetSQLDateTimeString(BTL::GetValidDateTimeString(v), false) + u"' ";
    }
    if (DB::IsIntegerField(field)) {
      if (IsLike(o)) return f + u" " + o + u" '" + v + u"' ";
      return f + u" " + o + u" " + System::Sysutils::IntToStr(System::Sysutils::StrToInt64(v.Trim())) + u" ";
    }
    if (DB::IsFloatField(field)) {
      if (IsLike(o)) return f + u" " + o + u" '" + BTL::SetSqlDecimalSeparator(v) + u"' ";
      return f + u" " + o + u" " + SqlFloat(v) + u" ";
    }
  }
  if (state.ExpType == DB::ofctIgnoreCase) return u"UPPER(" + f + u") " + o + u" '" + UpperText(v) + u"' ";
  return f + u" " + o + u" '" + v + u"' ";
}

void TDB_OldFilterGenerator::MakeFilter() {
  // Built aside: a row that fails leaves the last complete text in place.
  UnicodeString text, join;
  for (size_t i = 0; i < fStates.size(); ++i) {
    const CState& state = fStates[i];
    fFailedRow = i;
    const UnicodeString piece = PieceOf(state);
    if (!text.IsEmpty()) text += join + u" ";
    join = state.JoinOp;
    text += piece;
  }
  fFailedRow = size_t(-1);
  SqlFilter = text;
}

// ---- saving and loading

void TDB_OldFilterGenerator::Save(const UnicodeString& fileName) {
  // A refused save changes nothing, the name included.
  DB::CheckDbFilterPrivilege(DB::dbfSaveFilter, fStates.OwnerUserNo);
  FilterName = BTL::ExtractFileName(fileName, true);
  BTL::CIniFileEx ini(fileName);
  Save(ini);
}

void TDB_OldFilterGenerator::SaveAs(const UnicodeString& fileName) {
  fStates.OwnerUserNo = DB::GetCurUserNo();
  Save(fileName);
}

void TDB_OldFilterGenerator::Save(BTL::AIni& ini) {
  fStates.Save(ini, fLookupAdjustment);
  ini.setSection(u"Main");
  ini.WriteString("Name", FilterName);
  ini.WriteEscSeqString("SqlFilter", SqlFilter);
}

bool TDB_OldFilterGenerator::Load(const UnicodeString& fileName) {
  Init();
  BTL::CIniFileEx ini(fileName);
  if (!ini.FileExists()) return false;
  FilterName = BTL::ExtractFileName(fileName, true);
  if (!fStates.Load(ini, fLookupAdjustment)) return false;
  return DoAfterLoad();
}

bool TDB_OldFilterGenerator::Load(BTL::AIni& ini) {
  Init();
  if (!fStates.Load(ini, fLookupAdjustment)) return false;
  return DoAfterLoad();
}

bool TDB_OldFilterGenerator::CheckStates(UnicodeString& badLabel) {
  for (const CState& state : fStates) {
    if (!FieldOf(fFieldsByName, state.ViewField)) {
      badLabel = state.FieldLabel;
      return false;
    }
  }
  return true;
}

bool TDB_OldFilterGenerator::RebuildLoadedStates(UnicodeString& badLabel) {
  // The file is user-editable text: only the user-side values are taken from it, and the
  // SQL parts are made again from the dataset's fields.
  for (CState& state : fStates) {
    TField* field = FieldOf(fFieldsByName, state.ViewField);
    const UnicodeString joinOp = state.JoinOp.Trim().UpperCase();
    const UnicodeString cmpOp = CanonicalCmpOp(state.CmpOp);
    int64_t key = 0;
    const bool badKey = state.ExpType == DB::ofctLookup && IsLookupField(field) &&
                        !System::Sysutils::TryStrToInt64(state.Value.Trim(), key);
    if ((joinOp != u"AND" && joinOp != u"OR") || cmpOp.IsEmpty() || state.ExpType < DB::ofctNone ||
        state.ExpType > DB::ofctLookup || badKey) {
      badLabel = state.FieldLabel;
      return false;
    }
    state.JoinOp = joinOp;
    state.CmpOp = cmpOp;
    state.FieldName = FieldNameOf(field, state.ExpType);
    state.FieldValue = FieldValueOf(field, state.ExpType, state.Value, state.ItemIndexValue);
  }
  return true;
}

bool TDB_OldFilterGenerator::DoAfterLoad() {
  fStates.RefreshLabels(fFieldSupplier);
  UnicodeString badLabel;
  bool ok = CheckStates(badLabel) && RebuildLoadedStates(badLabel);
  if (ok) {
    try {
      MakeFilter();
    } catch (Exception&) {
      // A value its field cannot read (an empty or non-numeric number, a date that is none).
      badLabel = fFailedRow < fStates.size() ? fStates[fFailedRow].FieldLabel : UnicodeString();
      ok = false;
    }
  }
  if (ok) return true;
  if (HasTexts()) Ci18nRep::MessageBox1_VASect(kSection, u"kIDS_Filter_InvalidFilter", 16, FilterName, badLabel);
  ClearFilter();
  return false;
}
