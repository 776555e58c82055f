// The stand-in host: loads an add-in with dlopen, completes the hand-shake and offers the
// host's object model as functions keyed "Class.Method" (with a log of lookups and calls and
// removal for tests). Host units plug their functions in with RegisterHostUnit; each host
// object the add-in links to is a twin kept under a handle.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "host/Aw_hostabi.h"

namespace Vcl::Forms {
class TForm;
}
namespace Vcl::Menus {
class TMainMenu;
class TMenuItem;
}

namespace Tavero {

using System::UnicodeString;

class CHost;

// A host-side object under a handle; each unit derives its twins from it.
class CHostObject {
 public:
  explicit CHostObject(std::string className, void* addInObject = nullptr)
      : ClassName(std::move(className)), AddInObject(addInObject) {}
  virtual ~CHostObject();
  // Releasing this twin deletes its add-in object (which may release links of its own).
  virtual bool OwnsAddInObject() const { return false; }
  std::string ClassName;
  void* AddInObject;
};

// Host functions by "Class.Method", process-wide.
class CHostFunctions {
 public:
  static CHostFunctions& Instance();
  // Enters host function Class.Method as the type its interface header declares.
  template <AW::AbiName Class, AW::AbiName Method>
  void Add(std::type_identity_t<AW::HostFunctionType<Class, Method>> function) {
    Enter(Class.Text, Method.Text, reinterpret_cast<void*>(function));
  }
  // Takes a function away (tests: a host without it).
  void Remove(const std::string& className, const std::string& methodName);
  bool Has(const std::string& key) const { return FFunctions.count(key) != 0; }
  // The function or null; every lookup is logged.
  void* Find(const char* className, const char* methodName);

  // Calls of host functions ("Class.Method" and arguments, as each function logs itself).
  void LogCall(const std::string& entry) { FCalls.push_back(entry); }
  const std::vector<std::string>& Calls() const { return FCalls; }
  const std::vector<std::string>& Lookups() const { return FLookups; }
  int LookupCount(const std::string& key) const;
  void ClearLog() {
    FCalls.clear();
    FLookups.clear();
  }

 private:
  void Enter(const std::string& className, const std::string& methodName, void* function);
  std::map<std::string, void*> FFunctions;
  std::vector<std::string> FCalls;
  std::vector<std::string> FLookups;
};

// Logs "key arg arg ...".
void LogCall(const std::string& key, std::initializer_list<long long> args = {});
void LogCall(const std::string& key, const std::string& text);

// Body of a "NewLink": a twin for the add-in object (the context is checked); logs
// "<Class>.NewLink <handle>".
int32_t LinkTwin(int32_t context, std::unique_ptr<CHostObject> twin);
// Body of a "DelLink": releases the twin (logs "<Class>.DelLink <handle>"); raises on an
// unknown handle or one of another class.
void ReleaseTwin(const char* className, int32_t handle);

// A unit of host functions: called once when the host is built.
using HostUnitInstall = void (*)(CHost& host);
bool RegisterHostUnit(const char* name, HostUnitInstall install);

struct HostOptions {
  UnicodeString Title = u"Tavero";
  UnicodeString VersionText = u"8F04";
  UnicodeString EmployeeNo = u"1";
  UnicodeString HostText = u"Tavero";
  std::string RightsFile;   // ini: granted and refused rights
  std::string DatabaseFile;  // the host database
  bool Firebird = false;     // the database file is a Firebird one (embedded engine)
  std::string LogFolder;     // ends with "/"; a folder below the temporary folder when empty
  bool CreateMainForm = true;  // the main form with the host's menus (needs Application)
  // The host's current test: the installation-tester module's calls and the VDE 0100
  // protocol belong to it.
  UnicodeString TestName = u"Test 1";
};

struct RegisteredClass {
  std::string TypeName;
  AW::FactoryFunction Factory;
};

class CHost {
 public:
  explicit CHost(HostOptions options = {});
  ~CHost();
  CHost(const CHost&) = delete;
  CHost& operator=(const CHost&) = delete;

  // The host of this process (one at a time); raises when none is running.
  static CHost& Current();
  static CHost* CurrentOrNull();

  const HostOptions& Options() const { return FOptions; }
  HostOptions& Options() { return FOptions; }

  // dlopen (RTLD_NOW) and the two exports; raises with dlerror's text.
  void Load(const std::string& fileName);
  // An add-in linked into the program itself (tests): its two exports in place of Load.
  void Attach(AW::PFN_FUNDA funda, AW::PFN_FUNDA_RO fundaRO, const std::string& fileName = {});
  // FUNDA on the host's record.
  void Handshake();
  // FUNDA_RO on a record of the caller.
  void HandshakeRO(void* record);
  // The add-in's entries "AAddIn.Init", "AfterInit", "BeforeDelete".
  void Init();
  void AfterInit();
  void BeforeDelete();
  // dlclose; host objects the add-in left are dropped first.
  // Takes the add-in out. `unmap` false leaves the module in memory (at the end of the process,
  // where what it keeps for the process stays reachable to the end).
  void Unload(bool unmap = true);
  bool Loaded() const { return FModule != nullptr; }
  const std::string& FileName() const { return FFileName; }

