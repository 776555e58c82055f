// The "InterBase" provider over the Firebird client: the embedded engine by file path, or a
// server over TCP when Server or Port is set.
#include <dlfcn.h>
#include <ibase.h>

#include <filesystem>
#include <map>
#include <mutex>

#include "platform/data/Data_firebird.h"
#include "platform/data/Data_uni.h"

namespace Uni {

namespace {

using Data::Firebird::EIBCError;
using Data::Firebird::TFbCharset;
using Data::Firebird::TFbColumn;
using Data::Firebird::TFbConnection;
using Data::Firebird::TFbConnectParams;
using Data::Firebird::TFbStatement;

// The ISC number becomes the EUniError's code, and a copy of the client's error travels inside it,
// so a caller can still reach the SQL code.
[[noreturn]] void Raise(const EIBCError& e) {
  throw EUniError(e.Message, e.ErrorNumber(), std::make_shared<EIBCError>(e));
}

// Runs f; the client's errors and our own come out as EUniError.
template <class F>
auto Run(F f) -> decltype(f()) {
  try {
    return f();
  } catch (const EIBCError& e) {
    // EIBCError derives from EDatabaseError, so its handler has to stand before that one; below
    // it, the number and the inner error would be lost.
    Raise(e);
  } catch (const EUniError&) {
    // Passed on as it is, so an error already in this form keeps its code and its inner error.
    throw;
  } catch (const Data::Db::EDatabaseError& e) {
    throw EUniError(e.Message);
  }
}

// An option by its name or "InterBase." and its name; the last one given counts.
UnicodeString OptionValue(const TConnectParams& p, const UnicodeString& name) {
  // A missing option and one given empty both come out empty, which callers take as their default.
  // A later empty value thus also cancels an earlier one.
  UnicodeString value;
  const UnicodeString prefixed = u"InterBase." + name;
  for (const auto& [n, v] : p.Options)
    if (n.Trim().CompareIC(name) == 0 || n.Trim().CompareIC(prefixed) == 0) value = v.Trim();
  return value;
}

// Anything else, an empty value included, counts as false. The value must come trimmed, as
// OptionValue gives it.
bool IsTrue(const UnicodeString& v) {
  return v.CompareIC(u"True") == 0 || v == u"1" || v.CompareIC(u"Yes") == 0;
}

// The file of the client library this program is linked with.
std::filesystem::path LinkedClient() {
  Dl_info info{};
  // dladdr finds the loaded object that holds the function's address, so the answer comes from the
  // running process and not from a setting.
  if (!dladdr(reinterpret_cast<void*>(&isc_attach_database), &info) || !info.dli_fname) return {};
  std::error_code ec;
  // Symbolic links are resolved, so a link and the file it points to compare equal. A failure
  // gives an empty path instead of an exception.
  auto p = std::filesystem::canonical(info.dli_fname, ec);
  return ec ? std::filesystem::path() : p;
}

// Connect and ExecuteWithoutConnection both start here, so a refused option stops either of them
// before the database is touched.
TFbConnectParams ClientParams(const TConnectParams& p) {
  const UnicodeString library = OptionValue(p, u"ClientLibrary");
  if (!library.IsEmpty()) {
    // The option cannot load another library, it is only checked against the linked one. A path
    // that does not exist sets ec and is refused too.
    std::error_code ec;
    auto given = std::filesystem::canonical(library.ToUtf8(), ec);
    if (ec || given != LinkedClient())
      throw EUniError(u"The client library '" + library + u"' cannot be used: this program is linked with " +
                      UnicodeString(System::CodePage::Utf8ToUtf16(LinkedClient().string())));
  }
  UnicodeString protocol = OptionValue(p, u"Protocol");
  // SubString counts from 1: "cpSPX" becomes "SPX" and then meets the same tests as the plain
  // name.
  if (protocol.SubString(1, 2).CompareIC(u"cp") == 0) protocol = protocol.SubString(3, protocol.Length());
  bool local = false;
  if (protocol.CompareIC(u"NetBEUI") == 0 || protocol.CompareIC(u"SPX") == 0)
    throw EUniError(u"The protocol " + protocol + u" is not supported (TCP or local)");
  if (protocol.CompareIC(u"Local") == 0)
    local = true;
  else if (!protocol.IsEmpty() && protocol.CompareIC(u"TCP") != 0)
    throw EUniError(u"Unknown protocol '" + protocol + u"'");

  TFbConnectParams c;
  c.Database = p.Database;
  // With Local the server and port stay unset even when the caller gave them, which is what
  // selects the embedded engine.
  if (!local) {
    c.Server = p.Server;
    c.Port = p.Port;
  }
  // An empty user name keeps the default SYSDBA; an empty password is passed on as empty.
  if (!p.Username.IsEmpty()) c.Username = p.Username;
  c.Password = p.Password;
  const UnicodeString charset = OptionValue(p, u"Charset");
  // UseUnicode wins over Charset: when it is true, even an unsupported Charset is accepted and
  // UTF8 used.
  if (IsTrue(OptionValue(p, u"UseUnicode")) || charset.IsEmpty() || charset.CompareIC(u"UTF8") == 0)
    c.Charset = TFbCharset::Utf8;
  else if (charset.CompareIC(u"ISO8859_1") == 0)
    c.Charset = TFbCharset::Latin1;
  else
    throw EUniError(u"The character set '" + charset + u"' is not supported (UTF8 or ISO8859_1)");
  return c;
}

TProviderColumn Describe(const TFbColumn& f, TFbCharset charset) {
  using namespace Data::Db;
  TProviderColumn c;
  c.Name = f.Name;
  c.TableName = f.Relation;
  c.Required = !f.Nullable;
  // The low byte of a text column's subtype is its character set, and 1 is OCTETS: raw bytes, not
  // text.
  const bool octets = (f.SubType & 0xFF) == 1;
  // Length is in bytes, and UTF8 reserves four for each character: VARCHAR(40) arrives as 160 and
  // must give Size 40.
  const int bytesPerChar = charset == TFbCharset::Utf8 ? 4 : 1;
  switch (f.SqlType) {
    case SQL_SHORT: case SQL_LONG: case SQL_INT64:
      if (f.Scale < 0) {
        // The precision follows the storage, not the declaration: NUMERIC(9,2) and NUMERIC(5,2)
        // both arrive as SQL_LONG and give 9.
        c.Precision = f.SqlType == SQL_SHORT ? 4 : f.SqlType == SQL_LONG ? 9 : 18;
        c.Scale = -f.Scale;
        // Up to four decimals fit a Currency, which is what Value returns for them; DECIMAL(18,6)
        // needs ftFMTBcd.
        c.DataType = f.Scale >= -4 ? ftBCD : ftFMTBcd;
        c.Size = -f.Scale;
      } else {
        c.DataType = f.SqlType == SQL_SHORT ? ftSmallint : f.SqlType == SQL_LONG ? ftInteger : ftLargeint;
      }
      break;
    case SQL_FLOAT: case SQL_DOUBLE: case SQL_D_FLOAT: c.DataType = ftFloat; break;
    case SQL_TEXT:
      c.DataType = octets ? ftBytes : ftFixedWideChar;
      c.Size = octets ? f.Length : f.Length / bytesPerChar;
      break;
    case SQL_VARYING:
      c.DataType = octets ? ftVarBytes : ftWideString;
      c.Size = octets ? f.Length : f.Length / bytesPerChar;
      break;
    // For a blob, subtype 1 means text and is no character set.
    case SQL_BLOB: c.DataType = f.SubType == 1 ? ftWideMemo : ftBlob; break;
    case SQL_TYPE_DATE: c.DataType = ftDate; break;
    case SQL_TYPE_TIME: c.DataType = ftTime; break;
    case SQL_TIMESTAMP: c.DataType = ftDateTime; break;
    case SQL_BOOLEAN: c.DataType = ftBoolean; break;
    default: c.DataType = ftUnknown; break;
  }
  return c;
}

class FbStatement final : public TProviderStatement {
 public:
  FbStatement(std::shared_ptr<TFbConnection> db, const UnicodeString& sql) : db_(std::move(db)) {
    Run([&] { st_ = std::make_unique<TFbStatement>(*db_, sql); });
    for (int c = 0; c < st_->ColumnCount(); ++c) columns_.push_back(Describe(st_->Column(c), db_->Charset()));
  }
  int ParamCount() const override { return st_->ParamCount(); }
  void Execute(const std::vector<Variant>& params) override {
    Run([&] { st_->Execute(params); });
  }
  int ColumnCount() const override { return int(columns_.size()); }
  const TProviderColumn& Column(int col) const override { return columns_.at(size_t(col)); }
  bool Fetch() override {
    return Run([&] { return st_->Fetch(); });
  }
  Variant Value(int col) const override {
    return Run([&] { return st_->Value(col); });
  }
  int RowsAffected() const override { return st_->RowsAffected(); }
  void Close() override {
    Run([&] { st_->Close(); });
  }
  bool MakeReadOnly() override {
    st_->SetReadOnly(true);
    return true;
  }

