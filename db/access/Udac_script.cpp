/*
 * Runs SQL scripts from a string list, a text or a file on one connection, with progress if
 * wanted, and masks quoted PASSWORD values in progress texts and error messages. Each run loads
 * its source, then goes through Prepare, which sets the total and the event handlers, and
 * DoExecute, which runs the script and closes a connection that the run opened itself. Positions
 * count lines for a text and file positions for a file, so fileName_ must be set before the events
 * come. FindPasswords is the one scanner behind all masking.
 */
#include "db/access/Udac_script.h"

#include <string>
#include <vector>

#include "base/Btl_str_utilitiesw.h"
#include "platform/rtl/Rtl_files.h"
#include "platform/textrepo/TextRepo.h"
#include "system/Btl_file_utilities.h"
#include "ui/forms/Btl_busyguards.h"
#include "ui/forms/Btl_progressinfo.h"

namespace UDAC {

namespace {

const char16_t kSection[] = u"ids_DB";
const std::u16string kMask = u"********";

// Marks where an identifier goes on, so OLD_PASSWORD and PASSWORD_HASH don't count as the word
// PASSWORD.
bool IsWordChar(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
         c == u'$';
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f'; }

// A quoted value after the word PASSWORD: where its text starts and ends (inside the quotes;
// doubled quotes inside it), and the value itself.
struct PasswordValue {
  size_t from, to;
  std::u16string value;
};

std::vector<PasswordValue> FindPasswords(const std::u16string& s) {
  std::vector<PasswordValue> found;
  static const std::u16string word = u"PASSWORD";
  for (size_t i = 0; i + word.size() <= s.size(); ++i) {
    // Compares without regard to case: an ASCII capital plus 32 is its small letter, P (80) and p
    // (112).
    size_t k = 0;
    while (k < word.size() && (s[i + k] == word[k] || s[i + k] == word[k] + 32)) ++k;
    if (k < word.size() || (i > 0 && IsWordChar(s[i - 1]))) continue;
    size_t j = i + word.size();
    if (j < s.size() && IsWordChar(s[j])) continue;
    while (j < s.size() && IsBlank(s[j])) ++j;
    if (j >= s.size() || (s[j] != u'\'' && s[j] != u'"')) continue;
    const char16_t quote = s[j];
    // The end is preset to the end of the text, so a value whose quote is never closed runs to
    // there. For 'a''b' the range covers a''b and the value is a'b.
    PasswordValue v{j + 1, s.size(), {}};
    for (size_t p = j + 1; p < s.size(); ++p) {
      if (s[p] != quote) {
        v.value += s[p];
      } else if (p + 1 < s.size() && s[p + 1] == quote) {
        v.value += quote;
        ++p;
      } else {
        v.to = p;
        break;
      }
    }
    // Goes on behind the value, so the word PASSWORD inside a password is not taken for a new one.
    i = v.to;
    found.push_back(std::move(v));
  }
  return found;
}

std::u16string ToU16(const UnicodeString& s) { return std::u16string(s.c_str(), size_t(s.Length())); }
UnicodeString FromU16(const std::u16string& s) { return UnicodeString(s.c_str(), int(s.size())); }

// Every occurrence of the statement's PASSWORD values (as written and as meant) masked.
void MaskIn(UnicodeString& text, const std::vector<PasswordValue>& values, const std::u16string& sql) {
  std::u16string t = ToU16(text);
  bool changed = false;
  for (const PasswordValue& v : values) {
    for (const std::u16string& clear : {sql.substr(v.from, v.to - v.from), v.value}) {
      // An empty text is found at every position, and the loop below would insert masks without
      // end.
      if (clear.empty()) continue;
      // The search goes on behind the inserted mask, so a value that is itself part of the mask
      // can't loop forever.
      for (size_t at = t.find(clear); at != std::u16string::npos; at = t.find(clear, at + kMask.size())) {
        t.replace(at, clear.size(), kMask);
        changed = true;
      }
    }
  }
  if (changed) text = FromU16(t);
}

}  // namespace

UnicodeString CScript::MaskPasswords(const UnicodeString& sql) {
  const std::u16string s = ToU16(sql);
  const std::vector<PasswordValue> values = FindPasswords(s);
  if (values.empty()) return sql;
  std::u16string out;
  size_t at = 0;
  // Copies the text between the values, quotes included: PASSWORD 'abc' becomes PASSWORD
  // '********'. An empty value gets the mask too.
  for (const PasswordValue& v : values) {
    out += s.substr(at, v.from - at);
    out += kMask;
    at = v.to;
  }
  out += s.substr(at);
  return FromU16(out);
}

CScript::CScript(TUniConnection* connection, bool deferConnect, bool showProgress)
    : script_(std::make_unique<TUniScript>(nullptr)), deferConnect_(deferConnect) {
  script_->SetConnection(connection);
  script_->SetOnError(Uni::TOnErrorEvent(this, &CScript::DoErrorEvent));
  if (showProgress) progressInfo_ = BTL::AProgressInfo::Get(true);
}

CScript::~CScript() = default;

void CScript::ExecuteScript(TStrings* lines, const UnicodeString& caption) {
  BTL::CHourGlassCursorSQLWait cursor(true);
  if (lines)
    script_->SQL()->Assign(lines);
  else
    script_->SQL()->Clear();
  Prepare(caption, UnicodeString());
  DoExecute();
}

void CScript::ExecuteScript(const UnicodeString& text, const UnicodeString& caption) {
  BTL::CHourGlassCursorSQLWait cursor(true);
  script_->SQL()->SetText(text);
  Prepare(caption, UnicodeString());
  DoExecute();
}

void CScript::ExecuteScriptFile(const UnicodeString& fileName, const UnicodeString& caption) {
  BTL::CHourGlassCursorSQLWait cursor(true);
  Prepare(caption, fileName);
  DoExecute();
}

void CScript::Prepare(const UnicodeString& caption, const UnicodeString& fileName) {
  // With a deferred connection the script starts unconnected, so it can create its database first.
  script_->SetNoPreconnect(deferConnect_);
  fileName_ = fileName;
  total_ = fileName.IsEmpty() ? int64_t(script_->SQL()->Count()) : int64_t(BTL::GetFileSize(fileName));
  // Handlers of an earlier run are removed when there is no progress to report.
  if (!progressInfo_) {
    script_->SetBeforeExecute({});
    script_->SetAfterExecute({});
    return;
  }
  UnicodeString shown = caption;
  if (shown.IsEmpty())
    shown = fileName.IsEmpty()
                ? I18N_Value(kSection, u"kIDS_SqlScript_Caption_ExecuteScript")
                : I18N_ValueEvalSect(kSection, u"kIDS_SqlScript_Caption_ExecuteScriptFile",
                                     System::Sysutils::ExtractFileName(fileName));
  progressInfo_->Prepare(total_, true, false, shown, UnicodeString(), UnicodeString(), UnicodeString(u"..."), 600);
  script_->SetBeforeExecute(Uni::TBeforeStatementExecuteEvent(this, &CScript::DoBeforeExecute));
  script_->SetAfterExecute(Uni::TAfterStatementExecuteEvent(this, &CScript::DoAfterExecute));
}

void CScript::DoExecute() {
  TUniConnection* connection = script_->Connection();
  // A connection the run opens itself (the script may have created its database) is closed
  // again afterwards, with the run's work committed.
  const bool closeAfter = deferConnect_ && connection && !connection->Connected();
  auto close = [&] {
    if (!closeAfter || !connection->Connected()) return;
    // The qualified call runs the base class's Commit, even if the connection's class overrides
    // it.
    connection->Uni::TUniConnection::Commit();
    connection->Disconnect();
  };
  try {
    // Lives inside the try block, so it ends before the connection is closed, on success and on
    // failure.
    BTL::CProgressInfoStarterModal starter(progressInfo_, 0);
    if (fileName_.IsEmpty())
      script_->Execute();
    else
      script_->ExecuteFile(fileName_);
    if (progressInfo_) progressInfo_->setPosition(total_);
  } catch (...) {
    // After a failure the work done so far is committed as well. An error from closing is dropped,
    // so the throw below passes on the script's own error.
    try {
      close();
    } catch (...) {
      // The script's error goes on; the connection is closed all the same.
      if (closeAfter) connection->Disconnect();
    }
    throw;
  }
  close();
}

void CScript::DoBeforeExecute(TObject*, UnicodeString& sql, bool&) {
  if (!progressInfo_) return;
  progressInfo_->setPosition(fileName_.IsEmpty() ? int64_t(script_->StartLine()) : script_->StartPos());
  // Masked before shortening, so the scan sees the whole statement.
  progressInfo_->setTextLines(BTL::ShrinkString(MaskPasswords(sql), 200, u"..."));
}

void CScript::DoAfterExecute(TObject*, UnicodeString) {
  if (!progressInfo_) return;
  // The added 1 turns the last line's index into a number of lines done: 9 + 1 = 10 of 10.
  progressInfo_->setPosition(fileName_.IsEmpty() ? int64_t(script_->EndLine()) + 1 : script_->EndPos());
}

void CScript::DoErrorEvent(TObject*, Exception* e, UnicodeString sql, TErrorAction& action) {
  // Set first, so the script stops at the error on each of the early returns too.
  action = Uni::eaFail;
  if (!e) return;
  const std::u16string s = ToU16(sql);
  const std::vector<PasswordValue> values = FindPasswords(s);
  if (values.empty()) return;
  MaskIn(e->Message, values, s);
  // The provider's own error travels inside; it was made for this error alone.
  if (auto* uni = dynamic_cast<Uni::EUniError*>(e))
    if (const Exception* inner = uni->InnerError()) MaskIn(const_cast<Exception*>(inner)->Message, values, s);
}

}  // namespace UDAC
