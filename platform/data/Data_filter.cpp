/*
 * Parses the text of a filter into a tree of nodes and tests that tree against the current record.
 * A recursive descent parser, one token ahead of its methods, builds the tree; Prepare then walks
 * it once and stores the constants in a form that compares without a Variant. Evaluate calls Test
 * on the root, where comparisons, LIKE and IS NULL try the values given by the row first and turn
 * to the Variants of the fields when those do not suffice. Logic has two values, not three: a
 * comparison with a Null is plain false, so a NOT above it gives true.
 */
#include "platform/data/Data_filter.h"

#include <cmath>
#include <vector>

#include "platform/rtl/Rtl_numbers.h"

namespace Data::Db {

namespace {

enum class Op { Field, Const, Upper, Lower, Eq, Ne, Lt, Le, Gt, Ge, Like, IsNull, Not, And, Or };

bool IsTextVariant(const Variant& v) {
  System::TVarType t = v.VType();
  return t == System::varString || t == System::varUString || t == System::varOleStr;
}

bool IsClear(const Variant& v) { return v.IsNull() || v.IsEmpty(); }

// A text as a number ("." as the separator); false when it is none.
bool TextNumber(const UnicodeString& s, double& out) {
  std::string u = s.Trim().ToUtf8();
  // Needed because strtod on an empty text stops at once on the terminator, and the check of end
  // below would then pass it as 0.
  if (u.empty()) return false;
  char* end = nullptr;
  out = std::strtod(u.c_str(), &end);
  // The whole text must be used up: "12" ends on the terminator, while "12a" ends on the "a" and
  // is no number.
  return end && *end == 0;
}

// LIKE with % (any run) and _ (one character).
bool LikeMatch(std::u16string_view s, std::u16string_view p) {
  // star is the place of the last % seen in the pattern and mark the place in the text up to which
  // that % has swallowed. With "london" and "%on%" the first % takes "l", "on" matches, and the
  // second % takes "don".
  size_t si = 0, pi = 0, star = std::u16string_view::npos, mark = 0;
  while (si < s.size()) {
    if (pi < p.size() && (p[pi] == u'_' || p[pi] == s[si])) {
      ++si;
      ++pi;
    } else if (pi < p.size() && p[pi] == u'%') {
      star = pi++;
      mark = si;
    } else if (star != std::u16string_view::npos) {
      // A mismatch after a %: let that % take one more character and try the rest of the pattern
      // again. Only the last % needs this, since the part before it has already matched as early
      // as it can.
      pi = star + 1;
      si = ++mark;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == u'%') ++pi;
  // The text is used up, and a % left at the end stands for an empty run. Whatever else remains in
  // the pattern found no character, so "Par" does not match "Par_".
  return pi == p.size();
}

}  // namespace

// One operation with its operands in a and b; a leaf has neither, and IS NULL, NOT, UPPER and
// LOWER use only a. The tree owns its nodes but not the fields, so the fields must outlive the
// expression.
struct TFilterExpression::Node {
  Op op;
  TField* field = nullptr;
  Variant value;
  bool negate = false;     // NOT LIKE, IS NOT NULL
  // Set on the = or <> node, not on the constant, whose value has already lost its "*".
  bool partial = false;    // text constant ending in "*": compare the beginning
  std::unique_ptr<Node> a, b;
  bool caseInsensitive = false;
  // Filled by the first test that needs it, hence mutable: Test is const.
  mutable std::unique_ptr<UnicodeString> pattern;  // of a LIKE with a constant pattern
  // Its text is a view into constantText, so constantText must not change once Prepare has run.
  TFilterValue constant;  // a constant as a number or a text (Unknown for others)
  UnicodeString constantText;

  UnicodeString Folded(UnicodeString s) const { return caseInsensitive ? s.UpperCase() : s; }

