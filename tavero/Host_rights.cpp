#include "tavero/Host_rights.h"

#include "host/Aw_userrights.h"
#include "platform/rtl/Rtl_exception.h"
#include "platform/rtl/Rtl_files.h"
#include "platform/rtl/Rtl_inifiles.h"
#include "tavero/Host.h"

namespace Tavero {

HostRights::HostRights() = default;

HostRights::HostRights(const UnicodeString& fileName) {
  if (!System::Sysutils::FileExists(fileName))
    throw System::Sysutils::Exception(u"Rights file not found: " + fileName);
  ini_ = std::make_unique<System::Inifiles::TMemIniFile>(fileName);
}

HostRights::~HostRights() = default;

bool HostRights::Lookup(const UnicodeString& section, const UnicodeString& exact, const UnicodeString& any) const {
  if (!ini_) return true;
  if (ini_->ValueExists(section, exact)) return ini_->ReadBool(section, exact, true);
  return ini_->ReadBool(section, any, true);
}

bool HostRights::HasPrivilege(const UnicodeString& group, const UnicodeString& right, int action) const {
  const UnicodeString any = group + u"." + right;
  return Lookup(u"Rights", any + u"." + UnicodeString(std::to_string(action).c_str()), any);
}

bool HostRights::HasClassPrivilege(int classNo, int kind) const {
  const UnicodeString any = UnicodeString(std::to_string(classNo).c_str());
  return Lookup(u"Classes", any + u"." + UnicodeString(std::to_string(kind).c_str()), any);
}

// ---------------------------------------------------------------------------
// The host's "CUserRights".
namespace {

struct RightsState {
  CHost* host = nullptr;
  std::unique_ptr<HostRights> rights;
};

RightsState& TheRights() {
  static RightsState state;
  return state;
}

int32_t NewLink(int32_t context, void* obj) {
  return LinkTwin(context, std::make_unique<CHostObject>("CUserRights", obj));
}

void DelLink(int32_t handle) { ReleaseTwin("CUserRights", handle); }

bool HasPrivilege(int32_t handle, const UnicodeString* group, const UnicodeString* right, int32_t action,
                  int32_t fourth) {
  LogCall("CUserRights.HasPrivilege", std::to_string(handle) + " " + (group ? group->ToUtf8() : "") + " " +
                                          (right ? right->ToUtf8() : "") + " " + std::to_string(action) + " " +
                                          std::to_string(fourth));
  if (CHost::Current().Object(handle).ClassName != "CUserRights")
    throw System::Sysutils::Exception(u"CUserRights.HasPrivilege on a handle of another class");
  if (!group || !right) throw System::Sysutils::Exception(u"CUserRights.HasPrivilege without its texts");
  return CurrentRights().HasPrivilege(*group, *right, action);
}

void Install(CHost& host) {
  // A named rights file must exist: the host does not start without it.
  const std::string& file = host.Options().RightsFile;
  TheRights() = RightsState{&host, file.empty() ? std::make_unique<HostRights>()
                                                : std::make_unique<HostRights>(UnicodeString(System::UTF8String(file.c_str())))};
  auto& f = CHostFunctions::Instance();
  f.Add<"CUserRights", "NewLink">(&NewLink);
  f.Add<"CUserRights", "DelLink">(&DelLink);
  f.Add<"CUserRights", "HasPrivilege">(&HasPrivilege);
}

[[maybe_unused]] const bool kInstalled = RegisterHostUnit("CUserRights", &Install);

}  // namespace

const HostRights& CurrentRights() {
  RightsState& state = TheRights();
  if (state.host != &CHost::Current() || !state.rights) throw System::Sysutils::Exception(u"The host has no rights");
  return *state.rights;
}

}  // namespace Tavero
