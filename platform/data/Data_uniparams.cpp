/*
 * Turns ":NAME" parameters into positional "?" marks with a list of their names, and uses that
 * list to gather values or to build a parameter list. The order of the slots is the order of the
 * marks, so values gathered from them line up with the statement. A name used twice has two slots
 * but one parameter.
 */
#include "platform/data/Data_uniparams.h"

#include <algorithm>

#include "platform/data/Data_uni.h"

namespace Uni {

namespace {

bool IsNameChar(System::WideChar c) {
  // Digits count from the first character on, so ":1" is a parameter too; so do characters beyond
  // ASCII.
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' || c > 0x7F;
}

}  // namespace

void ParseParameters(const UnicodeString& sql, UnicodeString& positional, std::vector<UnicodeString>& slots) {
  positional = UnicodeString();
  slots.clear();
  const int n = sql.Length();
  int i = 1;
  while (i <= n) {
    System::WideChar c = sql[i];
    if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
      System::WideChar close = c == u'[' ? u']' : c;
      int j = i + 1;
      while (j <= n && sql[j] != close) ++j;
      positional += sql.SubString(i, j - i + 1);
      // A doubled quote needs no case of its own: 'it''s' is copied as two quoted texts side by
      // side.
      i = j + 1;
    } else if (c == u'-' && i < n && sql[i + 1] == u'-') {
      int j = i;
      while (j <= n && sql[j] != u'\n') ++j;
      positional += sql.SubString(i, j - i);
      i = j;
    } else if (c == u'/' && i < n && sql[i + 1] == u'*') {
      int j = i + 2;
      while (j < n && !(sql[j] == u'*' && sql[j + 1] == u'/')) ++j;
      // The bound keeps a comment without an end inside the text.
      positional += sql.SubString(i, std::min(j + 1, n) - i + 1);
      i = j + 2;
    } else if (c == u':' && i < n && sql[i + 1] == u':') {
      positional += u"::";
      i += 2;
    } else if (c == u':' && i < n && IsNameChar(sql[i + 1])) {
      int j = i + 1;
      while (j <= n && IsNameChar(sql[j])) ++j;
      // "a = :X and b = :x" gives "a = ? and b = ?" with the slots X and x.
      slots.push_back(sql.SubString(i + 1, j - i - 1));
      positional += u"?";
      i = j;
    } else {
      positional += c;
      ++i;
    }
  }
}

std::vector<Variant> SlotValues(const std::vector<UnicodeString>& slots, TParams* params) {
  std::vector<Variant> values;
  values.reserve(slots.size());
  for (const UnicodeString& name : slots) {
    TParam* p = params ? params->FindParam(name) : nullptr;
    if (!p) throw EUniError(u"Parameter '" + name + u"' not found");
    values.push_back(p->IsNull() ? Variant::Null() : p->Value());
  }
  return values;
}

void FillParams(Data::Db::TParams& fresh, const std::vector<System::UnicodeString>& slots,
                const Data::Db::TParams* old) {
  for (const System::UnicodeString& name : slots) {
    // A repeated name already has its parameter.
    if (fresh.FindParam(name)) continue;
    Data::Db::TParam* p = fresh.CreateParam(Data::Db::ftUnknown, name);
    if (Data::Db::TParam* was = old ? old->FindParam(name) : nullptr) {
      p->SetDataType(was->DataType());
      p->SetParamType(was->ParamType());
      p->SetValue(was->Value());
    }
  }
}

}  // namespace Uni
