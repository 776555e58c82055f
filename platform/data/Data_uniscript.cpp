/*
 * Cuts a script into statements and runs them one after another on a connection. Text from the
 * string list or from a file goes through Split, then Run, which raises the events around each
 * statement and hands it to RunStatement. ExecuteFile also decodes the bytes and turns character
 * positions back into byte offsets before running. Splitting is finished before the first
 * statement runs, so an event handler cannot change where statements end. The connection is not
 * owned; free notifications clear the pointer when it goes away.
 */
#include "platform/data/Data_uniscript.h"

#include <fstream>
#include <iterator>
#include <string>

namespace Uni {

namespace {

bool IsBlank(System::WideChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f'; }

// Changes ASCII letters only; any other character compares as it is.
System::WideChar Upper(System::WideChar c) { return c >= u'a' && c <= u'z' ? System::WideChar(c - 32) : c; }

// "SET TERM x" (any case, any blanks): true with the new terminator.
bool IsSetTerm(const std::u16string& s, std::u16string& term) {
  size_t i = 0;
  auto word = [&](const char16_t* w) {
    size_t j = 0;
    while (w[j] && i + j < s.size() && Upper(s[i + j]) == w[j]) ++j;
    if (w[j]) return false;
    i += j;
    return true;
  };
  auto blanks = [&] {
    size_t from = i;
    while (i < s.size() && IsBlank(s[i])) ++i;
    return i > from;
  };
  // Blanks are required after each word, so "SET TERMINAL x" is not taken for a terminator change.
  if (!word(u"SET") || !blanks() || !word(u"TERM") || !blanks()) return false;
  size_t from = i;
  while (i < s.size() && !IsBlank(s[i])) ++i;
  term = s.substr(from, i - from);
  blanks();
  // Anything after the terminator makes this an ordinary statement: "SET TERM ^" matches, "SET
  // TERM ^ x" does not.
  return !term.empty() && i == s.size();
}

}  // namespace

std::vector<TScriptStatement> TUniScript::Split(const UnicodeString& text) {
  const std::u16string s(text.c_str(), size_t(text.Length()));
  const size_t n = s.size();
  std::vector<TScriptStatement> out;
  std::u16string term = u";";
  // Line of each position: counted as the scan goes.
  std::vector<int> lineAt(n + 1, 0);
  for (size_t i = 0, line = 0; i <= n; ++i) {
    lineAt[i] = int(line);
    if (i < n && s[i] == u'\n') ++line;
  }
  auto atTerm = [&](size_t i) {
    if (i + term.size() > n) return false;
    for (size_t k = 0; k < term.size(); ++k)
      if (Upper(s[i + k]) != Upper(term[k])) return false;
    return true;
  };
  size_t i = 0;
  while (i < n) {
    // The statement starts at its first character that is no blank and no comment.
    size_t start = std::u16string::npos;
    size_t end = n, next = n;
    while (i < n) {
      // The order of these tests matters: comments come first so that a terminator inside one is
      // skipped, and quoted text is jumped over whole so that a ";" in a literal does not split
      // the statement.
      const char16_t c = s[i];
      if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
        while (i < n && s[i] != u'\n') ++i;
      } else if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
        size_t close = s.find(u"*/", i + 2);
        i = close == std::u16string::npos ? n : close + 2;
      } else if (atTerm(i)) {
        end = i;
        next = i + term.size();
        break;
      } else if (c == u'\'' || c == u'"') {
        if (start == std::u16string::npos) start = i;
        // A doubled quote needs no case of its own: in 'it''s' the first part closes at the second
        // quote and the next quote opens a new part at once.
        size_t close = s.find(c, i + 1);
        i = close == std::u16string::npos ? n : close + 1;
      } else {
        if (start == std::u16string::npos && !IsBlank(c)) start = i;
        ++i;
      }
    }
    // The text ran out without a terminator, so the last statement reaches to the end.
    if (i >= n) end = next = n;
    i = next;
    // Nothing but blanks and comments was found, as between the terminators of ";;".
    if (start == std::u16string::npos || start >= end) continue;
    size_t last = end;
    while (last > start && IsBlank(s[last - 1])) --last;
    std::u16string sql = s.substr(start, last - start);
    std::u16string newTerm;
    // The change is consumed here and never reaches the database. After "SET TERM ^ ;" a procedure
    // body may contain ";" until "SET TERM ; ^" restores it.
    if (IsSetTerm(sql, newTerm)) {
      term = newTerm;
      continue;
    }
    TScriptStatement st;
    st.SQL = UnicodeString(sql.c_str(), int(sql.size()));
    st.StartPos = int64_t(start);
    st.EndPos = int64_t(next);
    st.StartLine = lineAt[start];
    st.EndLine = lineAt[next > start ? next - 1 : start];
    out.push_back(std::move(st));
  }
  return out;
}

