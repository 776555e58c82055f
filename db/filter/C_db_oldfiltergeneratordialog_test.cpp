// The generator dialog component and the condition-list filter manager: the filter text
// reaching a library query's select builder on SQLite and embedded Firebird (rows read back)
// and a memory dataset's Filter, the primary filter kept apart, the edit right checked before the dialog, and the
// filter expression taken out of and put back into the rows.
#include "db/filter/C_db_oldfiltergeneratordialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "db/access/Db_dberror.h"
#include "db/access/Db_errordialog.h"
#include "db/access/Db_sqlselectbuilder.h"
#include "db/access/Udac_database.h"
#include "db/datasets/Db_realquery.h"
#include "db/filter/C_db_filter.h"
#include "db/filter/Db_coldfiltermanager.h"
#include "db/filter/Db_filterexpression.h"
#include "db/filter/U_db_dlg_oldfiltergenerator.h"
#include "db/rights/Ur_privilege.h"
#include "io/Btl_ini_inifileex.h"
#include "platform/data/Data_client.h"
#include "platform/data/Data_sqlite.h"
#include "platform/textrepo/TextRepo.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "system/Btl_pathnames.h"
#include "testsupport/FbServer.h"
#include "testsupport/FilterGeneratorTexts.h"
#include "testsupport/RightsModel.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace Data::Db;
using System::UnicodeString;
using Vcl::UiDriver;

std::string S(const UnicodeString& u) { return u.ToUtf8(); }

// The user data of this test program, inside a temporary root.
void UserRoot() {
  static QxTest::TempDir root;
  static const bool set = (setenv("PLATFORM_ROOT", root.path().c_str(), 1), true);
  (void)set;
}

class Texts {
 public:
  Texts() : scope_(&ui_) {
    UserRoot();
    std::filesystem::create_directories(tmp_.file("texts/en"));
    QxTest::WriteBytes(tmp_.file("texts/en/db.ids"), QxTest::FilterDialogTexts());
    EXPECT_TRUE(TVR_IDS::Load(tmp_.upath() + u"texts", u"en"));
  }
  ~Texts() { TVR_IDS::Unload(); }
  int Count(Vcl::UiKind kind) const {
    int n = 0;
    for (const Vcl::UiEvent& e : ui_.Log()) n += e.kind == kind;
    return n;
  }

  QxTest::TempDir tmp_;
  Vcl::ScriptedUiDriver ui_;
  Vcl::ScopedUiDriver scope_;
};

// T (ID, NAME, GRP): 1 Anna 1, 2 Bert 1, 3 Carl 2, 4 Dora 2, 5 NULL 3.
class ComponentOnQuery : public ::testing::TestWithParam<const char*>, public Texts {
 protected:
  ComponentOnQuery() {
    if (Firebird()) {
      QxTest::MakeFbDatabase(tmp_.path(), "q.fdb",
                             {u"CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20), GRP INTEGER)",
                              u"INSERT INTO T VALUES (1, 'Anna', 1)", u"INSERT INTO T VALUES (2, 'Bert', 1)",
                              u"INSERT INTO T VALUES (3, 'Carl', 2)", u"INSERT INTO T VALUES (4, 'Dora', 2)",
                              u"INSERT INTO T VALUES (5, NULL, 3)"});
      db_.SetProviderName(u"InterBase");
      db_.SetDatabase(tmp_.ufile("q.fdb"));
    } else {
      Data::Sqlite::TSQLiteConnection(tmp_.ufile("q.db"))
          .ExecScript(
              u"CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20), GRP INTEGER);"
              u"INSERT INTO T VALUES (1, 'Anna', 1); INSERT INTO T VALUES (2, 'Bert', 1);"
              u"INSERT INTO T VALUES (3, 'Carl', 2); INSERT INTO T VALUES (4, 'Dora', 2);"
              u"INSERT INTO T VALUES (5, NULL, 3);");
      db_.SetProviderName(u"SQLite");
      db_.SetDatabase(tmp_.ufile("q.db"));
    }
    db_.Connect();
    q_.SetConnection(&db_);
    q_.SetKeyFields(u"ID");
    q_.BeginSQLChange();
    q_.setSQL_Table(u"T");
    q_.setSQL_Sorting(u"ID");
    q_.setSQL_Sorted(true);
    q_.EndSQLChange(false);
    q_.Open();
    source_.SetDataSet(&q_);
    c_.setDataSource(&source_);
  }
  bool Firebird() const { return std::string(GetParam()) == "Firebird"; }
  std::string Ids() {
    std::string s;
    for (q_.First(); !q_.Eof(); q_.Next())
      s += std::string(s.empty() ? "" : ",") + std::to_string(q_.FieldByName(u"ID")->AsInteger());
    return s;
  }
  DB::ASQLSelectBuilder* Builder() { return q_.getSQLBuilder(); }
  void Add(const char16_t* field, const char16_t* op, const char16_t* value) {
    c_.getFilterGenerator()->AddOldCondition2(field, op, DB::ofctValue, value, u"AND", 0, false);
    c_.SynchronizeFilterGeneratorDialog();
  }

