// Login data: URL forms, command lines, the settings file as a second reader sees it, the
// transfer to and from connections of both providers (MS SQL Server through the recording
// stand-in) and the connection test on embedded Firebird.
#include "db/access/Db_logindata.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <iterator>

#include "db/rights/Ur_user.h"
#include "platform/data/Data_firebird.h"
#include "platform/data/Data_uni_sqlserver.h"
#include "platform/rtl/Rtl_numbers.h"
#include "system/win/Win_system.h"
#include "testsupport/ConfigParser.h"
#include "testsupport/FbServer.h"
#include "testsupport/TestTemp.h"

namespace {

using DB::CDbLoginData;
using System::UnicodeString;

std::string S(const UnicodeString& s) { return s.ToUtf8(); }

// ---------------------------------------------------------------------------
// URLs.

TEST(DbLoginDataUrl, ParseAndBuildBack) {
  struct Case {
    const char16_t* url;
    DB::ESqlDialectTag tag;
    const char16_t* server;
    int port;
    const char16_t* database;
    const char16_t* parameters;  // MS SQL Server
    bool express;                // MS SQL Server
    const char16_t* back;        // null: the URL itself
  } cases[] = {
      // Firebird: paths, aliases, servers and ports.
      {u"C:\\Data\\Db.fdb", DB::sdFirebird, u"", 0, u"C:\\Data\\Db.fdb", u"", false, nullptr},
      {u"employee", DB::sdFirebird, u"", 0, u"employee", u"", false, nullptr},
      {u"/var/db/t.fdb", DB::sdFirebird, u"", 0, u"/var/db/t.fdb", u"", false, nullptr},
      {u"srv:employee", DB::sdFirebird, u"srv", 0, u"employee", u"", false, nullptr},
      {u"srv:C:\\Data\\Db.fdb", DB::sdFirebird, u"srv", 0, u"C:\\Data\\Db.fdb", u"", false, nullptr},
      {u"srv/3051:C:\\Data\\Db.fdb", DB::sdFirebird, u"srv", 3051, u"C:\\Data\\Db.fdb", u"", false, nullptr},
      {u"srv/3051:D:/Data/Db.gdb", DB::sdFirebird, u"srv", 3051, u"D:/Data/Db.gdb", u"", false, nullptr},
      // A Linux path after the server holds no drive letter.
      {u"srv:/var/db/t.fdb", DB::sdFirebird, u"srv", 0, u"/var/db/t.fdb", u"", false, nullptr},
      {u"10.0.0.5/3050:/var/db/t.fdb", DB::sdFirebird, u"10.0.0.5", 3050, u"/var/db/t.fdb", u"", false, nullptr},
      {u"srv/abc:db", DB::sdFirebird, u"srv", 0, u"db", u"", false, u"srv:db"},
      {u"  srv:x.ib  ", DB::sdFirebird, u"srv", 0, u"x.ib", u"", false, u"srv:x.ib"},
      {u"$FB:srv/3050:/data/x", DB::sdFirebird, u"srv", 3050, u"/data/x", u"", false, u"srv/3050:/data/x"},
      // MS SQL Server: named instance, Express, the port form.
      {u"$MS:host\\INST\\SQLEXPRESS:Sales", DB::sdMsSqlServer, u"host", 0, u"Sales", u"\\INST", true, nullptr},
      {u"$MS:host:Sales", DB::sdMsSqlServer, u"host", 0, u"Sales", u"", false, nullptr},
      {u"$MS:host:1433:Sales", DB::sdMsSqlServer, u"host", 1433, u"Sales", u"", false, nullptr},
      {u"$MS:host\\INST:1433:Sales", DB::sdMsSqlServer, u"host", 1433, u"Sales", u"\\INST", false, nullptr},
      {u"$MS:host\\sqlexpress:1500:2020", DB::sdMsSqlServer, u"host", 1500, u"2020", u"", true,
       u"$MS:host\\SQLEXPRESS:1500:2020"},
      {u"$MS:host/1500:Sales", DB::sdMsSqlServer, u"host", 1500, u"Sales", u"", false, u"$MS:host:1500:Sales"},
      // ".mdf" in any case: the file name without folder and extension.
      {u"C:\\Data\\Sales.mdf", DB::sdMsSqlServer, u"", 0, u"Sales", u"", false, u"$MS:Sales"},
      {u"/srv/data/Sales.MDF", DB::sdMsSqlServer, u"", 0, u"Sales", u"", false, u"$MS:Sales"},
  };
  for (const Case& k : cases) {
    CDbLoginData d(DB::ESqlDialectTag(7));
    d.setDatabaseURL(k.url);
    const std::string at = S(k.url);
    EXPECT_EQ(k.tag, d.SqlDialectTag) << at;
    EXPECT_EQ(S(k.server), S(d.getServer())) << at;
    EXPECT_EQ(k.port, d.getPort()) << at;
    EXPECT_EQ(S(k.database), S(d.getDatabase())) << at;
    if (k.tag == DB::sdMsSqlServer) {
      EXPECT_EQ(S(k.parameters), S(d.MsSqlServer.Parameters)) << at;
      EXPECT_EQ(k.express, d.MsSqlServer.SqlExpress) << at;
    } else {
      EXPECT_EQ(*k.server ? cpTCP_IP : cpLocal, d.Firebird.Protocol) << at;
    }
    const UnicodeString back = d.getDatabaseURL();
    EXPECT_EQ(S(k.back ? k.back : UnicodeString(k.url).Trim()), S(back)) << at;
    // What the build writes reads back equal.
    CDbLoginData again(DB::sdFirebird);
    again.setDatabaseURL(back);
    EXPECT_EQ(d.SqlDialectTag, again.SqlDialectTag) << at;
    EXPECT_EQ(S(d.getServer()), S(again.getServer())) << at;
    EXPECT_EQ(d.getPort(), again.getPort()) << at;
    EXPECT_EQ(S(d.getDatabase()), S(again.getDatabase())) << at;
    EXPECT_EQ(S(back), S(again.getDatabaseURL())) << at;
  }
}

TEST(DbLoginDataUrl, MsSqlServerUrlWithoutServer) {
  DB::CMsSqlServerLoginData m;
  m.Parameters = u"\\INST";
  m.SqlExpress = true;
  m.Database = u"Sales";
  m.Port = 1433;  // needs a server
  EXPECT_EQ("\\INST\\SQLEXPRESS:Sales", S(m.getDatabaseURL()));
  DB::CMsSqlServerLoginData back;
  back.setDatabaseURL(m.getDatabaseURL());
  EXPECT_EQ("", S(back.Server));
  EXPECT_EQ("\\INST", S(back.Parameters));
  EXPECT_TRUE(back.SqlExpress);
  EXPECT_EQ("Sales", S(back.Database));
  // A server that already ends with the Express name gets it once.
  m.Server = u"host\\SQLEXPRESS";
  m.Parameters = u"";
  m.Port = 0;
  EXPECT_EQ("host\\SQLEXPRESS:Sales", S(m.getDatabaseURL()));
}

// ---------------------------------------------------------------------------
// Command lines.

TEST(DbLoginDataCommandLine, SwitchesWithPrefix) {
  CDbLoginData d;
  d.AssignCommandline(
      u"prog.exe -Database \"srv/3051:/data/a.fdb\" -SqlUserName \"anna\" -SqlPassword \"p w\" -SqlRole "
      u"\"R1\" -Protocol 1 -ForcedWrites x -BranchNo \"7\" -Authentication \"Server\"",
      u"-");
  EXPECT_EQ(DB::sdFirebird, d.SqlDialectTag);
  EXPECT_EQ("srv", S(d.Firebird.Server));
  EXPECT_EQ(3051, d.Firebird.Port);
  EXPECT_EQ("/data/a.fdb", S(d.Firebird.Database));
  EXPECT_EQ("anna", S(d.Firebird.SQL_UserName));
  EXPECT_EQ("p w", S(d.Firebird.SQL_Password));
  EXPECT_EQ("R1", S(d.Firebird.SQL_Role));
  EXPECT_EQ(cpNetBEUI, d.Firebird.Protocol);  // after the URL's TCP/IP
  EXPECT_EQ(-1, d.Firebird.ForcedWrites);
  EXPECT_EQ(7, d.RepliBranchNo);
  EXPECT_EQ(DB::auServer, d.Firebird.Authentication);

  // The database switch chooses the value set the other switches change; empty values and
  // a negative branch change nothing.
  CDbLoginData m;
  m.RepliBranchNo = 3;
  m.AssignCommandline(u"-Database \"$MS:host:Sales\" -SqlUserName \"sa\" -SqlRole \"\" -BranchNo \"-2\" "
                      u"-Authentication \"windows\" -Protocol 2",
                      u"-");
  EXPECT_EQ(DB::sdMsSqlServer, m.SqlDialectTag);
  EXPECT_EQ("sa", S(m.MsSqlServer.SQL_UserName));
  EXPECT_EQ("SYSDBA", S(m.Firebird.SQL_UserName));
  EXPECT_EQ(3, m.RepliBranchNo);
  EXPECT_EQ(DB::auNotGiven, m.MsSqlServer.Authentication);
  EXPECT_EQ(cpTCP_IP, m.Firebird.Protocol);

  // The admin switches only; the plain ones are another word.
  CDbLoginData a;
  a.AssignAdminCommandline(u"-Database \"other.fdb\" -AdminDatabase \"srv:adm.fdb\" -AdminSqlUserName \"adm\" "
                           u"-SqlUserName \"plain\" -AdminProtocol 3");
  EXPECT_EQ("srv:adm.fdb", S(a.getDatabaseURL()));
  EXPECT_EQ("adm", S(a.getSQL_UserName()));
  EXPECT_EQ(cpNovell, a.Firebird.Protocol);
}

TEST(DbLoginDataCommandLine, QHLineChangesOnlyWhatItNames) {
  CDbLoginData d;
  d.setDatabaseURL(u"srv:/data/a.fdb");
  d.setSQL_UserName(u"anna");
  d.setSQL_Password(u"secret");
  d.setSQL_Role(u"R1");
  d.RepliBranchNo = 4;
  const CDbLoginData before(d);
  d.AssignQHCommandline(u"");
  EXPECT_TRUE(d.IsEqual(before));
  d.AssignQHCommandline(u"qh.exe -Other \"x\"");
  EXPECT_TRUE(d.IsEqual(before));

  // A present switch sets its value, an empty one too; no number gives -1.
  d.AssignQHCommandline(u"qh.exe -SQL_Password \"\" -SQL_Role \"R2\" -Protocol abc -ForcedWrites 1 "
                        u"-BranchNo \"x\" -Authentication \"Other\"");
  EXPECT_EQ("", S(d.Firebird.SQL_Password));
  EXPECT_EQ("R2", S(d.Firebird.SQL_Role));
  EXPECT_EQ("anna", S(d.Firebird.SQL_UserName));
  EXPECT_EQ("srv:/data/a.fdb", S(d.getDatabaseURL()));
  EXPECT_EQ(TIB_Protocol(-1), d.Firebird.Protocol);
  EXPECT_EQ(1, d.Firebird.ForcedWrites);
  EXPECT_EQ(4, d.RepliBranchNo);
  EXPECT_EQ(DB::auNotGiven, d.Firebird.Authentication);

  d.AssignQHCommandline(u"-Database \"$MS:host:Sales\" -SQL_UserName \"sa\" -BranchNo \"9\" -Protocol");
  EXPECT_EQ(DB::sdMsSqlServer, d.SqlDialectTag);
  EXPECT_EQ("sa", S(d.MsSqlServer.SQL_UserName));
  EXPECT_EQ(9, d.RepliBranchNo);
  EXPECT_EQ(TIB_Protocol(-1), d.Firebird.Protocol);
}

TEST(DbLoginDataAuthentication, FromUserRecordAndOtherLoginData) {
  UR::CUrUser u;
  u.SQL_UserName = u"anna";
  u.SQL_Password = u"pw";
  u.FB_Role = u"FBR";
  u.MS_UserName = u"msanna";
  u.MS_Authentication = 1;
  CDbLoginData d;
  d.AssignAuthenticationOf(u);
  EXPECT_EQ("anna", S(d.Firebird.SQL_UserName));
  EXPECT_EQ("pw", S(d.Firebird.SQL_Password));
  EXPECT_EQ("FBR", S(d.Firebird.SQL_Role));  // after the empty SQL_Role
  EXPECT_EQ("msanna", S(d.MsSqlServer.SQL_UserName));
  EXPECT_EQ("", S(d.MsSqlServer.SQL_Password));
  EXPECT_EQ(DB::auServer, d.MsSqlServer.Authentication);
  u.MS_Authentication = -1;
  d.MsSqlServer.Authentication = DB::auWindows;
  d.AssignAuthenticationOf(u);
  EXPECT_EQ(DB::auWindows, d.MsSqlServer.Authentication);

  CDbLoginData other(DB::sdMsSqlServer);
  other.MsSqlServer.SQL_UserName = u"";
  other.MsSqlServer.SQL_Password = u"pw2";
  other.MsSqlServer.Authentication = DB::auNotGiven;
  d.Firebird.Authentication = DB::auServer;
  d.AssignNoneEmptyAuthenticationOf(other);
  EXPECT_EQ("anna", S(d.Firebird.SQL_UserName));
  EXPECT_EQ("pw2", S(d.Firebird.SQL_Password));
  EXPECT_EQ(DB::auServer, d.Firebird.Authentication);
}

TEST(DbLoginDataEquality, AssignClearAndIsEqual) {
  CDbLoginData d(DB::sdMsSqlServer);
  d.setDatabaseURL(u"$MS:host\\I:1433:Sales");
  d.Firebird.setDatabaseURL(u"srv:/x.fdb");
  d.Firebird.SQL_Role = u"R";
  d.RepliCentralNo = 2;
  d.MultiTransaction = true;
  CDbLoginData copy(d);
  EXPECT_TRUE(copy.IsEqual(d));
  copy.MRUDatabaseURLs = u"a,b";  // not compared
  EXPECT_TRUE(copy.IsEqual(d));
  copy.Firebird.Protocol = cpNovell;
  EXPECT_FALSE(copy.IsEqual(d));
  copy = d;
  copy.MsSqlServer.SqlExpress = true;
  EXPECT_FALSE(copy.IsEqual(d));
  copy = d;
  copy.Firebird.MRUDatabaseURLs = u"x";  // the value set's own list is compared
  EXPECT_FALSE(copy.IsEqual(d));

  d.Clear();
  EXPECT_EQ("\\I", S(d.MsSqlServer.Parameters));  // kept: Clear empties the URL parts only
  d.MsSqlServer.Parameters = u"";
  EXPECT_TRUE(d.IsEqual(CDbLoginData(DB::sdFirebird)));
}

// ---------------------------------------------------------------------------
// Settings.

class DbLoginDataIniTest : public ::testing::Test {
 protected:
  QxTest::IniMap Read(const std::string& file) {
    auto map = QxTest::ReadWithConfigParser(file, "cp1252");
    EXPECT_TRUE(map.has_value()) << QxTest::ReadBytes(file);
    return map.value_or(QxTest::IniMap());
  }
  static unsigned Mode(const std::string& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? unsigned(st.st_mode & 0777) : 0u;
  }
  CDbLoginData Sample() {
    CDbLoginData d;
    d.setDatabaseURL(u"srv/3051:/data/a.fdb");
    d.Firebird.SQL_UserName = u"anna";
    d.Firebird.SQL_Password = u"s3cret";
    d.Firebird.SQL_Role = u"R1";
    d.Firebird.ForcedWrites = 1;
    d.Firebird.MRUDatabaseURLs = u"srv:a.fdb,srv:b.fdb";
    d.MRUDatabaseURLs = u"x.fdb,y.fdb";
    d.LoginOnProgramStart = false;
    d.MultiTransaction = false;
    d.RepliCentralNo = 1;
    d.RepliBranchNo = 2;
    return d;
  }
  QxTest::TempDir tmp_;
};

TEST_F(DbLoginDataIniTest, WrittenKeysAsASecondReaderSeesThem) {
  CDbLoginData d = Sample();
  d.MsSqlServer.Server = u"host";
  d.MsSqlServer.SQL_Password = u"mspw";
  d.WriteTo(tmp_.ufile("login.ini"), u"DB");
  QxTest::IniMap map = Read(tmp_.file("login.ini"));
  const std::map<std::string, std::string> db = {{"SqlDialectTag", "0"},     {"MRUDatabaseURLs", map["DB"]["MRUDatabaseURLs"]},
                                                 {"LoginOnProgramStar", "0"}, {"MultiTransaction", "0"},
                                                 {"RepliCentralNo", "1"},     {"RepliBranchNo", "2"}};
  EXPECT_EQ(db, map["DB"]);
  EXPECT_NE(std::string::npos, map["DB"]["MRUDatabaseURLs"].find("y.fdb"));
  std::map<std::string, std::string>& fb = map["DB.Firebird"];
  EXPECT_EQ("2", fb["Protocol"]);
  EXPECT_EQ("1", fb["ForcedWrites"]);
  EXPECT_EQ("srv", fb["Server"]);
  EXPECT_EQ("3051", fb["Port"]);
  EXPECT_EQ("/data/a.fdb", fb["Database"]);
  EXPECT_EQ("1", fb["Remember"]);
  EXPECT_EQ("2", fb["PasswordStorage"]);
  EXPECT_EQ("anna", fb["SQL_UserName"]);
  EXPECT_EQ("R1", fb["SQL_Role"]);
  EXPECT_FALSE(fb["SQL_Password"].empty());
  EXPECT_EQ(std::string::npos, fb["SQL_Password"].find("s3cret"));  // scrambled
  EXPECT_EQ(11u + 2u, fb.size());
  // The MS SQL Server values are not stored; the file holding a password is owner-only.
  EXPECT_EQ(2u, map.size());
  EXPECT_EQ(0600u, Mode(tmp_.file("login.ini")));

  CDbLoginData back(DB::sdMsSqlServer);
  back.MsSqlServer.Server = u"before";
  back.ReadFrom(tmp_.ufile("login.ini"), u"DB");
  EXPECT_TRUE(back.IsEqual(d) == false);  // the MS values stayed as they were
  back.MsSqlServer.Assign(d.MsSqlServer);
  EXPECT_TRUE(back.IsEqual(d));
  EXPECT_EQ("s3cret", S(back.Firebird.SQL_Password));

  // A fresh object after the round trip: MS values at their initial state.
  CDbLoginData fresh;
  fresh.ReadFrom(tmp_.ufile("login.ini"), u"DB");
  EXPECT_TRUE(fresh.MsSqlServer.IsEqual(DB::CMsSqlServerLoginData()));
}

TEST_F(DbLoginDataIniTest, PasswordOnlyWhenRememberedAndByStorage) {
  struct Case {
    bool remember;
    DB::EPasswordStorage storage;
    const char* stored;  // null: scrambled (not the plain text, not empty)
    const char* readBack;
  } cases[] = {
      // An empty scrambled value reads as the current one.
      {false, DB::psCrypted, "", "before"}, {false, DB::psPlainText, "", ""}, {true, DB::psNone, "", ""},
      {true, DB::psPlainText, "s3cret", "s3cret"}, {true, DB::psCrypted, nullptr, "s3cret"},
  };
  // One section per case, one file, one reader run.
  const UnicodeString file = tmp_.ufile("p.ini");
  auto section = [](size_t i) { return UnicodeString(u"P") + System::Sysutils::IntToStr(int(i)); };
  for (size_t i = 0; i < std::size(cases); ++i) {
    CDbLoginData d = Sample();
    d.Firebird.Remember = cases[i].remember;
    d.Firebird.PasswordStorage = cases[i].storage;
    d.WriteTo(file, section(i));
  }
  QxTest::IniMap map = Read(tmp_.file("p.ini"));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& k = cases[i];
    std::map<std::string, std::string>& fb = map[S(section(i)) + ".Firebird"];
    ASSERT_EQ(1u, fb.count("SQL_Password")) << i;
    if (k.stored) {
      EXPECT_EQ(k.stored, fb["SQL_Password"]) << i;
    } else {
      EXPECT_FALSE(fb["SQL_Password"].empty()) << i;
      EXPECT_EQ(std::string::npos, fb["SQL_Password"].find("s3cret")) << i;
    }
    EXPECT_EQ("anna", fb["SQL_UserName"]) << i;  // the other keys as usual
    CDbLoginData back;
    back.Firebird.SQL_Password = u"before";
    back.ReadFrom(file, section(i));
    EXPECT_EQ(k.readBack, S(back.Firebird.SQL_Password)) << i;
  }
}

