// The saved-filter manager over a small concrete manager whose filter is a list of condition
// rows saved as the generator saves them: file names and display names, the name dialogs
// (new, rename, duplicate, save as) and delete scripted offscreen, refused rights, failing
// file operations, the filter menus and controls, and the filter manager dialog.
#include "db/filter/Db_afiltermanager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "db/filter/Db_cfilterdatasetdestination.h"
#include "db/filter/Db_filterexpression.h"
#include "db/filter/Db_filtermenuitem.h"
#include "db/filter/U_db_dlg_dbfiltermanager.h"
#include "db/rights/Ur_dbprivileges.h"
#include "db/rights/Ur_privilege.h"
#include "io/Btl_ini_inifileex.h"
#include "io/Btl_ini_language.h"
#include "platform/Platform.h"
#include "platform/data/Data_client.h"
#include "platform/textrepo/TextRepo.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "system/Btl_pathnames.h"
#include "system/win/Win_error.h"
#include "testsupport/ConfigParser.h"
#include "testsupport/RightsModel.h"
#include "testsupport/TestTemp.h"
#include "ui/forms/Btl_dlg_editstring.h"

namespace {

namespace fs = std::filesystem;
using DB::COldFilterGeneratorState;
using DB::COldFilterGeneratorStates;
using System::UnicodeString;
using Vcl::UiDriver;
using Vcl::UiKind;
using Vcl::Forms::TCustomForm;

// Paths and texts cross between the manager's UTF-16 strings and the UTF-8 strings of
// std::filesystem and the expectations through S and U. Non-ASCII expectations must therefore be
// written as UTF-8 bytes.
std::string S(const UnicodeString& u) { return System::CodePage::Utf16ToUtf8(u.str()); }
UnicodeString U(const std::string& s) { return UnicodeString(System::CodePage::Utf8ToUtf16(s)); }

// The texts differ from the captions designed into the dialog, such as "&New" here against "&Neu"
// there, so a matching caption shows that the repository was read. The expected message boxes are
// these lines with %s filled in, so a change here must be repeated in the tests.
const char* const kTexts =
    "[ids_DB]\n"
    "kIDS_Filter_NewCaption=New filter\n"
    "kIDS_Filter_RenameCaption=Rename filter\n"
    "kIDS_Filter_DupCaption=Duplicate filter\n"
    "kIDS_Filter_SaveAsCaption=Save filter as\n"
    "kIDS_Filter_Double=The name %s is taken.\n"
    "kIDS_Filter_Delete=Delete %s?\n"
    "kIDS_Filter_Empty=The filter is empty.\n"
    "kIDS_Filter_InvalidName=%s is no valid name.\n"
    "kIDS_Filter_Replace=Replace %s?\n"
    "kIDS_Filter_Exists=%s exists.\n"
    "IDS_DLG_FILTMAN_Title=Filter manager\n"
    "IDS_DLG_FILTMAN_NewBtn=&New\n"
    "IDS_DLG_FILTMAN_EditBtn=&Edit\n"
    "IDS_DLG_FILTMAN_RenaBtn=&Rename\n"
    "IDS_DLG_FILTMAN_DupBtn=&Duplicate\n"
    "IDS_DLG_FILTMAN_ApplyBtn=&Apply\n"
    "IDS_DLG_FILTMAN_ClearBtn=&Clear\n"
    "IDS_DLG_FILTMAN_DelBtn=De&lete\n"
    "DB_IDS_OK=Close\n"
    "DB_IDS_HELP=&Help\n";

// The user data of this test program, inside a temporary root.
const UnicodeString& FilterRoot() {
  // Both statics are set up on the first call and shared by every test of the program. The comma
  // expression sets PLATFORM_ROOT before the path is asked for; the other way round, the path
  // would be worked out without the temporary root.
  static QxTest::TempDir root;
  static const UnicodeString path = (setenv("PLATFORM_ROOT", root.path().c_str(), 1), BTL::GetUserFilterPath());
  return path;
}

// The field serves as both ViewField and FieldName, so a test may check either one, in memory or
// in the saved file.
COldFilterGeneratorState Row(const UnicodeString& field, const UnicodeString& value) {
  COldFilterGeneratorState row(field, field, u"=", DB::ofctValue, value, 0, u"and");
  row.FieldName = field;
  row.CmpOp = u"=";
  row.JoinOp = u"AND";
  return row;
}

// The filter is a list of rows; the new and edit dialogs write what the test sets.
class TestManager : public DB::AFilterManager {
 public:
  explicit TestManager(DB::AFilterDestination* destination = nullptr) : AFilterManager(destination) {}
  void Init(TDB_Filter*) override {}
  bool IsFilterValid(TDB_Filter*) const override { return true; }
  // Registers Changed with the manager, so notified counts the change notices of this manager.
  void Bind(const UnicodeString& folder) {
    InitBinding(folder, DB::FPtr_NotifyFilterManager(this, &TestManager::Changed), nullptr, nullptr);
  }
  void Changed(DB::AFilterManager*) { ++notified; }

  bool IsCurFilterEmpty() const override { return rows.empty(); }
  bool IsCurFieldFilterable() const override { return filterable; }
  bool IsCurFilterReadOnly() const override { return readOnly; }
  // The name is not stored but looked up from curFile in the name map. A current file that has no
  // map entry therefore has no name, and an empty curFile never matches.
  UnicodeString getCurFilterName() const override {
    for (const auto& [name, file] : getNameMap())
      if (!curFile.IsEmpty() && file == curFile) return name;
    return UnicodeString();
  }
  void setCurFilterFile(UnicodeString file) override { curFile = file; }
  void ClearFilterName() override { curFile = UnicodeString(); }

