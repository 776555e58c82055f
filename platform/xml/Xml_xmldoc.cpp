/*
 * Implements the XML document and node interfaces on top of pugixml. Loading decodes the bytes to
 * UTF-8, parses them in place and then runs Checker, which enforces well-formedness rules the
 * parser leaves open and resolves references. The result lives in a DocState shared by the
 * document and the handles given out, so a handle outlives closing the document. Node objects and
 * lists are built from the tree on first use and kept, so edits must update both the pugixml tree
 * and any list or cached value already made.
 */
#include "platform/xml/Xml_xmldoc.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <new>
#include <sstream>
#include <string_view>
#include <vector>

#include "platform/rtl/Rtl_files.h"

namespace Xml::Xmlintf {

namespace Detail {

// Objects made one after another and destroyed with the arena, in blocks of many.
template <class T>
class Arena {
 public:
  Arena() = default;
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;
  // Slots are raw bytes, so the objects must be destroyed by hand. Blocks before the last are
  // full: 600 objects mean 256, 256 and 88 destructor calls.
  ~Arena() {
    for (size_t c = 0; c < blocks_.size(); ++c) {
      const size_t n = c + 1 < blocks_.size() ? kBlock : used_;
      for (size_t i = 0; i < n; ++i) std::launder(reinterpret_cast<T*>(blocks_[c][i].bytes))->~T();
    }
  }
  template <class... A>
  T* Make(A&&... args) {
    // A full block is never resized; a new one is added. The vector may move its pointers to the
    // blocks, but the objects keep their addresses, which the raw pointers between nodes depend
    // on.
    if (blocks_.empty() || used_ == kBlock) {
      blocks_.emplace_back(new Slot[kBlock]);
      used_ = 0;
    }
    T* made = new (blocks_.back()[used_].bytes) T(std::forward<A>(args)...);
    // Counted after construction, so an object whose constructor threw is not destroyed later.
    ++used_;
    return made;
  }

 private:
  static constexpr size_t kBlock = 256;
  struct Slot {
    alignas(T) unsigned char bytes[sizeof(T)];
  };
  std::vector<std::unique_ptr<Slot[]>> blocks_;
  // Counts the slots taken in the last block only.
  size_t used_ = 0;
};

// A name of a document as UTF-8 and as UnicodeString; for an element name, the attribute
// names last seen on such an element, by position (a guess, checked before use).
struct NameEntry {
  std::string key;
  UnicodeString text;
  // Kept so that Grow can place the entry again without reading the key, and so that most
  // mismatches in Get end at one comparison.
  uint32_t hash;
  std::vector<NameEntry*> attributes;
};

// The names of one document (open addressing).
class NameTable {
 public:
  NameEntry& Get(const char* utf8);

 private:
  void Grow();
  // A deque, because adding at its end leaves existing entries where they are; slots_, the
  // attribute guesses and the nodes' cached names hold pointers to them.
  std::deque<NameEntry> entries_;
  // The size is a power of two, so a mask can replace the division; null marks a free slot.
  std::vector<NameEntry*> slots_;
};

// The parsed document and the node objects handed out for it. Elements made but not (or no
// longer) in the tree live below a hidden holder element that is never serialised nor
// listed, so their handles stay valid. Node objects and lists are made on first use and
// live as long as the document.
struct DocState : std::enable_shared_from_this<DocState> {
  // Declared before doc and therefore destroyed after it: names and values in the tree point into
  // this buffer. It must not be changed or reallocated after the parse.
  std::string text;  // the buffer the tree was parsed in place from
  pugi::xml_document doc;
  // Null until an element is first created or a document element is replaced.
  pugi::xml_node holder;
  // The document's doAttrNull option, copied here because nodes know their state but not the
  // TXMLDocument.
  bool attrNull = true;
  // The object of the current document element, kept so that repeated calls return the same one
  // with its cached lists.
  IXMLNode* rootObject = nullptr;
  Arena<IXMLNode> objects;
  Arena<IXMLNodeList> lists;
  NameTable names;
  std::vector<std::unique_ptr<IXMLNode*[]>> slotBlocks;
  IXMLNode** slotsBlock = nullptr;
  size_t slotsUsed = 0;

  pugi::xml_node Holder() {
    if (!holder) holder = doc.append_child(pugi::node_element);
    return holder;
  }
  // Looks at the first child only, so code that adds a declaration has to put it in front.
  pugi::xml_node Declaration() const {
    pugi::xml_node first = doc.first_child();
    return first.type() == pugi::node_declaration ? first : pugi::xml_node();
  }
  pugi::xml_node Root() const {
    // The holder is an element at top level too, so the type alone would not tell it from the
    // document element.
    for (pugi::xml_node n : doc.children())
      if (n.type() == pugi::node_element && n != holder) return n;
    return {};
  }
  // Climbs to the top and fails on meeting the holder. A holder not yet made is null and matches
  // no ancestor, so the answer is then true.
  bool InTree(pugi::xml_node n) const {
    for (; n; n = n.parent())
      if (n == holder) return false;
    return true;
  }

