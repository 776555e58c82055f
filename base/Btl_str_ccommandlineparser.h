// Command lines cut into tokens: names and values written as name=value, name = value or
// name value; quoted tokens keep their quotation marks, a doubled mark inside standing for
// one. Values are read as texts, integers, 64-bit integers and truth values.
#pragma once

#include <cstdint>

#include "platform/Platform.h"

namespace BTL {

using System::UnicodeString;

class CCommandLineParser {
 public:
  // caseSensitive false: names also match by SameText.
  explicit CCommandLineParser(bool caseSensitive);
  ~CCommandLineParser();
  // The token list is owned: copies go through Assign.
  CCommandLineParser(const CCommandLineParser&) = delete;
  CCommandLineParser& operator=(const CCommandLineParser&) = delete;

  // Flag, command line and tokens of the other parser.
  void Assign(const CCommandLineParser& other);
  void Parse(const UnicodeString& commandLine);
  // One plain or quoted token starting at the 1-based position; the position after it.
  int ParserArg(const UnicodeString& text, int position);
  int ParserStr(const UnicodeString& text, int position);
  // Appends a token that is not empty.
  void Add(const UnicodeString& token);

  // Index of the name token (a token right after "=" is a value, not a name); -1 when absent.
  int IndexOf(const UnicodeString& name) const;
  bool Find(const UnicodeString& name) const { return IndexOf(name) != -1; }
  // The token after the name (after its "=" when there is one); the value stays unwritten
  // when no token follows. Answers whether the name was found.
  bool Find(const UnicodeString& name, UnicodeString& value, bool unquote) const;
  // The default when the name is absent or its value empty.
  bool Find(const UnicodeString& name, UnicodeString& value, const UnicodeString& def, bool unquote) const;
  bool Find(const UnicodeString& name, int& value, int def) const;
  bool Find(const UnicodeString& name, int64_t& value, int64_t def) const;
  // "TRUE", "FALSE" (any case) or an integer compared with 0; the default otherwise.
  bool Find(const UnicodeString& name, bool& value, bool def) const;

  UnicodeString GetString(const UnicodeString& name, const UnicodeString& def) const;
  int GetInt(const UnicodeString& name, int def) const;
  int64_t GetInt64(const UnicodeString& name, int64_t def) const;
  bool GetBool(const UnicodeString& name, bool def) const;

  // The name token and, after a "=", the "=" and the value.
  void Remove(const UnicodeString& name);

  bool getCaseSensitive() const { return fCaseSensitive; }
  const UnicodeString& getCommandLine() const { return fCommandLine; }
  const System::Classes::TStringList* getTokens() const { return fTokens; }

 private:
  bool fCaseSensitive;
  UnicodeString fCommandLine;
  System::Classes::TStringList* fTokens;
};

}  // namespace BTL
