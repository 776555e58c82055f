// Test fixture of the record layer: the stand-in host with a recording fake of the record
// functions ("_ARoObject", "_CRoRecord", "_CRoObjectDef", "_CRoContainer", "_CRoDatabase",
// "_CRoCursor", "_CRoDbToDbDataCopier") installed over its function table. Every call logs
// "Class.Method arg ..." so tests see the host calls and their counts.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/Aw_testhost.h"
#include "host/Kw_functionexportmap.h"
#include "host/ro/Aw_rocontainer.h"
#include "host/ro/Aw_rodatabase.h"
#include "host/ro/Aw_roobject.h"
#include "host/ro/Aw_roobjectdef.h"
#include "io/Btl_strm_iostream.h"
#include "tavero/Host.h"

namespace QxTest {

using System::AnsiString;
using System::UnicodeString;
using System::Variant;

// A field's number is its position in FakeRoHost::Fields. An empty Name stands for a field the
// host leaves unnamed.
struct FakeField {
  std::u16string Name;
  int Kind = 0;
};

// The fake's state; plain functions reach it through Instance().
struct FakeRoHost {
  // One object for the whole test program, created on first use; it outlives single tests, so
  // SetUp() assigns a fresh state to it.
  static FakeRoHost& Instance() {
    static FakeRoHost host;
    return host;
  }

  // One counter for the links of all classes: the first link of a test gets 100, the next 101,
  // whatever its class.
  int32_t NextHandle = 100;
  // Field values by record handle; a missing entry is null.
  std::map<int32_t, std::map<int, Variant>> Values;
  // The definition every record answers (null: none).
  AW::CRoObjectDef* Def = nullptr;
  // Filled into the record of "_CRoObjectDef" "Init".
  std::function<void(KW::CRoObjectDefInit&)> FillInit;
  // What DefGetFieldDef() answers from. The field count a definition sees comes from FillInit
  // instead, so the two must agree; MakeDef() sets both.
  std::vector<FakeField> Fields;
  std::deque<std::u16string> Texts;  // stable storage for the texts handed out
  std::map<std::u16string, int> FieldNos;
  // References: (handle, reference) -> object.
  std::map<std::pair<int32_t, int32_t>, AW::ARoObject*> References;
  std::map<int32_t, std::vector<AW::ARoObject*>> Items;
  AW::ARoObject* Answer = nullptr;  // what record lookups answer
  // The address the last SetAString() or SetAMemo() was given, for comparing identity only: the
  // string may be gone after the call, which is why its value is copied separately.
  const AnsiString* LastAString = nullptr;
  AnsiString LastAStringValue;
  // The key the last lookup was given.
  std::vector<UnicodeString> KeyTexts;
  std::vector<int32_t> KeyFieldNos;
  // Stays -1 until the first GetRecord() or LoadRecord(), which tells no look-up apart from one
  // with an empty key.
  int32_t KeyCount = -1;
  // One list and one position serve every cursor handle, so two cursors open at once would move
  // each other.
  std::vector<AW::ARoObject*> Cursor;
  size_t CursorPos = 0;

  // The pointer stays valid while the state lasts: adding to the end of a deque does not move its
  // elements, whereas a growing vector would move short strings together with their characters.
  const WideChar* Text(const std::u16string& text) { return Texts.emplace_back(text).c_str(); }

  // The braces at the call sites accept integers and bools but no double, as that would narrow;
  // times are therefore scaled and cast first.
  static void Log(const std::string& key, std::initializer_list<long long> args = {}) { Tavero::LogCall(key, args); }

