// The 8-bit twins of the string toolbox (Btl_str_utilitiesw.h) on AnsiString and char.
#pragma once

#include "base/Btl_str_utilitiesw.h"

namespace BTL {

// ---------------------------------------------------------------------------
// Finding.
int CharPos(const char* text, char c);
int Pos(const AnsiString& text, char c);
int Pos_N2(const AnsiString& text, char c);
int Pos(const AnsiString& text, const AnsiString& sub, int start);
int PosIC(const AnsiString& text, const AnsiString& sub);
int CharRPos(const AnsiString& text, char c, int endLimit = -1);
int RPos(const AnsiString& text, const AnsiString& sub, int endLimit = -1);
int RIPos(const AnsiString& text, const AnsiString& sub, int endLimit = -1);
char CharUpperA(char c);

// ---------------------------------------------------------------------------
// Replacing and deleting.
AnsiString ExchangeAll(const AnsiString& text, const AnsiString& oldText, const AnsiString& newText);
AnsiString ExchangeAll(const AnsiString& text, char c, const AnsiString& newText);
AnsiString Exchange1stSubStr(const AnsiString& text, const AnsiString& oldText, const AnsiString& newText,
                             int maxLength = 0);
void Exchange1stSubStrs(System::Classes::TStrings* list, const AnsiString& oldText, const AnsiString& newText,
                        int maxLength = 0);
AnsiString CharReplace(const AnsiString& text, char c, char newChar);
AnsiString DeleteChars(const AnsiString& text, char c);
AnsiString ClearBlanks(const AnsiString& text);

// ---------------------------------------------------------------------------
// Escape sequences and SQL.
AnsiString ApplyEscapeSequences(const AnsiString& text);
AnsiString ApplyEscapeSequences2(const AnsiString& text);
AnsiString InsertEscapeSequences(const AnsiString& text);
AnsiString InsertEscapeSequences2(const AnsiString& text);
AnsiString SQLValueDelim(const AnsiString& text);

// ---------------------------------------------------------------------------
// Quotes, delimited lists and comma text (items narrowed from the list's texts).
bool IsQuotedStr(const AnsiString& text, char quote);
AnsiString ExtractQuotedStr(const AnsiString& text, char quote);
AnsiString GetDelimitedText(System::Classes::TStrings* list, const AnsiString& separator);
AnsiString CommaTextA(System::Classes::TStrings* list, const AnsiString& separator);
AnsiString CommaTextA(System::Classes::TStrings* list);
AnsiString GetDelimitedTextEx(System::Classes::TStrings* list, char delimiter, char quote);
AnsiString LinesToCommaText(const AnsiString& text);
AnsiString AddString(AnsiString& text, const AnsiString& added, const AnsiString& separator);

}  // namespace BTL