 private:
  // Declared before st_ and so destroyed after it: the statement is freed while its connection
  // still exists.
  std::shared_ptr<TFbConnection> db_;
  std::unique_ptr<TFbStatement> st_;
  std::vector<TProviderColumn> columns_;
};

// Shares the client connection with the statements it prepares, so the database stays attached
// until the last of them is gone.
class FbConnection final : public TProviderConnection {
 public:
  explicit FbConnection(std::shared_ptr<TFbConnection> db) : db_(std::move(db)) {}
  std::unique_ptr<TProviderStatement> Prepare(const UnicodeString& sql) override {
    return std::make_unique<FbStatement>(db_, sql);
  }
  bool InTransaction() const override { return db_->InTransaction(); }
  void StartTransaction() override {
    Run([&] { db_->StartTransaction(); });
  }
  void Commit(bool retaining) override {
    Run([&] { db_->Commit(retaining); });
  }
  void Rollback(bool retaining) override {
    Run([&] { db_->Rollback(retaining); });
  }
  void SetSavepoint(const UnicodeString& name) override {
    Run([&] { db_->SetSavepoint(name); });
  }
  void ReleaseSavepoint(const UnicodeString& name) override {
    Run([&] { db_->ReleaseSavepoint(name); });
  }
  void RollbackToSavepoint(const UnicodeString& name) override {
    Run([&] { db_->RollbackToSavepoint(name); });
  }

