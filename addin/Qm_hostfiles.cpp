/*
 * Stateless helpers between the add-in and the host's files and records. The definition list goes
 * from the add-in folder through a temporary copy into a CJsonList, and its maps are then copied
 * to the caller's target. Finding and ordering results both rest on one moment computed from date
 * and time.
 */
#include "addin/Qm_hostfiles.h"

#include "host/Aw_addin.h"
#include "host/records/Qhro_all.h"
#include "platform/rtl/Rtl_inifiles.h"
#include "platform/win/Win_files.h"
#include "system/Btl_pathnames.h"

namespace QUORV_M {

namespace {

// UnicodeString counts its characters from 1. The text it's becomes 'it''s', and an empty text
// becomes ''.
UnicodeString Literal(const UnicodeString& text) {
  UnicodeString out = u"'";
  for (int i = 1; i <= text.Length(); ++i) {
    if (text[i] == u'\'') out += u"'";
    out += UnicodeString(text[i]);
  }
  return out + u"'";
}

// The date counts whole days and the time is a fraction of a day: 46000 and 0.5 give 46000.5. An
// entry without a result counts as 0 and so ranks before later dates.
TDateTime MomentOf(const CEI_TRI_ResultWithParameter& r) {
  if (!r.result) return TDateTime(0.0);
  return TDateTime(double(r.result->GetF_DATE()) + double(r.result->GetF_TIME()));
}

}  // namespace

UnicodeString BuildStdMeasuringInsertSql(int id, const UnicodeString& dsgn, const UnicodeString& groupDsgn,
                                         const UnicodeString& acronym, const UnicodeString& unit, bool custom,
                                         int valueType) {
  return UnicodeString(u"INSERT INTO LU_EI_STD_MEASURING (K_ID, F_DSGN, F_GROUP_DSGN, F_ACRONYM, F_UNIT, "
                       u"F_CUSTOM, F_VALUE_TYPE) VALUES (") +
         IntToStr(id) + u", " + Literal(dsgn) + u", " + Literal(groupDsgn) + u", " + Literal(acronym) +
         u", " + Literal(unit) + u", " + (custom ? u"1" : u"0") + u", " + IntToStr(valueType) + u")";
}

void CopyDefinitionMaps(const CJsonList& list, CDefList& target) {
  target.rcdKinds = list.Lists().rcdKinds;
  target.rcdTypes = list.Lists().rcdTypes;
  target.characteristics = list.Lists().characteristics;
  target.equipKinds = list.Lists().equipKinds;
}

bool LoadDefinitionList(CDefList& target) {
  AW::AAddIn* addIn = AW::GetCurrentAddIn();
  if (!addIn) return false;
  UnicodeString source = addIn->GetAddInPath() + u"Data" + PathDelim + u"Def.json";
  UnicodeString copy = BTL::GetTempPathW() + u"QUORVATIX_M" + PathDelim + u"Def.json";
  // CopyFileW is told not to overwrite, so an earlier copy has to go first. It creates no folders
  // either; without the QUORVATIX_M folder no copy appears and the check below returns false.
  if (FileExists(copy)) DeleteFile(copy);
  CopyFileW(source.c_str(), copy.c_str(), TRUE);
  if (!FileExists(copy)) return false;
  CJsonList list(copy);
  if (!list.Load()) return false;
  CopyDefinitionMaps(list, target);
  return true;
}

std::vector<ResultAt> FindResultsByDate(std::vector<CEI_TRI_ResultWithParameter> results, TDateTime moment) {
  std::vector<ResultAt> found;
  // The moments are compared exactly, with no tolerance, so a result one second away is not found.
  for (size_t i = 0; i < results.size(); ++i)
    if (double(MomentOf(results[i])) == double(moment)) found.emplace_back(results[i], int(i));
  return found;
}

// Strictly later, so equal moments give false, as std::sort requires; used there it puts the
// latest result first.
bool IsLaterResult(CEI_TRI_ResultWithParameter a, CEI_TRI_ResultWithParameter b) {
  return double(MomentOf(a)) > double(MomentOf(b));
}

UnicodeString GetUserIniFolder() { return BTL::GetUserIniPath(); }

bool ShowWarningAfterCancel() {
  System::Inifiles::TIniFile ini(GetUserIniFolder() + u"qh.ini");
  UnicodeString value = ini.ReadString(u"OPTIONS", u"ShowWarningAfterCancel", u"FALSE");
  return UpperCase(Trim(value)) == u"TRUE";
}

AnsiString GetAttributeValue(const UnicodeString& name, const XML::CAttributes& attributes) {
  const XML::CAttribute* a = attributes.Find(name);
  return a ? AnsiString(a->GetValue()) : AnsiString();
}

}  // namespace QUORV_M
