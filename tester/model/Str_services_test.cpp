// What the add-in shell relies on of the tester's plain data classes.
#include <gtest/gtest.h>

#include <type_traits>

#include "tester/model/Str_dbbase.h"
#include "tester/xml/Str_testdevice.h"
#include "tester/xml/Xml_node.h"

namespace {

using namespace QUORV_M;

// The expected codes are literals on purpose: reordering the constants or inserting one fails
// here, while code that uses only their names would still compile.
TEST(TesterServices, NodeTypeCodes) {
  struct Case {
    int code, expected;
  } cases[] = {{kNodeCustomer, 1},   {kNodeBuilding, 2},  {kNodeDistributionCabinet, 3},
               {kNodeRcd, 4},        {kNodeCircuit, 5},   {kNodeMeasurement, 6},
               {kNodeElectricalEquipment, 7}, {kNodeReport, 8}, {kNodeMachine, 9},
               {kNodeGrounding, 10}, {kNodeRcm, 11},      {kNodeEpConductor, 12},
               {kNodeEpBusbar, 13},  {kNodeImd, 14},      {kNodeMeasuringPoint, 15}};
  for (const Case& c : cases) EXPECT_EQ(CStr_DBBase(c.code, nullptr).GetType(), c.expected);
}

// The compile-time checks fix the field types, and the run-time part shows that a byte outside
// ASCII is kept as it is.
TEST(TesterServices, NodeKeysAreEightBitTexts) {
  static_assert(std::is_same_v<decltype(CStr_DBBase::id), AnsiString>);
  static_assert(std::is_same_v<decltype(CStr_DBBase::txt), AnsiString>);
  static_assert(std::is_same_v<decltype(CStr_DBBase::dbno), AnsiString>);
  // Nodes of derived types are passed around as CStr_DBBase pointers, and deleting one through
  // such a pointer is defined only with a virtual destructor.
  static_assert(std::has_virtual_destructor_v<CStr_DBBase>);
  CStr_DBBase node(kNodeCircuit, nullptr);
  // As UTF-8 the character U+00B5 would take two bytes, so a length of 1 rules out such a
  // conversion on assignment.
  node.id = "\xB5";
  EXPECT_EQ(node.id.Length(), 1);
}

TEST(TesterServices, DeviceIdentityFieldsInOrder) {
  // Aggregate initialisation follows declaration order, and each text differs, so two swapped
  // members show up as a mismatch at their index.
  const CStr_TESTDEVICE device{"maker", "model", "Q724K", "S1", "F1", "H1", "C1", "R1", "A1", "P1", "X1"};
  const AnsiString* fields[] = {&device.manufacturer, &device.type,        &device.orderno,
                                &device.serialno,     &device.firmware,    &device.hardware,
                                &device.calibdate,    &device.recalibdate, &device.adjustmentdate,
                                &device.protocol,     &device.xml};
  const char* expected[] = {"maker", "model", "Q724K", "S1", "F1", "H1", "C1", "R1", "A1", "P1", "X1"};
  for (int i = 0; i < 11; ++i) EXPECT_EQ(*fields[i], expected[i]) << i;
  const CStr_TESTDEVICE empty;
  EXPECT_TRUE(empty.manufacturer.IsEmpty() && empty.orderno.IsEmpty() && empty.xml.IsEmpty());
}

TEST(TesterServices, XmlRecordsHandOutCopies) {
  XML::CNode node(u"DATA", u"G2", u"G1");
  node.AddAttribute(u"guid", u"G2", XML::kNodeAttribute);
  node.AddAttribute(u"#text", u"0", XML::kNodeText);
  EXPECT_EQ(node.GetParentGuid(), u"G1");

  XML::CAttributes attributes = node.GetAttributes();
  std::deque<XML::CAttribute> items = attributes.GetItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].GetName(), u"guid");
  EXPECT_EQ(items[1].GetName(), u"#text");
  EXPECT_EQ(items[1].GetValue(), u"0");

  // Changing the name and emptying the deque may touch only the caller's copies, so attributes
  // must still hold both items.
  UnicodeString name = items[1].GetName();
  name += u"x";
  items.clear();
  EXPECT_EQ(attributes.GetItems().size(), 2u);
  EXPECT_EQ(attributes.GetItem(1).GetName(), u"#text");
}

}  // namespace