  TUDAC_Database db_{nullptr};
  DB::TDB_RealQuery q_{nullptr};
  TDataSource source_{nullptr};
  TDB_OldFilterGeneratorDialog c_{nullptr};
};

TEST_P(ComponentOnQuery, RowsAndPrimaryFilterReachTheBuilderApart) {
  EXPECT_EQ(c_.FilterKind, EFilterKind::SQL);
  EXPECT_TRUE(c_.IsEmpty());
  c_.DropCondition();
  c_.ClearFilter();
  EXPECT_EQ(c_.getDialog(), nullptr) << "nothing before the dialog exists";

  Add(u"GRP", u"=", u"1");
  EXPECT_FALSE(c_.IsEmpty());
  EXPECT_TRUE(c_.ApplyFilter(false));
  EXPECT_EQ(Ids(), "1,2");
  EXPECT_EQ(S(Builder()->SQL_Filter()), S(c_.getFilter()));
  EXPECT_FALSE(c_.ApplyFilter(false)) << "nothing changed";
  EXPECT_FALSE(c_.SynchronizeFilter(nullptr)) << "the query's filter is the generator's";

  EXPECT_TRUE(c_.SetPrimaryFilter(u"ID > 1", false));
  EXPECT_EQ(S(Builder()->SQL_PrimaryFilter1()), "ID > 1");
  EXPECT_EQ(S(Builder()->SQL_Filter()), S(c_.getFilter())) << "not joined into the user filter";
  EXPECT_EQ(Ids(), "2");

  c_.setFiltered(false);
  EXPECT_FALSE(Builder()->SQL_Filtered());
  EXPECT_EQ(Ids(), "2,3,4,5") << "the primary filter alone";
  c_.setFiltered(true);
  EXPECT_EQ(Ids(), "2");

  // Another component reads the primary filter back from the query.
  TDB_OldFilterGeneratorDialog other(nullptr);
  other.setDataSource(&source_);
  other.SavePrimaryFilter();
  EXPECT_EQ(S(other.GetPrimaryFilter()), "ID > 1");
  EXPECT_TRUE(other.getPrimaryFilterOn());

  c_.ClearPrimaryFilter(false);
  EXPECT_EQ(S(Builder()->SQL_PrimaryFilter1()), "");
  EXPECT_EQ(Ids(), "1,2");
  c_.ClearFilter(false);
  EXPECT_TRUE(c_.IsEmpty());
  EXPECT_EQ(Ids(), "1,2,3,4,5");
}

