/*
 * Holds the login settings for Firebird and SQL Server databases and moves them between URLs, ini
 * sections, command lines, user records and connections. A common base handles the shared fields,
 * and the dialect classes mostly call it and add their own. CDbLoginData contains one object per
 * dialect, and SqlDialectTag says which is current; setting a URL or reading from a connection can
 * change that tag. Settings are tested by copying them to a temporary connection and opening it.
 * CDbLoginDataIni is ini file and login data in one object and loads and saves itself.
 */
#include "db/access/Db_logindata.h"

#include <memory>

#include "base/Btl_str_utilitiesw.h"
#include "db/access/Udac_msdatabases.h"
#include "db/rights/Ur_user.h"
#include "platform/rtl/Rtl_numbers.h"
#include "platform/rtl/Rtl_strutils.h"
#include "system/Btl_pathnames.h"
#include "system/win/Win_system.h"
#include "ui/forms/Btl_busyguards.h"

namespace DB {

using System::Strutils::EndsText;
using System::Strutils::StartsStr;
using System::Sysutils::IntToStr;
using System::Sysutils::StrToIntDef;

namespace {

// Passed as a length to SubString, which stops at the end of the text, so it means "the rest".
constexpr int kMaxInt = 0x7fffffff;

// The text from start, counted from 1, to its end.
UnicodeString From(const UnicodeString& text, int start) { return text.SubString(start, kMaxInt); }

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// True for one or more digits. Signs, blanks and the empty text are refused, so "srv:" is not
// taken for a server with a port.
bool IsDecimal(const UnicodeString& text) {
  if (text.IsEmpty()) return false;
  for (char16_t c : text.str())
    if (c < u'0' || c > u'9') return false;
  return true;
}

// A drive letter before the first ":\" (or ":/"): 1-based, 0 when there is none. The letter
// must begin the text or follow a ":" ("srv:/data/t.fdb" holds no drive).
int DrivePosition(const UnicodeString& text) {
  // For "srv:C:\t.fdb" the ":\" is at 6, so the letter is at 5, and the ":" before it confirms a
  // drive. For "srv:/data/t.fdb" the ":/" is at 4, but the "v" at 3 follows an "r", so the result
  // is 0.
  int p = text.Pos(u":\\");
  if (p == 0) p = text.Pos(u":/");
  // At position 1 there is no room for a letter before the colon.
  if (p < 2) return 0;
  const int d = p - 1;
  if (!IsAsciiLetter(text[d])) return 0;
  if (d > 1 && text[d - 1] != u':') return 0;
  return d;
}

// Includes the backslash, so adding or cutting this suffix leaves a bare server name.
const UnicodeString kExpress = u"\\SQLEXPRESS";

// The password passed in serves as the default, so a missing key keeps the current one. Any
// storage other than the two named ones clears it.
void ReadPassword(BTL::AIni* ini, EPasswordStorage storage, UnicodeString& password) {
  switch (storage) {
    case psCrypted: password = ini->ReadCryptString(u"SQL_Password", password); break;
    case psPlainText: password = ini->ReadString(u"SQL_Password", password); break;
    default: password = UnicodeString(); break;
  }
}

void WritePassword(BTL::AIni* ini, bool remember, EPasswordStorage storage, const UnicodeString& password) {
  // An empty value is written, not skipped, so that a password stored earlier does not remain in
  // the file.
  if (!remember || (storage != psCrypted && storage != psPlainText)) {
    ini->WriteString(u"SQL_Password", UnicodeString());
    return;
  }
  // Called before the write, so that the restriction is in place when the password reaches the
  // file.
  MakeIniFileOwnerOnly(ini);
  if (storage == psCrypted)
    ini->WriteCryptString(u"SQL_Password", password);
  else
    ini->WriteString(u"SQL_Password", password);
}

}  // namespace

// ---------------------------------------------------------------------------
// ADbLoginData

UnicodeString ADbLoginData::getDatabaseURL() const {
  // Without a server the port is left out too, as it would have nothing to belong to.
  if (Server.IsEmpty()) return Database;
  UnicodeString url = Server;
  // Port 0 means that none is given. Server "srv", port 3050 and database "C:\t.fdb" become
  // "srv/3050:C:\t.fdb".
  if (Port != 0) url += u"/" + IntToStr(Port);
  return url + u":" + Database;
}

// Takes apart what getDatabaseURL builds. The drive letter is looked for first because its colon
// must not be taken for the one between server and database.
void ADbLoginData::setDatabaseURL(const UnicodeString& url) {
  const UnicodeString text = url.Trim();
  // Server and port are reset first, since a URL without them must not keep the values of the
  // previous one.
  Server = UnicodeString();
  Port = 0;
  const int d = DrivePosition(text);
  // The text begins with a drive, so all of it is a local path.
  if (d == 1) {
    Database = text;
    return;
  }
  Database = UnicodeString();
  UnicodeString rest;
  if (d > 1) {
    Database = From(text, d);
    // Leaves out the colon before the drive. In "srv/3050:C:\t.fdb" the drive is at 10, so the
    // first 8 characters, "srv/3050", are the rest.
    rest = text.SubString(1, d - 2);
  } else {
    // The last colon separates the database, so any earlier colon stays in the server part.
    // CMsSqlServerLoginData relies on this to find its port there.
    const int last = text.LastDelimiter(u":");
    if (last > 0) {
      Database = From(text, last + 1);
      rest = text.SubString(1, last - 1);
    } else {
      Database = text;
    }
  }
  if (rest.IsEmpty()) return;
  const int slash = rest.Pos(u"/");
  if (slash > 0) {
    Server = rest.SubString(1, slash - 1);
    const UnicodeString port = From(rest, slash + 1);
    // A port that is not a number gives 0, the same as none.
    if (!port.IsEmpty()) Port = StrToIntDef(port, 0);
  } else {
    Server = rest;
  }
}

void ADbLoginData::AssignConnectionValues(TUniConnection* c) {
  Server = c->Server();
  Port = c->Port();
  Database = c->Database();
  SQL_UserName = c->Username();
  SQL_Password = c->Password();
}

void ADbLoginData::AssignConnectionValuesTo(TUniConnection* c) const {
  // A connection of another provider is closed before the provider is changed. With the same
  // provider it is not disconnected here.
  if (c->ProviderName() != getProviderName()) {
    c->Disconnect();
    c->SetProviderName(getProviderName());
  }
  c->SetServer(Server);
  c->SetPort(Port);
  c->SetDatabase(Database);
  c->SetUsername(SQL_UserName);
  c->SetPassword(SQL_Password);
}

// Reads from the section that is set on the ini at this moment; ReadFrom sets it just before. User
// name and password fall back to their current values when the key is missing, the other fields to
// fixed defaults.
void ADbLoginData::DoReadFrom(BTL::AIni* ini) {
  Server = ini->ReadString(u"Server", UnicodeString());
  Parameters = ini->ReadString(u"Parameters", UnicodeString());
  Port = ini->ReadInt(u"Port", 0);
  Database = ini->ReadString(u"Database", UnicodeString());
  Remember = ini->ReadBool(u"Remember", true);
  // Must be read before the password, because it decides how that is stored.
  PasswordStorage = EPasswordStorage(ini->ReadInt(u"PasswordStorage", psCrypted));
  Authentication = EAuthentication(ini->ReadInt(u"Authentication", auWindows));
  SQL_UserName = ini->ReadString(u"SQL_UserName", SQL_UserName);
  SQL_Role = ini->ReadString(u"SQL_Role", UnicodeString());
  ReadPassword(ini, PasswordStorage, SQL_Password);
  MRUDatabaseURLs = ini->ReadCommaText(u"MRUDatabaseURLs", UnicodeString());
}

void ADbLoginData::DoWriteTo(BTL::AIni* ini) const {
  ini->WriteString(u"Server", Server);
  ini->WriteString(u"Parameters", Parameters);
  ini->WriteInt(u"Port", Port);
  ini->WriteString(u"Database", Database);
  ini->WriteBool(u"Remember", Remember);
  ini->WriteInt(u"PasswordStorage", int(PasswordStorage));
  ini->WriteInt(u"Authentication", int(Authentication));
  ini->WriteString(u"SQL_UserName", SQL_UserName);
  ini->WriteString(u"SQL_Role", SQL_Role);
  WritePassword(ini, Remember, PasswordStorage, SQL_Password);
  ini->WriteCommaText(u"MRUDatabaseURLs", MRUDatabaseURLs);
}

// Copies the fields of the base only. The dialect belongs to the class and is not changed.
void ADbLoginData::Assign(const ADbLoginData& o) {
  Server = o.Server;
  Parameters = o.Parameters;
  Port = o.Port;
  Database = o.Database;
  Remember = o.Remember;
  PasswordStorage = o.PasswordStorage;
  Authentication = o.Authentication;
  SQL_UserName = o.SQL_UserName;
  SQL_Password = o.SQL_Password;
  SQL_Role = o.SQL_Role;
  MRUDatabaseURLs = o.MRUDatabaseURLs;
}

bool ADbLoginData::IsEqual(const ADbLoginData& o) const {
  // The provider name takes part, so data of different providers is never equal even when the
  // fields match.
  return getProviderName() == o.getProviderName() && Server == o.Server && Parameters == o.Parameters &&
         Port == o.Port && Database == o.Database && Remember == o.Remember &&
         PasswordStorage == o.PasswordStorage && Authentication == o.Authentication &&
         SQL_UserName == o.SQL_UserName && SQL_Password == o.SQL_Password && SQL_Role == o.SQL_Role &&
         MRUDatabaseURLs == o.MRUDatabaseURLs;
}

// The section name contains the dialect, which keeps the settings of the dialects apart in one
// file.
void ADbLoginData::ReadFrom(BTL::AIni* ini) { ReadFrom(ini, u"DB." + getSqlDialectName()); }
void ADbLoginData::WriteTo(BTL::AIni* ini) const { WriteTo(ini, u"DB." + getSqlDialectName()); }

void ADbLoginData::ReadFrom(BTL::AIni* ini, const UnicodeString& section) {
  ini->setSection(section);
  DoReadFrom(ini);
}

void ADbLoginData::WriteTo(BTL::AIni* ini, const UnicodeString& section) const {
  ini->setSection(section);
  DoWriteTo(ini);
}

// ---------------------------------------------------------------------------
// CFirebirdLoginData

CFirebirdLoginData::CFirebirdLoginData() {
  // These values also serve as the defaults of DoReadFrom, which keeps the current name and
  // password when the ini has none.
  SQL_UserName = u"SYSDBA";
  SQL_Password = UDAC::DefaultAdminPassword();
}

void CFirebirdLoginData::setDatabaseURL(const UnicodeString& url) {
  ADbLoginData::setDatabaseURL(url);
  // A named server implies TCP/IP. An empty server leaves the protocol as it was, so a caller who
  // wants another one sets it afterwards, as CDbLoginData::Clear does.
  if (!Server.IsEmpty()) Protocol = cpTCP_IP;
}

void CFirebirdLoginData::AssignConnectionValues(TUniConnection* c) {
  ADbLoginData::AssignConnectionValues(c);
  SQL_Role = c->SpecificOptions()->Values(u"InterBase.Role");
  Protocol = UDAC::GetFbProtocol(c);
  ForcedWrites = int(UDAC::GetForcedWrites(c));
}

void CFirebirdLoginData::AssignConnectionValuesTo(TUniConnection* c) const {
  // The base call comes first because it may change the provider, and the options below belong to
  // that provider.
  ADbLoginData::AssignConnectionValuesTo(c);
  c->SpecificOptions()->SetValues(u"InterBase.Role", SQL_Role);
  UDAC::SetFbProtocol(c, Protocol, 4);
  UDAC::SetForcedWrites(c, TIB_ForcedWrites(ForcedWrites));
}

void CFirebirdLoginData::DoReadFrom(BTL::AIni* ini) {
  ADbLoginData::DoReadFrom(ini);
  // Needs Server, so the base has to be read first. With a server the stored protocol is ignored,
  // the same rule as in setDatabaseURL.
  Protocol = Server.IsEmpty() ? TIB_Protocol(ini->ReadInt(u"Protocol", cpLocal)) : cpTCP_IP;
  ForcedWrites = ini->ReadInt(u"ForcedWrites", 0);
}

void CFirebirdLoginData::DoWriteTo(BTL::AIni* ini) const {
  ini->WriteInt(u"Protocol", int(Protocol));
  ini->WriteInt(u"ForcedWrites", ForcedWrites);
  ADbLoginData::DoWriteTo(ini);
}

void CFirebirdLoginData::Assign(const CFirebirdLoginData& o) {
  ADbLoginData::Assign(o);
  Protocol = o.Protocol;
  ForcedWrites = o.ForcedWrites;
}

bool CFirebirdLoginData::IsEqual(const CFirebirdLoginData& o) const {
  return ADbLoginData::IsEqual(o) && Protocol == o.Protocol && ForcedWrites == o.ForcedWrites;
}

// ---------------------------------------------------------------------------
// CMsSqlServerLoginData

UnicodeString CMsSqlServerLoginData::getDatabaseURL() const {
  // Parameters count as an instance name when they begin with a backslash. Anything else in them
  // is kept out of the URL once a server is named.
  UnicodeString instance = Parameters.Trim();
  if (!StartsStr(u"\\", instance)) instance = UnicodeString();
  UnicodeString url;
  if (Server.IsEmpty()) {
    if (SqlExpress) url = Parameters + kExpress + u":";
  } else {
    // A server that already ends in the suffix, in any case, does not get it twice. Server "srv"
    // with SqlExpress and database "db" gives "srv\SQLEXPRESS:db".
    url = Server + instance + (SqlExpress && !EndsText(kExpress, Server) ? kExpress + u":" : UnicodeString(u":"));
    // The port stands between two colons here and not after a slash: "srv\INST:1433:db".
    if (Port != 0) url += IntToStr(Port) + u":";
  }
  if (!Database.IsEmpty()) url += Database;
  return url;
}

void CMsSqlServerLoginData::setDatabaseURL(const UnicodeString& url) {
  // For "srv\INST:1433:db" the base cuts at the last colon and leaves "srv\INST:1433" in Server.
  // The steps below take it apart from the right: port 1433, then the instance "\INST", then
  // "srv".
  ADbLoginData::setDatabaseURL(url);
  // The port form getDatabaseURL writes: server ":" port ":" database.
  const int colon = Server.LastDelimiter(u":");
  // Digits are required after the colon, otherwise the text stays part of the server name.
  if (colon > 0 && IsDecimal(From(Server, colon + 1))) {
    Port = StrToIntDef(From(Server, colon + 1), 0);
    Server = Server.SubString(1, colon - 1);
  }
  SqlExpress = EndsText(kExpress, Server);
  // Cut off before the search for a backslash, which would otherwise take the suffix for an
  // instance name.
  if (SqlExpress) Server = Server.SubString(1, Server.Length() - kExpress.Length());
  const int backslash = Server.Pos(u"\\");
  if (backslash > 0) {
    Parameters = From(Server, backslash);
    Server = Server.SubString(1, backslash - 1);
  }
}

void CMsSqlServerLoginData::AssignConnectionValues(TUniConnection* c) {
  ADbLoginData::AssignConnectionValues(c);
  // Any value other than "auWindows", an empty one included, is read as server login.
  Authentication = c->SpecificOptions()->Values(u"SQL Server.Authentication") == u"auWindows" ? auWindows : auServer;
}

// Does not call the base: the server name is put together from several fields, and name and
// password depend on the kind of login.
void CMsSqlServerLoginData::AssignConnectionValuesTo(TUniConnection* c) const {
  if (c->ProviderName() != getProviderName()) {
    c->Disconnect();
    c->SetProviderName(getProviderName());
  }
  // An empty server means this computer. On a machine named PC1 with SqlExpress set and no
  // parameters the result is "PC1\SQLEXPRESS".
  UnicodeString server = Server.IsEmpty() ? WIN::GetComputerNameW() : Server;
  server += Parameters;
  // The suffix is searched for in the whole name without regard to case, as it may already come
  // from Server or Parameters.
  if (SqlExpress && BTL::PosIC(server, kExpress) == 0) server += kExpress;
  c->SetServer(server);
  c->SetPort(Port);
  c->SetDatabase(Database);
  if (Authentication == auWindows) {
    c->SpecificOptions()->SetValues(u"SQL Server.Authentication", u"auWindows");
    // Windows login uses the account of the running process, so a name and password left from an
    // earlier login are removed. If the authentication is not given, the connection keeps what it
    // has.
    c->SetUsername(UnicodeString());
    c->SetPassword(UnicodeString());
  } else if (Authentication == auServer) {
    c->SpecificOptions()->SetValues(u"SQL Server.Authentication", u"auServer");
    c->SetUsername(SQL_UserName);
    c->SetPassword(SQL_Password);
  }
}

void CMsSqlServerLoginData::DoReadFrom(BTL::AIni* ini) {
  ADbLoginData::DoReadFrom(ini);
  // The current value is the default, so a missing key changes nothing.
  SqlExpress = ini->ReadBool(u"SqlExpress", SqlExpress);
}

void CMsSqlServerLoginData::DoWriteTo(BTL::AIni* ini) const {
  ADbLoginData::DoWriteTo(ini);
  ini->WriteBool(u"SqlExpress", SqlExpress);
}

// Tells whether the server is another computer. The express suffix is cut first, so
// "pc1\sqlexpress" on PC1 counts as local, and an empty name does too.
bool CMsSqlServerLoginData::NeedNetwork() const {
  UnicodeString server = Server.UpperCase();
  if (EndsText(kExpress, server)) server = server.SubString(1, server.Length() - kExpress.Length());
  if (server.IsEmpty()) return false;
  return server != WIN::GetComputerNameW().UpperCase();
}

void CMsSqlServerLoginData::Assign(const CMsSqlServerLoginData& o) {
  ADbLoginData::Assign(o);
  SqlExpress = o.SqlExpress;
}

bool CMsSqlServerLoginData::IsEqual(const CMsSqlServerLoginData& o) const {
  return ADbLoginData::IsEqual(o) && SqlExpress == o.SqlExpress;
}

// ---------------------------------------------------------------------------
// CDbLoginData

UnicodeString CDbLoginData::getSqlDialectName() const {
  switch (SqlDialectTag) {
    case sdFirebird: return u"Firebird";
    case sdMsSqlServer: return u"MsSqlServer";
    default: return u"Unknown";
  }
}

void CDbLoginData::Clear() {
  SqlDialectTag = sdFirebird;
  MRUDatabaseURLs = UnicodeString();
  LoginOnProgramStart = true;
  MultiTransaction = false;
  RepliCentralNo = 0;
  RepliBranchNo = 0;
  Firebird.setDatabaseURL(UnicodeString());
  Firebird.SQL_UserName = u"SYSDBA";
  Firebird.SQL_Password = UDAC::DefaultAdminPassword();
  Firebird.SQL_Role = UnicodeString();
  // Set explicitly because an empty URL does not touch the protocol.
  Firebird.Protocol = cpLocal;
  Firebird.ForcedWrites = 0;
  MsSqlServer.setDatabaseURL(UnicodeString());
  MsSqlServer.SQL_UserName = UnicodeString();
  MsSqlServer.SQL_Password = UnicodeString();
  MsSqlServer.SQL_Role = UnicodeString();
  MsSqlServer.SqlExpress = false;
  MsSqlServer.Authentication = auWindows;
}

void CDbLoginData::Assign(const CDbLoginData& o) {
  if (this == &o) return;
  SqlDialectTag = o.SqlDialectTag;
  MRUDatabaseURLs = o.MRUDatabaseURLs;
  LoginOnProgramStart = o.LoginOnProgramStart;
  MultiTransaction = o.MultiTransaction;
  RepliCentralNo = o.RepliCentralNo;
  RepliBranchNo = o.RepliBranchNo;
  Firebird.Assign(o.Firebird);
  MsSqlServer.Assign(o.MsSqlServer);
}

bool CDbLoginData::IsEqual(const CDbLoginData& o) const {
  // The list of recent URLs at this level does not count as a difference, whereas the lists inside
  // the two dialect objects do.
  return SqlDialectTag == o.SqlDialectTag && LoginOnProgramStart == o.LoginOnProgramStart &&
         MultiTransaction == o.MultiTransaction && RepliCentralNo == o.RepliCentralNo &&
         RepliBranchNo == o.RepliBranchNo && Firebird.IsEqual(o.Firebird) && MsSqlServer.IsEqual(o.MsSqlServer);
}

void CDbLoginData::AssignAuthenticationOf(const UR::CUrUser& user) {
  // The general name, password and role are taken over even when empty. The dialect values follow
  // and replace them only where the user record has some, so this order must be kept.
  setSQL_UserName(user.SQL_UserName);
  setSQL_Password(user.SQL_Password);
  setSQL_Role(user.SQL_Role);
  if (!user.FB_UserName.IsEmpty()) Firebird.SQL_UserName = user.FB_UserName;
  if (!user.FB_Password.IsEmpty()) Firebird.SQL_Password = user.FB_Password;
  if (!user.FB_Role.IsEmpty()) Firebird.SQL_Role = user.FB_Role;
  // -1 stands for "not set" in the user record.
  if (user.MS_Authentication != -1) MsSqlServer.Authentication = EAuthentication(user.MS_Authentication);
  if (!user.MS_UserName.IsEmpty()) MsSqlServer.SQL_UserName = user.MS_UserName;
  if (!user.MS_Password.IsEmpty()) MsSqlServer.SQL_Password = user.MS_Password;
}

// Copies just the values that are given, so an empty field in o cannot clear one here.
void CDbLoginData::AssignNoneEmptyAuthenticationOf(const CDbLoginData& o) {
  if (o.getAuthentication() != auNotGiven) setAuthentication(o.getAuthentication());
  if (!o.getSQL_UserName().IsEmpty()) setSQL_UserName(o.getSQL_UserName());
  if (!o.getSQL_Password().IsEmpty()) setSQL_Password(o.getSQL_Password());
  if (!o.getSQL_Role().IsEmpty()) setSQL_Role(o.getSQL_Role());
}

namespace {

// The words are compared with case; anything else gives auNotGiven.
EAuthentication AuthenticationOf(const UnicodeString& v) {
  if (v == u"Windows") return auWindows;
  if (v == u"Server") return auServer;
  return auNotGiven;
}

// Accepts numbers from 0 up. For other text the callers leave the branch number unchanged.
bool BranchNoOf(const UnicodeString& v, int& n) { return System::Sysutils::TryStrToInt(v, n) && n >= 0; }

}  // namespace

void CDbLoginData::AssignCommandline(const UnicodeString& commandLine, const UnicodeString& prefix) {
  // A blank at the end closes a last blank-delimited value.
  UnicodeString text = commandLine + u" ";
  auto quoted = [&](const char16_t* name) { return BTL::CutCommandParameter(text, prefix + name, u'"', u'"', 0); };
  // Values in this form run from one blank to the next, without quotes.
  auto word = [&](const char16_t* name) { return BTL::CutCommandParameter(text, prefix + name, u' ', u' ', 0); };
  UnicodeString v;
  // The URL comes first because it can switch the dialect. An empty result means that the
  // parameter is absent, so the setting stays.
  if (!(v = quoted(u"Database")).IsEmpty()) setDatabaseURL(v);
  if (!(v = quoted(u"SqlUserName")).IsEmpty()) setSQL_UserName(v);
  if (!(v = quoted(u"SqlPassword")).IsEmpty()) setSQL_Password(v);
  if (!(v = quoted(u"SqlRole")).IsEmpty()) setSQL_Role(v);
  // Text that is no number becomes -1 here and for ForcedWrites, whereas a bad branch number is
  // ignored.
  if (!(v = word(u"Protocol")).IsEmpty()) Firebird.Protocol = TIB_Protocol(StrToIntDef(v, -1));
  if (!(v = word(u"ForcedWrites")).IsEmpty()) Firebird.ForcedWrites = StrToIntDef(v, -1);
  int n = 0;
  if (!(v = quoted(u"BranchNo")).IsEmpty() && BranchNoOf(v, n)) RepliBranchNo = n;
  if (!(v = quoted(u"Authentication")).IsEmpty()) setAuthentication(AuthenticationOf(v));
}

void CDbLoginData::AssignAdminCommandline(const UnicodeString& commandLine) {
  // The prefix is put directly before each name, so the parameters are called "-AdminDatabase",
  // "-AdminSqlRole" and so on.
  AssignCommandline(commandLine, u"-Admin");
}

void CDbLoginData::AssignQHCommandline(const UnicodeString& commandLine) {
  UnicodeString text = commandLine + u" ";
  UnicodeString v;
  // Puts the value into v and reports the result of CutCommand. Here that result decides whether a
  // setting is changed, not whether v is empty.
  auto quoted = [&](const char16_t* name) { return BTL::CutCommand(text, v, name, u'"', u'"', 0); };
  auto word = [&](const char16_t* name) { return BTL::CutCommand(text, v, name, u' ', u' ', 0); };
  if (quoted(u"-Database")) setDatabaseURL(v);
  if (quoted(u"-SQL_UserName")) setSQL_UserName(v);
  if (quoted(u"-SQL_Password")) setSQL_Password(v);
  if (quoted(u"-SQL_Role")) setSQL_Role(v);
  if (word(u"-Protocol")) Firebird.Protocol = TIB_Protocol(StrToIntDef(v, -1));
  if (word(u"-ForcedWrites")) Firebird.ForcedWrites = StrToIntDef(v, -1);
  int n = 0;
  if (quoted(u"-BranchNo") && BranchNoOf(v, n)) RepliBranchNo = n;
  if (quoted(u"-Authentication")) setAuthentication(AuthenticationOf(v));
}

UnicodeString CDbLoginData::getDatabaseURL() const {
  if (SqlDialectTag == sdFirebird) return Firebird.getDatabaseURL();
  // The prefix lets setDatabaseURL recognise the dialect again. Firebird URLs carry none, as that
  // is the dialect assumed for plain text.
  return u"$MS:" + MsSqlServer.getDatabaseURL();
}

void CDbLoginData::setDatabaseURL(const UnicodeString& url) {
  const UnicodeString text = url.Trim();
  if (StartsStr(u"$FB:", text)) {
    SqlDialectTag = sdFirebird;
    // The prefix has four characters, so the URL proper starts at 5.
    Firebird.setDatabaseURL(From(text, 5));
    return;
  }
  if (StartsStr(u"$MS:", text)) {
    SqlDialectTag = sdMsSqlServer;
    MsSqlServer.setDatabaseURL(From(text, 5));
    return;
  }
  // Without a prefix the file extension decides. A Firebird file that ends in .mdf therefore needs
  // "$FB:" in front.
  const UnicodeString ext = System::Sysutils::ExtractFileExt(text).UpperCase();
  if (ext == u".MDF") {
    SqlDialectTag = sdMsSqlServer;
    // Folder and server are dropped and the file name without its extension becomes the database
    // name: "C:\data\Shop.mdf" gives "Shop".
    const UnicodeString name = From(text, text.LastDelimiter(u"\\/:") + 1);
    MsSqlServer.setDatabaseURL(name.SubString(1, name.Length() - 4));
    return;
  }
  // ".FDB", ".GDB", ".FB", ".IB" and any other text.
  SqlDialectTag = sdFirebird;
  Firebird.setDatabaseURL(text);
}

// Opens a temporary connection with these settings and runs the handler while it is open. Errors
// go to the caller, and the connection object is destroyed in either case.
void CDbLoginData::CheckConnectionValues(const ConnectedHandler& handler) const {
  BTL::CHourGlassCursorSQLWait cursor(true);
  auto db = std::make_unique<TUDAC_Database>(nullptr);
  AssignConnectionValuesTo(db.get());
  db->Connect();
  if (handler) handler(db.get());
}

bool CDbLoginData::TestConnectionValues(UnicodeString& message, const ConnectedHandler& handler) const {
  message = UnicodeString();
  try {
    CheckConnectionValues(handler);
    return true;
  } catch (const System::Sysutils::EAbort&) {
    throw;
  } catch (const System::Sysutils::Exception& e) {
    // Errors raised by the handler end up here as well, not just those of connecting.
    message = e.Message;
    return false;
  }
}

bool CDbLoginData::DbExists() const {
  UnicodeString scratch;
  // The answer is whether a connection succeeds, so a refused login gives false as well.
  return TestConnectionValues(scratch);
}

void CDbLoginData::AssignConnectionValues(TUniConnection* c) {
  if (c->ProviderName() == Firebird.getProviderName()) {
    SqlDialectTag = sdFirebird;
    Firebird.AssignConnectionValues(c);
  } else {
    SqlDialectTag = sdMsSqlServer;
    MsSqlServer.AssignConnectionValues(c);
  }
}

void CDbLoginData::AssignConnectionValuesTo(TUniConnection* c) const { Current().AssignConnectionValuesTo(c); }

void CDbLoginData::ReadFrom(BTL::AIni* ini, const UnicodeString& section) {
  ini->setSection(section);
  SqlDialectTag = ESqlDialectTag(ini->ReadInt(u"SqlDialectTag", sdFirebird));
  MRUDatabaseURLs = ini->ReadCommaText(u"MRUDatabaseURLs", UnicodeString());
  // WriteTo uses the same key. It must stay the same in both places, or settings already stored
  // are no longer found.
  LoginOnProgramStart = ini->ReadBool(u"LoginOnProgramStar", true);
  MultiTransaction = ini->ReadBool(u"MultiTransaction", true);
  RepliCentralNo = ini->ReadInt(u"RepliCentralNo", 0);
  RepliBranchNo = ini->ReadInt(u"RepliBranchNo", 0);
  // Stays last because it moves the ini on to a subsection; keys read after it would be looked up
  // there.
  Firebird.ReadFrom(ini, section + u"." + Firebird.getSqlDialectName());
}

void CDbLoginData::ReadFrom(const UnicodeString& fileName, const UnicodeString& section) {
  BTL::CIniFileEx ini(fileName);
  ReadFrom(&ini, section);
}

void CDbLoginData::WriteTo(BTL::AIni* ini, const UnicodeString& section) const {
  ini->setSection(section);
  ini->WriteInt(u"SqlDialectTag", int(SqlDialectTag));
  ini->WriteCommaText(u"MRUDatabaseURLs", MRUDatabaseURLs);
  ini->WriteBool(u"LoginOnProgramStar", LoginOnProgramStart);
  ini->WriteBool(u"MultiTransaction", MultiTransaction);
  ini->WriteInt(u"RepliCentralNo", RepliCentralNo);
  ini->WriteInt(u"RepliBranchNo", RepliBranchNo);
  // Last for the same reason as in ReadFrom: the current section of the ini is a different one
  // afterwards.
  Firebird.WriteTo(ini, section + u"." + Firebird.getSqlDialectName());
}

void CDbLoginData::WriteTo(const UnicodeString& fileName, const UnicodeString& section) const {
  BTL::CIniFileEx ini(fileName);
  WriteTo(&ini, section);
}

void CDbLoginData::GetServerList(TStrings* list, ESqlDialectTag tag) {
  BTL::CHourGlassCursorSQLWait cursor(tag == sdMsSqlServer);
  list->Clear();
}

void CDbLoginData::GetServerList(TStrings* list) const { GetServerList(list, Current().getSqlDialectTag()); }

void CDbLoginData::GetDatabaseNames(TStrings* list) const {
  if (SqlDialectTag == sdFirebird)
    list->Clear();
  else if (SqlDialectTag == sdMsSqlServer)
    UDAC::GetMsDatabaseNames(this, list);
}

// ---------------------------------------------------------------------------
// CDbLoginDataIni

CDbLoginDataIni::CDbLoginDataIni(const UnicodeString& fileName, const UnicodeString& section)
    : CDbLoginDataIni(UnicodeString(), fileName, section) {}

CDbLoginDataIni::CDbLoginDataIni(const UnicodeString& folder, const UnicodeString& fileName,
                                 const UnicodeString& section)
    : BTL::CIniFileEx((folder.IsEmpty() ? BTL::GetUserIniPath() : folder) + fileName, section),
      CDbLoginData(sdFirebird),
      section_(section) {}

// The object passes itself as the ini. The section is handed over each time because ReadFrom and
// WriteTo leave the ini on a subsection.
void CDbLoginDataIni::DoLoad() { CDbLoginData::ReadFrom(this, section_); }
void CDbLoginDataIni::DoSave() { CDbLoginData::WriteTo(this, section_); }

}  // namespace DB
