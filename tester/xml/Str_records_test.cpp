// Device, configuration and selection-list records: copies are deep at every level.
#include <gtest/gtest.h>

#include "tester/xml/Str_configuration.h"
#include "tester/xml/Str_selectionlists.h"
#include "tester/xml/Str_testdevice.h"

namespace {

using namespace QUORV_M;

CSelectionListsObject TwoLists() {
  CSelectionListsObject lists;
  lists.header.version = "3";
  for (const char* id : {"24", "46"}) {
    CSelectionListObject& list = lists.items.emplace_back();
    list.header.id = id;
    list.header.default_ = "1";
    for (const char* txt : {"Kitchen", "Hall"}) {
      CStr_LISTITEM& item = list.items.emplace_back();
      item.id = id;
      item.txt = txt;
    }
  }
  return lists;
}

TEST(TesterRecords, SelectionListsCopyDeep) {
  const CSelectionListsObject original = TwoLists();
  CSelectionListsObject copy = original;
  copy.header.version[1] = '4';
  copy.items[0].header.default_ = "2";
  copy.items[1].items[0].txt[1] = 'W';
  copy.items[1].items.pop_back();
  copy.items.erase(copy.items.begin());

  ASSERT_EQ(original.items.size(), 2u);
  EXPECT_EQ(original.header.version, "3");
  EXPECT_EQ(original.items[0].header.default_, "1");
  ASSERT_EQ(original.items[1].items.size(), 2u);
  EXPECT_EQ(original.items[1].items[0].txt, "Kitchen");
  EXPECT_EQ(original.items[1].items[1].txt, "Hall");
  EXPECT_TRUE(original.items[1].items[1].comment.IsEmpty());
  EXPECT_EQ(copy.items[0].items[0].txt, "Witchen");

  // Assignment replaces an existing list too.
  CSelectionListsObject assigned = TwoLists();
  assigned = copy;
  EXPECT_EQ(assigned.items.size(), 1u);
  EXPECT_EQ(assigned.header.version, "4");
}

TEST(TesterRecords, ConfigurationCopiesDeep) {
  CConfigurationObject original;
  original.config.language = "ger";
  original.profiles.header.default_ = "P1";
  original.profiles.items.emplace_back().electricalequipment = "1";
  original.cultures.header.selected = "de-DE";
  original.cultures.items.push_back({"1", "ger", "DE"});
  original.regions.items.push_back({"1", "Region", "0", "2", "128"});
  original.system.brightness = "80";
  original.hardware.boards.items.emplace_back().adjustmentdate = "2024-01-01";
  original.hardware.display = {"maker", "320", "240"};

  CConfigurationObject copy = original;
  copy.config.language[1] = 'e';
  copy.profiles.header.default_ = "P2";
  copy.profiles.items[0].electricalequipment = "0";
  copy.cultures.header.selected = "en-GB";
  copy.cultures.items[0].country = "GB";
  copy.regions.items.clear();
  copy.system.brightness = "10";
  copy.hardware.boards.items[0].adjustmentdate[1] = '1';
  copy.hardware.display.width = "800";

  EXPECT_EQ(original.config.language, "ger");
  EXPECT_EQ(original.profiles.header.default_, "P1");
  EXPECT_EQ(original.profiles.items[0].electricalequipment, "1");
  EXPECT_EQ(original.cultures.header.selected, "de-DE");
  EXPECT_EQ(original.cultures.items[0].country, "DE");
  EXPECT_EQ(original.regions.items.size(), 1u);
  EXPECT_EQ(original.system.brightness, "80");
  EXPECT_EQ(original.hardware.boards.items[0].adjustmentdate, "2024-01-01");
  EXPECT_EQ(original.hardware.display.width, "320");

  // The cultures header shares the profiles header's fields and copies through the base.
  const CStr_PROFILES& asBase = copy.cultures.header;
  CStr_PROFILES sliced = asBase;
  EXPECT_EQ(sliced.selected, "en-GB");
}

TEST(TesterRecords, DeviceCopiesDeep) {
  CStr_TESTDEVICE device;
  device.orderno = "Q710P";
  device.firmware = "1.0";
  CStr_TESTDEVICE copy = device;
  copy.orderno[4] = '4';
  copy.firmware = "2.0";
  EXPECT_EQ(device.orderno, "Q710P");
  EXPECT_EQ(device.firmware, "1.0");
  EXPECT_EQ(copy.orderno, "Q714P");
}

}  // namespace