TEST_P(ComponentOnQuery, EditOfAFilterTheUserMayNotEditOpensNoDialog) {
  Add(u"GRP", u"=", u"2");
  const UnicodeString file = tmp_.ufile("F.ini");
  c_.Save(file);
  {
    BTL::CIniFileEx ini(file, u"Main");
    ini.WriteInt(u"OwnerUserNo", 3);
  }
  QxTest::TempDir rtmp;
  QxTest::RightsCounters counters;
  QxTest::TestRights rights{counters};
  QxTest::InitFromFiles(rights, rtmp, "[MAIN]\r\nModules=SALES\r\n", "[MAIN]\r\nModules=Sales\r\n");
  rights.SetUser(QxTest::User(7, 5));
  TDB_OldFilterGeneratorDialog editor(nullptr);
  editor.Init(&c_);
  EXPECT_THROW(editor.ExecuteEdit(file), UR::XPrivilege);
  EXPECT_EQ(Count(Vcl::UiKind::Modal), 0) << "no dialog";
}

INSTANTIATE_TEST_SUITE_P(Engines, ComponentOnQuery, ::testing::Values("SQLite", "Firebird"),
                         [](const auto& info) { return std::string(info.param); });

// ID, NAME, GRP in a memory dataset: rows 1 Anna 1, 2 Bert 1, 3 Carl 2.
struct Memory : Texts {
  TClientDataSet ds{nullptr};
  TDataSource source{nullptr};
  Memory() {
    ds.SetName(u"Orders");
    for (auto [name, type] : {std::pair{u"ID", ftInteger}, {u"NAME", ftString}, {u"GRP", ftInteger}}) {
      ds.FieldDefs().Add(name, type, type == ftString ? 20 : 0);
      TField* f = CreateFieldOfType(type, &ds);
      f->SetFieldName(name);
      if (type == ftString) f->SetSize(20);
      f->SetDataSet(&ds);
    }
    ds.CreateDataSet();
    for (auto [id, name, grp] : {std::tuple{1, u"Anna", 1}, {2, u"Bert", 1}, {3, u"Carl", 2}}) {
      ds.Append();
      ds.FieldByName(u"ID")->SetAsInteger(id);
      ds.FieldByName(u"NAME")->SetAsString(name);
      ds.FieldByName(u"GRP")->SetAsInteger(grp);
      ds.Post();
    }
    ds.First();
    source.SetDataSet(&ds);
  }
  std::string Ids() {
    std::string s;
    for (ds.First(); !ds.Eof(); ds.Next())
      s += std::string(s.empty() ? "" : ",") + std::to_string(ds.FieldByName(u"ID")->AsInteger());
    ds.First();
    return s;
  }
};

TEST(GeneratorDialogComponent, EntireFilterTexts) {
  TDB_OldFilterGeneratorDialog c(nullptr);
  struct Case {
    const char16_t* filter;
    bool filtered;
    const char16_t* primary;
    bool primaryOn;
    const char* expected;
  } cases[] = {
      {u"A=1", true, u"P=1", true, "(P=1) AND (A=1)"},
      {u"A=1", false, u"P=1", true, "P=1"},
      {u"A=1", true, u"P=1", false, "A=1"},
      {u"", true, u"P=1", true, "P=1"},
      {u"A=1", true, u"", true, "A=1"},
      {u"A=1", false, u"", false, ""},
  };
  for (const Case& k : cases)
    EXPECT_EQ(S(c.GetEntireFilter(k.filter, k.filtered, k.primary, k.primaryOn)), k.expected) << k.expected;
}

