/*
 * Turns RTF into plain text with a one-pass scanner, writes text back as RTF, and lets TRichEdit
 * keep the RTF it loaded beside the text it shows. A file load runs through the stream load into
 * SetText or SetRichText, depending on PlainText. SetRichText stores the source together with the
 * text the memo then returns; RtfText compares the current text with that copy to choose between
 * the kept source and a newly built document. Alignment is held in the component and pushed to the
 * Qt widget when it changes and when the widget is initialised.
 */
#include "platform/vcl/Vcl_richedit.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextOption>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Rtl_classes.h"
#include "platform/rtl/Rtl_streams.h"

namespace Vcl::Comctrls {

using System::UnicodeString;
using System::WideChar;

namespace {

// ASCII only, as in RTF control words; a Unicode-aware test would pull a following accented letter
// into the word.
bool IsLetter(WideChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsDigit(WideChar c) { return c >= u'0' && c <= u'9'; }

int HexDigit(WideChar c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// The match is exact and case-sensitive. The scanner asks only about the first control word of a
// group, so the same word further on skips nothing.
bool IsSkippedDestination(const std::u16string& word) {
  static const char16_t* const kWords[] = {u"fonttbl",   u"colortbl",   u"stylesheet", u"info",      u"pict",
                                           u"object",    u"header",     u"footer",     u"headerl",   u"headerr",
                                           u"headerf",   u"footerl",    u"footerr",    u"footerf",   u"themedata",
                                           u"listtable", u"listoverridetable",        u"rsidtbl",   u"generator",
                                           u"latentstyles", u"datastore", u"xmlnstbl", u"colorschememapping",
                                           u"filetbl",   u"revtbl",     u"field",      u"fldinst"};
  for (const char16_t* w : kWords)
    if (word == w) return true;
  return false;
}

// One character of the ANSI code page.
WideChar AnsiChar(int byte) {
  // Decoded as a zero-terminated one-byte string. Whatever does not give exactly one character
  // becomes '?'. UnicodeString counts from 1, so s[1] is the first character.
  const char b[2] = {static_cast<char>(byte), 0};
  UnicodeString s{System::AnsiString(b)};
  return s.Length() == 1 ? s[1] : u'?';
}

}  // namespace

// cur is the state of the open group: '{' saves it and '}' restores it. Inner groups therefore
// inherit the skip flag and the fallback count, and changes made inside a group end with it.
UnicodeString RtfToPlainText(const UnicodeString& rtf) {
  if (rtf.SubString(1, 5) != u"{\\rtf") return rtf;
  struct Group {
    bool skip;
    int uc;
  };
  std::vector<Group> groups;
  Group cur{false, 1};
  std::u16string out;
  const WideChar* p = rtf.c_str();
  const int n = rtf.Length();
  int i = 0;
  int pendingSkip = 0;  // fallback characters still to drop after \uN
  bool firstInGroup = false;
  // Fallback characters are counted off before the skip flag is looked at, so they are used up in
  // skipped groups too.
  auto emit = [&](char16_t c) {
    if (pendingSkip > 0) {
      --pendingSkip;
      return;
    }
    if (!cur.skip) out.push_back(c);
  };
  while (i < n) {
    WideChar c = p[i];
    if (c == u'{') {
      groups.push_back(cur);
      firstInGroup = true;
      // A fallback run does not cross a group boundary, at the opening or the closing brace.
      pendingSkip = 0;
      ++i;
      continue;
    }
    if (c == u'}') {
      if (groups.empty()) break;
      cur = groups.back();
      groups.pop_back();
      if (groups.empty()) break;  // the document's group ends the text
      firstInGroup = false;
      pendingSkip = 0;
      ++i;
      continue;
    }
    bool wasFirst = firstInGroup;
    firstInGroup = false;
    // Raw line breaks only lay out the RTF source; they are not text and do not count as fallback
    // characters.
    if (c == u'\r' || c == u'\n') {
      ++i;
      continue;
    }
    if (c != u'\\') {
      emit(c);
      ++i;
      continue;
    }
    // A control symbol or word.
    if (i + 1 >= n) break;
    WideChar d = p[i + 1];
    if (!IsLetter(d)) {
      i += 2;
      switch (d) {
        case u'\\':
        case u'{':
        case u'}': emit(d); break;
        case u'~': emit(u'\u00A0'); break;
        case u'_': emit(u'-'); break;
        // Marks the rest of this group as skipped, nested groups included, whatever word follows.
        case u'*': cur.skip = true; break;
        case u'\r':
        case u'\n': emit(u'\r'), emit(u'\n'); break;
        case u'\'': {
          // i already stands behind the quote. \'e4 gives 14 * 16 + 4 = 228. If either digit is
          // not hex, only the two characters \' are dropped and what follows is read as text.
          int hi = i < n ? HexDigit(p[i]) : -1, lo = i + 1 < n ? HexDigit(p[i + 1]) : -1;
          if (hi >= 0 && lo >= 0) {
            emit(AnsiChar(hi * 16 + lo));
            i += 2;
          }
          break;
        }
        default: break;  // \- and other symbols show nothing
      }
      continue;
    }
    int j = i + 1;
    std::u16string word;
    while (j < n && IsLetter(p[j])) word.push_back(static_cast<char16_t>(p[j++]));
    bool hasNum = false, neg = false;
    long num = 0;
    // A minus belongs to the word only when a digit follows; otherwise it is text, or the next
    // character to scan.
    if (j < n && p[j] == u'-' && j + 1 < n && IsDigit(p[j + 1])) {
      neg = true;
      ++j;
    }
    while (j < n && IsDigit(p[j])) {
      hasNum = true;
      // Further digits are consumed but no longer added once num reaches 1000000, so it stays
      // below ten million and cannot overflow.
      if (num < 1000000) num = num * 10 + (p[j] - u'0');
      ++j;
    }
    if (neg) num = -num;
    // One space after a control word is its delimiter, not text; a second space would be shown.
    if (j < n && p[j] == u' ') ++j;
    i = j;
    if (word == u"par" || word == u"line") {
      emit(u'\r');
      emit(u'\n');
    } else if (word == u"tab") {
      emit(u'\t');
    } else if (word == u"u" && hasNum) {
      // N is a signed 16-bit number in RTF: -3913 becomes 65536 - 3913 = 61623, which is U+F0B7.
      long v = num < 0 ? num + 65536 : num;
      if (!cur.skip && v >= 0 && v <= 0xFFFF) out.push_back(static_cast<char16_t>(v));
      pendingSkip = cur.uc;
      continue;
    } else if (word == u"uc" && hasNum) {
      cur.uc = num < 0 ? 0 : static_cast<int>(num);
    } else if (word == u"emdash") {
      emit(u'\u2014');
    } else if (word == u"endash") {
      emit(u'\u2013');
    } else if (word == u"bullet") {
      emit(u'\u2022');
    } else if (word == u"lquote") {
      emit(u'\u2018');
    } else if (word == u"rquote") {
      emit(u'\u2019');
    } else if (word == u"ldblquote") {
      emit(u'\u201C');
    } else if (word == u"rdblquote") {
      emit(u'\u201D');
    } else if (wasFirst && IsSkippedDestination(word)) {
      cur.skip = true;
    }
    pendingSkip = 0;
  }
  // The last paragraph mark ends the last line; it adds no empty line.
  if (out.size() >= 2 && out[out.size() - 2] == u'\r' && out.back() == u'\n') out.resize(out.size() - 2);
  return UnicodeString(reinterpret_cast<const WideChar*>(out.data()), static_cast<int>(out.size()));
}

namespace {
const Vcl::Controls::TAnchors kDefaultAnchors = Vcl::Controls::TAnchors() << Vcl::Controls::akLeft << Vcl::Controls::akTop;
}  // namespace

// Default only declares the value for streaming and does not set it. For Alignment and PlainText
// it has to agree with the member initialisers.
void TRichEdit::Publish(System::Typinfo::TPublisher<TRichEdit>& p) {
  p.Prop(u"Align", &TRichEdit::Align, &TRichEdit::SetAlign).Default(Vcl::Controls::alNone);
  p.Prop(u"Alignment", &TRichEdit::Alignment, &TRichEdit::SetAlignment).Default(System::Classes::taLeftJustify);
  p.Prop(u"Anchors", &TRichEdit::Anchors, &TRichEdit::SetAnchors).Default(kDefaultAnchors);
  p.Prop(u"PlainText", &TRichEdit::PlainText, &TRichEdit::SetPlainText).Default(false);
  p.Prop(u"ReadOnly", &TRichEdit::ReadOnly, &TRichEdit::SetReadOnly).Default(false);
  p.Prop(u"Visible", &TRichEdit::Visible, &TRichEdit::SetVisible).Default(true);
}

TRichEdit::TRichEdit(System::Classes::TComponent* owner) : TCustomMemo(owner) {}

// Stored before the push, which reads alignment_. Without a widget the push does nothing, and
// InitWidget applies the value later.
void TRichEdit::SetAlignment(System::Classes::TAlignment a) {
  alignment_ = a;
  PushAlignment();
}

void TRichEdit::SetRichText(const UnicodeString& rtf) {
  UnicodeString plain = RtfToPlainText(rtf);
  // Calls the base version, since the override is the plain-text path and drops the kept RTF.
  TCustomMemo::SetText(plain);
  rtf_ = plain == rtf && rtf.SubString(1, 5) != u"{\\rtf" ? UnicodeString() : rtf;
  // Reads the text back instead of storing plain, so a change the memo itself makes to the text
  // does not look like an edit in RtfText.
  rtfShown_ = GetText();
}

void TRichEdit::SetText(const UnicodeString& text) {
  rtf_ = UnicodeString();
  TCustomMemo::SetText(text);
}

void TRichEdit::LoadFromStream(System::Classes::TStream* stream) {
  const int64_t size = stream->Size() - stream->Position();
  // With nothing left to read the string is empty, and the load goes on to clear the content.
  std::string bytes(size > 0 ? static_cast<size_t>(size) : 0, '\0');
  if (!bytes.empty()) stream->ReadBuffer(bytes.data(), static_cast<int>(bytes.size()));
  UnicodeString text{System::AnsiString(std::string_view(bytes))};
  if (plainText_) {
    SetText(text);
  } else {
    SetRichText(text);
  }
}

void TRichEdit::LoadFromFile(const UnicodeString& fileName) {
  System::Classes::TFileStream stream(fileName, System::Classes::fmOpenRead | System::Classes::fmShareDenyWrite);
  LoadFromStream(&stream);
}

// --- RTF out
namespace {

void AppendUnicode(std::u16string& out, WideChar c) {
  out += u"\\u";
  for (char ch : std::to_string(int(int16_t(c)))) out += char16_t(ch);
  out += u'?';
}

// Text as RTF body: escapes, line ends as \par, tabs as \tab.
std::u16string RtfBody(const std::u16string& text) {
  std::u16string out;
  for (size_t i = 0; i < text.size(); ++i) {
    WideChar c = text[i];
    if (c == u'\\' || c == u'{' || c == u'}') {
      out += u'\\';
      out += c;
    } else if (c == u'\r' || c == u'\n') {
      // CR LF is taken as one line end, so CR LF, a lone CR and a lone LF each give a single \par.
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      out += u"\\par\r\n";
    } else if (c == u'\t') {
      // The trailing space ends the control word; without it, a letter after the tab would become
      // part of the word.
      out += u"\\tab ";
    } else if (c > 0x7F) {
      AppendUnicode(out, c);
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

UnicodeString TRichEdit::RtfText() const {
  if (!rtf_.IsEmpty() && GetText() == rtfShown_) {
    // As loaded; 8-bit characters go out as \uN (in a group of their own fallback count).
    std::u16string out;
    for (WideChar c : rtf_.str()) {
      if (c > 0x7F) {
        out += u"{\\uc1";
        AppendUnicode(out, c);
        out += u'}';
      } else {
        out += c;
      }
    }
    return UnicodeString(out);
  }
  std::u16string out = u"{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil ";
  out += RtfBody(Font()->Name().str());
  out += u";}}\r\n\\viewkind4\\uc1\\pard\\f0\\fs";
  // \fs counts half points: size 10 is written as \fs20.
  for (char ch : std::to_string(Font()->Size() * 2)) out += char16_t(ch);
  // Delimits the number; otherwise a text starting with "5" would turn \fs20 into \fs205.
  out += u' ';
  out += RtfBody(GetText().str());
  out += u"\\par\r\n}\r\n";  // the last paragraph mark ends the text
  return UnicodeString(out);
}
// ---

void TRichEdit::InitWidget() {
  // The base goes first so that the push finds an initialised widget; this is where an alignment
  // set earlier takes effect.
  TCustomMemo::InitWidget();
  PushAlignment();
}

void TRichEdit::PushAlignment() {
  auto* w = dynamic_cast<QPlainTextEdit*>(QtWidget());
  if (!w) return;
  Qt::Alignment a = alignment_ == System::Classes::taCenter       ? Qt::AlignHCenter
                    : alignment_ == System::Classes::taRightJustify ? Qt::AlignRight
                                                                    : Qt::AlignLeft;
  // Changes a copy of the current option and sets it back, which keeps the other settings, such as
  // wrapping and tab stops.
  QTextOption option = w->document()->defaultTextOption();
  option.setAlignment(a);
  w->document()->setDefaultTextOption(option);
}

}  // namespace Vcl::Comctrls
