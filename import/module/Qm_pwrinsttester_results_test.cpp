// Result records of the tester module in the stand-in host: the verdict code, the writer's
// standard fields, the collection, and what the host twin receives for one record.
#include <gmock/gmock.h>

#include "import/module/Qm_moduleimport_testhost.h"

namespace {

using namespace QxTest;
using System::TDateTime;
using System::Sysutils::EncodeDate;
using System::Sysutils::EncodeTime;

class ModuleResults : public ModuleImportTest {
 protected:
  // The default factors of 1 leave the numbers unscaled, and the default moment of zero makes an
  // undated record.
  QHRO::AwCEI_TRI_Result* Write(const char* value, const char* lower, const char* upper, double valueFactor = 1.0,
                                double lowerFactor = 1.0, double upperFactor = 1.0, TDateTime when = TDateTime(0.0)) {
    // The factor order here is lower, upper, value, unlike the order of Write's own parameters.
    // The "kOhm" texts land in ignored parameters, so a unit of "MOhm" in the record shows that
    // only the unit argument counts.
    return module->WriteResultRecord(70107, u"MOhm", u"L1PE Ch.=B; ", when, lowerFactor, upperFactor, valueFactor,
                                     "RISO", value, "kOhm", lower, "kOhm", upper, "kOhm", "1", "2", "3", "true");
  }
  // Tells a null field from one that holds an empty text, which reading the string alone might not
  // show.
  static std::string Field(QHRO::AwCEI_TRI_Result* r, const char16_t* name) {
    return r->IsNull(r->GetFieldNo(name)) ? "null" : Text(r->GetString(r->GetFieldNo(name)));
  }
};

// Both texts must say the same before either word counts, so the mixed pairs give 0, as do equal
// texts that hold neither "true" nor "false".
TEST_F(ModuleResults, TestResultCodeComparesBothVerdictsIgnoringCase) {
  struct Case {
    const char* result;
    const char* measurement;
    int code;
  } cases[] = {
      {"TRUE", "true", 1},   {"true", "True", 1},  {"false", "FALSE", 2}, {"true", "false", 0},
      {"false", "true", 0},  {"", "", 0},          {"1", "1", 0},         {"true", "", 0},
      {"passed", "passed", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(module->TestResultCode(c.result, c.measurement), c.code)
        << c.result << " / " << c.measurement;
}

// Each row gives its three texts their own factors, so a factor applied to the wrong field shows.
// In the factors row 0.25 by 1000 gives 250, 0.0005 by 1000 gives 0.5, and 2 by 0.001 gives 0.002.
// Texts made of dashes pass as "---", even with a letter before them, and empty texts stay empty
// whatever the factor.
TEST_F(ModuleResults, WriterScalesValueAndLimits) {
  struct Case {
    const char* name;
    const char* value;
    const char* lower;
    const char* upper;
    double valueFactor, lowerFactor, upperFactor;
    const char* fValue;
    const char* fLower;
    const char* fUpper;
  } cases[] = {
      {"the sign stays on the value only", "<0.123456", "<0.5", ">0.123456", 1, 1, 1, "<0.1234", "0.5", "0.1234"},
      {"cut toward zero", "-0.123456", "-1.99999", "0.99999", 1, 1, 1, "-0.1234", "-1.9999", "0.9999"},
      {"dashes anywhere", "---", "n---", "", 1, 1, 1, "---", "---", ""},
      {"factors", "0.25", "0.0005", "2", 1000, 1000, 0.001, "250", "0.5", "0.002"},
      {"empty texts", "", "", "", 1000, 1000, 1000, "", "", ""},
  };
  for (const Case& c : cases) {
    QHRO::AwCEI_TRI_Result* r = Write(c.value, c.lower, c.upper, c.valueFactor, c.lowerFactor, c.upperFactor);
    // Stops before the getters below would use a null record.
    ASSERT_NE(r, nullptr) << c.name;
    EXPECT_EQ(Text(r->GetF_VALUE()), c.fValue) << c.name;
    EXPECT_EQ(Text(r->GetF_LOWER_LIMIT()), c.fLower) << c.name;
    EXPECT_EQ(Text(r->GetF_UPPER_LIMIT()), c.fUpper) << c.name;
  }
}

TEST_F(ModuleResults, WriterSetsTheStandardFields) {
  // Must be set before Write, because the writer copies the number into the record at that moment.
  module->currentMeasurementNo = 3;
  // The 700 milliseconds are there to be lost: the time is expected back as 14:05:12 exactly.
  const TDateTime when = TDateTime(double(EncodeDate(2026, 11, 3)) + double(EncodeTime(14, 5, 12, 700)));
  QHRO::AwCEI_TRI_Result* r = Write("0.5", "", "", 1, 1, 1, when);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->GetF_STD_MEASURING(), 70107);
  EXPECT_EQ(Text(r->GetF_UNIT()), "MOhm");
  EXPECT_EQ(Field(r, u"F_COMMENT"), "L1PE Ch.=B; ");
  EXPECT_EQ(r->GetF_GROUPING_NO(), 3);
  // The date without its time, the time of day to the second without its date.
  EXPECT_EQ(double(r->GetF_DATE()), double(EncodeDate(2026, 11, 3)));
  EXPECT_EQ(double(r->GetF_TIME()), double(EncodeTime(14, 5, 12, 0)));
  // Left to the converter.
  EXPECT_EQ(Field(r, u"F_TEST_RSLT"), "null");

  // Without a moment both fields read as null, not as day zero.
  QHRO::AwCEI_TRI_Result* undated = Write("0.5", "", "");
  EXPECT_EQ(Field(undated, u"F_DATE"), "null");
  EXPECT_EQ(Field(undated, u"F_TIME"), "null");
}

TEST_F(ModuleResults, CollectKeepsRecordsWithACopyOfTheirLocation) {
  QUORV_M::CParameter location;
  location.parentNo = "C1";
  location.values[10] = "C1";
  QHRO::AwCEI_TRI_Result* first = Write("1", "", "");
  QHRO::AwCEI_TRI_Result* second = Write("2", "", "");
  module->CollectResult(first, true, location);
  // The null record between the two real ones must leave no entry, hence the size of 2 below.
  module->CollectResult(nullptr, false, location);
  // Changed after the first collection: the first entry must still say "C1", which proves that it
  // holds a copy and not a reference.
  location.parentNo = "C2";
  module->CollectResult(second, false, location);
  ASSERT_EQ(module->results.size(), 2u);
  EXPECT_EQ(module->results[0].result, first);
  EXPECT_TRUE(module->results[0].newLine);
  EXPECT_EQ(Text(module->results[0].parameter.parentNo), "C1");
  EXPECT_EQ(module->results[1].result, second);
  EXPECT_FALSE(module->results[1].newLine);
  EXPECT_EQ(Text(module->results[1].parameter.parentNo), "C2");
}

// Covers a record with a lower limit only, so the expected text has a 2002 line and no 2001 line.
TEST_F(ModuleResults, HandOverSendsLocationMainResultAndExtras) {
  // Half a day added to the date is noon, which is sent as 0.5 under 1006, with the bare date
  // under 1005.
  const TDateTime noon = TDateTime(double(EncodeDate(2026, 11, 3)) + 0.5);
  QHRO::AwCEI_TRI_Result* r = Write(">999", "1", "", 1, 1, 1, noon);
  r->SetF_TEST_RSLT(2);  // as a converter sets it after the writer
  QUORV_M::CParameter circuitOnly;
  circuitOnly.values[10] = "1F1";
  module->HandOverResult(r, circuitOnly);
  EXPECT_EQ(Handed(), "1002 1F1\n"
                      "70107 >999 [MOhm]\n"
                      "2000 2\n"
                      "2002 1\n"
                      "1006 0.5\n"
                      "1005 " + Text(System::Sysutils::FloatToStr(double(EncodeDate(2026, 11, 3)))) + "\n");
}

// Fills every location text, and also parentNo, parentName and code, which must not turn up in
// what the host receives.
TEST_F(ModuleResults, LocationValuesInTheirOrderWithoutTheUnsentTexts) {
  QUORV_M::CParameter full;
  full.parentNo = "no";
  full.parentName = "name";
  full.code = 5;
  // Each text carries its own index, so the expected lines show which slot went out under which
  // code.
  for (size_t i = 0; i < full.values.size(); ++i) {
    std::string text = "v";  // appended: g++ 12 sees a false overlap in "v" + ... at -O2
    text += std::to_string(i);
    full.values[i] = text.c_str();
  }
  QHRO::AwCEI_TRI_Result* r = Write("1", "", "2");
  module->HandOverResult(r, full);
  // v5, v9 and v13 are absent because they have no code, and 40000 comes twice, for v3 and v8. The
  // record has neither verdict nor moment, so 2000, 1006 and 1005 are sent as 0, while the empty
  // lower limit gives no line.
  EXPECT_EQ(Handed(), "1001 v11\n1002 v10\n80000 v12\n1007 v14\n1008 v15\n20000 v0\n20001 v1\n20002 v2\n"
                      "40000 v3\n40001 v4\n80003 v6\n80002 v7\n40000 v8\n"
                      "70107 1 [MOhm]\n2000 0\n2001 2\n1006 0\n1005 0\n");
}

}  // namespace
