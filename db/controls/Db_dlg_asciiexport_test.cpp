// The ASCII export dialog offscreen, scripted through the UI driver over client datasets:
// the exported bytes, the same file read back by Python's csv module, the settings file read
// by configparser, the file button, Cancel and a file that cannot be created.
#include "db/controls/Db_dlg_asciiexport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/Data_client.h"
#include "platform/data/Data_uniquery.h"
#include "platform/data/Data_virtualdataset.h"
#include "platform/textrepo/TextRepo.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "system/Btl_pathnames.h"
#include "testsupport/ConfigParser.h"
#include "testsupport/InstallTree.h"
#include "testsupport/FbServer.h"
#include "testsupport/SqliteCli.h"
#include "testsupport/TestTemp.h"
#include "testsupport/UniRows.h"

namespace {

using namespace Data::Db;
using System::UnicodeString;
using Vcl::UiDriver;
using Rows = std::vector<std::vector<std::string>>;

// These captions differ from the ones the dialog's constructor sets, so a test that finds them
// knows they came from the repository.
const char kTexts[] =
    "[ids_DB]\n"
    "IDS_DLG_ASCIIEXP_Title=Export as text\n"
    "IDS_DLG_ASCIIEXP_File=Export file:\n"
    "IDS_DLG_ASCIIEXP_Delim=&Delimiter:\n"
    "IDS_DLG_ASCIIEXP_ChkbFldn=Field names in the first line.\n"
    "IDS_DOEXPORT_OK=&Export\n"
    "DB_IDS_CANCEL=Cancel\n"
    "DB_IDS_HELP=&Help\n"
    "kIDS_DLG_AsciiExport_FileFilter=Text files (*.csv)|*.csv|All files|*\n"
    "kIDS_DLG_AsciiExport_Exported=The records were exported.\n";

// The tests compare in UTF-8, so a failure prints readable text. U goes through c_str and
// therefore ends at the first NUL.
std::string S(const UnicodeString& s) { return s.ToUtf8(); }
UnicodeString U(const std::string& s) { return UnicodeString(System::UTF8String(s.c_str())); }

// The file as Python's csv module reads it (code page 1252, the delimiter given), each value
// in UTF-8; empty when python3 fails.
std::optional<Rows> ReadWithCsv(const std::string& file, const std::string& delimiter) {
  // Each row is printed as R followed by its values in hex, so line breaks and spaces inside a
  // value cannot be mistaken for the output's own. The delimiter passes through unicode_escape,
  // which lets a caller give a tab as a backslash and a t.
  const char* script =
      "import csv,sys\n"
      "d=sys.argv[2].encode().decode(\"unicode_escape\")\n"
      "f=open(sys.argv[1],encoding=\"cp1252\",newline=\"\")\n"
      "for r in csv.reader(f,delimiter=d):\n"
      "  print(\"R\",*[v.encode().hex() for v in r])\n";
  // The shell gets all three arguments in single quotes, so neither the script nor the file name
  // or delimiter may contain one. Error output is merged into the pipe to serve as the failure
  // message.
  const std::string command = "python3 -c '" + std::string(script) + "' '" + file + "' '" + delimiter + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string out;
  char chunk[4096];
  for (size_t n; (n = fread(chunk, 1, sizeof chunk, pipe)) > 0;) out.append(chunk, n);
  // A script that exits with an error adds a test failure with its output here, while a pipe that
  // cannot be opened only gives an empty result.
  if (pclose(pipe) != 0) {
    ADD_FAILURE() << out;
    return std::nullopt;
  }
  Rows rows;
  size_t pos = 0;
  while (pos < out.size()) {
    size_t end = out.find('\n', pos);
    if (end == std::string::npos) end = out.size();
    const std::string line = out.substr(pos, end - pos);
    pos = end + 1;
    // Anything the interpreter prints besides rows, such as a warning, is skipped.
    if (line.rfind("R", 0) != 0) continue;
    std::vector<std::string> row;
    // at stands on the space before a value and next on the space after it. For "R 37 61" the
    // first pass has at 1 and next 4 and takes "37"; the second runs to the end and takes "61".
    // Two spaces in a row give an empty value, and a bare "R" gives a row without values.
    for (size_t at = 1; at < line.size();) {
      size_t next = line.find(' ', at + 1);
      if (next == std::string::npos) next = line.size();
      row.push_back(QxTest::FromHex(line.substr(at + 1, next - at - 1)));
      at = next;
    }
    rows.push_back(row);
  }
  return rows;
}

// The file read back by the csv module gives these rows.
void ExpectCsv(const std::string& file, const std::string& delimiter, const Rows& rows) {
  // A failed ASSERT leaves only this helper; the calling test carries on after it.
  const auto read = ReadWithCsv(file, delimiter);
  ASSERT_TRUE(read) << "python3 missing";
  EXPECT_EQ(*read, rows);
}

// Every test gets its own install tree, a scripted UI in place of real windows, and a fresh
// dialog. A test first registers what the user will do through OnDialog or Answer, then calls
// Execute, which runs that script while the form is modal.
class AsciiExportTest : public ::testing::Test {
 protected:
  AsciiExportTest() : scope_(&ui_) {
    // The order matters: the text file has to exist before Load reads it, and the repository has
    // to be loaded before AfterConstruction takes the captions from it.
    tree_.Write("texts/en/db.ids", kTexts);
    EXPECT_TRUE(TVR_IDS::Load(U(tree_.tmp().path()) + u"/texts", u"en"));
    Vcl::Forms::Application->SetTitle(u"Suite");
    dialog_ = new TDB_DLG_AsciiExport(nullptr);
    dialog_->AfterConstruction();
  }
  ~AsciiExportTest() override {
    // The dialog goes before the texts it was built with are unloaded.
    delete dialog_;
    TVR_IDS::Unload();
  }

