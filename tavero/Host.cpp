#include "tavero/Host.h"

#include <dlfcn.h>

#include <algorithm>
#include <deque>
#include <cstring>

#include "platform/vcl/Vcl_application.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_menus.h"

namespace Tavero {

using System::Sysutils::Exception;

namespace {

constexpr int32_t kHostContext = 0x7A11;

CHost*& CurrentHost() {
  static CHost* host = nullptr;
  return host;
}

std::vector<std::pair<std::string, HostUnitInstall>>& Units() {
  static std::vector<std::pair<std::string, HostUnitInstall>> units;
  return units;
}

std::string KeyOf(const char* className, const char* methodName) {
  return std::string(className ? className : "") + "." + (methodName ? methodName : "");
}

}  // namespace

CHostObject::~CHostObject() = default;

CHostFunctions& CHostFunctions::Instance() {
  static CHostFunctions functions;
  return functions;
}

void CHostFunctions::Enter(const std::string& className, const std::string& methodName, void* function) {
  FFunctions[className + "." + methodName] = function;
}

void CHostFunctions::Remove(const std::string& className, const std::string& methodName) {
  FFunctions.erase(className + "." + methodName);
}

void* CHostFunctions::Find(const char* className, const char* methodName) {
  std::string key = KeyOf(className, methodName);
  FLookups.push_back(key);
  auto it = FFunctions.find(key);
  return it == FFunctions.end() ? nullptr : it->second;
}

int CHostFunctions::LookupCount(const std::string& key) const {
  return int(std::count(FLookups.begin(), FLookups.end(), key));
}

void LogCall(const std::string& key, std::initializer_list<long long> args) {
  std::string entry = key;
  for (long long arg : args) {
    entry += ' ';
    entry += std::to_string(arg);
  }
  CHostFunctions::Instance().LogCall(entry);
}

void LogCall(const std::string& key, const std::string& text) { CHostFunctions::Instance().LogCall(key + " " + text); }

int32_t LinkTwin(int32_t context, std::unique_ptr<CHostObject> twin) {
  CHost& host = CHost::Current();
  std::string key = twin->ClassName + ".NewLink";
  if (context != host.Context()) throw Exception(UnicodeString(key.c_str()) + u" with a foreign host context");
  int32_t handle = host.NewHandle(std::move(twin));
  LogCall(key, {handle});
  return handle;
}

void ReleaseTwin(const char* className, int32_t handle) {
  LogCall(std::string(className) + ".DelLink", {handle});
  CHost& host = CHost::Current();
  if (host.Object(handle).ClassName != className)
    throw Exception(UnicodeString(className) + u".DelLink of a handle of another class");
  host.ReleaseHandle(handle);
}

bool RegisterHostUnit(const char* name, HostUnitInstall install) {
  Units().emplace_back(name ? name : "", install);
  return true;
}

HostInterface& CHost::NewRecord() {
  static auto* records = new std::deque<HostInterface>();  // kept: add-ins may point here
  return records->emplace_back();
}

CHost::CHost(HostOptions options) : FOptions(std::move(options)) {
  if (CurrentHost()) throw Exception(u"a host is running already");
  CurrentHost() = this;
  // The log of lookups and calls is this host's.
  CHostFunctions::Instance().ClearLog();
  FTable.CheckVersion = &HostCheckVersion;
  FTable.RegisterClass = &HostRegisterClass;
  FTable.GetAddInCID = &HostGetAddInCID;
  FTable.NewAddInLink = &HostNewAddInLink;
  FTable.GetFunction = &HostGetFunction;
  std::memset(FRecord.HostReserved, 0, sizeof FRecord.HostReserved);
  FRecord.HostText = FOptions.HostText;
  FRecord.HostContext = kHostContext;
  FRecord.HostFunctions = &FTable;
  FRecord.Magic = 0;
  FRecord.InterfaceVersion = 0;
  FRecord.AddIn = nullptr;
  FRecord.AddInFunctions = nullptr;
  using Vcl::Forms::Application;
  if (Application) Application->SetTitle(FOptions.Title);
  try {
    if (FOptions.CreateMainForm && Application) BuildMainForm();
    for (const auto& unit : Units()) unit.second(*this);
  } catch (...) {
    CurrentHost() = nullptr;
    throw;
  }
}

CHost::~CHost() {
  try {
    Unload();
    // An attached add-in stays loaded: its objects go the same way.
    for (auto& callback : OnUnload) callback();
    OnUnload.clear();
  } catch (...) {
  }
  DropObjects();
  for (auto& callback : OnDestroy) {
    try {
      callback();
    } catch (...) {
    }
  }
  delete FMainForm;
  FMainForm = nullptr;
  FRecord.HostFunctions = nullptr;
  CurrentHost() = nullptr;
}

CHost& CHost::Current() {
  if (!CurrentHost()) throw Exception(u"no host is running");
  return *CurrentHost();
}

CHost* CHost::CurrentOrNull() { return CurrentHost(); }

void CHost::Load(const std::string& fileName) {
  if (FModule) throw Exception(u"an add-in is loaded already");
  void* module = dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) throw Exception(UnicodeString(u"cannot load the add-in: ") + System::UTF8String(dlerror()));
  auto funda = reinterpret_cast<AW::PFN_FUNDA>(dlsym(module, "FUNDA"));
  auto fundaRO = reinterpret_cast<AW::PFN_FUNDA_RO>(dlsym(module, "FUNDA_RO"));
  if (!funda || !fundaRO) {
    dlclose(module);
    throw Exception(UnicodeString(u"the add-in exports no FUNDA and FUNDA_RO: ") + System::UTF8String(fileName.c_str()));
  }
  FModule = module;
  FFileName = fileName;
  FFunda = funda;
  FFundaRO = fundaRO;
}

