/*
 * Reads the text form of a component tree ("object Name: TClass ... end") and builds live
 * components from it. ReadRootComponent takes the rest of the stream as UTF-8 and gives it to an
 * Impl, which works with one token of lookahead in tok_. ReadRoot handles the outermost object,
 * then ReadBody and ReadChild recurse through nested ones while ReadProperty sets published
 * properties through type information. References to other components are collected in fixups_ and
 * resolved once the whole tree exists; only then is Loaded called. Syntax errors end the read,
 * while a failed property can be passed over by the error handler.
 */
#include "platform/vcl/Vcl_reader.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/rtl/Rtl_strings.h"
#include "platform/rtl/Rtl_strutils.h"
#include "platform/rtl/Rtl_typinfo.h"
#include "platform/vcl/Vcl_colors.h"
#include "platform/vcl/Vcl_controls.h"
#include "platform/vcl/Vcl_grids.h"
#include "platform/vcl/Vcl_menus.h"
#include "platform/win/Win_resources.h"

namespace System::Classes {

using namespace System::Typinfo;
using System::Sysutils::Exception;

namespace {

// End doubles as the default kind, so a freshly reset token already means "no more input".
enum class Tok { End, Ident, Int, Float, Str, Sym };

struct Token {
  Tok kind = Tok::End;
  std::u16string text;  // identifier, string value, or the symbol
  Int64 intValue = 0;
  long double floatValue = 0;
  // The line on which the token starts, also for a string joined over several lines.
  int line = 1;
};

// ASCII only: another letter ends an identifier and then comes out of Next as a symbol.
bool IsIdentStart(char16_t c) { return c == u'_' || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsIdentChar(char16_t c) { return IsIdentStart(c) || IsDigit(c); }

// Reading one property failed; the reader's OnError may skip it.
struct PropertyFailure {
  UnicodeString message;
};

}  // namespace

// Tokenizer and parser for one text. Between calls tok_ holds the first token not yet consumed,
// and each parsing method leaves it on the token after what it read.
class TReader::Impl {
 public:
  // The first token is read here, so ReadRoot can test tok_ at once. A malformed first token
  // therefore throws from the constructor.
  Impl(TReader& reader, std::u16string text) : r_(reader), s_(std::move(text)) { Next(); }

  TComponent* ReadRoot(TComponent* root);

 private:
  // --- tokens --------------------------------------------------------------------------
  [[noreturn]] void Fail(const UnicodeString& msg, int line = 0) const {
    // A line of 0 stands for the current token's line. Callers that have already read past the
    // trouble pass the line they saved beforehand.
    throw System::Classes::EReadError(u"Line " + UnicodeString(line ? line : tok_.line) + u": " + msg);
  }

  void SkipBlanks() {
    // Loops because blanks and comments can alternate. Newlines are counted only in the blank loop
    // below.
    for (;;) {
      while (pos_ < s_.size() && (s_[pos_] == u' ' || s_[pos_] == u'\t' || s_[pos_] == u'\r' || s_[pos_] == u'\n')) {
        if (s_[pos_] == u'\n') ++line_;
        ++pos_;
      }
      if (pos_ + 1 < s_.size() && s_[pos_] == u'/' && s_[pos_ + 1] == u'/') {
        while (pos_ < s_.size() && s_[pos_] != u'\n') ++pos_;
        // The comment scan stops on the newline without consuming it, so that the next round
        // counts it.
        continue;
      }
      return;
    }
  }