  // The next showing: the script, then Export (or Cancel).
  void OnDialog(std::function<void(TDB_DLG_AsciiExport*)> script, bool ok = true) {
    // Only one script is registered at a time; a new one replaces the last. Until then it answers
    // every further showing, including that of another dialog of this class. A handler_ of 0 means
    // none is registered.
    if (handler_) ui_.Remove(handler_);
    handler_ = ui_.OnModal(u"TDB_DLG_AsciiExport", [this, script, ok](Vcl::Forms::TCustomForm* form) {
      ++shown_;
      auto* d = static_cast<TDB_DLG_AsciiExport*>(form);
      if (script) script(d);
      UiDriver::Click(ok ? d->fBtn_Ok : d->fBtn_Cancel);
    });
  }
  // Types the file name, picks the delimiter item (or types a delimiter) and sets the check box.
  void Answer(const std::string& file, const UnicodeString& delimiter, bool header, bool ok = true) {
    // The values are captured by copy because the script runs when the dialog is shown, after
    // Answer has returned and its parameters are gone.
    OnDialog(
        [file, delimiter, header](TDB_DLG_AsciiExport* d) {
          UiDriver::Type(d->fE_File, U(file));
          if (d->fCB_Delimiter->Items()->IndexOf(delimiter) >= 0)
            UiDriver::Pick(d->fCB_Delimiter, delimiter);
          else
            UiDriver::Type(d->fCB_Delimiter, delimiter);
          UiDriver::Check(d->fWithFieldNames_CheckBox, header);
        },
        ok);
  }
  std::string IniFile() const { return S(BTL::GetUserIniPath()) + "TVR_DB_ASCII_EXP.ini"; }
  // The boxes shown, "text" each, joined by " | ".
  std::string Boxes() const {
    // Only message boxes are taken from the log, so an empty result means that neither a success
    // message nor an error appeared.
    std::string out;
    for (const Vcl::UiEvent& e : ui_.Log())
      if (e.kind == Vcl::UiKind::MessageBox) out += std::string(out.empty() ? "" : " | ") + S(e.text);
    return out;
  }

