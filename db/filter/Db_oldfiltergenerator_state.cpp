/*
 * Keeps an ordered list of filter conditions, in which an OR join closes a group, and stores the
 * list in an ini-style settings object. An AND row is spread over the groups as copies that share
 * one fresh group number, and removal later uses that number to find the copies again. Adding and
 * removing both hand joins to a neighbouring row, so the text before and after a group still reads
 * correctly. Saving checks the owner's privilege before it touches a section, then writes "Main"
 * and one numbered section per row. Loading replaces the list and converts lookup keys through the
 * adjustment when one is passed.
 */
#include "db/filter/Db_oldfiltergenerator_state.h"

#include <algorithm>
#include <memory>

#include "base/Btl_str_utilitiesw.h"
#include "db/datasets/Db_fieldsupplier.h"
#include "db/rights/Ur_dbprivileges.h"
#include "io/Btl_ini_inifileex.h"
#include "platform/rtl/Rtl_numbers.h"
#include "platform/rtl/Rtl_strings.h"
#include "platform/rtl/Rtl_strutils.h"

namespace DB {

using System::Classes::TStringList;

namespace {

const char16_t* const kLanguageNames = u"LanguageNames";

// Text that is not a number gives key 0, so the adjustment is still called, with 0 as its key.
int64_t KeyOf(const System::UnicodeString& text) { return BTL::StrToInt64Def(text.Trim(), 0); }

}  // namespace

COldFilterGeneratorState::COldFilterGeneratorState(const UnicodeString& viewField, const UnicodeString& fieldLabel,
                                                   const UnicodeString& opLabel, int expType,
                                                   const UnicodeString& value, int itemIndexValue,
                                                   const UnicodeString& joinLabel)
    : ViewField(viewField),
      FieldLabel(fieldLabel),
      OpLabel(opLabel),
      ExpType(expType),
      Value(value),
      ItemIndexValue(itemIndexValue),
      JoinLabel(joinLabel) {}

COldFilterGeneratorState::COldFilterGeneratorState(const COldFilterGeneratorState& other, int groupId)
    : COldFilterGeneratorState(other) {
  // A delegating constructor takes no further initialisers, so the number is set after the copy.
  GroupId = groupId;
}

void COldFilterGeneratorState::Write(BTL::AIni& ini, AFilterGenerator_LookupAdjustment* adjustment) const {
  ini.WriteInt("GroupId", GroupId);
  ini.WriteString("ViewField", ViewField);
  ini.WriteString("FieldLabel", FieldLabel);
  ini.WriteString("OpLabel", OpLabel);
  ini.WriteInt("ExpType", ExpType);
  ini.WriteString("Value", Value);
  ini.WriteInt("ItemIndexValue", ItemIndexValue);
  ini.WriteString("JoinLabel", JoinLabel);
  ini.WriteString("JoinOp", JoinOp);
  ini.WriteString("FieldName", FieldName);
  ini.WriteString("FieldValue", FieldValue);
  ini.WriteString("CmpOp", CmpOp);
  // A negative tag is stored as 0: -5 in memory becomes 0 in the file, while the row itself keeps
  // -5.
  ini.WriteInt("AddInTag", AddInTag < 0 ? 0 : AddInTag);
  // The plain FieldValue is already written above, so a later load without secondary values still
  // has a key to use.
  if (adjustment && IsLookupRow()) {
    UnicodeString secondary;
    adjustment->KeyToSecondaryKeyValues(ViewField, secondary, KeyOf(FieldValue));
    ini.WriteCommaText("SecondaryKeyValues", secondary);
  }
}

void COldFilterGeneratorState::Read(BTL::AIni& ini, AFilterGenerator_LookupAdjustment* adjustment) {
  GroupId = ini.ReadInt("GroupId", 0);
  ViewField = ini.ReadString("ViewField", "");
  JoinOp = ini.ReadString("JoinOp", "");
  FieldName = ini.ReadString("FieldName", "");
  FieldValue = ini.ReadString("FieldValue", "");
  CmpOp = ini.ReadString("CmpOp", "");
  FieldLabel = ini.ReadString("FieldLabel", "");
  OpLabel = ini.ReadString("OpLabel", "");
  ExpType = ini.ReadInt("ExpType", ofctNone);
  Value = ini.ReadString("Value", "");
  ItemIndexValue = ini.ReadInt("ItemIndexValue", 0);
  JoinLabel = ini.ReadString("JoinLabel", "");
  AddInTag = ini.ReadInt("AddInTag", 0);
  // This has to follow the reads above: IsLookupRow compares ViewField with FieldName, and
  // FieldValue supplies the stored key.
  if (adjustment && IsLookupRow()) {
    const UnicodeString secondary = ini.ReadCommaText("SecondaryKeyValues", "");
    if (!secondary.IsEmpty()) {
      // The stored key goes along with the secondary values, and the answer replaces both texts:
      // stored 7, answer 42, gives "42" in FieldValue and in Value.
      const int64_t key = adjustment->SecondaryKeyValuesToKey(ViewField, secondary, KeyOf(FieldValue));
      FieldValue = System::Sysutils::IntToStr(key);
      Value = FieldValue;
    }
  }
}

bool COldFilterGeneratorState::IsSameCondition(const COldFilterGeneratorState& other) const {
  if (ExpType != other.ExpType || FieldName != other.FieldName || CmpOp != other.CmpOp) return false;
  switch (ExpType) {
    case ofctValue:
    case ofctLookup:
      return FieldValue == other.FieldValue;
    case ofctIgnoreCase:
      // Upper-casing covers letters beyond ASCII, so "mü" equals "MÜ".
      return System::Sysutils::AnsiUpperCase(FieldValue) == System::Sysutils::AnsiUpperCase(other.FieldValue);
    default:
      return true;
  }
}

COldFilterGeneratorStates::COldFilterGeneratorStates() : OwnerUserNo(GetCurUserNo()) {}

// OwnerUserNo is left as it is; Load sets it afterwards from the file.
void COldFilterGeneratorStates::Clear() {
  clear();
  GroupIdGen = 0;
}

// Walks the rows and puts a copy at the end of each group that lacks the condition. Adding X AND
// to "A OR B AND" gives "A AND X OR B AND X AND", both copies carrying the same group number.
void COldFilterGeneratorStates::AddToGroups(const CState& state) {
  if (state.JoinOp.UpperCase() == u"OR") {
    push_back(CState(state, 0));
    return;
  }
  ++GroupIdGen;
  // A separate copy stays valid while insert moves the rows about.
  const CState grouped(state, GroupIdGen);
  int inserted = 0;
  bool groupHoldsIt = false;
  size_t n = size();
  for (size_t k = 0; k < n; ++k) {
    CState& row = (*this)[k];
    if (row.IsSameCondition(grouped)) groupHoldsIt = true;
    // The last row closes a group without an OR only if an earlier group received a copy. A list
    // without any OR therefore falls through to the plain append below.
    const bool endsGroup = row.JoinOp.UpperCase() == u"OR" || (k == n - 1 && inserted > 0);
    if (!endsGroup) continue;
    if (!groupHoldsIt) {
      CState copy(grouped);
      // The copy must take the row's join before the row gets the new one: "A OR" plus X AND
      // becomes "A AND", "X OR".
      copy.CopyJoin(row);
      row.CopyJoin(grouped);
      // The insert may reallocate the vector, so the reference row must not be used after this
      // point.
      insert(begin() + static_cast<std::ptrdiff_t>(k + 1), copy);
      ++inserted;
      ++n;
      // Steps over the copy just inserted, so the next pass starts at the first row of the next
      // group.
      ++k;
    }
    groupHoldsIt = false;
  }
  if (inserted == 0) {
    // No row carries the new number, so it is given back and the appended row gets 0, meaning no
    // group.
    --GroupIdGen;
    push_back(CState(state, 0));
  }
}

void COldFilterGeneratorStates::DropLastGroup() {
  if (empty()) return;
  const int group = back().GroupId;
  if (group == 0) {
    pop_back();
    return;
  }
  // Going backwards keeps the lower indexes valid after an erase and lets a join travel past
  // several removed neighbours. Dropping X from "A AND X OR" leaves "A OR".
  for (size_t k = size(); k-- > 0;) {
    if ((*this)[k].GroupId != group) continue;
    if (k > 0) (*this)[k - 1].CopyJoin((*this)[k]);
    erase(begin() + static_cast<std::ptrdiff_t>(k));
  }
}

void COldFilterGeneratorStates::Write(BTL::AIni& ini, AFilterGenerator_LookupAdjustment* adjustment) const {
  CheckDbFilterPrivilege(dbfSaveFilter, OwnerUserNo);
  // The saved-filter manager keeps the display names beside the rows.
  {
    std::unique_ptr<TStringList> sections(new TStringList());
    ini.ReadSections(sections.get());
    // The names were collected beforehand, so erasing does not disturb the loop.
    for (int i = 0; i < sections->Count(); ++i)
      if (!System::Sysutils::SameText(sections->Strings(i), kLanguageNames)) ini.EraseSection(sections->Strings(i));
  }
  ini.setSection(u"Main");
  ini.WriteInt("Version", 1);
  ini.WriteInt("OwnerUserNo", OwnerUserNo);
  ini.WriteInt("GroupIdGen", GroupIdGen);
  ini.WriteInt("Count", int(size()));
  for (size_t i = 0; i < size(); ++i) {
    ini.setSection(System::Sysutils::IntToStr(int(i)));
    (*this)[i].Write(ini, adjustment);
  }
  ini.Save();
}

void COldFilterGeneratorStates::Save(const UnicodeString& fileName,
                                     AFilterGenerator_LookupAdjustment* adjustment) const {
  // Write checks again; checking here as well refuses before the settings object is even created.
  CheckDbFilterPrivilege(dbfSaveFilter, OwnerUserNo);
  BTL::CIniFileEx ini(fileName);
  Write(ini, adjustment);
}

void COldFilterGeneratorStates::Save(BTL::AIni& ini, AFilterGenerator_LookupAdjustment* adjustment) const {
  Write(ini, adjustment);
}

void COldFilterGeneratorStates::SaveAs(const UnicodeString& fileName, AFilterGenerator_LookupAdjustment* adjustment) {
  // The owner changes first because Save checks the privilege against OwnerUserNo.
  OwnerUserNo = GetCurUserNo();
  Save(fileName, adjustment);
}

bool COldFilterGeneratorStates::Load(const UnicodeString& fileName, AFilterGenerator_LookupAdjustment* adjustment) {
  BTL::CIniFileEx ini(fileName);
  return Load(ini, adjustment);
}

bool COldFilterGeneratorStates::Load(BTL::AIni& ini, AFilterGenerator_LookupAdjustment* adjustment) {
  // Tested before Clear, so that a missing file leaves the current rows alone.
  if (!ini.FileExists()) return false;
  ini.Load();
  Clear();
  ini.setSection(u"Main");
  ini.ReadInt("Version", 1);
  OwnerUserNo = ini.ReadInt("OwnerUserNo", 0);
  GroupIdGen = ini.ReadInt("GroupIdGen", 0);
  const int count = ini.ReadInt("Count", 0);
  // The row sections 0 .. Count-1 that exist, in order; a gap is skipped. Taken from the
  // file's sections so that a large Count costs nothing.
  std::vector<int> rows;
  {
    std::unique_ptr<TStringList> sections(new TStringList());
    ini.ReadSections(sections.get());
    for (int i = 0; i < sections->Count(); ++i) {
      const UnicodeString name = sections->Strings(i);
      int no = 0;
      // Converting the number back rejects spellings such as "01", which setSection("1") would not
      // address.
      if (System::Sysutils::TryStrToInt(name, no) && no >= 0 && no < count && System::Sysutils::IntToStr(no) == name)
        rows.push_back(no);
    }
  }
  // File order need not be numeric, and a repeated section name must not give the row twice.
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  for (int no : rows) {
    ini.setSection(System::Sysutils::IntToStr(no));
    CState state;
    state.Read(ini, adjustment);
    push_back(state);
  }
  return true;
}

void COldFilterGeneratorStates::RefreshLabels(CFieldSupplier& supplier) {
  for (CState& state : *this) {
    const UnicodeString label = supplier.GetFieldLabelByName(state.ViewField);
    // An empty label from the supplier must not wipe the one stored with the row.
    if (!label.IsEmpty()) state.FieldLabel = label;
  }
}

}  // namespace DB
