/*
 * Turns an icon number into a bitmap file name and loads that file. The number indexes a name
 * table, the name gets a prefix and the style's format, and the upper-cased result names a .bmp
 * file under QX_ICON_DIR. The table, the enum and the type-info strings run in parallel, so a new
 * icon has to take the same position in each, with kIconCount raised to match.
 */
#include "ui/controls/Btl_icons.h"

#include "ui/styles/Btl_masterstyle.h"

namespace BTL {

namespace {

// Indexed by the EIcon value, so the order must follow the enum. Some entries are spelled unlike
// their enumerator, such as Red_Open for RedOpen, and the file lookup depends on the spelling
// here. One entry too few would still compile and leave a null pointer at the end.
const char16_t* const kBaseNames[kIconCount] = {
    u"",
    u"Dup",
    u"Filter",
    u"AddFieldFilter_AND",
    u"AddFieldFilter_OR",
    u"DelLastFieldFilter",
    u"ClearFilter",
    u"Sort_Edit",
    u"Sort_AddAndEdit",
    u"Sort_ASC",
    u"Sort_DESC",
    u"Sort_Remove",
    u"Sort_Clear",
    u"Find",
    u"Find_Repeat",
    u"Set_Column_Values",
    u"Count_Records",
    u"Action",
    u"DB_Start_Transaction",
    u"DB_Commit",
    u"DB_Rollback",
    u"Ellipsis",
    u"Clear",
    u"Open",
    u"Red_Open",
    u"Save",
    u"save_As",
    u"Calculate",
    u"Options",
    u"Check",
    u"Refresh",
    u"Sum",
    u"EditFont",
    u"EditColor",
    u"Arrow_Down",
    u"Arrow_Up",
    u"Flash",
    u"Flash2",
    u"Clipboard_Cut",
    u"Clipboard_Copy",
    u"Clipboard_Paste",
    u"Clipboard_Delete",
    u"Preview",
    u"Print",
    u"Table",
    u"Red_Table",
    u"Open_Table",
    u"Open_Red_Table",
    u"Filter_Table",
    u"Filter_Red_Table",
    u"VN",
};

// The bitmaps as the build draws them into its asset folder.
void LoadResourceBitmap(TBitmap* bitmap, const UnicodeString& name) {
  UnicodeString file = UnicodeString(QX_ICON_DIR "/") + name + u".bmp";
  if (!FileExists(file)) throw EResNotFound(u"Resource " + name + u" not found");
  bitmap->LoadFromFile(file);
}

int Load(TBitmap* bitmap, const UnicodeString& name) {
  // Into a bitmap of its own first: a missing resource leaves the target as it was.
  TBitmap loaded;
  LoadResourceBitmap(&loaded, AnsiUpperCase(name));
  bitmap->Assign(&loaded);
  if (bitmap->Width() == 0 || bitmap->Height() == 0) return 1;
  // Integer division: 48 x 24 gives 2 glyphs. The test above keeps a zero height out of it.
  return bitmap->Width() / bitmap->Height();
}

}  // namespace

const System::Typinfo::TTypeInfo* PlatformTypeInfo(EIcon*) {
  // Built on the first call and shared by later ones. The strings are the enumerator names, not
  // the resource base names: FindRepeat here, Find_Repeat in the table.
  static const System::Typinfo::TTypeInfo* info = System::Typinfo::Detail::EnumType(
      u"EIcon",
      u"None, Dup, Filter, AddFieldFilter_AND, AddFieldFilter_OR, DelLastFieldFilter, ClearFilter, Sort_Edit, "
      u"Sort_AddAndEdit, Sort_ASC, Sort_DESC, Sort_Remove, Sort_Clear, Find, FindRepeat, SetColValues, "
      u"CountRecords, Action, StartTransaction, Commit, Rollback, Ellipsis, Clear, Open, RedOpen, Save, SaveAs, "
      u"Calculate, Options, Check, Refresh, Sum, EditFont, EditColor, ArrowDown, ArrowUp, Flash, Flash2, "
      u"ClipboardCut, ClipboardCopy, ClipboardPaste, ClipboardDelete, Preview, Print, Table, RedTable, "
      u"OpenTable, OpenRedTable, FilterTable, FilterRedTable, VN",
      {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
       26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50});
  return info;
}

UnicodeString GetIconBaseName(EIcon icon) {
  // An EIcon can hold any number up to 255 through a cast; 51 and above give an empty name instead
  // of reading past the table.
  int i = int(icon);
  return i >= 0 && i < kIconCount ? UnicodeString(kBaseNames[i]) : UnicodeString();
}

UnicodeString GetIconResourceName(EIcon icon) {
  return AnsiUpperCase(VclStyles::BuildMasterStyleResourceName(u"BTL_ICON2_" + GetIconBaseName(icon)));
}

int LoadIconFromResource(TBitmap* bitmap, EIcon icon) {
  // Answered before any file lookup; unlike a failed load, this empties the target.
  if (icon == EIcon::None) {
    bitmap->SetSize(0, 0);
    return 1;
  }
  return Load(bitmap, GetIconResourceName(icon));
}

int LoadIconFromResource(TBitmap* bitmap, EIcon icon, bool dark) {
  if (icon == EIcon::None) {
    bitmap->SetSize(0, 0);
    return 1;
  }
  // Load upper-cases the name, so this path does not do it itself.
  return Load(bitmap, VclStyles::BuildMasterStyleResourceName(u"BTL_ICON2_" + GetIconBaseName(icon),
                                                              dark ? VclStyles::kSD_Dark : VclStyles::kSD_Light));
}

}  // namespace BTL
