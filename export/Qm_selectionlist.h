// The tester's selection lists sent with an export (lists "0" to "64"), filled from fixed
// values and from the host's lookup tables.
#pragma once

#include <vector>

#include "platform/Platform.h"
#include "tester/link/Qm_driver.h"
#include "host/records/Qhro_database.h"

namespace QUORV_M {

using System::AnsiString;
using System::UnicodeString;

class CDatabaseObject;

// The no-selection entry of the host's type tables: text 300000016 in capitals, and the
// test of a type record's designation against it.
UnicodeString NoneEntryText();
bool IsNoneEntryDesignation(const AnsiString& designation, const UnicodeString& noneText);

// One list: seven texts in the order the document writes them, then the items.
struct CSelectionList {
  AnsiString Id;
  AnsiString Txt;
  AnsiString Info;
  AnsiString Count;
  AnsiString Selected;
  AnsiString Default;
  AnsiString Editable;
  std::vector<CListItem> Items;
};

using CSelectionLists = std::vector<CSelectionList>;

// The lists of one export, built over the host's current database.
class CExportSelectionList : public QHRO::AwCDatabase {
 public:
  CExportSelectionList();
  ~CExportSelectionList() override;
  CExportSelectionList(const CExportSelectionList&) = delete;
  CExportSelectionList& operator=(const CExportSelectionList&) = delete;

  // Empties Lists and runs the five builders in order; false at the first that fails.
  // The text is not used.
  bool Build(CDatabaseObject& database, const AnsiString& unused);
  CSelectionLists GetLists() const { return Lists; }

  bool BuildRcdLists(CDatabaseObject& database);
  bool BuildBreakerLists(CDatabaseObject& database);
  bool BuildCableLists(CDatabaseObject& database);
  bool BuildEquipmentTypeList(CDatabaseObject& database);
  bool BuildLocationList(CDatabaseObject& database);
  // Reduces a list of more than 200 items to the values the exported objects use, sorts
  // numeric ids; false (after a message) when the list stays too long.
  bool FinishList(CSelectionList& list, CDatabaseObject& database);
  std::vector<CListItem> CollectUsedItems(const AnsiString& listId, CDatabaseObject& database);

  static bool ContainsText(const std::vector<CListItem>& items, const AnsiString& text);
  static AnsiString RcdTypeText(int index);
  static AnsiString RcdCharacteristicText(int index);
  static AnsiString ThreeDigitId(int number);
  static AnsiString WithoutAmpere(const AnsiString& text);
  static AnsiString WithoutMilliAmpere(const AnsiString& text);

  CSelectionLists Lists;
  AnsiString Unused;
};

}  // namespace QUORV_M