TUniScript::TUniScript(TComponent* owner) : TComponent(owner), sql_(std::make_unique<TStringList>()) {}

TUniScript::~TUniScript() {
  Destroying();
  // Withdraws the free notification, so the connection keeps no pointer to a destroyed script.
  SetConnection(nullptr);
}

void TUniScript::SetConnection(TUniConnection* c) {
  if (c == connection_) return;
  if (connection_) connection_->RemoveFreeNotification(this);
  connection_ = c;
  if (c) c->FreeNotification(this);
}

void TUniScript::Notification(TComponent* component, System::Classes::TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation == System::Classes::opRemove && component == connection_) connection_ = nullptr;
}

void TUniScript::Execute() { Run(Split(sql_->Text())); }

void TUniScript::ExecuteFile(const UnicodeString& fileName) {
  // Binary mode keeps line ends untranslated; otherwise the byte offsets would drift from the
  // file.
  std::ifstream in(fileName.ToUtf8(), std::ios::binary);
  if (!in) throw EUniError(u"Cannot read the script file '" + fileName + u"'");
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw EUniError(u"Cannot read the script file '" + fileName + u"'");
  // The text and the byte offset of each of its characters.
  std::u16string text;
  std::vector<int64_t> byteAt;
  // A UTF-8 byte order mark is left out of the text but still counts in the offsets.
  size_t i = bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  static const char16_t cp1252[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                      0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    size_t len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    bool ok = len > 0 && i + len <= bytes.size();
    for (size_t k = 1; ok && k < len; ++k) {
      const auto cb = static_cast<unsigned char>(bytes[i + k]);
      ok = (cb & 0xC0) == 0x80;
      cp = (cp << 6) | (cb & 0x3F);
    }
    // Smallest code point for each sequence length: C0 80 decodes to 0, below 0x80, and is refused
    // as overlong.
    static const char32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
    ok = ok && cp >= least[len] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
    // A byte that starts no valid UTF-8 sequence is read alone as Windows-1252, and decoding
    // resumes at the next byte. So E9 followed by a space gives U+00E9.
    if (!ok) {
      byteAt.push_back(int64_t(i));
      text += b >= 0x80 && b < 0xA0 ? cp1252[b - 0x80] : char16_t(b);
      ++i;
      continue;
    }
    if (cp >= 0x10000) {
      // Two entries, because a surrogate pair takes two characters: U+1F600 becomes D83D DE00,
      // both at the same byte.
      byteAt.push_back(int64_t(i));
      byteAt.push_back(int64_t(i));
      text += char16_t(0xD800 + ((cp - 0x10000) >> 10));
      text += char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      byteAt.push_back(int64_t(i));
      text += char16_t(cp);
    }
    i += len;
  }
  // One entry past the last character, since EndPos may equal the text's length.
  byteAt.push_back(int64_t(bytes.size()));
  std::vector<TScriptStatement> statements = Split(UnicodeString(text.c_str(), int(text.size())));
  for (TScriptStatement& st : statements) {
    st.StartPos = byteAt[size_t(st.StartPos)];
    st.EndPos = byteAt[size_t(st.EndPos)];
  }
  Run(statements);
}