  // One string piece after another: 'a''b'#13#10'c'.
  std::u16string ReadStringPieces() {
    std::u16string out;
    // Pieces must touch each other. The sample above yields a'b, a carriage return, a line feed
    // and c, with the doubled quote giving one quote.
    while (pos_ < s_.size() && (s_[pos_] == u'\'' || s_[pos_] == u'#')) {
      if (s_[pos_] == u'\'') {
        ++pos_;
        for (;;) {
          // A quoted piece can't cross a line end; longer text is continued with '+', which Next
          // handles.
          if (pos_ >= s_.size() || s_[pos_] == u'\n') Fail(u"Unterminated string");
          if (s_[pos_] == u'\'') {
            if (pos_ + 1 < s_.size() && s_[pos_ + 1] == u'\'') {
              out += u'\'';
              pos_ += 2;
              continue;
            }
            ++pos_;
            break;
          }
          out += s_[pos_++];
        }
      } else {
        ++pos_;
        // Decimal or, after '$', hexadecimal: #65 and #$41 both give the letter A, since 4 * 16 +
        // 1 = 65.
        unsigned long code = 0;
        const bool hex = pos_ < s_.size() && s_[pos_] == u'$';
        if (hex) ++pos_;
        const size_t start = pos_;
        for (; pos_ < s_.size(); ++pos_) {
          const char16_t d = s_[pos_];
          int digit = -1;
          if (IsDigit(d)) digit = d - u'0';
          else if (hex && d >= u'a' && d <= u'f') digit = d - u'a' + 10;
          else if (hex && d >= u'A' && d <= u'F') digit = d - u'A' + 10;
          if (digit < 0) break;
          code = code * (hex ? 16 : 10) + unsigned(digit);
          // Stopping at the first value above 0xFFFF keeps a long run of digits from overflowing
          // code; the check after the loop then rejects it.
          if (code > 0xFFFF) break;
        }
        // An unmoved position means that no digit followed '#' or '#$'.
        if (pos_ == start || code > 0xFFFF) Fail(u"Invalid character code");
        out += char16_t(code);
      }
    }
    return out;
  }

  // Moves tok_ to the next token. At the end of the text it keeps giving End, so callers that loop
  // up to a closing word must test for End themselves.
  void Next() {
    SkipBlanks();
    tok_ = Token{};
    tok_.line = line_;
    if (pos_ >= s_.size()) return;
    const char16_t c = s_[pos_];
    // A dotted path such as Font.Color is one token. A dot counts only when an identifier start
    // follows it, so a trailing dot is left over as a symbol.
    if (IsIdentStart(c)) {
      size_t start = pos_;
      while (pos_ < s_.size() && (IsIdentChar(s_[pos_]) ||
                                  (s_[pos_] == u'.' && pos_ + 1 < s_.size() && IsIdentStart(s_[pos_ + 1]))))
        ++pos_;
      tok_.kind = Tok::Ident;
      tok_.text = s_.substr(start, pos_ - start);
      return;
    }
    // A sign belongs to a number only when a digit or '$' comes right after it; otherwise it
    // becomes a symbol.
    if (IsDigit(c) || c == u'$' || ((c == u'-' || c == u'+') && pos_ + 1 < s_.size() &&
                                    (IsDigit(s_[pos_ + 1]) || s_[pos_ + 1] == u'$'))) {
      size_t start = pos_;
      if (c == u'-' || c == u'+') ++pos_;
      bool hex = pos_ < s_.size() && s_[pos_] == u'$';
      bool isFloat = false;
      if (hex) ++pos_;
      // In hexadecimal the letter e is a digit, so the exponent branch is closed to it. In decimal
      // a sign is taken only straight after the e, as in 1.5e-3.
      while (pos_ < s_.size()) {
        char16_t d = s_[pos_];
        if (IsDigit(d) || (hex && ((d >= u'a' && d <= u'f') || (d >= u'A' && d <= u'F')))) {
          ++pos_;
        } else if (!hex && (d == u'.' || d == u'e' || d == u'E')) {
          isFloat = true;
          ++pos_;
          if ((d == u'e' || d == u'E') && pos_ < s_.size() && (s_[pos_] == u'-' || s_[pos_] == u'+')) ++pos_;
        } else {
          break;
        }
      }
      std::string text;
      for (size_t i = start; i < pos_; ++i) text += char(s_[i]);
      if (isFloat) {
        char* end = nullptr;
        tok_.floatValue = std::strtold(text.c_str(), &end);
        // The scan above is loose and lets 1.2.3 through; strtold stops at the second dot, and the
        // leftover text is what reveals the error.
        if (*end) Fail(u"Invalid number " + UnicodeString(text.c_str()));
        tok_.kind = Tok::Float;
      } else {
        bool neg = text[0] == '-';
        // i skips the sign and then the '$', so only digits reach strtoull. For -$1F it ends at 2,
        // "1F" gives 31 and the sign makes it -31. A lone '$' leaves nothing and fails.
        size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
        if (hex) ++i;
        if (i >= text.size()) Fail(u"Invalid number " + UnicodeString(text.c_str()));
        unsigned long long v = std::strtoull(text.c_str() + i, nullptr, hex ? 16 : 10);
        tok_.intValue = neg ? -Int64(v) : Int64(v);
        tok_.kind = Tok::Int;
      }
      // The spelling is kept beside the value because list values are stored as text, numbers
      // included.
      tok_.text = std::u16string(s_.begin() + long(start), s_.begin() + long(pos_));
      return;
    }
    if (c == u'\'' || c == u'#') {
      std::u16string value = ReadStringPieces();
      // 'long' + 'text' across lines.
      for (;;) {
        // Looks ahead past blanks for a '+'. Without one, position and line go back together;
        // restoring only the position would count the skipped newlines twice.
        size_t savePos = pos_;
        int saveLine = line_;
        SkipBlanks();
        if (pos_ < s_.size() && s_[pos_] == u'+') {
          ++pos_;
          SkipBlanks();
          if (pos_ < s_.size() && (s_[pos_] == u'\'' || s_[pos_] == u'#')) {
            value += ReadStringPieces();
            continue;
          }
          Fail(u"String expected");
        }
        pos_ = savePos;
        line_ = saveLine;
        break;
      }
      tok_.kind = Tok::Str;
      tok_.text = value;
      return;
    }
    // Any other character becomes a one-character symbol, even one the format has no use for; the
    // parser rejects it where it turns up.
    tok_.kind = Tok::Sym;
    tok_.text = std::u16string(1, c);
    ++pos_;
  }

