/*
 * Cuts a command line into a flat list of tokens and answers queries by searching that list
 * afresh. Parse walks the text and hands plain and quoted tokens to ParserArg and ParserStr, which
 * store them through Add and return the position to go on from. IndexOf decides which token counts
 * as a name, the text form of Find picks the value behind it, and the typed forms and getters
 * convert what that form delivers. Before the first Parse the list is empty, so queries give their
 * defaults.
 */
#include "base/Btl_str_ccommandlineparser.h"

#include "base/Btl_str_utilitiesw.h"

namespace BTL {

namespace {
constexpr WideChar kQuote = u'"';
const UnicodeString kEquals(u"=");
}  // namespace

CCommandLineParser::CCommandLineParser(bool caseSensitive)
    : fCaseSensitive(caseSensitive), fTokens(new System::Classes::TStringList()) {
  // IndexOf compares by fCaseSensitive, not by the list's own setting; the constructor and Assign
  // keep the two equal.
  fTokens->SetCaseSensitive(caseSensitive);
}

CCommandLineParser::~CCommandLineParser() { System::TObject::Free(fTokens); }

void CCommandLineParser::Assign(const CCommandLineParser& other) {
  if (&other == this) return;
  fCaseSensitive = other.fCaseSensitive;
  fCommandLine = other.fCommandLine;
  fTokens->Assign(other.fTokens);
  fTokens->SetCaseSensitive(fCaseSensitive);
}

void CCommandLineParser::Parse(const UnicodeString& commandLine) {
  fCommandLine = commandLine;
  fTokens->Clear();
  const int length = commandLine.Length();
  // UnicodeString counts characters from 1, so the last valid position is length itself.
  int position = 1;
  while (position <= length) {
    const WideChar c = commandLine[position];
    if (c == kQuote) {
      position = ParserStr(commandLine, position);
    } else if (c == u'=') {
      Add(kEquals);
      ++position;
    } else if (!System::Character::IsWhiteSpace(c)) {
      // c is no delimiter here, so ParserArg consumes at least one character and the loop
      // advances.
      position = ParserArg(commandLine, position);
    } else {
      ++position;
    }
  }
}

// Stops before a quotation mark, "=" or white space and leaves that character to the caller.
// Called right on one of these it returns the same position, and Add drops the empty token.
int CCommandLineParser::ParserArg(const UnicodeString& text, int position) {
  const int length = text.Length();
  const int start = position;
  while (position <= length) {
    const WideChar c = text[position];
    if (c == kQuote || c == u'=' || System::Character::IsWhiteSpace(c)) break;
    ++position;
  }
  Add(text.SubString(start, position - start));
  return position;
}

// Expects position on the opening mark. The marks at both ends stay in the token, so a quoted "="
// never equals the separator token that IndexOf and Find look for.
int CCommandLineParser::ParserStr(const UnicodeString& text, int position) {
  const int length = text.Length();
  UnicodeString token(kQuote);
  ++position;
  while (position <= length) {
    const WideChar c = text[position++];
    token += c;
    if (c != kQuote) continue;
    // A pair stands for one mark, unless its second mark ends the text.
    if (position < length && text[position] == kQuote) {
      ++position;
      continue;
    }
    break;
  }
  Add(token);
  return position;
}

void CCommandLineParser::Add(const UnicodeString& token) {
  if (!token.IsEmpty()) fTokens->Add(token);
}

int CCommandLineParser::IndexOf(const UnicodeString& name) const {
  const int count = fTokens->Count();
  for (int i = 0; i < count; ++i) {
    const UnicodeString token = fTokens->Strings(i);
    const bool match = token == name || (!fCaseSensitive && System::Sysutils::SameText(token, name));
    if (!match) continue;
    // In a=b b=c the tokens are a, =, b, b, =, c: the b at index 2 follows "=" and is passed over,
    // so the name b is found at 3.
    if (i == 0 || fTokens->Strings(i - 1) != kEquals) return i;
  }
  return -1;
}

bool CCommandLineParser::Find(const UnicodeString& name, UnicodeString& value, bool unquote) const {
  const int index = IndexOf(name);
  if (index == -1) return false;
  const int count = fTokens->Count();
  int valueIndex = index + 1;
  if (valueIndex < count && fTokens->Strings(valueIndex) == kEquals) ++valueIndex;
  if (valueIndex < count) {
    value = fTokens->Strings(valueIndex);
    if (unquote) value = ExtractQuotedStr(value, kQuote);
  }
  return true;
}

bool CCommandLineParser::Find(const UnicodeString& name, UnicodeString& value, const UnicodeString& def,
                              bool unquote) const {
  // A fresh text makes "no value follows" arrive as empty, whatever the caller's variable held
  // before.
  UnicodeString found;
  const bool present = Find(name, found, unquote);
  value = present && !found.IsEmpty() ? found : def;
  return present;
}

bool CCommandLineParser::Find(const UnicodeString& name, int& value, int def) const {
  UnicodeString text;
  const bool present = Find(name, text, true);
  // An absent name leaves text empty, which does not convert, so value receives def in that case
  // too.
  value = System::Sysutils::StrToIntDef(text, def);
  return present;
}

bool CCommandLineParser::Find(const UnicodeString& name, int64_t& value, int64_t def) const {
  UnicodeString text;
  const bool present = Find(name, text, true);
  value = StrToInt64Def(text, def);
  return present;
}

bool CCommandLineParser::Find(const UnicodeString& name, bool& value, bool def) const {
  UnicodeString text;
  const bool present = Find(name, text, true);
  // Upper case lets "True" and "true" match the two words below; other texts go through the
  // integer conversion.
  text = System::Sysutils::AnsiUpperCase(text);
  if (text == u"TRUE")
    value = true;
  else if (text == u"FALSE")
    value = false;
  else
    value = System::Sysutils::StrToIntDef(text, def ? 1 : 0) != 0;
  return present;
}

UnicodeString CCommandLineParser::GetString(const UnicodeString& name, const UnicodeString& def) const {
  UnicodeString value;
  Find(name, value, def, true);
  return value;
}

int CCommandLineParser::GetInt(const UnicodeString& name, int def) const {
  int value = def;
  return Find(name, value, def) ? value : def;
}

int64_t CCommandLineParser::GetInt64(const UnicodeString& name, int64_t def) const {
  int64_t value = def;
  return Find(name, value, def) ? value : def;
}

bool CCommandLineParser::GetBool(const UnicodeString& name, bool def) const {
  bool value = def;
  return Find(name, value, def) ? value : def;
}

void CCommandLineParser::Remove(const UnicodeString& name) {
  const int index = IndexOf(name);
  if (index == -1) return;
  const int count = fTokens->Count();
  if (index + 1 < count && fTokens->Strings(index + 1) == kEquals) {
    // Deletes from the highest index down, so the lower indexes stay valid. For -n = 5 -x the
    // order is 2, 1, 0 and -x remains.
    if (index + 2 < count) fTokens->Delete(index + 2);
    fTokens->Delete(index + 1);
  }
  fTokens->Delete(index);
}

}  // namespace BTL
