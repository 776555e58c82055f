#include "tester/xml/Xml_node.h"

#include <gtest/gtest.h>

namespace {

using namespace XML;

// The reply form the link reads: the content of "ERROR" and "DATA" kept as entries.
CNode ReplyNode() {
  CNode node(u"DATA", u"G2", u"G1");
  node.AddAttribute(u"guid", u"G2", kNodeAttribute);
  node.AddAttribute(u"#cdata-section", u"<x/>", kNodeCData);
  node.AddAttribute(u"#text", u"0", kNodeText);
  return node;
}

TEST(XmlNode, ConstructionAndAccessors) {
  CNode empty;
  EXPECT_TRUE(empty.GetName().IsEmpty());
  EXPECT_TRUE(empty.GetGuid().IsEmpty());
  EXPECT_TRUE(empty.GetParentGuid().IsEmpty());
  EXPECT_EQ(empty.GetAttributes().Count(), 0);

  CNode node(u"sl:LANGUAGES", u"G1", u"");
  EXPECT_EQ(node.GetName(), u"sl:LANGUAGES");
  EXPECT_EQ(node.GetGuid(), u"G1");
  EXPECT_TRUE(node.GetParentGuid().IsEmpty());
  node.SetName(u"B");
  node.SetGuid(u"G9");
  node.SetParentGuid(u"G1");
  EXPECT_EQ(node.GetName(), u"B");
  EXPECT_EQ(node.GetGuid(), u"G9");
  EXPECT_EQ(node.GetParentGuid(), u"G1");

  CAttribute none;
  EXPECT_TRUE(none.GetName().IsEmpty());
  EXPECT_TRUE(none.GetValue().IsEmpty());
  EXPECT_EQ(none.GetNodeType(), 0);
}

TEST(XmlNode, AttributesKeepInsertionOrderAndTypes) {
  const CAttributes attributes = ReplyNode().GetAttributes();
  struct Case {
    const char16_t* name;
    const char16_t* value;
    uint8_t type;
  } expected[] = {{u"guid", u"G2", 2}, {u"#cdata-section", u"<x/>", 4}, {u"#text", u"0", 3}};
  ASSERT_EQ(attributes.Count(), 3);
  const std::deque<CAttribute> items = attributes.GetItems();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(attributes.GetItem(i).GetName(), expected[i].name);
    EXPECT_EQ(attributes.GetItem(i).GetValue(), expected[i].value);
    EXPECT_EQ(attributes.GetItem(i).GetNodeType(), expected[i].type);
    EXPECT_EQ(items[size_t(i)].GetName(), expected[i].name);
  }
  EXPECT_THROW(attributes.GetItem(3), EListError);
  EXPECT_THROW(attributes.GetItem(-1), EListError);
}

TEST(XmlNode, CopiesAreDeep) {
  CNode original = ReplyNode();
  CNode copy = original;
  copy.AddAttribute(u"extra", u"1", kNodeAttribute);
  copy.SetName(u"OTHER");
  EXPECT_EQ(original.GetAttributes().Count(), 3);
  EXPECT_EQ(original.GetName(), u"DATA");

  // What GetAttributes hands out is a copy: changing it leaves the node alone.
  CAttributes got = original.GetAttributes();
  got.Clear();
  EXPECT_EQ(got.Count(), 0);
  EXPECT_EQ(original.GetAttributes().Count(), 3);

  // SetAttributes replaces the list.
  CAttributes one;
  one.Add(u"id", u"7", kNodeAttribute);
  original.SetAttributes(one);
  one.Add(u"txt", u"x", kNodeAttribute);
  ASSERT_EQ(original.GetAttributes().Count(), 1);
  EXPECT_EQ(original.GetAttributes().GetItem(0).GetName(), u"id");

  std::deque<CAttribute> items = one.GetItems();
  items[0].SetName(u"changed");
  EXPECT_EQ(one.GetItem(0).GetName(), u"id");
}

TEST(XmlNode, SetValueWidensThroughTheEightBitCodePage) {
  CAttribute attribute(u"unit", u"", kNodeAttribute);
  attribute.SetValue(AnsiString("mm\xB2 \x80"));  // Windows-1252: superscript two, euro sign
  EXPECT_EQ(attribute.GetValue(), u"mm\u00B2 \u20AC");
  attribute.SetName(u"u");
  attribute.SetNodeType(kNodeText);
  EXPECT_EQ(attribute.GetName(), u"u");
  EXPECT_EQ(attribute.GetNodeType(), 3);
}

}  // namespace