  bool IsSym(char16_t c) const { return tok_.kind == Tok::Sym && tok_.text.size() == 1 && tok_.text[0] == c; }
  // Keywords match in any letter case. A quoted 'end' is a Str token and so never closes a block.
  bool IsWord(const char16_t* w) const {
    return tok_.kind == Tok::Ident && System::Sysutils::SameText(UnicodeString(tok_.text), UnicodeString(w));
  }
  void ExpectSym(char16_t c) {
    if (!IsSym(c)) Fail(u"'" + UnicodeString(c) + u"' expected");
    Next();
  }
  std::u16string ExpectIdent() {
    if (tok_.kind != Tok::Ident) Fail(u"Identifier expected");
    std::u16string t = tok_.text;
    Next();
    return t;
  }

  // --- values --------------------------------------------------------------------------
  // The value of a property as written, before it is applied.
  struct Value {
    // Stays End for sets, lists and collections, which are told apart by the flags below.
    Tok kind = Tok::End;
    std::u16string text;
    Int64 intValue = 0;
    long double floatValue = 0;
    std::vector<std::u16string> items;  // set elements or string-list lines
    bool isSet = false, isList = false, isCollection = false;
    int line = 0;
  };

  // --- objects -------------------------------------------------------------------------
  TMetaClass* FindComponentClass(const UnicodeString& name, int line) {
    TMetaClass* cls = nullptr;
    // Searches the field class tables from the root's own class upwards, stopping before
    // TPersistent, so a match in the more derived class wins.
    for (TMetaClass* c = r_.root_ ? r_.root_->ClassType() : nullptr; c && c != TPersistent::StaticClass();
         c = c->ClassParent()) {
      for (TMetaClass* f : FieldClassTable(c))
        if (System::Sysutils::SameText(f->ClassName(), name)) {
          cls = f;
          break;
        }
      if (cls) break;
    }
    // The handler sees the class found so far and may replace or clear it. The global lookup runs
    // only if cls is null afterwards.
    if (r_.onFindComponentClass_) r_.onFindComponentClass_(&r_, name, cls);
    if (!cls) cls = GetClass(name);
    if (!cls) Fail(u"Class " + name + u" not found", line);
    if (!cls->InheritsFrom(TComponent::StaticClass())) Fail(name + u" is not a component class", line);
    return cls;
  }