  // Once parsed: the constants as the quick comparisons read them.
  void Prepare() {
    // Must run after the whole parse, because ParseCompare still shortens a constant ending in "*"
    // after its node was made.
    if (op == Op::Const) {
      constant = TFilterValue();
      if (IsClear(value)) {
        constant.kind = TFilterValue::Clear;
      } else if (IsTextVariant(value)) {
        constantText = value.ToUnicodeString();
        constant.kind = TFilterValue::Text;
        constant.text = constantText.view();
      } else if (value.VType() == System::varBoolean || value.VType() == System::varInt64 ||
                 value.VType() == System::varDouble) {
        constant.kind = TFilterValue::Number;
        // A boolean counts as 1 or 0, as in Compare, so that the quick and the Variant path give
        // the same answer.
        constant.number = value.VType() == System::varBoolean ? (value.ToBool() ? 1.0 : 0.0) : value.ToDouble();
      }
    }
    if (a) a->Prepare();
    if (b) b->Prepare();
  }

  // A field or a constant without a Variant; Unknown when only Value() gives it.
  TFilterValue Quick(const TFilterRow* row) const {
    if (op == Op::Const) return constant;
    if (op == Op::Field && row) return row->Read(field);
    return TFilterValue();
  }

  Variant Value() const {
    switch (op) {
      case Op::Field: return field->AsVariant();
      case Op::Const: return value;
      case Op::Upper:
      case Op::Lower: {
        Variant v = a->Value();
        // A Null passes through unchanged. Turned into a text it would count as a value, and
        // UPPER(CITY) <> 'X' would become true for a record without a city.
        if (IsClear(v)) return v;
        UnicodeString s = System::VarToStr(v);
        return Variant(op == Op::Upper ? s.UpperCase() : s.LowerCase());
      }
      // A condition in brackets used as an operand, as in (QTY = 5) = TRUE. No row is at hand
      // here, so its fields are read directly.
      default: return Variant(Test(nullptr));
    }
  }

  static int Sign(int c) { return c < 0 ? -1 : c > 0 ? 1 : 0; }

  int CompareTexts(std::u16string_view s, std::u16string_view t) const {
    // Declared outside the block because s and t may become views into them and are still read
    // after it.
    UnicodeString su, tu;
    if (caseInsensitive) {
      su = UnicodeString(s).UpperCase();
      tu = UnicodeString(t).UpperCase();
      s = su.view();
      t = tu.view();
    }
    // Only the left side is cut, as partial is set only for a constant on the right. "London"
    // against "Lon" is cut to "Lon" and is equal; "Lo" is shorter, stays as it is and differs.
    if (partial && s.size() > t.size()) s = s.substr(0, t.size());
    return Sign(s.compare(t));
  }

  // <0, 0, >0; false in ok when the values cannot be compared (a Null).
  int Compare(const Variant& x, const Variant& y, bool& ok) const {
    ok = !IsClear(x) && !IsClear(y);
    if (!ok) return 0;
    bool xt = IsTextVariant(x), yt = IsTextVariant(y);
    // Two texts compare as texts even when both read as numbers, so '10' comes before '9'.
    if (xt && yt) return CompareTexts(x.ToUnicodeString().view(), y.ToUnicodeString().view());
    double dx = 0, dy = 0;
    auto number = [](const Variant& v) { return v.VType() == System::varBoolean ? (v.ToBool() ? 1.0 : 0.0) : v.ToDouble(); };
    // A boolean reads the words true and false (any case) as well as numbers.
    auto boolText = [](const Variant& other, const Variant& text, double& out) {
      if (other.VType() != System::varBoolean) return false;
      const UnicodeString t = text.ToUnicodeString().Trim();
      if (t.CompareIC(u"true") == 0) {
        out = 1.0;
      } else if (t.CompareIC(u"false") == 0) {
        out = 0.0;
      } else {
        return false;
      }
      return true;
    };
    if (xt) {
      // A text that reads neither as a boolean word nor as a number makes both sides compare as
      // texts: 5 against 'abc' compares "5" with "abc". Callers may use only the sign of this
      // result.
      if (!boolText(y, x, dx) && !TextNumber(x.ToUnicodeString(), dx))
        return System::VarToStr(x).view().compare(System::VarToStr(y).view());
    } else {
      dx = number(x);
    }
    if (yt) {
      if (!boolText(x, y, dy) && !TextNumber(y.ToUnicodeString(), dy))
        return System::VarToStr(x).view().compare(System::VarToStr(y).view());
    } else {
      dy = number(y);
    }
    return dx < dy ? -1 : dx > dy ? 1 : 0;
  }

