// The host's side of the add-in objects ("AObject") and of the installation-tester module.
#include "tavero/Host_modules.h"

#include <cstdint>

#include "base/Utl_cvariant.h"
#include "host/Aw_modules.h"
#include "tavero/Host_database.h"
#include "tavero/Host_storedb.h"

namespace Tavero {

using System::Variant;
using System::Sysutils::Exception;

namespace {

// Receives what the add-in's installation-tester module declares and reports, keeps it in the
// module's twin and, when the host has a database file, also stores it as rows under the current
// test's name. The entry functions update the twin and then call RecordCall; TestCalls and
// DumpTestCalls read the rows back. All table access starts at TestStore, which makes the tables
// on demand. The twin also owns the module, so releasing it deletes the module unless the add-in
// destroyed it first.
constexpr const char* kCallsTable = "HOST_TEST_CALLS";
constexpr const char* kTestsTable = "HOST_TESTS";

// The host database of the running host, when it has a file.
StoreConnection* TestStore() {
  // Without a running host or a database file the result is null. RecordCall and TestCalls take
  // that as nothing to do, while CurrentTestProtocolId throws.
  CHost* host = CHost::CurrentOrNull();
  if (!host || host->Options().DatabaseFile.empty()) return nullptr;
  StoreConnection& c = CurrentDatabase().Store().Connection();
  // Names are short texts (a key), values long ones.
  const std::string name = c.TypeSql(StoreType::Text, 100), text = c.TypeSql(StoreType::Text, 4),
                    integer = c.TypeSql(StoreType::Integer, 4);
  // Checked on each call, so a fresh database file needs no set-up step before the first recorded
  // call.
  if (!c.TableExists(kCallsTable))
    c.Execute(std::string("CREATE TABLE ") + kCallsTable + " (F_TEST " + name + " NOT NULL, F_SEQ " + integer +
              " NOT NULL, F_CALL " + name + " NOT NULL, F_NO " + integer + ", F_ID " + integer + ", F_FLAG " +
              integer + ", F_VALUE " + text + ", F_TEXT " + text + ")");
  if (!c.TableExists(kTestsTable))
    c.Execute(std::string("CREATE TABLE ") + kTestsTable + " (F_TEST " + name + " NOT NULL PRIMARY KEY, F_VDE_ID " +
              c.TypeSql(StoreType::BigInt, 4) + ")");
  return &c;
}

UnicodeString CurrentTest() { return CHost::Current().Options().TestName; }

std::vector<TestCall> ReadCalls(StoreConnection& c, const UnicodeString& test) {
  // F_SEQ is counted per test by RecordCall, so this order is the order in which the module made
  // its calls.
  StoreRows rows = c.Select(std::string("SELECT F_CALL, F_NO, F_ID, F_FLAG, F_VALUE, F_TEXT FROM ") + kCallsTable +
                                " WHERE F_TEST = ? ORDER BY F_SEQ",
                            {Variant(test)});
  std::vector<TestCall> calls;
  for (const auto& r : rows.Rows) {
    // A NULL column reads as an empty text, so callers cannot tell the two apart.
    auto text = [](const Variant& v) { return v.IsNull() ? UnicodeString() : UnicodeString(v); };
    calls.push_back({text(r[0]).ToUtf8(), int32_t(int(r[1])), int32_t(int(r[2])), int32_t(int(r[3])), text(r[4]),
                     text(r[5])});
  }
  return calls;
}

// Appends the call to the current test; a declaration the test has already is not repeated.
void RecordCall(const TestCall& call) {
  StoreConnection* c = TestStore();
  if (!c) return;
  const UnicodeString test = CurrentTest();
  // Only declarations are tested for a repeat; other calls get a row each time. Number and both
  // texts must match, so declaring field 3 again with another caption does add a row.
  if (call.Call == "DefExtraValueField") {
    StoreRows same = c->Select(std::string("SELECT F_SEQ FROM ") + kCallsTable +
                                   " WHERE F_TEST = ? AND F_CALL = ? AND F_NO = ? AND F_VALUE = ? AND F_TEXT = ?",
                               {Variant(test), Variant(UnicodeString(call.Call.c_str())), Variant(int(call.No)),
                                Variant(call.Value), Variant(call.Text)});
    if (!same.Rows.empty()) return;
  }
  StoreRows last = c->Select(std::string("SELECT MAX(F_SEQ) FROM ") + kCallsTable + " WHERE F_TEST = ?", {Variant(test)});
  // MAX over no rows yields one row holding NULL, which makes the first call number 1; with 4 as
  // the highest number the next call gets 5.
  const int seq = last.Rows.empty() || last.Rows[0][0].IsNull() ? 1 : int(last.Rows[0][0]) + 1;
  c->Execute(std::string("INSERT INTO ") + kCallsTable +
                 " (F_TEST, F_SEQ, F_CALL, F_NO, F_ID, F_FLAG, F_VALUE, F_TEXT) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
             {Variant(test), Variant(seq), Variant(UnicodeString(call.Call.c_str())), Variant(int(call.No)),
              Variant(int(call.Id)), Variant(int(call.Flag)), Variant(call.Value), Variant(call.Text)});
}

CPwrInstTesterTwin& Tester(int32_t handle) { return CHost::Current().ObjectAs<CPwrInstTesterTwin>(handle); }

int32_t NewLink(int32_t context, void* obj) {
  CHost& host = CHost::Current();
  if (context != host.Context()) throw Exception(u"CM_PwrInstTester.NewLink with a foreign host context");
  int32_t handle = host.NewHandle(std::make_unique<CPwrInstTesterTwin>(obj));
  LogCall("CM_PwrInstTester.NewLink", {handle});
  return handle;
}

// Clearing AddInObject keeps the twin's destructor from calling "AModule" "DelObject" on a module
// that is already being destroyed. A twin of another type is released unchanged.
void ObjectDelLink(int32_t handle) {
  // The add-in is destroying the object itself.
  if (auto* twin = dynamic_cast<CPwrInstTesterTwin*>(&CHost::Current().Object(handle))) twin->AddInObject = nullptr;
  ReleaseTwin("AObject", handle);
}

void DefExtraValueField(int32_t handle, int32_t number, const UnicodeString* name, const UnicodeString* text) {
  LogCall("CM_PwrInstTester.DefExtraValueField",
          std::to_string(handle) + " " + std::to_string(number) + " " + (name ? name->ToUtf8() : ""));
  if (!name || !text) throw Exception(u"CM_PwrInstTester.DefExtraValueField without its texts");
  // A later declaration of the same number replaces this entry, whereas the table keeps both rows
  // if their texts differ.
  Tester(handle).ExtraFields[number] = {*name, *text};
  RecordCall({"DefExtraValueField", number, 0, 0, *name, *text});
}

void SetFieldValue(int32_t handle, int32_t number, const UnicodeString* value) {
  LogCall("CM_PwrInstTester.SetFieldValue",
          std::to_string(handle) + " " + std::to_string(number) + " " + (value ? value->ToUtf8() : ""));
  if (!value) throw Exception(u"CM_PwrInstTester.SetFieldValue without a value");
  // The map holds the latest value per field; the table keeps the earlier ones as well.
  Tester(handle).FieldValues[number] = *value;
  RecordCall({"SetFieldValue", number, 0, 0, *value, UnicodeString()});
}

void NewValueGroupFor(int32_t handle, void* object, const UTL::CVariant* key) {
  // The object is the kind of the measured object; the key is read during the call.
  const auto kind = static_cast<int32_t>(reinterpret_cast<intptr_t>(object));
  UnicodeString text;
  // A null key leaves the text empty, and the group is still added and recorded.
  if (key) key->ToValue(text);
  LogCall("CM_PwrInstTester.NewValueGroupFor", std::to_string(handle) + " " + std::to_string(kind) + " " + text.ToUtf8());
  Tester(handle).Groups.emplace_back(object, key);
  RecordCall({"NewValueGroupFor", kind, 0, 0, text, UnicodeString()});
}

void AddResult(int32_t handle, const AW::CPwrInstResult* result) {
  LogCall("CM_PwrInstTester.AddResult", {handle, result ? result->FCode : 0});
  if (!result) throw Exception(u"CM_PwrInstTester.AddResult without a result");
  // Read during the call: the add-in destroys the record afterwards.
  Tester(handle).Results.push_back({result->FId, result->FFlag, result->FCode, result->FValue, result->FSecond});
  // The table gets the flag as 0 or 1, while the twin above keeps the value as it was passed.
  RecordCall({"AddResult", result->FCode, result->FId, result->FFlag ? 1 : 0, result->FValue, result->FSecond});
}

void Install(CHost&) {
  auto& f = CHostFunctions::Instance();
  f.Add<"AObject", "DelLink">(&ObjectDelLink);
  f.Add<"CM_PwrInstTester", "NewLink">(&NewLink);
  f.Add<"CM_PwrInstTester", "DefExtraValueField">(&DefExtraValueField);
  f.Add<"CM_PwrInstTester", "SetFieldValue">(&SetFieldValue);
  f.Add<"CM_PwrInstTester", "NewValueGroupFor">(&NewValueGroupFor);
  f.Add<"CM_PwrInstTester", "AddResult">(&AddResult);
}

[[maybe_unused]] const bool kInstalled = RegisterHostUnit("CM_PwrInstTester", &Install);

}  // namespace

// Takes the pointer out before calling the add-in, so OwnsAddInObject already answers false while
// the module is being deleted. Without a module, a running host or the "DelObject" entry, nothing
// is called.
CPwrInstTesterTwin::~CPwrInstTesterTwin() {
  void* module = AddInObject;
  AddInObject = nullptr;
  CHost* host = CHost::CurrentOrNull();
  if (!module || !host) return;
  if (auto del = host->Entry<"AModule", "DelObject">()) {
    LogCall("AModule.DelObject", {0});
    del(module);
  }
}

std::vector<TestCall> TestCalls(const UnicodeString& test) {
  StoreConnection* c = TestStore();
  return c ? ReadCalls(*c, test) : std::vector<TestCall>();
}

// A result with code 5, id 12, flag 1, value "0.35" and second text "Ohm" gives the line
// "AddResult 5 12 1 0.35|Ohm". Without a host database the text is empty.
std::string DumpTestCalls(const UnicodeString& test) {
  std::string out;
  for (const TestCall& call : TestCalls(test))
    out += call.Call + " " + std::to_string(call.No) + " " + std::to_string(call.Id) + " " + std::to_string(call.Flag) +
           " " + call.Value.ToUtf8() + "|" + call.Text.ToUtf8() + "\n";
  return out;
}

// The first call for a test makes the protocol row and notes its key under the test's name; later
// calls find the note and return the same key.
int64_t CurrentTestProtocolId() {
  StoreConnection* c = TestStore();
  if (!c) throw Exception(u"The host has no database for its test");
  const UnicodeString test = CurrentTest();
  StoreRows rows = c->Select(std::string("SELECT F_VDE_ID FROM ") + kTestsTable + " WHERE F_TEST = ?", {Variant(test)});
  if (!rows.Rows.empty() && !rows.Rows[0][0].IsNull()) return (long long)rows.Rows[0][0];
  const int64_t id = c->NextId();
  // The protocol row comes before the note that refers to it, so a failure here leaves no note
  // pointing at a missing row.
  c->Execute("INSERT INTO VDE_0100 (K_ID) VALUES (?)", {Variant((long long)id)});
  c->Execute(std::string("INSERT INTO ") + kTestsTable + " (F_TEST, F_VDE_ID) VALUES (?, ?)",
             {Variant(test), Variant((long long)id)});
  return id;
}

// The typed lookup stands ahead of the release for its check alone; its result is not used.
void DeleteModule(int32_t handle) {
  // Releasing the twin deletes the module.
  CHost::Current().ObjectAs<CPwrInstTesterTwin>(handle);
  CHost::Current().ReleaseHandle(handle);
}

}  // namespace Tavero