  // Makes a new object at each call; callers keep the pointer in a list or in rootObject, so that
  // one tree node does not get several objects.
  IXMLNode* Object(pugi::xml_node node, pugi::xml_attribute attribute, IXMLNode* parent) {
    return objects.Make(this, node.internal_object(), attribute.internal_object(), parent);
  }
  IXMLNodeList* List() { return lists.Make(this); }
  // Room for that many node pointers, held until the document goes.
  IXMLNode** Slots(size_t count) {
    constexpr size_t kBlock = 4096;
    // More than 1024 pointers get an allocation of their own, so at most a quarter of a shared
    // block is left over. With 3500 slots used, a request for 1000 opens a new block and leaves
    // 596 unused.
    if (count > kBlock / 4) return slotBlocks.emplace_back(new IXMLNode*[count]).get();
    if (!slotsBlock || slotsUsed + count > kBlock) {
      slotBlocks.emplace_back(new IXMLNode*[kBlock]);
      slotsUsed = 0;
      // Remembered apart from slotBlocks because the newest entry there may be a large single
      // allocation.
      slotsBlock = slotBlocks.back().get();
    }
    IXMLNode** slots = slotsBlock + slotsUsed;
    slotsUsed += count;
    return slots;
  }
  // A handle that keeps the document alive.
  _di_IXMLNode Handle(IXMLNode* node) { return node ? _di_IXMLNode(shared_from_this(), node) : nullptr; }
  _di_IXMLNodeList Handle(IXMLNodeList* list) { return _di_IXMLNodeList(shared_from_this(), list); }
  // The one entry of a name in this document.
  NameEntry& Name(const char* utf8) { return names.Get(utf8); }
  // The entry of the name of an element's attribute at that position; elements of one name
  // mostly carry the same attribute names in the same order.
  NameEntry& AttributeName(NameEntry& element, size_t position, const char* name) {
    // Limits the memory spent on guesses; attributes from position 64 on are looked up by hash.
    constexpr size_t kGuesses = 64;
    std::vector<NameEntry*>& guesses = element.attributes;
    NameEntry* entry = position < guesses.size() ? guesses[position] : nullptr;
    // A wrong guess costs one hash lookup and is replaced. After an element with x, y, another of
    // the same name with just y finds x at position 0 and stores y there.
    if (!entry || std::strcmp(entry->key.c_str(), name) != 0) {
      entry = &Name(name);
      if (position < guesses.size()) guesses[position] = entry;
      else if (position < kGuesses) guesses.push_back(entry);
    }
    return *entry;
  }
};

}  // namespace Detail

namespace {

using Detail::DocState;

UnicodeString FromUtf8(const char* text) {
  // Names and most values are ASCII: widened in place.
  const size_t n = std::strlen(text);
  UnicodeString out;
  out.SetLength(int(n));
  char16_t* d = out.c_str();
  for (size_t i = 0; i < n; ++i) {
    // The first byte above 0x7F abandons the widened part, and the whole text goes through the
    // general conversion, since one character may then take several bytes.
    if (static_cast<unsigned char>(text[i]) >= 0x80) return UnicodeString(System::UTF8String(text));
    d[i] = char16_t(static_cast<unsigned char>(text[i]));
  }
  return out;
}

// Whether the UTF-8 name is the UTF-16 one.
bool NameIs(const char* utf8, std::u16string_view name) {
  size_t i = 0;
  for (; i < name.size(); ++i) {
    const char16_t c = name[i];
    // The characters before i already matched byte for byte, so only the rest needs converting and
    // comparing.
    if (c >= 0x80) return std::string_view(utf8 + i) == System::CodePage::Utf16ToUtf8(name.substr(i));
    if (static_cast<unsigned char>(utf8[i]) != c) return false;
  }
  // The UTF-8 name must end here as well, otherwise "ab" would match "a".
  return utf8[i] == 0;
}

// ---------------------------------------------------------------------------
// Characters and names of XML 1.0 (fifth edition).

constexpr bool IsXmlChar(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

constexpr bool IsNameStartChar(char32_t c) {
  return c == ':' || c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0xD6) ||
         (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
         (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
         (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
         (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

constexpr bool IsNameChar(char32_t c) {
  return IsNameStartChar(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
         (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// Code points of UTF-8 that is known to be valid (made by us).
std::u32string CodePoints(std::string_view utf8) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size();) {
    // The lead byte gives the length and the top bits: C3 A9 has n = 2 and starts with 3, then (3
    // << 6) | 0x29 gives 0xE9.
    unsigned char b = utf8[i];
    int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < n && i + size_t(k) < utf8.size(); ++k) c = (c << 6) | (utf8[i + size_t(k)] & 0x3F);
    out += c;
    i += size_t(n);
  }
  return out;
}

// Bytes that may start a name (1) or continue one (2); bytes above 0x7F start a sequence and
// are looked at as code points.
struct NameBytes {
  uint8_t kind[256] = {};
  constexpr NameBytes() {
    for (int c = 0; c < 128; ++c)
      kind[c] = uint8_t((IsNameStartChar(char32_t(c)) ? 1 : 0) | (IsNameChar(char32_t(c)) ? 2 : 0));
    // Marks bytes the table cannot judge; IsName hands the whole name to IsCodePointName when it
    // meets one.
    for (int c = 128; c < 256; ++c) kind[c] = 4;
  }
};
constexpr NameBytes kNameBytes;

bool IsCodePointName(std::string_view utf8) {
  std::u32string cps = CodePoints(utf8);
  if (cps.empty() || !IsNameStartChar(cps[0])) return false;
  for (char32_t c : cps)
    if (!IsNameChar(c)) return false;
  return true;
}

// A table walk for ASCII names. "a-b" passes; "1a" fails at once, since a digit may continue a
// name but not start one. On a byte above 0x7F the name is checked again from its start by code
// points, so the position reached here does not matter.
bool IsName(std::string_view utf8) {
  if (utf8.empty()) return false;
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  uint8_t k = kNameBytes.kind[p[0]];
  if (!(k & 1)) return (k & 4) && IsCodePointName(utf8);
  for (size_t i = 1; i < utf8.size(); ++i) {
    k = kNameBytes.kind[p[i]];
    if (!(k & 2)) return (k & 4) && IsCodePointName(utf8);
  }
  return true;
}

// Appends a code point as UTF-8 (valid code points only).
void PutUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    // Two bytes carry 5 and 6 bits: U+00E9 becomes C3 A9. The longer forms below add 6 bits per
    // further byte.
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

// UTF-16 to UTF-8 for values to be stored; false for a lone surrogate or a character XML
// does not allow.
bool ToXmlUtf8(const UnicodeString& text, std::string& out) {
  const std::u16string& s = text.str();
  out.clear();
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 >= s.size() || s[i + 1] < 0xDC00 || s[i + 1] > 0xDFFF) return false;
      // Each half carries 10 bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra
      // step of i passes the low half.
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return false;
    }
    if (!IsXmlChar(c)) return false;
    PutUtf8(out, c);
  }
  return true;
}

// Returns the name as UTF-8 or throws. Callers run it before they touch the tree, so a bad name
// leaves the document unchanged.
std::string CheckedName(const UnicodeString& name) {
  std::string utf8;
  if (!ToXmlUtf8(name, utf8) || !IsName(utf8)) throw EXMLDocError(u"Invalid XML name: \"" + name + u"\"");
  return utf8;
}

// Rejects lone surrogates and most control characters, which could not be written as XML even as
// references. An empty value passes.
std::string CheckedValue(const UnicodeString& value) {
  std::string utf8;
  if (!ToXmlUtf8(value, utf8)) throw EXMLDocError(u"The value holds a character XML cannot carry");
  return utf8;
}

// ---------------------------------------------------------------------------
// Decoding the bytes of a document.

struct Position {
  int line = 1;
  int column = 1;
};

// Line and column (in characters) of a byte offset of UTF-8 text; CR LF and CR count as one break.
Position PositionOf(std::string_view utf8, size_t offset) {
  Position p;
  // An error at or past the end of the text is reported at its last position.
  if (offset > utf8.size()) offset = utf8.size();
  for (size_t i = 0; i < offset; ++i) {
    unsigned char b = utf8[i];
    if (b == '\n' || (b == '\r' && (i + 1 >= utf8.size() || utf8[i + 1] != '\n'))) {
      ++p.line;
      p.column = 1;
    } else if (b != '\r' && (b & 0xC0) != 0x80) {
      // Bytes 10xxxxxx continue a character and do not move the column.
      ++p.column;
    }
  }
  return p;
}

// Turns a byte offset into line and column and throws, so code after a call never runs. The text
// needs to be right only up to the offset; the decoders pass just what they have decoded so far.
[[noreturn]] void Fail(const std::string& reason, std::string_view utf8, size_t offset) {
  Position p = PositionOf(utf8, offset);
  throw EDOMParseError(FromUtf8(reason.c_str()), p.line, p.column);
}

// Works on ASCII letters and does not depend on the locale.
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

// The encoding pseudo-attribute of a declaration at the start of ASCII-compatible bytes.
std::string DeclaredEncoding(std::string_view bytes) {
  // An empty result means that no encoding could be read; DecodeDocument then takes the bytes as
  // UTF-8. A malformed declaration is not reported here, as Checker does that after the parse.
  if (bytes.size() < 6 || bytes.substr(0, 5) != "<?xml") return {};
  char after = bytes[5];
  if (after != ' ' && after != '\t' && after != '\r' && after != '\n') return {};
  size_t end = bytes.find("?>");
  // Cuts at the end of the declaration, so the word "encoding" later in the document is not taken
  // for the attribute.
  std::string_view decl = bytes.substr(0, end == std::string_view::npos ? bytes.size() : end);
  size_t at = decl.find("encoding");
  if (at == std::string_view::npos) return {};
  // Steps over the eight letters of "encoding".
  size_t i = at + 8;
  while (i < decl.size() && (decl[i] == ' ' || decl[i] == '\t' || decl[i] == '\r' || decl[i] == '\n')) ++i;
  if (i >= decl.size() || decl[i] != '=') return {};
  ++i;
  while (i < decl.size() && (decl[i] == ' ' || decl[i] == '\t' || decl[i] == '\r' || decl[i] == '\n')) ++i;
  if (i >= decl.size() || (decl[i] != '"' && decl[i] != '\'')) return {};
  char quote = decl[i++];
  // The value must close with the same quote that opened it.
  size_t close = decl.find(quote, i);
  if (close == std::string_view::npos) return {};
  return std::string(decl.substr(i, close - i));
}


void PutChecked(std::string& out, char32_t c) {
  if (!IsXmlChar(c)) {
    char hex[16];
    snprintf(hex, sizeof hex, "U+%04X", unsigned(c));
    // What has been decoded so far ends just before the bad character, so its length is the
    // character's offset.
    Fail(std::string("Invalid character ") + hex + " in the document", out, out.size());
  }
  PutUtf8(out, c);
}

// The bytes checked as UTF-8; `ascii`, when given, tells whether all of them are ASCII.
std::string DecodeUtf8(std::string_view bytes, bool* ascii = nullptr) {
  std::string out;
  bool high = false;
  out.reserve(bytes.size() + 1);  // and the parser's terminating NUL
  auto plain = [](unsigned char b) { return (b >= 0x20 && b < 0x80) || b == '\n' || b == '\t' || b == '\r'; };
  for (size_t i = 0; i < bytes.size();) {
    unsigned char b = bytes[i];
    if (plain(b)) {
      // A run of printable ASCII and line breaks is copied as it stands; eight bytes at a
      // time while none is a control character or above 0x7F.
      size_t end = i + 1;
      for (;;) {
        while (end + 8 <= bytes.size()) {
          uint64_t w;
          std::memcpy(&w, bytes.data() + end, 8);
          // Tests eight bytes with two masks: high finds bytes from 0x80 up, low finds bytes below
          // 0x20. For 0x0A the subtraction gives 0xEA, whose top bit survives; for 'A' it gives
          // 0x21, whose top bit is clear. memcpy is used because the position need not be aligned.
          const uint64_t high = w & 0x8080808080808080ULL;
          const uint64_t low = (w - 0x2020202020202020ULL) & ~w & 0x8080808080808080ULL;
          if (high | low) break;
          end += 8;
        }
        // Tabs and line breaks stop the wide loop too, as they lie below 0x20; they pass here one
        // at a time and the wide loop resumes behind them.
        if (end >= bytes.size() || !plain(static_cast<unsigned char>(bytes[end]))) break;
        ++end;
      }
      out.append(bytes.substr(i, end - i));
      i = end;
      continue;
    }
    int n;
    char32_t c;
    high = high || b >= 0x80;
    // The plain characters were taken above, so what arrives here is a control character, which
    // PutChecked refuses.
    if (b < 0x80) {
      n = 1;
      c = b;
    } else if (b >= 0xC2 && b <= 0xDF) {
      n = 2;
      c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      n = 3;
      c = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      n = 4;
      c = b & 0x07;
    } else {
      Fail("Invalid byte for the encoding UTF-8", out, out.size());
    }
    // The sequence would run past the end of the input.
    if (i + size_t(n) > bytes.size()) Fail("Invalid byte for the encoding UTF-8", out, out.size());
    for (int k = 1; k < n; ++k) {
      unsigned char t = bytes[i + size_t(k)];
      if ((t & 0xC0) != 0x80) Fail("Invalid byte for the encoding UTF-8", out, out.size());
      c = (c << 6) | (t & 0x3F);
    }
    // Refuses overlong forms, surrogates and values above 0x10FFFF: E0 80 80 would decode to 0 and
    // F4 90 80 80 to 0x110000. Two-byte forms need no test, because a lead byte from C2 on gives
    // at least 0x80.
    if ((n == 3 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))) || (n == 4 && (c < 0x10000 || c > 0x10FFFF)))
      Fail("Invalid byte for the encoding UTF-8", out, out.size());
    PutChecked(out, c);
    i += size_t(n);
  }
  if (ascii) *ascii = !high;
  return out;
}

std::string DecodeUtf16(std::string_view bytes, bool bigEndian) {
  if (bytes.size() % 2) Fail("Invalid byte for the encoding UTF-16", std::string(), 0);
  std::string out;
  out.reserve(bytes.size());
  // Reads one code unit; i is a byte offset and must leave two bytes.
  auto unit = [&](size_t i) {
    unsigned char a = bytes[i], b = bytes[i + 1];
    return bigEndian ? char32_t((a << 8) | b) : char32_t((b << 8) | a);
  };
  for (size_t i = 0; i < bytes.size(); i += 2) {
    char32_t c = unit(i);
    if (c >= 0xD800 && c <= 0xDBFF) {
      // A high surrogate needs two more bytes after its own two. The loop then adds 2 again on top
      // of the step below, so the pair takes four bytes.
      if (i + 4 > bytes.size()) Fail("Invalid byte for the encoding UTF-16", out, out.size());
      char32_t low = unit(i + 2);
      if (low < 0xDC00 || low > 0xDFFF) Fail("Invalid byte for the encoding UTF-16", out, out.size());
      c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      Fail("Invalid byte for the encoding UTF-16", out, out.size());
    }
    PutChecked(out, c);
  }
  return out;
}

std::string DecodeSingleByte(std::string_view bytes, bool cp1252) {
  std::string out;
  // Characters above 0x7F grow to two or more bytes; a quarter extra spares most texts a second
  // allocation.
  out.reserve(bytes.size() + bytes.size() / 4);
  for (unsigned char b : bytes)
    PutChecked(out, cp1252 ? char32_t(System::CodePage::AnsiToWide(b)) : char32_t(b));
  return out;
}

// The document as UTF-8: by byte-order mark, else by the declared encoding, else UTF-8.
// `ascii`, when given, is set when the text is known to hold ASCII only.
std::string DecodeDocument(std::string_view bytes, bool* ascii = nullptr) {
  // Stays false for UTF-16 and the single-byte encodings, even if their text is plain ASCII; names
  // are then checked once more, which costs time but changes no result.
  if (ascii) *ascii = false;
  auto starts = [&](std::string_view p) { return bytes.substr(0, p.size()) == p; };
  if (starts("\xEF\xBB\xBF")) return DecodeUtf8(bytes.substr(3), ascii);
  if (starts("\xFF\xFE")) return DecodeUtf16(bytes.substr(2), false);
  if (starts("\xFE\xFF")) return DecodeUtf16(bytes.substr(2), true);
  // UTF-16 without a byte-order mark shows itself by how "<?" is stored. The length 4 is given
  // because a plain literal would end at its first NUL.
  if (starts(std::string_view("<\0?\0", 4))) return DecodeUtf16(bytes, false);
  if (starts(std::string_view("\0<\0?", 4))) return DecodeUtf16(bytes, true);
  const std::string encoding = Lower(DeclaredEncoding(bytes));
  if (encoding == "iso-8859-1" || encoding == "latin1") return DecodeSingleByte(bytes, false);
  if (encoding == "windows-1252" || encoding == "cp1252") return DecodeSingleByte(bytes, true);
  // Real UTF-16 was caught by the tests above; a declaration readable byte by byte contradicts the
  // name it gives.
  if (encoding == "utf-16")
    Fail("The document is not in the encoding UTF-16 that its declaration names", std::string(), 0);
  // Also taken for other declared names, so their bytes must be valid UTF-8.
  return DecodeUtf8(bytes, ascii);
}

// A value of the declaration: 0 version "1.n", 1 an encoding name, 2 "yes" or "no".
bool IsDeclValue(int k, std::string_view value) {
  // At least one digit must follow the point: "1.0" passes, "1." does not.
  if (k == 0)
    return value.size() >= 3 && value.substr(0, 2) == "1." &&
           value.find_first_not_of("0123456789", 2) == std::string_view::npos;
  if (k == 1)
    return !value.empty() && ((value[0] >= 'A' && value[0] <= 'Z') || (value[0] >= 'a' && value[0] <= 'z')) &&
           value.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._-") ==
               std::string_view::npos;
  return value == "yes" || value == "no";
}

// ---------------------------------------------------------------------------
// Well-formedness that pugixml leaves to its caller, and references.

class Checker {
 public:
  // The document's bytes as given and their decoded text before the parse (which changes
  // the buffer in place): positions are counted in a fresh decoding when a check fails.
  // pugixml reads ASCII names by XML's rules: with ASCII text only, element and attribute
  // names need no check of their own.
  Checker(std::string_view bytes, size_t textSize, bool startsWithDeclaration, bool asciiText)
      : bytes_(bytes), size_(textSize), startsWithDeclaration_(startsWithDeclaration), checkNames_(!asciiText) {}