  // Compare over the quick values: two numbers, two texts or a Null; false when the
  // Variants must give it.
  bool QuickCompare(const TFilterRow* row, int& c, bool& ok) const {
    // Without a row the Variants decide, even where both sides are constants.
    if (!row) return false;
    TFilterValue x = a->Quick(row);
    if (x.kind == TFilterValue::Unknown) return false;
    TFilterValue y = b->Quick(row);
    if (y.kind == TFilterValue::Unknown) return false;
    c = 0;
    ok = x.kind != TFilterValue::Clear && y.kind != TFilterValue::Clear;
    // True here means that the answer is settled: one side is Null, ok is false and the caller
    // must not look at c.
    if (!ok) return true;
    // A number against a text is left to Compare, which knows how to read the text as a number or
    // a boolean word.
    if (x.kind != y.kind) return false;
    if (x.kind == TFilterValue::Text)
      c = CompareTexts(x.text, y.text);
    else
      c = x.number < y.number ? -1 : x.number > y.number ? 1 : 0;
    return true;
  }

  const UnicodeString& ConstantPattern() const {
    // Call only when b is a constant that is not Null. The pattern is folded to upper case under
    // the same flag as the text it is matched with, so the two stay comparable.
    if (!pattern) pattern = std::make_unique<UnicodeString>(Folded(System::VarToStr(b->value)));
    return *pattern;
  }

  bool Test(const TFilterRow* row) const {
    switch (op) {
      case Op::And: return a->Test(row) && b->Test(row);
      case Op::Or: return a->Test(row) || b->Test(row);
      case Op::Not: return !a->Test(row);
      case Op::IsNull: {
        // Comparing with negate turns the answer round for IS NOT NULL: a Null gives true != true,
        // which is false.
        TFilterValue q = a->Quick(row);
        if (q.kind != TFilterValue::Unknown) return (q.kind == TFilterValue::Clear) != negate;
        return IsClear(a->Value()) != negate;
      }
      case Op::Like: {
        TFilterValue q = a->Quick(row);
        // A Null matches neither LIKE nor NOT LIKE, so this returns before negate is applied.
        if (q.kind == TFilterValue::Clear) return false;
        // Numbers, and patterns that are not constant, take the longer way below, where the values
        // are first turned into texts.
        if (q.kind == TFilterValue::Text && b->op == Op::Const) {
          if (IsClear(b->value)) return false;
          const UnicodeString& p = ConstantPattern();
          if (!caseInsensitive) return LikeMatch(q.text, p.view()) != negate;
          return LikeMatch(UnicodeString(q.text).UpperCase().view(), p.view()) != negate;
        }
        Variant x = a->Value();
        if (IsClear(x)) return false;
        UnicodeString t;
        if (b->op == Op::Const) {
          if (IsClear(b->value)) return false;
          // Called for its effect: it fills pattern, which the match below prefers to t. A pattern
          // read from a field is never stored, since it can differ from record to record.
          ConstantPattern();
        } else {
          Variant p = b->Value();
          if (IsClear(p)) return false;
          t = Folded(System::VarToStr(p));
        }
        return LikeMatch(Folded(System::VarToStr(x)).view(), (pattern ? *pattern : t).view()) != negate;
      }
      case Op::Eq: case Op::Ne: case Op::Lt: case Op::Le: case Op::Gt: case Op::Ge: {
        bool ok;
        int c;
        if (!QuickCompare(row, c, ok)) c = Compare(a->Value(), b->Value(), ok);
        if (!ok) return false;
        switch (op) {
          case Op::Eq: return c == 0;
          case Op::Ne: return c != 0;
          case Op::Lt: return c < 0;
          case Op::Le: return c <= 0;
          case Op::Gt: return c > 0;
          default: return c >= 0;
        }
      }
      // A value standing alone as a condition: a boolean or a number decides by ToBool, while a
      // text or a Null is false.
      case Op::Field: case Op::Const: case Op::Upper: case Op::Lower: {
        Variant v = Value();
        if (IsClear(v)) return false;
        if (v.VType() == System::varBoolean || System::Variants::VarIsNumeric(v)) return v.ToBool();
        return false;
      }
    }
    return false;
  }
};

namespace {

using NodePtr = std::unique_ptr<TFilterExpression::Node>;

// Words such as AND, LIKE and NULL have no kind of their own. They arrive as Name, and the parser
// tells them apart by IsWord.
enum class Tok { End, Name, Text, Number, LParen, RParen, Comma, Eq, Ne, Lt, Le, Gt, Ge };

struct Token {
  Tok kind = Tok::End;
  UnicodeString text;  // names (as written), texts (unquoted), numbers
  // Keeps a name in [ ] from being taken for a keyword: [NOT] is a field.
  bool bracketed = false;
  int pos = 0;
};

// The calls go from the loosest binding to the tightest: ParseOr, ParseAnd, ParseNot,
// ParseCompare, ParseValue. Each of them starts with tok_ on its first token and leaves tok_ on
// the first token it did not use. The parser keeps a view of the text and a reference to resolve,
// so it must not outlive either.
class Parser {
 public:
  Parser(const UnicodeString& text, bool ci, bool partial, const std::function<TField*(const UnicodeString&)>& resolve)
      : s_(text.view()), text_(text), ci_(ci), partial_(partial), resolve_(resolve) {
    Advance();
  }

