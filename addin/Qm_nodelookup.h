// First node of a type whose key text matches, in a range of the tester tree's node list.
// Null entries are skipped; texts compare byte by byte. The result is last when none matches.
#pragma once

#include <cstdint>
#include <vector>

#include "tester/model/Str_dbbase.h"

namespace QUORV_M {

using System::UnicodeString;

using CNodeList = std::vector<CStr_DBBase*>;
using CNodeIter = CNodeList::iterator;
using CNodeConstIter = CNodeList::const_iterator;

// dbno equal to the decimal text of the number.
CNodeIter FindNodeByTypeAndDbNo(CNodeIter first, CNodeIter last, int type, int64_t dbNo);
CNodeConstIter FindNodeByTypeAndDbNo(CNodeConstIter first, CNodeConstIter last, int type, int64_t dbNo);
// dbno equal to the text in the 8-bit code page.
CNodeIter FindNodeByTypeAndDbNoText(CNodeIter first, CNodeIter last, int type, const UnicodeString& dbNo);
CNodeConstIter FindNodeByTypeAndDbNoText(CNodeConstIter first, CNodeConstIter last, int type,
                                         const UnicodeString& dbNo);
// txt (designation) equal.
CNodeIter FindNodeByTypeAndTxt(CNodeIter first, CNodeIter last, int type, const AnsiString& txt);
CNodeConstIter FindNodeByTypeAndTxt(CNodeConstIter first, CNodeConstIter last, int type, const AnsiString& txt);
// id equal.
CNodeIter FindNodeByTypeAndId(CNodeIter first, CNodeIter last, int type, const AnsiString& id);
CNodeConstIter FindNodeByTypeAndId(CNodeConstIter first, CNodeConstIter last, int type, const AnsiString& id);

}  // namespace QUORV_M