TEST_F(DbLoginDataIniTest, MissingKeysAndTheIniObject) {
  QxTest::WriteBytes(tmp_.file("old.ini"), "[DB]\r\n[DB.Firebird]\r\nServer=srv\r\nProtocol=3\r\n");
  CDbLoginData d;
  d.Firebird.SQL_UserName = u"kept";
  d.ReadFrom(tmp_.ufile("old.ini"), u"DB");
  EXPECT_TRUE(d.LoginOnProgramStart);
  EXPECT_TRUE(d.MultiTransaction);  // a missing key reads true
  EXPECT_TRUE(d.Firebird.Remember);
  EXPECT_EQ(DB::psCrypted, d.Firebird.PasswordStorage);
  EXPECT_EQ("kept", S(d.Firebird.SQL_UserName));
  EXPECT_EQ(cpTCP_IP, d.Firebird.Protocol);  // a server: the stored protocol is not read

  // The settings-file form: Save and Load in its section.
  {
    DB::CDbLoginDataIni ini(tmp_.upath(), u"Login.ini", u"Main");
    static_cast<CDbLoginData&>(ini) = Sample();
    ini.Save();
  }
  DB::CDbLoginDataIni ini(tmp_.upath(), u"Login.ini", u"Main");
  EXPECT_EQ("Main", S(ini.getSection()));
  ini.Load();
  EXPECT_TRUE(static_cast<CDbLoginData&>(ini).IsEqual(Sample()));
  QxTest::IniMap map = Read(tmp_.file("Login.ini"));
  EXPECT_EQ(1u, map.count("Main.Firebird"));
  Uni::TUniConnection c(nullptr);
  ini.AssignConnectionValuesTo(&c);
  EXPECT_EQ("srv", S(c.Server()));
}

