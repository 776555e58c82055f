// The library's icon set: icons by number (EIcon), their bitmap resource names under the
// current master style ("BTL_ICON2_<NAME>", "..._DARK" for a dark design) and the loader
// that puts an icon's glyph bitmap into a bitmap.
//
// An icon bitmap is 48 x 24: the normal glyph and the disabled one side by side; the
// colour of its bottom-left pixel is transparent.
#pragma once

#include <cstdint>

#include "platform/Platform.h"

namespace BTL {

using System::UnicodeString;
using Vcl::Graphics::TBitmap;

enum class EIcon : uint8_t {
  None,
  Dup,
  Filter,
  AddFieldFilter_AND,
  AddFieldFilter_OR,
  DelLastFieldFilter,
  ClearFilter,
  Sort_Edit,
  Sort_AddAndEdit,
  Sort_ASC,
  Sort_DESC,
  Sort_Remove,
  Sort_Clear,
  Find,
  FindRepeat,
  SetColValues,
  CountRecords,
  Action,
  StartTransaction,
  Commit,
  Rollback,
  Ellipsis,
  Clear,
  Open,
  RedOpen,
  Save,
  SaveAs,
  Calculate,
  Options,
  Check,
  Refresh,
  Sum,
  EditFont,
  EditColor,
  ArrowDown,
  ArrowUp,
  Flash,
  Flash2,
  ClipboardCut,
  ClipboardCopy,
  ClipboardPaste,
  ClipboardDelete,
  Preview,
  Print,
  Table,
  RedTable,
  OpenTable,
  OpenRedTable,
  FilterTable,
  FilterRedTable,
  VN
};
constexpr int kIconCount = 51;

const System::Typinfo::TTypeInfo* PlatformTypeInfo(EIcon*);

// The resource base name of an icon as the table has it ("save_As", "Find_Repeat"; "" for None).
UnicodeString GetIconBaseName(EIcon icon);
// "BTL_ICON2_" + base name in the current master style's resource-name format, upper-cased.
UnicodeString GetIconResourceName(EIcon icon);
// Loads the icon's bitmap of the program's module into the bitmap (None: 0 x 0) and returns
// the number of glyphs it holds (width / height; 1 when either is 0). A missing bitmap raises
// EResNotFound and leaves the bitmap as it was.
int LoadIconFromResource(TBitmap* bitmap, EIcon icon);
// The same for the given design (dark or light) instead of the current master style's.
int LoadIconFromResource(TBitmap* bitmap, EIcon icon, bool dark);

}  // namespace BTL
