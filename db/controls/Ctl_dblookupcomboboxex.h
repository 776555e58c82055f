// An image combo box that picks a record of a lookup table for a foreign-key field: it loads
// its items itself with one select over the dataset's connection (key and text column of
// the lookup table, ordered by the text), shows an image per item, follows the bound
// record's foreign key and writes the key of the item the user picks into that field. Keys
// are 64-bit throughout.
#pragma once

#include <cstdint>

#include "platform/Platform.h"
#include "platform/data/Data_db.h"
#include "platform/vcl/Vcl_comctrls.h"

namespace DB {
class CDataLink;
}

// Maps an item's key to its image index (in: the key, out: the index).
using CPtr_ImageIndexGetter = System::TClosure<void(System::TObject* iSender, int& ioImageIndex)>;

class TCTL_DBLookupComboBoxEx : public Vcl::Comctrls::TComboBoxEx {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TCTL_DBLookupComboBoxEx, Vcl::Comctrls::TComboBoxEx, "TCTL_DBLookupComboBoxEx")
 public:
  using TDataSet = Data::Db::TDataSet;
  using TDataSource = Data::Db::TDataSource;

  explicit TCTL_DBLookupComboBoxEx(TComponent* owner);
  ~TCTL_DBLookupComboBoxEx() override;

  TDataSource* getDataSource() const;
  void setDataSource(TDataSource* source);
  UnicodeString getForeingnKeyFieldName() const { return fForeingnKeyFieldName; }
  void setForeingnKeyFieldName(const UnicodeString& name) { fForeingnKeyFieldName = name; }
  UnicodeString getLookupTableName() const { return fLookupTableName; }
  void setLookupTableName(const UnicodeString& name) { fLookupTableName = name; }
  UnicodeString getLookupKeyFieldName() const { return fLookupKeyFieldName; }
  void setLookupKeyFieldName(const UnicodeString& name) { fLookupKeyFieldName = name; }
  UnicodeString getLookupResultFieldName() const { return fLookupResultFieldName; }
  void setLookupResultFieldName(const UnicodeString& name) { fLookupResultFieldName = name; }
  CPtr_ImageIndexGetter getImageIndexGetter() const { return fImageIndexGetter; }
  void setImageIndexGetter(CPtr_ImageIndexGetter getter) { fImageIndexGetter = getter; }

  // Reads the items (not at design time, only with a dataset).
  void LoadItems();
  // Shows the bound record's item (not at design time, only with a dataset).
  void SyncItem();
  // Writes the current item's key into the foreign-key field.
  void UpdateForeingnKey();
  // The key of the current item; false when none is current.
  bool GetSelectedKey(int64_t& key) const;

 protected:
  virtual void DoLoadItems(TDataSet* dataSet);
  virtual void DoSyncItem(TDataSet* dataSet);
  virtual void DoUpdateForeingnKey(TDataSet* dataSet);
  virtual int DoGetImageIndex(int64_t key);
  // After a pick by the user: inherited, then UpdateForeingnKey.
  void Select() override;
  void Notification(TComponent* component, System::Classes::TOperation operation) override;

 private:
  void doActiveChanged(TDataSet* dataSet, bool active);
  void doRecordChanged(TDataSet* dataSet, Data::Db::TField* field);
  void doLayoutChanged(TDataSet*) {}
  void doEditingChanged(TDataSet*) {}
  void doUpdateDataSet(TDataSet*) {}
  bool IsDesigning() const;

  DB::CDataLink* fDataLink;  // owned
  UnicodeString fForeingnKeyFieldName;
  UnicodeString fLookupTableName;
  UnicodeString fLookupKeyFieldName;
  UnicodeString fLookupResultFieldName;
  CPtr_ImageIndexGetter fImageIndexGetter;
};

namespace Ctl_dblookupcomboboxex {
// Puts TCTL_DBLookupComboBoxEx on the palette page "TVR_DB".
void Register();
}  // namespace Ctl_dblookupcomboboxex