  NodePtr ParseAll() {
    NodePtr n = ParseOr();
    // The grammar stops at the first token it cannot use, so leftovers such as the ")" in "QTY =
    // 5)" are caught only here.
    if (tok_.kind != Tok::End) Fail(u"unexpected text");
    return n;
  }

 private:
  [[noreturn]] void Fail(const UnicodeString& what) {
    throw EDatabaseError(u"Filter expression incorrectly formed: " + what + u" at position " +
                         UnicodeString(tok_.pos + 1) + u" in '" + text_ + u"'");
  }

  static bool NameStart(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' || c > 0x7F; }
  // A dot belongs to the name, so "T.NAME" reaches resolve as one name.
  static bool NameChar(char16_t c) { return NameStart(c) || (c >= u'0' && c <= u'9') || c == u'.'; }

  void Advance() {
    while (i_ < s_.size() && (s_[i_] == u' ' || s_[i_] == u'\t' || s_[i_] == u'\r' || s_[i_] == u'\n')) ++i_;
    tok_ = Token();
    tok_.pos = int(i_);
    if (i_ >= s_.size()) return;
    char16_t c = s_[i_];
    if (c == u'\'') {
      std::u16string out;
      ++i_;
      for (;;) {
        if (i_ >= s_.size()) Fail(u"unterminated text");
        if (s_[i_] == u'\'') {
          // A doubled quote is one quote of the text, so 'O''Neil' gives O'Neil; a single one ends
          // it.
          if (i_ + 1 < s_.size() && s_[i_ + 1] == u'\'') {
            out += u'\'';
            i_ += 2;
            continue;
          }
          ++i_;
          break;
        }
        out += s_[i_++];
      }
      tok_.kind = Tok::Text;
      tok_.text = UnicodeString(std::u16string_view(out));
    } else if (c == u'[') {
      size_t j = s_.find(u']', i_);
      if (j == std::u16string_view::npos) Fail(u"unterminated name");
      tok_.kind = Tok::Name;
      tok_.bracketed = true;
      tok_.text = UnicodeString(s_.substr(i_ + 1, j - i_ - 1));
      i_ = j + 1;
    } else if ((c >= u'0' && c <= u'9') || (c == u'.' && i_ + 1 < s_.size() && s_[i_ + 1] >= u'0' && s_[i_ + 1] <= u'9')) {
      size_t j = i_;
      while (j < s_.size() && ((s_[j] >= u'0' && s_[j] <= u'9') || s_[j] == u'.')) ++j;
      // Any mix of digits and dots gets this far; "1.2.3" is turned down in ParseValue, when
      // TextNumber cannot read it.
      tok_.kind = Tok::Number;
      tok_.text = UnicodeString(s_.substr(i_, j - i_));
      i_ = j;
    } else if (NameStart(c)) {
      size_t j = i_;
      while (j < s_.size() && NameChar(s_[j])) ++j;
      tok_.kind = Tok::Name;
      tok_.text = UnicodeString(s_.substr(i_, j - i_));
      i_ = j;
    } else {
      ++i_;
      auto next = [&](char16_t n) {
        if (i_ < s_.size() && s_[i_] == n) {
          ++i_;
          return true;
        }
        return false;
      };
      switch (c) {
        case u'(': tok_.kind = Tok::LParen; break;
        case u')': tok_.kind = Tok::RParen; break;
        case u',': tok_.kind = Tok::Comma; break;
        case u'=': tok_.kind = Tok::Eq; break;
        case u'<': tok_.kind = next(u'=') ? Tok::Le : next(u'>') ? Tok::Ne : Tok::Lt; break;
        case u'>': tok_.kind = next(u'=') ? Tok::Ge : Tok::Gt; break;
        default: --i_; Fail(u"unexpected character");
      }
    }
  }

  bool IsWord(const char16_t* w) const { return tok_.kind == Tok::Name && !tok_.bracketed && tok_.text.CompareIC(w) == 0; }

  NodePtr Make(Op op, NodePtr a = nullptr, NodePtr b = nullptr) {
    auto n = std::make_unique<TFilterExpression::Node>();
    n->op = op;
    n->a = std::move(a);
    n->b = std::move(b);
    n->caseInsensitive = ci_;
    return n;
  }

  NodePtr ParseOr() {
    NodePtr l = ParseAnd();
    while (IsWord(u"OR")) {
      Advance();
      // The tree grows to the left: A OR B OR C becomes (A OR B) OR C.
      l = Make(Op::Or, std::move(l), ParseAnd());
    }
    return l;
  }

  NodePtr ParseAnd() {
    NodePtr l = ParseNot();
    while (IsWord(u"AND")) {
      Advance();
      l = Make(Op::And, std::move(l), ParseNot());
    }
    return l;
  }

  NodePtr ParseNot() {
    if (IsWord(u"NOT")) {
      Advance();
      // The operand is a whole comparison or another NOT, so NOT QTY = 5 means NOT (QTY = 5).
      return Make(Op::Not, ParseNot());
    }
    return ParseCompare();
  }

  // Takes at most one comparison: in "1 < QTY < 5" the second "<" is left over, and ParseAll
  // raises.
  NodePtr ParseCompare() {
    NodePtr l = ParseValue();
    Op op;
    switch (tok_.kind) {
      case Tok::Eq: op = Op::Eq; break;
      case Tok::Ne: op = Op::Ne; break;
      case Tok::Lt: op = Op::Lt; break;
      case Tok::Le: op = Op::Le; break;
      case Tok::Gt: op = Op::Gt; break;
      case Tok::Ge: op = Op::Ge; break;
      default:
        if (IsWord(u"IS")) {
          Advance();
          bool negate = false;
          if (IsWord(u"NOT")) {
            negate = true;
            Advance();
          }
          if (!IsWord(u"NULL")) Fail(u"NULL expected");
          Advance();
          NodePtr n = Make(Op::IsNull, std::move(l));
          n->negate = negate;
          return n;
        }
        if (IsWord(u"NOT") || IsWord(u"LIKE")) {
          bool negate = IsWord(u"NOT");
          if (negate) {
            Advance();
            if (!IsWord(u"LIKE")) Fail(u"LIKE expected");
          }
          Advance();
          NodePtr n = Make(Op::Like, std::move(l), ParseValue());
          n->negate = negate;
          return n;
        }
        if (l->op == Op::Field || l->op == Op::Const || l->op == Op::Upper || l->op == Op::Lower) {
          // A field may stand alone as a condition, as a boolean field does, but a lone constant
          // such as "5" may not.
          if (l->op == Op::Const) Fail(u"condition expected");
        }
        return l;
    }
    Advance();
    NodePtr r = ParseValue();
    NodePtr n = Make(op, std::move(l), std::move(r));
    if ((op == Op::Eq || op == Op::Ne) && partial_ && n->b->op == Op::Const && IsTextVariant(n->b->value)) {
      UnicodeString t = n->b->value.ToUnicodeString();
      // UnicodeString counts from 1, so this is the last character. 'Lon*' has length 4 and leaves
      // the first 3 characters, "Lon".
      if (t.Length() > 0 && t[t.Length()] == u'*') {
        n->partial = true;
        n->b->value = Variant(t.SubString(1, t.Length() - 1));
      }
    }
    return n;
  }

  NodePtr ParseValue() {
    switch (tok_.kind) {
      case Tok::LParen: {
        Advance();
        NodePtr n = ParseOr();
        if (tok_.kind != Tok::RParen) Fail(u"\")\" expected");
        Advance();
        return n;
      }
      case Tok::Text: {
        NodePtr n = Make(Op::Const);
        n->value = Variant(tok_.text);
        Advance();
        return n;
      }
      case Tok::Number: {
        double d;
        if (!TextNumber(tok_.text, d)) Fail(u"bad number");
        NodePtr n = Make(Op::Const);
        // Whole numbers are kept as 64-bit integers. The limit lies below 2^63, about 9.22e18, so
        // llround cannot overflow; larger ones and those with a dot stay doubles.
        if (tok_.text.Pos(u".") == 0 && std::fabs(d) < 9.0e18)
          n->value = Variant(static_cast<long long>(std::llround(d)));
        else
          n->value = Variant(d);
        Advance();
        return n;
      }
      case Tok::Name: {
        if (!tok_.bracketed) {
          if (IsWord(u"NULL")) {
            Advance();
            NodePtr n = Make(Op::Const);
            n->value = Variant::Null();
            return n;
          }
          if (IsWord(u"TRUE") || IsWord(u"FALSE")) {
            NodePtr n = Make(Op::Const);
            // Read before Advance, which replaces the token that IsWord looks at.
            n->value = Variant(IsWord(u"TRUE"));
            Advance();
            return n;
          }
          if (IsWord(u"UPPER") || IsWord(u"LOWER")) {
            Op op = IsWord(u"UPPER") ? Op::Upper : Op::Lower;
            Advance();
            if (tok_.kind != Tok::LParen) Fail(u"\"(\" expected");
            Advance();
            NodePtr arg = ParseValue();
            if (tok_.kind != Tok::RParen) Fail(u"\")\" expected");
            Advance();
            return Make(op, std::move(arg));
          }
          // These words cannot name a field unless they stand in [ ].
          if (IsWord(u"AND") || IsWord(u"OR") || IsWord(u"NOT") || IsWord(u"LIKE") || IsWord(u"IS"))
            Fail(u"value expected");
        }
        TField* f = resolve_ ? resolve_(tok_.text) : nullptr;
        if (!f) throw EDatabaseError(u"Field '" + tok_.text + u"' not found");
        NodePtr n = Make(Op::Field);
        n->field = f;
        Advance();
        return n;
      }
      default: Fail(u"value expected");
    }
  }

  std::u16string_view s_;
  UnicodeString text_;
  size_t i_ = 0;
  Token tok_;
  bool ci_, partial_;
  const std::function<TField*(const UnicodeString&)>& resolve_;
};

}  // namespace

// Defined here and not in the header because unique_ptr needs the complete Node to delete it.
TFilterExpression::~TFilterExpression() = default;

std::unique_ptr<TFilterExpression> TFilterExpression::Parse(const UnicodeString& text, bool caseInsensitive,
                                                            bool partialCompare,
                                                            const std::function<TField*(const UnicodeString&)>& resolve) {
  if (text.Trim().IsEmpty()) return nullptr;
  Parser p(text, caseInsensitive, partialCompare, resolve);
  // The constructor is private, so make_unique cannot be used. If parsing raises, e frees what was
  // made.
  std::unique_ptr<TFilterExpression> e(new TFilterExpression());
  e->root_ = p.ParseAll();
  e->root_->Prepare();
  return e;
}

bool TFilterExpression::Evaluate(const TFilterRow* row) const { return root_ && root_->Test(row); }

}  // namespace Data::Db
