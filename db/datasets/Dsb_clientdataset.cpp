/*
 * Finds records by field values in the store that the base class presents. LocateRecNo does the
 * search for both public calls and reads the stored records directly, without moving the cursor.
 * Locate then moves to the number found, while Lookup reads the result fields from that record and
 * leaves the position alone. Registration on the palette runs once, at program start or at an
 * earlier call.
 */
#include "db/datasets/Dsb_clientdataset.h"

#include <vector>

#include "db/datasets/Db_palette.h"
#include "platform/rtl/Rtl_palette.h"

using namespace Data::Db;

TDSB_ClientDataSet::TDSB_ClientDataSet(System::Classes::TComponent* owner)
    : TDSB_DataSet(owner), FClientDataSet(new DSB::CDataSet_Client(this)) {
  // The base class holds the store from here on; FClientDataSet is a plain pointer to the same
  // object, for access by its own type.
  SetDataSet(FClientDataSet);
}

TDSB_ClientDataSet::~TDSB_ClientDataSet() = default;

int TDSB_ClientDataSet::LocateRecNo(const UnicodeString& keyFields, const Variant& keyValues) {
  if (!Active()) DatabaseError(u"Cannot perform this operation on a closed dataset");
  std::vector<TField*> fields;
  GetFieldList(fields, keyFields);
  if (fields.empty()) return 0;
  const bool array = System::Variants::VarIsArray(keyValues);
  if (fields.size() > 1 && !array) DatabaseError(u"Several fields need a variant array of values");
  const int lo = array ? keyValues.ArrayLowBound(1) : 0;
  std::vector<Variant> keys;
  // Elements are counted from the array's own low bound: with bound 1, two fields take elements 1
  // and 2. A single field also accepts a bare value.
  for (size_t i = 0; i < fields.size(); ++i)
    keys.push_back(fields.size() == 1 && !array ? keyValues : keyValues.GetElement(lo + int(i)));
  // The records are read in place: the cursor, the state and the window stay.
  DSB::ADataSet* store = GetStore();
  Variant value;
  for (int n = 1; n <= store->GetRecordCount(); ++n) {
    DSB::ARecordBuffer* rec = store->GetRecordBuffer(n);
    bool match = true;
    for (size_t i = 0; match && i < fields.size(); ++i) {
      // Reset for each field, so that a value read earlier cannot take part in this comparison.
      value = Variant::Null();
      store->GetFieldDataOf(rec, fields[i], &value);
      const Variant& key = keys[i];
      // Null equals only a null or unassigned key. If either side is a string, both are compared
      // as text, case included; otherwise the variant comparison decides.
      if (value.IsNull() || key.IsNull() || key.IsEmpty())
        match = value.IsNull() && (key.IsNull() || key.IsEmpty());
      else
        match = System::Variants::VarIsStr(value) || System::Variants::VarIsStr(key)
                    ? value.ToUnicodeString() == key.ToUnicodeString()
                    : System::Variants::VarCompareValue(value, key) == System::vrEqual;
    }
    if (match) return n;
  }
  return 0;
}

bool TDSB_ClientDataSet::Locate(const UnicodeString& keyFields, const Variant& keyValues, TLocateOptions) {
  // This settles a pending edit before the scan, so the search sees the records as they then stand
  // in the store.
  CheckBrowseMode();
  const int n = LocateRecNo(keyFields, keyValues);
  if (n == 0) return false;
  auto fire = [this](const Data::Db::TDataSetNotifyEvent& e) {
    if (e) e(this);
  };
  fire(BeforeScroll());
  FRecNo = n;
  Resync(TResyncModes() << rmExact << rmCenter);
  fire(AfterScroll());
  return true;
}

Variant TDSB_ClientDataSet::Lookup(const UnicodeString& keyFields, const Variant& keyValues,
                                   const UnicodeString& resultFields) {
  const int n = LocateRecNo(keyFields, keyValues);
  // Unassigned means no match; a match whose single result field is empty gives Null instead, so
  // callers can tell the two apart.
  if (n == 0) return Variant();
  std::vector<TField*> results;
  GetFieldList(results, resultFields);
  DSB::ADataSet* store = GetStore();
  DSB::ARecordBuffer* rec = store->GetRecordBuffer(n);
  auto valueOf = [&](TField* f) {
    Variant v = Variant::Null();
    if (!store->GetFieldDataOf(rec, f, &v)) v = Variant::Null();
    return v;
  };
  if (results.size() == 1) return valueOf(results[0]);
  std::vector<Variant> values;
  for (TField* f : results) values.push_back(valueOf(f));
  return System::Variants::VarArrayOf(values.data(), int(values.size()));
}

namespace C_dsb_clientdataset {

void Register() {
  static bool done = false;
  if (done) return;
  // Set before registering, so a further call returns at once.
  done = true;
  DB::RegisterOnPalette(u"TVR_DSB", u"TDSB_ClientDataSet Error: ",
                        [] { System::Classes::RegisterComponents(u"TVR_DSB", {TDSB_ClientDataSet::StaticClass()}); });
}

namespace {
[[maybe_unused]] const bool registered = (Register(), true);
}  // namespace

}  // namespace C_dsb_clientdataset
