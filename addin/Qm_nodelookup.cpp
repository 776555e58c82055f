/*
 * Finds tree nodes by type plus one text field, with a single linear search behind all the
 * lookups. Each public function supplies a key maker and a field accessor to Find, and the
 * iterator overloads let it serve both mutable and const lists.
 */
#include "addin/Qm_nodelookup.h"

#include <cstdio>

namespace QUORV_M {

namespace {

// The key is made only for nodes of the right type.
template <class It, class Key, class Field>
It Find(It first, It last, int type, Key key, Field field) {
  // The null test has to come before GetType. The key is built anew for each node of the right
  // type, and the first match in list order wins.
  for (; first != last; ++first) {
    const CStr_DBBase* node = *first;
    if (node == nullptr || node->GetType() != type) continue;
    if (field(*node) == key()) return first;
  }
  return last;
}

// The number becomes text because dbno is compared as text: 7 gives "7", which does not match
// "007", and 0 does not match an empty dbno.
AnsiString DecimalText(int64_t n) {
  char buf[32];
  // The cast fits %lli whatever type int64_t is on the platform; 32 bytes hold the longest value,
  // 20 characters with its sign.
  std::snprintf(buf, sizeof buf, "%lli", static_cast<long long>(n));
  return AnsiString(buf);
}

// Returns a reference, so no string is copied per node compared.
const AnsiString& DbNo(const CStr_DBBase& n) { return n.dbno; }
const AnsiString& Txt(const CStr_DBBase& n) { return n.txt; }
const AnsiString& Id(const CStr_DBBase& n) { return n.id; }

}  // namespace

CNodeIter FindNodeByTypeAndDbNo(CNodeIter first, CNodeIter last, int type, int64_t dbNo) {
  return Find(first, last, type, [&] { return DecimalText(dbNo); }, DbNo);
}
CNodeConstIter FindNodeByTypeAndDbNo(CNodeConstIter first, CNodeConstIter last, int type, int64_t dbNo) {
  return Find(first, last, type, [&] { return DecimalText(dbNo); }, DbNo);
}

CNodeIter FindNodeByTypeAndDbNoText(CNodeIter first, CNodeIter last, int type, const UnicodeString& dbNo) {
  // Converted to 8-bit text first, so both sides of the comparison have the same form.
  return Find(first, last, type, [&] { return AnsiString(dbNo); }, DbNo);
}
CNodeConstIter FindNodeByTypeAndDbNoText(CNodeConstIter first, CNodeConstIter last, int type,
                                         const UnicodeString& dbNo) {
  return Find(first, last, type, [&] { return AnsiString(dbNo); }, DbNo);
}

CNodeIter FindNodeByTypeAndTxt(CNodeIter first, CNodeIter last, int type, const AnsiString& txt) {
  return Find(first, last, type, [&] { return txt; }, Txt);
}
CNodeConstIter FindNodeByTypeAndTxt(CNodeConstIter first, CNodeConstIter last, int type, const AnsiString& txt) {
  return Find(first, last, type, [&] { return txt; }, Txt);
}

CNodeIter FindNodeByTypeAndId(CNodeIter first, CNodeIter last, int type, const AnsiString& id) {
  return Find(first, last, type, [&] { return id; }, Id);
}
CNodeConstIter FindNodeByTypeAndId(CNodeConstIter first, CNodeConstIter last, int type, const AnsiString& id) {
  return Find(first, last, type, [&] { return id; }, Id);
}

}  // namespace QUORV_M