  // Checks the top level in order: an optional declaration first, then exactly one element, with
  // comments and processing instructions around it. The first violation throws, so the tree is
  // usable only after a normal return.
  void Document(pugi::xml_document& doc) {
    // An element's debug offset is that of its name, so subtracting it from the name's address
    // gives the start of the parsed buffer. This has to precede the checks, which turn pointers
    // into offsets through base_.
    for (pugi::xml_node n : doc.children())
      if (n.type() == pugi::node_element && n.offset_debug() >= 0) base_ = n.name() - n.offset_debug();
    int elements = 0;
    bool first = true;
    for (pugi::xml_node n : doc.children()) {
      switch (n.type()) {
        case pugi::node_declaration:
          // Being the first node is not enough: the parser drops leading white space, so the flag
          // taken from the text decides whether anything stood before the declaration.
          if (!first || !StartsWithDeclaration())
            Fail("The XML declaration is allowed only at the start of the document", n);
          Declaration(n);
          break;
        case pugi::node_doctype:
          Fail("A document type declaration is not allowed", n);
        case pugi::node_pcdata:
        case pugi::node_cdata:
          Fail("Text is not allowed outside the document element", n);
        case pugi::node_element:
          if (++elements > 1) Fail("Only one top level element is allowed", n);
          Tree(n);
          break;
        default:
          Content(n);
          break;
      }
      first = false;
    }
    // Nothing marks the place where the element is missing, so the end of the text is reported.
    if (elements == 0) Fail("The document has no document element", size_);
  }

