// Condition rows: the distributing add and the group removal, and the settings file of a row
// list as Python's configparser reads and writes it, with the owner's save privilege.
#include "db/filter/Db_oldfiltergenerator_state.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "db/rights/Ur_dbprivileges.h"
#include "io/Btl_ini_inifileex.h"
#include "testsupport/RightsModel.h"
#include "testsupport/TestTemp.h"

namespace {

using DB::COldFilterGeneratorState;
using DB::COldFilterGeneratorStates;
using System::UnicodeString;

std::string S(const UnicodeString& u) { return System::CodePage::Utf16ToUtf8(u.str()); }

// A value row on field name with the join.
COldFilterGeneratorState Row(const char16_t* name, const char16_t* join, const char16_t* value = u"v") {
  COldFilterGeneratorState s(name, name, u"equal", DB::ofctValue, value, 0, join);
  // The same name as ViewField, so the row is no lookup row until a test changes one of the two.
  s.FieldName = name;
  s.FieldValue = value;
  s.CmpOp = u"=";
  s.JoinOp = join;
  return s;
}

// "A0 AND X1 OR": field name, group number and join of every row.
std::string Text(const COldFilterGeneratorStates& rows) {
  std::string text;
  for (const auto& r : rows) {
    if (!text.empty()) text += ' ';
    text += S(r.FieldName) + std::to_string(r.GroupId) + ' ' + S(r.JoinOp);
  }
  return text;
}

TEST(OldFilterGeneratorState, DistributingAddAndGroupRemoval) {
  // Each case adds one row and then drops the last group, which must restore the former rows
  // together with their joins.
  struct Case {
    std::vector<COldFilterGeneratorState> rows;
    COldFilterGeneratorState add;
    const char* added;
    int groupIdGen;
    const char* dropped;
  } cases[] = {
      // An AND row goes into each OR group; the last copy takes the group's former join.
      {{Row(u"A", u"OR"), Row(u"B", u"AND")}, Row(u"X", u"AND"), "A0 AND X1 OR B0 AND X1 AND", 1, "A0 OR B0 AND"},
      {{Row(u"A", u"OR"), Row(u"B", u"OR")}, Row(u"X", u"AND"), "A0 AND X1 OR B0 AND X1 OR", 1, "A0 OR B0 OR"},
      // A group that holds the same condition gets no copy.
      {{Row(u"X", u"OR"), Row(u"B", u"OR")}, Row(u"X", u"AND"), "X0 OR B0 AND X1 OR", 1, "X0 OR B0 OR"},
      // Without an OR the row is appended and its group number given back.
      {{Row(u"A", u"AND"), Row(u"B", u"AND")}, Row(u"X", u"AND"), "A0 AND B0 AND X0 AND", 0, "A0 AND B0 AND"},
      {{}, Row(u"X", u"and"), "X0 and", 0, ""},
      {{Row(u"A", u"OR")}, Row(u"X", u"or"), "A0 OR X0 or", 0, "A0 OR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.added);
    COldFilterGeneratorStates rows;
    // Pushed directly, because AddToGroups would itself distribute the AND rows of the starting
    // list.
    for (const auto& r : c.rows) rows.push_back(r);
    rows.AddToGroups(c.add);
    EXPECT_EQ(c.added, Text(rows));
    // Checked before the drop, since DropLastGroup leaves the counter alone.
    EXPECT_EQ(c.groupIdGen, rows.GroupIdGen);
    rows.DropLastGroup();
    EXPECT_EQ(c.dropped, Text(rows));
  }

  // Two groups made one after the other: dropping takes the later group only.
  COldFilterGeneratorStates rows;
  rows.push_back(Row(u"A", u"OR"));
  rows.push_back(Row(u"B", u"OR"));
  rows.AddToGroups(Row(u"X", u"AND"));
  // X1 now closes each group, so Y2 goes behind it and takes over the OR that X1 had inherited.
  rows.AddToGroups(Row(u"Y", u"AND"));
  EXPECT_EQ("A0 AND X1 AND Y2 OR B0 AND X1 AND Y2 OR", Text(rows));
  // The last row is Y2, so the rows of group 2 go and the OR returns to X1.
  rows.DropLastGroup();
  EXPECT_EQ("A0 AND X1 OR B0 AND X1 OR", Text(rows));
  rows.Clear();
  EXPECT_TRUE(rows.empty());
  EXPECT_EQ(0, rows.GroupIdGen);
}

TEST(OldFilterGeneratorState, SameCondition) {
  // Kinds are passed as plain numbers: 0 null, 1 value, 2 ignore case, 3 lookup.
  auto row = [](int kind, const char16_t* value) {
    COldFilterGeneratorState s = Row(u"A", u"AND", value);
    s.ExpType = kind;
    return s;
  };
  EXPECT_TRUE(row(1, u"x").IsSameCondition(row(1, u"x")));
  EXPECT_FALSE(row(1, u"x").IsSameCondition(row(1, u"X")));
  EXPECT_FALSE(row(3, u"7").IsSameCondition(row(3, u"8")));
  // Non-ASCII letters must fold too when case is ignored.
  EXPECT_TRUE(row(2, u"mü").IsSameCondition(row(2, u"MÜ")));
  // The null kind compares no value, so different texts still match.
  EXPECT_TRUE(row(0, u"").IsSameCondition(row(0, u"other")));
  // Equal values do not help when the kinds differ.
  EXPECT_FALSE(row(1, u"x").IsSameCondition(row(2, u"x")));
  COldFilterGeneratorState other = row(1, u"x");
  other.CmpOp = u"<>";
  EXPECT_FALSE(row(1, u"x").IsSameCondition(other));
}

// Secondary key values "S<key>" and back.
class Adjustment : public DB::AFilterGenerator_LookupAdjustment {
 public:
  void KeyToSecondaryKeyValues(const UnicodeString& viewField, UnicodeString& values, int64_t key) override {
    // The result holds a comma, so the round trip also exercises the comma-text form in the file.
    values = u"S" + System::Sysutils::IntToStr(key) + u"," + viewField;
  }
  int64_t SecondaryKeyValuesToKey(const UnicodeString&, const UnicodeString& values, int64_t key) override {
    // The arguments are recorded so that a test can see what Read passed on.
    lastValues = values;
    lastKey = key;
    // A fixed answer that differs from the stored keys 7 and 9 shows whether a value came from
    // here or straight from the file.
    return 42;
  }
  UnicodeString lastValues;
  // Still -1 after a load means that the adjustment was not asked.
  int64_t lastKey = -1;
};

// Sections and their keys in file order, as configparser sees them: "[Main] Version=1 ...".
std::string PythonRead(const std::string& file) {
  // The parser splits at "=" alone, so a colon in a key or value survives. It keeps the case of
  // keys and tolerates duplicate sections. The path stands in single quotes in the shell command
  // and must not contain one itself.
  const std::string command =
      "python3 -c 'import configparser,sys\n"
      "p=configparser.RawConfigParser(delimiters=(\"=\",),strict=False)\n"
      "p.optionxform=str\n"
      "p.read(sys.argv[1],encoding=\"cp1252\")\n"
      "print(\" \".join(\"[\"+s+\"] \"+\" \".join(k+\"=\"+v for k,v in p.items(s)) for s in p.sections()))' '" +
      file + "'";
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  // A nonzero status means that Python failed, which would otherwise look like an empty file.
  EXPECT_EQ(0, pclose(pipe));
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

void PythonWrite(const std::string& file, const std::string& sections) {
  // The sections argument is Python code run by exec. It is passed in single shell quotes, so its
  // strings must use double quotes. The raw parser does no interpolation, which lets a value such
  // as "%a%" through.
  const std::string command =
      "python3 -c 'import configparser,sys\n"
      "p=configparser.RawConfigParser()\n"
      "p.optionxform=str\n"
      "exec(sys.argv[2])\n"
      "p.write(open(sys.argv[1],\"w\",encoding=\"cp1252\"))' '" +
      file + "' '" + sections + "'";
  // ASSERT_EQ returns from the enclosing function, so this helper has to be void; the calling test
  // continues after a failure here.
  ASSERT_EQ(0, std::system(command.c_str()));
}

TEST(OldFilterGeneratorState, SavedFileAsConfigParserReadsIt) {
  QxTest::TempDir tmp;
  COldFilterGeneratorStates rows;
  rows.OwnerUserNo = 3;
  COldFilterGeneratorState a = Row(u"NAME", u"OR", u"O''Hara");
  // Value and FieldValue differ on purpose: the form for the user and the one with the doubled
  // quote are stored separately.
  a.Value = u"O'Hara";
  // Must reach the file as 0.
  a.AddInTag = -5;
  rows.push_back(a);
  COldFilterGeneratorState lookup = Row(u"CITY_ID", u"AND", u"7");
  // The difference between ViewField and FieldName makes this a lookup row; the kind set below
  // plays no part in that test.
  lookup.ViewField = u"CITY";
  lookup.ExpType = DB::ofctLookup;
  lookup.GroupId = 2;
  lookup.AddInTag = 9;
  rows.push_back(lookup);
  rows.GroupIdGen = 2;
  Adjustment adjustment;
  rows.Save(tmp.ufile("f.ini"), &adjustment);
  // "CmpOp==" is the key, the delimiter and the operator "=". SecondaryKeyValues is the last key
  // and appears for the lookup row alone.
  EXPECT_EQ(
      "[Main] Version=1 OwnerUserNo=3 GroupIdGen=2 Count=2 "
      "[0] GroupId=0 ViewField=NAME FieldLabel=NAME OpLabel=equal ExpType=1 Value=O'Hara ItemIndexValue=0 "
      "JoinLabel=OR JoinOp=OR FieldName=NAME FieldValue=O''Hara CmpOp== AddInTag=0 "
      "[1] GroupId=2 ViewField=CITY FieldLabel=CITY_ID OpLabel=equal ExpType=3 Value=7 ItemIndexValue=0 "
      "JoinLabel=AND JoinOp=AND FieldName=CITY_ID FieldValue=7 CmpOp== AddInTag=9 SecondaryKeyValues=[S7,CITY]",
      PythonRead(tmp.file("f.ini")));

  // Read back: the adjustment turns the secondary values into the key of value and FieldValue.
  COldFilterGeneratorStates back;
  ASSERT_TRUE(back.Load(tmp.ufile("f.ini"), &adjustment));
  ASSERT_EQ(2u, back.size());
  EXPECT_EQ(3, back.OwnerUserNo);
  EXPECT_EQ(2, back.GroupIdGen);
  EXPECT_EQ("O'Hara", S(back[0].Value));
  EXPECT_EQ(0, back[0].AddInTag);
  // The brackets seen in the file are gone again when the adjustment receives the text.
  EXPECT_EQ("S7,CITY", S(adjustment.lastValues));
  EXPECT_EQ(7, adjustment.lastKey);
  EXPECT_EQ("42", S(back[1].FieldValue));
  EXPECT_EQ("42", S(back[1].Value));
  EXPECT_EQ(9, back[1].AddInTag);

  // An empty list keeps only "Main".
  COldFilterGeneratorStates empty;
  empty.OwnerUserNo = 3;
  // The file still holds sections 0 and 1 from the first save, and both must vanish.
  empty.Save(tmp.ufile("f.ini"), nullptr);
  EXPECT_EQ("[Main] Version=1 OwnerUserNo=3 GroupIdGen=0 Count=0", PythonRead(tmp.file("f.ini")));
}

TEST(OldFilterGeneratorState, LoadsAFileConfigParserWrote) {
  QxTest::TempDir tmp;
  // Count is 4, but the sections present are 0, 2, 3 and 7, and several keys are left out to show
  // the defaults.
  PythonWrite(tmp.file("f.ini"),
              "p[\"Main\"]={\"Version\":\"1\",\"OwnerUserNo\":\"5\",\"Count\":\"4\"}\n"
              "p[\"0\"]={\"ViewField\":\"NAME\",\"JoinOp\":\"OR\",\"CmpOp\":\"LIKE\",\"Value\":\"%a%\"}\n"
              "p[\"2\"]={\"ViewField\":\"CITY\",\"FieldName\":\"CITY_ID\",\"FieldValue\":\"9\",\"ExpType\":\"3\","
              "\"SecondaryKeyValues\":\"\"}\n"
              "p[\"3\"]={\"ViewField\":\"N\",\"GroupId\":\"4\"}\n"
              "p[\"7\"]={\"ViewField\":\"OUTSIDE\"}\n");
  COldFilterGeneratorStates rows;
  // A leftover row that Load has to remove.
  rows.push_back(Row(u"OLD", u"AND"));
  Adjustment adjustment;
  ASSERT_TRUE(rows.Load(tmp.ufile("f.ini"), &adjustment));
  // Section 1 is missing and section 7 lies past Count.
  ASSERT_EQ(3u, rows.size());
  EXPECT_EQ(5, rows.OwnerUserNo);
  EXPECT_EQ(0, rows.GroupIdGen);
  EXPECT_EQ("NAME", S(rows[0].ViewField));
  EXPECT_EQ("%a%", S(rows[0].Value));
  // Without the key the kind is ofctNone.
  EXPECT_EQ(-1, rows[0].ExpType);
  EXPECT_EQ("LIKE", S(rows[0].CmpOp));
  // An empty secondary value keeps the stored key.
  EXPECT_EQ("9", S(rows[1].FieldValue));
  EXPECT_EQ(-1, adjustment.lastKey);
  EXPECT_EQ(4, rows[2].GroupId);

  // A missing file leaves the rows.
  EXPECT_FALSE(rows.Load(tmp.ufile("none.ini"), nullptr));
  EXPECT_EQ(3u, rows.size());
  // A failed load must not create the file either.
  EXPECT_FALSE(std::filesystem::exists(tmp.file("none.ini")));
}

TEST(OldFilterGeneratorState, SaveKeepsTheLanguageNamesOnly) {
  QxTest::TempDir tmp;
  // "LanguageNames" is the section to be kept; the stale key in "Main", the old row 2 and "Other"
  // must go.
  PythonWrite(tmp.file("f.ini"),
              "p[\"LanguageNames\"]={\"en_GB\":\"My filter\",\"de\":\"Mein Filter\"}\n"
              "p[\"Main\"]={\"OwnerUserNo\":\"1\",\"Count\":\"3\",\"Stale\":\"x\"}\n"
              "p[\"2\"]={\"ViewField\":\"OLD\"}\n"
              "p[\"Other\"]={\"a\":\"b\"}\n");
  COldFilterGeneratorStates rows;
  rows.OwnerUserNo = 1;
  rows.push_back(Row(u"A", u"AND"));
  rows.Save(tmp.ufile("f.ini"), nullptr);
  const std::string text = PythonRead(tmp.file("f.ini"));
  EXPECT_NE(std::string::npos, text.find("[LanguageNames] en_GB=My filter de=Mein Filter")) << text;
  // The text runs from Version to Count and on to "[0]", so no leftover key can stand in between.
  EXPECT_NE(std::string::npos, text.find("[Main] Version=1 OwnerUserNo=1 GroupIdGen=0 Count=1 [0]")) << text;
  EXPECT_EQ(std::string::npos, text.find("Other")) << text;
  EXPECT_EQ(std::string::npos, text.find("OLD")) << text;
  EXPECT_EQ(std::string::npos, text.find("Stale")) << text;
}

TEST(OldFilterGeneratorState, RefusedSaveWritesNothing) {
  QxTest::TempDir tmp;
  QxTest::RightsCounters c;
  QxTest::TestRights rights(c);
  QxTest::InitFromFiles(rights, tmp, "[MAIN]\r\nModules=SALES\r\n", "[MAIN]\r\nModules=Sales\r\n");
  // Set before the list is made, because its constructor takes the current user as owner.
  rights.SetUser(QxTest::User(7, 5));
  const std::string before = "[Main]\r\nOwnerUserNo=8\r\n[LanguageNames]\r\nde=X\r\n[0]\r\nViewField=A\r\n";
  QxTest::WriteBytes(tmp.file("f.ini"), before);
  COldFilterGeneratorStates rows;
  // The check uses this owner, 7, and not the 8 that stands in the file.
  EXPECT_EQ(7, rows.OwnerUserNo);
  rows.push_back(Row(u"B", u"OR"));
  EXPECT_THROW(rows.Save(tmp.ufile("f.ini"), nullptr), UR::XPrivilege);
  EXPECT_THROW(rows.SaveAs(tmp.ufile("new.ini"), nullptr), UR::XPrivilege);
  {
    BTL::CIniFileEx ini(tmp.ufile("f.ini"));
    // An already open settings object is refused as well, since the check sits in the shared
    // Write.
    EXPECT_THROW(rows.Save(ini, nullptr), UR::XPrivilege);
  }
  // Compared byte by byte, so even a rewrite with equal content but another layout would show.
  EXPECT_EQ(before, QxTest::ReadBytes(tmp.file("f.ini")));
  EXPECT_FALSE(std::filesystem::exists(tmp.file("new.ini")));
}

}  // namespace