TEST(GeneratorDialogComponent, MemoryDataSetFilterWithPrimaryFilter) {
  Memory m;
  TDB_OldFilterGeneratorDialog c(nullptr);
  m.ui_.OnModal(u"TDB_ErrorDialog", [&](Vcl::Forms::TCustomForm* form) {
    ADD_FAILURE() << S(static_cast<TDB_ErrorDialog*>(form)->getError()->GetErrorLogMessage());
    form->SetModalResult(Vcl::Controls::mrOk);
  });
  c.setDataSource(&m.source);
  EXPECT_EQ(c.FilterKind, EFilterKind::DataSet) << "no select builder";
  EXPECT_FALSE(c.SynchronizeFilter(nullptr)) << "nothing to do";
  c.getFilterGenerator()->AddOldCondition2(u"GRP", u"=", DB::ofctValue, u"1", u"AND", 0, false);
  c.SynchronizeFilterGeneratorDialog();
  EXPECT_TRUE(c.ApplyFilter());
  EXPECT_TRUE(m.ds.Filtered());
  EXPECT_EQ(m.Ids(), "1,2");
  m.ds.Last();
  EXPECT_TRUE(c.SetPrimaryFilter(u"[ID] > 1"));
  EXPECT_EQ(S(m.ds.Filter()), "([ID] > 1) AND (" + S(c.getFilter()) + ")");
  EXPECT_EQ(m.Ids(), "2");
}

// A filter component on the memory dataset gives the manager; its expression goes out of the
// rows and back.
TEST(OldFilterManager, ExpressionToRowsAndBackAndTheCurrentName) {
  Memory m;
  TDB_Filter filter(nullptr);
  filter.setDataSource(&m.source);
  auto* manager = dynamic_cast<DB::COldFilterManager*>(filter.getFilterManager());
  ASSERT_NE(manager, nullptr);
  TDB_OldFilterGeneratorDialog* c = manager->getFGenDialog();
  EXPECT_EQ(c->FilterKind, EFilterKind::DataSet);
  EXPECT_TRUE(manager->IsFilterValid(&filter));
  filter.AddOldCondition2(u"GRP", u"=", DB::ofctValue, u"1", u"AND", 0, false);
  filter.AddOldCondition2(u"NAME", u"<>", DB::ofctValue, u"Anna", u"OR", 0, false);
  m.ds.Next();
  EXPECT_TRUE(filter.ApplyFilter(false));
  EXPECT_FALSE(filter.IsEmpty()) << "the dialog shows the rows";
  const std::string text = S(c->getFilter());

  DB::CFilterExpression* e = manager->getFilterExpression();
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->size(), 2u);
  EXPECT_EQ(S((*e)[1].FieldName), "NAME");
  const DB::CFilterExpression copy = *e;
  filter.ClearFilter(false);
  EXPECT_TRUE(filter.IsEmpty());
  EXPECT_EQ(m.Ids(), "1,2,3");
  m.ds.Next();
  *manager->getFilterExpression() = copy;
  EXPECT_TRUE(manager->ApplyFilterExpression(false));
  manager->SynchronizeFilterGeneratorDialog();
  EXPECT_EQ(S(c->getFilter()), text) << "same rows, joins and values";
  EXPECT_EQ(c->getDialog()->GetRowCount(), 2);

  // The display name (with a blank) answers for the generator's blank-free file.
  UnicodeString name = u"My Filter";
  const UnicodeString file = manager->CreateFileName(name);
  EXPECT_EQ(S(System::Sysutils::ExtractFileName(file)), "MyFilter.ini");
  std::filesystem::create_directories(S(manager->getPath()));
  c->SaveAs(file);
  {
    BTL::CIniFileEx ini(file, u"LanguageNames");
    ini.WriteString(manager->getLanguage(), name);
  }
  EXPECT_TRUE(filter.getFilterName().IsEmpty()) << "not listed yet";
  System::Classes::TStringList names;
  manager->GetFilterNames(&names);
  EXPECT_EQ(S(filter.getFilterName()), "My Filter");
  c->getFilterGenerator()->ClearFilterName();
  EXPECT_TRUE(filter.getFilterName().IsEmpty());
  filter.ClearFilter(false);
  c->getFilterGenerator()->FilterName = u"MyFilter";
  EXPECT_TRUE(filter.getFilterName().IsEmpty()) << "an empty filter has no name";
}

}  // namespace
