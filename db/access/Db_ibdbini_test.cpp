// The older Firebird settings file: its keys as a second reader sees them, the round trip,
// the defaults of a sparse file and the exchange with connections.
#include "db/access/Db_ibdbini.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/rtl/Rtl_numbers.h"
#include "testsupport/ConfigParser.h"
#include "testsupport/TestTemp.h"

namespace {

using DB::CIB_DBIni;
using System::UnicodeString;

// UTF-8 text lets the expectations compare with narrow literals and print readable values when
// they fail.
std::string S(const UnicodeString& s) { return s.ToUtf8(); }

class IbDbIniTest : public ::testing::Test {
 protected:
  // Database, protocol, forced writes, user and role differ from a new object's values, so one
  // that failed to travel shows up in a comparison.
  void Fill(CIB_DBIni& ini) {
    ini.Database = u"srv:/data/x.fdb";
    ini.Protocol = cpTCP_IP;
    ini.ForcedWrites = 1;
    ini.Remember = true;
    ini.PasswordStorage = DB::psCrypted;
    ini.SQL_UserName = u"anna";
    ini.SQL_Password = u"s3cret";
    ini.SQL_Role = u"R1";
  }
  static void ExpectSame(const CIB_DBIni& a, const CIB_DBIni& b) {
    EXPECT_EQ(S(a.Database), S(b.Database));
    EXPECT_EQ(a.Protocol, b.Protocol);
    EXPECT_EQ(a.ForcedWrites, b.ForcedWrites);
    EXPECT_EQ(a.Remember, b.Remember);
    EXPECT_EQ(a.PasswordStorage, b.PasswordStorage);
    EXPECT_EQ(S(a.SQL_UserName), S(b.SQL_UserName));
    EXPECT_EQ(S(a.SQL_Password), S(b.SQL_Password));
    EXPECT_EQ(S(a.SQL_Role), S(b.SQL_Role));
  }
  QxTest::TempDir tmp_;
};

TEST_F(IbDbIniTest, SaveAndLoad) {
  CIB_DBIni fresh(tmp_.upath(), u"IB.ini", u"Conn");
  EXPECT_FALSE(fresh.Remember);
  EXPECT_EQ(DB::psCrypted, fresh.PasswordStorage);
  EXPECT_EQ("SYSDBA", S(fresh.SQL_UserName));
  EXPECT_EQ(S(UDAC::DefaultAdminPassword()), S(fresh.SQL_Password));

  CIB_DBIni ini(tmp_.upath(), u"IB.ini", u"Conn");
  Fill(ini);
  ini.Save();
  const std::string file = tmp_.file("IB.ini");
  // A separate parser reads the file because an error made the same way in Save and Load would
  // cancel out in a pure round trip.
  auto map = QxTest::ReadWithConfigParser(file, "cp1252");
  ASSERT_TRUE(map.has_value());
  std::map<std::string, std::string>& conn = (*map)["Conn"];
  EXPECT_EQ("srv:/data/x.fdb", conn["Database"]);
  // Protocol and password storage are written as numbers, here 2 for cpTCP_IP and further down 2
  // for psCrypted. Files already written depend on these numbers staying as they are.
  EXPECT_EQ("2", conn["Protocol"]);
  EXPECT_EQ("1", conn["ForcedWrites"]);
  EXPECT_EQ("1", conn["Remember"]);
  EXPECT_EQ("anna", conn["SQL_UserName"]);
  EXPECT_EQ("R1", conn["SQL_Role"]);
  EXPECT_EQ("2", conn["PasswordStorage"]);
  EXPECT_FALSE(conn["SQL_Password"].empty());
  EXPECT_EQ(std::string::npos, conn["SQL_Password"].find("s3cret"));
  // The eight lookups above cover the expected keys, so a size of 8 means that Save wrote no
  // further key into the section.
  EXPECT_EQ(8u, conn.size());
  // The key order of the file.
  const std::string bytes = QxTest::ReadBytes(file);
  size_t at = 0;
  for (const char* key : {"Database=", "Protocol=", "ForcedWrites=", "Remember=", "SQL_UserName=", "SQL_Role=",
                          "PasswordStorage=", "SQL_Password="}) {
    // Each search starts at the previous hit, so a key that stands too early in the file is not
    // found. After a miss the position stays, and the remaining keys are still checked.
    const size_t p = bytes.find(key, at);
    EXPECT_NE(std::string::npos, p) << key;
    at = p == std::string::npos ? at : p;
  }
  struct stat st {};
  ASSERT_EQ(0, ::stat(file.c_str(), &st));
  // st_mode also carries the file type, which the mask removes. 0600 is read and write for the
  // owner alone, expected here because Remember is set.
  EXPECT_EQ(0600u, unsigned(st.st_mode & 0777));

  CIB_DBIni back(tmp_.ufile("IB.ini"));
  // The one-argument constructor takes no section, so it has to be set before Load looks up the
  // keys.
  back.setSection(u"Conn");
  back.Load();
  ExpectSame(ini, back);

  // Not remembered: no password, whatever the storage (a section per storage, one read).
  ini.Remember = false;
  for (DB::EPasswordStorage storage : {DB::psPlainText, DB::psCrypted}) {
    ini.PasswordStorage = storage;
    // psPlainText is 1 and psCrypted is 2, which gives the sections Forgot1 and Forgot2 read
    // below.
    ini.setSection(u"Forgot" + System::Sysutils::IntToStr(int(storage)));
    ini.Save();
  }
  auto m = QxTest::ReadWithConfigParser(file, "cp1252");
  ASSERT_TRUE(m.has_value());
  for (const char* section : {"Forgot1", "Forgot2"}) {
    // The key is present with an empty value. count has to come before operator[], which would
    // itself insert a missing key.
    EXPECT_EQ(1u, (*m)[section].count("SQL_Password")) << section;
    EXPECT_EQ("", (*m)[section]["SQL_Password"]) << section;
    EXPECT_EQ("anna", (*m)[section]["SQL_UserName"]) << section;
  }
}

TEST_F(IbDbIniTest, SparseFileDefaults) {
  UDAC::SetDefaultAdminPassword(u"adm");
  QxTest::WriteBytes(tmp_.file("old.ini"), "[Conn]\r\nDatabase=emp\r\n");
  CIB_DBIni ini(tmp_.ufile("old.ini"));
  ini.setSection(u"Conn");
  // The file has no user key, so Load must replace this value with SYSDBA rather than leave it
  // standing.
  ini.SQL_UserName = u"other";
  ini.Load();
  // The default password is shared beyond this object, so it is reset before the checks. That
  // "adm" is still found below shows that Load took its own copy.
  UDAC::SetDefaultAdminPassword(u"");
  EXPECT_TRUE(ini.Remember);  // although a new object starts with false
  EXPECT_EQ(DB::psCrypted, ini.PasswordStorage);
  EXPECT_EQ("SYSDBA", S(ini.SQL_UserName));
  EXPECT_EQ("adm", S(ini.SQL_Password));
  EXPECT_EQ(cpLocal, ini.Protocol);
  EXPECT_EQ("emp", S(ini.Database));

  // With storage 0 the password text in the file is ignored, and SQL_Password is empty after Load.
  QxTest::WriteBytes(tmp_.file("none.ini"), "[Conn]\r\nPasswordStorage=0\r\nSQL_Password=plain\r\n");
  CIB_DBIni none(tmp_.ufile("none.ini"));
  none.setSection(u"Conn");
  none.Load();
  EXPECT_EQ("", S(none.SQL_Password));
}

TEST_F(IbDbIniTest, ConnectionValuesBothWays) {
  CIB_DBIni ini(tmp_.ufile("c.ini"));
  Fill(ini);
  Uni::TUniConnection c(nullptr);
  c.SetProviderName(u"InterBase");
  // Get writes the object's values into the connection, Set takes them from it. The database text
  // "srv:/data/x.fdb" is split into the server "srv" and the path "/data/x.fdb".
  ini.GetConnectionValues(&c);
  EXPECT_EQ("srv", S(c.Server()));
  EXPECT_EQ("/data/x.fdb", S(c.Database()));
  EXPECT_EQ("TCP", S(c.SpecificOptions()->Values(u"InterBase.Protocol")));
  EXPECT_EQ("R1", S(c.SpecificOptions()->Values(u"InterBase.Role")));
  EXPECT_EQ("anna", S(c.Username()));
  EXPECT_EQ("s3cret", S(c.Password()));

  CIB_DBIni back(tmp_.ufile("b.ini"));
  // The way back joins server and path into the one database text again.
  back.SetConnectionValues(&c);
  EXPECT_EQ(S(ini.Database), S(back.Database));
  EXPECT_EQ(cpTCP_IP, back.Protocol);
  EXPECT_EQ("R1", S(back.SQL_Role));
  EXPECT_EQ("s3cret", S(back.SQL_Password));
  EXPECT_EQ(0, back.ForcedWrites);  // not exchanged
  EXPECT_FALSE(back.Remember);

  // The library's connection the same way.
  TUDAC_Database db(nullptr);
  db.SetProviderName(u"InterBase");
  ini.Database = u"/data/local.fdb";
  ini.Protocol = cpLocal;
  // The leftover server must be cleared by a local database text; otherwise the path would stay
  // paired with the host "old".
  db.SetServer(u"old");
  ini.GetConnectionValues(&db);
  EXPECT_EQ("", S(db.Server()));
  EXPECT_EQ("/data/local.fdb", S(db.Database()));
  EXPECT_EQ("R1", S(db.getSQLRole()));
  CIB_DBIni fromDb(tmp_.ufile("d.ini"));
  fromDb.SetConnectionValues(&db);
  EXPECT_EQ("/data/local.fdb", S(fromDb.Database));
  EXPECT_EQ(cpLocal, fromDb.Protocol);
  EXPECT_EQ("anna", S(fromDb.SQL_UserName));
}

}  // namespace