void CHost::Attach(AW::PFN_FUNDA funda, AW::PFN_FUNDA_RO fundaRO, const std::string& fileName) {
  FFileName = fileName;
  FFunda = funda;
  FFundaRO = fundaRO;
}

void CHost::Handshake() {
  if (!FFunda) throw Exception(u"no add-in is loaded");
  FFunda(&FRecord);
}

void CHost::HandshakeRO(void* record) {
  if (!FFundaRO) throw Exception(u"no add-in is loaded");
  FFundaRO(record);
}

void CHost::Init() {
  auto entry = RequiredEntry<"AAddIn", "Init">();
  entry(AddIn());
}

void CHost::AfterInit() {
  auto entry = RequiredEntry<"AAddIn", "AfterInit">();
  entry(AddIn());
}

void CHost::BeforeDelete() {
  auto entry = RequiredEntry<"AAddIn", "BeforeDelete">();
  entry(AddIn());
}

void CHost::Unload(bool unmap) {
  if (!FModule) return;
  for (auto& callback : OnUnload) callback();
  OnUnload.clear();
  DropObjects();
  FRecord.AddIn = nullptr;
  FRecord.AddInFunctions = nullptr;
  FRecord.AddInName = UnicodeString();
  FRegistered.clear();
  FormClasses.clear();
  void* module = FModule;
  FModule = nullptr;
  FFunda = nullptr;
  FFundaRO = nullptr;
  if (unmap) dlclose(module);
}

void* CHost::AddInEntry(const char* className, const char* methodName) const {
  if (!FRecord.AddInFunctions || !FRecord.AddInFunctions->GetFunction) return nullptr;
  return FRecord.AddInFunctions->GetFunction(className, methodName);
}

void CHost::RaiseNoEntry(const char* className, const char* methodName) {
  throw Exception(UnicodeString(u"the add-in has no entry ") + UnicodeString(KeyOf(className, methodName).c_str()));
}

void CHost::RaiseWrongClass(int32_t handle) {
  throw Exception(UnicodeString(u"handle ") + UnicodeString(std::to_string(handle).c_str()) +
                  u" names an object of another class");
}

const RegisteredClass* CHost::FindClass(const std::string& typeName) const {
  for (const auto& record : FRegistered)
    if (record.TypeName == typeName) return &record;
  return nullptr;
}

int32_t CHost::NewHandle(std::unique_ptr<CHostObject> object) {
  int32_t handle = FNextHandle++;
  FObjects[handle] = std::move(object);
  return handle;
}

