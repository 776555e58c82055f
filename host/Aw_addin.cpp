/*
 * Connects an add-in object with its host in both directions: the host calls in through guarded
 * free functions registered by name, and the add-in calls out through host functions looked up by
 * class and method name. The constructor makes the object current, Connect stores the link, and
 * HostInit creates the modules, runs Init and sends the waiting form classes. The BeforeDelete
 * entry, or the destructor of the current add-in, detaches again. Function-local statics hold the
 * shared state: the current add-in, the module creators, and the form classes waiting or already
 * sent.
 */
#include "host/Aw_addin.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "host/Aw_handshake.h"
#include "host/Aw_hostproxy.h"
#include "host/Aw_registerclass.h"
#include "host/Aw_values.h"
#include "host/Kw_functionexportmap.h"
#include "platform/rtl/Rtl_files.h"
#include "platform/rtl/Rtl_processcache.h"
#include "platform/vcl/Vcl_application.h"
#include "platform/win/Win_module.h"

namespace AW {

namespace {

// Returned by reference so that the constructor and destructor can assign through it. Being local,
// the static is ready on first use, even from another unit's static initialisation.
AAddIn*& CurrentAddIn() {
  static AAddIn* current = nullptr;
  return current;
}

// A null pointer, not an empty vector, means that nothing waits; QueuedFormClasses passes this on
// to its callers.
std::unique_ptr<CClassVector>& FormClassQueue() {
  static std::unique_ptr<CClassVector> queue;
  return queue;
}

// Every form class the host was given, for the host the add-in attaches to next.
std::vector<TMetaClass*>& SentFormClasses() {
  static std::vector<TMetaClass*> sent;
  return sent;
}

// The host is called on every registration, but the class is remembered once: sending the same
// class twice makes two host calls and one entry in the sent list. It is remembered after the
// call, so a call that raises leaves no entry.
void SendFormClass(HostFn::RegisterFormClass function, TMetaClass* formClass) {
  function(HostContext(), formClass);
  auto& sent = SentFormClasses();
  if (std::find(sent.begin(), sent.end(), formClass) == sent.end()) sent.push_back(formClass);
}

std::vector<CreateModulesFunction>& CreateModules() {
  static std::vector<CreateModulesFunction> functions;
  return functions;
}

// A null text from the host becomes an empty string.
UnicodeString TextOf(const WideChar* text) { return text ? UnicodeString(text) : UnicodeString(); }

// Calls a host function that takes only the context. Required raises when no host is connected or
// the host lacks the function, so callers never see a made-up text. The slot is a static of the
// calling proxy, which lets the lookup be kept between calls.
template <AbiName Method>
UnicodeString HostText(THostFunction<"CAddIn", Method>& slot) {
  auto function = slot.Required();
  return TextOf(function(HostContext()));
}

template <AbiName Method>
int32_t HostInt(THostFunction<"CAddIn", Method>& slot) {
  auto function = slot.Required();
  return function(HostContext());
}

}  // namespace

AAddIn* GetCurrentAddIn() { return CurrentAddIn(); }

// A creator set again keeps its first place: setting A, B, A runs A, then B.
void SetCreateModulesFunction(CreateModulesFunction function) {
  auto& functions = CreateModules();
  if (!function)
    functions.clear();
  else if (std::find(functions.begin(), functions.end(), function) == functions.end())
    functions.push_back(function);
}

// The queue keeps ownership. The pointer must not be held across HostInit or RequeueFormClasses,
// which both replace or destroy the vector.
const CClassVector* QueuedFormClasses() { return FormClassQueue().get(); }

// Builds the queue for the next host with the sent classes first, in their sending order, then the
// waiting ones that were not sent. With A, B sent and B, C waiting, the result is A, B, C.
void RequeueFormClasses() {
  auto& sent = SentFormClasses();
  if (sent.empty()) return;
  auto& queue = FormClassQueue();
  std::unique_ptr<CClassVector> waiting = std::move(queue);
  queue = std::make_unique<CClassVector>();
  for (TMetaClass* formClass : sent) queue->push_back(formClass);
  if (waiting)
    for (unsigned i = 0; i < waiting->size(); ++i)
      if (std::find(sent.begin(), sent.end(), (*waiting)[i]) == sent.end()) queue->push_back((*waiting)[i]);
  // Emptied so that a second call stops at the check above and leaves the rebuilt queue alone.
  sent.clear();
}

// The stores the add-in's detaching requeues into are made first: they go only after the add-in
// object, also when it is a global of the module and goes at unloading.
AAddIn::AAddIn(int32_t, bool) {
  (void)FormClassQueue();
  (void)SentFormClasses();
  // Statics are destroyed in the reverse order in which their construction finished, and these
  // finish before this constructor does.
  MakeRegistrationStores();
  // The newest object takes over; the one it replaces is not restored when the newest goes.
  CurrentAddIn() = this;
}

AAddIn::~AAddIn() {
  // The hand-shake must not reach an add-in that is gone; the add-in of the host goes: it
  // detaches.
  if (CurrentAddIn() != this) return;
  // Cleared before Detach, so that nothing run while detaching can reach this half-destroyed
  // object through GetCurrentAddIn.
  CurrentAddIn() = nullptr;
  Detach();
}

UnicodeString AAddIn::GetGroupName() { return EmptyUnicodeString(); }

UnicodeString AAddIn::GetCaption() {
  using Vcl::Forms::Application;
  // Without an application object the caption is empty.
  return Application ? Application->Title() : UnicodeString();
}

// Goes through the virtual DoCommandLine, so overriding that one serves both entries. A null
// result is allowed; an answer of -1 is stored as a 64-bit -1.
int32_t AAddIn::DoCommandLine64(NativeInt value, int64_t* result) {
  int32_t answer = DoCommandLine(value);
  if (result) *result = int64_t(answer);
  return answer;
}

// The cache belongs to the function, not to the object: while it holds a name, each add-in object
// gets that name, and a later change of suffix has no effect. Working the name out needs a
// connected host, because GetLogPath raises without one.
UnicodeString AAddIn::GetLogFileName() {
  static System::ProcessCaches::TCached<UnicodeString> name;
  return name.Get([this] { return GetLogPath() + GetAddInFileNameWithoutExt() + GetLogFileNameSuffix() + u".log"; });
}

UnicodeString AAddIn::GetLogFileNameSuffix() { return EmptyUnicodeString(); }

// As in the proxies below, the static slot is shared by all add-in objects, so the function is
// looked up once and not once per object.
UnicodeString AAddIn::GetAppTitle() {
  static THostFunction<"CAddIn", "GetAppTitle"> slot;
  return HostText(slot);
}

UnicodeString AAddIn::GetAppVersionNo() {
  static THostFunction<"CAddIn", "GetAppVersionNo"> slot;
  return HostText(slot);
}

UnicodeString AAddIn::GetEmployeeNo() {
  static THostFunction<"CAddIn", "GetEmployeeNo"> slot;
  return HostText(slot);
}

// Optional yields null for a missing function where Required would raise.
UnicodeString AAddIn::GetAddInFileName() {
  static THostFunction<"CAddIn", "GetAddInFileName"> slot;
  auto function = slot.Optional();
  if (!function) return u"0";
  return TextOf(function(HostContext()));
}

// Since a missing function gives "0" here, GetLogFileName still forms a name then, such as
// "0_a.log" for the suffix "_a".
UnicodeString AAddIn::GetAddInFileNameWithoutExt() {
  static THostFunction<"CAddIn", "GetAddInFileNameWithoutExt"> slot;
  auto function = slot.Optional();
  if (!function) return u"0";
  return TextOf(function(HostContext()));
}

UnicodeString AAddIn::GetAddInPath() {
  static THostFunction<"CAddIn", "GetAddInPath"> slot;
  // The handle is kept per object, so a second add-in that was never linked answers with the
  // module's own folder even while another one is linked.
  if (FHandle != 0) return HostText(slot);
  MEMORY_BASIC_INFORMATION info;
  // The address of a function in this module leads to the module's base, which serves as its
  // handle. A null handle would name the executable instead of this library.
  if (VirtualQuery(reinterpret_cast<const void*>(&GetCurrentAddIn), &info, sizeof info) == 0) return UnicodeString();
  WideChar buffer[4096];
  DWORD count = GetModuleFileNameW(static_cast<HMODULE>(info.AllocationBase), buffer, 4096);
  if (count == 0) return UnicodeString();
  UnicodeString name(buffer, int(count));
  if (name.IsEmpty()) return UnicodeString();
  // Drops the file name and makes the path absolute; the delimiter is added only if it is not
  // there yet.
  return System::Sysutils::IncludeTrailingPathDelimiter(System::Sysutils::ExpandFileName(System::Sysutils::ExtractFilePath(name)));
}

UnicodeString AAddIn::GetLogPath() {
  static THostFunction<"CAddIn", "GetLogPath"> slot;
  return HostText(slot);
}

// The host gets pointers into the two arguments, which are good for the length of the call.
int32_t AAddIn::MessageBox2(const UnicodeString& text, const UnicodeString& caption, int32_t flags) {
  static THostFunction<"CAddIn", "MessageBox2"> slot;
  auto function = slot.Required();
  return function(HostContext(), text.c_str(), caption.c_str(), flags);
}

void AAddIn::IB_ErrorMessageDlg(const UnicodeString& text, int32_t code) {
  static THostFunction<"CAddIn", "IB_ErrorMessageDlg"> slot;
  auto function = slot.Required();
  function(HostContext(), text.c_str(), code);
}

int32_t AAddIn::GetLastError() {
  static THostFunction<"CAddIn", "GetLastError"> slot;
  return HostInt(slot);
}

UnicodeString AAddIn::GetLastErrorMessage() {
  static THostFunction<"CAddIn", "GetLastErrorMessage"> slot;
  return HostText(slot);
}

int32_t AAddIn::GetLastIB_ErrCode() {
  static THostFunction<"CAddIn", "GetLastIB_ErrCode"> slot;
  return HostInt(slot);
}

int32_t AAddIn::MessageBox(const UnicodeString& text, int32_t flags) { return MessageBox2(text, GetCaption(), flags); }

// The error number is asked for first, and 0 ends the method without fetching a text or showing a
// box. Otherwise the database code picks the box: error 5 with code 0 uses MessageBox, error 7
// with a nonzero code uses IB_ErrorMessageDlg. The number is returned, not the code.
int32_t AAddIn::ShowLastError() {
  int32_t error = GetLastError();
  if (error == 0) return 0;
  UnicodeString text = GetLastErrorMessage();
  int32_t code = GetLastIB_ErrCode();
  if (code != 0)
    IB_ErrorMessageDlg(text, code);
  else
    MessageBox(text, 0);
  return error;
}

// addIn is only tested for null and never used otherwise. A null addIn queues the class even when
// a host is connected. With both present the class is never queued: if the host lacks the
// function, it is dropped.
void AAddIn::RegisterFormClass(AAddIn* addIn, TMetaClass* formClass) {
  if (addIn && GetHostInterface()) {
    // Fetched on every call.
    auto function = FetchHostFunction<"CAddIn", "RegisterFormClass">();
    if (function) SendFormClass(function, formClass);
    return;
  }
  auto& queue = FormClassQueue();
  // Made on the first registration, because a queue that exists means that something waits.
  // Duplicates are kept here.
  if (!queue) queue = std::make_unique<CClassVector>();
  queue->push_back(formClass);
}

// The order matters: the modules exist before Init runs, and the queue is taken after both, so
// classes that creators or Init put in it are still sent.
void AAddIn::HostInit() {
  // Iterates over a copy, so a creator that calls SetCreateModulesFunction cannot invalidate the
  // loop.
  const std::vector<CreateModulesFunction> creators = CreateModules();
  for (CreateModulesFunction create : creators) create();
  Init();
  auto& queue = FormClassQueue();
  if (!queue) return;
  // Taken out before the host is asked, so the queue is null from here on. The classes are
  // destroyed with this local vector if the host has no such function, and a class queued during
  // sending starts a new queue.
  std::unique_ptr<CClassVector> taken = std::move(queue);
  auto function = FetchHostFunction<"CAddIn", "RegisterFormClass">();
  if (!function) return;
  for (unsigned i = 0; i < taken->size(); ++i) SendFormClass(function, (*taken)[i]);
}

// The record gets the object and its function table before NewAddInLink is called, so the host can
// already use them inside that call. The handle it returns marks this object as linked. host must
// not be null.
bool AAddIn::Connect(HostInterface* host) {
  host->AddIn = this;
  host->AddInFunctions = GetAddInFunctionTable();
  FHandle = host->HostFunctions->NewAddInLink(this, host->HostContext);
  return true;
}

// The member keeps the characters alive after the entry returns; a pointer into the text argument
// could outlive its string.
const WideChar* AAddIn::SetTextBuffer(const UnicodeString& text) {
  FTextBuffer = text;
  return FTextBuffer.c_str();
}

namespace {

using Entry = AAddIn*;

// Turns a text method into an entry. The call through the member pointer is virtual, so overrides
// run. If the method raises, the host gets a pointer to an empty literal, never null.
template <UnicodeString (AAddIn::*Op)()>
const WideChar* TextEntry(Entry obj) {
  return GuardEntry<const WideChar*>(u"", [&] { return obj->SetTextBuffer((obj->*Op)()); });
}

// Here and in the entries below, GuardEntry catches what the add-in throws so that no exception
// crosses into the host; entries with a result then answer the given fallback.
void EntryInit(Entry obj) { GuardEntry([&] { obj->HostInit(); }); }
void EntryAfterInit(Entry obj) { GuardEntry([&] { obj->AfterInit(); }); }
// The add-in detaches: what it cached of this host and installation goes too.
void EntryBeforeDelete(Entry obj) {
  // Only the add-in's own code is guarded, so unlinking and detaching follow even when it raises.
  // It runs first because it may still need the link.
  GuardEntry([&] { obj->BeforeDelete(); });
  obj->Unlink();
  Detach();
}
int64_t EntryGetVersionNo(Entry obj) { return GuardEntry<int64_t>(0, [&] { return obj->GetVersionNo(); }); }
int32_t EntryDoCommandLine(Entry obj, NativeInt a) {
  return GuardEntry<int32_t>(0, [&] { return obj->DoCommandLine(a); });
}
int32_t EntryDoCommandLine64(Entry obj, NativeInt a, int64_t* result) {
  return GuardEntry<int32_t>(0, [&] { return obj->DoCommandLine64(a, result); });
}
int32_t EntryDoCommandLineEx(Entry obj, NativeInt a, NativeInt b) {
  return GuardEntry<int32_t>(0, [&] { return obj->DoCommandLineEx(a, b); });
}
// Answers 0 without touching the object; AAddIn has no virtual method for this one.
int32_t EntryDoJSONCommand(Entry, NativeInt, NativeInt) { return 0; }
int32_t EntryDoXMLCommand(Entry obj, NativeInt a, NativeInt b) {
  return GuardEntry<int32_t>(0, [&] { return obj->DoXMLCommand(a, b); });
}
bool EntryHasHelp(Entry obj) { return GuardEntry<bool>(false, [&] { return obj->HasHelp(); }); }
void EntryExecuteHelp(Entry obj, NativeInt a) { GuardEntry([&] { obj->ExecuteHelp(a); }); }
bool EntryHasOptionsDialog(Entry obj) { return GuardEntry<bool>(false, [&] { return obj->HasOptionsDialog(); }); }
void EntryExecuteOptionsDialog(Entry obj) { GuardEntry([&] { obj->ExecuteOptionsDialog(); }); }
bool EntryHasTesterDetection(Entry obj) { return GuardEntry<bool>(false, [&] { return obj->HasTesterDetection(); }); }
int32_t EntryExecuteTableAddInDialog(Entry obj, NativeInt a, NativeInt b, NativeInt c, NativeInt d) {
  return GuardEntry<int32_t>(0, [&] { return obj->ExecuteTableAddInDialog(a, b, c, d); });
}
int32_t EntryExecuteRecordAddInDialog(Entry obj, NativeInt a, NativeInt b, NativeInt c, NativeInt d) {
  return GuardEntry<int32_t>(0, [&] { return obj->ExecuteRecordAddInDialog(a, b, c, d); });
}
void EntryOnOpenDB(Entry obj) { GuardEntry([&] { obj->OnOpenDB(); }); }
void EntryOnCloseDB(Entry obj) { GuardEntry([&] { obj->OnCloseDB(); }); }
void EntryOnOpenDialog(Entry obj, NativeInt a) { GuardEntry([&] { obj->OnOpenDialog(a); }); }
void EntryOnShowStartDialog(Entry obj, bool value) { GuardEntry([&] { obj->OnShowStartDialog(value); }); }
void EntryOnCloseDialog(Entry obj, NativeInt a) { GuardEntry([&] { obj->OnCloseDialog(a); }); }
void EntryOnDialogEvent(Entry obj, NativeInt a, NativeInt b, NativeInt c, NativeInt d) {
  GuardEntry([&] { obj->OnDialogEvent(a, b, c, d); });
}
int32_t EntryOnReceiveFrom(Entry obj, NativeInt a, UnicodeString* request, NativeInt c) {
  return GuardEntry<int32_t>(0, [&] { return obj->OnReceiveFrom(a, request, c); });
}
int32_t EntryOnReceiveFromModule(Entry obj, NativeInt a, NativeInt b, NativeInt c, NativeInt d) {
  return GuardEntry<int32_t>(0, [&] { return obj->OnReceiveFromModule(a, b, c, d); });
}
int32_t EntryOnReceiveFromPrintModule(Entry obj, NativeInt a, NativeInt b, NativeInt c) {
  return GuardEntry<int32_t>(0, [&] { return obj->OnReceiveFromPrintModule(a, b, c); });
}

// Runs when the module's statics are initialised, which puts the entries in the map before a
// hand-shake can ask for them; the bool exists only to trigger the lambda. The host calls these by
// name through plain pointers, so changing an entry's parameters changes what its callers must
// pass.
[[maybe_unused]] const bool kRegistered = [] {
  KW::RegisterFunction<"AAddIn", "Init">(&EntryInit);
  KW::RegisterFunction<"AAddIn", "AfterInit">(&EntryAfterInit);
  KW::RegisterFunction<"AAddIn", "BeforeDelete">(&EntryBeforeDelete);
  KW::RegisterFunction<"AAddIn", "GetAddInName">(&TextEntry<&AAddIn::GetAddInName>);
  KW::RegisterFunction<"AAddIn", "GetGroupName">(&TextEntry<&AAddIn::GetGroupName>);
  KW::RegisterFunction<"AAddIn", "GetCaption">(&TextEntry<&AAddIn::GetCaption>);
  KW::RegisterFunction<"AAddIn", "GetVersionNo">(&EntryGetVersionNo);
  KW::RegisterFunction<"AAddIn", "GetVersionText">(&TextEntry<&AAddIn::GetVersionText>);
  KW::RegisterFunction<"AAddIn", "GetCopyrightText">(&TextEntry<&AAddIn::GetCopyrightText>);
  KW::RegisterFunction<"AAddIn", "DoCommandLine">(&EntryDoCommandLine);
  KW::RegisterFunction<"AAddIn", "DoCommandLine64">(&EntryDoCommandLine64);
  KW::RegisterFunction<"AAddIn", "DoCommandLineEx">(&EntryDoCommandLineEx);
  KW::RegisterFunction<"AAddIn", "DoJSONCommand">(&EntryDoJSONCommand);
  KW::RegisterFunction<"AAddIn", "DoXMLCommand">(&EntryDoXMLCommand);
  KW::RegisterFunction<"AAddIn", "HasHelp">(&EntryHasHelp);
  KW::RegisterFunction<"AAddIn", "ExecuteHelp">(&EntryExecuteHelp);
  KW::RegisterFunction<"AAddIn", "HasOptionsDialog">(&EntryHasOptionsDialog);
  KW::RegisterFunction<"AAddIn", "ExecuteOptionsDialog">(&EntryExecuteOptionsDialog);
  KW::RegisterFunction<"AAddIn", "HasTesterDetection">(&EntryHasTesterDetection);
  KW::RegisterFunction<"AAddIn", "ExecuteTableAddInDialog">(&EntryExecuteTableAddInDialog);
  KW::RegisterFunction<"AAddIn", "ExecuteRecordAddInDialog">(&EntryExecuteRecordAddInDialog);
  KW::RegisterFunction<"AAddIn", "OnOpenDB">(&EntryOnOpenDB);
  KW::RegisterFunction<"AAddIn", "OnCloseDB">(&EntryOnCloseDB);
  KW::RegisterFunction<"AAddIn", "OnOpenDialog">(&EntryOnOpenDialog);
  KW::RegisterFunction<"AAddIn", "OnShowStartDialog">(&EntryOnShowStartDialog);
  KW::RegisterFunction<"AAddIn", "OnCloseDialog">(&EntryOnCloseDialog);
  KW::RegisterFunction<"AAddIn", "OnDialogEvent">(&EntryOnDialogEvent);
  KW::RegisterFunction<"AAddIn", "OnReceiveFrom">(&EntryOnReceiveFrom);
  KW::RegisterFunction<"AAddIn", "OnReceiveFromModule">(&EntryOnReceiveFromModule);
  KW::RegisterFunction<"AAddIn", "OnReceiveFromPrintModule">(&EntryOnReceiveFromPrintModule);
  return true;
}();

}  // namespace

}  // namespace AW