  // The condition type is written into the field name, so a test can tell which command ran: type
  // 1 gives a row with field "T1".
  void DoAddCondition(EAddConditionType type, bool) override { rows.push_back(Row(u"T" + IntToStr(int(type)), u"1")); }
  // Dropping from an empty list does nothing here, yet the manager still sends its change notice;
  // the handler test relies on that.
  void DoDropCondition(bool) override {
    if (!rows.empty()) rows.pop_back();
  }
  // Forgetting the file as well makes the cleared filter nameless, so a later save has no file to
  // go back to.
  void DoClearFilter(bool) override {
    rows.clear();
    curFile = UnicodeString();
  }
  bool DoApplyFilter(bool) override { return ++applied, true; }
  // Logs the rows as they stand when the dialog would open, for example "generator
  // OLD=x,NAME=Anna". This shows what the manager filled in beforehand, even if the dialog is then
  // cancelled.
  bool DoExecuteFilterGeneratorDialog() override {
    std::string seen;
    for (const auto& row : rows) {
      if (!seen.empty()) seen += ",";
      seen += S(row.FieldName) + "=" + S(row.Value);
    }
    dialogs.push_back("generator " + seen);
    return dialogResult;
  }
  void DoSaveFilter(const UnicodeString& file) override { rows.Save(file, nullptr); }
  // Unlike a plain save, this moves curFile to the new file, so getCurFilterName gives the new
  // name once the map knows that file.
  void DoSaveFilterAs(const UnicodeString& file) override {
    rows.SaveAs(file, nullptr);
    curFile = file;
  }
  // Loads into a local list first, so a failed load leaves the rows and the current file as they
  // were.
  bool DoLoadFilter(const UnicodeString& file, bool) override {
    COldFilterGeneratorStates loaded;
    if (!loaded.Load(file, nullptr)) return false;
    rows = loaded;
    curFile = file;
    return true;
  }
  // Stands in for the user building a filter: OK writes dialogRows to the file, while Cancel
  // writes nothing and so leaves no file behind. The manager's own rows are not touched.
  bool DoExecuteNewFilterDialog(const UnicodeString& file) override {
    dialogs.push_back("new " + S(System::Sysutils::ExtractFileName(file)));
    if (!dialogResult) return false;
    dialogRows.Save(file, nullptr);
    return true;
  }
  // OK appends one EDITED row to what the file already holds. For a file with a single row 0, the
  // edit shows up as section "1" of the ini file. The rows in memory stay as they are, even when
  // the edited file is the current one.
  bool DoExecuteEditFilterDialog(const UnicodeString& file) override {
    dialogs.push_back("edit " + S(System::Sysutils::ExtractFileName(file)));
    if (!dialogResult) return false;
    COldFilterGeneratorStates edited;
    edited.Load(file, nullptr);
    edited.push_back(Row(u"EDITED", u"1"));
    edited.Save(file, nullptr);
    return true;
  }
  // Only the field name and the text value travel into the expression. On the way back
  // DoAssignFilterExpression builds each row with Row, so its operators become "=" and "AND"
  // whatever they were before.
  void DoGetFilterExpression(DB::CFilterExpression& e) const override {
    e.clear();
    for (const auto& row : rows) {
      DB::CFilterCondition c;
      c.FieldName = row.FieldName;
      c.setStrValue(row.Value);
      e.push_back(c);
    }
  }
  void DoAssignFilterExpression(const DB::CFilterExpression& e) override {
    rows.clear();
    for (size_t i = 0; i < e.size(); ++i) rows.push_back(Row(e[i].FieldName, e[i].getStrValue()));
  }

  // rows is the current filter in memory; dialogRows is what the scripted new dialog saves.
  COldFilterGeneratorStates rows, dialogRows;
  UnicodeString curFile;
  bool filterable = true, readOnly = false, dialogResult = true;
  int notified = 0, applied = 0;
  std::vector<std::string> dialogs;
};

// One try in a name dialog: the text typed (null: none) and whether OK is meant.
struct Try {
  // With a null text the edit keeps what it holds, be it the starting name or the text of the
  // previous try.
  const char16_t* text;
  // This is a wish only: if the dialog has disabled OK, the script clicks Cancel instead.
  bool ok;
};

class FilterManagerTest : public ::testing::Test {
 protected:
  // The order matters. The filter root is shared by all tests, so it is emptied first; the texts
  // are loaded next, and SetLanguage comes last because it binds the manager to its folder.
  FilterManagerTest() : scope_(&ui_) {
    root_ = FilterRoot();
    fs::remove_all(S(root_));
    fs::create_directories(tmp_.file("texts/en"));
    QxTest::WriteBytes(tmp_.file("texts/en/db.ids"), kTexts);
    EXPECT_TRUE(TVR_IDS::Load(tmp_.upath() + u"texts", u"en"));
    Vcl::Forms::Application->SetTitle(u"Suite");
    SetLanguage(u"en_GB");
  }
  // The loaded texts outlive the fixture object unless they are unloaded, and the dialog test at
  // the end expects the captions it has without them.
  ~FilterManagerTest() override { TVR_IDS::Unload(); }