  void SetParentOf(TComponent* child, TComponent* parent) {
    using Vcl::Controls::TControl;
    using Vcl::Controls::TWinControl;
    using Vcl::Menus::TMenu;
    using Vcl::Menus::TMenuItem;
    // Sets the visual parent, which is separate from ownership. A control needs a windowed parent,
    // and a menu item goes under another item or into a menu's root items; other combinations are
    // left without a parent.
    if (!parent) return;
    if (auto* control = dynamic_cast<TControl*>(child)) {
      if (auto* win = dynamic_cast<TWinControl*>(parent)) control->SetParent(win);
    } else if (auto* item = dynamic_cast<TMenuItem*>(child)) {
      if (auto* parentItem = dynamic_cast<TMenuItem*>(parent))
        parentItem->Add(item);
      else if (auto* menu = dynamic_cast<TMenu*>(parent))
        menu->Items()->Add(item);
    }
  }

  // "Name: TClass" or a bare "TClass" after "object".
  void ReadHeader(UnicodeString& name, UnicodeString& className) {
    std::u16string first = ExpectIdent();
    // Without a colon the single identifier is the class and name stays empty, so "object TPanel"
    // makes an unnamed component.
    if (IsSym(u':')) {
      Next();
      name = first;
      className = ExpectIdent();
    } else {
      className = first;
    }
  }

  // After "object": reads "Name: TClass", the body and "end" into a new component.
  void ReadChild(TComponent* parent) {
    const int line = tok_.line;
    UnicodeString name, className;
    ReadHeader(name, className);
    TMetaClass* cls = FindComponentClass(className, line);
    TComponent* comp = nullptr;
    // The handler may supply the component itself; if it leaves comp null, the class creates one
    // owned by the root.
    if (r_.onCreateComponent_) r_.onCreateComponent_(&r_, cls, comp);
    if (!comp) {
      TObject* obj = cls->Create(r_.root_);
      comp = dynamic_cast<TComponent*>(obj);
      if (!comp) {
        delete obj;
        Fail(u"Cannot create " + className, line);
      }
    }
    // A component from the handler may have no owner. Giving it to the root lets ResolveFixups
    // find it by name and ties its lifetime to the root.
    if (!comp->Owner() && comp != r_.root_) r_.root_->InsertComponent(comp);
    // Both flags go on before the name or any property is set, so setters can tell that loading is
    // under way.
    TComponentState st = comp->ComponentState();
    st << csLoading << csReading;
    comp->SetComponentState(st);
    // Registered before anything below can throw, so that ReadRoot's cleanup also resets this
    // component's flags.
    loaded_.push_back(comp);
    try {
      // A name the component refuses is a fatal read error here and doesn't go to OnError.
      if (!name.IsEmpty()) comp->SetName(name);
    } catch (const Exception& e) {
      Fail(e.Message, line);
    }
    if (!name.IsEmpty()) SetPublishedField(r_.root_, name, comp);
    SetParentOf(comp, parent);
    ReadBody(comp);
  }

  // Properties and children up to "end".
  void ReadBody(TComponent* comp) {
    // Kept so that parent_ points at comp only while one of its children is read.
    TComponent* saveParent = r_.parent_;
    for (;;) {
      if (tok_.kind == Tok::End) Fail(u"'end' expected");
      if (IsWord(u"end")) {
        Next();
        break;
      }
      if (IsWord(u"object") || IsWord(u"inherited") || IsWord(u"inline")) {
        Next();
        r_.parent_ = comp;
        ReadChild(comp);
        r_.parent_ = saveParent;
        continue;
      }
      ReadProperty(comp);
    }
    TComponentState st = comp->ComponentState();
    // Only csReading ends with the body. csLoading stays on, because references are still open and
    // Loaded has yet to be called.
    st >> csReading;
    comp->SetComponentState(st);
  }

  // "Name = value" for obj; an error in it goes to OnError.
  void ReadProperty(TObject* obj) {
    const int line = tok_.line;
    std::u16string path = ExpectIdent();
    ExpectSym(u'=');
    // Name and value are parsed outside the try, so a syntax error always ends the read. Once
    // Apply runs, the value's tokens are consumed and a handled failure can simply go on with the
    // next property.
    Value v = ReadValue();
    try {
      Apply(obj, path, v);
    } catch (const PropertyFailure& f) {
      Report(f.message, line);
    } catch (const System::Classes::EReadError&) {
      throw;
    } catch (const Exception& e) {
      Report(u"Error reading " + UnicodeString(path) + u": " + e.Message, line);
    }
  }

