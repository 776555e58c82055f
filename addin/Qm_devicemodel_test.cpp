/*
 * Runs the model check against scripted message boxes and compares the result, the full box text
 * and its flags with the shipped English wording. The family tests and the list search are checked
 * on their own, with near misses in case, length and position.
 */
#include "addin/Qm_devicemodel.h"

#include <gtest/gtest.h>

#include "host/awu/Awu_testaddin.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace QxTest;
using namespace QUORV_M;

class DeviceModel : public AwuTest {
 protected:
  void SetUp() override {
    AwuTest::SetUp();
    const std::string name = "AddIn_QUORVATIX_M_en.ids";
    tree.Write("Suite/AddIns/Data/IDS/" + name, ReadBytes(SourceRoot() + "/data/ids/" + name));
    tree.Write("Suite/UserData/Ini/Language.ini", "[MAIN]\r\nLanguage=en\r\n");
  }
  // Joins text and flags into one string so that a single comparison covers both. The flags appear
  // in decimal: 36 is the Yes/No question (0x24), 48 the warning (0x30).
  std::vector<std::string> Boxes() const {
    std::vector<std::string> out;
    for (const auto& e : ui.Log())
      if (e.kind == Vcl::UiKind::MessageBox) out.push_back(Text(e.text) + "|" + std::to_string(e.flags));
    return out;
  }
};

// A copy of the list on purpose independent of kShownModels: when the shown list changes, this one
// must change with it.
constexpr const char* kShown =
    "Q725L; Q725M; Q724A; Q724B; Q724C; Q724D; Q724H; Q710M; Q710N; Q710O; Q710P; Q710R; Q710S; Q710V";

TEST_F(DeviceModel, CheckDeviceModel) {
  const std::string question = "The tester VELMARIT Q7 reports the order number ";
  const std::string listed = ". It is not one of the tested models: " + std::string(kShown);
  const std::string refused = "This tester is not supported by QUORVATIX M|48";
  struct Case {
    const char* orderNo;
    const char* manufacturer;
    bool exporting;
    int answer;  // 0: no box expected
    bool result;
    // Empty means that no box may appear at all, as for a listed model or an empty order number.
    std::string box;
  } cases[] = {
      {"Q724K", "VELMARIT", false, 0, true, ""},
      {"Q710V", "VELMARIT", false, 0, true, ""},
      {"", "VELMARIT", false, 0, false, ""},
      {"X1000", "VELMARIT", false, 1, false, refused},
      // Fragments of a list entry are no supported model.
      {"4A", "VELMARIT", false, 1, false, refused},
      {"M", "VELMARIT", false, 1, false, refused},
      // Unlisted but of a known family: asked, also when the shown list names it.
      {"Q725L", "VELMARIT", false, 6, true,
       question + "Q725L" + listed + ". Do you want to use this tester anyway?|36"},
      {"Q725L", "VELMARIT", true, 7, false,
       question + "Q725L" + listed + ". Do you want to send the data to this tester anyway?|36"},
      {"Q710", "VELMARIT", false, 2, false, question + "Q710" + listed + ". Do you want to use this tester anyway?|36"},
      {"Q724", "", false, 6, true,
       "The tester ??? reports the order number Q724" + listed + ". Do you want to use this tester anyway?|36"},
      {"Q724A; Q724B", "VELMARIT", false, 6, true,
       question + "Q724A; Q724B" + listed + ". Do you want to use this tester anyway?|36"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orderNo);
    ui.ClearLog();
    // The answer must be queued before the call, because the box opens inside CheckDeviceModel. 6
    // is Yes; 7 and 2 both have to count as a refusal.
    if (c.answer) ui.Push(c.answer);
    CStr_TESTDEVICE device;
    device.manufacturer = c.manufacturer;
    device.type = *c.manufacturer ? "Q7" : "";
    device.orderno = c.orderNo;
    EXPECT_EQ(CheckDeviceModel(device, c.exporting), c.result);
    EXPECT_EQ(Boxes(), c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box});
    // No answer may be left over, which proves that an expected box really consumed its own.
    EXPECT_EQ(ui.Pending(), 0u);
  }
}

TEST_F(DeviceModel, FamilyTests) {
  // "Q725M" is not in the list of its family and counts as a Q724 device through its prefix alone.
  // "Q712/Q725" contains a prefix of each family, so both tests are true: they do not exclude one
  // another. "q724K" fails because case matters.
  struct Case {
    const char16_t* model;
    bool q710, q724, q724Device;
  } cases[] = {
      {u"", false, false, false},          {u"Q725M", false, true, true},   {u"Q712", true, false, false},
      {u"Q724K", false, true, true},       {u"Q710M", true, false, false},  {u"X-Q710-1", true, false, false},
      {u"q724K", false, false, false},     {u"Q7", false, false, false},    {u"Q712/Q725", true, true, true},
  };
  for (const Case& c : cases) {
    const UnicodeString model(c.model);
    EXPECT_EQ(HasQ710Prefix(model), c.q710) << Text(model);
    EXPECT_EQ(HasQ724Prefix(model), c.q724) << Text(model);
    EXPECT_EQ(IsQ724Device(model), c.q724Device) << Text(model);
  }
  EXPECT_TRUE(IsFirmwareSupported("", ""));
  EXPECT_TRUE(IsFirmwareSupported("0.1", "X"));
}

TEST(ModelList, WholeEntries) {
  // Covers the first, last and sole entry of a list, a fragment, a text spanning the separator, an
  // empty order number against a filled and an empty list, and a difference in case.
  struct Case {
    const char* list;
    const char* orderNo;
    bool in;
  } cases[] = {{"Q710M; Q710N", "Q710M", true}, {"Q710M; Q710N", "Q710N", true}, {"Q710M; Q710N", "Q710", false},
               {"Q710M; Q710N", "M; Q", false},  {"Q710M; Q710N", "", false},     {"Q710M", "Q710M", true},
               {"", "", false},                  {"Q710M; Q710N", "q710m", false}};
  for (const Case& c : cases)
    EXPECT_EQ(IsInModelList(UnicodeString(c.list), UnicodeString(c.orderNo)), c.in) << c.list << " / " << c.orderNo;
}

}  // namespace