CHostObject& CHost::Object(int32_t handle) {
  auto it = FObjects.find(handle);
  if (it == FObjects.end())
    throw Exception(UnicodeString(u"unknown host handle ") + UnicodeString(std::to_string(handle).c_str()));
  return *it->second;
}

void CHost::ReleaseHandle(int32_t handle) {
  auto it = FObjects.find(handle);
  if (it == FObjects.end())
    throw Exception(UnicodeString(u"unknown host handle ") + UnicodeString(std::to_string(handle).c_str()));
  std::unique_ptr<CHostObject> object = std::move(it->second);
  FObjects.erase(it);
}

std::vector<int32_t> CHost::Handles() const {
  std::vector<int32_t> handles;
  for (const auto& entry : FObjects) handles.push_back(entry.first);
  return handles;
}

void CHost::DropObjects() {
  // Owners first, newest first: the add-in objects they delete release their own links.
  for (;;) {
    auto owner = std::find_if(FObjects.rbegin(), FObjects.rend(),
                              [](const auto& entry) { return entry.second && entry.second->OwnsAddInObject(); });
    if (owner == FObjects.rend()) break;
    auto it = std::prev(owner.base());
    std::unique_ptr<CHostObject> object = std::move(it->second);
    FObjects.erase(it);
  }
  // Newest first: sub-items before the items they hang in.
  while (!FObjects.empty()) {
    auto last = std::prev(FObjects.end());
    std::unique_ptr<CHostObject> object = std::move(last->second);
    FObjects.erase(last);
  }
}

Vcl::Menus::TMenuItem* CHost::HostMenu(int number) const {
  auto it = FMenus.find(number);
  return it == FMenus.end() ? nullptr : it->second;
}

void CHost::BuildMainForm() {
  using namespace Vcl::Menus;
  FMainForm = new Vcl::Forms::TForm(nullptr);
  FMainForm->SetName(u"HostMainForm");
  FMainForm->SetCaption(FOptions.Title);
  FMainMenu = new TMainMenu(FMainForm);
  FMainMenu->SetName(u"HostMainMenu");
  static const std::pair<int, const char16_t*> kMenus[] = {
      {2, u"&File"}, {5, u"&Edit"}, {9, u"&Tester"}, {20, u"E&xtras"}, {36, u"&Help"}};
  for (const auto& menu : kMenus) {
    auto* item = new TMenuItem(FMainMenu);
    item->SetCaption(menu.second);
    FMainMenu->Items()->Add(item);
    FMenus[menu.first] = item;
  }
  FMainForm->SetMenu(FMainMenu);
}

const System::WideChar* CHost::KeepText(const std::string& slot, const UnicodeString& text) {
  UnicodeString& kept = FTexts[slot];
  kept = text;
  return kept.c_str();
}

int32_t CHost::HostCheckVersion(uint32_t magic, int32_t version) {
  CHost& host = Current();
  ++host.CheckVersionCalls;
  LogCall("CheckVersion", {(long long)magic, version});
  return host.AcceptVersion ? 1 : 0;
}

void CHost::HostRegisterClass(HostInterface*, const char* typeName, AW::FactoryFunction factory) {
  LogCall("RegisterClass", typeName ? typeName : "");
  Current().FRegistered.push_back({typeName ? typeName : "", factory});
}

int32_t CHost::HostGetAddInCID(HostInterface*, const char* typeName) {
  CHost& host = Current();
  for (size_t i = 0; i < host.FRegistered.size(); ++i)
    if (host.FRegistered[i].TypeName == (typeName ? typeName : "")) return int32_t(i + 1);
  return 0;
}

int32_t CHost::HostNewAddInLink(AW::AAddIn* addIn, int32_t context) {
  CHost& host = Current();
  if (context != host.Context()) throw Exception(u"NewAddInLink with a foreign host context");
  host.FAddInHandle = host.NewHandle(std::make_unique<CHostObject>("CAddIn", addIn));
  LogCall("NewAddInLink", {host.FAddInHandle});
  return host.FAddInHandle;
}

void* CHost::HostGetFunction(const char* className, const char* methodName) {
  return CHostFunctions::Instance().Find(className, methodName);
}

}  // namespace Tavero
