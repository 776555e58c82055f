/*
 * Each visible lookup or calculated field is paired with a stored copy through the Tags of both,
 * and the copies are kept current along two paths. While a record is edited, DataEvent raises
 * FEditCalc around the base class's event handling and DoOnCalcFields writes changed values into
 * that record. A refresh walks the whole dataset in DoRefreshAidFields instead, with
 * FRefreshingAidFields raised so that the first path stays out of the way. With SortingAid on,
 * CreateDataSet runs Build before the base class creates the dataset, so the copies are part of
 * its structure.
 */
#include "db/datasets/Db_clientdataset.h"

#include <memory>
#include <vector>

#include "base/Utl_autoobj.h"
#include "db/datasets/Db_datasetguards.h"
#include "db/datasets/Db_datasetini.h"
#include "db/datasets/Db_fieldattributes.h"
#include "db/datasets/Db_fieldclasses.h"
#include "db/datasets/Db_palette.h"
#include "db/datasets/Db_recordid.h"
#include "platform/rtl/Rtl_palette.h"
#include "ui/forms/Btl_busyguards.h"

namespace DB {

using Data::Db::dsBrowse;
using Data::Db::dsEdit;
using Data::Db::dsInsert;
using Data::Db::TField;
using System::UnicodeString;
using System::Variant;

namespace {

// Meant for fields that Build has linked; a Tag of 0 comes back as a null pointer.
TField* TagField(const TField* f) { return reinterpret_cast<TField*>(f->Tag()); }

// Locate and Lookup take a bare value for one key field and a variant array for several, in the
// order of the joined field names.
Variant KeyValues(std::initializer_list<Variant> values) {
  return values.size() == 1 ? *values.begin() : System::Variants::VarArrayOf(values);
}

}  // namespace

// ---------------------------------------------------------------------------
void TDB_ClientDataSet::CAidFields::Build() {
  clear();
  FHasLookup = false;
  // The sources are collected first because CreateField below can add fields to the list that the
  // loop walks by index.
  std::vector<TField*> sources;
  for (int i = 0; i < FDataSet->FieldCount(); ++i) {
    TField* f = FDataSet->Fields(i);
    if (f->Visible() && (f->Lookup() || f->Calculated())) sources.push_back(f);
  }
  for (TField* source : sources) {
    const UnicodeString name = u"$_" + source->FieldName();
    TField* aid = FDataSet->CreateField(name, source->DataType(), source->DataSize(), false, false, false);
    // The link takes over the Tag of both fields: a value that other code keeps in the source's
    // Tag is overwritten here, and changing either Tag later breaks Update, DoOnCalcFields or
    // GetDataFieldNames.
    aid->SetTag(reinterpret_cast<NativeInt>(source));
    source->SetTag(reinterpret_cast<NativeInt>(aid));
    push_back(aid);
    if (source->Lookup()) FHasLookup = true;
  }
}

void TDB_ClientDataSet::CAidFields::Update() {
  for (TField* aid : *this) {
    TField* source = TagField(aid);
    // Equal values are skipped, so a record with nothing new does not enter edit and gives the
    // walk nothing to post.
    if (System::Variants::VarCompareValue(source->AsVariant(), aid->AsVariant()) == System::vrEqual) continue;
    // The first differing field opens the edit; further ones find the dataset in dsEdit already.
    if (FDataSet->State() == dsBrowse) FDataSet->Edit();
    aid->Assign(source);
  }
}

// ---------------------------------------------------------------------------
void TDB_ClientDataSet::Publish(System::Typinfo::TPublisher<TDB_ClientDataSet>& p) {
  // The defaults must agree with the members' initial values, because streaming leaves out a
  // property that holds its default.
  p.Prop(u"SortingAid", &TDB_ClientDataSet::getSortingAid, &TDB_ClientDataSet::setSortingAid).Default(false);
  p.Prop(u"AutoCalcAidFields", &TDB_ClientDataSet::getAutoCalcAidFields, &TDB_ClientDataSet::setAutoCalcAidFields)
      .Default(true);
}

TDB_ClientDataSet::TDB_ClientDataSet(TComponent* owner) : TClientDataSet(owner), FAidFields(new CAidFields(this)) {}

TDB_ClientDataSet::TDB_ClientDataSet(TComponent* owner, bool sortingAid) : TDB_ClientDataSet(owner) {
  SortingAid = sortingAid;
}

TDB_ClientDataSet::~TDB_ClientDataSet() {
  // Closing here, while FAidFields and the overrides still exist, matters because closing raises
  // events that reach them.
  Destroying();
  if (Active()) Close();
  delete FAidFields;
}

void TDB_ClientDataSet::CreateDataSet() {
  if (SortingAid) FAidFields->Build();
  TClientDataSet::CreateDataSet();
}

void TDB_ClientDataSet::Clear() {
  Close();
  CreateDataSet();
}

TField* TDB_ClientDataSet::CreateField(const UnicodeString& name, TFieldType type, int size, bool required,
                                       bool visible, bool readOnly) {
  return DB::CreateField(this, name, type, size, required, visible, readOnly);
}

// Works before the dataset is created; a later CreateDataSet runs Build again and finds the same
// fields.
void TDB_ClientDataSet::CreateAidFields() {
  SortingAid = true;
  FAidFields->Build();
}

void TDB_ClientDataSet::RefreshAidFields() {
  if (!SortingAid || FAidFields->empty()) return;
  UTL::CSetBool refreshing(FRefreshingAidFields, true);
  CDisableControls disabled(this);
  // The position is kept as an ID because new aid values can move the record to another place in
  // the index.
  const int64_t id = getIdBookmark();
  DoRefreshAidFields();
  setIdBookmark(id);
}

void TDB_ClientDataSet::DoRefreshAidFields() {
  // Tested again because InternalRefresh calls this method directly; the flag below is raised here
  // for the same reason.
  if (!SortingAid || FAidFields->empty()) return;
  BTL::CHourGlassCursor hourglass(true);
  UTL::CSetBool refreshing(FRefreshingAidFields, true);
  // Setting one of the two index properties clears the other, so restore sets back just the one
  // that was in use.
  const UnicodeString indexName = IndexName(), indexFieldNames = IndexFieldNames();
  const bool logChanges = LogChanges();
  // The index names and the log come back on every exit; a failure to restore them is
  // dropped while another exception passes.
  auto restore = [&] {
    if (!indexFieldNames.IsEmpty())
      SetIndexFieldNames(indexFieldNames);
    else
      SetIndexName(indexName);
    SetLogChanges(logChanges);
  };
  try {
    // Under an index on an aid field a posted record would jump to its new place, and the walk
    // could skip records or meet them twice.
    SetIndexName(DefaultOrder);
    // The copies are derived values, so writing them must not make ChangesPending true.
    SetLogChanges(false);
    // Next posts each record's copies, the last one's too.
    for (First(); !Eof(); Next()) FAidFields->Update();
  } catch (...) {
    try {
      // A record whose copying failed may still be in edit. It is cancelled before the index and
      // the log come back, so its unfinished copies are dropped.
      if (State() == dsEdit) Cancel();
      restore();
    } catch (...) {
    }
    throw;
  }
  // Outside the try block, so that on a completed walk a failure to restore reaches the caller.
  restore();
}

void TDB_ClientDataSet::DataEvent(Data::Db::TDataEvent event, intptr_t info) {
  if (event != Data::Db::deFieldChange || (State() != dsEdit && State() != dsInsert)) {
    TClientDataSet::DataEvent(event, info);
    return;
  }
  // The base class recomputes the calculated fields inside the call below, so the flag has to be
  // up before it.
  UTL::CSetBool editCalc(FEditCalc, true);
  TClientDataSet::DataEvent(event, info);
}

void TDB_ClientDataSet::DoOnCalcFields() {
  // The base call comes first: it runs the handler that fills the calculated fields compared
  // below.
  TClientDataSet::DoOnCalcFields();
  if (!SortingAid || !AutoCalcAidFields || FRefreshingAidFields) return;
  // Only the record being edited takes the copies: they are posted with it. A record that is
  // merely read keeps its stored values (RefreshAidFields renews them).
  if (!FEditCalc || CalcBuffer() != ActiveBuffer()) return;
  for (TField* aid : *FAidFields) {
    const Variant value = TagField(aid)->AsVariant();
    if (System::Variants::VarCompareValue(value, aid->AsVariant()) != System::vrEqual) SetFieldData(aid, value);
  }
}

void TDB_ClientDataSet::InternalRefresh() {
  CDisableControls disabled(this);
  {
    // The inner block ends the bookmark's life, and so returns to the record, before the base
    // refresh can replace the records.
    CBookmark position(this);
    DoRefreshAidFields();
  }
  if (HasAppServer()) TClientDataSet::InternalRefresh();
}

void TDB_ClientDataSet::IniFields(BTL::AIni* ini) { DB::IniFields(this, ini); }

void TDB_ClientDataSet::IniFields(BTL::AIni* ini, const UnicodeString& labelSection,
                                  const UnicodeString& attribSection) {
  DB::IniFields(this, ini, labelSection, attribSection);
}

void TDB_ClientDataSet::SaveToIni(BTL::AIni* ini, const UnicodeString& section) {
  UTL::CSetBool saving(FSavingToIni, true);
  System::Classes::TStringList names;
  // Aid values stay out of the section because they can be derived again from the loaded records.
  GetDataFieldNames(&names);
  DB::SaveToIni(this, &names, ini, section);
}

void TDB_ClientDataSet::LoadFromIni(BTL::AIni* ini, const UnicodeString& section) {
  UTL::CSetBool loading(FLoadingFromIni, true);
  CDisableControls disabled(this);
  Close();
  CreateDataSet();
  DB::LoadFromIni(this, ini, section);
}

void TDB_ClientDataSet::GetDataFieldNames(System::Classes::TStrings* names) const {
  names->Clear();
  for (int i = 0; i < FieldCount(); ++i) {
    TField* f = Fields(i);
    if (f->FieldKind() != Data::Db::fkData) continue;
    // Both signs are needed: a data field named "$X" with Tag 0 is kept, and so is a tagged field
    // whose name does not start with "$".
    if (f->Tag() != 0 && f->FieldName().SubString(1, 1) == u"$") continue;
    names->Add(f->FieldName());
  }
}

bool TDB_ClientDataSet::LocateEx(const UnicodeString& keyField1, const Variant& keyValue1) {
  return Locate(keyField1, keyValue1, Data::Db::TLocateOptions());
}

bool TDB_ClientDataSet::LocateEx(const UnicodeString& keyField1, const Variant& keyValue1,
                                 const UnicodeString& keyField2, const Variant& keyValue2) {
  // For example, CITY and NAME with 2 and "Dirk" become the key "CITY;NAME" with a two-element
  // array. The empty options ask for an exact, case-sensitive match.
  return Locate(keyField1 + u";" + keyField2, KeyValues({keyValue1, keyValue2}), Data::Db::TLocateOptions());
}

bool TDB_ClientDataSet::LocateEx(const UnicodeString& keyField1, const Variant& keyValue1,
                                 const UnicodeString& keyField2, const Variant& keyValue2,
                                 const UnicodeString& keyField3, const Variant& keyValue3) {
  return Locate(keyField1 + u";" + keyField2 + u";" + keyField3, KeyValues({keyValue1, keyValue2, keyValue3}),
                Data::Db::TLocateOptions());
}

Variant TDB_ClientDataSet::LookupEx(const UnicodeString& keyField1, const Variant& keyValue1,
                                    const UnicodeString& resultFields) {
  return Lookup(keyField1, keyValue1, resultFields);
}

Variant TDB_ClientDataSet::LookupEx(const UnicodeString& keyField1, const Variant& keyValue1,
                                    const UnicodeString& keyField2, const Variant& keyValue2,
                                    const UnicodeString& resultFields) {
  return Lookup(keyField1 + u";" + keyField2, KeyValues({keyValue1, keyValue2}), resultFields);
}

Variant TDB_ClientDataSet::LookupEx(const UnicodeString& keyField1, const Variant& keyValue1,
                                    const UnicodeString& keyField2, const Variant& keyValue2,
                                    const UnicodeString& keyField3, const Variant& keyValue3,
                                    const UnicodeString& resultFields) {
  return Lookup(keyField1 + u";" + keyField2 + u";" + keyField3, KeyValues({keyValue1, keyValue2, keyValue3}),
                resultFields);
}

// Relies on the ID being the first field; putting another field in front of it breaks both
// bookmark methods and RefreshAidFields.
int64_t TDB_ClientDataSet::getIdBookmark() { return GetID(Fields(0)); }

void TDB_ClientDataSet::setIdBookmark(int64_t id) {
  Locate(Fields(0)->FieldName(), Variant(id), Data::Db::TLocateOptions());
}

System::TMetaClass* TDB_ClientDataSet::GetFieldClass(TFieldType type) {
  if (type == Data::Db::ftLargeint) return TLargeintFieldEx::StaticClass();
  return TClientDataSet::GetFieldClass(type);
}

// Has to agree with the overload above, or fields made from definitions would get another class
// than those made by type.
System::TMetaClass* TDB_ClientDataSet::GetFieldClass(TFieldDef* def) {
  if (def->DataType == Data::Db::ftLargeint) return TLargeintFieldEx::StaticClass();
  return TClientDataSet::GetFieldClass(def);
}

// ---------------------------------------------------------------------------
void CreateDataSet(TClientDataSet* dataSet) {
  // The real type decides, because a call through the base class pointer would leave out the aid
  // fields.
  if (auto* own = dynamic_cast<TDB_ClientDataSet*>(dataSet))
    own->CreateDataSet();
  else
    dataSet->CreateDataSet();
}

bool ContainsIndex(TClientDataSet* dataSet, const UnicodeString& name) {
  System::Classes::TStringList names;
  dataSet->GetIndexNames(&names);
  for (int i = 0; i < names.Count(); ++i)
    if (names.Strings(i).CompareIC(name) == 0) return true;
  return false;
}

void DeleteIndex(TClientDataSet* dataSet, const UnicodeString& name) {
  if (ContainsIndex(dataSet, name)) dataSet->DeleteIndex(name);
}

}  // namespace DB

namespace Db_clientdataset {

void Register() {
  static bool done = false;
  if (done) return;
  // Set before the registration runs, so a failed attempt is not repeated by a later call.
  done = true;
  DB::RegisterOnPalette(u"TVR_DB", u"DB::TDB_ClientDataSet Error: ",
                        [] { System::Classes::RegisterComponents(u"TVR_DB", {DB::TDB_ClientDataSet::StaticClass()}); });
}

namespace {
// Initializing this constant registers the component before main code asks for it; the comma
// expression turns the void call into a value.
[[maybe_unused]] const bool registered = (Register(), true);
}  // namespace

}  // namespace Db_clientdataset