  // The declaration order counts: scope_ is built from the address of ui_, so it must come after
  // it, and it is then destroyed first.
  QxTest::InstallTree tree_;
  Vcl::ScriptedUiDriver ui_;
  Vcl::ScopedUiDriver scope_;
  TDB_DLG_AsciiExport* dialog_ = nullptr;
  int handler_ = 0;
  int shown_ = 0;
};

// ID and NAME with one record 7, Smith.
struct IdName {
  TClientDataSet ds{nullptr};
  IdName() {
    ds.FieldDefs().Add(u"ID", ftInteger);
    ds.FieldDefs().Add(u"NAME", ftString, 20);
    ds.CreateDataSet();
    ds.Append();
    ds.Fields(0)->SetAsInteger(7);
    ds.Fields(1)->SetAsString(u"Smith");
    // Posting leaves the dataset browsing on a stored record, so the tests that want a pending
    // edit have to start one themselves.
    ds.Post();
  }
};

// ---------------------------------------------------------------------------
// Values

TEST(AsciiExportValue, QuotingRule) {
  struct Case {
    const char* value;
    const char* delimiter;
    bool first;
    const char* written;
  };
  // The cases come in pairs around each condition: the same value with and without the delimiter
  // in it, ID as first and as later value, in capitals and not. A delimiter of two characters has
  // to match whole, so a::b is quoted for "::" and a:b is not.
  const Case cases[] = {
      {"plain", ";", true, "plain"},
      {"", ";", true, ""},
      {"a;b", ";", false, "\"a;b\""},
      {"a,b", ";", false, "a,b"},
      {"a,b", ",", false, "\"a,b\""},
      {"say \"hi\"", ";", false, "\"say \"\"hi\"\"\""},
      {"\"", ";", false, "\"\"\"\""},
      {"two\r\nlines", ";", false, "\"two\r\nlines\""},
      {"lf\nonly", ";", false, "\"lf\nonly\""},
      {"cr\ronly", ";", false, "\"cr\ronly\""},
      {"ID", ";", true, "\"ID\""},
      {"IDENT", ";", true, "\"IDENT\""},
      {"ID", ";", false, "ID"},
      {"Id", ";", true, "Id"},
      {"id", ";", true, "id"},
      {"I", ";", true, "I"},
      {"a::b", "::", false, "\"a::b\""},
      {"a:b", "::", false, "a:b"},
      {"tab\there", "\t", false, "\"tab\there\""},
      {"no delimiter", "", false, "no delimiter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(S(DB::AsciiExportValue(U(c.value), U(c.delimiter), c.first)), c.written);
  }
}

// ---------------------------------------------------------------------------
// The dialog

TEST_F(AsciiExportTest, TextsOfTheRepositoryAndIdsQHLeftCurrent) {
  EXPECT_EQ(S(dialog_->Caption()), "Export as text");
  EXPECT_EQ(S(dialog_->fL_ExportPath->Caption()), "Export file:");
  EXPECT_EQ(S(dialog_->fL_Delimiter->Caption()), "&Delimiter:");
  EXPECT_EQ(S(dialog_->fWithFieldNames_CheckBox->Caption()), "Field names in the first line.");
  EXPECT_EQ(S(dialog_->fBtn_Ok->Caption()), "&Export");
  EXPECT_EQ(S(dialog_->fBtn_Cancel->Caption()), "Cancel");
  EXPECT_EQ(S(dialog_->fBtn_Help->Caption()), "&Help");
  EXPECT_EQ(S(dialog_->fSaveDialog->Filter()), "Text files (*.csv)|*.csv|All files|*");
  EXPECT_EQ(S(dialog_->fSaveDialog->DefaultExt()), "csv");
  EXPECT_EQ(S(dialog_->fSaveDialog->InitialDir()), S(BTL::GetExportPath()));
  EXPECT_EQ(dialog_->HelpContext(), 11001000);
  // AfterConstruction selects ids_DB for its own captions, so this shows that it moves on to
  // ids_QH at the end.
  EXPECT_EQ(S(_g_IDS->GetSect()), "ids_QH");
  EXPECT_EQ(dialog_->ClientWidth(), 338);
  EXPECT_EQ(dialog_->ClientHeight(), 143);
  // The button alone would close the form as cancelled; OK comes from its click handler after a
  // finished export.
  EXPECT_EQ(dialog_->fBtn_Ok->ModalResult(), mrCancel);
  EXPECT_TRUE(dialog_->fBtn_Ok->Default());
  EXPECT_TRUE(dialog_->fBtn_Cancel->Cancel());
  const std::vector<std::string> items = {"<TAB>", ",", ";"};
  ASSERT_EQ(dialog_->fCB_Delimiter->Items()->Count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(S(dialog_->fCB_Delimiter->Items()->Strings(i)), items[size_t(i)]);
}

TEST_F(AsciiExportTest, IdNameWithHeader) {
  // The settings are checked with Python's configparser, so the test is skipped where python3 is
  // missing.
  if (!QxTest::HaveConfigParser()) GTEST_SKIP() << "python3 missing";
  IdName t;
  const std::string file = tree_.tmp().file("out.csv");
  Answer(file, u";", true);
  ASSERT_TRUE(dialog_->Execute(&t.ds, u"Grid1", u"Items"));
  EXPECT_EQ(shown_, 1);
  // The header's ID is quoted as the first value of its line and starting with ID, while NAME and
  // the record's values pass unchanged.
  EXPECT_EQ(QxTest::ReadBytes(file), "\"ID\";NAME\r\n7;Smith\r\n");
  EXPECT_EQ(Boxes(), "The records were exported.");
  for (const Vcl::UiEvent& e : ui_.Log())
    if (e.kind == Vcl::UiKind::MessageBox) {
      EXPECT_EQ(S(e.caption), "Suite");
      EXPECT_NE(e.flags & MB_ICONINFORMATION, 0);
    }
  const auto rows = ReadWithCsv(file, ";");
  ASSERT_TRUE(rows);
  EXPECT_EQ(*rows, (Rows{{"ID", "NAME"}, {"7", "Smith"}}));

  // A second, independent reader checks the settings file, so an error shared by the ini class's
  // own reading and writing would still show.
  const auto ini = QxTest::ReadWithConfigParser(IniFile(), "cp1252");
  ASSERT_TRUE(ini);
  ASSERT_TRUE(ini->count("Grid1"));
  EXPECT_EQ(ini->at("Grid1").at("FileName"), file);
  EXPECT_EQ(ini->at("Grid1").at("Delimiter"), ";");
  EXPECT_EQ(ini->at("Grid1").at("WithFieldNames"), "1");
  // The export adds its own section and no other.
  EXPECT_EQ(ini->size(), 1u);
}

// The values that need care, exported with a header and read back: the same values.
TEST_F(AsciiExportTest, ValuesReadBackByCsv) {
  TClientDataSet ds(nullptr);
  ds.FieldDefs().Add(u"FIRST", ftString, 40);
  ds.FieldDefs().Add(u"SECOND", ftString, 40);
  ds.FieldDefs().Add(u"N", ftInteger);
  ds.CreateDataSet();
  // The header takes the display label, not the field name, and the delimiter inside this one
  // shows that header values pass through the same quoting as data.
  ds.FieldByName(u"FIRST")->SetDisplayLabel(u"First; label");
  struct Rec {
    const char16_t* first;
    const char16_t* second;
    int n;
  };
  const Rec recs[] = {
      {u"with;delimiter", u"plain", 1},     {u"quote \"only\"", u"x", 2}, {u"two\r\nlines", u"lf\nonly", 3},
      {u"", u"empty first", 4},             {u"IDX", u"ID", 5},           {u"\u03a9mega", u"caf\u00e9 \u20ac", 6},
      {u"trailing", u"", 7},
  };
  for (const Rec& r : recs) {
    ds.Append();
    // Empty strings are not assigned, so these fields stay null; they are exported as nothing
    // between two delimiters.
    if (*r.first) ds.Fields(0)->SetAsString(r.first);
    if (*r.second) ds.Fields(1)->SetAsString(r.second);
    ds.Fields(2)->SetAsInteger(r.n);
    ds.Post();
  }
  // The export starts from the first record wherever the cursor stands, so a cursor in the middle
  // shows both that all seven records are written and that the position comes back.
  ds.SetRecNo(3);
  const std::string file = tree_.tmp().file("values.csv");
  Answer(file, u";", true);
  ASSERT_TRUE(dialog_->Execute(&ds, u"", u"Values"));
  EXPECT_EQ(ds.RecNo(), 3);
  EXPECT_EQ(S(ds.Fields(0)->AsString()), "two\r\nlines");

  const std::string bytes = QxTest::ReadBytes(file);
  // IDX is quoted in the first column, while ID in the second is not. In code page 1252 the
  // accented e is byte E9 and the euro sign byte 80; the omega has no place there and is written
  // as a question mark. The line break inside record 3 is kept as it is within its quotes.
  EXPECT_EQ(bytes,
            "\"First; label\";SECOND;N\r\n"
            "\"with;delimiter\";plain;1\r\n"
            "\"quote \"\"only\"\"\";x;2\r\n"
            "\"two\r\nlines\";\"lf\nonly\";3\r\n"
            ";empty first;4\r\n"
            "\"IDX\";ID;5\r\n"
            "?mega;caf\xe9 \x80;6\r\n"
            "trailing;;7\r\n");
  const auto rows = ReadWithCsv(file, ";");
  ASSERT_TRUE(rows);
  // Apart from the omega, lost in the conversion, the values come back as they were entered; the
  // quotes and their doubling are gone.
  const Rows expected = {{"First; label", "SECOND", "N"},
                         {"with;delimiter", "plain", "1"},
                         {"quote \"only\"", "x", "2"},
                         {"two\r\nlines", "lf\nonly", "3"},
                         {"", "empty first", "4"},
                         {"IDX", "ID", "5"},
                         {"?mega", "caf\u00e9 \u20ac", "6"},
                         {"trailing", "", "7"}};
  EXPECT_EQ(*rows, expected);
  // An empty section takes the default name.
  const auto ini = QxTest::ReadWithConfigParser(IniFile(), "cp1252");
  ASSERT_TRUE(ini);
  EXPECT_TRUE(ini->count("Values"));
}

TEST_F(AsciiExportTest, TabItemAndItsSetting) {
  IdName t;
  t.ds.Append();
  t.ds.Fields(0)->SetAsInteger(8);
  // With a tab as delimiter, the tab inside this value forces quotes.
  t.ds.Fields(1)->SetAsString(u"a\tb");
  t.ds.Post();
  const std::string file = tree_.tmp().file("tab.csv");
  Answer(file, u"<TAB>", false);
  ASSERT_TRUE(dialog_->Execute(&t.ds, u"Tab", u"Tab"));
  EXPECT_EQ(QxTest::ReadBytes(file), "7\tSmith\r\n8\t\"a\tb\"\r\n");
  // The backslash and t reach the script as two characters, and it turns them into a tab.
  const auto rows = ReadWithCsv(file, "\\t");
  ASSERT_TRUE(rows);
  EXPECT_EQ(*rows, (Rows{{"7", "Smith"}, {"8", "a\tb"}}));
  const auto ini = QxTest::ReadWithConfigParser(IniFile(), "cp1252");
  ASSERT_TRUE(ini);
  // The settings keep the item's text rather than the tab character, so the next showing can put
  // it back into the combo box.
  EXPECT_EQ(ini->at("Tab").at("Delimiter"), "<TAB>");
  EXPECT_EQ(ini->at("Tab").at("WithFieldNames"), "0");
}

// A typed delimiter is used as it stands, also one of several characters.
TEST_F(AsciiExportTest, TypedDelimiter) {
  IdName t;
  const std::string file = tree_.tmp().file("typed.txt");
  Answer(file, u"|", true);
  ASSERT_TRUE(dialog_->Execute(&t.ds, u"Typed", u"Typed"));
  EXPECT_EQ(QxTest::ReadBytes(file), "\"ID\"|NAME\r\n7|Smith\r\n");
  ExpectCsv(file, "|", {{"ID", "NAME"}, {"7", "Smith"}});

  // No read-back here: Python's csv module accepts only a delimiter of one character.
  Answer(file, u" | ", false);
  ASSERT_TRUE(dialog_->Execute(&t.ds, u"Typed", u"Typed"));
  EXPECT_EQ(QxTest::ReadBytes(file), "7 | Smith\r\n");
}

// On an SQLite and an embedded Firebird query: the blob column left out, the cursor back on
// its record.
class AsciiExportQueryTest : public AsciiExportTest, public ::testing::WithParamInterface<bool> {};

// The same steps run on both engines; only the provider and the creation of the table differ.
TEST_P(AsciiExportQueryTest, BlobLeftOutCursorKept) {
  const bool firebird = GetParam();
  Uni::TUniConnection c(nullptr);
  if (firebird) {
    QxTest::UseFbFolder(tree_.tmp().path());
    c.SetProviderName(u"InterBase");
    c.SetDatabase(QxTest::MakeFbDatabase(
        tree_.tmp().path(), "t.fdb",
        {u"CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20), DATA BLOB SUB_TYPE 0)"}));
  } else {
    const std::string db = tree_.tmp().file("t.db");
    QxTest::SqliteCli(db, "CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME VARCHAR(20), DATA BLOB)");
    c.SetProviderName(u"SQLite");
    c.SetDatabase(U(db));
  }
  c.Connect();
  QxTest::UniExec(c, u"INSERT INTO T (ID, NAME, DATA) VALUES (1, 'a;b', NULL)");
  QxTest::UniExec(c, u"INSERT INTO T (ID, NAME, DATA) VALUES (2, 'plain', NULL)");
  QxTest::UniExec(c, u"INSERT INTO T (ID, NAME, DATA) VALUES (3, NULL, NULL)");
  {
    // The blob is filled through a parameter on all three records, so the column is left out for
    // its type and not because it is empty. This query lives in its own block and is gone before
    // the next one of the same name opens.
    Uni::TUniQuery q(nullptr);
    q.SetConnection(&c);
    q.SQL()->SetText(u"UPDATE T SET DATA = :D");
    q.ParamByName(u"D")->SetAsBlob(System::TBytes{1, 2, 3});
    q.Execute();
  }
  Uni::TUniQuery q(nullptr);
  q.SetConnection(&c);
  q.SQL()->SetText(u"SELECT ID, NAME, DATA FROM T ORDER BY ID");
  q.Open();
  ASSERT_TRUE(q.FieldByName(u"DATA")->IsBlob());
  // Record 2 is neither the first, where the walk starts, nor the last, where it ends, so finding
  // ID 2 afterwards proves that the position was restored.
  q.Next();
  const std::string file = tree_.tmp().file("query.csv");
  Answer(file, u";", true);
  ASSERT_TRUE(dialog_->Execute(&q, u"Q", u"Q"));
  EXPECT_EQ(q.FieldByName(u"ID")->AsInteger(), 2);
  // The value a;b is quoted for its delimiter, and the null name of record 3 leaves nothing after
  // the last one.
  EXPECT_EQ(QxTest::ReadBytes(file), "\"ID\";NAME\r\n1;\"a;b\"\r\n2;plain\r\n3;\r\n");
  ExpectCsv(file, ";", {{"ID", "NAME"}, {"1", "a;b"}, {"2", "plain"}, {"3", ""}});
  q.Close();
  c.Disconnect();
}

// The parameter is true for Firebird, and the test's name says which engine ran.
INSTANTIATE_TEST_SUITE_P(Engines, AsciiExportQueryTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Firebird" : "SQLite"; });

TEST_F(AsciiExportTest, InvisibleAndBlobFieldsLeftOut) {
  TClientDataSet ds(nullptr);
  ds.FieldDefs().Add(u"ID", ftInteger);
  ds.FieldDefs().Add(u"HIDDEN", ftString, 10);
  ds.FieldDefs().Add(u"NOTE", ftMemo);
  ds.FieldDefs().Add(u"PIC", ftBlob);
  ds.FieldDefs().Add(u"NAME", ftString, 10);
  ds.CreateDataSet();
  ds.FieldByName(u"HIDDEN")->SetVisible(false);
  ds.Append();
  ds.Fields(0)->SetAsInteger(1);
  ds.Fields(1)->SetAsString(u"secret");
  ds.Fields(2)->SetAsString(u"memo");
  // The index counts all fields, hidden and blob ones included: NAME is field 4 here, though it is
  // the second column of the file.
  ds.Fields(4)->SetAsString(u"Ann");
  ds.Post();
  const std::string file = tree_.tmp().file("cols.csv");
  Answer(file, u",", true);
  ASSERT_TRUE(dialog_->Execute(&ds, u"Cols", u"Cols"));
  EXPECT_EQ(QxTest::ReadBytes(file), "\"ID\",NAME\r\n1,Ann\r\n");
  ExpectCsv(file, ",", {{"ID", "NAME"}, {"1", "Ann"}});
}

// Three records and no fields.
class NoFields : public TCustomVirtualDataSet {
 public:
  NoFields() : TCustomVirtualDataSet(nullptr) {}

 protected:
  // The dataset reports three records without storing any, which is enough for the export to step
  // through them.
  int DoGetRecordCount() override { return 3; }
};

TEST_F(AsciiExportTest, DatasetWithoutFieldsGivesEmptyLines) {
  NoFields ds;
  ds.Open();
  ASSERT_EQ(ds.FieldCount(), 0);
  ASSERT_EQ(ds.RecordCount(), 3);
  const std::string file = tree_.tmp().file("none.csv");
  Answer(file, u";", true);
  ASSERT_TRUE(dialog_->Execute(&ds, u"None", u"None"));
  // A header was asked for, but without fields none is written: three records give three empty
  // lines, not four. The csv module reads each as a row without values.
  EXPECT_EQ(QxTest::ReadBytes(file), "\r\n\r\n\r\n");
  ExpectCsv(file, ";", {{}, {}, {}});
}

// An edit is posted first, so the file holds the edited value; an existing file is replaced.
TEST_F(AsciiExportTest, PendingEditPostedAndFileReplaced) {
  IdName t;
  const std::string file = tree_.tmp().file("edit.csv");
  // The 200 bytes are far longer than the 9 bytes of the export, so a file that was overwritten
  // but not cut off would show the rest of them.
  QxTest::WriteBytes(file, std::string(200, 'x'));
  t.ds.Edit();
  t.ds.Fields(1)->SetAsString(u"Jones");
  Answer(file, u";", false);
  ASSERT_TRUE(dialog_->Execute(&t.ds, u"Edit", u"Edit"));
  // The edit was ended by the post and not merely read through: the dataset is browsing again.
  EXPECT_EQ(t.ds.State(), dsBrowse);
  EXPECT_EQ(QxTest::ReadBytes(file), "7;Jones\r\n");
  ExpectCsv(file, ";", {{"7", "Jones"}});
}

// Defaults without settings, then the settings of the last export shown by a new dialog.
TEST_F(AsciiExportTest, SettingsDefaultsAndCarriedOver) {
  IdName t;
  UnicodeString file, delimiter;
  // Starts as the opposite of the expected default, so the later check fails if the script never
  // ran.
  bool header = true;
  OnDialog(
      [&](TDB_DLG_AsciiExport* d) {
        file = d->fE_File->Text();
        delimiter = d->fCB_Delimiter->Text();
        header = d->fWithFieldNames_CheckBox->Checked();
      },
      false);
  // The showing is cancelled, so section S1 stays unwritten and the values seen are the defaults.
  EXPECT_FALSE(dialog_->Execute(&t.ds, u"S1", u"Items"));
  EXPECT_EQ(S(file), S(BTL::GetExportPath()) + "Items.csv");
  EXPECT_EQ(S(delimiter), ";");
  EXPECT_FALSE(header);

  const std::string out = tree_.tmp().file("carried.csv");
  Answer(out, u"<TAB>", true);
  ASSERT_TRUE(dialog_->Execute(&t.ds, u"S1", u"Items"));

  // A new dialog has no control contents left from the export, so what it shows can only come from
  // the settings file.
  TDB_DLG_AsciiExport other(nullptr);
  other.AfterConstruction();
  OnDialog(
      [&](TDB_DLG_AsciiExport* d) {
        file = d->fE_File->Text();
        delimiter = d->fCB_Delimiter->Text();
        header = d->fWithFieldNames_CheckBox->Checked();
      },
      false);
  EXPECT_FALSE(other.Execute(&t.ds, u"S1", u"Items"));
  EXPECT_EQ(S(file), out);
  EXPECT_EQ(S(delimiter), "<TAB>");
  EXPECT_TRUE(header);
  // Another section starts from the defaults.
  EXPECT_FALSE(other.Execute(&t.ds, u"S2", u"Other"));
  // S2 has no stored settings, so the name is built from the default name passed in, and the
  // values just shown for S1 do not linger in the controls.
  EXPECT_EQ(S(file), S(BTL::GetExportPath()) + "Other.csv");
  EXPECT_FALSE(header);
}

TEST_F(AsciiExportTest, CancelWritesNothing) {
  IdName t;
  const std::string file = tree_.tmp().file("cancel.csv");
  Answer(file, u",", true, false);
  EXPECT_FALSE(dialog_->Execute(&t.ds, u"C", u"C"));
  EXPECT_EQ(shown_, 1);
  EXPECT_FALSE(std::filesystem::exists(file));
  // Reading the settings on opening does not create the file; only a finished export does.
  EXPECT_FALSE(std::filesystem::exists(IniFile()));
  EXPECT_EQ(Boxes(), "");
}

// A file that cannot be created: the error is shown, the dialog closes as cancelled and no
// settings are written; the dataset stays usable on its record.
TEST_F(AsciiExportTest, UnwritablePath) {
  IdName t;
  // The folders do not exist and the export does not create them, so opening the stream throws
  // before the dataset is moved.
  const std::string file = tree_.tmp().file("missing/folder/x.csv");
  Answer(file, u";", true);
  EXPECT_FALSE(dialog_->Execute(&t.ds, u"U", u"U"));
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_FALSE(std::filesystem::exists(IniFile()));
  // One box: the error, not the message of success.
  EXPECT_NE(Boxes().find("x.csv"), std::string::npos) << Boxes();
  EXPECT_EQ(Boxes().find("exported"), std::string::npos) << Boxes();
  int errors = 0, cancelled = 0;
  for (const Vcl::UiEvent& e : ui_.Log()) {
    // Errors and cancelled showings are counted apart: the failure has to give exactly one error
    // box and close the form exactly once.
    if (e.kind == Vcl::UiKind::MessageBox && (e.flags & MB_ICONERROR)) ++errors;
    if (e.kind == Vcl::UiKind::Modal && e.result == mrCancel) ++cancelled;
  }
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(cancelled, 1);
  // The guards in DoExport were undone while the exception passed through, so the dataset's
  // controls are not left disabled.
  EXPECT_FALSE(t.ds.ControlsDisabled());
  EXPECT_EQ(t.ds.Fields(1)->AsString().ToUtf8(), "Smith");
}

// The file button: the save dialog starts in the folder of the named file with its name;
// the chosen name goes into the edit, a cancelled one leaves it.
TEST_F(AsciiExportTest, FileButton) {
  IdName t;
  const std::string folder = tree_.tmp().file("pick");
  // The folder has to exist, since the test goes on to export into it.
  std::filesystem::create_directories(folder);
  UnicodeString initialDir, afterPick, afterCancel;
  OnDialog(
      [&](TDB_DLG_AsciiExport* d) {
        UiDriver::Type(d->fE_File, U(folder + "/first.csv"));
        // One answer is queued for two clicks on the file button: the first takes it, and the
        // second finds none and counts as cancelled.
        ui_.PushFile(u"second");
        UiDriver::Click(d->fBtn_File);
        initialDir = d->fSaveDialog->InitialDir();
        afterPick = d->fE_File->Text();
        UiDriver::Click(d->fBtn_File);
        afterCancel = d->fE_File->Text();
      },
      true);
  ASSERT_TRUE(dialog_->Execute(&t.ds, u"F", u"F"));
  // The folder part of the name keeps its closing slash.
  EXPECT_EQ(S(initialDir), folder + "/");
  // The answer was just "second"; the folder comes from the dialog's initial folder and the ending
  // from its default extension csv.
  EXPECT_EQ(S(afterPick), folder + "/second.csv");
  EXPECT_EQ(S(afterCancel), folder + "/second.csv");
  EXPECT_EQ(QxTest::ReadBytes(folder + "/second.csv"), "7;Smith\r\n");
}

TEST_F(AsciiExportTest, SharedDialogOfTheUnit) {
  IdName t;
  const std::string file = tree_.tmp().file("shared.csv");
  Answer(file, u";", false);
  // The script is registered for the class and not for one form, so it also answers this dialog,
  // which the creator object makes when it is first used.
  ASSERT_TRUE(gDB_DLG_AsciiExport->Execute(&t.ds, u"Shared", u"Shared"));
  // The creator also fills the global pointer, and both lead to the same form.
  EXPECT_EQ(DB_DLG_AsciiExport, gDB_DLG_AsciiExport.operator->());
  EXPECT_EQ(QxTest::ReadBytes(file), "7;Smith\r\n");
}

}  // namespace