 private:
  std::shared_ptr<TFbConnection> db_;
};

class InterBaseProvider final : public TUniProvider {
 public:
  UnicodeString Name() const override { return u"InterBase"; }
  std::unique_ptr<TProviderConnection> Connect(const TConnectParams& params) override {
    TFbConnectParams p = ClientParams(params);
    std::shared_ptr<TFbConnection> db;
    try {
      db = std::make_shared<TFbConnection>(p);
    } catch (const EIBCError& e) {
      throw EUniError(u"Cannot connect to '" + p.AttachName() + u"': " + e.Message, e.ErrorNumber(),
                      std::make_shared<EIBCError>(e));
    }
    return std::make_unique<FbConnection>(std::move(db));
  }
  bool ExecuteWithoutConnection(const TConnectParams& params, const UnicodeString& statement) override {
    TFbConnectParams p = ClientParams(params);
    // A dialect set by a script holds for that database's later statements.
    const UnicodeString key = p.AttachName();
    // Held through the run as well, so looking up the dialect, running the statement and storing
    // the result are one step for other threads.
    std::lock_guard hold(lock_);
    auto found = dialects_.find(key);
    if (found != dialects_.end()) p.Dialect = found->second;
    bool ran = Run([&] { return Data::Firebird::ExecuteWithoutConnection(p, statement); });
    // The dialect comes back in p, changed if the statement set it. When the statement was not one
    // of these, or raised, the stored dialect stays as it was.
    if (ran) dialects_[key] = p.Dialect;
    return ran;
  }

 private:
  std::mutex lock_;
  std::map<UnicodeString, int> dialects_;
};

}  // namespace

std::shared_ptr<TUniProvider> MakeInterBaseProvider() { return std::make_shared<InterBaseProvider>(); }

}  // namespace Uni
