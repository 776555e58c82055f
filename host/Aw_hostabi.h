// The binary interface between the host application and the add-in (x86-64): the hand-shake
// record, its two function tables, and the function types of the entries and host functions.
// Field order and the widths of non-pointer fields are fixed; pointers and UnicodeString
// objects take their native size. Both sides include this header; the host reaches the
// add-in only through FUNDA, FUNDA_RO and the add-in function table.
//
// Host functions and add-in entries cross as untyped pointers looked up by class and method
// name. The type of each name is declared once, in the interface header of its class
// (AW_HOST_FUNCTION, AW_ADDIN_ENTRY): the side that defines a function registers it through
// that type and the side that calls it gets the pointer as that type, so both agree.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/Platform.h"

namespace AW {
class AAddIn;
}

struct HostInterface;

namespace AW {

using System::NativeInt;
using System::UnicodeString;
using System::WideChar;

constexpr uint32_t kHandshakeMagic = 0x53462B41;  // "A+FS"
constexpr int32_t kInterfaceVersion = 1100;
// The add-in's database definition number, written by FUNDA_RO.
constexpr int32_t kAddInDBDefNo = 11904;
constexpr std::size_t kAddInDBDefNoOffset = 40;

// A class or method name of the interface as a template argument.
template <std::size_t N>
struct AbiName {
  char Text[N];
  constexpr AbiName(const char (&text)[N]) {
    for (std::size_t i = 0; i < N; ++i) Text[i] = text[i];
  }
};

// The type of host function Class.Method and of add-in entry Class.Method. A name that no
// interface header declares has no type: registering or calling it does not compile.
template <AbiName Class, AbiName Method>
struct HostFunctionOf;
template <AbiName Class, AbiName Method>
using HostFunctionType = typename HostFunctionOf<Class, Method>::Type;
template <AbiName Class, AbiName Method>
struct AddInEntryOf;
template <AbiName Class, AbiName Method>
using AddInEntryType = typename AddInEntryOf<Class, Method>::Type;

// Declares the type of a host function or an add-in entry (inside namespace AW).
#define AW_HOST_FUNCTION(CLASS, METHOD, TYPE) \
  template <>                                 \
  struct HostFunctionOf<CLASS, METHOD> {      \
    using Type = TYPE;                        \
  }
#define AW_ADDIN_ENTRY(CLASS, METHOD, TYPE) \
  template <>                               \
  struct AddInEntryOf<CLASS, METHOD> {      \
    using Type = TYPE;                      \
  }

// A class factory: host handle in, new add-in object out.
using FactoryFunction = void* (*)(int32_t handle);

// The host function table.
using PFN_CheckVersion = int32_t (*)(uint32_t magic, int32_t version);
using PFN_RegisterClass = void (*)(HostInterface* host, const char* typeName, FactoryFunction factory);
using PFN_GetAddInCID = int32_t (*)(HostInterface* host, const char* typeName);
using PFN_NewAddInLink = int32_t (*)(AAddIn* addIn, int32_t context);
using PFN_GetFunction = void* (*)(const char* className, const char* methodName);

// The two exports.
using PFN_FUNDA = void (*)(HostInterface* host);
using PFN_FUNDA_RO = void (*)(void* record);

}  // namespace AW

struct HostFunctionTable {
  AW::PFN_CheckVersion CheckVersion;
  AW::PFN_RegisterClass RegisterClass;
  AW::PFN_GetAddInCID GetAddInCID;
  AW::PFN_NewAddInLink NewAddInLink;
  AW::PFN_GetFunction GetFunction;
};

struct AddInFunctionTable {
  AW::PFN_GetFunction GetFunction;
};

struct HostInterface {
  char HostReserved[8];                 // the host's own
  System::UnicodeString HostText;       // the host's
  int32_t HostContext;                  // the host's
  HostFunctionTable* HostFunctions;     // the host's
  uint32_t Magic;                       // written by the add-in
  int32_t InterfaceVersion;             // written by the add-in
  System::UnicodeString AddInName;      // assigned by the add-in
  AW::AAddIn* AddIn;                    // written by the add-in
  AddInFunctionTable* AddInFunctions;   // written by the add-in
};

// The host record FUNDA_RO is given: the host's own fields around the add-in's database
// definition number, the only field the add-in writes.
struct HostRoRecord {
  unsigned char HostFields[40];
  int32_t AddInDBDefNo;
  unsigned char MoreHostFields[20];
};
static_assert(offsetof(HostRoRecord, AddInDBDefNo) == AW::kAddInDBDefNoOffset);

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(sizeof(System::UnicodeString) == 32);
static_assert(offsetof(HostInterface, HostReserved) == 0);
static_assert(offsetof(HostInterface, HostText) == 8);
static_assert(offsetof(HostInterface, HostContext) == 40);
static_assert(offsetof(HostInterface, HostFunctions) == 48);
static_assert(offsetof(HostInterface, Magic) == 56);
static_assert(offsetof(HostInterface, InterfaceVersion) == 60);
static_assert(offsetof(HostInterface, AddInName) == 64);
static_assert(offsetof(HostInterface, AddIn) == 96);
static_assert(offsetof(HostInterface, AddInFunctions) == 104);
static_assert(sizeof(HostInterface) == 112);
static_assert(offsetof(HostFunctionTable, GetFunction) == 4 * sizeof(void*));
static_assert(sizeof(AddInFunctionTable) == sizeof(void*));
#pragma GCC diagnostic pop

