// Combo box item values and ids (TCTL_ComboBox) and the item selection helpers.
#include <gtest/gtest.h>

#include <memory>

#include "platform/vcl/Vcl_forms.h"
#include "ui/controls/Btl_combobox.h"
#include "ui/controls/Ctl_combobox.h"

namespace {

using System::NativeInt;
using System::UnicodeString;
using System::Variant;

// Reads an item's raw key: the box keeps it in the item's object slot as an integer cast to a
// pointer, so the cast back is valid but the pointer must not be followed.
NativeInt KeyOf(TCTL_ComboBox& box, int i) { return reinterpret_cast<NativeInt>(box.Items()->Objects(i)); }

// Each test gets a fresh form with an empty combo box on it, so the keys start again at 1.
class CtlComboBox : public ::testing::Test {
 protected:
  CtlComboBox() {
    // The form owns the box and frees it; box_ is only a borrowed pointer.
    box_ = new TCTL_ComboBox(&form_);
    box_->SetParent(&form_);
  }
  // A (7), B (no id), C (9).
  void FillABC() {
    // The list is a local and is gone when this returns, so what the tests read afterwards has to
    // be held by the box itself.
    BTL::TStringIdPairList list;
    list.AddStringIdPair(u"A", 7);
    list.AddStringIdPair(u"B", 0);
    list.AddStringIdPair(u"C", 9);
    box_->SetStringIdPairs(&list);
  }
  Vcl::Forms::TForm form_{nullptr};
  TCTL_ComboBox* box_;
};

// Follows the keys through filling, overwriting, deleting and clearing. The steps build on one
// another, so the expected keys depend on their order.
TEST_F(CtlComboBox, KeysComeFromTheMapLargestPlusOne) {
  FillABC();
  ASSERT_EQ(box_->Items()->Count(), 3);
  EXPECT_EQ(box_->getId(0), 7);
  EXPECT_EQ(box_->getId(1), 0);
  EXPECT_TRUE(box_->getValue(1).IsEmpty());
  EXPECT_EQ(box_->getId(2), 9);
  EXPECT_EQ(box_->getValue(0).VType(), System::varInt64);
  // Only items with a value use up a key: A gets 1 from the empty map, B has id 0 and gets none, C
  // gets 1 + 1 = 2.
  EXPECT_EQ(KeyOf(*box_, 0), 1);
  EXPECT_EQ(KeyOf(*box_, 1), 0);
  EXPECT_EQ(KeyOf(*box_, 2), 2);

  // B has its first value now, so it takes a new key, largest key 2 + 1 = 3. The second call finds
  // that key and replaces the value under it.
  box_->setValue(1, Variant(u"b"));
  EXPECT_EQ(KeyOf(*box_, 1), 3);
  box_->setValue(1, Variant(u"bb"));  // the same key again
  EXPECT_EQ(KeyOf(*box_, 1), 3);
  EXPECT_EQ(UnicodeString(box_->getValue(1)), u"bb");

  box_->SetItemIndex(2);  // C
  // Removes C's value (key 2) as well as the item, which leaves the keys 1 and 3 in the map.
  box_->DeleteSelected();
  ASSERT_EQ(box_->Items()->Count(), 2);
  box_->Items()->Add(u"D");
  box_->setId(2, 11);
  EXPECT_EQ(KeyOf(*box_, 2), 4);  // largest key 3 + 1: C's key 2 is not handed out again
  EXPECT_EQ(box_->getId(2), 11);

  // Writing through the selection replaces A's id 7; reading by selection and by index must then
  // agree.
  box_->SetItemIndex(0);
  box_->setItemId(5);
  EXPECT_EQ(box_->getItemId(), 5);
  EXPECT_EQ(box_->getId(0), 5);

  // The keys 1, 3 and 4 are in the map here. Were the values to outlive the items, E would get 5
  // instead of 1.
  box_->Clear();
  EXPECT_EQ(box_->Items()->Count(), 0);
  box_->Items()->Add(u"E");
  box_->setId(0, 1);
  EXPECT_EQ(KeyOf(*box_, 0), 1);
}

// Without a selection the getters answer with an empty value or 0, while the setter raises,
// because it has no item to write to.
TEST_F(CtlComboBox, ValuesAndIdsWithoutSelectionOrConversion) {
  FillABC();
  box_->SetItemIndex(-1);
  EXPECT_TRUE(box_->getItemValue().IsEmpty());
  EXPECT_EQ(box_->getItemId(), 0);
  EXPECT_THROW(box_->setItemValue(Variant(1)), System::Classes::EStringListError);
  // Three items have the indexes 0 to 2, so 3 is the first one outside.
  EXPECT_THROW(box_->getValue(3), System::Classes::EStringListError);
  // The text is stored as it is; only reading it as an id gives 0, and without an exception.
  box_->setValue(1, Variant(u"abc"));
  EXPECT_EQ(box_->getId(1), 0);
  box_->setValue(1, Variant::Null());
  EXPECT_EQ(box_->getId(1), 0);
  // An id with the top bit set keeps its 64 bits.
  box_->setId(0, 0x8000000000000001ull);
  // The id goes in unsigned and comes out signed, here as -9223372036854775807. A detour through a
  // double would lose the lowest bit.
  EXPECT_EQ(box_->getId(0), static_cast<__int64>(0x8000000000000001ull));
}

// The ids are added as 30, 10 and the items come out as 10, 30: the map's order counts, not the
// order of adding.
TEST_F(CtlComboBox, FilledFromAnIdMapInIdOrderNullLeavesItEmpty) {
  BTL::CI64StrMap map;
  map.Add(30, u"drei");
  map.Add(10, u"eins");
  box_->SetStringIdPairs(&map);
  ASSERT_EQ(box_->Items()->Count(), 2);
  EXPECT_EQ(box_->Items()->Strings(0), u"eins");
  EXPECT_EQ(box_->getId(0), 10);
  EXPECT_EQ(box_->getId(1), 30);
  // The cast picks the overload; a bare nullptr would fit both pointer types and not compile.
  box_->SetStringIdPairs(static_cast<const BTL::CI64StrMap*>(nullptr));
  EXPECT_EQ(box_->Items()->Count(), 0);
  FillABC();
  box_->SetStringIdPairs(static_cast<BTL::TStringIdPairList*>(nullptr));
  EXPECT_EQ(box_->Items()->Count(), 0);
  box_->Items()->Add(u"x");
  box_->setId(0, 3);
  EXPECT_EQ(KeyOf(*box_, 0), 1);  // the values went with the items
}

// Uses a plain TComboBox, since the BTL helpers tested here work on the base class and need no
// value map.
class ComboSelect : public ::testing::Test {
 protected:
  ComboSelect() {
    box_ = new Vcl::Stdctrls::TComboBox(&form_);
    box_->SetParent(&form_);
    box_->Items()->SetCommaText(u"A,B,C");
  }
  Vcl::Forms::TForm form_{nullptr};
  Vcl::Stdctrls::TComboBox* box_;
};

// Covers selection by index, by index with a text as second choice, and by text. A default that is
// itself out of range ends in -1, no selection.
TEST_F(ComboSelect, SetComboBoxItemIndexFallsBackToTheDefault) {
  struct Case {
    const char* what;
    // The lambdas capture nothing, so they convert to a plain function pointer; the box is passed
    // in instead.
    void (*select)(Vcl::Stdctrls::TComboBox*);
    int expected;
  } cases[] = {
      {"index", [](auto* b) { BTL::SetComboBoxItemIndex(b, 1, 0); }, 1},
      {"index out of range", [](auto* b) { BTL::SetComboBoxItemIndex(b, 7, 2); }, 2},
      {"default out of range", [](auto* b) { BTL::SetComboBoxItemIndex(b, 7, 5); }, -1},
      {"index -1 is valid", [](auto* b) { BTL::SetComboBoxItemIndex(b, -1, 2); }, -1},
      {"index below -1", [](auto* b) { BTL::SetComboBoxItemIndex(b, -2, 2); }, 2},
      {"index with text", [](auto* b) { BTL::SetComboBoxItemIndex(b, 2, u"A", 0); }, 2},
      {"-1 goes to the text", [](auto* b) { BTL::SetComboBoxItemIndex(b, -1, u"B", 0); }, 1},
      {"-1, empty text", [](auto* b) { BTL::SetComboBoxItemIndex(b, -1, u"", 0); }, 0},
      {"text", [](auto* b) { BTL::SetComboBoxItemIndex(b, u"C", 0); }, 2},
      {"text absent", [](auto* b) { BTL::SetComboBoxItemIndex(b, u"Z", 1); }, 1},
      {"text absent, default out of range", [](auto* b) { BTL::SetComboBoxItemIndex(b, u"Z", 3); }, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts each case from the same selection, so that no result depends on the case before.
    box_->SetItemIndex(0);
    c.select(box_);
    EXPECT_EQ(box_->ItemIndex(), c.expected);
  }
}

TEST_F(ComboSelect, ItemDataThroughTheWindowWholePointers) {
  // Two objects whose addresses differ only above 4 GiB.
  auto* low = reinterpret_cast<System::TObject*>(NativeInt(0x100001000));
  // Both numbers have 0x00001000 as their lower 32 bits. A search that compared only those would
  // stop at item 1 when looking for high. The addresses are made up and must never be
  // dereferenced.
  auto* high = reinterpret_cast<System::TObject*>(NativeInt(0x200001000));
  box_->Items()->SetObjects(1, low);
  box_->Items()->SetObjects(2, high);
  EXPECT_EQ(BTL::GetIndexOfObject(box_, high), 2);
  EXPECT_EQ(BTL::GetIndexOfObject(box_, low), 1);
  // The shared lower half alone is not a match.
  EXPECT_EQ(BTL::GetIndexOfItemData(box_, NativeInt(0x1000)), -1);
  EXPECT_EQ(BTL::GetComboBoxObject(box_, 2), high);
  EXPECT_EQ(BTL::GetComboBoxItemData(box_, 3), -1);  // CB_ERR

  box_->SetItemIndex(-1);
  EXPECT_EQ(BTL::GetComboBoxObject(box_), nullptr);
  EXPECT_EQ(BTL::GetComboBoxItemData(box_), -1);
  // With no selection, the Def variant returns the caller's fallback where the plain one returns
  // -1.
  EXPECT_EQ(BTL::GetComboBoxItemDataDef(box_, 42), 42);
  box_->SetItemIndex(2);
  EXPECT_EQ(BTL::GetComboBoxObject(box_), high);
  EXPECT_EQ(BTL::GetComboBoxItemDataDef(box_, 42), NativeInt(0x200001000));

  BTL::SetComboBoxItemIndex(box_, low, 0);
  EXPECT_EQ(box_->ItemIndex(), 1);
  // No item holds this object, so the default index 0 is taken.
  BTL::SetComboBoxItemIndex(box_, reinterpret_cast<System::TObject*>(NativeInt(0x300001000)), 0);
  EXPECT_EQ(box_->ItemIndex(), 0);
  BTL::SetComboBoxItemIndexOfItemData(box_, NativeInt(0x200001000), 0);
  EXPECT_EQ(box_->ItemIndex(), 2);
  // Neither the data 5 nor the default index 9 exists, so the selection is cleared.
  BTL::SetComboBoxItemIndexOfItemData(box_, 5, 9);
  EXPECT_EQ(box_->ItemIndex(), -1);
}

}  // namespace
