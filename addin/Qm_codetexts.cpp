/*
 * Turns numeric codes into texts and tests texts against fixed sets. Measuring codes go through a
 * table of runs to a text id and then to Ci18nDB; GetMeasuringText turns to a record of the host
 * database when that gives no text. Node types index a plain array and take their texts from
 * Ci18n. In both lookups id 0 means no name and becomes an empty string.
 */
#include "addin/Qm_codetexts.h"

#include <memory>

#include "addin/Qm_constants.h"
#include "addin/Qm_i18n.h"
#include "host/records/Qhro_database.h"
#include "host/records/Qhro_ei_reports.h"
#include "host/ro/Aw_rokey.h"

namespace QUORV_M {

namespace {

// Codes from..to map in order to the ids from firstId on.
struct CodeRun {
  int from;
  int to;
  int firstId;
};

// Both ends of a run are inclusive and the runs do not overlap, so their order does not affect the
// result; a new run must keep to that. 70000 and 70001 are separate runs because their ids
// descend: 700020017, then 700020016.
constexpr CodeRun kMeasuringRuns[] = {
    {30000, 30002, 700020001},     {50000, 50002, 700020004},     {50005, 50007, 700020007},
    {60000, 60005, 700020010},     {70000, 70000, 700020017},     {70001, 70001, 700020016},
    {70002, 70002, 700020032},     {70003, 70006, 700020047},     {70100, 70113, 700020018},
    {70200, 70213, 700020033},     {80002, 80004, 700020051},     {81000, 81004, 700020054},
    {81006, 81006, 700020059},     {82000, 82004, 700020060},     {90000, 90004, 700020065},
    {100000, 100002, 700020074},   {100100, 100111, 700020077},   {100150, 100150, 700020089},
    {110000, 110000, 700020090},   {120000, 120006, 700020091},   {121000, 121000, 700020098},
    {130000, 130003, 700020070},   {1000000, 1000017, 700020099}, {1000018, 1000021, 700020206},
    {9000000, 9000000, 700020117}, {9000003, 9000004, 700020118}, {9000006, 9000006, 700020120},
    {9000009, 9000009, 700020121}, {9000012, 9000012, 700020122},
};

// By node type 0..15; 0: no name.
constexpr int kNodeTypeIds[] = {0,         300030060, 300030409, 300030401, 300030402, 300030403,
                                300030410, 300030404, 0,         300030408, 300030411, 300030412,
                                300030413, 300030414, 300030420, 300030421};

constexpr int kStdMeasuringClass = 161;

template <size_t N>
bool IsMember(const WideChar* const (&set)[N], const UnicodeString& text) {
  for (const WideChar* member : set)
    if (text == member) return true;
  return false;
}

}  // namespace

int MeasuringCodeTextId(int code) {
  // 60003 lies three steps into the run from 60000 and gives 700020010 + 3 = 700020013. 50003
  // falls between two runs and gives 0.
  for (const CodeRun& run : kMeasuringRuns)
    if (code >= run.from && code <= run.to) return run.firstId + (code - run.from);
  return 0;
}

UnicodeString MeasuringCodeText(int code) {
  int id = MeasuringCodeTextId(code);
  return id ? Ci18nDB().GetString(id) : UnicodeString();
}

UnicodeString GetMeasuringText(int code) {
  UnicodeString text = MeasuringCodeText(code);
  if (!text.IsEmpty()) return text;
  try {
    auto database = std::make_unique<QHRO::AwCDatabase>(0);
    AW::CRoKey key;
    key << code;
    AW::CRoFieldNos fieldNos;
    fieldNos << 0;
    AW::ARoObject* record = database->LoadRecord(static_cast<QHRO::EClass>(kStdMeasuringClass), key, fieldNos);
    if (!record) return UnicodeString();
    // The typed getter serves the expected record class; a record of another class is read by
    // field name instead.
    if (auto* measuring = dynamic_cast<QHRO::AwCEI_LuStdMeasuring*>(record)) return measuring->GetF_DSGN();
    return record->GetAString(record->GetFieldNo(u"F_DSGN"));
  } catch (System::Sysutils::Exception& e) {
    // Callers get a plain Exception with the message alone, whichever derived type was thrown
    // above.
    throw System::Sysutils::Exception(e.Message);
  }
}

int NodeTypeTextId(unsigned nodeType) {
  // The unsigned index needs only the upper check: 16 gives 0, and so does a negative value
  // converted on the way in. Type 8 lies inside the table but has no name.
  return nodeType < std::size(kNodeTypeIds) ? kNodeTypeIds[nodeType] : 0;
}

UnicodeString NodeTypeText(unsigned nodeType) {
  int id = NodeTypeTextId(nodeType);
  return id ? Ci18n().GetString(id) : UnicodeString();
}

bool IsQ724Characteristic(const UnicodeString& text) { return IsMember(cQ724Characteristics, text); }
bool IsQ710Characteristic(const UnicodeString& text) { return IsMember(cQ710Characteristics, text); }
bool IsKnownRcdType(const UnicodeString& text) { return IsMember(cRcdTypes, text); }
bool IsKnownRcdKind(const UnicodeString& text) { return IsMember(cRcdKinds, text); }
bool IsKnownRatedCurrent(const UnicodeString& text) { return IsMember(cRatedCurrents, text); }

}  // namespace QUORV_M