 private:
  bool StartsWithDeclaration() const { return startsWithDeclaration_; }

  size_t Offset(pugi::xml_node n) const {
    ptrdiff_t o = n.offset_debug();
    // A negative offset means that pugixml cannot tell; the start of the document is reported
    // instead.
    return o < 0 ? 0 : size_t(o);
  }
  // Offset of a text that still lies in the parser's copy of the document (names and raw
  // values do until they are replaced); the fallback otherwise.
  size_t Offset(const char* p, size_t fallback) const {
    if (base_ && p >= base_ && p <= base_ + size_) return size_t(p - base_);
    return fallback;
  }
  [[noreturn]] void Fail(const std::string& reason, pugi::xml_node n) const { Fail(reason, Offset(n)); }
  [[noreturn]] void Fail(const std::string& reason, size_t offset) const {
    Xmlintf::Fail(reason, DecodeDocument(bytes_), offset);
  }

  void Declaration(pugi::xml_node n) {
    if (std::string_view(n.name()) != "xml") Fail("Invalid XML declaration", n);
    const char* names[] = {"version", "encoding", "standalone"};
    int next = 0;
    bool any = false;
    for (pugi::xml_attribute a : n.attributes()) {
      std::string_view name = a.name(), value = a.value();
      // The search starts behind the last name found, so order and duplicates are checked
      // together. After version and standalone, next is 3 and a following encoding fails; version
      // then standalone passes.
      int k = next;
      while (k < 3 && name != names[k]) ++k;
      if (k == 3 || (!any && k != 0)) Fail("Invalid XML declaration", n);
      any = true;
      next = k + 1;
      if (!IsDeclValue(k, value)) Fail("Invalid XML declaration", n);
    }
    if (!any) Fail("Invalid XML declaration", n);
  }

  // An element and everything below it, without recursion.
  void Tree(pugi::xml_node root) {
    pugi::xml_node n = root;
    while (n) {
      if (n.type() == pugi::node_element) Element(n);
      else Content(n);
      // Children come before siblings, so errors are found in document order. Keeping no stack
      // means that deep nesting cannot exhaust it.
      if (n.type() == pugi::node_element && n.first_child()) {
        n = n.first_child();
        continue;
      }
      while (n && n != root && !n.next_sibling()) n = n.parent();
      // Climbing back to the root ends the walk; the root's own siblings are left to Document.
      if (!n || n == root) break;
      n = n.next_sibling();
    }
  }

  void Element(pugi::xml_node n) {
    if (checkNames_ && !IsName(n.name())) Fail("Invalid element name", n);
    // Names seen so far, for the duplicate test; elements have few attributes.
    constexpr size_t kFew = 32;
    const char* seen[kFew];
    size_t seenSize[kFew];
    size_t count = 0;
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
      // A lambda, so the offset is worked out only when a check fails.
      auto at = [&] { return Offset(a.name(), Offset(n)); };
      const std::string_view name = a.name();
      if (checkNames_ && !IsName(name)) Fail("Invalid attribute name", at());
      // The first 32 names are compared from local arrays, size first. Later ones walk the
      // attribute list again, which is slower but has no upper limit.
      if (count < kFew) {
        for (size_t k = 0; k < count; ++k)
          if (seenSize[k] == name.size() && std::memcmp(seen[k], name.data(), name.size()) == 0)
            Fail(std::string("Duplicate attribute \"") + a.name() + "\"", at());
        seen[count] = name.data();
        seenSize[count++] = name.size();
      } else {
        for (pugi::xml_attribute b = n.first_attribute(); b != a; b = b.next_attribute())
          if (name == b.name()) Fail(std::string("Duplicate attribute \"") + a.name() + "\"", at());
      }
      const char* raw = a.value();
      const char* special = raw + std::strcspn(raw, "<&");
      // Most values hold neither character and stay in the parsed buffer without a copy.
      if (!*special) continue;
      // Must run on the raw value: after unescaping, a permitted "&lt;" could not be told from a
      // bare '<'.
      if (const char* lt = std::strchr(special, '<'))
        Fail("The character '<' is not allowed in an attribute value", Offset(lt, at()));
      a.set_value(Unescape(raw, at()).c_str());
    }
  }

