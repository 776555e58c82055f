#include "db/access/Udac_database.h"

#include <gtest/gtest.h>

#include <memory>

#include "db/access/Db_clientlibs.h"
#include "platform/rtl/Rtl_palette.h"
#include "testsupport/TestTemp.h"

namespace {

using System::UnicodeString;

std::string S(const UnicodeString& s) { return s.ToUtf8(); }

// ---------------------------------------------------------------------------
TEST(UdacRegistry, NamesFindTheLatestConnectionAndLeaveWithIt) {
  auto a = std::make_unique<TUDAC_Database>(nullptr);
  auto b = std::make_unique<TUDAC_Database>(nullptr);
  a->setDatabaseName(u"Main");
  b->setDatabaseName(u"Main");
  EXPECT_EQ(b.get(), TUDAC_Database::Find(u"Main"));
  EXPECT_EQ(nullptr, TUDAC_Database::Find(u"main"));  // exact comparison
  a.reset();  // the earlier one leaves the later one registered
  EXPECT_EQ(b.get(), TUDAC_Database::Find(u"Main"));

  b->setDatabaseName(u"Other");
  EXPECT_EQ(nullptr, TUDAC_Database::Find(u"Main"));
  EXPECT_EQ(b.get(), TUDAC_Database::Find(u"Other"));

  // A clone takes the settings, not the name, and is not registered.
  b->SetProviderName(u"InterBase");
  b->SetDatabase(u"/data/x.fdb");
  b->SetRetainTransactionMode(false);
  std::unique_ptr<TUDAC_Database> clone(b->Clone(nullptr));
  EXPECT_TRUE(clone->DatabaseName().IsEmpty());
  EXPECT_EQ(u"/data/x.fdb", clone->Database());
  EXPECT_FALSE(clone->RetainTransactionMode());
  EXPECT_EQ(DB::sdFirebird, clone->CachedSqlDialectTag());
  EXPECT_EQ(b.get(), TUDAC_Database::Find(u"Other"));

  b.reset();
  EXPECT_EQ(nullptr, TUDAC_Database::Find(u"Other"));
}

TEST(UdacRegistry, TheStreamedNameRegistersAndTheDerivedPropertiesAreNotStored) {
  using namespace System::Typinfo;
  TUDAC_Database db(nullptr);
  SetStrProp(&db, u"DatabaseName", u"Streamed");
  EXPECT_EQ(&db, TUDAC_Database::Find(u"Streamed"));
  SetEnumProp(&db, u"Protocol", u"cpTCP_IP");
  EXPECT_EQ(u"TCP", db.SpecificOptions()->Values(u"Protocol"));
  for (const char16_t* name : {u"FbDatabase", u"Path", u"Protocol", u"SQLRole"})
    EXPECT_FALSE(IsStoredProp(&db, name)) << S(name);
  EXPECT_TRUE(IsStoredProp(&db, u"DatabaseName"));
  SetOrdProp(&db, u"RetainTransactionMode", 0);
  EXPECT_FALSE(db.RetainTransactionMode());
}

TEST(UdacRegistry, RegisterPutsTheConnectionOnItsPalettePage) {
  C_udac_database::Register();
  EXPECT_EQ(u"TVR_DB", System::Classes::ComponentPage(TUDAC_Database::StaticClass()));
  auto classes = System::Classes::RegisteredComponents(u"TVR_DB");
  EXPECT_NE(classes.end(), std::find(classes.begin(), classes.end(), TUDAC_Database::StaticClass()));
}

// ---------------------------------------------------------------------------
TEST(UdacDialect, ProviderNamesAndTags) {
  struct Case {
    const char16_t* provider;
    DB::ESqlDialectTag tag;
    const char16_t* name;
  } cases[] = {
      {u"InterBase", DB::sdFirebird, u"Firebird"},   {u"SQL Server", DB::sdMsSqlServer, u"MsSqlServer"},
      {u"interbase", DB::sdOther, u""},              {u"SQLite", DB::sdOther, u""},
      {u"", DB::sdOther, u""},
  };
  for (const Case& k : cases) {
    TUDAC_Database db(nullptr);
    db.SetProviderName(k.provider);
    EXPECT_EQ(k.tag, db.getSqlDialectTag()) << S(k.provider);
    EXPECT_EQ(k.tag, UDAC::GetSqlDialectTag(&db));
    EXPECT_EQ(k.name, db.getSqlDialectName()) << S(k.provider);
  }
  EXPECT_EQ(DB::sdOther, UDAC::GetSqlDialectTag(nullptr));
  EXPECT_EQ(u"InterBase", UDAC::GetProviderName(DB::sdFirebird));
  EXPECT_EQ(u"SQL Server", UDAC::GetProviderName(DB::sdMsSqlServer));
  EXPECT_EQ(u"", UDAC::GetProviderName(DB::sdOther));
  EXPECT_EQ(u"", UDAC::GetProviderName(DB::ESqlDialectTag(7)));

  std::unique_ptr<TUDAC_Database> ms(TUDAC_Database::CreateDatabase(nullptr, DB::sdMsSqlServer));
  EXPECT_EQ(u"SQL Server", ms->ProviderName());
  ms->setSqlDialectTag(DB::ESqlDialectTag(5));
  EXPECT_EQ(u"", ms->ProviderName());
}

TEST(UdacDialect, ExtractFbDatabaseSplitsByTheFirstMatchingRule) {
  struct Case {
    const char16_t* text;
    bool result;
    TIB_Protocol protocol;
    const char16_t* server;
    const char16_t* database;
  } cases[] = {
      {u"", false, cpLocal, u"", u""},
      {u"C:\\data\\x.fdb", true, cpLocal, u"", u"C:\\data\\x.fdb"},
      {u"srv:C:\\data\\x.fdb", true, cpTCP_IP, u"srv", u"C:\\data\\x.fdb"},
      {u"\\\\srv\\C:\\x.fdb", true, cpNetBEUI, u"srv", u"C:\\x.fdb"},
      {u"\\\\srv", true, cpNetBEUI, u"srv", u""},
      {u"x:c:\\db.fdb", true, cpTCP_IP, u"x", u"c:\\db.fdb"},  // a one-letter host
      {u"srv@vol:x.fdb", true, cpNovell, u"srv", u"vol:x.fdb"},
      {u"/data/x.fdb", true, cpLocal, u"", u"/data/x.fdb"},
      {u"srv:/data/x.fdb", true, cpTCP_IP, u"srv", u"/data/x.fdb"},
      {u"127.0.0.1/3051:/data/x.fdb", true, cpTCP_IP, u"127.0.0.1/3051", u"/data/x.fdb"},
      {u"x.fdb", true, cpLocal, u"", u"x.fdb"},
      {u"C:", true, cpTCP_IP, u"C", u""},  // too short for a drive path
  };
  for (const Case& k : cases) {
    TIB_Protocol p = cpNovell;
    UnicodeString server = u"old", database = u"old";
    EXPECT_EQ(k.result, UDAC::ExtractFbDatabase(k.text, p, server, database)) << S(k.text);
    EXPECT_EQ(k.protocol, p) << S(k.text);
    EXPECT_EQ(k.server, server) << S(k.text);
    EXPECT_EQ(k.database, database) << S(k.text);
    EXPECT_EQ(k.server, UDAC::GetDatabaseServer(k.text)) << S(k.text);
    EXPECT_EQ(k.database, UDAC::GetDatabasePath(k.text)) << S(k.text);
  }
}

TEST(UdacDialect, GetFbDatabaseComposesByProtocol) {
  struct Case {
    TIB_Protocol protocol;
    const char16_t* server;
    const char16_t* expected;
  } cases[] = {
      {cpLocal, u"srv", u"C:\\x.fdb"},          {cpTCP_IP, u"", u"C:\\x.fdb"},
      {cpTCP_IP, u"srv", u"srv:C:\\x.fdb"},     {cpNetBEUI, u"srv", u"\\\\srv\\C:\\x.fdb"},
      {cpNovell, u"srv", u"srv@C:\\x.fdb"},     {TIB_Protocol(9), u"srv", u"srv:C:\\x.fdb"},
  };
  for (const Case& k : cases)
    EXPECT_EQ(k.expected, UDAC::GetFbDatabase(k.protocol, k.server, u"C:\\x.fdb")) << int(k.protocol);

  // The property splits into Server and Database and composes with the protocol set apart.
  TUDAC_Database db(nullptr);
  db.SetProviderName(u"InterBase");
  db.setFbDatabase(u"srv:C:\\x.fdb");
  EXPECT_EQ(u"srv", db.Server());
  EXPECT_EQ(u"C:\\x.fdb", db.getPath());
  EXPECT_EQ(cpLocal, db.getProtocol());  // the text's protocol is not applied
  EXPECT_EQ(u"C:\\x.fdb", db.getFbDatabase());
  db.setProtocol(cpTCP_IP);
  EXPECT_EQ(u"srv:C:\\x.fdb", db.getFbDatabase());
}

TEST(UdacDialect, DatabaseUrl) {
  struct Case {
    const char16_t* server;
    int port;
    const char16_t* expected;
  } cases[] = {{u"srv", 3050, u"srv:3050:C:\\x.fdb"}, {u"srv", 0, u"srv:C:\\x.fdb"}, {u"", 3050, u"C:\\x.fdb"}};
  for (const Case& k : cases) {
    TUDAC_Database db(nullptr);
    db.SetServer(k.server);
    db.SetPort(k.port);
    db.SetDatabase(u"C:\\x.fdb");
    EXPECT_EQ(k.expected, db.getDatabaseURL()) << S(k.server) << k.port;
  }
}

// ---------------------------------------------------------------------------
TEST(UdacOptions, ProtocolIsReadExactlyUnderEitherName) {
  struct Case {
    const char16_t* name;
    const char16_t* value;
    TIB_Protocol expected;
  } cases[] = {
      {u"Protocol", u"TCP", cpTCP_IP},          {u"InterBase.Protocol", u"TCP", cpTCP_IP},
      {u"Protocol", u"tcp", cpLocal},           {u"Protocol", u"SPX", cpNovell},
      {u"Protocol", u"NetBEUI", cpNetBEUI},     {u"Protocol", u"cpTCP_IP", cpLocal},
      {u"Protocol", u"", cpLocal},
  };
  for (const Case& k : cases) {
    Uni::TUniConnection c(nullptr);
    c.SpecificOptions()->SetValues(k.name, k.value);
    EXPECT_EQ(k.expected, UDAC::GetFbProtocol(&c)) << S(k.name) << "=" << S(k.value);
  }
}

TEST(UdacOptions, SetFbProtocolWritesTheOptionTheLibraryAndTheServer) {
  QxTest::TempDir tmp;
  QxTest::WriteBytes(tmp.file("fb30.so"), "x");
  QxTest::WriteBytes(tmp.file("fb25.so"), "x");
  DB::SetFirebirdLibraryCandidates(DB::EFirebirdLibrary::Embedded30, {tmp.ufile("none.so"), tmp.ufile("fb30.so")});
  DB::SetFirebirdLibraryCandidates(DB::EFirebirdLibrary::Embedded25, {tmp.ufile("fb25.so")});
  struct Case {
    TIB_Protocol protocol;
    int embedded;
    const char16_t* option;  // null: none
    UnicodeString library;
    const char16_t* server;
  } cases[] = {
      {cpTCP_IP, 4, u"TCP", u"", u"srv"},         {cpNetBEUI, 4, u"NetBEUI", u"", u"srv"},
      {cpNovell, 4, u"SPX", u"", u"srv"},         {TIB_Protocol(7), 4, u"TCP", u"", u"srv"},
      {cpLocal, 4, nullptr, u"", u""},            {cpLocal, 30, nullptr, tmp.ufile("fb30.so"), u""},
      {cpLocal, 25, nullptr, tmp.ufile("fb25.so"), u""},
  };
  for (const Case& k : cases) {
    Uni::TUniConnection c(nullptr);
    c.SetServer(u"srv");
    c.SpecificOptions()->SetValues(u"InterBase.Protocol", u"NetBEUI");
    c.SpecificOptions()->SetValues(u"ClientLibrary", u"/old/lib.so");
    UDAC::SetFbProtocol(&c, k.protocol, k.embedded);
    const int i = c.SpecificOptions()->IndexOfName(u"Protocol");
    if (k.option) {
      EXPECT_EQ(k.option, c.SpecificOptions()->ValueFromIndex(i)) << int(k.protocol);
    } else {
      EXPECT_EQ(-1, i) << int(k.protocol);
    }
    EXPECT_EQ(k.library, UDAC::GetFbClientLibrary(&c)) << int(k.protocol) << " " << k.embedded;
    EXPECT_EQ(k.server, c.Server()) << int(k.protocol);
  }
  DB::SetFirebirdLibraryCandidates(DB::EFirebirdLibrary::Embedded30, {});
  DB::SetFirebirdLibraryCandidates(DB::EFirebirdLibrary::Embedded25, {});
  EXPECT_EQ(u"", DB::FindFirebird30EmbeddedDll());
  EXPECT_EQ(u"", DB::FindFirebird25ClientDll());
}

TEST(UdacOptions, RoleUnicodeUtf8LibraryAndForcedWrites) {
  Uni::TUniConnection c(nullptr);
  UDAC::SetFbRole(&c, u"R_ADMIN");
  EXPECT_EQ(u"R_ADMIN", c.SpecificOptions()->Values(u"Role"));
  EXPECT_EQ(u"R_ADMIN", UDAC::GetFbRole(&c));

  EXPECT_FALSE(UDAC::GetFbUseUnicode(&c));
  UDAC::SetFbUseUnicode(&c, false);
  EXPECT_EQ(u"False", c.SpecificOptions()->Values(u"UseUnicode"));
  c.SpecificOptions()->SetValues(u"UseUnicode", u"true");
  EXPECT_FALSE(UDAC::GetFbUseUnicode(&c));  // only "True" counts
  UDAC::SetFbUseUnicode(&c, true);
  EXPECT_TRUE(UDAC::GetFbUseUnicode(&c));

  EXPECT_FALSE(UDAC::GetFbUTF8(&c));
  UDAC::SetFbUTF8(&c, false);
  EXPECT_TRUE(UDAC::GetFbUTF8(&c));
  EXPECT_EQ(u"UTF8", c.SpecificOptions()->Values(u"Charset"));
  EXPECT_EQ(u"False", c.SpecificOptions()->Values(u"EnableMemos"));
  UDAC::SetFbUTF8(&c, true);
  EXPECT_EQ(u"True", c.SpecificOptions()->Values(u"EnableMemos"));
  c.SpecificOptions()->SetValues(u"Charset", u"utf8");
  EXPECT_FALSE(UDAC::GetFbUTF8(&c));

  UDAC::SetFbClientLibrary(&c, u"/x/libfbclient.so");
  EXPECT_EQ(u"/x/libfbclient.so", c.SpecificOptions()->Values(u"ClientLibrary"));
  UDAC::SetFbClientLibrary(&c, u"");
  EXPECT_EQ(-1, c.SpecificOptions()->IndexOfName(u"ClientLibrary"));

  EXPECT_EQ(fwDefault, UDAC::GetForcedWrites(&c));
  const UnicodeString before = c.SpecificOptions()->Text();
  UDAC::SetForcedWrites(&c, TIB_ForcedWrites(1));
  EXPECT_EQ(before, c.SpecificOptions()->Text());
}

TEST(UdacOptions, MembersFollowTheDialect) {
  TUDAC_Database db(nullptr);
  EXPECT_EQ(DB::auServer, db.getAuthentication());  // not set
  db.setAuthentication(DB::auWindows);
  EXPECT_EQ(u"auWindows", db.SpecificOptions()->Values(u"SQL Server.Authentication"));
  EXPECT_EQ(DB::auWindows, db.getAuthentication());
  db.setAuthentication(DB::EAuthentication(2));
  EXPECT_EQ(DB::auWindows, db.getAuthentication());
  db.setAuthentication(DB::auServer);
  EXPECT_EQ(u"auServer", db.SpecificOptions()->Values(u"SQL Server.Authentication"));

  // Unicode and the client library belong to Firebird only.
  for (DB::ESqlDialectTag tag : {DB::sdMsSqlServer, DB::sdOther}) {
    db.setSqlDialectTag(tag);
    db.SpecificOptions()->SetValues(u"UseUnicode", u"True");
    db.SpecificOptions()->SetValues(u"ClientLibrary", u"/x.so");
    EXPECT_FALSE(db.getUseUnicode());
    EXPECT_EQ(u"", db.getClientLibrary());
    db.setUseUnicode(false);
    EXPECT_EQ(u"True", db.SpecificOptions()->Values(u"UseUnicode"));
  }
  db.setSqlDialectTag(DB::sdFirebird);
  EXPECT_TRUE(db.getUseUnicode());
  EXPECT_EQ(u"/x.so", db.getClientLibrary());
  db.setUseUnicode(false);
  EXPECT_FALSE(db.getUseUnicode());
  db.setSQLRole(u"R1");
  EXPECT_EQ(u"R1", db.getSQLRole());
}

}  // namespace