  void Report(const UnicodeString& message, int line) {
    // Without a handler, or when it leaves handled false, the failure becomes an EReadError.
    bool handled = false;
    if (r_.onError_) r_.onError_(&r_, message, handled);
    if (!handled) Fail(message, line);
  }

  Value ReadValue() {
    Value v;
    v.line = tok_.line;
    if (tok_.kind == Tok::Int || tok_.kind == Tok::Float || tok_.kind == Tok::Str || tok_.kind == Tok::Ident) {
      v.kind = tok_.kind;
      v.text = tok_.text;
      v.intValue = tok_.intValue;
      // An integer also fills floatValue, so "= 3" works for a floating-point property.
      v.floatValue = tok_.kind == Tok::Float ? tok_.floatValue : (long double)tok_.intValue;
      Next();
      return v;
    }
    if (IsSym(u'[')) {
      v.isSet = true;
      Next();
      while (!IsSym(u']')) {
        v.items.push_back(ExpectIdent());
        // The comma is consumed before the closing bracket is tested, so [a,] is accepted as well
        // as [a].
        if (IsSym(u',')) Next();
        else if (!IsSym(u']')) Fail(u"']' expected");
      }
      Next();
      return v;
    }
    if (IsSym(u'(')) {
      v.isList = true;
      Next();
      while (!IsSym(u')')) {
        if (tok_.kind != Tok::Str && tok_.kind != Tok::Int && tok_.kind != Tok::Float && tok_.kind != Tok::Ident)
          Fail(u"')' expected");
        // Each token is one item, with no separator: ( 'a' 'b' + 'c' ) gives a and bc, as Next has
        // already joined the second pair.
        v.items.push_back(tok_.text);
        Next();
      }
      Next();
      return v;
    }
    if (IsSym(u'<')) {
      // Collections are applied as they are read: remember where the items start and skip.
      v.isCollection = true;
      collectionTokens_ = SaveState();
      SkipCollection();
      return v;
    }
    if (IsSym(u'{')) Fail(u"Binary property values are not supported");
    Fail(u"Invalid property value");
  }

  // A place in the text to return to. The token is included because it has already been scanned
  // and pos_ lies behind it.
  struct State {
    size_t pos;
    int line;
    Token tok;
  };
  State SaveState() const { return {pos_, line_, tok_}; }
  void RestoreState(const State& s) {
    pos_ = s.pos;
    line_ = s.line;
    tok_ = s.tok;
  }

  // Walks over a collection without applying it, checking its structure on the way.
  // ReadCollectionInto relies on that check when it reads the same tokens again.
  void SkipCollection() {
    ExpectSym(u'<');
    while (!IsSym(u'>')) {
      if (tok_.kind == Tok::End) Fail(u"'>' expected");
      if (!IsWord(u"item")) Fail(u"'item' expected");
      Next();
      while (!IsWord(u"end")) {
        if (tok_.kind == Tok::End) Fail(u"'end' expected");
        ExpectIdent();
        ExpectSym(u'=');
        ReadValue();
      }
      Next();
    }
    Next();
  }

  void ReadCollectionInto(TCollection* coll, State at) {
    // The parser already stands behind the closing '>'. This place is restored on success and on
    // failure alike, so the enclosing body continues with its next entry.
    State after = SaveState();
    RestoreState(at);
    coll->BeginUpdate();
    try {
      // The items in the text replace those the collection had.
      coll->Clear();
      ExpectSym(u'<');
      while (!IsSym(u'>')) {
        // Passes over the word "item" untested, since SkipCollection has verified it.
        Next();  // item
        TCollectionItem* item = coll->Add();
        while (!IsWord(u"end")) ReadProperty(item);
        Next();
      }
    } catch (...) {
      coll->EndUpdate();
      RestoreState(after);
      throw;
    }
    coll->EndUpdate();
    RestoreState(after);
  }

