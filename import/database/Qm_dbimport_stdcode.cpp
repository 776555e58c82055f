// The host's standard measuring code of a tester result, from the measuring function, the
// result's variable, the factor code and the conductor code.
#include <initializer_list>

#include "import/database/Qm_dbimport.h"

namespace QUORV_M {

namespace {

using Texts = std::initializer_list<const char16_t*>;

// Pos counts from 1 and gives 0 when the part is absent, so > 0 means "contains" and a hit at the
// very start counts as well. The comparison is case-sensitive; it relies on GetStdMeasuringCode
// having raised both texts to upper case.
bool Has(const UnicodeString& text, const char16_t* part) { return text.Pos(part) > 0; }

bool HasAny(const UnicodeString& text, Texts parts) {
  for (const char16_t* part : parts)
    if (Has(text, part)) return true;
  return false;
}

// The three spellings of the rated residual voltage: plain, as the 8-bit texts carry the
// delta, and with the delta.
const Texts kUIdn = {u"UIDN", u"UI?N", u"UI\u0394N"};

// Conductor codes 1 to 13 (L-PE ... L+N-PE) in the tables of insulation resistance (R),
// insulation test voltage (U) and voltage against PE (P).
constexpr int32_t kTableR[13] = {70107, 70108, 70109, 70110, 70105, 70106, 70111,
                                 70112, 70113, 70102, 70104, 70103, 1000009};
constexpr int32_t kTableU[13] = {70207, 70208, 70209, 70210, 70205, 70206, 70211,
                                 70212, 70213, 70202, 70204, 70203, 1000010};
// Codes repeat here, unlike in the other two tables: conductors 1, 6 and 13 share 100101, so a
// code from this table does not lead back to a single conductor.
constexpr int32_t kTableP[13] = {100101, 100106, 100107, 100108, 100102, 100101, 100109,
                                 100110, 100111, 100103, 100105, 100104, 100101};

// Conductor codes count from 1 and the array from 0, hence the subtraction. With kTableR,
// conductor 10 reads index 9 and gives 70102; 0 or 14 gives the caller's fallback. The reference
// to an array of 13 keeps a table of another length from compiling.
int32_t ByConductor(const int32_t (&table)[13], int32_t conductor, int32_t otherwise) {
  return conductor >= 1 && conductor <= 13 ? table[conductor - 1] : otherwise;
}

// A conductor named in the variable beats the conductor argument: "RISO LPE" with conductor 10
// gives 70107, not 70102. Only a variable that names none goes on to the lookup by argument.
int32_t Insulation(const UnicodeString& v, int32_t conductor) {
  // Conductors named in the variable, in the order they are tried.
  struct Named {
    const char16_t* text;
    int32_t conductor;
  };
  static const Named named[] = {{u"LPE", 1}, {u"L1PE", 2}, {u"L2PE", 3}, {u"L3PE", 4}, {u"NPE", 5}};
  for (const Named& n : named) {
    if (!Has(v, n.text)) continue;
    if (Has(v, u"RISO")) return kTableR[n.conductor - 1];
    if (Has(v, u"UISO")) return kTableU[n.conductor - 1];
    // The name has decided, so the lookup by argument below must not run: "RLPE" contains "LPE"
    // but neither RISO nor UISO and ends with 0.
    return 0;
  }
  if (Has(v, u"RISO")) return ByConductor(kTableR, conductor, 0);
  if (Has(v, u"UISO")) return ByConductor(kTableU, conductor, 0);
  return 0;
}

// The signed spellings come before plain RLO because they contain it; the other way round "RLO+"
// would give 30000. OFFSET counts only beside RLO- or where no RLO stands in the text.
int32_t LowOhm(const UnicodeString& v) {
  if (Has(v, u"RLO+")) return 1000011;
  if (Has(v, u"RLO-")) return Has(v, u"OFFSET") ? 1000000 : 1000012;
  if (Has(v, u"RLO")) return 30000;
  if (Has(v, u"OFFSET")) return 1000000;
  // A single letter matches many texts, so this test has to stay behind the longer ones.
  if (Has(v, u"I")) return 130000;
  return 0;
}

// The first rule found in the text wins, so the short texts F and TA stand last. TA gives the
// fixed 81000 here; the factor code is not passed in, unlike in the IDN branch of Code.
int32_t Imd(const UnicodeString& v) {
  struct Rule {
    const char16_t* text;
    int32_t code;
  };
  static const Rule rules[] = {{u"RLPE", 70107},    {u"UL1PE", 100106},       {u"UL2PE", 100107},
                               {u"UL1L2", 100103},  {u"ILPE", 1000005},       {u"IMD DAUER", 1000001},
                               {u"F", 100001},      {u"TA", 81000}};
  for (const Rule& r : rules)
    if (Has(v, r.text)) return r.code;
  return 0;
}

int32_t LineImpedance(const UnicodeString& v, int32_t conductor) {
  if (Has(v, u"ZLN")) {
    // The offset goes before the conductor: "ZLN OFFSET" with conductor 7 gives 1000000, while
    // "ZLN" with 7 gives 60003.
    if (Has(v, u"OFFSET")) return 1000000;
    switch (conductor) {
      case 7: return 60003;
      case 8: return 60004;
      case 9: return 60005;
      default: return 60000;
    }
  }
  if (Has(v, u"IK")) return 60001;
  if (Has(v, u"ULN")) return 100100;
  if (HasAny(v, {u"DU", u"?U"})) return Has(v, u"OFFSET") ? 1000000 : 121000;
  // Has to stay above the test for F, because the word OFFSET contains that letter and would
  // otherwise give 100001.
  if (Has(v, u"OFFSET")) return 1000000;
  if (Has(v, u"F")) return 100001;
  return 0;
}

// Only conductors 2 to 4 have codes of their own; 0, 1 or 6 gives the general 50000. The conductor
// plays no part once the variable is about IK, ULN or F.
int32_t LoopImpedance(const UnicodeString& v, int32_t conductor) {
  if (HasAny(v, {u"ZLPE", u"Z-", u"Z+"})) {
    switch (conductor) {
      case 2: return 50005;
      case 3: return 50006;
      case 4: return 50007;
      default: return 50000;
    }
  }
  if (Has(v, u"IK")) return 50001;
  if (Has(v, u"ULN")) return 100100;
  if (Has(v, u"F")) return 100001;
  return 0;
}

int32_t Voltage(const UnicodeString& v, int32_t conductor) {
  if (HasAny(v, {u"UL3L1", u"UL1L3"})) return 100104;
  if (HasAny(v, {u"UL1L2", u"UL2L1"})) return 100103;
  if (HasAny(v, {u"UL2L3", u"UL3L2"})) return 100105;
  // Compared as a whole text, because nearly each variable tested here contains a U. "U1"
  // therefore passes this line, matches nothing below and gives 0.
  if (v == u"U") return 100000;
  if (Has(v, u"ULN")) return 100100;
  // A conductor outside 1 to 13 still gets a code here, 100101, where the insulation tables give
  // 0.
  if (Has(v, u"ULPE")) return ByConductor(kTableP, conductor, 100101);
  if (Has(v, u"UNPE")) return 100102;
  if (Has(v, u"USPE")) return 100150;
  if (Has(v, u"F")) return 100001;
  return 0;
}

// The common tail of several functions: mains voltage, then frequency.
int32_t MainsOrFrequency(const UnicodeString& v) {
  if (Has(v, u"ULN")) return 100100;
  if (Has(v, u"F")) return 100001;
  return 0;
}

// The first branch whose function text matches decides for good: each one returns, if need be 0,
// and no later branch gets a try. The order therefore carries meaning. RCM-UIDN stands before IDN,
// which it contains, and UISO and URES stand before the test for a leading U. A new function text
// has to be checked against the shorter texts above it.
int32_t Code(const UnicodeString& f, const UnicodeString& v, int32_t factor, int32_t conductor) {
  if (Has(f, u"UISO")) {
    if (Has(v, u"UISO")) return 1000021;
    if (Has(v, u"IISO")) return 1000020;
    return 0;
  }
  if (Has(f, u"RISO")) return Insulation(v, conductor);
  if (f == u"RLO" || f == u"RLO-25A") return LowOhm(v);
  if (Has(f, u"IMD")) return Imd(v);
  if (Has(f, u"RCM-UIDN")) {
    if (HasAny(v, kUIdn)) return 82003;
    if (Has(v, u"RE")) return 90000;
    return MainsOrFrequency(v);
  }
  if (Has(f, u"URES")) {
    if (Has(v, u"TU")) return 1000002;
    if (Has(v, u"URES")) return 1000003;
    // TU and URES contain a U and must be tried first. ULN also ends here with 100000, not with
    // the 100100 it gets in other functions.
    if (Has(v, u"U")) return 100000;
    if (Has(v, u"F")) return 100001;
    return 0;
  }
  if (f == u"RE") {
    if (Has(v, u"RE")) return 90000;
    if (Has(v, u"UE")) return 90004;
    if (Has(v, u"ULN")) return 100100;
    if (HasAny(v, kUIdn)) return 82003;
    if (Has(v, u"F")) return 100001;
    return 0;
  }
  if (Has(f, u"ZLN")) return LineImpedance(v, conductor);
  if (HasAny(f, {u"ZLPE", u"ZLOOP"})) return LoopImpedance(v, conductor);
  if (Has(f, u"IF")) {
    if (HasAny(v, kUIdn)) return 82003;
    // The residual voltage is tested first because "UIDN" contains "ID" and "UI?N" contains "I?";
    // swapped, both would give 82002.
    if (HasAny(v, {u"ID", u"I?"})) return 82002;
    if (Has(v, u"RE")) return 90000;
    return MainsOrFrequency(v);
  }
  if (HasAny(f, {u"IDN", u"I?N", u"I\u0394N"})) {
    if (HasAny(v, kUIdn)) return 82003;
    // The caller's factor code is the result as it stands, without a range check: 81004 in, 81004
    // out.
    if (Has(v, u"TA")) return factor;
    if (Has(v, u"RE")) return 90000;
    return MainsOrFrequency(v);
  }
  if (Has(f, u"ZST")) {
    if (Has(v, u"ZST")) return 70003;
    return MainsOrFrequency(v);
  }
  if (Has(f, u"ZAEHLER")) {
    if (Has(v, u"P")) return 130003;
    return MainsOrFrequency(v);
  }
  if (Has(f, u"ZANGE")) {
    if (HasAny(v, {u"ZANGE", u"IL"})) return 130000;
    if (Has(v, u"U")) return 120000;
    if (Has(v, u"S")) return 120002;
    return 0;
  }
  // Position 1 means the text begins with U: "UMESS" gets here, "XU" does not.
  if (f.Pos(u"U") == 1) return Voltage(v, conductor);
  if (f == u"RE-BAT") {
    if (HasAny(v, {u"REZANGE", u"RE_BAT"})) return 90000;
    if (HasAny(v, {u"U(S)", u"U_BAT (S)"})) return 1000006;
    if (HasAny(v, {u"U(H)", u"U_BAT (H)"})) return 1000007;
    if (Has(v, u"F(M)")) return 100001;
    return 0;
  }
  if (f == u"IL") {
    if (Has(v, u"IL")) return 1000004;
    if (Has(v, u"F")) return 100001;
    return 0;
  }
  if (f == u"HV-AC") {
    // Frequency has its own code 1000015 in this function, not the 100001 of the others.
    if (Has(v, u"UMAX")) return 1000013;
    if (Has(v, u"I")) return 1000014;
    if (Has(v, u"F")) return 1000015;
    return 0;
  }
  if (Has(f, u"REISO")) {
    if (Has(v, u"REISO")) return 1000018;
    if (Has(v, u"UEISO")) return 1000019;
    return 0;
  }
  return 0;
}

}  // namespace

int32_t CDBImport::GetStdMeasuringCode(const UnicodeString& function, const UnicodeString& variable,
                                       int32_t factorCode, int32_t conductorCode) {
  // The texts in the rules are upper case, so both inputs are raised first; "zln" with "ik" then
  // gives 60001, and a small delta matches the capital one. A result of 0 means that no rule held.
  return Code(function.UpperCase(), variable.UpperCase(), factorCode, conductorCode);
}

}  // namespace QUORV_M
