// Column layouts: taken from a grid over a memory table, written as JSON (read back by
// python's json.tool and by jsoncpp), read from files written elsewhere, applied to a grid
// (order, clamping, colours, one layout pass), the owner rewrite and the layout folders.
#include "db/controls/Db_columnsoptions.h"

#include <gtest/gtest.h>
#include <json/reader.h>
#include <json/value.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "db/datasets/Db_virtualquery.h"
#include "platform/data/Data_memtable.h"
#include "system/Btl_file_utilities.h"
#include "system/Btl_pathnames.h"
#include "testsupport/InstallTree.h"

namespace {

using namespace Data::Db;
using DB::CDBColumnOptions;
using DB::CDBColumnsOptions;
using System::UnicodeString;
using Vcl::Dbgrids::TColumn;
using Vcl::Dbgrids::TDBGrid;

std::string S(const UnicodeString& u) { return u.ToUtf8(); }
// Goes through c_str(), so anything after an embedded zero character would be cut off.
UnicodeString U(const std::string& s) { return UnicodeString(System::UTF8String(s.c_str())); }

// Binary mode keeps the bytes as they are. A file that can't be opened gives an empty string,
// which ParseJson reports as a failed expectation.
std::string ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A parse error is recorded with EXPECT, not ASSERT, so the caller carries on and runs its checks
// on whatever root then holds.
Json::Value ParseJson(const std::string& name) {
  Json::CharReaderBuilder builder;
  Json::Value root;
  std::string errors;
  std::istringstream in(ReadFile(name));
  EXPECT_TRUE(Json::parseFromStream(builder, in, &root, &errors)) << errors;
  return root;
}

// The single quotes keep blanks in the path from splitting the shell argument, so the path itself
// must hold no single quote. A missing python3 yields false just as invalid JSON does.
bool PythonReads(const std::string& name) {
  return std::system(("python3 -m json.tool '" + name + "' >/dev/null 2>&1").c_str()) == 0;
}

// Counts the layout passes and still runs the base's, so the grid behaves as usual while a test
// checks how often it was laid out.
class CountingGrid : public TDBGrid {
 public:
  using TDBGrid::TDBGrid;
  int layoutChanges = 0;
  void LayoutChanged() override {
    ++layoutChanges;
    TDBGrid::LayoutChanged();
  }
};

// "FormA" with a memory table (ID, NAME, CITY, GRP) shown by "Grid1".
class ColumnsOptions : public ::testing::Test {
 protected:
  // The form owns table, source and grid, so no test deletes them. The columns become customized
  // last, when the fields exist, which gives the four columns at positions 0 to 3 that the tests
  // reach through Col.
  ColumnsOptions() {
    form.SetName(u"FormA");
    table = new TkbmMemTable(&form);
    table->FieldDefs().Add(u"ID", ftInteger);
    table->FieldDefs().Add(u"NAME", ftString, 20);
    table->FieldDefs().Add(u"CITY", ftString, 20);
    table->FieldDefs().Add(u"GRP", ftInteger);
    table->Open();
    for (int i = 0; i < 3; ++i) {
      table->Append();
      table->FieldByName(u"ID")->SetAsInteger(i + 1);
      table->FieldByName(u"NAME")->SetAsString(u"n");
      table->FieldByName(u"CITY")->SetAsString(u"m");
      table->FieldByName(u"GRP")->SetAsInteger(i);
      table->Post();
    }
    table->First();
    source = new TDataSource(&form);
    source->SetDataSet(table);
    grid = new CountingGrid(&form);
    grid->SetName(u"Grid1");
    grid->SetDataSource(source);
    grid->Columns()->SetState(Vcl::Dbgrids::csCustomized);
  }
  TColumn* Col(int i) { return grid->Columns()->Items(i); }
  // "field:visible:width:colour" per grid column in order (colour "-" when the column has none).
  std::string Shown() {
    std::string s;
    for (int i = 0; i < grid->Columns()->Count(); ++i) {
      TColumn* c = Col(i);
      s += std::string(i ? " " : "") + S(c->FieldName()) + ":" + std::string(c->Visible() ? "1" : "0") + ":" +
           std::to_string(c->Width()) + ":" + (c->IsColorStored() ? std::to_string(c->Color()) : "-");
    }
    return s;
  }
  // One "field:visible:index:width:colour" per entry, in the key order of the map and not in
  // column order; the colour is the raw number, -1 for none.
  static std::string Entries(const CDBColumnsOptions& o) {
    std::string s;
    for (const auto& [name, e] : o.Columns)
      s += std::string(s.empty() ? "" : " ") + S(name) + ":" + std::string(e.Visible ? "1" : "0") + ":" +
           std::to_string(e.Index) + ":" + std::to_string(e.Width) + ":" + std::to_string(e.Color);
    return s;
  }
  void Write(const std::string& name, const std::string& text) { std::ofstream(tree.tmp().file(name)) << text; }

