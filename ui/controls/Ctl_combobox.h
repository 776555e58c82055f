// TCTL_ComboBox: a combo box that keeps a value (any Variant, as a rule a 64-bit id) per item.
//
// An item's object holds its key into the value map (0: the item has no value); keys come
// from the map (1 for an empty map, else the largest key + 1). The box's items must
// therefore not be given objects of the caller's own.
#pragma once

#include "base/Btl_str_ci64strmap.h"
#include "base/Btl_str_variantcontainers.h"
#include "platform/vcl/Vcl_stdctrls.h"

class TCTL_ComboBox : public Vcl::Stdctrls::TComboBox {
  PLATFORM_COMPONENT_CLASS(TCTL_ComboBox, Vcl::Stdctrls::TComboBox, "TCTL_ComboBox")
 public:
  explicit TCTL_ComboBox(System::Classes::TComponent* owner);
  ~TCTL_ComboBox() override;

  // The values, then the items.
  void Clear() override;
  // The selected item's value, then the item.
  void DeleteSelected() override;

  // Unassigned when the item has no value. An index outside the items raises the item
  // list's index error.
  System::Variant getValue(int index) const;
  void setValue(int index, const System::Variant& value);
  // Unassigned when no item is selected.
  System::Variant getItemValue() const;
  // No item selected: the item list's index error.
  void setItemValue(const System::Variant& value);
  // The value as a 64-bit integer; 0 when there is none or it does not convert.
  __int64 getId(int index) const;
  // The id as a varInt64 value.
  void setId(int index, unsigned __int64 id);
  __int64 getItemId() const;
  void setItemId(unsigned __int64 id);

  // Replaces all items by the texts with their ids (id 0: no value); null leaves the box empty.
  void SetStringIdPairs(BTL::TStringIdPairList* list);
  void SetStringIdPairs(const BTL::CI64StrMap* map);

 private:
  // The item's key; 0 for none (or an object that is no key).
  int KeyOf(int index) const;
  BTL::CNativeIntVariantMap* FValues;
};