  // The answer of CheckVersion (false: the add-in is refused).
  bool AcceptVersion = true;
  int CheckVersionCalls = 0;
  HostInterface& Record() { return FRecord; }
  HostFunctionTable& FunctionTable() { return FTable; }
  int32_t Context() const { return FRecord.HostContext; }
  AW::AAddIn* AddIn() const { return FRecord.AddIn; }
  int32_t AddInHandle() const { return FAddInHandle; }

  // An entry of the add-in (null when it has none or the hand-shake was not completed).
  void* AddInEntry(const char* className, const char* methodName) const;
  // Entry Class.Method as the type its interface header declares.
  template <AW::AbiName Class, AW::AbiName Method>
  AW::AddInEntryType<Class, Method> Entry() const {
    return reinterpret_cast<AW::AddInEntryType<Class, Method>>(AddInEntry(Class.Text, Method.Text));
  }
  // Entry that must exist; raises otherwise.
  template <AW::AbiName Class, AW::AbiName Method>
  AW::AddInEntryType<Class, Method> RequiredEntry() const {
    auto entry = Entry<Class, Method>();
    if (!entry) RaiseNoEntry(Class.Text, Method.Text);
    return entry;
  }
  // An entry of one type for every class ("NewObject", "DelObject") under a class named at
  // run time.
  template <AW::AbiName Method>
  AW::AddInEntryType<"", Method> EntryOfClass(const char* className) const {
    return reinterpret_cast<AW::AddInEntryType<"", Method>>(AddInEntry(className, Method.Text));
  }
  template <AW::AbiName Method>
  AW::AddInEntryType<"", Method> RequiredEntryOfClass(const char* className) const {
    auto entry = EntryOfClass<Method>(className);
    if (!entry) RaiseNoEntry(className, Method.Text);
    return entry;
  }
  // "AAddIn" text entries copied.
  template <AW::AbiName Method>
  UnicodeString AddInText() const {
    const System::WideChar* text = RequiredEntry<"AAddIn", Method>()(AddIn());
    return text ? UnicodeString(text) : UnicodeString();
  }

  const std::vector<RegisteredClass>& RegisteredClasses() const { return FRegistered; }
  const RegisteredClass* FindClass(const std::string& typeName) const;
  // Form classes the add-in announced (repeats kept, tolerated).
  std::vector<System::TMetaClass*> FormClasses;

  // Twins.
  int32_t NewHandle(std::unique_ptr<CHostObject> object);
  // Raises on a handle the host does not know.
  CHostObject& Object(int32_t handle);
  template <class T>
  T& ObjectAs(int32_t handle) {
    T* object = dynamic_cast<T*>(&Object(handle));
    if (!object) RaiseWrongClass(handle);
    return *object;
  }
  bool HasObject(int32_t handle) const { return FObjects.count(handle) != 0; }
  void ReleaseHandle(int32_t handle);
  int ObjectCount() const { return int(FObjects.size()); }
  std::vector<int32_t> Handles() const;

  // Main form with the host's menus 2, 5, 9, 20, 36.
  Vcl::Forms::TForm* MainForm() const { return FMainForm; }
  Vcl::Menus::TMainMenu* MainMenu() const { return FMainMenu; }
  Vcl::Menus::TMenuItem* HostMenu(int number) const;
  const std::map<int, Vcl::Menus::TMenuItem*>& HostMenus() const { return FMenus; }

  // The last error the "CAddIn" functions report.
  int32_t LastError = 0;
  UnicodeString LastErrorMessage;
  int32_t LastIBErrCode = 0;

  // Text buffers handed to the add-in stay valid until the next call of the same function.
  const System::WideChar* KeepText(const std::string& slot, const UnicodeString& text);

  // Called before Unload by units that keep state outside their twins.
  std::vector<std::function<void()>> OnUnload;
  // Called when the host ends, after its objects are dropped (state such as an open database).
  std::vector<std::function<void()>> OnDestroy;

 private:
  [[noreturn]] static void RaiseNoEntry(const char* className, const char* methodName);
  [[noreturn]] static void RaiseWrongClass(int32_t handle);
  void BuildMainForm();
  void DropObjects();

  static int32_t HostCheckVersion(uint32_t magic, int32_t version);
  static void HostRegisterClass(HostInterface* host, const char* typeName, AW::FactoryFunction factory);
  static int32_t HostGetAddInCID(HostInterface* host, const char* typeName);
  static int32_t HostNewAddInLink(AW::AAddIn* addIn, int32_t context);
  static void* HostGetFunction(const char* className, const char* methodName);
  static HostInterface& NewRecord();

  HostOptions FOptions;
  void* FModule = nullptr;
  std::string FFileName;
  AW::PFN_FUNDA FFunda = nullptr;
  AW::PFN_FUNDA_RO FFundaRO = nullptr;
  // The record lives as long as the process: a module the loader keeps resident after its
  // unload runs its destructors at exit and finds the record disconnected, not freed.
  HostInterface& FRecord = NewRecord();
  HostFunctionTable FTable{};
  int32_t FAddInHandle = 0;
  std::vector<RegisteredClass> FRegistered;
  std::map<int32_t, std::unique_ptr<CHostObject>> FObjects;
  int32_t FNextHandle = 1000;
  Vcl::Forms::TForm* FMainForm = nullptr;
  Vcl::Menus::TMainMenu* FMainMenu = nullptr;
  std::map<int, Vcl::Menus::TMenuItem*> FMenus;
  std::map<std::string, UnicodeString> FTexts;
};

}  // namespace Tavero
