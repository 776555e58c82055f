/*
 * Attaches a Variant to combo box items by keeping the values in FValues and storing each value's
 * positive key in the item's object pointer. Key 0 means that the item has no value, which reads
 * as an empty Variant or as id 0. Ids are 64-bit values in the same map.
 */
#include "ui/controls/Ctl_combobox.h"

#include <limits>
#include <memory>

#include "base/Btl_str_variantutilities.h"

using System::NativeInt;
using System::Variant;

TCTL_ComboBox::TCTL_ComboBox(System::Classes::TComponent* owner)
    : TComboBox(owner), FValues(new BTL::CNativeIntVariantMap) {}

TCTL_ComboBox::~TCTL_ComboBox() {
  delete FValues;
  FValues = nullptr;
}

int TCTL_ComboBox::KeyOf(int index) const {
  // Item data is pointer-sized: a value beyond the key range is no key of ours.
  const NativeInt key = reinterpret_cast<NativeInt>(Items()->Objects(index));
  return key > 0 && key <= std::numeric_limits<int>::max() ? int(key) : 0;
}

void TCTL_ComboBox::Clear() {
  FValues->clear();
  TComboBox::Clear();
}

void TCTL_ComboBox::DeleteSelected() {
  // The value has to go first: once the item is deleted, its key can no longer be found.
  if (ItemIndex() >= 0)
    if (int key = KeyOf(ItemIndex())) FValues->Delete(key);
  TComboBox::DeleteSelected();
}

Variant TCTL_ComboBox::getValue(int index) const {
  const int key = KeyOf(index);
  return key ? FValues->Find(key) : Variant();
}

void TCTL_ComboBox::setValue(int index, const Variant& value) {
  // An item that already has a key keeps it, so repeated writes replace the value and do not add
  // entries.
  if (int key = KeyOf(index)) {
    (*FValues)[key] = value;
    return;
  }
  const int key = FValues->Add(value);
  Items()->SetObjects(index, reinterpret_cast<System::TObject*>(NativeInt(key)));
}

Variant TCTL_ComboBox::getItemValue() const { return ItemIndex() < 0 ? Variant() : getValue(ItemIndex()); }

void TCTL_ComboBox::setItemValue(const Variant& value) { setValue(ItemIndex(), value); }

__int64 TCTL_ComboBox::getId(int index) const { return BTL::ToInt64Def(getValue(index), 0); }

// The cast keeps the bits, so an id above 2^63 - 1 reads back negative: 2^64 - 1 comes back as -1.
void TCTL_ComboBox::setId(int index, unsigned __int64 id) { setValue(index, Variant(static_cast<__int64>(id))); }

__int64 TCTL_ComboBox::getItemId() const { return BTL::ToInt64Def(getItemValue(), 0); }

void TCTL_ComboBox::setItemId(unsigned __int64 id) { setItemValue(Variant(static_cast<__int64>(id))); }

void TCTL_ComboBox::SetStringIdPairs(BTL::TStringIdPairList* list) {
  Clear();
  if (!list) return;
  System::Classes::TStrings* items = Items();
  items->BeginUpdate();
  try {
    for (int i = 0; i < list->Count(); ++i) {
      const __int64 id = list->getId(i);
      // An id of 0 needs no entry, since getId returns 0 for an item without a key anyway.
      if (id == 0) {
        items->Add(list->Strings(i));
      } else {
        const int key = FValues->Add(Variant(id));
        items->AddObject(list->Strings(i), reinterpret_cast<System::TObject*>(NativeInt(key)));
      }
    }
  } catch (...) {
    // Each BeginUpdate needs its EndUpdate, or the list would stay locked against repainting after
    // an error.
    items->EndUpdate();
    throw;
  }
  items->EndUpdate();
}

void TCTL_ComboBox::SetStringIdPairs(const BTL::CI64StrMap* map) {
  Clear();
  if (!map) return;
  auto pairs = std::make_unique<BTL::TStringIdPairList>();
  map->GetStringIdPairs(pairs.get());
  // The temporary list may go afterwards, because the call copies texts and ids and keeps no
  // pointer to it.
  SetStringIdPairs(pairs.get());
}
