// TDSB_ClientDataSet: the ready-to-use DSB dataset. Its structure comes from its persistent
// fields; its records live in a DSB::CDataSet_Client store. Locate and Lookup scan the
// records comparing values as variants (exactly: the options are not used).
#pragma once

#include "db/datasets/Dsb_dataset.h"

class TDSB_ClientDataSet : public TDSB_DataSet {
  PLATFORM_COMPONENT_CLASS(TDSB_ClientDataSet, TDSB_DataSet, "TDSB_ClientDataSet")
 public:
  using TLocateOptions = Data::Db::TLocateOptions;

  explicit TDSB_ClientDataSet(System::Classes::TComponent* owner);
  ~TDSB_ClientDataSet() override;

  DSB::CDataSet_Client* GetClientStore() const { return FClientDataSet; }

  // Moves to the first match; a search that finds nothing leaves the cursor where it was.
  bool Locate(const UnicodeString& keyFields, const Variant& keyValues, TLocateOptions options) override;
  // The result fields of the first match (an array for several), unassigned for none; the
  // cursor, the state and a pending edit stay.
  Variant Lookup(const UnicodeString& keyFields, const Variant& keyValues, const UnicodeString& resultFields) override;

 protected:
  // The number of the first stored record whose key fields equal the values; 0 for none.
  int LocateRecNo(const UnicodeString& keyFields, const Variant& keyValues);

 private:
  DSB::CDataSet_Client* FClientDataSet;
};

namespace C_dsb_clientdataset {
// Registers TDSB_ClientDataSet on the palette page "TVR_DSB" (once).
void Register();
}  // namespace C_dsb_clientdataset