void TUniScript::Run(const std::vector<TScriptStatement>& statements) {
  if (!connection_) throw EUniError(u"No connection");
  if (!noPreconnect_) connection_->Connect();
  for (const TScriptStatement& st : statements) {
    current_ = st;
    UnicodeString sql = st.SQL;
    bool omit = false;
    if (beforeExecute_) beforeExecute_(this, sql, omit);
    if (omit) continue;
    try {
      RunStatement(sql);
    } catch (System::Sysutils::Exception& e) {
      // Without a handler the exception goes on to the caller. eaContinue moves to the next
      // statement without the after event; eaAbort ends the script quietly.
      TErrorAction action = eaException;
      if (onError_) onError_(this, &e, sql, action);
      if (action == eaContinue) continue;
      if (action == eaAbort) return;
      throw;
    }
    if (afterExecute_) afterExecute_(this, sql);
  }
}

namespace {

enum class TEndKind { None, Commit, Rollback, CommitRetaining, RollbackRetaining };

// COMMIT or ROLLBACK, with WORK and RETAIN as the script may write them.
TEndKind EndKindOf(const UnicodeString& sql) {
  std::vector<UnicodeString> words;
  UnicodeString word;
  const UnicodeString upper = sql.UpperCase();
  // Runs one step past the end, where a made-up blank flushes the last word.
  for (int i = 1; i <= upper.Length() + 1; ++i) {
    const char16_t c = i <= upper.Length() ? upper[i] : u' ';
    if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') {
      if (!word.IsEmpty()) words.push_back(word);
      word = UnicodeString();
    } else {
      word += c;
    }
  }
  if (words.empty() || words.size() > 3) return TEndKind::None;
  const bool commit = words[0] == u"COMMIT";
  if (!commit && words[0] != u"ROLLBACK") return TEndKind::None;
  size_t at = 1;
  if (at < words.size() && words[at] == u"WORK") ++at;
  const bool retain = at < words.size() && words[at] == u"RETAIN";
  if (retain) ++at;
  // Leftover words mean another statement: "ROLLBACK TO X" stops at "TO" and gives None.
  if (at != words.size()) return TEndKind::None;
  if (commit) return retain ? TEndKind::CommitRetaining : TEndKind::Commit;
  return retain ? TEndKind::RollbackRetaining : TEndKind::Rollback;
}

}  // namespace

void TUniScript::RunStatement(const UnicodeString& sql) {
  // Tested again because an event handler can clear the connection between statements; raised
  // here, the error passes through the error event.
  if (!connection_) throw EUniError(u"No connection");
  // The script ends the connection's transaction itself: what ran before a COMMIT stays,
  // and later statements see the tables it made.
  switch (EndKindOf(sql)) {
    // The qualified name calls TUniConnection's own method, bypassing any override in a derived
    // class.
    case TEndKind::Commit: connection_->TUniConnection::Commit(); return;
    case TEndKind::Rollback: connection_->TUniConnection::Rollback(); return;
    case TEndKind::CommitRetaining: connection_->TUniConnection::CommitRetaining(); return;
    case TEndKind::RollbackRetaining: connection_->TUniConnection::RollbackRetaining(); return;
    case TEndKind::None: break;
  }
  // Tried before Connect, so that a statement handled this way needs no open connection when
  // preconnecting is off.
  if (connection_->ExecuteWithoutConnection(sql)) return;
  connection_->Connect();
  connection_->BeforeStatement();
  std::unique_ptr<TProviderStatement> st = connection_->PrepareStatement(sql);
  st->Execute({});
  // Rows a statement returns are not read; its result is closed at once.
  if (st->ColumnCount() > 0) st->Close();
}

}  // namespace Uni