namespace AW {

// Entries of class "AAddIn": the add-in object first.
namespace AddInEntry {
using Void = void (*)(AAddIn* obj);
using Text = const WideChar* (*)(AAddIn* obj);
using Int64 = int64_t (*)(AAddIn* obj);
using Bool = bool (*)(AAddIn* obj);
using Int1 = int32_t (*)(AAddIn* obj, NativeInt a);
using Int2 = int32_t (*)(AAddIn* obj, NativeInt a, NativeInt b);
using Int3 = int32_t (*)(AAddIn* obj, NativeInt a, NativeInt b, NativeInt c);
using Int4 = int32_t (*)(AAddIn* obj, NativeInt a, NativeInt b, NativeInt c, NativeInt d);
using CommandLine64 = int32_t (*)(AAddIn* obj, NativeInt a, int64_t* result);
using Void1 = void (*)(AAddIn* obj, NativeInt a);
using Void4 = void (*)(AAddIn* obj, NativeInt a, NativeInt b, NativeInt c, NativeInt d);
using VoidBool = void (*)(AAddIn* obj, bool value);
using ReceiveFrom = int32_t (*)(AAddIn* obj, NativeInt a, UnicodeString* request, NativeInt c);
}  // namespace AddInEntry

// The standard entries of the proxy classes, and the ones of menu items and results.
namespace ProxyEntry {
using NewObject = void* (*)(int32_t handle);
using DelObject = void (*)(void* obj);
using Click = void (*)(void* obj);
using Version = int32_t (*)(void* obj);
using TransferBuffer = int32_t (*)(void* obj, const void* data);
}  // namespace ProxyEntry

// Host functions. "CAddIn" ones take the host context first, the others the object's handle;
// "NewLink" takes the host context and the add-in object.
namespace HostFn {
using NewLink = int32_t (*)(int32_t context, void* obj);
using DelLink = void (*)(int32_t handle);
// "CAddIn"
using Text = const WideChar* (*)(int32_t context);
using MessageBox2 = int32_t (*)(int32_t context, const WideChar* text, const WideChar* caption, int32_t flags);
using IB_ErrorMessageDlg = void (*)(int32_t context, const WideChar* text, int32_t code);
using Int = int32_t (*)(int32_t context);
using RegisterFormClass = void (*)(int32_t context, System::TMetaClass* formClass);
// "CMenuItem"
using InsertIn = void (*)(int32_t handle, int32_t menu, int32_t position);
using Add = void (*)(int32_t handle, int32_t child);
using GetMenuItem = void* (*)(int32_t handle);
using GetOwner = int32_t (*)(int32_t handle);
using SetCommand = void (*)(int32_t handle, int32_t command);
using GetCommand = int32_t (*)(int32_t handle);
using SetCaption = void (*)(int32_t handle, const WideChar* caption);
using SetEnabled = void (*)(int32_t handle, bool enabled);
}  // namespace HostFn

// "NewLink" and "DelLink" have one type for every class, as have the standard entries
// "NewObject" and "DelObject".
template <AbiName Class>
struct HostFunctionOf<Class, "NewLink"> {
  using Type = HostFn::NewLink;
};
template <AbiName Class>
struct HostFunctionOf<Class, "DelLink"> {
  using Type = HostFn::DelLink;
};
template <AbiName Class>
struct AddInEntryOf<Class, "NewObject"> {
  using Type = ProxyEntry::NewObject;
};
template <AbiName Class>
struct AddInEntryOf<Class, "DelObject"> {
  using Type = ProxyEntry::DelObject;
};

AW_HOST_FUNCTION("CAddIn", "GetAppTitle", HostFn::Text);
AW_HOST_FUNCTION("CAddIn", "GetAppVersionNo", HostFn::Text);
AW_HOST_FUNCTION("CAddIn", "GetEmployeeNo", HostFn::Text);
AW_HOST_FUNCTION("CAddIn", "GetAddInFileName", HostFn::Text);
AW_HOST_FUNCTION("CAddIn", "GetAddInFileNameWithoutExt", HostFn::Text);
AW_HOST_FUNCTION("CAddIn", "GetAddInPath", HostFn::Text);
AW_HOST_FUNCTION("CAddIn", "GetLogPath", HostFn::Text);
AW_HOST_FUNCTION("CAddIn", "GetLastErrorMessage", HostFn::Text);
AW_HOST_FUNCTION("CAddIn", "MessageBox2", HostFn::MessageBox2);
AW_HOST_FUNCTION("CAddIn", "IB_ErrorMessageDlg", HostFn::IB_ErrorMessageDlg);
AW_HOST_FUNCTION("CAddIn", "GetLastError", HostFn::Int);
AW_HOST_FUNCTION("CAddIn", "GetLastIB_ErrCode", HostFn::Int);
AW_HOST_FUNCTION("CAddIn", "RegisterFormClass", HostFn::RegisterFormClass);
AW_HOST_FUNCTION("CMenuItem", "InsertIn", HostFn::InsertIn);
AW_HOST_FUNCTION("CMenuItem", "Add", HostFn::Add);
AW_HOST_FUNCTION("CMenuItem", "GetMenuItem", HostFn::GetMenuItem);
AW_HOST_FUNCTION("CMenuItem", "GetOwner", HostFn::GetOwner);
AW_HOST_FUNCTION("CMenuItem", "SetCommand", HostFn::SetCommand);
AW_HOST_FUNCTION("CMenuItem", "GetCommand", HostFn::GetCommand);
AW_HOST_FUNCTION("CMenuItem", "SetCaption", HostFn::SetCaption);
AW_HOST_FUNCTION("CMenuItem", "SetEnabled", HostFn::SetEnabled);

AW_ADDIN_ENTRY("AAddIn", "Init", AddInEntry::Void);
AW_ADDIN_ENTRY("AAddIn", "AfterInit", AddInEntry::Void);
AW_ADDIN_ENTRY("AAddIn", "BeforeDelete", AddInEntry::Void);
AW_ADDIN_ENTRY("AAddIn", "GetAddInName", AddInEntry::Text);
AW_ADDIN_ENTRY("AAddIn", "GetGroupName", AddInEntry::Text);
AW_ADDIN_ENTRY("AAddIn", "GetCaption", AddInEntry::Text);
AW_ADDIN_ENTRY("AAddIn", "GetVersionNo", AddInEntry::Int64);
AW_ADDIN_ENTRY("AAddIn", "GetVersionText", AddInEntry::Text);
AW_ADDIN_ENTRY("AAddIn", "GetCopyrightText", AddInEntry::Text);
AW_ADDIN_ENTRY("AAddIn", "DoCommandLine", AddInEntry::Int1);
AW_ADDIN_ENTRY("AAddIn", "DoCommandLine64", AddInEntry::CommandLine64);
AW_ADDIN_ENTRY("AAddIn", "DoCommandLineEx", AddInEntry::Int2);
AW_ADDIN_ENTRY("AAddIn", "DoJSONCommand", AddInEntry::Int2);
AW_ADDIN_ENTRY("AAddIn", "DoXMLCommand", AddInEntry::Int2);
AW_ADDIN_ENTRY("AAddIn", "HasHelp", AddInEntry::Bool);
AW_ADDIN_ENTRY("AAddIn", "ExecuteHelp", AddInEntry::Void1);
AW_ADDIN_ENTRY("AAddIn", "HasOptionsDialog", AddInEntry::Bool);
AW_ADDIN_ENTRY("AAddIn", "ExecuteOptionsDialog", AddInEntry::Void);
AW_ADDIN_ENTRY("AAddIn", "HasTesterDetection", AddInEntry::Bool);
AW_ADDIN_ENTRY("AAddIn", "ExecuteTableAddInDialog", AddInEntry::Int4);
AW_ADDIN_ENTRY("AAddIn", "ExecuteRecordAddInDialog", AddInEntry::Int4);
AW_ADDIN_ENTRY("AAddIn", "OnOpenDB", AddInEntry::Void);
AW_ADDIN_ENTRY("AAddIn", "OnCloseDB", AddInEntry::Void);
AW_ADDIN_ENTRY("AAddIn", "OnOpenDialog", AddInEntry::Void1);
AW_ADDIN_ENTRY("AAddIn", "OnShowStartDialog", AddInEntry::VoidBool);
AW_ADDIN_ENTRY("AAddIn", "OnCloseDialog", AddInEntry::Void1);
AW_ADDIN_ENTRY("AAddIn", "OnDialogEvent", AddInEntry::Void4);
AW_ADDIN_ENTRY("AAddIn", "OnReceiveFrom", AddInEntry::ReceiveFrom);
AW_ADDIN_ENTRY("AAddIn", "OnReceiveFromModule", AddInEntry::Int4);
AW_ADDIN_ENTRY("AAddIn", "OnReceiveFromPrintModule", AddInEntry::Int3);
AW_ADDIN_ENTRY("CMenuItem", "Click", ProxyEntry::Click);
AW_ADDIN_ENTRY("CResults", "GetVersion", ProxyEntry::Version);
AW_ADDIN_ENTRY("CResults", "GetTransferBuffer", ProxyEntry::TransferBuffer);
AW_ADDIN_ENTRY("CEvalItems", "GetVersion", ProxyEntry::Version);

}  // namespace AW