  // Binds the manager again after writing the language, so the names are read under the new one.
  // The folder name must match the one in Folder().
  void SetLanguage(const UnicodeString& code) {
    BTL::WriteLanguage(code, UnicodeString());
    m_.Bind(u"View");
  }
  std::string Folder() const { return S(root_) + "View/"; }
  // A saved filter of one row, with language names "code=name;..." and an owner.
  std::string WriteFilter(const std::string& file, const std::string& names, int owner = 0,
                          const UnicodeString& value = u"1") {
    // The rows are saved first and the language names are then written into the same file. Parent
    // folders are created on the way, so "Sub/B.ini" works. The file is written past the manager,
    // which learns of it only when it next reads the folder.
    COldFilterGeneratorStates rows;
    rows.OwnerUserNo = owner;
    rows.push_back(Row(u"NAME", value));
    fs::create_directories(fs::path(Folder() + file).parent_path());
    rows.Save(U(Folder() + file), nullptr);
    BTL::CIniFileEx ini(U(Folder() + file), u"LanguageNames");
    size_t at = 0;
    // Splits at semicolons. In "en_GB=My Filter;de=Mein Filter" the first pair ends at 15 and the
    // next starts at 16. For the last pair find gives npos, min turns that into the length, and
    // the step past it ends the loop. An empty string writes no names at all.
    while (at < names.size()) {
      const size_t end = std::min(names.find(';', at), names.size());
      const std::string pair = names.substr(at, end - at);
      const size_t eq = pair.find('=');
      if (eq != std::string::npos) ini.WriteString(U(pair.substr(0, eq)), U(pair.substr(eq + 1)));
      at = end + 1;
    }
    return Folder() + file;
  }
  // Several tests call this after WriteFilter and drop the result: the call makes the manager take
  // in the files before names are looked up or changed.
  std::vector<std::string> Names() {
    System::Classes::TStringList names;
    m_.GetFilterNames(&names);
    std::vector<std::string> out;
    for (int i = 0; i < names.Count(); ++i) out.push_back(S(names.Strings(i)));
    return out;
  }
  // A directory iterator has no fixed order, hence the sort. Only the top level is listed, and a
  // folder that does not exist counts as empty.
  std::vector<std::string> Files() const {
    std::vector<std::string> out;
    if (fs::exists(Folder()))
      for (const auto& e : fs::directory_iterator(Folder())) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  // Reads the file with a separate parser rather than the ini class that wrote it. An unreadable
  // file fails the test but yields an empty map, so the checks that follow run on empty strings.
  // Rows are found under their index, such as ["0"]["Value"].
  QxTest::IniMap Ini(const std::string& file) {
    auto map = QxTest::ReadWithConfigParser(file, "utf-8");
    EXPECT_TRUE(map.has_value()) << file;
    return map.value_or(QxTest::IniMap());
  }
  // Each showing of the name dialog takes the next list of tries: the first when it opens,
  // the second when it stays open after the first. Further showings cancel.
  void Script(std::vector<std::vector<Try>> showings) {
    // The handlers of an earlier script are removed first, otherwise both scripts would answer the
    // same dialog. shown_ starts again at 0, but captions_, starts_ and okEnabled_ keep growing
    // over all scripts of a test.
    if (scriptId_) ui_.Remove(scriptId_);
    if (thenId_) ui_.Remove(thenId_);
    showings_ = std::move(showings);
    shown_ = 0;
    scriptId_ = ui_.OnModal(u"TDLG_EditString", [this](TCustomForm* f) {
      captions_.push_back(S(f->Caption()));
      starts_.push_back(S(static_cast<TDLG_EditString*>(f)->GetString()));
      Attempt(f, 0);
    });
    // This handler passes index 1 and the one above index 0, so no more than two tries are taken
    // per showing.
    thenId_ = ui_.OnProcessMessages(u"TDLG_EditString", 1, [this](TCustomForm* f) { Attempt(f, 1); });
  }
  // shown_ rises only on the first try, so the second try of the same showing reads from the same
  // list. On the second opening shown_ becomes 2 and showing is 1, which picks the second list.
  // With nothing left to try, Cancel ends the dialog, so no test hangs in the modal loop.
  void Attempt(TCustomForm* f, size_t index) {
    auto* d = static_cast<TDLG_EditString*>(f);
    if (index == 0) ++shown_;
    const size_t showing = shown_ - 1;
    if (showing >= showings_.size() || index >= showings_[showing].size()) {
      UiDriver::Click(d->fBtn_Cancel);
      return;
    }
    const Try& t = showings_[showing][index];
    if (t.text) UiDriver::Type(d->fEdit, t.text);
    // Taken after typing and before the click, so it tells whether the dialog accepts this very
    // text. Showings cancelled for want of a try add no entry.
    okEnabled_.push_back(d->fBtn_Ok->Enabled());
    UiDriver::Click(t.ok && d->fBtn_Ok->Enabled() ? d->fBtn_Ok : d->fBtn_Cancel);
  }
  // The texts of the message boxes shown so far.
  std::vector<std::string> Boxes() const {
    // Reads the whole log of the driver, so the boxes add up over a test; later checks count the
    // earlier boxes too.
    std::vector<std::string> out;
    for (const Vcl::UiEvent& e : ui_.Log())
      if (e.kind == UiKind::MessageBox) out.push_back(S(e.text));
    return out;
  }

  QxTest::TempDir tmp_;
  Vcl::ScriptedUiDriver ui_;
  // Must come after ui_, whose address it takes, so that it is also destroyed before ui_.
  Vcl::ScopedUiDriver scope_;
  UnicodeString root_;
  TestManager m_;
  int scriptId_ = 0, thenId_ = 0;
  std::vector<std::vector<Try>> showings_;
  // Counts the openings of the name dialog since the last Script call.
  size_t shown_ = 0;
  std::vector<std::string> captions_, starts_;
  std::vector<bool> okEnabled_;
};

// A rights model that answers no filter right.
struct NoFilterRights {
  // The tests only declare such an object and never pass it on. They do so after writing the files
  // and reading the names, so the preparation itself runs under the normal rights.
  QxTest::TempDir tmp;
  QxTest::RightsCounters c;
  // Bound to c by reference, so c has to be declared first.
  QxTest::TestRights rights{c};
  NoFilterRights() {
    QxTest::InitFromFiles(rights, tmp, "[MAIN]\r\nModules=SALES\r\n", "[MAIN]\r\nModules=Sales\r\n");
    rights.SetUser(QxTest::User(7, 5));
  }
};

// ---------------------------------------------------------------------------
// Files and names

TEST_F(FilterManagerTest, NewFiltersGetBlankFreeNumberedFiles) {
  // Blanks are dropped from the file name, so "My Filter" and "MyFilter" are two display names
  // that both lead to MyFilter.ini. The second is a new name, not a replacement, so it gets
  // MyFilter1.ini and no question is asked.
  m_.dialogRows.push_back(Row(u"A", u"1"));
  Script({{{u"My Filter", true}}, {{u"MyFilter", true}}});
  UnicodeString name;
  ASSERT_TRUE(m_.NewFilter(name, true));
  EXPECT_EQ("My Filter", S(name));
  // Another display name on the same blank-free name takes the next number.
  ASSERT_TRUE(m_.NewFilter(name, true));
  EXPECT_EQ((std::vector<std::string>{"new MyFilter.ini", "new MyFilter1.ini"}), m_.dialogs);
  EXPECT_EQ((std::vector<std::string>{"MyFilter.ini", "MyFilter1.ini"}), Files());
  EXPECT_EQ((std::vector<std::string>{"My Filter", "MyFilter"}), Names());
  EXPECT_EQ("My Filter", Ini(Folder() + "MyFilter.ini")["LanguageNames"]["en_GB"]);
  EXPECT_EQ((std::vector<std::string>{"New filter", "New filter"}), captions_);
  // Two blanks vanish like one, and both MyFilter.ini and MyFilter1.ini are taken, so the next
  // free number is 2.
  EXPECT_EQ(U(Folder() + "MyFilter2.ini"), m_.CreateFileName(u"My  Filter"));
  EXPECT_EQ(0, ui_.Unanswered());
}

TEST_F(FilterManagerTest, ConfirmedReplaceOverwritesTheFile) {
  WriteFilter("MyFilter.ini", "en_GB=My Filter", 0, u"old");
  Names();
  // Here the display name itself exists already, so the manager asks instead of numbering. The
  // question shows the blank-free name "MyFilter", not "My Filter".
  m_.dialogRows.push_back(Row(u"CITY", u"new"));
  // Refusing the question keeps the dialog open; the second try confirms.
  ui_.Push(IDNO);
  ui_.Push(IDYES);
  // The null text leaves "My Filter" in the edit, so OK puts the same question again. The first
  // answer, No, keeps the dialog open and the second, Yes, goes on.
  Script({{{u"My Filter", true}, {nullptr, true}}});
  UnicodeString name;
  ASSERT_TRUE(m_.NewFilter(name, true));
  EXPECT_EQ((std::vector<std::string>{"Replace MyFilter?", "Replace MyFilter?"}), Boxes());
  EXPECT_EQ((std::vector<std::string>{"MyFilter.ini"}), Files());
  auto ini = Ini(Folder() + "MyFilter.ini");
  EXPECT_EQ("CITY", ini["0"]["ViewField"]);
  EXPECT_EQ("new", ini["0"]["Value"]);
  EXPECT_EQ("My Filter", ini["LanguageNames"]["en_GB"]);
  EXPECT_EQ((std::vector<std::string>{"My Filter"}), Names());
}

TEST_F(FilterManagerTest, RefusedReplaceKeepsTheOldFile) {
  const std::string file = WriteFilter("MyFilter.ini", "en_GB=My Filter", 3, u"old");
  const std::string before = QxTest::ReadBytes(file);
  Names();
  NoFilterRights refuse;
  ui_.Push(IDYES);
  Script({{{u"My Filter", true}}});
  UnicodeString name;
  // The refusal has to come before the condition dialog, because that dialog writes the file
  // itself. The empty log and the unchanged bytes show that it was never reached.
  EXPECT_THROW(m_.NewFilter(name, true), UR::XPrivilege);
  EXPECT_TRUE(m_.dialogs.empty());
  EXPECT_EQ(before, QxTest::ReadBytes(file));
}

TEST_F(FilterManagerTest, DisplayNamesFallBackByLanguage) {
  // A name in the current language wins. English and German stand in for each other when only one
  // of them exists. French falls back to neither in this table but to the file name without its
  // extension.
  struct Case {
    const char16_t* language;
    const char* names;
    const char* shown;
  } cases[] = {
      {u"en_GB", "en_GB=English;de=Deutsch", "English"},
      {u"de", "en_GB=English;de=Deutsch", "Deutsch"},
      {u"en_GB", "de=Deutsch", "Deutsch"},
      {u"de", "en_GB=English", "English"},
      {u"fr", "en_GB=English", "Plain"},
      {u"en_GB", "", "Plain"},
  };
  for (const Case& c : cases) {
    // Saving over a file keeps its language names, so without this the names of the previous case
    // would leak into the next one.
    fs::remove_all(Folder());
    WriteFilter("Plain.ini", c.names);
    SetLanguage(c.language);
    EXPECT_EQ((std::vector<std::string>{c.shown}), Names()) << S(c.language) << " " << c.names;
  }
  // Subfolders are listed too; a name shared by two files keeps the later file.
  fs::remove_all(Folder());
  WriteFilter("A.ini", "de=Same");
  WriteFilter("Sub/B.ini", "de=Same");
  // The list shows both files, although the name can lead to only one of them.
  EXPECT_EQ((std::vector<std::string>{"Same", "Same"}), Names());
  EXPECT_EQ(U(Folder() + "Sub/B.ini"), m_.GetFileName(u"Same"));
}

TEST_F(FilterManagerTest, FolderNamesStayInsideTheFilterFolder) {
  for (const char16_t* folder : {u"..", u"../../etc", u"a/b\\c:d"}) {
    m_.setFolderName(folder);
    const std::string path = S(m_.getPath()), root = S(root_);
    // An assertion that stops the test, because the substr below needs the path to start with the
    // root and end in a slash.
    ASSERT_EQ(0u, path.find(root)) << path;
    ASSERT_EQ('/', path.back()) << path;
    // Cuts off the root and the closing slash, leaving the folder's own name. It may hold no
    // separator and may not be "..", since either could lead out of the root.
    const std::string entry = path.substr(root.size(), path.size() - root.size() - 1);
    EXPECT_EQ(std::string::npos, entry.find('/')) << path;
    EXPECT_NE("..", entry);
    EXPECT_TRUE(fs::is_directory(path)) << path;
  }
}

// ---------------------------------------------------------------------------
// Rename, duplicate, delete

TEST_F(FilterManagerTest, RenameRefusesCaseOnlyChangesAndTakenNames) {
  WriteFilter("MyFilter.ini", "en_GB=My Filter;de=Mein Filter");
  WriteFilter("Other.ini", "en_GB=Other");
  Names();
  // The name goes in as the filter to rename and comes out as the new one; a cancelled or failed
  // rename leaves it alone.
  UnicodeString name = u"My Filter";
  // The same name in another case cannot be confirmed.
  Script({{{u"my filter", true}}});
  EXPECT_FALSE(m_.RenameFilter(name, true));
  EXPECT_EQ((std::vector<bool>{false}), okEnabled_);
  // A taken name asks; Cancel stops with nothing changed.
  ui_.Push(IDCANCEL);
  Script({{{u"Other", true}}});
  EXPECT_FALSE(m_.RenameFilter(name, true));
  EXPECT_EQ((std::vector<std::string>{"The name Other is taken."}), Boxes());
  EXPECT_EQ((std::vector<std::string>{"MyFilter.ini", "Other.ini"}), Files());
  // OK asks again, starting from the taken name.
  ui_.Push(IDOK);
  Script({{{u"Other", true}}, {{u"Third Name", true}}});
  ASSERT_TRUE(m_.RenameFilter(name, true));
  EXPECT_EQ("Third Name", S(name));
  // One entry per opening: the first two scripts opened the dialog once each and the last one
  // twice. The fourth opening starts from "Other", the name just refused.
  EXPECT_EQ((std::vector<std::string>{"My Filter", "My Filter", "My Filter", "Other"}), starts_);
  EXPECT_EQ((std::vector<std::string>{"Other.ini", "ThirdName.ini"}), Files());
  auto ini = Ini(Folder() + "ThirdName.ini");
  EXPECT_EQ("Third Name", ini["LanguageNames"]["en_GB"]);
  // A rename replaces the name in the current language only; the German one moves along with the
  // file.
  EXPECT_EQ("Mein Filter", ini["LanguageNames"]["de"]);
  EXPECT_FALSE(m_.FilterNameExists(u"My Filter"));
  EXPECT_EQ(U(Folder() + "ThirdName.ini"), m_.GetFileName(u"Third Name"));
}

TEST_F(FilterManagerTest, InvalidNamesAreRefusedInTheDialog) {
  WriteFilter("A.ini", "en_GB=A");
  Names();
  UnicodeString name = u"A";
  // The box for "a/b" leaves the dialog open, so "B" is typed into the same showing as its second
  // try.
  Script({{{u"a/b", true}, {u"B", true}}});
  ASSERT_TRUE(m_.RenameFilter(name, false));
  EXPECT_EQ((std::vector<std::string>{"a/b is no valid name."}), Boxes());
  EXPECT_EQ((std::vector<std::string>{"B.ini"}), Files());
}

TEST_F(FilterManagerTest, DuplicateEditsTheCopyAndCancelDeletesIt) {
  WriteFilter("A.ini", "en_GB=A;de=A de", 3);
  Names();
  UnicodeString name = u"A";
  // The copy exists before it is edited, so cancelling the edit has to remove it again: the log
  // names Copy.ini, yet only A.ini is left.
  m_.dialogResult = false;
  Script({{{u"Copy", true}}});
  EXPECT_FALSE(m_.DupFilter(name, true));
  EXPECT_EQ((std::vector<std::string>{"edit Copy.ini"}), m_.dialogs);
  EXPECT_EQ((std::vector<std::string>{"A.ini"}), Files());
  EXPECT_EQ("A", S(name));
  // An existing name's file is refused in the dialog; then a copy is made and edited.
  m_.dialogResult = true;
  okEnabled_.clear();
  // The text "a" differs from the source name only in case, so OK is disabled and the script
  // cancels. That closes the dialog, which is why "Copy" is never typed and okEnabled_ holds a
  // single entry.
  Script({{{u"a", true}, {u"Copy", true}}});
  EXPECT_FALSE(m_.DupFilter(name, true));
  EXPECT_EQ((std::vector<bool>{false}), okEnabled_);
  okEnabled_.clear();
  Script({{{u"Copy", true}}});
  ASSERT_TRUE(m_.DupFilter(name, true));
  EXPECT_EQ("Copy", S(name));
  auto ini = Ini(Folder() + "Copy.ini");
  EXPECT_EQ("Copy", ini["LanguageNames"]["en_GB"]);
  // Unlike a rename, a duplicate takes the new name in every language its source had, so no
  // language shows the two filters under one name.
  EXPECT_EQ("Copy", ini["LanguageNames"]["de"]);
  EXPECT_EQ("EDITED", ini["1"]["ViewField"]);
  // The copy belongs to the user who made it, while the source keeps its owner 3.
  EXPECT_EQ(std::to_string(DB::GetCurUserNo()), ini["Main"]["OwnerUserNo"]);
  EXPECT_EQ("3", Ini(Folder() + "A.ini")["Main"]["OwnerUserNo"]);
}

TEST_F(FilterManagerTest, DeleteAsksAndUnknownNamesDeleteNothing) {
  const std::string file = WriteFilter("A.ini", "en_GB=A");
  Names();
  // Answers are used up in the order they are pushed: No for the first deletion, Yes for the
  // second.
  ui_.Push(IDNO);
  EXPECT_FALSE(m_.DeleteFilter(u"A", true, true));
  EXPECT_TRUE(fs::exists(file));
  ui_.Push(IDYES);
  EXPECT_TRUE(m_.DeleteFilter(u"A", true, true));
  EXPECT_EQ((std::vector<std::string>{"Delete A?", "Delete A?"}), Boxes());
  EXPECT_FALSE(fs::exists(file));
  // The first deletion took the name out of the map, so "A" is now as unknown as "Nobody" and the
  // call returns false.
  EXPECT_FALSE(m_.DeleteFilter(u"A", true, false));
  EXPECT_FALSE(m_.DeleteFilter(u"Nobody", true, false));
}

TEST_F(FilterManagerTest, RefusedRightsLeaveFilesAndMap) {
  const std::string a = WriteFilter("A.ini", "en_GB=A", 3);
  Names();
  const std::string before = QxTest::ReadBytes(a);
  NoFilterRights refuse;
  UnicodeString name = u"A";
  // Called directly, the manager lets the privilege exception through to the caller, and it throws
  // before asking for a name.
  EXPECT_THROW(m_.RenameFilter(name, true), UR::XPrivilege);
  EXPECT_THROW(m_.DeleteFilter(u"A", true, false), UR::XPrivilege);
  EXPECT_TRUE(captions_.empty());  // no name dialog was opened
  EXPECT_EQ(before, QxTest::ReadBytes(a));
  EXPECT_EQ(U(a), m_.GetFileName(u"A"));
  // Save as refused: nothing written, no map entry.
  m_.rows.push_back(Row(u"X", u"1"));
  TMenuItem saveAs(nullptr);
  m_.SetMenus(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
              nullptr, &saveAs, nullptr);
  Script({{{u"B", true}}});
  // Through a menu item the same refusal reaches no caller: it ends as a message box, so the test
  // counts boxes instead of expecting an exception.
  UiDriver::ClickMenu(&saveAs);
  EXPECT_EQ((std::vector<std::string>{"A.ini"}), Files());
  EXPECT_FALSE(m_.FilterNameExists(u"B"));
  ASSERT_EQ(1u, Boxes().size());  // the refusal is shown
}

TEST_F(FilterManagerTest, FailedFileOperationsShowTheSystemTextAndChangeNothing) {
  const std::string a = WriteFilter("A.ini", "en_GB=A");
  Names();
  // The read-only flag makes both the rename and the deletion below fail with the access denied
  // error, while reading the file still works.
  ASSERT_TRUE(System::Sysutils::FileSetReadOnly(U(a), true));
  UnicodeString name = u"A";
  Script({{{u"B", true}}});
  EXPECT_FALSE(m_.RenameFilter(name, true));
  EXPECT_EQ("A", S(name));
  EXPECT_EQ((std::vector<std::string>{S(WIN::GetSystemMessage(ERROR_ACCESS_DENIED).Trim())}), Boxes());
  EXPECT_EQ((std::vector<std::string>{"A.ini"}), Files());
  EXPECT_EQ(U(a), m_.GetFileName(u"A"));
  EXPECT_FALSE(m_.DeleteFilter(u"A", false, false));
  EXPECT_TRUE(fs::exists(a));
  // One box from the rename and one from the deletion.
  EXPECT_EQ(2u, Boxes().size());
  // The copy of a read-only filter is the user's own.
  m_.dialogResult = true;
  Script({{{u"C", true}}});
  EXPECT_TRUE(m_.DupFilter(name, false));
  EXPECT_FALSE(System::Sysutils::FileIsReadOnly(U(Folder() + "C.ini")));
  System::Sysutils::FileSetReadOnly(U(a), false);
}

TEST_F(FilterManagerTest, LanguageNamesSurviveEditSaveAndSaveAs) {
  const std::string a = WriteFilter("A.ini", "en_GB=Mine;de=Meins");
  Names();
  // Loading makes A.ini the current file, so the save below writes straight to it and asks for no
  // name.
  ASSERT_TRUE(m_.LoadFilter(u"Mine", false, true));
  EXPECT_EQ("Mine", S(m_.getCurFilterName()));
  EXPECT_TRUE(m_.EditFilter(u"Mine", false));
  TMenuItem save(nullptr), saveAs(nullptr);
  m_.SetMenus(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &save,
              &saveAs, nullptr);
  m_.rows.push_back(Row(u"SAVED", u"1"));
  UiDriver::ClickMenu(&save);
  auto ini = Ini(a);
  EXPECT_EQ("Mine", ini["LanguageNames"]["en_GB"]);
  EXPECT_EQ("Meins", ini["LanguageNames"]["de"]);
  // Memory still holds the one row loaded before the edit, so SAVED lands at index 1 and takes the
  // place of the EDITED row on disk. Had the edit been loaded back, it would stand at index 2.
  EXPECT_EQ("SAVED", ini["1"]["ViewField"]);
  // Save as: a new file owned by the current user, named in the current language.
  Script({{{u"Yours", true}}});
  UiDriver::ClickMenu(&saveAs);
  ini = Ini(Folder() + "Yours.ini");
  EXPECT_EQ("Yours", ini["LanguageNames"]["en_GB"]);
  EXPECT_EQ(std::to_string(DB::GetCurUserNo()), ini["Main"]["OwnerUserNo"]);
  EXPECT_EQ("Yours", S(m_.getCurFilterName()));
  // Saving under a new name leaves the source file with its own names.
  EXPECT_EQ("Meins", Ini(a)["LanguageNames"]["de"]);
  EXPECT_EQ((std::vector<std::string>{"Save filter as"}), captions_);
}

TEST_F(FilterManagerTest, SaveRefusesAnEmptyFilterAndWithoutNameSavesAs) {
  TMenuItem save(nullptr);
  m_.SetMenus(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &save,
              nullptr, nullptr);
  // With no rows the save stops at the message. The single caption checked below shows that no
  // name dialog opened for this click.
  UiDriver::ClickMenu(&save);
  EXPECT_EQ((std::vector<std::string>{"The filter is empty."}), Boxes());
  m_.rows.push_back(Row(u"X", u"1"));
  Script({{{u"Named", true}}});
  // There are rows now but no current file, so the save command takes the save as path, down to
  // its caption.
  UiDriver::ClickMenu(&save);
  EXPECT_EQ((std::vector<std::string>{"Save filter as"}), captions_);
  EXPECT_EQ((std::vector<std::string>{"Named.ini"}), Files());
}

// ---------------------------------------------------------------------------
// Menus and controls

struct Menus {
  TMenuItem main{nullptr}, edit{nullptr}, add{nullptr}, addAnd{nullptr}, addAndNot{nullptr}, addOr{nullptr},
      addNotCur{nullptr}, drop{nullptr}, clear{nullptr}, apply{nullptr}, selection{nullptr}, save{nullptr},
      saveAs{nullptr}, manager{nullptr};
  // SetMenus takes its items by position, so this order must follow its parameter list. Other
  // tests pass null for the items they leave out.
  void Wire(DB::AFilterManager& m) {
    m.SetMenus(&main, &edit, &add, &addAnd, &addAndNot, &addOr, &addNotCur, &drop, &clear, &apply, &selection, &save,
               &saveAs, &manager);
  }
  // A star marks a checked item, so one comparison covers order, names and the mark: {"Alpha",
  // "Beta*"}.
  std::vector<std::string> Captions() {
    std::vector<std::string> out;
    for (int i = 0; i < selection.Count(); ++i)
      out.push_back(S(selection.Items(i)->Caption()) + (selection.Items(i)->Checked() ? "*" : ""));
    return out;
  }
};

TEST_F(FilterManagerTest, MenuAndControlEnablingFollowsTheState) {
  Menus menus;
  menus.Wire(m_);
  // The form owns the buttons created on it and deletes them, so the raw pointers need no cleanup.
  std::unique_ptr<TForm> form(new TForm(nullptr));
  TButton *add = new TButton(form.get()), *addAnd = new TButton(form.get()), *addOr = new TButton(form.get()),
          *drop = new TButton(form.get()), *clear = new TButton(form.get()), *apply = new TButton(form.get());
  m_.SetControls(nullptr, add, addAnd, nullptr, addOr, nullptr, drop, clear, apply);
  // Apply starts out disabled so that the check in the loop can tell whether UpdateControls
  // touches it.
  apply->SetEnabled(false);
  struct Case {
    bool rows, filterable, readOnly;
    // add items, drop/clear/save as, save; controls add, drop, clear
    bool addItems, dropEtc, save, addControls, dropControl;
  } cases[] = {
      {false, true, false, true, false, false, true, false},
      {true, false, false, false, true, true, false, true},
      {true, true, true, true, true, false, true, true},
  };
  for (const Case& c : cases) {
    m_.rows.clear();
    if (c.rows) m_.rows.push_back(Row(u"X", u"1"));
    m_.filterable = c.filterable;
    m_.readOnly = c.readOnly;
    // Menu items are brought up to date when the main menu is opened, the controls when
    // UpdateControls is called, so each needs its own trigger.
    UiDriver::ClickMenu(&menus.main);
    for (TMenuItem* i : {&menus.add, &menus.addAnd, &menus.addAndNot, &menus.addOr, &menus.addNotCur})
      EXPECT_EQ(c.addItems, i->Enabled());
    for (TMenuItem* i : {&menus.drop, &menus.clear, &menus.saveAs}) EXPECT_EQ(c.dropEtc, i->Enabled());
    EXPECT_EQ(c.save, menus.save.Enabled());
    m_.UpdateControls();
    for (TButton* b : {add, addAnd, addOr}) EXPECT_EQ(c.addControls, b->Enabled());
    EXPECT_EQ(c.dropControl, drop->Enabled());
    EXPECT_EQ(c.dropControl, clear->Enabled());
    EXPECT_FALSE(apply->Enabled());  // left as it is
  }
  // Clear stays usable while the cached expression holds a condition.
  m_.rows.clear();
  // Changes the cached expression behind the pointer and leaves rows empty. Drop looks at the rows
  // and goes off, while clear stays on because of the expression.
  m_.getFilterExpression()->push_back(DB::CFilterCondition());
  m_.UpdateControls();
  EXPECT_FALSE(drop->Enabled());
  EXPECT_TRUE(clear->Enabled());
  // The controls run the commands.
  m_.filterable = true;
  const int before = m_.notified;
  addOr->OnClick()(addOr);
  EXPECT_EQ(1u, m_.rows.size());
  EXPECT_EQ("T1", S(m_.rows[0].ViewField));
  EXPECT_GT(m_.notified, before);
  drop->OnClick()(drop);
  EXPECT_TRUE(m_.rows.empty());
}

TEST_F(FilterManagerTest, SavedFilterMenuListsMarksAndLoads) {
  Menus menus;
  menus.Wire(m_);
  EXPECT_FALSE(menus.selection.Enabled());
  EXPECT_EQ(0, menus.selection.Count());
  WriteFilter("B.ini", "en_GB=Beta", 0, u"b");
  WriteFilter("A.ini", "en_GB=Alpha", 0, u"a");
  // A second file named Alpha: the menu shows the name once, where GetFilterNames would list it
  // twice.
  WriteFilter("C.ini", "en_GB=Alpha", 0, u"c");
  m_.Refresh();
  EXPECT_TRUE(menus.selection.Enabled());
  EXPECT_EQ((std::vector<std::string>{"Alpha", "Beta"}), menus.Captions());
  const int before = m_.notified;
  UiDriver::ClickMenu(menus.selection.Items(1));
  // Loading from the menu changes the rows and the mark but sends no change notice to this
  // handler.
  EXPECT_EQ(before, m_.notified);
  EXPECT_EQ("b", S(m_.rows[0].Value));
  EXPECT_EQ((std::vector<std::string>{"Alpha", "Beta*"}), menus.Captions());
  // Opening the menu marks the current filter only.
  menus.selection.Items(0)->SetChecked(true);
  UiDriver::ClickMenu(&menus.main);
  EXPECT_EQ((std::vector<std::string>{"Alpha", "Beta*"}), menus.Captions());
  // Refreshing reads the folder anew, and the mark must still be on the current filter afterwards.
  m_.Refresh();
  EXPECT_EQ((std::vector<std::string>{"Alpha", "Beta*"}), menus.Captions());
}

TEST_F(FilterManagerTest, HandlersRegisterOnceAndExpressionsRoundTrip) {
  int calls = 0;
  struct Counter {
    int* n;
    void Hit(DB::AFilterManager*) { ++*n; }
  } counter{&calls};
  const DB::FPtr_NotifyFilterManager h(&counter, &Counter::Hit);
  // Adding the same handler twice registers it once, and an empty handler is ignored, so one
  // change gives one call. Removing it a second time does no harm either.
  m_.AddOnFilterChanged(h);
  m_.AddOnFilterChanged(h);
  m_.AddOnFilterChanged(DB::FPtr_NotifyFilterManager());
  m_.DropCondition();
  EXPECT_EQ(1, calls);
  m_.RemoveOnFilterChanged(h);
  m_.RemoveOnFilterChanged(h);
  m_.DropCondition();
  EXPECT_EQ(1, calls);
  // The cached expression is read afresh after a change; an edited one can be applied.
  m_.rows.push_back(Row(u"A", u"1"));
  EXPECT_EQ(1u, m_.getFilterExpression()->size());
  m_.AddCondition(true);
  EXPECT_EQ(2u, m_.getFilterExpression()->size());
  // Only the expression loses a condition here; rows still holds two until ApplyFilterExpression
  // writes the expression back and leaves one.
  m_.getFilterExpression()->DropCondition();
  EXPECT_TRUE(m_.ApplyFilterExpression());
  EXPECT_EQ(1u, m_.rows.size());
}

TEST_F(FilterManagerTest, GeneratorDialogForAFieldPrefillsOnceAndCancelRestores) {
  Data::Db::TClientDataSet ds(nullptr);
  ds.SetName(u"People");
  ds.FieldDefs().Add(u"NAME", Data::Db::ftString, 20);
  ds.CreateDataSet();
  ds.Append();
  ds.FieldByName(u"NAME")->SetAsString(u"Anna");
  ds.Post();
  DB::CFilterDataSetDestination destination(&ds);
  // A manager of its own, because the one in the fixture has no destination. The dataset, the
  // destination and the manager are declared in this order so that each outlives the one using it.
  TestManager m(&destination);
  // With an empty folder name the folder is taken from the dataset's name, here "People".
  m.Bind(UnicodeString());
  EXPECT_EQ(S(root_) + "People/", S(m.getPath()));
  m.rows.push_back(Row(u"OLD", u"x"));
  m.dialogResult = false;
  // The condition NAME=Anna comes from the field's value in the current record and is added before
  // the dialog opens. The cancelled dialog has therefore seen it too, and the manager takes it out
  // again afterwards.
  EXPECT_FALSE(m.ExecuteFilterGeneratorDialog(ds.FieldByName(u"NAME")));
  ASSERT_EQ(1u, m.rows.size());
  m.dialogResult = true;
  EXPECT_TRUE(m.ExecuteFilterGeneratorDialog(ds.FieldByName(u"NAME")));
  // The same condition is not added twice.
  EXPECT_TRUE(m.ExecuteFilterGeneratorDialog(ds.FieldByName(u"NAME")));
  EXPECT_EQ(
      (std::vector<std::string>{"generator OLD=x,NAME=Anna", "generator OLD=x,NAME=Anna", "generator OLD=x,NAME=Anna"}),
      m.dialogs);
  EXPECT_EQ(2u, m.rows.size());
  // Two confirmed dialogs give two notices; the cancelled one gives none.
  EXPECT_EQ(2, m.notified);
  // A dataset has no primary filter to set.
  EXPECT_FALSE(m.SetPrimaryFilter(u"ID=1"));
  EXPECT_FALSE(m.HasPrimaryFilter());
  EXPECT_FALSE(m.getKeepCursorPosition());
}

// ---------------------------------------------------------------------------
// The filter manager dialog

TEST_F(FilterManagerTest, ManagerDialogButtonsDriveTheManager) {
  WriteFilter("B.ini", "en_GB=Beta", 0, u"b");
  WriteFilter("A.ini", "en_GB=Alpha", 0, u"a");
  Names();
  m_.rows.push_back(Row(u"KEEP", u"1"));
  std::vector<std::string> steps;
  std::string helpContexts;
  // The launcher collects the help contexts instead of opening help. It refers to a local string,
  // so the old launcher has to be put back before the test ends.
  const auto oldLauncher = Vcl::Forms::SetHelpLauncher([&](const UnicodeString&, int, intptr_t data) {
    helpContexts += " " + std::to_string(data);
    return true;
  });
  Vcl::Forms::Application->SetHelpFile(u"help.chm");
  // Writes the list on one line with the selected name in brackets, followed by whether Edit is
  // enabled: "Alpha [Beta] on" means that Beta is selected and can be edited.
  auto list = [](TDLG_DBFilterManager* d) {
    std::string out;
    for (int i = 0; i < d->fLB_Names->Items()->Count(); ++i) {
      const bool current = i == d->fLB_Names->ItemIndex();
      if (current) out += "[";
      out += S(d->fLB_Names->Items()->Strings(i));
      out += current ? "] " : " ";
    }
    return out + (d->fBtn_Edit->Enabled() ? "on" : "off");
  };
  Script({{{u"Gamma", true}}, {{u"Delta", true}}});
  // The steps run while the dialog is modal, inside the ExecuteFilterManagerDialog call below. The
  // name dialogs opened by Rename and New take Gamma and Delta from the script above, in that
  // order.
  ui_.OnModal(u"TDLG_DBFilterManager", [&](TCustomForm* f) {
    auto* d = static_cast<TDLG_DBFilterManager*>(f);
    steps.push_back(S(d->Caption()) + ": " + list(d));
    EXPECT_EQ(500000, d->HelpContext());
    EXPECT_TRUE(UiDriver::Grab(d, tmp_.ufile("manager.png")));
    UiDriver::Select(d->fLB_Names, u"Beta");
    steps.push_back(list(d));
    UiDriver::Click(d->fBtn_Rename);
    steps.push_back(list(d));
    m_.dialogRows.push_back(Row(u"N", u"1"));
    UiDriver::Click(d->fBtn_New);
    steps.push_back(list(d));
    // Pushed just before the click that asks. After the deletion nothing is selected, so Edit goes
    // off again.
    ui_.Push(IDYES);
    UiDriver::Click(d->fBtn_Delete);
    steps.push_back(list(d));
    UiDriver::Select(d->fLB_Names, u"Alpha");
    UiDriver::Click(d->fBtn_Apply);
    UiDriver::Click(d->fBtn_Help);
    bool callHelp = true;
    // The handler must launch help itself and clear the flag, which stops the default handling; 77
    // then follows 500000 in the collected contexts.
    d->OnHelp()(Vcl::Forms::HELP_CONTEXT, 77, callHelp);
    EXPECT_FALSE(callHelp);
    steps.push_back("help" + helpContexts);
    UiDriver::PressKey(d, VK_ESCAPE);
  });
  // Returns true although Escape closed the dialog, because a filter was applied in it; that
  // filter replaces KEEP.
  EXPECT_TRUE(m_.ExecuteFilterManagerDialog());
  Vcl::Forms::SetHelpLauncher(oldLauncher);
  Vcl::Forms::Application->SetHelpFile(UnicodeString());
  EXPECT_EQ((std::vector<std::string>{"Filter manager: Alpha Beta off", "Alpha [Beta] on", "Alpha [Gamma] on",
                                      "Alpha [Delta] Gamma on", "Alpha Gamma off", "help 500000 77"}),
            steps);
  EXPECT_EQ("a", S(m_.rows[0].Value));  // applied in the dialog
  EXPECT_EQ((std::vector<std::string>{"A.ini", "Gamma.ini"}), Files());
  EXPECT_TRUE(fs::exists(tmp_.file("manager.png")));
}

TEST_F(FilterManagerTest, ManagerDialogWithoutApplyRestoresTheFilter) {
  m_.rows.push_back(Row(u"KEEP", u"1"));
  ui_.OnModal(u"TDLG_DBFilterManager", [&](TCustomForm* f) {
    auto* d = static_cast<TDLG_DBFilterManager*>(f);
    EXPECT_EQ(0, d->fLB_Names->Items()->Count());
    // These buttons work on the selected filter, so they are off while the list is empty; the
    // others need no selection.
    for (TButton* b : {d->fBtn_Edit, d->fBtn_Rename, d->fBtn_Dup, d->fBtn_Apply, d->fBtn_Delete})
      EXPECT_FALSE(b->Enabled());
    for (TButton* b : {d->fBtn_New, d->fBtn_Clear, d->fBtn_Ok, d->fBtn_Help}) EXPECT_TRUE(b->Enabled());
    // Clear acts on the manager at once, but without Apply the rows from before the dialog come
    // back when it closes, and the call returns false.
    UiDriver::Click(d->fBtn_Clear);
    EXPECT_TRUE(m_.rows.empty());
    UiDriver::Click(d->fBtn_Ok);
  });
  EXPECT_FALSE(m_.ExecuteFilterManagerDialog());
  ASSERT_EQ(1u, m_.rows.size());
  EXPECT_EQ("KEEP", S(m_.rows[0].ViewField));
}

TEST_F(FilterManagerTest, ManagerDialogShowsARefusedRight) {
  WriteFilter("A.ini", "en_GB=A", 3);
  Names();
  NoFilterRights refuse;
  ui_.OnModal(u"TDLG_DBFilterManager", [&](TCustomForm* f) {
    auto* d = static_cast<TDLG_DBFilterManager*>(f);
    UiDriver::Select(d->fLB_Names, u"A");
    // Inside the dialog a refused right is shown as a message box and the dialog stays open, so
    // both buttons can be tried in one showing: two boxes and no name dialog.
    UiDriver::Click(d->fBtn_Rename);
    UiDriver::Click(d->fBtn_Delete);
    UiDriver::Click(d->fBtn_Ok);
  });
  m_.ExecuteFilterManagerDialog();
  EXPECT_EQ(2u, Boxes().size());
  EXPECT_TRUE(captions_.empty());
  EXPECT_EQ((std::vector<std::string>{"A.ini"}), Files());
}

}  // namespace

namespace {

// Runs outside the fixture, so no texts are loaded and the dialog keeps the German captions it was
// designed with.
TEST(FilterManagerDialog, WithoutRepositoryTheDesignCaptionsStay) {
  BTL::GAuto_FormPtr<TDLG_DBFilterManager> dialog(false);
  EXPECT_EQ("Filtermanager", S(dialog->Caption()));
  EXPECT_EQ("&Neu", S(dialog->fBtn_New->Caption()));
  // The two bytes are the UTF-8 form of the sharp s. The literal is split after them because a hex
  // escape takes in every hex digit that follows, and the "e" of "en" is one.
  EXPECT_EQ(
      "&Schlie\xc3\x9f"
      "en",
      S(dialog->fBtn_Ok->Caption()));
  EXPECT_EQ(500000, dialog->HelpContext());
  // The sorted list is what places a new name by alphabet, as with Delta between Alpha and Gamma
  // in the dialog test above.
  EXPECT_TRUE(dialog->fLB_Names->Sorted());
}

}  // namespace