  // Follows a dotted path to the object that holds the last name.
  void Apply(TObject* obj, const std::u16string& path, const Value& v) {
    size_t start = 0;
    for (;;) {
      // For Font.Color the first round takes "Font" and moves obj to that object, start becomes 5,
      // and the second round finds no dot and applies "Color".
      size_t dot = path.find(u'.', start);
      UnicodeString name = path.substr(start, dot == std::u16string::npos ? std::u16string::npos : dot - start);
      if (dot == std::u16string::npos) {
        ApplyLast(obj, name, v);
        return;
      }
      // TStrings publishes its lines as "Strings" in form files.
      PPropInfo info = GetPropInfo(obj, name);
      if (!info) throw PropertyFailure{u"Property " + UnicodeString(path) + u" does not exist"};
      if (info->PropType->Kind != tkClass) throw PropertyFailure{u"Invalid property path " + UnicodeString(path)};
      obj = GetObjectProp(obj, info);
      // The message names the path only as far as the missing object: A.B if B is null in A.B.C.
      if (!obj) throw PropertyFailure{u"Property " + UnicodeString(path.substr(0, dot)) + u" has no object"};
      start = dot + 1;
    }
  }

  void ApplyLast(TObject* obj, const UnicodeString& name, const Value& v) {
    // Tested before the property lookup, so Lines.Strings = ( ... ) fills the object that Lines
    // led to.
    if (auto* strings = dynamic_cast<TStrings*>(obj); strings && System::Sysutils::SameText(name, u"Strings")) {
      FillStrings(strings, v);
      return;
    }
    if (auto* grid = dynamic_cast<Vcl::Grids::TCustomGrid*>(obj); grid && ApplyGridSizes(grid, name, v)) return;
    PPropInfo info = GetPropInfo(obj, name);
    if (!info) throw PropertyFailure{u"Property " + name + u" does not exist"};
    const TTypeKind kind = info->PropType->Kind;
    switch (kind) {
      case tkInteger:
      case tkInt64:
        if (v.kind == Tok::Int) {
          SetInt64Prop(obj, info, v.intValue);
        } else if (v.kind == Tok::Ident) {
          // A word is accepted for an integer only if it is a known colour name.
          int color = 0;
          if (!Vcl::Graphics::IdentToColor(v.text, color)) throw PropertyFailure{u"Invalid property value " + UnicodeString(v.text)};
          SetOrdProp(obj, info, color);
        } else {
          throw PropertyFailure{u"Invalid property value"};
        }
        return;
      case tkChar:
      case tkWChar:
        if (v.kind == Tok::Int)
          SetOrdProp(obj, info, v.intValue);
        else if (v.kind == Tok::Str && v.text.size() == 1)
          SetOrdProp(obj, info, v.text[0]);
        else
          throw PropertyFailure{u"Invalid property value"};
        return;
      case tkEnumeration: {
        if (v.kind != Tok::Ident) throw PropertyFailure{u"Invalid property value"};
        int value = GetEnumValue(info->PropType, v.text);
        if (value < 0) throw PropertyFailure{u"Invalid property value " + UnicodeString(v.text)};
        SetOrdProp(obj, info, value);
        return;
      }
      case tkSet: {
        if (!v.isSet) throw PropertyFailure{u"Invalid property value"};
        UnicodeString text;
        for (size_t i = 0; i < v.items.size(); ++i) {
          // Builds the comma-separated form for StringToSet, so [akLeft, akTop] becomes
          // "akLeft,akTop".
          if (i) text += u",";
          text += UnicodeString(v.items[i]);
        }
        SetOrdProp(obj, info, StringToSet(info, text));
        return;
      }
      case tkFloat:
        if (v.kind != Tok::Int && v.kind != Tok::Float) throw PropertyFailure{u"Invalid property value"};
        SetFloatProp(obj, info, v.floatValue);
        return;
      case tkString:
      case tkLString:
      case tkWString:
      case tkUString:
        if (v.kind != Tok::Str && v.kind != Tok::Ident) throw PropertyFailure{u"Invalid property value"};
        SetStrProp(obj, info, v.text);
        return;
      case tkVariant:
        if (v.kind == Tok::Int)
          SetVariantProp(obj, info, Variant(static_cast<int>(v.intValue)));
        else if (v.kind == Tok::Float)
          SetVariantProp(obj, info, Variant(static_cast<double>(v.floatValue)));
        else if (v.kind == Tok::Str)
          SetVariantProp(obj, info, Variant(UnicodeString(v.text)));
        else
          throw PropertyFailure{u"Invalid property value"};
        return;
      case tkMethod: {
        if (v.kind != Tok::Ident) throw PropertyFailure{u"Invalid property value"};
        void* code = nullptr;
        bool error = false;
        if (r_.onFindMethod_) {
          r_.onFindMethod_(&r_, v.text, code, error);
        } else {
          // With no handler set, the name is looked up among the methods of the root's class.
          code = MethodAddress(r_.root_->ClassType(), v.text);
          error = code == nullptr;
        }
        if (error || !code) throw PropertyFailure{u"Invalid property value: method " + UnicodeString(v.text) + u" not found"};
        // The root is the object the event method runs on, whichever component the event belongs
        // to.
        SetMethodProp(obj, info, TMethod{code, r_.root_});
        return;
      }
      case tkClass: {
        TObject* target = GetObjectProp(obj, info);
        if (v.isList) {
          // A null target also fails the cast, so a list or collection value needs an object that
          // already exists.
          auto* strings = dynamic_cast<TStrings*>(target);
          if (!strings) throw PropertyFailure{u"Invalid property value"};
          FillStrings(strings, v);
          return;
        }
        if (v.isCollection) {
          auto* coll = dynamic_cast<TCollection*>(target);
          if (!coll) throw PropertyFailure{u"Invalid property value"};
          ReadCollectionInto(coll, collectionTokens_);
          return;
        }
        if (v.kind == Tok::Ident) {
          if (System::Sysutils::SameText(v.text, u"nil")) {
            SetObjectProp(obj, info, nullptr);
            return;
          }
          // The named component may come later in the text, so only the name is noted. obj has to
          // stay alive until ResolveFixups.
          fixups_.push_back({obj, info, v.text, v.line});
          return;
        }
        throw PropertyFailure{u"Invalid property value"};
      }
      default:
        throw PropertyFailure{u"Invalid property value"};
    }
  }

