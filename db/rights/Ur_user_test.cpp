// The user record: equality, copies, the full name, the settings section as python's
// configparser reads it, and the current user of the rights model.
#include "db/rights/Ur_user.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "db/rights/Ur_rights.h"
#include "io/Btl_ini_csimplecrypt.h"
#include "io/Btl_ini_inifileex.h"
#include "testsupport/ConfigParser.h"
#include "testsupport/TestTemp.h"

namespace {

using UR::CUrUser;

// Turns the library's wide strings into UTF-8, so that expected values can be plain literals and a
// failed check prints readable text.
std::string S(const System::UnicodeString& s) { return s.ToUtf8(); }

// Gives each field a value that differs from its default and from the values the equality cases
// put in, so a field that is dropped or swapped shows up. UserNo 7 and UserGroupNo 3 differ for
// the same reason, as do the three login sets.
CUrUser Filled() {
  CUrUser u;
  u.UserName = u"anna";
  u.Password = "geheim";
  u.UserID = 41;
  u.UserNo = 7;
  u.UserGroupID = 5;
  u.UserGroupName = u"Sales";
  u.UserGroupNo = 3;
  u.SQL_UserName = u"ANNA";
  u.SQL_Password = u"sqlpw";
  u.SQL_Role = u"R_SALES";
  u.FB_UserName = u"fbanna";
  u.FB_Password = u"fbpw";
  u.FB_Role = u"FBR";
  u.MS_Authentication = 1;
  u.MS_UserName = u"msanna";
  u.MS_Password = u"mspw";
  u.FirstName = u"Anna";
  u.LastName = u"Berg";
  u.Remark = u"note";
  return u;
}

TEST(UrUser, DefaultsTakeTheAdministratorLoginSetting) {
  const CUrUser plain;
  EXPECT_EQ("SYSDBA", S(plain.SQL_UserName));
  EXPECT_EQ("", S(plain.SQL_Password));
  EXPECT_EQ(-1, plain.MS_Authentication);
  EXPECT_EQ(0, plain.UserNo);
  EXPECT_FALSE(plain.BelongsToAddminGroup());
  // The default password is shared by the whole process and read while a user is constructed, so
  // it must be set before the next line.
  UR::SetDefaultAdminPassword(u"adm");
  const CUrUser configured;
  // Reset before the checks, so users built by later tests start with an empty password again; the
  // one built above keeps its "adm".
  UR::SetDefaultAdminPassword(u"");
  EXPECT_EQ("adm", S(configured.SQL_Password));
  CUrUser admin;
  admin.UserGroupID = -1;
  EXPECT_TRUE(admin.BelongsToAddminGroup());
}

TEST(UrUser, EqualityComparesTheLoginFieldsOnly) {
  const struct {
    const char* field;
    std::function<void(CUrUser&)> change;
    // The result expected of a == b once the change was made to b alone.
    bool equal;
  } cases[] = {
      {"UserName", [](CUrUser& u) { u.UserName = u"x"; }, false},
      {"Password", [](CUrUser& u) { u.Password = "x"; }, false},
      {"UserID", [](CUrUser& u) { u.UserID = 42; }, false},
      {"UserNo", [](CUrUser& u) { u.UserNo = 8; }, false},
      {"UserGroupID", [](CUrUser& u) { u.UserGroupID = -1; }, false},
      {"UserGroupName", [](CUrUser& u) { u.UserGroupName = u"x"; }, false},
      {"UserGroupNo", [](CUrUser& u) { u.UserGroupNo = 4; }, false},
      {"SQL_UserName", [](CUrUser& u) { u.SQL_UserName = u"anna"; }, false},  // exact case
      {"SQL_Password", [](CUrUser& u) { u.SQL_Password = u"x"; }, false},
      {"SQL_Role", [](CUrUser& u) { u.SQL_Role = u"x"; }, false},
      {"FB_UserName", [](CUrUser& u) { u.FB_UserName = u"x"; }, false},
      {"FB_Password", [](CUrUser& u) { u.FB_Password = u"x"; }, false},
      {"FB_Role", [](CUrUser& u) { u.FB_Role = u"x"; }, false},
      {"MS_Authentication", [](CUrUser& u) { u.MS_Authentication = 0; }, false},
      {"MS_UserName", [](CUrUser& u) { u.MS_UserName = u"x"; }, false},
      {"MS_Password", [](CUrUser& u) { u.MS_Password = u"x"; }, false},
      {"FirstName", [](CUrUser& u) { u.FirstName = u"x"; }, true},
      {"LastName", [](CUrUser& u) { u.LastName = u"x"; }, true},
      {"Remark", [](CUrUser& u) { u.Remark = u"x"; }, true},
  };
  EXPECT_TRUE(CUrUser() == CUrUser());
  for (const auto& c : cases) {
    // A fresh pair for each case keeps changes from adding up; otherwise the first unequal field
    // would hide the result of the later ones.
    CUrUser a = Filled(), b = Filled();
    c.change(b);
    EXPECT_EQ(c.equal, a == b) << c.field;
    EXPECT_EQ(!c.equal, a != b) << c.field;
  }
}

TEST(UrUser, CopiesTakeEveryField) {
  const CUrUser source = Filled();
  CUrUser assigned;
  assigned = source;
  // The list copies its elements, so the assigned user passes through the copy constructor as
  // well.
  for (const CUrUser& copy : {CUrUser(source), assigned}) {
    EXPECT_TRUE(copy == source);
    EXPECT_EQ("FBR", S(copy.FB_Role));
    // Equality skips the names and the remark, so these need checks of their own.
    EXPECT_EQ("Anna Berg", S(copy.getFullName()));
    EXPECT_EQ("note", S(copy.Remark));
  }
}

TEST(UrUser, FullName) {
  const struct {
    const char16_t *first, *last;
    // With both names empty the result is empty too, without a lone separating space.
    const char* full;
  } cases[] = {{u"Anna", u"Berg", "Anna Berg"}, {u"", u"Berg", "Berg"}, {u"Anna", u"", "Anna"}, {u"", u"", ""}};
  for (const auto& c : cases) {
    CUrUser u;
    u.FirstName = c.first;
    u.LastName = c.last;
    EXPECT_EQ(c.full, S(u.getFullName()));
  }
}

TEST(UrUser, TheSettingsSectionAsAnotherReaderSeesIt) {
  if (!QxTest::HaveConfigParser()) GTEST_SKIP() << "python3 configparser missing";
  QxTest::TempDir tmp;
  const std::string file = tmp.file("user.ini");
  // A section already in the file, which must survive the saving. The mode is then opened to 0644,
  // so the 0600 found later can only come from the save.
  QxTest::WriteBytes(file, "[Other]\r\nk=v\r\n");
  ::chmod(file.c_str(), 0644);
  {
    BTL::CIniFileEx ini(tmp.ufile("user.ini"));
    Filled().SaveTo(&ini);
    // SaveTo leaves the ini object switched to the section it wrote.
    EXPECT_EQ("User", S(ini.getSection()));
  }
  struct stat st {};
  ASSERT_EQ(0, ::stat(file.c_str(), &st));
  EXPECT_EQ(0600u, unsigned(st.st_mode & 0777));

  auto parsed = QxTest::ReadWithConfigParser(file, "cp1252");
  ASSERT_TRUE(parsed);
  EXPECT_EQ("v", (*parsed)["Other"]["k"]);
  std::map<std::string, std::string>& user = (*parsed)["User"];
  // Of the 19 fields, six are not saved: UserID, UserGroupID, UserGroupName, FirstName, LastName
  // and Remark. The count must come before the lookups below, because operator[] on a map adds a
  // missing key.
  EXPECT_EQ(13u, user.size());
  EXPECT_EQ("anna", user["UserName"]);
  EXPECT_EQ("3", user["UserGroupNo"]);
  EXPECT_EQ("7", user["UserNo"]);
  EXPECT_EQ("ANNA", user["SQL_UserName"]);
  EXPECT_EQ("R_SALES", user["SQL_Role"]);
  EXPECT_EQ("fbanna", user["FB_UserName"]);
  EXPECT_EQ("fbpw", user["FB_Password"]);
  EXPECT_EQ("FBR", user["FB_Role"]);
  EXPECT_EQ("1", user["MS_Authentication"]);
  EXPECT_EQ("msanna", user["MS_UserName"]);
  EXPECT_EQ("mspw", user["MS_Password"]);
  // Scrambled, and what the scrambler gives back.
  EXPECT_EQ(std::string::npos, user["Password"].find("geheim"));
  EXPECT_EQ("geheim", S(BTL::Decrypt(System::UnicodeString(user["Password"].c_str()))));
  EXPECT_EQ(std::string::npos, user["SQL_Password"].find("sqlpw"));
  EXPECT_EQ("sqlpw", S(BTL::Decrypt(System::UnicodeString(user["SQL_Password"].c_str()))));
  // Nothing else of the record is kept, and the keys come in their order.
  const std::string bytes = QxTest::ReadBytes(file);
  const std::vector<std::string> order = {"UserName=",     "Password=",     "UserGroupNo=",       "UserNo=",
                                          "SQL_UserName=", "SQL_Password=", "SQL_Role=",          "FB_UserName=",
                                          "FB_Password=",  "FB_Role=",      "MS_Authentication=", "MS_UserName=",
                                          "MS_Password="};
  size_t at = bytes.find("[User]");
  for (const std::string& key : order) {
    // The leading line break ties the match to the start of a line, so "Password=" is not found
    // inside "SQL_Password=". Each search starts at the previous hit, so a key written too early
    // is not found.
    const size_t next = bytes.find("\n" + key, at);
    ASSERT_NE(std::string::npos, next) << key;
    at = next;
  }
}

TEST(UrUser, LoadingReplacesTheSavedFieldsOnly) {
  QxTest::TempDir tmp;
  {
    BTL::CIniFileEx ini(tmp.ufile("user.ini"));
    Filled().SaveTo(&ini);
  }
  // A second object on the same path, so the values come from the file and not from the object
  // that saved them.
  BTL::CIniFileEx ini(tmp.ufile("user.ini"));
  CUrUser back;
  // These fields are not in the file; their values differ from those of Filled(), which shows that
  // loading leaves them alone.
  back.UserID = 99;
  back.UserGroupID = -1;
  back.UserGroupName = u"Admins";
  back.FirstName = u"Bo";
  back.Remark = u"kept";
  back.LoadFrom(&ini);
  // What loading should give: the saved fields of Filled(), with the three unsaved fields that
  // equality compares taken from before.
  CUrUser expected = Filled();
  expected.UserID = 99;
  expected.UserGroupID = -1;
  expected.UserGroupName = u"Admins";
  EXPECT_TRUE(back == expected);
  EXPECT_EQ("Bo", S(back.FirstName));
  // LastName was never set here and is not saved, so it stays empty instead of becoming "Berg".
  EXPECT_EQ("", S(back.LastName));
  EXPECT_EQ("kept", S(back.Remark));

  // A section without the keys gives the reading defaults, not the initial values.
  ini.setSection(u"Empty");
  CUrUser empty;
  // Reads the section chosen above, whereas LoadFrom would switch to "User" first. The
  // constructor's "SYSDBA" and -1 become empty and 0.
  empty.LoadValuesFrom(&ini);
  EXPECT_EQ("", S(empty.SQL_UserName));
  EXPECT_EQ(0, empty.MS_Authentication);
}

TEST(UrUser, TheCurrentUserIsTheCurrentModelsUser) {
  CUrUser* builtIn = CUrUser::CurUser();
  ASSERT_NE(nullptr, builtIn);
  EXPECT_EQ(builtIn, CUrUser::CurrUser());
  // Relies on the built-in user still having its initial number, which is why the last line of
  // this test puts 0 back.
  EXPECT_EQ(0, CUrUser::CurUserNo());
  // A number other than the 7 of Filled() tells the built-in user from the model's user below.
  builtIn->UserNo = 3;
  EXPECT_EQ(3, CUrUser::CurUserNo());
  {
    // Constructing a model makes it the current one, and its end at the closing brace makes the
    // earlier one current again.
    UR::AUserRights model;
    model.SetUser(Filled());
    // Compares addresses: CurUser gives the model's own record, not a copy, so writing through the
    // pointer changes the model.
    EXPECT_EQ(&model.getUser(), CUrUser::CurUser());
    EXPECT_EQ(7, CUrUser::CurUserNo());
    EXPECT_EQ("anna", S(UR::AUserRights::GetUserName()));
  }
  EXPECT_EQ(builtIn, CUrUser::CurUser());
  EXPECT_EQ(3, CUrUser::CurUserNo());
  builtIn->UserNo = 0;
}

}  // namespace
