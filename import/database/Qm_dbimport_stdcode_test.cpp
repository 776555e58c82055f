/*
 * Runs one table of tester texts through CDBImport::GetStdMeasuringCode and compares the resulting
 * codes. Each row holds the two input texts, the two numeric inputs and the expected code, and a
 * single loop at the end feeds them to the function. The rows follow the order of the decisions in
 * the function, so a row near the top often shows that an earlier rule wins over a later one. The
 * rows share no state and may be extended or moved freely.
 */
#include <gtest/gtest.h>

#include "import/database/Qm_dbimport.h"

namespace {

using QUORV_M::CDBImport;
using System::UnicodeString;

// Turns the wide text into a narrow UTF-8 string that can be streamed into the failure message.
// The std::string copies the characters before the temporary UTF8String is destroyed.
std::string U8(const UnicodeString& s) { return System::UTF8String(s).c_str(); }

// The numbers in the row comments count the function rules from the top, which makes "5 before 11"
// a statement about precedence: RCM-UIDN contains IDN, and its row with TA expects 0, not the
// factor code. When a rule is moved or added, such rows are the ones that tell whether the order
// still holds. An expected 0 is a result in its own right, meaning that no rule may match.
TEST(StdMeasuringCode, DecisionList) {
  struct Case {
    // Lower-case rows are deliberate: "zln" and the small delta only match if the function raises
    // the text to upper case itself.
    const char16_t* function;
    const char16_t* variable;
    // Mostly 81000. Rows with 81003 or 81004 show whether the factor comes through: IDN with TA
    // and 81004 expects 81004, IMD with TA and 81004 still expects 81000.
    int32_t factor;
    // The usual 6 lies inside the tables' range of 1 to 13, so it also shows where a conductor is
    // ignored. The values 0 and 14 test the edges: RISO expects 0 there, while ULPE with 0 falls
    // back to 100101.
    int32_t conductor;
    int32_t code;
  } cases[] = {
      // 1: UISO before RISO and before "starts with U"
      {u"UISO", u"UISO", 81000, 6, 1000021},
      {u"UISO", u"IISO", 81000, 6, 1000020},
      {u"UISO", u"RISO", 81000, 6, 0},
      // 2: conductors named in the variable, then the conductor tables
      {u"RISO", u"RISO", 81000, 6, 70106},
      {u"RISO", u"RISO", 81000, 10, 70102},
      {u"RISO", u"RISO", 81000, 13, 1000009},
      {u"RISO", u"RISO", 81000, 1, 70107},
      {u"RISO", u"RISO", 81000, 12, 70103},
      {u"RISO", u"RISO", 81000, 0, 0},
      {u"RISO", u"UISO", 81000, 7, 70211},
      {u"RISO", u"UISO", 81000, 11, 70204},
      {u"RISO", u"UISO", 81000, 14, 0},
      {u"RISO", u"RISO LPE", 81000, 10, 70107},
      {u"RISO", u"RLPE", 81000, 10, 0},  // "LPE" decides: no conductor lookup
      {u"RISO", u"UISO L1PE", 81000, 6, 70208},
      {u"RISO", u"RISO L2PE", 81000, 6, 70109},
      {u"RISO", u"UISO L3PE", 81000, 6, 70210},
      {u"RISO", u"RISO NPE", 81000, 6, 70105},
      {u"RISO", u"U", 81000, 6, 0},
      {u"RISO 500V", u"riso", 81000, 8, 70112},
      // 3: whole texts only
      {u"RLO", u"RLO+", 81000, 6, 1000011},
      {u"RLO", u"RLO-", 81000, 6, 1000012},
      {u"RLO-25A", u"RLO- OFFSET", 81000, 6, 1000000},
      {u"RLO", u"RLO", 81000, 6, 30000},
      {u"RLO", u"OFFSET", 81000, 6, 1000000},
      {u"RLO", u"I", 81000, 6, 130000},
      {u"RLO", u"X", 81000, 6, 0},
      {u"RLO-25A ", u"RLO", 81000, 6, 0},  // no rule holds for the longer text
      {u"XRLO", u"RLO", 81000, 6, 0},
      // 4
      {u"IMD", u"RLPE", 81000, 6, 70107},
      {u"IMD", u"UL1PE", 81000, 6, 100106},
      {u"IMD", u"UL2PE", 81000, 6, 100107},
      {u"IMD", u"UL1L2", 81000, 6, 100103},
      {u"IMD", u"ILPE", 81000, 6, 1000005},
      {u"IMD", u"IMD DAUER", 81000, 6, 1000001},
      {u"IMD", u"F", 81000, 6, 100001},
      {u"IMD", u"TA", 81004, 6, 81000},
      // 5 before 11
      {u"RCM-UIDN", u"UIDN", 81000, 6, 82003},
      {u"RCM-UIDN", u"UI?N", 81000, 6, 82003},
      {u"RCM-UIDN", u"UI\u0394N", 81000, 6, 82003},
      {u"RCM-UIDN", u"RE", 81000, 6, 90000},
      {u"RCM-UIDN", u"ULN", 81000, 6, 100100},
      {u"RCM-UIDN", u"F", 81000, 6, 100001},
      {u"RCM-UIDN", u"TA", 81004, 6, 0},
      // 6 before 15
      {u"URES", u"TU", 81000, 6, 1000002},
      {u"URES", u"URES", 81000, 6, 1000003},
      {u"URES", u"U", 81000, 6, 100000},
      {u"URES", u"F", 81000, 6, 100001},
      {u"URES", u"ULN", 81000, 6, 100000},
      // 7
      {u"RE", u"RE", 81000, 6, 90000},
      {u"RE", u"UE", 81000, 6, 90004},
      {u"RE", u"ULN", 81000, 6, 100100},
      {u"RE", u"UIDN", 81000, 6, 82003},
      {u"RE", u"F", 81000, 6, 100001},
      // 8
      {u"ZLN", u"ZLN", 81000, 6, 60000},
      {u"ZLN", u"ZLN", 81000, 7, 60003},
      {u"ZLN", u"ZLN", 81000, 8, 60004},
      {u"ZLN", u"ZLN", 81000, 9, 60005},
      {u"ZLN", u"ZLN OFFSET", 81000, 7, 1000000},
      {u"ZLN", u"IK", 81000, 6, 60001},
      {u"ZLN", u"ULN", 81000, 6, 100100},
      {u"ZLN", u"DU", 81000, 6, 121000},
      {u"ZLN", u"?U", 81000, 6, 121000},
      {u"ZLN", u"DU OFFSET", 81000, 6, 1000000},
      {u"ZLN", u"OFFSET", 81000, 6, 1000000},
      {u"ZLN", u"F", 81000, 6, 100001},
      // 9
      {u"ZLPE", u"ZLPE", 81000, 6, 50000},
      {u"ZLOOP", u"Z-", 81000, 2, 50005},
      {u"ZLOOP", u"Z+", 81000, 3, 50006},
      {u"ZLPE", u"ZLPE", 81000, 4, 50007},
      {u"ZLPE", u"IK", 81000, 4, 50001},
      {u"ZLPE", u"ULN", 81000, 6, 100100},
      {u"ZLPE", u"F", 81000, 6, 100001},
      // 10
      {u"RCD IF", u"UIDN", 81000, 6, 82003},
      {u"IF", u"ID", 81000, 6, 82002},
      {u"IF", u"I?", 81000, 6, 82002},
      {u"IF", u"RE", 81000, 6, 90000},
      {u"IF", u"ULN", 81000, 6, 100100},
      {u"IF", u"F", 81000, 6, 100001},
      // 11: the factor code passes through
      {u"IDN", u"TA", 81000, 6, 81000},
      {u"IDN", u"TA", 81004, 6, 81004},
      {u"I?N", u"TA", 81003, 6, 81003},
      {u"I\u0394N", u"UI\u0394N", 81003, 6, 82003},
      {u"IDN", u"RE", 81000, 6, 90000},
      {u"IDN", u"ULN", 81000, 6, 100100},
      {u"IDN", u"F", 81000, 6, 100001},
      // 12 to 14
      {u"ZST", u"ZST", 81000, 6, 70003},
      {u"ZST", u"ULN", 81000, 6, 100100},
      {u"ZAEHLER", u"P", 81000, 6, 130003},
      {u"ZAEHLER", u"F", 81000, 6, 100001},
      {u"ZANGE", u"ZANGE", 81000, 6, 130000},
      {u"ZANGE", u"IL", 81000, 6, 130000},
      {u"ZANGE", u"U", 81000, 6, 120000},
      {u"ZANGE", u"S", 81000, 6, 120002},
      // 15: starts with "U"
      {u"U", u"UL1L3", 81000, 6, 100104},
      {u"U", u"UL3L1", 81000, 6, 100104},
      {u"U", u"UL2L1", 81000, 6, 100103},
      {u"U", u"UL3L2", 81000, 6, 100105},
      {u"U", u"U", 81000, 6, 100000},
      {u"U", u"U1", 81000, 6, 0},
      {u"U", u"ULN", 81000, 6, 100100},
      {u"U", u"ULPE", 81000, 6, 100101},
      {u"U", u"ULPE", 81000, 2, 100106},
      {u"U", u"ULPE", 81000, 11, 100105},
      {u"U", u"ULPE", 81000, 0, 100101},
      {u"U", u"UNPE", 81000, 6, 100102},
      {u"U", u"USPE", 81000, 6, 100150},
      {u"UMESS", u"F", 81000, 6, 100001},
      {u"XU", u"U", 81000, 6, 0},
      // 16 to 19
      {u"RE-BAT", u"REZANGE", 81000, 6, 90000},
      {u"RE-BAT", u"RE_BAT", 81000, 6, 90000},
      {u"RE-BAT", u"U_BAT (S)", 81000, 6, 1000006},
      {u"RE-BAT", u"U(H)", 81000, 6, 1000007},
      {u"RE-BAT", u"F(M)", 81000, 6, 100001},
      {u"RE-BAT", u"F", 81000, 6, 0},
      {u"IL", u"IL", 81000, 6, 1000004},
      {u"IL", u"F", 81000, 6, 100001},
      {u"HV-AC", u"UMAX", 81000, 6, 1000013},
      {u"HV-AC", u"I", 81000, 6, 1000014},
      {u"HV-AC", u"F", 81000, 6, 1000015},
      {u"REISO", u"REISO", 81000, 6, 1000018},
      {u"REISO", u"UEISO", 81000, 6, 1000019},
      // 20 and case
      {u"DREHFELD", u"U", 81000, 6, 0},
      {u"", u"", 81000, 6, 0},
      {u"zln", u"ik", 81000, 6, 60001},
      {u"i\u03b4n", u"ui\u03b4n", 81000, 6, 82003},
  };
  // EXPECT_EQ lets the loop go on after a mismatch, so one run reports each wrong row. The
  // streamed text carries the row's inputs, since the line number of the failure is the same for
  // all rows.
  for (const Case& c : cases)
    EXPECT_EQ(CDBImport::GetStdMeasuringCode(c.function, c.variable, c.factor, c.conductor), c.code)
        << U8(c.function) << " / " << U8(c.variable) << " factor " << c.factor << " conductor " << c.conductor;
}

}  // namespace