  // "ColWidths = ( 10 64 )" and "RowHeights = ( ... )": the sizes of the columns or rows
  // the grid has (after its counts were read); false for another name.
  bool ApplyGridSizes(Vcl::Grids::TCustomGrid* grid, const UnicodeString& name, const Value& v) {
    const bool cols = System::Sysutils::SameText(name, u"ColWidths");
    if (!cols && !System::Sysutils::SameText(name, u"RowHeights")) return false;
    if (!v.isList) throw PropertyFailure{u"Invalid property value"};
    const int count = cols ? grid->ColCount() : grid->RowCount();
    // Entries beyond the grid's count are ignored: with 3 columns and 5 sizes, only the first 3
    // are used.
    for (size_t i = 0; i < v.items.size() && int(i) < count; ++i) {
      const std::u16string& item = v.items[i];
      int size = 0;
      // Only plain decimal digits pass, so a sign, a '$' or a point is rejected. For "64" size
      // goes 0, 6, 64. Sizes set from earlier items remain when a later one fails.
      for (char16_t ch : item) {
        if (ch < u'0' || ch > u'9') throw PropertyFailure{u"Invalid property value " + UnicodeString(item)};
        size = size * 10 + (ch - u'0');
      }
      if (cols)
        grid->SetColWidths(int(i), size);
      else
        grid->SetRowHeights(int(i), size);
    }
    return true;
  }

  void FillStrings(TStrings* strings, const Value& v) {
    // Checked before Clear, so a value of the wrong form leaves the existing lines untouched.
    if (!v.isList) throw PropertyFailure{u"Invalid property value"};
    strings->BeginUpdate();
    strings->Clear();
    for (const auto& s : v.items) strings->Add(s);
    strings->EndUpdate();
  }

  void ResolveFixups() {
    for (const Fixup& f : fixups_) {
      // The root is compared first because FindComponent searches the components it owns and not
      // the root itself.
      TComponent* target = System::Sysutils::SameText(r_.root_->Name(), f.name) ? r_.root_ : r_.root_->FindComponent(f.name);
      // A root that is no form (a control read on its own) refers to its owner's components.
      if (!target && r_.root_->Owner()) target = r_.root_->Owner()->FindComponent(f.name);
      if (!target) {
        Report(u"Component " + f.name + u" not found", f.line);
        // Reached only if the handler accepted the error; the property then keeps its present
        // value.
        continue;
      }
      SetObjectProp(f.obj, f.info, target);
    }
  }

  struct Fixup {
    TObject* obj;
    PPropInfo info;
    UnicodeString name;
    int line;
  };