// ---------------------------------------------------------------------------
// Connections.

TEST(DbLoginDataConnection, FirebirdValuesBothWays) {
  CDbLoginData d;
  d.setDatabaseURL(u"srv/3051:/data/a.fdb");
  d.setSQL_UserName(u"anna");
  d.setSQL_Password(u"pw");
  d.setSQL_Role(u"R1");
  Uni::TUniConnection c(nullptr);
  c.SetProviderName(u"SQL Server");
  d.AssignConnectionValuesTo(&c);
  EXPECT_EQ("InterBase", S(c.ProviderName()));
  EXPECT_EQ("srv", S(c.Server()));
  EXPECT_EQ(3051, c.Port());
  EXPECT_EQ("/data/a.fdb", S(c.Database()));
  EXPECT_EQ("anna", S(c.Username()));
  EXPECT_EQ("pw", S(c.Password()));
  // One option under both names.
  EXPECT_EQ("R1", S(UDAC::GetFbRole(&c)));
  EXPECT_EQ("R1", S(c.SpecificOptions()->Values(u"Role")));
  EXPECT_EQ("TCP", S(c.SpecificOptions()->Values(u"Protocol")));
  EXPECT_EQ(cpTCP_IP, UDAC::GetFbProtocol(&c));

  // Back from a connection whose options carry the other names.
  Uni::TUniConnection other(nullptr);
  other.SetProviderName(u"InterBase");
  other.SetServer(u"srv2");
  other.SetDatabase(u"emp");
  other.SetUsername(u"bob");
  other.SpecificOptions()->SetValues(u"Role", u"R2");
  other.SpecificOptions()->SetValues(u"Protocol", u"SPX");
  CDbLoginData back(DB::sdMsSqlServer);
  back.AssignConnectionValues(&other);
  EXPECT_EQ(DB::sdFirebird, back.SqlDialectTag);
  EXPECT_EQ("srv2:emp", S(back.getDatabaseURL()));
  EXPECT_EQ("bob", S(back.getSQL_UserName()));
  EXPECT_EQ("R2", S(back.getSQL_Role()));
  EXPECT_EQ(cpNovell, back.Firebird.Protocol);

  // Round trip through a connection.
  CDbLoginData again;
  again.AssignConnectionValues(&c);
  EXPECT_TRUE(again.Firebird.IsEqual(d.Firebird));

  // A local database: no option, no server.
  CDbLoginData local;
  local.setDatabaseURL(u"/data/local.fdb");
  local.AssignConnectionValuesTo(&c);
  EXPECT_EQ(-1, c.SpecificOptions()->IndexOfName(u"Protocol"));
  EXPECT_EQ("", S(c.Server()));
  EXPECT_FALSE(local.NeedNetwork());
  EXPECT_TRUE(d.NeedNetwork());
}