  // Installs every fake over the host's function table.
  static void Install();
};

namespace FakeRo {
inline FakeRoHost& H() { return FakeRoHost::Instance(); }

inline int32_t NewLink(const char* cls, void*) {
  const int32_t handle = H().NextHandle++;
  FakeRoHost::Log(std::string(cls) + ".NewLink", {handle});
  return handle;
}
// The host table takes plain functions, which carry no state of their own, so the class name is
// fixed as a template argument; one instance per class results.
template <const char* Cls>
int32_t NewLinkOf(int32_t, void* obj) { return NewLink(Cls, obj); }
template <const char* Cls>
void DelLinkOf(int32_t handle) { FakeRoHost::Log(std::string(Cls) + ".DelLink", {handle}); }

// Named arrays are needed because a string literal cannot itself be a template argument for a
// const char* parameter.
inline constexpr char kObject[] = "_ARoObject";
inline constexpr char kRecord[] = "_CRoRecord";
inline constexpr char kDef[] = "_CRoObjectDef";
inline constexpr char kContainer[] = "_CRoContainer";
inline constexpr char kDatabase[] = "_CRoDatabase";
inline constexpr char kCursor[] = "_CRoCursor";
inline constexpr char kCopier[] = "_CRoDbToDbDataCopier";

// Uses find() rather than [], so asking for an unknown record or field adds nothing. The getters
// turn the null result into their own empty value.
inline const Variant* Find(int32_t h, int f) {
  auto rec = H().Values.find(h);
  if (rec == H().Values.end()) return nullptr;
  auto it = rec->second.find(f);
  return it == rec->second.end() ? nullptr : &it->second;
}

inline void Save(int32_t h, bool flag) { FakeRoHost::Log("_ARoObject.Save", {h, flag}); }
inline AW::CRoObjectDef* GetObjectDef(int32_t h) {
  FakeRoHost::Log("_ARoObject.GetObjectDef", {h});
  return H().Def;
}
// Null means that no entry exists; a Variant that itself holds null but was stored would count as
// a value.
inline bool IsNull(int32_t h, int32_t f) {
  FakeRoHost::Log("_ARoObject.IsNull", {h, f});
  return Find(h, f) == nullptr;
}
// Erasing makes the field null for IsNull() and the getters; a field without an entry is no error.
inline void Clear(int32_t h, int32_t f) {
  FakeRoHost::Log("_ARoObject.Clear", {h, f});
  H().Values[h].erase(f);
}
inline void GetAString(AnsiString* r, int32_t h, int32_t f) {
  FakeRoHost::Log("_ARoObject.GetAString", {h, f});
  const Variant* v = Find(h, f);
  *r = v ? AnsiString(System::VarToStr(*v)) : AnsiString();
}
inline void GetAMemo(AnsiString* r, int32_t h, int32_t f) {
  FakeRoHost::Log("_ARoObject.GetAMemo", {h, f});
  const Variant* v = Find(h, f);
  *r = v ? AnsiString(System::VarToStr(*v)) : AnsiString();
}
inline void GetString(UnicodeString* r, int32_t h, int32_t f) {
  FakeRoHost::Log("_ARoObject.GetString", {h, f});
  const Variant* v = Find(h, f);
  *r = v ? System::VarToStr(*v) : UnicodeString();
}
inline bool GetBoolean(int32_t h, int32_t f) {
  FakeRoHost::Log("_ARoObject.GetBoolean", {h, f});
  const Variant* v = Find(h, f);
  return v && bool(*v);
}
// A null field reads as 0, so the answer alone does not tell it from a stored zero.
inline int32_t GetInteger(int32_t h, int32_t f) {
  FakeRoHost::Log("_ARoObject.GetInteger", {h, f});
  const Variant* v = Find(h, f);
  return v ? int(*v) : 0;
}
inline int64_t GetInt64(int32_t h, int32_t f) {
  FakeRoHost::Log("_ARoObject.GetInt64", {h, f});
  const Variant* v = Find(h, f);
  return v ? (long long)(*v) : 0;
}
inline double GetDateTime(int32_t h, int32_t f, int32_t kind) {
  FakeRoHost::Log("_ARoObject.GetDateTime", {h, f, kind});
  const Variant* v = Find(h, f);
  return v ? double(*v) : -1.0;  // a null read here would show as -1
}
inline void GetVariant(Variant* r, int32_t h, int32_t f) {
  FakeRoHost::Log("_ARoObject.GetVariant", {h, f});
  const Variant* v = Find(h, f);
  *r = v ? *v : Variant::Null();
}
// Keeps the value three ways: the address, a copy for comparison, and a Variant that later getters
// read back.
inline void SetAString(int32_t h, int32_t f, const AnsiString* value) {
  FakeRoHost::Log("_ARoObject.SetAString", {h, f});
  H().LastAString = value;
  H().LastAStringValue = *value;
  H().Values[h][f] = Variant(*value);
}
inline void SetAMemo(int32_t h, int32_t f, const AnsiString* value) {
  FakeRoHost::Log("_ARoObject.SetAMemo", {h, f});
  H().LastAString = value;
  H().LastAStringValue = *value;
  H().Values[h][f] = Variant(*value);
}
inline void SetBoolean(int32_t h, int32_t f, bool value) {
  FakeRoHost::Log("_ARoObject.SetBoolean", {h, f, value});
  H().Values[h][f] = Variant(value);
}
inline void SetInteger(int32_t h, int32_t f, int32_t value) {
  FakeRoHost::Log("_ARoObject.SetInteger", {h, f, value});
  H().Values[h][f] = Variant(value);
}
inline void SetInt64(int32_t h, int32_t f, int64_t value) {
  FakeRoHost::Log("_ARoObject.SetInt64", {h, f, value});
  H().Values[h][f] = Variant((long long)value);
}
// Adding 0.5 before the cast truncates rounds to the nearest whole: 1.5 is logged as 1500000. The
// stored value stays the unscaled double.
inline void SetDateTime(int32_t h, int32_t f, double value) {
  // The value in millionths of a day, so the log stays integral.
  FakeRoHost::Log("_ARoObject.SetDateTime", {h, f, (long long)(value * 1000000.0 + 0.5)});
  H().Values[h][f] = Variant(value);
}

inline AW::ARoObject* GetObject(int32_t h, int32_t n) {
  FakeRoHost::Log("_CRoRecord._GetObject", {h, n});
  auto it = H().References.find({h, n});
  return it == H().References.end() ? nullptr : it->second;
}
// Only logs. References is left alone, so GetObject() goes on answering what the test put there.
inline void SetObject(int32_t h, int32_t n, int32_t other) { FakeRoHost::Log("_CRoRecord._SetObject", {h, n, other}); }

// The log shows the version as the caller wrote it, since FillInit runs afterwards. With no
// FillInit the record stays untouched, which gives a definition without fields.
inline void DefInit(int32_t h, KW::CRoObjectDefInit* record) {
  FakeRoHost::Log("_CRoObjectDef.Init", {h, record->Version});
  if (H().FillInit) H().FillInit(*record);
}
inline int32_t DefGetFieldNo(int32_t h, const UnicodeString* name) {
  FakeRoHost::Log("_CRoObjectDef.GetFieldNo", {h});
  auto it = H().FieldNos.find(std::u16string(name->c_str()));
  return it == H().FieldNos.end() ? -1 : it->second;
}
// A number outside Fields is logged and leaves the definition as it was. An empty name becomes a
// null pointer, so CRoObjectDef::GetFieldDef() will ask for that field again.
inline void DefGetFieldDef(int32_t h, int32_t f, AW::CRoFieldDef* def) {
  FakeRoHost::Log("_CRoObjectDef.GetFieldDef", {h, f});
  if (f < 0 || size_t(f) >= H().Fields.size()) return;
  const FakeField& field = H().Fields[size_t(f)];
  def->Name = field.Name.empty() ? nullptr : H().Text(field.Name);
  def->Kind = field.Kind;
}

// The [] adds an empty list for an unknown handle, so the count is 0 and not an error.
inline int32_t GetCount(int32_t h) {
  FakeRoHost::Log("_CRoContainer.GetCount", {h});
  return int32_t(H().Items[h].size());
}
inline AW::ARoObject* GetItem(int32_t h, int32_t i) {
  FakeRoHost::Log("_CRoContainer.GetItem", {h, i});
  auto& items = H().Items[h];
  return i >= 0 && size_t(i) < items.size() ? items[size_t(i)] : nullptr;
}
inline void AddItem(int32_t h, int32_t item) { FakeRoHost::Log("_CRoContainer.AddItem", {h, item}); }

// The six copier fakes answer 11 to 16, one number each, so a result shows which function it came
// from.
inline int32_t DoCopyRecord(int32_t h, int32_t s, bool flag) {
  FakeRoHost::Log("_CRoDbToDbDataCopier.DoCopyRecord", {h, s, flag});
  return 11;
}
inline int32_t DoAfterCopyRecord(int32_t h, int32_t s, int32_t d) {
  FakeRoHost::Log("_CRoDbToDbDataCopier.DoAfterCopyRecord", {h, s, d});
  return 12;
}
inline int32_t DoCopyFields(int32_t h, int32_t s, int32_t d) {
  FakeRoHost::Log("_CRoDbToDbDataCopier.DoCopyFields", {h, s, d});
  return 13;
}
inline int32_t DoCopyReferences(int32_t h, int32_t s, int32_t d) {
  FakeRoHost::Log("_CRoDbToDbDataCopier.DoCopyReferences", {h, s, d});
  return 14;
}
inline int32_t DoCopyReference(int32_t h, int32_t s, int32_t d, int32_t n) {
  FakeRoHost::Log("_CRoDbToDbDataCopier.DoCopyReference", {h, s, d, n});
  return 15;
}
inline int32_t BeforeCommit(int32_t h) {
  FakeRoHost::Log("_CRoDbToDbDataCopier.BeforeCommit", {h});
  return 16;
}

template <const char* Name>
void DbVoid(int32_t h) { FakeRoHost::Log(std::string("_CRoDatabase.") + Name, {h}); }
template <const char* Name>
void DbClass(int32_t h, int32_t c) { FakeRoHost::Log(std::string("_CRoDatabase.") + Name, {h, c}); }
inline constexpr char kStartTransaction[] = "StartTransaction";
inline constexpr char kCommit[] = "Commit";
inline constexpr char kRollback[] = "Rollback";
inline constexpr char kClearCaches[] = "ClearCaches";
inline constexpr char kInvalidateDS[] = "InvalidateDS";
inline constexpr char kInvalidateLookupDS[] = "InvalidateLookupDS";
inline constexpr char kRefresh[] = "Refresh";

// Copies the key as texts and numbers, because the caller's arrays need not outlive the call.
// Clearing first keeps an earlier, longer key from showing through. A null fieldNos leaves
// KeyFieldNos empty, as with GetRecord().
inline void TakeKey(int32_t count, const UTL::CVariant* values, const int32_t* fieldNos) {
  H().KeyCount = count;
  H().KeyTexts.clear();
  H().KeyFieldNos.clear();
  for (int i = 0; i < count; ++i) {
    H().KeyTexts.push_back(values[i].ToString());
    if (fieldNos) H().KeyFieldNos.push_back(fieldNos[i]);
  }
}
inline AW::ARoObject* CreateRecord(int32_t h, int32_t c) {
  FakeRoHost::Log("_CRoDatabase.CreateRecord", {h, c});
  return H().Answer;
}
inline AW::ARoObject* GetRecord(int32_t h, int32_t c, int32_t count, const UTL::CVariant* values) {
  FakeRoHost::Log("_CRoDatabase.GetRecord", {h, c, count});
  TakeKey(count, values, nullptr);
  return H().Answer;
}
inline AW::ARoObject* LoadRecord(int32_t h, int32_t c, int32_t count, const UTL::CVariant* values,
                                 const int32_t* fieldNos) {
  FakeRoHost::Log("_CRoDatabase.LoadRecord", {h, c, count});
  TakeKey(count, values, fieldNos);
  return H().Answer;
}
// Keeps the statement as the single entry of KeyTexts, replacing a look-up's key; KeyCount and
// KeyFieldNos keep their old values.
inline bool ExecSQL(int32_t h, const UnicodeString* sql, bool flag) {
  FakeRoHost::Log("_CRoDatabase.ExecSQL", {h, flag});
  H().KeyTexts = {*sql};
  return true;
}
inline int32_t GetRecordCount(int32_t h, int32_t c, int32_t mode) {
  FakeRoHost::Log("_CRoDatabase.GetRecordCount", {h, c, mode});
  return 3;
}
inline bool HasPrivilege(int32_t h, int32_t c, int32_t code) {
  FakeRoHost::Log("_CRoDatabase.HasPrivilege", {h, c, code});
  return code == 1;
}
inline void GenFacilityNo(UnicodeString* r, int32_t h, int64_t id) {
  FakeRoHost::Log("_CRoDatabase.GenFacilityNo", {h, id});
  *r = UnicodeString(u"F-") + UnicodeString((long long)id);
}
inline void GenFacilityPartNo(UnicodeString* r, int32_t h, int64_t id, int32_t kind) {
  FakeRoHost::Log("_CRoDatabase.GenFacilityPartNo", {h, id, kind});
  *r = UnicodeString((long long)id) + u"/" + UnicodeString(kind);
}

// Going back to 0 here lets the same list be read again by a later cursor; opening does not
// rewind.
inline void CursorInit(int32_t h, int32_t db, int32_t c) {
  FakeRoHost::Log("_CRoCursor.Init", {h, db, c});
  H().CursorPos = 0;
}
inline void CursorOpen1(int32_t h, int32_t mode, bool flag) { FakeRoHost::Log("_CRoCursor.Open1", {h, mode, flag}); }
inline bool CursorIsEof(int32_t h) {
  FakeRoHost::Log("_CRoCursor.isEof", {h});
  return H().CursorPos >= H().Cursor.size();
}
inline AW::ARoObject* CursorRecord(int32_t h) {
  FakeRoHost::Log("_CRoCursor.getCurRecord", {h});
  return H().CursorPos < H().Cursor.size() ? H().Cursor[H().CursorPos] : nullptr;
}
// Has no upper bound: past the end CursorIsEof() stays true and CursorRecord() answers null.
inline void CursorNext(int32_t h) {
  FakeRoHost::Log("_CRoCursor.Next", {h});
  ++H().CursorPos;
}
inline int32_t CursorCount(int32_t h) {
  FakeRoHost::Log("_CRoCursor.CountRecords", {h});
  return int32_t(H().Cursor.size());
}
inline void CursorClose(int32_t h) { FakeRoHost::Log("_CRoCursor.Close", {h}); }
}  // namespace FakeRo

// Enters each fake under the class and function name the callers look up. The name in the table
// and the one a fake logs are separate strings, so both need changing together.
inline void FakeRoHost::Install() {
  using namespace FakeRo;
  auto& f = Tavero::CHostFunctions::Instance();
  f.Add<"_CRoRecord", "NewLink">(&NewLinkOf<kRecord>);
  f.Add<"_CRoContainer", "NewLink">(&NewLinkOf<kContainer>);
  f.Add<"_CRoObjectDef", "NewLink">(&NewLinkOf<kDef>);
  f.Add<"_CRoDatabase", "NewLink">(&NewLinkOf<kDatabase>);
  f.Add<"_CRoCursor", "NewLink">(&NewLinkOf<kCursor>);
  f.Add<"_CRoDbToDbDataCopier", "NewLink">(&NewLinkOf<kCopier>);
  f.Add<"_ARoObject", "DelLink">(&DelLinkOf<kObject>);
  f.Add<"_CRoObjectDef", "DelLink">(&DelLinkOf<kDef>);
  f.Add<"_CRoDatabase", "DelLink">(&DelLinkOf<kDatabase>);
  f.Add<"_CRoCursor", "DelLink">(&DelLinkOf<kCursor>);
  f.Add<"_CRoDbToDbDataCopier", "DelLink">(&DelLinkOf<kCopier>);

  f.Add<"_ARoObject", "Save">(&Save);
  f.Add<"_ARoObject", "GetObjectDef">(&GetObjectDef);
  f.Add<"_ARoObject", "IsNull">(&IsNull);
  f.Add<"_ARoObject", "Clear">(&Clear);
  f.Add<"_ARoObject", "GetAString">(&GetAString);
  f.Add<"_ARoObject", "GetAMemo">(&GetAMemo);
  f.Add<"_ARoObject", "GetString">(&GetString);
  f.Add<"_ARoObject", "GetBoolean">(&GetBoolean);
  f.Add<"_ARoObject", "GetInteger">(&GetInteger);
  f.Add<"_ARoObject", "GetInt64">(&GetInt64);
  f.Add<"_ARoObject", "GetDateTime">(&GetDateTime);
  f.Add<"_ARoObject", "GetVariant">(&GetVariant);
  f.Add<"_ARoObject", "SetAString">(&SetAString);
  f.Add<"_ARoObject", "SetAMemo">(&SetAMemo);
  f.Add<"_ARoObject", "SetBoolean">(&SetBoolean);
  f.Add<"_ARoObject", "SetInteger">(&SetInteger);
  f.Add<"_ARoObject", "SetInt64">(&SetInt64);
  f.Add<"_ARoObject", "SetDateTime">(&SetDateTime);
  f.Add<"_CRoRecord", "_GetObject">(&GetObject);
  f.Add<"_CRoRecord", "_SetObject">(&SetObject);

  f.Add<"_CRoObjectDef", "Init">(&DefInit);
  f.Add<"_CRoObjectDef", "GetFieldNo">(&DefGetFieldNo);
  f.Add<"_CRoObjectDef", "GetFieldDef">(&DefGetFieldDef);

  f.Add<"_CRoContainer", "GetCount">(&GetCount);
  f.Add<"_CRoContainer", "GetItem">(&GetItem);
  f.Add<"_CRoContainer", "AddItem">(&AddItem);

  f.Add<"_CRoDbToDbDataCopier", "DoCopyRecord">(&DoCopyRecord);
  f.Add<"_CRoDbToDbDataCopier", "DoAfterCopyRecord">(&DoAfterCopyRecord);
  f.Add<"_CRoDbToDbDataCopier", "DoCopyFields">(&DoCopyFields);
  f.Add<"_CRoDbToDbDataCopier", "DoCopyReferences">(&DoCopyReferences);
  f.Add<"_CRoDbToDbDataCopier", "DoCopyReference">(&DoCopyReference);
  f.Add<"_CRoDbToDbDataCopier", "BeforeCommit">(&BeforeCommit);

  // The template argument is the logged name and has to match the string of its own entry; DbVoid
  // serves calls with just a handle, DbClass those with one number more.
  f.Add<"_CRoDatabase", "StartTransaction">(&DbVoid<kStartTransaction>);
  f.Add<"_CRoDatabase", "Commit">(&DbVoid<kCommit>);
  f.Add<"_CRoDatabase", "Rollback">(&DbVoid<kRollback>);
  f.Add<"_CRoDatabase", "ClearCaches">(&DbVoid<kClearCaches>);
  f.Add<"_CRoDatabase", "InvalidateDS">(&DbClass<kInvalidateDS>);
  f.Add<"_CRoDatabase", "InvalidateLookupDS">(&DbClass<kInvalidateLookupDS>);
  f.Add<"_CRoDatabase", "Refresh">(&DbClass<kRefresh>);
  f.Add<"_CRoDatabase", "CreateRecord">(&CreateRecord);
  f.Add<"_CRoDatabase", "GetRecord">(&GetRecord);
  f.Add<"_CRoDatabase", "LoadRecord">(&LoadRecord);
  f.Add<"_CRoDatabase", "ExecSQL">(&ExecSQL);
  f.Add<"_CRoDatabase", "GetRecordCount">(&GetRecordCount);
  f.Add<"_CRoDatabase", "HasPrivilege">(&HasPrivilege);
  f.Add<"_CRoDatabase", "GenFacilityNo">(&GenFacilityNo);
  f.Add<"_CRoDatabase", "GenFacilityPartNo">(&GenFacilityPartNo);

  f.Add<"_CRoCursor", "Init">(&CursorInit);
  f.Add<"_CRoCursor", "Open1">(&CursorOpen1);
  f.Add<"_CRoCursor", "isEof">(&CursorIsEof);
  f.Add<"_CRoCursor", "getCurRecord">(&CursorRecord);
  f.Add<"_CRoCursor", "Next">(&CursorNext);
  f.Add<"_CRoCursor", "CountRecords">(&CursorCount);
  f.Add<"_CRoCursor", "Close">(&CursorClose);
}

// The stand-in host with the fake installed, after the hand-shake, with a clean log.
class RoHostTest : public HostTest {
 protected:
  // The state is shared by all tests, so it is replaced before anything runs; this also sets
  // handles back to 100. The fakes are in the table before Connect() is called.
  void SetUp() override {
    HostTest::SetUp();
    Fake() = FakeRoHost();
    FakeRoHost::Install();
    Connect();
  }
  static FakeRoHost& Fake() { return FakeRoHost::Instance(); }
  // A definition over the fields (name, kind), keys and name, built through "Init".
  AW::CRoObjectDef* MakeDef(std::vector<FakeField> fields, std::vector<int32_t> primary, std::vector<int32_t> secondary,
                            const std::u16string& name = u"TABLE", int kind = 0) {
    Fake().Fields = fields;
    // A repeated name ends up with its last position: two fields named A at 0 and 2 answer 2.
    // Names from an earlier MakeDef() in the same test stay known.
    for (size_t i = 0; i < fields.size(); ++i) Fake().FieldNos[fields[i].Name] = int(i);
    const WideChar* text = Fake().Text(name);
    // Captures by value, since FillInit stays in the fake after this function returns. Each key
    // may have at most 16 numbers, the size of the record's arrays, because the loops run to the
    // vector's size.
    Fake().FillInit = [=, n = int32_t(fields.size())](KW::CRoObjectDefInit& r) {
      r.Name2 = text;
      r.Kind = kind;
      r.FieldCount = n;
      r.PrimaryKeyCount = int32_t(primary.size());
      for (size_t i = 0; i < primary.size(); ++i) r.PrimaryKey[i] = primary[i];
      r.SecondaryKeyCount = int32_t(secondary.size());
      for (size_t i = 0; i < secondary.size(); ++i) r.SecondaryKey[i] = secondary[i];
    };
    // Handle 900 with create flag 0 makes no NewLink call. A second MakeDef() builds the new
    // definition first and then destroys the old one, so pointers from the first call must not be
    // used after it.
    def_ = std::make_unique<AW::CRoObjectDef>(900, 0);
    Fake().Def = def_.get();
    return def_.get();
  }
  // The dump text of one call of the writer.
  template <class F>
  static std::string DumpOf(F&& write) {
    BTL::COutStream out;
    write(out);
    return out.str(0).c_str();
  }
  void TearDown() override {
    // Def is cleared first so the fake does not keep pointing to a deleted definition; def_ goes
    // before the base TearDown(), since its destructor can still call the host.
    Fake().Def = nullptr;
    def_.reset();
    HostTest::TearDown();
  }

  // Owns the definition; Fake().Def and the result of MakeDef() only borrow it.
  std::unique_ptr<AW::CRoObjectDef> def_;
};

}  // namespace QxTest