  void Content(pugi::xml_node n) {
    switch (n.type()) {
      case pugi::node_pcdata: {
        std::string_view raw = n.value();
        // Tested before references are resolved, so "]]&gt;" is still accepted.
        const size_t end = raw.find("]]>");
        if (end != std::string_view::npos)
          Fail("The text \"]]>\" is not allowed in content", Offset(raw.data() + end, Offset(n)));
        if (raw.find('&') != std::string_view::npos) n.set_value(Unescape(raw, Offset(n)).c_str());
        break;
      }
      case pugi::node_comment: {
        std::string_view value = n.value();
        // A final '-' would make the comment end in "--->", which XML forbids as well.
        if (value.find("--") != std::string_view::npos || (!value.empty() && value.back() == '-'))
          Fail("The text \"--\" is not allowed in a comment", n);
        break;
      }
      case pugi::node_pi:
        // The name is checked even for ASCII text, and "xml" is reserved in any mix of case.
        if (!IsName(n.name()) || Lower(n.name()) == "xml") Fail("Invalid processing instruction", n);
        break;
      case pugi::node_declaration:
        Fail("The XML declaration is allowed only at the start of the document", n);
      case pugi::node_doctype:
        Fail("A document type declaration is not allowed", n);
      default:
        break;
    }
  }

  // The predefined entities and character references; anything else fails.
  std::string Unescape(std::string_view raw, size_t fallback) const {
    std::string out;
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] != '&') {
        out += raw[i];
        continue;
      }
      size_t end = raw.find(';', i);
      if (end == std::string_view::npos) Fail("The character '&' must start a reference", Offset(raw.data() + i, fallback));
      std::string_view ref = raw.substr(i + 1, end - i - 1);
      if (ref == "lt") out += '<';
      else if (ref == "gt") out += '>';
      else if (ref == "amp") out += '&';
      else if (ref == "apos") out += '\'';
      else if (ref == "quot") out += '"';
      else if (!ref.empty() && ref[0] == '#') {
        bool hex = ref.size() > 1 && ref[1] == 'x';
        std::string_view digits = ref.substr(hex ? 2 : 1);
        // Eight digits at most keep the number within 32 bits: "ffffffff" still fits, so stoul
        // neither throws nor loses bits. "&#x41;" leaves the digits "41", which give 'A'.
        if (digits.empty() || digits.size() > 8 ||
            digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") != std::string_view::npos)
          Fail("Invalid character reference", Offset(raw.data() + i, fallback));
        char32_t c = char32_t(std::stoul(std::string(digits), nullptr, hex ? 16 : 10));
        // The range check comes after conversion, so "&#0;" and surrogates written as references
        // fail here.
        if (!IsXmlChar(c)) Fail("The character reference names a character XML does not allow", Offset(raw.data() + i, fallback));
        PutUtf8(out, c);
      } else if (IsName(ref)) {
        Fail("Reference to undefined entity \"" + std::string(ref) + "\"", Offset(raw.data() + i, fallback));
      } else {
        Fail("The character '&' must start a reference", Offset(raw.data() + i, fallback));
      }
      // Continues at the ';', which the loop's own step then passes. The output is not scanned
      // again, so "&amp;lt;" yields the text "&lt;".
      i = end;
    }
    return out;
  }

  std::string_view bytes_;
  size_t size_ = 0;
  bool startsWithDeclaration_ = false;
  bool checkNames_ = true;
  // Null when no top-level element gave an address; offsets then come from the fallback.
  const char* base_ = nullptr;
};

// Fills a fresh DocState or throws. Everything needed from the untouched text (size, declaration
// flag, ASCII flag) is taken before the parse, which overwrites the buffer.
void Parse(DocState& state, std::string_view bytes) {
  bool ascii = false;
  state.text = DecodeDocument(bytes, &ascii);
  const std::string& text = state.text;
  const bool declaration = text.size() > 5 && text.compare(0, 5, "<?xml") == 0 &&
                           (text[5] == ' ' || text[5] == '\t' || text[5] == '\r' || text[5] == '\n' || text[5] == '?');
  const size_t size = text.size();
  // Comments, processing instructions, the declaration and the doctype are kept so that Checker
  // sees them; pugixml would otherwise drop them unnoticed. Resolving references is left out,
  // because Checker must see the raw text first. parse_fragment lets a document without an element
  // through, so that Checker words the error.
  const unsigned flags = pugi::parse_cdata | pugi::parse_comments | pugi::parse_pi | pugi::parse_declaration |
                         pugi::parse_doctype | pugi::parse_eol | pugi::parse_wconv_attribute | pugi::parse_fragment;
  // Parsed with its terminating NUL, as a copying load would: the parser sets the last unit
  // of the buffer aside.
  state.text.push_back('\0');
  pugi::xml_parse_result result =
      state.doc.load_buffer_inplace(state.text.data(), size + 1, flags, pugi::encoding_utf8);
  // Decodes the bytes again, since the buffer no longer holds the original text to count lines in.
  if (!result) Fail(result.description(), DecodeDocument(bytes), size_t(result.offset));
  Checker(bytes, size, declaration, ascii).Document(state.doc);
}


}  // namespace

EDOMParseError::EDOMParseError(const UnicodeString& reason, int line, int linePos)
    : EXMLDocError(reason + u" (line " + UnicodeString(line) + u", column " + UnicodeString(linePos) + u")"),
      reason_(reason),
      line_(line),
      linePos_(linePos) {}

// ---------------------------------------------------------------------------
// IXMLNode

Detail::NameEntry& Detail::NameTable::Get(const char* utf8) {
  // FNV-1a; the same pass finds the length of the name.
  uint32_t hash = 2166136261u;
  size_t n = 0;
  for (; utf8[n]; ++n) hash = (hash ^ static_cast<unsigned char>(utf8[n])) * 16777619u;
  // Grows before searching so that at least half of the slots stay free, which guarantees that the
  // loop below meets an empty one. A table of 64 slots holds up to 32 names; with 32 stored, the
  // next call doubles it even if the name is known.
  if ((entries_.size() + 1) * 2 > slots_.size()) Grow();
  const size_t mask = slots_.size() - 1;
  // Linear probing: a taken slot with another name leads to the next, wrapping at the end.
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    NameEntry*& slot = slots_[i];
    if (!slot) {
      slot = &entries_.emplace_back(NameEntry{std::string(utf8, n), FromUtf8(utf8), hash, {}});
      return *slot;
    }
    if (slot->hash == hash && slot->key.size() == n && std::memcmp(slot->key.data(), utf8, n) == 0) return *slot;
  }
}

// Starts at 64 slots and doubles. Stored names differ from one another, so a free slot is enough
// and no keys are compared. Entries stay put; only the pointers to them are rearranged.
void Detail::NameTable::Grow() {
  std::vector<NameEntry*> slots(slots_.empty() ? 64 : slots_.size() * 2, nullptr);
  const size_t mask = slots.size() - 1;
  for (NameEntry& e : entries_) {
    size_t i = e.hash & mask;
    while (slots[i]) i = (i + 1) & mask;
    slots[i] = &e;
  }
  slots_.swap(slots);
}

