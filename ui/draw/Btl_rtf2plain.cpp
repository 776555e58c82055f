/*
 * Turns RTF into plain text in one pass from left to right. GetPlainText hands text without the
 * RTF prefix back almost as it is and runs a Converter over the rest, which reads one token per
 * step and appends to the result. A stack of groups carries the skip flag and the fallback length,
 * so a closing brace brings the outer group's settings back. Bytes from hexadecimal escapes wait
 * in a buffer until other text, a brace, a code page word or the end sends them through the
 * decoder.
 */
#include "ui/draw/Btl_rtf2plain.h"

#include <memory>
#include <string>
#include <vector>

#include "base/Btl_str_utilitiesw.h"
#include "platform/rtl/Rtl_encoding.h"
#include "platform/rtl/Rtl_exception.h"

namespace BTL {

namespace {

using System::Sysutils::TEncoding;

bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
int HexDigit(char16_t c) {
  if (IsDigit(c)) return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

bool IsDestination(const std::u16string& word) {
  static const char16_t* const kWords[] = {u"fonttbl", u"colortbl", u"stylesheet", u"info", u"pict"};
  for (const char16_t* w : kWords)
    if (word == w) return true;
  return false;
}

class Converter {
 public:
  Converter(const std::u16string& rtf, const UnicodeString& lineBreak, std::u16string& out)
      : s_(rtf), lineBreak_(lineBreak.str()), out_(out) {}

  void Run() {
    while (i_ < s_.size()) Token();
    Flush();
  }

 private:
  struct Group {
    int uc = 1;
    bool skip = false;
  };

  // Text counts only inside a group that is not skipped. Surplus closing braces take depth_ below
  // zero while groups_ stays empty, and back() must not be reached then.
  bool Emitting() const { return depth_ >= 1 && !groups_.empty() && !groups_.back().skip; }
  int Uc() const { return groups_.empty() ? 1 : groups_.back().uc; }

  void Put(const std::u16string& text) {
    if (!Emitting()) return;
    // Pending bytes stand earlier in the document, so they go out before this text.
    Flush();
    out_ += text;
  }
  void Put(char16_t c) { Put(std::u16string(1, c)); }
  void PutByte(unsigned byte) {
    // Bytes are collected rather than decoded one by one because a character may span several: in
    // page 932, 93 and fa together give one.
    if (Emitting()) bytes_ += char(byte);
  }
  // Pending \'hh bytes in the document's code page.
  void Flush() {
    if (bytes_.empty()) return;
    out_ += Encoding()->Decode(bytes_);
    bytes_.clear();
  }
  const TEncoding* Encoding() {
    if (!encoding_) {
      if (codePage_ != 1252) {
        // A page that cannot be had throws and leaves encoding_ null, so the ANSI encoding below
        // takes over. Only the object from GetEncoding goes into owned_.
        try {
          owned_.reset(TEncoding::GetEncoding(codePage_));
          encoding_ = owned_.get();
        } catch (const System::Sysutils::Exception&) {
        }
      }
      if (!encoding_) encoding_ = TEncoding::ANSI();
    }
    return encoding_;
  }

  // A fallback character of \u is skipped instead of being handled.
  bool SkipFallback() {
    if (fallback_ <= 0) return false;
    --fallback_;
    return true;
  }

  // Each path moves i_ on by at least one character, which is what ends the loop in Run.
  void Token() {
    const char16_t c = s_[i_];
    if (c == u'{') {
      ++i_;
      fallback_ = 0;
      Flush();
      ++depth_;
      groups_.push_back(groups_.empty() ? Group{} : groups_.back());
      groupStart_ = true;
      return;
    }
    if (c == u'}') {
      ++i_;
      fallback_ = 0;
      Flush();
      --depth_;
      if (!groups_.empty()) groups_.pop_back();
      groupStart_ = false;
      return;
    }
    // Line ends return before groupStart_ and fallback_ are touched: a destination word after one
    // still counts as first, and none uses up a fallback character.
    if (c == u'\r' || c == u'\n') {
      ++i_;
      return;
    }
    const bool first = groupStart_;
    groupStart_ = false;
    // A backslash as the very last character has nothing to escape and is kept as text.
    if (c != u'\\' || i_ + 1 >= s_.size()) {
      ++i_;
      if (!SkipFallback()) Put(c);
      return;
    }
    const char16_t next = s_[i_ + 1];
    if (next == u'\\' || next == u'{' || next == u'}') {
      i_ += 2;
      if (!SkipFallback()) Put(next);
      return;
    }
    if (next == u'\'' && i_ + 3 < s_.size()) {
      // Up to two hexadecimal digits; what follows them is read on. Without a digit the
      // escape is dropped.
      unsigned v = 0;
      // For \'4} the loop stops at the brace with v = 4, and i_ is left on the brace so that it
      // still closes its group.
      size_t k = i_ + 2;
      while (k < i_ + 4 && HexDigit(s_[k]) >= 0) v = v * 16 + unsigned(HexDigit(s_[k++]));
      const bool any = k > i_ + 2;
      i_ = k;
      // SkipFallback comes first, so an escape without digits also uses up one fallback character.
      if (!SkipFallback() && any) PutByte(v);
      return;
    }
    if (!IsLetter(next)) {
      // A control symbol: \* marks a destination.
      i_ += 2;
      if (SkipFallback()) return;
      if (next == u'*' && first && !groups_.empty()) groups_.back().skip = true;
      return;
    }
    size_t j = i_ + 1;
    while (j < s_.size() && IsLetter(s_[j])) ++j;
    const std::u16string word = s_.substr(i_ + 1, j - i_ - 1);
    bool hasParam = false;
    long param = 0;
    size_t k = j;
    // j moves past the minus only when a digit follows: \li-200 takes -200, while in \tab-x the
    // minus stays behind as text.
    if (k < s_.size() && s_[k] == u'-') ++k;
    if (k < s_.size() && IsDigit(s_[k])) {
      bool negative = s_[j] == u'-';
      while (k < s_.size() && IsDigit(s_[k])) {
        if (param < 1000000000L) param = param * 10 + (s_[k] - u'0');
        ++k;
      }
      if (negative) param = -param;
      hasParam = true;
      j = k;
    }
    // One blank ends the word and is swallowed; a second one is text.
    if (j < s_.size() && s_[j] == u' ') ++j;
    i_ = j;
    // A whole control word, parameter included, counts as a single fallback character.
    if (SkipFallback()) return;
    Word(word, hasParam, param, first);
  }

  void Word(const std::u16string& word, bool hasParam, long param, bool first) {
    if (first && IsDestination(word) && !groups_.empty()) {
      groups_.back().skip = true;
      return;
    }
    if (word == u"par" || word == u"line") {
      Put(lineBreak_);
    } else if (word == u"tab") {
      Put(u'\t');
    } else if (word == u"u" && hasParam) {
      // Codes above 32767 may be written as negative numbers: -3913 + 65536 = 61623, which is
      // 0xF0B7.
      const long code = param < 0 ? param + 65536 : param;
      if (code > 0 && code <= 0xFFFF) Put(char16_t(code));
      // Set even when the code gave no character, so its replacement is dropped as well.
      fallback_ = Uc();
    } else if (word == u"uc" && hasParam) {
      if (!groups_.empty()) groups_.back().uc = param < 0 ? 0 : int(param);
    } else if (word == u"ansicpg" && hasParam) {
      // Bytes still waiting belong to the old page and have to be decoded before encoding_ is
      // reset.
      Flush();
      if (param != codePage_) {
        codePage_ = int(param);
        encoding_ = nullptr;
        owned_.reset();
      }
    }
  }

  // A reference like out_, so both strings have to outlive the Converter.
  const std::u16string& s_;
  const std::u16string lineBreak_;
  std::u16string& out_;
  size_t i_ = 0;
  int depth_ = 0;
  std::vector<Group> groups_;
  bool groupStart_ = false;
  int fallback_ = 0;
  std::string bytes_;
  int codePage_ = 1252;
  const TEncoding* encoding_ = nullptr;
  std::unique_ptr<TEncoding> owned_;
};

bool IsRtf(const UnicodeString& text) { return text.Length() > 5 && text.str().compare(0, 5, u"{\\rtf") == 0; }

}  // namespace

CRTF2Plain::CRTF2Plain(const UnicodeString& rtf, const UnicodeString& lineBreak) : fRtf(rtf), fLineBreak(lineBreak) {}

UnicodeString CRTF2Plain::GetPlainText() {
  if (!IsRtf(fRtf)) {
    if (fLineBreak == u"\n") return ExchangeAll(fRtf, u"\r\n", u"\n");
    return fRtf;
  }
  fResult = UnicodeString();
  Converter(fRtf.str(), fLineBreak, fResult.str()).Run();
  if (fResult == fLineBreak) fResult = UnicodeString();
  return fResult;
}

UnicodeString RTF2Plain(const UnicodeString& rtf) { return CRTF2Plain(rtf, u"\n").GetPlainText(); }

}  // namespace BTL
