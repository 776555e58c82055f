// Helpers on zero-terminated texts, 8-bit (const char*) and wide (const WideChar*) twins.
// A text argument may be null; a null text counts as empty unless a function says otherwise.
#pragma once

#include "platform/rtl/Rtl_dynarray.h"
#include "platform/rtl/Rtl_string.h"

namespace UTL {

using System::WideChar;

// The whole text (leading blanks and a sign allowed) is a base-10 integer / a number with
// "." as decimal point. The value is stored whenever the text is not empty.
bool GetLong(const char* text, long& value);
bool GetLong(const WideChar* text, long& value);
bool GetDouble(const char* text, double& value);
bool GetDouble(const WideChar* text, double& value);

// The leading number of the text as a stream reads it; 0 when there is none.
int ToInt(const char* text);
int ToInt(const WideChar* text);
float ToFloat(const char* text);
float ToFloat(const WideChar* text);

// Digits only, optionally after one sign and between blanks.
bool IsDigitString(const char* text, bool allowSign, bool skipBlanks);
bool IsDigitString(const WideChar* text, bool allowSign, bool skipBlanks);

// Null texts are equal only to null texts.
bool IsEqual(const char* a, const char* b);
bool IsEqual(const WideChar* a, const WideChar* b);
bool IsEqual(const char* a, const char* b, size_t n);
bool IsEqual(const WideChar* a, const WideChar* b, size_t n);
bool IsIEqual(const char* a, const char* b, size_t n);
bool IsIEqual(const WideChar* a, const WideChar* b, size_t n);

// Order by unsigned character code, a prefix first; a null text orders before every text.
bool IsLess(const char* a, const char* b);
bool IsLess(const WideChar* a, const WideChar* b);
bool IsLess(const char* a, const char* b, size_t n);
bool IsLess(const WideChar* a, const WideChar* b, size_t n);

// 0-based index from start (not negative) on; -1 when there is none.
int find_first_of(char c, const char* text, int start);
int find_first_of(WideChar c, const WideChar* text, int start);
int find_first_not_of(char c, const char* text, int start);
int find_first_not_of(WideChar c, const WideChar* text, int start);
int find_first_of2(char c1, char c2, const char* text, int start);
int find_first_of2(WideChar c1, WideChar c2, const WideChar* text, int start);

// The first ":" and the name after it (letters, digits, "_"); true when a name follows.
// Without a colon position is -1 and length 0.
bool FindSQLParam(const char* sql, int& position, int& length);
bool FindSQLParam(const WideChar* sql, int& position, int& length);

// A new array of max(length + 1, minSize) characters with a copy of the text, the rest
// zero; free it with delete[].
char* strnewdup(const char* text, unsigned minSize);
WideChar* strnewdup(const WideChar* text, unsigned minSize);

// Tables of 256 entries by character code: letters, "_", 142, 158, 159 and 192..255
// without 247; the 2 tables also digits.
const bool* GetWordCharsA();
const bool* GetWordChars2A();
const bool* GetWordCharsW();
const bool* GetWordChars2W();

// The first word: start and length; false (length 0) when there is none. 8-bit words
// start with a word character and go on with word characters or digits; wide words start
// with a letter and go on with letters or digits.
bool GetWord(const char* text, unsigned& start, unsigned& length);
bool GetWord(const WideChar* text, unsigned& start, unsigned& length);
bool GetWord(const char* text, unsigned& start, unsigned& length, const bool* chars);
bool GetWord(const char* text, unsigned& start, unsigned& length, const bool* chars, const bool* startChars);

// The span from the first word to the last of up to count words; the number of words in it.
// No word: 0 and start and length untouched.
int GetWords(const char* text, int count, unsigned& start, unsigned& length);
int GetWords(const WideChar* text, int count, unsigned& start, unsigned& length);

// Empty or a number by StrToFloat (current decimal separator). With showMessage a
// non-number is reported in a warning box (when the host's texts are loaded).
bool IsDoubleString(const System::UnicodeString& text, bool showMessage);

}  // namespace UTL

namespace BTL {

// The same array (so two empty ones), or the same bytes.
bool IsEqual(const System::TBytes& a, const System::TBytes& b);

}  // namespace BTL