// An attribute object carries its owning element in node_ too, so attribute_ being set is what
// marks it as an attribute. The pointers are not owned; the state outlives the objects in its
// arena.
IXMLNode::IXMLNode(Detail::DocState* state, pugi::xml_node_struct* node, pugi::xml_attribute_struct* attribute,
                   IXMLNode* parent)
    : state_(state), node_(node), attribute_(attribute), parent_(parent) {}
IXMLNode::~IXMLNode() = default;

TNodeType IXMLNode::NodeType() const {
  // Must come first: node_ would report the owning element's type.
  if (attribute_) return ntAttribute;
  switch (pugi::xml_node(node_).type()) {
    case pugi::node_element: return ntElement;
    case pugi::node_pcdata: return ntText;
    case pugi::node_cdata: return ntCData;
    case pugi::node_comment: return ntComment;
    case pugi::node_pi:
    case pugi::node_declaration: return ntProcessingInstr;
    case pugi::node_doctype: return ntDocType;
    case pugi::node_document: return ntDocument;
    default: return ntReserved;
  }
}

UnicodeString IXMLNode::NodeName() const { return NodeNameText(); }

const UnicodeString& IXMLNode::NodeNameText() const {
  static const UnicodeString kText(u"#text"), kCData(u"#cdata-section"), kComment(u"#comment"),
      kDocument(u"#document");
  switch (NodeType()) {
    case ntText: return kText;
    case ntCData: return kCData;
    case ntComment: return kComment;
    case ntDocument: return kDocument;
    default:
      // Looked up once and then cached. The pointer stays good because table entries do not move
      // and live as long as the document.
      if (!name_)
        name_ = &state_->Name(attribute_ ? pugi::xml_attribute(attribute_).name() : pugi::xml_node(node_).name());
      return name_->text;
  }
}

// The value of an attribute or content node, the text content of an element; made once.
const UnicodeString& IXMLNode::Value() const {
  // SetAttribute clears hasValue_ when it changes a value, so the cached string is made again
  // here.
  if (hasValue_) return value_;
  if (attribute_) {
    value_ = FromUtf8(pugi::xml_attribute(attribute_).value());
  } else if (NodeType() != ntElement) {
    value_ = FromUtf8(pugi::xml_node(node_).value());
  } else {
    std::string text;
    pugi::xml_node root(node_), n = root.first_child();
    // Joins text and CDATA of all depths in document order and leaves out comments:
    // <a>x<b>y</b>z</a> gives "xyz".
    while (n) {
      if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) text += n.value();
      if (n.type() == pugi::node_element && n.first_child()) {
        n = n.first_child();
        continue;
      }
      while (n && n != root && !n.next_sibling()) n = n.parent();
      if (!n || n == root) break;
      n = n.next_sibling();
    }
    value_ = FromUtf8(text.c_str());
  }
  hasValue_ = true;
  return value_;
}

Variant IXMLNode::NodeValue() const {
  switch (NodeType()) {
    case ntAttribute:
    case ntText:
    case ntCData:
    case ntComment:
    case ntProcessingInstr: return Variant(Value());
    // Elements and the document have no value of their own, so callers get Null and must use Text
    // for an element's content.
    default: return Variant::Null();
  }
}

// An element's text content cannot change once parsed: new children are empty elements.
UnicodeString IXMLNode::Text() const {
  switch (NodeType()) {
    case ntAttribute:
    case ntText:
    case ntCData:
    case ntComment:
    case ntProcessingInstr:
    case ntElement: return Value();
    default: return UnicodeString();
  }
}

// An attribute's parent is its element. The document element and elements fresh from CreateElement
// have none and give a null handle.
_di_IXMLNode IXMLNode::ParentNode() const { return state_->Handle(parent_); }

// Builds the whole list at first use and returns the same one afterwards, so a child keeps its
// object and handles to it stay the same. AddChild and SetDocumentElement keep the list in step
// with the tree. An attribute gets an empty list.
IXMLNodeList& IXMLNode::Children() const {
  if (!children_) {
    children_ = state_->List();
    if (!attribute_) {
      auto self = const_cast<IXMLNode*>(this);
      // Counting first lets Reserve take exactly the room needed, since slots given up by growing
      // are not reused.
      size_t count = 0;
      for (pugi::xml_node child = pugi::xml_node(node_).first_child(); child; child = child.next_sibling()) ++count;
      children_->Reserve(int(count));
      for (pugi::xml_node child = pugi::xml_node(node_).first_child(); child; child = child.next_sibling())
        children_->Append(state_->Object(child, pugi::xml_attribute(), self));
    }
  }
  return *children_;
}

// Works like Children, with attribute objects. Nodes other than elements get an empty list, so
// callers need no test of the type.
IXMLNodeList& IXMLNode::Attributes() const {
  if (!attributes_) {
    attributes_ = state_->List();
    pugi::xml_node node(node_);
    if (!attribute_ && node.type() == pugi::node_element) {
      auto self = const_cast<IXMLNode*>(this);
      size_t count = 0;
      for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) ++count;
      attributes_->Reserve(int(count));
      for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
        attributes_->Append(state_->Object(node, a, self));
    }
  }
  return *attributes_;
}

// Walks the tree directly, so that counting makes no objects.
int IXMLNode::AttributeCount() const {
  if (attribute_ || pugi::xml_node(node_).type() != pugi::node_element) return 0;
  int count = 0;
  for (pugi::xml_attribute a = pugi::xml_node(node_).first_attribute(); a; a = a.next_attribute()) ++count;
  return count;
}

// Passes names and values to the callback without making node objects. The name comes from the
// shared table; the value is the tree's own UTF-8 text, so a callback that wants to keep it should
// copy it.
void IXMLNode::VisitAttributes(AttributeVisit visit, void* context) const {
  if (attribute_) return;
  pugi::xml_node node(node_);
  if (node.type() != pugi::node_element) return;
  if (!name_) name_ = &state_->Name(node.name());
  size_t i = 0;
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute(), ++i)
    visit(context, state_->AttributeName(*name_, i, a.name()).text, a.value());
}

_di_IXMLNodeList IXMLNode::ChildNodes() const { return state_->Handle(&Children()); }

_di_IXMLNodeList IXMLNode::AttributeNodes() const { return state_->Handle(&Attributes()); }

bool IXMLNode::HasAttribute(const UnicodeString& name) const {
  if (attribute_) return false;
  for (pugi::xml_attribute a : pugi::xml_node(node_).attributes())
    if (NameIs(a.name(), name.view())) return true;
  return false;
}

// Goes through the attribute objects, so a value converted once is reused. For a missing attribute
// the doAttrNull option picks between Null and an empty string.
Variant IXMLNode::GetAttribute(const UnicodeString& name) const {
  if (!attribute_ && NodeType() == ntElement)
    for (IXMLNode* a : Attributes())
      if (NameIs(pugi::xml_attribute(a->attribute_).name(), name.view())) return Variant(a->Value());
  return state_->attrNull ? Variant::Null() : Variant(UnicodeString());
}