TEST(DbLoginDataConnection, MsSqlServerValuesBothWays) {
  CDbLoginData d(DB::sdMsSqlServer);
  d.MsSqlServer.Parameters = u"\\INST";
  d.MsSqlServer.SqlExpress = true;
  d.MsSqlServer.Database = u"Sales";
  d.MsSqlServer.Port = 1433;
  d.MsSqlServer.SQL_UserName = u"sa";
  d.MsSqlServer.SQL_Password = u"pw";
  d.MsSqlServer.Authentication = DB::auServer;
  Uni::TUniConnection c(nullptr);
  c.SetProviderName(u"InterBase");
  d.AssignConnectionValuesTo(&c);
  EXPECT_EQ("SQL Server", S(c.ProviderName()));
  EXPECT_EQ(S(WIN::GetComputerNameW()) + "\\INST\\SQLEXPRESS", S(c.Server()));
  EXPECT_EQ(1433, c.Port());
  EXPECT_EQ("Sales", S(c.Database()));
  EXPECT_EQ("auServer", S(c.SpecificOptions()->Values(u"Authentication")));
  EXPECT_EQ("sa", S(c.Username()));
  EXPECT_EQ("pw", S(c.Password()));
  EXPECT_FALSE(d.NeedNetwork());  // this computer

  d.MsSqlServer.Server = u"host\\SQLEXPRESS";
  d.MsSqlServer.Parameters = u"";
  d.MsSqlServer.Authentication = DB::auWindows;
  d.AssignConnectionValuesTo(&c);
  EXPECT_EQ("host\\SQLEXPRESS", S(c.Server()));
  EXPECT_EQ("auWindows", S(c.SpecificOptions()->Values(u"SQL Server.Authentication")));
  EXPECT_EQ("", S(c.Username()));
  EXPECT_EQ("", S(c.Password()));
  EXPECT_TRUE(d.NeedNetwork());

  // Another authentication value leaves the option and the credentials alone.
  c.SetUsername(u"kept");
  d.MsSqlServer.Authentication = DB::auNotGiven;
  d.AssignConnectionValuesTo(&c);
  EXPECT_EQ("kept", S(c.Username()));
  EXPECT_EQ("auWindows", S(c.SpecificOptions()->Values(u"Authentication")));

  CDbLoginData back;
  back.AssignConnectionValues(&c);
  EXPECT_EQ(DB::sdMsSqlServer, back.SqlDialectTag);
  EXPECT_EQ("host\\SQLEXPRESS", S(back.MsSqlServer.Server));
  EXPECT_EQ(DB::auWindows, back.MsSqlServer.Authentication);
  c.SpecificOptions()->SetValues(u"Authentication", u"auServer");
  back.AssignConnectionValues(&c);
  EXPECT_EQ(DB::auServer, back.MsSqlServer.Authentication);
}

