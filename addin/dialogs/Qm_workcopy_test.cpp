#include "addin/dialogs/Qm_workcopy.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "addin/Qm_testhost.h"
#include "host/Aw_addin.h"
#include "platform/vcl/Vcl_dialogs.h"
#include "system/Btl_pathnames.h"
#include "testsupport/SqliteCli.h"

namespace {

using namespace QxTest;
using Uni::TUniConnection;
using Uni::TUniQuery;

// Path of the template made by the build. The tests copy or read this file and do not write to it.
const char* const kBuiltTemplate = QX_ADDIN_DATABASE;

class WorkCopyTest : public AddInShellTest {
 protected:
  void SetUp() override {
    // Start comes first because the template's path is empty while there is no current add-in.
    Start();
    templateFile_ = Text(QUORV_M::WorkCopyTemplateFileName());
    copyFile_ = Text(QUORV_M::WorkCopyFileName());
  }
  // Creates the add-in folder when needed and overwrites a template already there, so it can be
  // called in any state of the tree.
  void PlaceBuiltTemplate() {
    std::filesystem::create_directories(std::filesystem::path(templateFile_).parent_path());
    std::filesystem::copy_file(kBuiltTemplate, templateFile_, std::filesystem::copy_options::overwrite_existing);
  }
  // Runs one statement without a commit; on a connection from OpenWorkCopy the row becomes
  // permanent when the connection closes.
  static void Exec(TUniConnection& c, const UnicodeString& sql) {
    TUniQuery q(nullptr);
    q.SetConnection(&c);
    q.SQL()->Add(sql);
    q.Execute();
  }
  std::string templateFile_, copyFile_;
};

TEST_F(WorkCopyTest, PathsBesideTheAddInAndInItsTemporaryFolder) {
  EXPECT_EQ(templateFile_, tree.root() + "/AddIns/database.db");
  EXPECT_EQ(copyFile_, Text(BTL::GetTempPathW()) + "QUORVATIX_M/database.db");
}

TEST_F(WorkCopyTest, EachUseOpensAFreshCopyAndClosingCommits) {
  PlaceBuiltTemplate();
  // A copy left by the last use (or by anything else) is replaced.
  std::filesystem::create_directories(std::filesystem::path(copyFile_).parent_path());
  // These bytes are no database, so the first pass could not connect if the old file stayed in
  // place.
  WriteBytes(copyFile_, "left over");
  // Both passes insert k_id 1. If the second one opened the first one's copy, the insert would
  // fail or the query below would return two rows instead of the single "1|1".
  for (int use = 1; use <= 2; ++use) {
    SCOPED_TRACE(use);
    {
      TUniConnection c(nullptr);
      ASSERT_TRUE(QUORV_M::OpenWorkCopy(&c));
      EXPECT_TRUE(c.Connected());
      EXPECT_EQ(Text(c.Database()), copyFile_);
      EXPECT_FALSE(c.AutoCommit());
      Exec(c, u"insert into tblResults (k_id, colDoImport, colNumber) values (1, 1, '1')");
      // The form frees its connection without a commit of its own.
    }
    // Read after the inner block on purpose: the connection's destructor has then disconnected and
    // so committed the row.
    EXPECT_EQ(SqliteCli(copyFile_, "select k_id, colDoImport from tblResults"), "1|1\n");
  }
  EXPECT_EQ(SqliteCli(templateFile_, "select count(*) from tblResults"), "0\n") << "the template is only copied";
  EXPECT_TRUE(Boxes().empty());
}

// The cases fail at different steps. Without a template, or with a file in the folder's place, the
// copy fails and the warning quotes the template. The text file is copied without trouble and
// fails on connecting, so that warning has to name the copy.
TEST_F(WorkCopyTest, FailedCopyOrConnectWarnsNamingTheFile) {
  struct Case {
    const char* what;
    const char* templateBytes;  // null: no template
    bool copyFolderIsAFile;
    bool copyNamed;  // the warning names the copy, else the template
  } cases[] = {
      {"no template", nullptr, false, false},
      {"template is no database", "not a database, just text long enough to be read as a header\n", false, true},
      {"temporary folder cannot be made", "x", true, false},
  };
  const std::string folder = std::filesystem::path(copyFile_).parent_path().string();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ui.ClearLog();
    // Each case starts from nothing; remove_all also clears a plain file that stands where the
    // folder belongs.
    std::filesystem::remove_all(folder);
    std::filesystem::remove(templateFile_);
    if (k.templateBytes) {
      std::filesystem::create_directories(std::filesystem::path(templateFile_).parent_path());
      WriteBytes(templateFile_, k.templateBytes);
    }
    if (k.copyFolderIsAFile) {
      WriteBytes(folder, "a file where the folder should be");
    } else {
      // A working copy of an earlier use must not open in place of the failed copy.
      std::filesystem::create_directories(folder);
      // The folder is new, so the target cannot exist yet and copy_file needs no overwrite option.
      // The file is a real database and would connect if OpenWorkCopy left it there.
      std::filesystem::copy_file(kBuiltTemplate, copyFile_);
    }
    TUniConnection c(nullptr);
    EXPECT_FALSE(QUORV_M::OpenWorkCopy(&c));
    EXPECT_FALSE(c.Connected());
    std::vector<std::string> boxes = Boxes();
    // Exactly one box: each failure returns right after its warning. The assert also guards
    // boxes[0] below.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(k.copyNamed ? copyFile_ : templateFile_), std::string::npos) << boxes[0];
    EXPECT_EQ(ui.Log().back().flags, int(Vcl::Dialogs::mtWarning));
    // With no template the old copy is deleted and nothing takes its place. In the second case the
    // unusable copy stays on disk, so this is checked for the first case only.
    if (!k.templateBytes) {
      EXPECT_FALSE(std::filesystem::exists(copyFile_));
    }
  }
  // The last case left a plain file under the folder's name.
  std::filesystem::remove(folder);
}