  TReader& r_;
  std::u16string s_;
  size_t pos_ = 0;
  int line_ = 1;
  Token tok_;
  // Set by ReadValue at a '<' and passed by ApplyLast to ReadCollectionInto.
  State collectionTokens_{};
  // The root and the components read so far, in text order; Loaded is called in this order.
  std::vector<TComponent*> loaded_;
  std::vector<Fixup> fixups_;

 public:
  // Line of the waiting token. While a property is being applied, that is already the token after
  // its value.
  int Line() const { return tok_.line; }
};

TComponent* TReader::Impl::ReadRoot(TComponent* root) {
  if (!IsWord(u"object") && !IsWord(u"inherited") && !IsWord(u"inline")) Fail(u"'object' expected");
  Next();
  const int line = tok_.line;
  UnicodeString name, className;
  ReadHeader(name, className);
  bool created = false;
  if (!root) {
    // Here the registered classes come first and the handler is asked only if they have no match,
    // the reverse of the order for child components.
    TMetaClass* cls = GetClass(className);
    if (!cls && r_.onFindComponentClass_) r_.onFindComponentClass_(&r_, className, cls);
    if (!cls) Fail(u"Class " + className + u" not found", line);
    root = dynamic_cast<TComponent*>(cls->Create(nullptr));
    if (!root) Fail(u"Cannot create " + className, line);
    created = true;
  }
  // Set before the body is read, since child creation, method lookup and fixups all go through
  // root_.
  r_.root_ = root;
  r_.parent_ = nullptr;
  try {
    TComponentState st = root->ComponentState();
    st << csLoading << csReading;
    root->SetComponentState(st);
    loaded_.push_back(root);
    // A root that already has a name keeps it.
    if (!name.IsEmpty() && root->Name().IsEmpty()) root->SetName(name);
    ReadBody(root);
    // References are set before Loaded, so each component's Loaded can use them.
    ResolveFixups();
    for (TComponent* c : loaded_) c->Loaded();
  } catch (...) {
    // The flags are reset before the root is deleted, because the pointers in loaded_ may refer to
    // components it owns.
    for (TComponent* c : loaded_) {
      TComponentState st = c->ComponentState();
      st >> csLoading >> csReading;
      c->SetComponentState(st);
    }
    // Only a root made here is destroyed; one passed in stays with the caller, together with
    // whatever was already read into it.
    if (created) delete root;
    throw;
  }
  return root;
}

// The stream is borrowed: the destructor frees only impl_, so the stream must live until
// ReadRootComponent has finished.
TReader::TReader(TStream* stream, int) : stream_(stream) {}

TReader::~TReader() { delete impl_; }

// Gives 0 until a first read has started. impl_ is kept after a read, so the last line can still
// be asked for.
int TReader::Line() const { return impl_ ? impl_->Line() : 0; }

TComponent* TReader::ReadRootComponent(TComponent* root) {
  // Reads from the current position to the end; with nothing left, ReadRoot fails for want of
  // "object".
  const Int64 size = stream_->Size() - stream_->Position();
  std::string bytes(size_t(size > 0 ? size : 0), '\0');
  if (!bytes.empty()) stream_->ReadBuffer(bytes.data(), int(bytes.size()));
  // A byte order mark would otherwise become a symbol ahead of "object" and make ReadRoot fail.
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
  delete impl_;
  // Cleared because the Impl constructor can throw, and the destructor would then delete the old
  // pointer a second time.
  impl_ = nullptr;
  impl_ = new Impl(*this, System::CodePage::Utf8ToUtf16(bytes));
  return impl_->ReadRoot(root);
}

// With a null instance the root is created from the class named in the file; otherwise the
// properties go into the given component. Other writers are shut out while the file is open.
TComponent* ReadComponentResFile(const UnicodeString& fileName, TComponent* instance) {
  TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
  TReader reader(&stream, 4096);
  return reader.ReadRootComponent(instance);
}

}  // namespace System::Classes

namespace System {

// Finds the module by the address of the class object itself.
HINSTANCE FindClassHInstance(const System::TMetaClass* cls) { return Win::ModuleOfAddress(cls); }

// The handle comes back unchanged, so resources are looked up in the module that was passed in.
HINSTANCE FindResourceHInstance(HINSTANCE instance) { return instance; }

}  // namespace System