void IXMLNode::SetAttribute(const UnicodeString& name, const Variant& value) {
  if (NodeType() != ntElement) throw EXMLDocError(u"Attributes belong to elements only");
  // Name and value are both checked before the element is touched, so an exception leaves it as it
  // was.
  const std::string n = CheckedName(name);
  const std::string v = CheckedValue(System::Variants::VarToStr(value));
  pugi::xml_node node(node_);
  pugi::xml_attribute a = node.attribute(n.c_str());
  if (a) {
    a.set_value(v.c_str());
    // Attribute objects already handed out cache their text; without this reset they would go on
    // returning the old value.
    if (attributes_)
      for (IXMLNode* object : *attributes_)
        if (object->attribute_ == a.internal_object()) object->hasValue_ = false;
    return;
  }
  a = node.append_attribute(n.c_str());
  a.set_value(v.c_str());
  // A list not yet built needs no entry, as it will be filled from the tree later.
  if (attributes_) attributes_->Append(state_->Object(node, a, this));
}

_di_IXMLNode IXMLNode::AddChild(const UnicodeString& name) {
  if (NodeType() != ntElement) throw EXMLDocError(u"Only an element takes child elements");
  const std::string n = CheckedName(name);
  // Must run before the child is appended. Built afterwards, the list would already contain the
  // new node, and Append would add a second object for it.
  IXMLNodeList& children = Children();
  pugi::xml_node child = pugi::xml_node(node_).append_child(pugi::node_element);
  child.set_name(n.c_str());
  IXMLNode* object = state_->Object(child, pugi::xml_attribute(), this);
  children.Append(object);
  return state_->Handle(object);
}

bool IXMLNode::IsSame(const _di_IXMLNode& other) const {
  // Compares tree positions rather than objects; attribute_ is needed because an attribute shares
  // node_ with its element.
  return other && other->state_ == state_ && other->node_ == node_ && other->attribute_ == attribute_;
}

_di_IXMLNode IXMLNodeList::Nodes(int index) const {
  if (index < 0 || index >= Count()) throw EXMLDocError(u"List index out of bounds (" + UnicodeString(index) + u")");
  return state_->Handle(items_[index]);
}

// Moves the pointers to a larger run of slots and never shrinks. The old run stays allocated until
// the document goes.
void IXMLNodeList::Reserve(int capacity) {
  if (capacity <= capacity_) return;
  IXMLNode** items = state_->Slots(size_t(capacity));
  if (count_) std::memcpy(items, items_, sizeof(IXMLNode*) * size_t(count_));
  items_ = items;
  capacity_ = capacity;
}

void IXMLNodeList::Append(IXMLNode* node) {
  // A list filled exactly to 3 grows to 6; an empty one starts at 4.
  if (count_ == capacity_) Reserve(capacity_ ? capacity_ * 2 : 4);
  items_[count_++] = node;
}

// Closes the gap and keeps the order; a node that is not in the list changes nothing.
void IXMLNodeList::Remove(IXMLNode* node) {
  IXMLNode** last = std::remove(items_, items_ + count_, node);
  count_ = int(last - items_);
}

}  // namespace Xml::Xmlintf

namespace Xml::Xmldoc {

using Xml::Xmlintf::Detail::DocState;

namespace {

UnicodeString DeclValue(const std::shared_ptr<DocState>& state, const char* name) {
  if (!state) return {};
  // Without a declaration or attribute pugixml's null handles return "", so the result is empty
  // rather than an error.
  pugi::xml_node decl = state->Declaration();
  return UnicodeString(System::UTF8String(decl.attribute(name).value()));
}

// Sets one value of the declaration ("" removes it). The declaration keeps version,
// encoding, standalone in this order, with version "1.0" when none is given; it goes away
// when all three are empty.
void SetDeclValue(DocState& state, const char* name, const UnicodeString& value) {
  const char* order[] = {"version", "encoding", "standalone"};
  // The name must be one of the three, as the search has no other end; the callers pass literals.
  int which = 0;
  while (std::string_view(name) != order[which]) ++which;
  std::string v;
  // A character outside ASCII becomes one that IsDeclValue refuses for each of the three, so it
  // cannot slip through shortened to a byte.
  for (char16_t c : value.str()) v += c < 0x80 ? char(c) : '\x01';
  if (!v.empty() && !Xmlintf::IsDeclValue(which, v))
    throw EXMLDocError(u"Invalid value for the XML declaration: \"" + value + u"\"");
  // Copies the values, because the attributes they come from are removed before being written
  // again.
  std::string values[3];
  pugi::xml_node decl = state.Declaration();
  for (int k = 0; k < 3; ++k) {
    values[k] = decl ? decl.attribute(order[k]).value() : "";
    if (std::string_view(name) == order[k]) values[k] = v;
  }
  if (values[0].empty() && values[1].empty() && values[2].empty()) {
    if (decl) state.doc.remove_child(decl);
    return;
  }
  // Setting just the encoding to "UTF-8" in a document without a declaration therefore gives
  // version "1.0" and that encoding.
  if (values[0].empty()) values[0] = "1.0";
  if (!decl) {
    // Put in front, since Declaration() looks at the first child only.
    decl = state.doc.prepend_child(pugi::node_declaration);
    decl.set_name("xml");
  }
  while (decl.first_attribute()) decl.remove_attribute(decl.first_attribute());
  // Rewriting the attributes from scratch is what keeps their order, whichever was set first.
  for (int k = 0; k < 3; ++k)
    if (!values[k].empty()) decl.append_attribute(order[k]).set_value(values[k].c_str());
}

}  // namespace

TXMLDocument::TXMLDocument(System::Classes::TComponent* owner) : TComponent(owner) {
  options_ << doNodeAutoCreate << doAttrNull << doAutoPrefix << doNamespaceDecl;
}

TXMLDocument::~TXMLDocument() = default;

void TXMLDocument::SetOptions(TXMLDocOptions options) {
  options_ = options;
  // An open document follows the change at once; a later one copies the option when it is opened.
  if (state_) state_->attrNull = options_.Contains(doAttrNull);
}

void TXMLDocument::SetFileName(const UnicodeString& fileName) { fileName_ = fileName; }

bool TXMLDocument::Active() const { return state_ != nullptr; }

// Opens the document on demand, which may load fileName_ and throw. The returned pointer keeps the
// state alive during the caller's work.
std::shared_ptr<DocState> TXMLDocument::Need() {
  if (!state_) SetActive(true);
  return state_;
}

// Closing drops the document's share of the state; handles still held keep the tree alive. Opening
// an open document does nothing, so it does not reload the file. Without a file name an empty
// document is started.
void TXMLDocument::SetActive(bool active) {
  if (!active) {
    state_.reset();
    return;
  }
  if (state_) return;
  if (!fileName_.IsEmpty()) {
    std::ifstream in(System::Detail::NativePath(fileName_), std::ios::binary);
    if (!in) throw System::Classes::EFOpenError(u"Cannot open file \"" + fileName_ + u"\"");
    std::string bytes;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0 && in) {
      bytes.resize(size_t(size));
      in.read(bytes.data(), size);
      // Shortened to what was really read, in case the file shrank.
      bytes.resize(size_t(in.gcount()));
    }
    // Also reached after a short read, which sets the stream's fail state: the content is then
    // read again from the start instead of being used in part.
    if (size <= 0 || !in) {
      // No size to be had: read to the end.
      in.clear();
      in.seekg(0, std::ios::beg);
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    LoadFromBytes(bytes);
    return;
  }
  state_ = std::make_shared<DocState>();
  state_->attrNull = options_.Contains(doAttrNull);
}

void TXMLDocument::LoadFromFile(const UnicodeString& path) {
  // Closed first, because SetActive(true) returns early while a document is open.
  SetActive(false);
  fileName_ = path;
  SetActive(true);
}

void TXMLDocument::LoadFromBytes(const std::string& bytes) {
  state_.reset();
  auto state = std::make_shared<DocState>();
  state->attrNull = options_.Contains(doAttrNull);
  // Parses into a state of its own, taken over only on success. The former document was already
  // dropped, so a failed load leaves the object inactive.
  Xmlintf::Parse(*state, bytes);
  state_ = state;
}

// Counts the document element and the elements below it by walking the tree, without recursion or
// node objects. An inactive or empty document gives 0.
size_t TXMLDocument::ElementCount() const {
  if (!state_) return 0;
  const pugi::xml_node root = state_->Root();
  size_t count = 0;
  for (pugi::xml_node n = root; n;) {
    ++count;
    pugi::xml_node next = n.first_child();
    while (next && next.type() != pugi::node_element) next = next.next_sibling();
    if (next) {
      n = next;
      continue;
    }
    // Up to the next element sibling of the element or of one enclosing it.
    for (; n && n != root; n = n.parent()) {
      next = n.next_sibling();
      while (next && next.type() != pugi::node_element) next = next.next_sibling();
      if (next) break;
    }
    // Null once the climb has reached the root, which ends the loop.
    n = next;
  }
  return count;
}

// Visits elements in document order without making node objects. Returns false only when the
// callback stops the walk, and true after a full pass, including one over no elements.
bool TXMLDocument::VisitElements(ElementVisit visit, void* context) const {
  if (!state_) return true;
  DocState& state = *state_;
  const pugi::xml_node root = state.Root();
  // One vector serves the whole walk, so its memory is reused from element to element.
  std::vector<TElementInfo::Attribute> attributes;
  int depth = 0;
  for (pugi::xml_node n = root; n;) {
    Detail::NameEntry& name = state.Name(n.name());
    attributes.clear();
    size_t i = 0;
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute(), ++i)
      attributes.push_back({&state.AttributeName(name, i, a.name()).text, a.value()});
    TElementInfo element;
    element.name = &name.text;
    element.depth = depth;
    element.attributes = attributes;
    if (!visit(context, element)) return false;
    pugi::xml_node next = n.first_child();
    while (next && next.type() != pugi::node_element) next = next.next_sibling();
    if (next) {
      n = next;
      ++depth;
      continue;
    }
    // depth drops with each step up, so a next sibling is reported at its own level: the root is
    // 0, its children are 1.
    for (; n && n != root; n = n.parent(), --depth) {
      next = n.next_sibling();
      while (next && next.type() != pugi::node_element) next = next.next_sibling();
      if (next) break;
    }
    n = next;
  }
  return true;
}