TEST(DbLoginDataConnection, DatabaseNamesThroughTheStandIn) {
  namespace SI = Uni::SqlServerStandIn;
  SI::Reset();
  SI::SetDatabaseNames({u"master", u"Sales"});
  CDbLoginData d(DB::sdMsSqlServer);
  d.setDatabaseURL(u"$MS:host:Sales");
  d.MsSqlServer.Authentication = DB::auServer;
  d.MsSqlServer.SQL_UserName = u"sa";
  System::Classes::TStringList list;
  list.Add(u"old");
  d.GetDatabaseNames(&list);
  EXPECT_EQ("master,Sales", S(list.CommaText()));
  EXPECT_EQ("host", S(SI::LastConnect().Server));
  EXPECT_EQ("", S(SI::LastConnect().Database));
  EXPECT_EQ("sa", S(SI::LastConnect().Username));

  CDbLoginData fb;
  fb.GetDatabaseNames(&list);
  EXPECT_EQ(0, list.Count());
  list.Add(u"x");
  CDbLoginData::GetServerList(&list, DB::sdFirebird);
  EXPECT_EQ(0, list.Count());
  SI::Reset();
}

class DbLoginDataFbTest : public ::testing::Test {
 protected:
  DbLoginDataFbTest() { QxTest::MakeFbDatabase(tmp_.path(), "t.fdb", {u"CREATE TABLE T (ID INTEGER)"}); }
  QxTest::TempDir tmp_;
};

TEST_F(DbLoginDataFbTest, TestConnectionValues) {
  CDbLoginData d;
  d.setDatabaseURL(tmp_.ufile("t.fdb"));
  UnicodeString message = u"old";
  bool connected = false;
  EXPECT_TRUE(d.TestConnectionValues(message, [&](TUDAC_Database* db) { connected = db->Connected(); }));
  EXPECT_TRUE(connected);
  EXPECT_EQ("", S(message));
  EXPECT_TRUE(d.DbExists());

  d.setDatabaseURL(tmp_.ufile("missing.fdb"));
  EXPECT_FALSE(d.TestConnectionValues(message));
  EXPECT_NE(0, message.Pos(u"missing.fdb")) << S(message);
  EXPECT_FALSE(d.DbExists());
  EXPECT_ANY_THROW(d.CheckConnectionValues());

  // A cancel in the handler is no failed connection: it passes.
  d.setDatabaseURL(tmp_.ufile("t.fdb"));
  EXPECT_THROW(d.TestConnectionValues(message, [](TUDAC_Database*) { throw System::Sysutils::EAbort(u"cancel"); }),
               System::Sysutils::EAbort);
}

}  // namespace