  // Declared before form, so the grid and its table are destroyed while the temporary install tree
  // still exists.
  QxTest::InstallTree tree;
  TComponent form{nullptr};
  TkbmMemTable* table;
  TDataSource* source;
  CountingGrid* grid;
};

TEST_F(ColumnsOptions, SavedFromAGridLoadsBackTheSameEntriesAsValidJson) {
  // The grid shows ID, CITY, NAME (moved, one hidden, one coloured); GRP has no column.
  delete Col(3);
  // NAME moves behind CITY: ID, NAME, CITY becomes ID, CITY, NAME. From here on Col(1) is CITY and
  // Col(2) is NAME, which the next lines depend on.
  Col(1)->SetIndex(2);
  Col(0)->SetWidth(40);
  Col(1)->SetVisible(false);
  Col(2)->SetColor(0x00FF00);
  Col(2)->Title()->SetCaption(u"Label ä");
  ASSERT_EQ(S(Col(1)->FieldName()), "CITY");

  CDBColumnsOptions taken(grid);
  EXPECT_EQ(taken.Grid, grid);
  // Differs from NAME in case alone and keeps the class defaults except for Index, hence
  // "Name:0:9:-1:-1" below.
  CDBColumnOptions lower(u"Name");
  lower.Index = 9;
  taken.Columns.Add(lower);
  const std::string file = tree.tmp().file("a.json");
  taken.Save(U(file));
  EXPECT_TRUE(PythonReads(file));

  CDBColumnsOptions loaded;
  ASSERT_TRUE(loaded.Load(U(file)));
  // Keys sort by character code, so NAME comes before Name. GRP has no column and still gets an
  // entry, visible with index 3 but width -1. The colour 0x00FF00 prints as 65280.
  const std::string expected = "CITY:0:1:" + std::to_string(Col(1)->Width()) +
                               ":-1 GRP:1:3:-1:-1 ID:1:0:40:-1 NAME:1:2:" + std::to_string(Col(2)->Width()) +
                               ":65280 Name:0:9:-1:-1";
  EXPECT_EQ(Entries(taken), expected);
  EXPECT_EQ(Entries(loaded), expected) << "Name and NAME are two entries";
  EXPECT_EQ(S(loaded.Find(u"NAME")->DisplayName), "Label ä");

  // A second parser checks key names and JSON types: a flag written as text would fail isBool even
  // if Load accepted it.
  const Json::Value root = ParseJson(file);
  const Json::Value& columns = root["Columns"];
  ASSERT_TRUE(columns.isObject());
  const char* mainKeys[] = {"Name",         "Date",         "ComputerName", "OwnerUserNo", "MasterStyleName",
                            "VclStyleName", "DevExSkinName"};
  for (const char* key : mainKeys) EXPECT_TRUE(columns["Main"].isMember(key)) << key;
  EXPECT_TRUE(columns["Main"]["OwnerUserNo"].isInt());
  const Json::Value& name = columns["Column.NAME"];
  EXPECT_TRUE(name["Visible"].isBool());
  EXPECT_EQ(name["Color"].asInt(), 0x00FF00);
  EXPECT_EQ(name["DisplayName"].asString(), "Label ä");
  EXPECT_EQ(columns["Column.ID"]["Color"].asInt(), -1) << "written even without a colour";
  EXPECT_EQ(columns["Column.GRP"]["Width"].asInt(), -1);
}

TEST_F(ColumnsOptions, AFileWrittenElsewhereWithMissingKeys) {
  if (std::system("python3 -c pass >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  const std::string file = tree.tmp().file("p.json");
  // The CITY section has a lower-case prefix and Other has none, so neither may yield an entry.
  // The GRP section is empty and must still yield one with the defaults.
  const std::string script =
      "import json\n"
      "doc = {'Columns': {'Main': {'OwnerUserNo': 7, 'Extra': 'x'},\n"
      "  'Column.ID': {'Visible': False, 'Width': 33, 'Index': 2},\n"
      "  'Column.NAME': {'Index': 0, 'Color': 255},\n"
      "  'Column.GRP': {},\n"
      "  'column.CITY': {'Visible': False}, 'Other': {'Visible': False}}}\n"
      "open('" +
      file + "', 'w', encoding='utf-8').write(json.dumps(doc, indent=2))\n";
  Write("w.py", script);
  ASSERT_EQ(std::system(("python3 '" + tree.tmp().file("w.py") + "'").c_str()), 0);

  CDBColumnsOptions layout;
  ASSERT_TRUE(layout.Load(U(file)));
  EXPECT_EQ(layout.OwnerUserNo, 7);
  // Missing Visible: visible; missing Width/Index/Color: -1; other sections ignored.
  EXPECT_EQ(Entries(layout), "GRP:1:-1:-1:-1 ID:0:2:33:-1 NAME:1:0:-1:255");

  // Taken before the layout is applied, because positions shift: Col(1) is NAME here and CITY
  // afterwards.
  const int nameWidth = Col(1)->Width(), grpWidth = Col(3)->Width();
  // Gives GRP a colour, so that the -1 of its entry has something to drop.
  Col(3)->SetColor(0x111111);
  // From ID NAME CITY GRP, the -1 of GRP moves nothing, NAME to 0 gives NAME ID CITY GRP, and ID
  // to 2 gives NAME CITY ID GRP.
  layout.AssignTo(grid);
  // NAME goes first, ID to 2; GRP keeps its place, width, and drops its own colour; CITY is untouched.
  EXPECT_EQ(Shown(), "NAME:1:" + std::to_string(nameWidth) + ":255 CITY:1:" + std::to_string(Col(1)->Width()) +
                         ":- ID:0:33:- GRP:1:" + std::to_string(grpWidth) + ":-");
}

TEST_F(ColumnsOptions, ApplyingOrdersByStoredIndexClampsAndLaysOutOnce) {
  CDBColumnsOptions layout;
  struct Entry {
    const char16_t* field;
    int index;
  } entries[] = {{u"GRP", 0}, {u"ID", 0}, {u"CITY", 99}, {u"NAME", -1}};
  for (const Entry& e : entries) {
    CDBColumnOptions o(e.field);
    // NAME, with index -1, becomes the one hidden column; it still holds a place in the order
    // checked below.
    o.Visible = e.index != -1;
    o.Index = e.index;
    o.Width = 50;
    layout.Columns.Add(o);
  }
  grid->layoutChanges = 0;
  // ID goes to 0 first, then GRP to 0, which pushes ID to 1. The 99 of CITY becomes 3, the last of
  // four positions.
  layout.AssignTo(grid);
  // Equal indexes go in column order (ID before GRP, so GRP ends first); 99 is clamped to the last.
  EXPECT_EQ(Shown().substr(0, 3), "GRP");
  std::string order;
  for (int i = 0; i < grid->Columns()->Count(); ++i) order += S(Col(i)->FieldName()) + " ";
  EXPECT_EQ(order, "GRP ID NAME CITY ");
  EXPECT_EQ(grid->layoutChanges, 1) << "one layout pass for the whole layout";

  // A grid without a dataset is left alone.
  TDBGrid bare(nullptr);
  bare.Columns()->Add()->SetFieldName(u"ID");
  bare.Columns()->Items(0)->SetVisible(false);
  // This layout has ID visible, so applying it would show the hidden column; Visible staying false
  // proves that AssignTo left the columns alone.
  CDBColumnsOptions on(grid);
  on.AssignTo(&bare);
  EXPECT_FALSE(bare.Columns()->Items(0)->Visible());
}

TEST_F(ColumnsOptions, DefaultColumnsBecomeCustomizedWhenALayoutIsApplied) {
  grid->Columns()->SetState(Vcl::Dbgrids::csDefault);
  CDBColumnsOptions layout;
  // The entry has no index, so GRP keeps position 3 when the state changes and Col(3) still
  // reaches it.
  CDBColumnOptions o(u"GRP");
  o.Visible = false;
  layout.Columns.Add(o);
  layout.AssignTo(grid);
  EXPECT_EQ(grid->Columns()->State(), Vcl::Dbgrids::csCustomized);
  EXPECT_FALSE(Col(3)->Visible());
}

TEST_F(ColumnsOptions, MapAddKeepsTheFirstEntryAndListsNames) {
  // The lower-case a is an entry of its own and sorts behind C; the insertion order C, A, B, a
  // leaves no trace in the lists.
  DB::CDBColumnOptionsMap map;
  EXPECT_EQ(S(map.getVisibleFieldNames()), "");
  struct Case {
    const char16_t* field;
    bool visible;
  } cases[] = {{u"C", true}, {u"A", true}, {u"B", false}, {u"a", false}};
  for (const Case& c : cases) {
    CDBColumnOptions o(c.field);
    o.Visible = c.visible;
    map.Add(o);
  }
  // Comes with Visible false while the stored A has true, so the returned reference tells which of
  // the two was kept.
  CDBColumnOptions again(u"A");
  again.Visible = false;
  EXPECT_TRUE(map.Add(again).Visible) << "an existing entry stays";
  EXPECT_EQ(S(map.getFieldNames()), "A,B,C,a");
  EXPECT_EQ(S(map.getVisibleFieldNames()), "A,C");
  EXPECT_EQ(S(map.getInvisibleFieldNames()), "B,a");
  map.Find(u"A")->Color = 5;
  map.ClearColors();
  EXPECT_FALSE(map.Find(u"A")->HasColor());
}

TEST_F(ColumnsOptions, OwnerRewriteKeepsTheRestAndLaterSavesKeepTheOwner) {
  const std::string file = tree.tmp().file("o.json");
  CDBColumnsOptions layout(grid);
  layout.Save(U(file));
  layout.SaveOwnerUserNo(U(file), 42);
  EXPECT_EQ(layout.OwnerUserNo, 42);
  const Json::Value root = ParseJson(file);
  EXPECT_EQ(root["Columns"]["Main"]["OwnerUserNo"].asInt(), 42);
  EXPECT_TRUE(root["Columns"].isMember("Column.GRP"));
  EXPECT_TRUE(root["Columns"]["Main"].isMember("ComputerName"));

  // A fresh object must pick up 42 and write it back in a full Save, which builds a new document;
  // otherwise saving a layout would reset its owner to -1.
  CDBColumnsOptions read;
  ASSERT_TRUE(read.Load(U(file)));
  EXPECT_EQ(read.OwnerUserNo, 42);
  read.Save(U(file));
  CDBColumnsOptions again;
  again.Load(U(file));
  EXPECT_EQ(again.OwnerUserNo, 42);
  EXPECT_TRUE(PythonReads(file));
}

TEST_F(ColumnsOptions, MissingAndDamagedFilesChangeNothing) {
  CDBColumnsOptions layout(grid);
  layout.OwnerUserNo = 3;
  const std::string before = Entries(layout);
  EXPECT_FALSE(layout.Load(U(tree.tmp().file("none.json"))));
  // Main is complete with owner 9 before the text breaks off, so a loader that applied sections
  // while parsing would turn OwnerUserNo from 3 into 9.
  Write("bad.json", "{\"Columns\": {\"Main\": {\"OwnerUserNo\": 9}, ");
  EXPECT_ANY_THROW(layout.Load(U(tree.tmp().file("bad.json"))));
  EXPECT_EQ(Entries(layout), before);
  EXPECT_EQ(layout.OwnerUserNo, 3);
}

TEST_F(ColumnsOptions, LayoutFoldersAndTheDefaultFile) {
  // The first two rows have no SQL table and fall back to the grid's name, with or without its
  // owner's. The third uses the table name, whose slash must not open a further folder level.
  struct Case {
    const char16_t* table;
    bool owned;
    const char* key;
  } cases[] = {{u"", true, "FormA.Grid2"}, {u"", false, "Grid2"}, {u"DB:T/X", true, "DB:T/X"}};
  for (const Case& c : cases) {
    // Declared in the order query, source, grid, so the grid is destroyed before the source it
    // shows, and the source before its dataset.
    DB::TDB_VirtualQuery query(nullptr);
    query.setSQL_Table(c.table);
    TDataSource querySource(nullptr);
    querySource.SetDataSet(&query);
    TDBGrid g(c.owned ? &form : nullptr);
    g.SetName(u"Grid2");
    g.SetDataSource(&querySource);
    EXPECT_EQ(S(DB::GetDBColumnsKey(&g)), c.key);
    const UnicodeString path = DB::GetDBColumnsPath(&g);
    const std::string safe = S(BTL::GetValidFileName(U(c.key), '_'));
    EXPECT_EQ(S(path), S(BTL::GetUserDBColumnsPath()) + safe + "/") << "never outside the columns folder";
    g.SetDataSource(nullptr);
  }
  EXPECT_EQ(S(DB::GetDBColumnsPath(nullptr)), "");

  CDBColumnsOptions layout(grid);
  // Saving under the name v1 leaves the unnamed default file missing, which is why
  // LoadDefault(grid) has to fail while the named call succeeds.
  layout.SaveDefault(u"v1");
  CDBColumnsOptions other;
  EXPECT_FALSE(other.LoadDefault(grid));
  EXPECT_TRUE(other.LoadDefault(grid, u"v1"));
  EXPECT_EQ(other.Grid, grid);
  EXPECT_EQ(Entries(other), Entries(layout));
  EXPECT_TRUE(BTL::FileExists(BTL::GetUserDBGridPath() + u"FormA_Grid1_v1.json"));
}

}  // namespace