UnicodeString TXMLDocument::Version() const { return DeclValue(state_, "version"); }
UnicodeString TXMLDocument::Encoding() const { return DeclValue(state_, "encoding"); }
UnicodeString TXMLDocument::StandAlone() const { return DeclValue(state_, "standalone"); }
void TXMLDocument::SetVersion(const UnicodeString& value) { SetDeclValue(*Need(), "version", value); }
void TXMLDocument::SetEncoding(const UnicodeString& value) { SetDeclValue(*Need(), "encoding", value); }
void TXMLDocument::SetStandAlone(const UnicodeString& value) { SetDeclValue(*Need(), "standalone", value); }

_di_IXMLNode TXMLDocument::DocumentElement() const {
  if (!state_) return nullptr;
  pugi::xml_node root = state_->Root();
  if (!root) return nullptr;
  // The cached object is replaced when the tree's root is no longer the node it stands for.
  if (!state_->rootObject || state_->rootObject->node_ != root.internal_object())
    state_->rootObject = state_->Object(root, pugi::xml_attribute(), nullptr);
  return state_->Handle(state_->rootObject);
}

// Makes an element created by this document its root. The checks come first: the element must
// belong to this state and must not already sit elsewhere in the tree; naming the current root
// again changes nothing.
void TXMLDocument::SetDocumentElement(const _di_IXMLNode& element) {
  std::shared_ptr<DocState> state = Need();
  if (!element || element->state_ != state.get() || element->NodeType() != ntElement)
    throw EXMLDocError(u"The document element must be an element of this document");
  pugi::xml_node node(element->node_);
  if (state->InTree(node) && node != state->Root())
    throw EXMLDocError(u"The element is already in the document");
  pugi::xml_node old = state->Root();
  if (old == node) return;
  // The old root moves below the holder instead of being deleted, so handles to it and to its
  // descendants keep working.
  if (old) state->Holder().append_move(old);
  // Inserted before the holder, which therefore exists by now: either the move above made it, or
  // the element itself lies below it.
  if (!state->doc.insert_move_before(node, state->holder)) throw EXMLDocError(u"The element cannot be moved");
  // It leaves the element it was made below.
  if (IXMLNode* parent = element->parent_) {
    // Without this the former parent's list would still show an element that has left it.
    if (parent->children_) parent->children_->Remove(element.get());
    element->parent_ = nullptr;
  }
  state->rootObject = element.get();
}

_di_IXMLNode TXMLDocument::CreateElement(const UnicodeString& tagName, const UnicodeString&) {
  std::shared_ptr<DocState> state = Need();
  const std::string name = Xmlintf::CheckedName(tagName);
  // A new element waits below the holder, outside the saved text, until SetDocumentElement places
  // it. The object gets no parent, so ParentNode does not reveal the holder.
  pugi::xml_node node = state->Holder().append_child(pugi::node_element);
  node.set_name(name.c_str());
  return state->Handle(state->Object(node, pugi::xml_attribute(), nullptr));
}

_di_IXMLNode TXMLDocument::CreateNode(const UnicodeString& name, TNodeType type, const UnicodeString&) {
  if (type != ntElement) throw EXMLDocError(u"Only elements can be created");
  return CreateElement(name, UnicodeString());
}

void TXMLDocument::SaveToXML(UnicodeString& xml) const {
  if (!state_) throw EXMLDocError(u"The XML document is not active");
  std::ostringstream out;
  pugi::xml_writer_stream writer(out);
  const bool indent = options_.Contains(doNodeAutoIndent);
  const std::string indentText = indent_.ToUtf8();
  // Without doNodeAutoIndent nothing is added between nodes, so the text content is written as it
  // stands.
  const unsigned flags = indent ? pugi::format_indent : pugi::format_raw;
  // Prints the top-level nodes one by one in order to leave the holder out. The output is UTF-8
  // whatever the declaration names, because it is converted to a UnicodeString below.
  for (pugi::xml_node n : state_->doc.children())
    if (n != state_->holder) n.print(writer, indentText.c_str(), flags, pugi::encoding_utf8);
  xml = UnicodeString(System::UTF8String(out.str()));
}

}  // namespace Xml::Xmldoc
