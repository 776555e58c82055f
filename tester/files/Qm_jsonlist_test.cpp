/*
 * Checks that CJsonList turns a Def.json into its four maps, with the host's name as the key of
 * each entry and the tester's key as its value. A table writes one small JSON text per case to a
 * fresh folder and compares the result of Load and the maps. Two further tests cover all four
 * arrays with a reload of the same object, and the definition list in the source tree.
 */
#include "tester/files/Qm_jsonlist.h"

#include <gtest/gtest.h>

#include "testsupport/TestTemp.h"

namespace {

using QUORV_M::CDefList;
using QUORV_M::CJsonList;
using Map = CDefList::Map;

// One row of the table. Just two of the four maps have an expected value, because no row fills the
// other two, which the loop checks to be empty.
struct Case {
  const char* what;
  const char* json;  // null: no file
  bool ok;
  Map rcdKinds;
  Map equipKinds;
};

TEST(JsonList, LoadTable) {
  // A name that is missing or not a text gives the empty name, and so does an entry with no usable
  // KEY, even when its NAME is good. Such entries share one place in the map: of A and B without
  // names, B is left. In the UTF-8 row the last letter is written \x65, since a plain e after \x9f
  // would be read as part of the hex escape.
  const Case cases[] = {
      {"missing file", nullptr, false, {}, {}},
      {"empty file", "", false, {}, {}},
      {"only an opening brace", "{", false, {}, {}},
      {"DATA not an object", R"({"DATA": 5})", false, {}, {}},
      {"array not an array", R"({"DATA": {"RCD-KIND": "A"}})", false, {}, {}},
      {"no arrays", R"({"DATA": {}, "OTHER": 1})", true, {}, {}},
      {"DATA an array", R"({"DATA": [{"RCD-KIND": []}]})", false, {}, {}},
      {"root not an object", R"([{"DATA": {}}])", false, {}, {}},
      {"no DATA", R"({"OTHER": {"RCD-KIND": [{"KEY": "A", "NAME": "n"}]}})", true, {}, {}},
      {"a later array of the wrong shape empties all",
       R"({"DATA": {"RCD-KIND": [{"KEY": "A", "NAME": "n"}], "EQUIP-KIND": {"KEY": "E"}}})", false, {}, {}},
      {"block and line comments",
       "/* head */ {\"DATA\": { // kinds\n \"RCD-KIND\": [{\"KEY\": \"A\", /* x */ \"NAME\": \"n\"}]}}\n// end\n",
       true, {{u"n", u"A"}}, {}},
      {"number and flag read as text", R"({"DATA": {"RCD-KIND": [{"KEY": 30, "NAME": true}]}})", true,
       {{u"true", u"30"}}, {}},
      {"element not an object", R"({"DATA": {"EQUIP-KIND": ["E", {"KEY": "K", "NAME": "n"}]}})", true, {},
       {{u"", u""}, {u"n", u"K"}}},
      {"one entry, comment allowed",
       "// kinds\n{\"DATA\": {\"RCD-KIND\": [{\"KEY\": \"A\", \"NAME\": \"Type A\"}]}}", true,
       {{u"Type A", u"A"}}, {}},
      {"no name twice: last key wins",
       R"({"DATA": {"RCD-KIND": [{"KEY": "A"}, {"KEY": "B"}, {"KEY": "C", "NAME": "x"}]}})", true,
       {{u"", u"B"}, {u"x", u"C"}}, {}},
      {"no key and null element", R"({"DATA": {"EQUIP-KIND": [{"NAME": "n"}, null]}})", true, {},
       {{u"", u""}}},
      {"name not a text keeps the key",
       R"({"DATA": {"EQUIP-KIND": [{"KEY": [1], "NAME": "m"}, {"KEY": "K", "NAME": {"a": 1}}]}})",
       true, {}, {{u"", u"K"}}},
      {"later name overwrites", R"({"DATA": {"RCD-KIND": [{"KEY": "1", "NAME": "n"}, {"KEY": "2", "NAME": "n"}]}})",
       true, {{u"n", u"2"}}, {}},
      {"UTF-8 and escapes", "{\"DATA\": {\"RCD-KIND\": [{\"KEY\": \"\\u00c4\", \"NAME\": \"Gr\xc3\xb6\xc3\x9f\x65\"}]}}",
       true, {{u"Gr\u00f6\u00dfe", u"\u00c4"}}, {}},
      {"8-bit code page", "{\"DATA\": {\"RCD-KIND\": [{\"KEY\": \"k\", \"NAME\": \"\xe4\"}]}}", true,
       {{u"\u00e4", u"k"}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QxTest::TempDir dir;
    // A null text leaves the folder empty, while an empty text makes a file of zero bytes, so the
    // two cases stay apart.
    if (c.json) QxTest::WriteBytes(dir.file("Def.json"), c.json);
    CJsonList list(dir.ufile("Def.json"));
    EXPECT_EQ(list.Load(), c.ok);
    EXPECT_EQ(list.Lists().rcdKinds, c.rcdKinds);
    EXPECT_EQ(list.Lists().equipKinds, c.equipKinds);
    EXPECT_TRUE(list.Lists().rcdTypes.empty());
    EXPECT_TRUE(list.Lists().characteristics.empty());
  }
}

TEST(JsonList, FourArraysGoToTheirMapsAndReloadStartsEmpty) {
  QxTest::TempDir dir;
  std::string file = dir.file("Def.json");
  QxTest::WriteBytes(file, R"({"DATA": {
    "RCD-KIND": [{"KEY": "k", "NAME": "kind"}], "RCD-TYPE": [{"KEY": "t", "NAME": "type"}],
    "CHARACTERISTIC": [{"KEY": "c", "NAME": "char"}], "EQUIP-KIND": [{"KEY": "e", "NAME": "equip"}]}})");
  CJsonList list(dir.ufile("Def.json"));
  ASSERT_TRUE(list.Load());
  EXPECT_EQ(list.Lists().rcdKinds, (Map{{u"kind", u"k"}}));
  EXPECT_EQ(list.Lists().rcdTypes, (Map{{u"type", u"t"}}));
  EXPECT_EQ(list.Lists().characteristics, (Map{{u"char", u"c"}}));
  EXPECT_EQ(list.Lists().equipKinds, (Map{{u"equip", u"e"}}));
  // The same object reads a broken file after a good one: the entries of the first load must go,
  // not stay as a stale list.
  QxTest::WriteBytes(file, "{");
  EXPECT_FALSE(list.Load());
  EXPECT_TRUE(list.Lists().rcdKinds.empty());
}

TEST(JsonList, ShippedDefinitionListLoads) {
  CJsonList list(System::UnicodeString(System::UTF8String(std::string_view(QxTest::SourceRoot() + "/data/Def.json"))));
  ASSERT_TRUE(list.Load());
  const CDefList& lists = list.Lists();
  for (const Map* map : {&lists.rcdKinds, &lists.rcdTypes, &lists.characteristics, &lists.equipKinds}) {
    EXPECT_FALSE(map->empty());
    // The loader puts both kinds of incomplete entry under the empty name, so this one count finds
    // either.
    EXPECT_EQ(map->count(u""), 0u) << "an entry without KEY or NAME";
  }
  EXPECT_EQ(lists.rcdTypes.at(u"Typ A"), u"A");
  EXPECT_EQ(lists.rcdKinds.at(u"Kurzzeitverz\u00f6gert"), u"SRCD");
}

}  // namespace