// The template the build makes beside the module, read by the sqlite3 program.
TEST_F(WorkCopyTest, BuiltTemplateHoldsTheSixTablesWithOnlyTheRatedCurrentsFilled) {
  const std::string columns =
      "select m.name || ':' || group_concat(p.name || ' ' || p.type, ',') from sqlite_master m, "
      "pragma_table_info(m.name) p where m.type = 'table' group by m.name order by m.name";
  // One line per table, sorted by byte value: "tblRCDNominalcurrent" comes before "tblRCD_Kind"
  // because "N" sorts before "_".
  EXPECT_EQ(SqliteCli(kBuiltTemplate, columns),
            "tblCharakteristic:k_ID INTEGER,ColCharakteristic TEXT\n"
            "tblRCDNominalcurrent:k_ID INTEGER,ColRCDNominalcurrent TEXT\n"
            "tblRCD_Kind:k_ID INTEGER,ColRCD_Kind TEXT\n"
            "tblRCD_Type:k_ID INTEGER,ColRCD_Type TEXT\n"
            "tblRecordTable:id INTEGER,colFacilityNo TEXT,colFacilityName TEXT,colObjectDBNo TEXT,colObjectNo TEXT,"
            "colObjectName TEXT,colObjectTypeStr TEXT,colObjectType INTEGER,colParameterType INTEGER,colParameter TEXT,"
            "colValue TEXT\n"
            "tblResults:k_id INTEGER,colDoImport BOOLEAN,colDate TEXT,colNumber TEXT,colGroupNo TEXT,colParentDsg TEXT,"
            "colParentNo TEXT,colResultDsg TEXT,colResultValue TEXT,colUnit TEXT\n");
  EXPECT_EQ(SqliteCli(kBuiltTemplate,
                      "select (select count(*) from tblRecordTable), (select count(*) from tblCharakteristic), "
                      "(select count(*) from tblRCD_Kind), (select count(*) from tblRCD_Type), "
                      "(select count(*) from tblResults)"),
            "0|0|0|0|0\n");
  // The inner select sorts the rows before group_concat joins them. The ids are compared too, so
  // inserting a value in the middle of the list would break the test: id 6 has to stay 25.
  EXPECT_EQ(SqliteCli(kBuiltTemplate, "select group_concat(k_ID || '=' || ColRCDNominalcurrent, ' ') from "
                                      "(select * from tblRCDNominalcurrent order by k_ID)"),
            "1=6 2=10 3=13 4=16 5=20 6=25 7=32 8=40 9=63 10=80 11=100 12=125\n");
}

// What the grid dialogs rely on in the template: a boolean tick field, the running number
// text equal to an integer, the record id bound as text read as an integer.
TEST_F(WorkCopyTest, TemplateColumnsBehaveAsTheDialogsUseThem) {
  PlaceBuiltTemplate();
  TUniConnection c(nullptr);
  ASSERT_TRUE(QUORV_M::OpenWorkCopy(&c));
  TUniQuery q(nullptr);
  q.SetConnection(&c);
  q.SQL()->Add(u"insert into tblResults (k_id, colDoImport, colNumber) values (:K, :D, :N)");
  q.ParamByName(u"K")->SetAsInteger(3);
  q.ParamByName(u"D")->SetAsBoolean(true);
  q.ParamByName(u"N")->SetAsString(u"3");
  q.Execute();
  // Add appends a line to the statement, so the previous text has to be cleared before each new
  // one.
  q.SQL()->Clear();
  q.SQL()->Add(u"insert into tblRecordTable (id, colParameterType) values (:ID, :T)");
  // The INTEGER column turns the text "0" into the number 0, which is why the search with an
  // integer at the end finds the row.
  q.ParamByName(u"ID")->SetAsString(u"0");
  q.ParamByName(u"T")->SetAsInteger(2);
  q.Execute();
  q.SQL()->Clear();
  q.SQL()->Add(u"update tblResults set colDoImport = :D where colNumber = :N");
  q.ParamByName(u"D")->SetAsBoolean(false);
  // The column holds the text "3" and the parameter is the integer 3. SQLite converts the number
  // to text for a TEXT column, so exactly one row matches.
  q.ParamByName(u"N")->SetAsInteger(3);
  q.Execute();
  EXPECT_EQ(q.RowsAffected(), 1);
  q.SQL()->Clear();
  q.SQL()->Add(u"select * from tblResults");
  q.Execute();
  // The field class follows from the column's declared type BOOLEAN. The field is found although
  // the table spells it colDoImport, since names are compared without case.
  EXPECT_EQ(q.FieldByName(u"ColDoImport")->ClassName(), u"TBooleanField");
  EXPECT_EQ(q.FieldByName(u"ColDoImport")->AsString(), u"False");
  q.SQL()->Clear();
  q.SQL()->Add(u"select id from tblRecordTable where id = :ID");
  q.ParamByName(u"ID")->SetAsInteger(0);
  q.Execute();
  ASSERT_EQ(q.RecordCount(), 1);
  EXPECT_EQ(q.FieldByName(u"ID")->ClassName(), u"TIntegerField");
}

}  // namespace
