// The tester's selection lists ("SELECTIONLISTS"): each list's header with its items in
// document order. Every field holds the attribute of the same name as read; empty when new.
// Plain copyable values; a copy is deep.
#pragma once

#include <vector>

#include "platform/Platform.h"
#include "tester/model/Str_dbbase.h"

namespace QUORV_M {

using System::AnsiString;

struct CStr_SELECTIONLISTS {
  AnsiString version;
  AnsiString level;
  AnsiString size;
  AnsiString count;
  AnsiString language;
  AnsiString country;
};

struct CStr_SELECTIONLIST {
  AnsiString id;  // the list's number
  AnsiString txt;
  AnsiString info;
  AnsiString count;
  AnsiString max;
  AnsiString idsize;
  AnsiString txtsize;
  AnsiString selected;
  AnsiString default_;  // "default"
  AnsiString editable;
};

// A "LISTITEM": its "id" and "txt" in the base's fields; comment stays empty.
class CStr_LISTITEM : public CStr_Base {
 public:
  CStr_LISTITEM() = default;
  CStr_LISTITEM(const CStr_LISTITEM&) = default;
  CStr_LISTITEM& operator=(const CStr_LISTITEM&) = default;
  ~CStr_LISTITEM() override;
};

struct CSelectionListObject {
  CStr_SELECTIONLIST header;
  std::vector<CStr_LISTITEM> items;
};

struct CSelectionListsObject {
  CStr_SELECTIONLISTS header;
  std::vector<CSelectionListObject> items;
};

}  // namespace QUORV_M
