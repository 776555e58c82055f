#include "ui/controls/Btl_combobox.h"

namespace BTL {

namespace {

void Select(TComboBox* comboBox, int k) {
  comboBox->SetItemIndex(k >= -1 && k < comboBox->Items()->Count() ? k : -1);
}

}  // namespace

void SetComboBoxItemIndex(TComboBox* comboBox, int index, int defaultIndex) {
  Select(comboBox, index >= -1 && index < comboBox->Items()->Count() ? index : defaultIndex);
}

void SetComboBoxItemIndex(TComboBox* comboBox, int index, const UnicodeString& text, int defaultIndex) {
  if (index >= 0 && index < comboBox->Items()->Count()) {
    comboBox->SetItemIndex(index);
    return;
  }
  SetComboBoxItemIndex(comboBox, text, defaultIndex);
}

void SetComboBoxItemIndex(TComboBox* comboBox, const UnicodeString& text, int defaultIndex) {
  int k = -1;
  if (!text.IsEmpty()) k = comboBox->Items()->IndexOf(text);
  if (k == -1) k = defaultIndex;
  Select(comboBox, k);
}

void SetComboBoxItemIndex(TComboBox* comboBox, TObject* object, int defaultIndex) {
  int k = comboBox->Items()->IndexOfObject(object);
  if (k == -1) k = defaultIndex;
  Select(comboBox, k);
}

void SetComboBoxItemIndexOfItemData(TComboBox* comboBox, NativeInt itemData, int defaultIndex) {
  int k = GetIndexOfItemData(comboBox, itemData);
  if (k == -1) k = defaultIndex;
  Select(comboBox, k);
}

NativeInt GetComboBoxItemData(TComboBox* comboBox, int index) {
  return NativeInt(SendMessageW(comboBox->Handle(), CB_GETITEMDATA, WPARAM(NativeInt(index)), 0));
}

TObject* GetComboBoxObject(TComboBox* comboBox, int index) {
  return reinterpret_cast<TObject*>(GetComboBoxItemData(comboBox, index));
}

TObject* GetComboBoxObject(TComboBox* comboBox) {
  return comboBox->ItemIndex() < 0 ? nullptr : GetComboBoxObject(comboBox, comboBox->ItemIndex());
}

NativeInt GetComboBoxItemData(TComboBox* comboBox) { return GetComboBoxItemDataDef(comboBox, -1); }

NativeInt GetComboBoxItemDataDef(TComboBox* comboBox, NativeInt defaultData) {
  return comboBox->ItemIndex() < 0 ? defaultData : GetComboBoxItemData(comboBox, comboBox->ItemIndex());
}

int GetIndexOfItemData(TComboBox* comboBox, NativeInt itemData) {
  const int n = comboBox->Items()->Count();
  for (int i = 0; i < n; ++i)
    if (GetComboBoxItemData(comboBox, i) == itemData) return i;
  return -1;
}

int GetIndexOfObject(TComboBox* comboBox, TObject* object) {
  return GetIndexOfItemData(comboBox, reinterpret_cast<NativeInt>(object));
}

}  // namespace BTL
