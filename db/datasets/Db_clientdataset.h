// The library's client dataset: sorting aid fields, hidden data fields "$_<name>" that hold
// copies of the visible calculated and lookup fields so that an index can order by them;
// storage in an ini section; LocateEx and LookupEx over one to three key fields; and
// TLargeintFieldEx for every 64-bit integer field.
//
// An aid field and its source field point to each other through their Tags.
#pragma once

#include <cstdint>

#include "base/Utl_sv_simplevector.h"
#include "io/Btl_ini_ini.h"
#include "platform/data/Data_client.h"

namespace DB {

using Data::Db::TClientDataSet;

class TDB_ClientDataSet : public TClientDataSet {
  // Published: SortingAid, AutoCalcAidFields and the client dataset's properties.
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TDB_ClientDataSet, TClientDataSet, "TDB_ClientDataSet")
 public:
  using TField = Data::Db::TField;
  using TFieldDef = Data::Db::TFieldDef;
  using TFieldType = Data::Db::TFieldType;
  using UnicodeString = System::UnicodeString;
  using Variant = System::Variant;

  // The aid fields of a dataset, in field order of their sources.
  class CAidFields : public UTL::GSimpleVector<TField*> {
   public:
    explicit CAidFields(TDB_ClientDataSet* dataSet) : FDataSet(dataSet) {}
    // Finds or makes the aid field of every visible calculated or lookup field and links
    // the two through their Tags.
    void Build();
    // Copies the changed source values of the current record into its aid fields (the
    // dataset goes into edit when browsing; no post).
    void Update();
    bool HasLookup() const { return FHasLookup; }

   private:
    TDB_ClientDataSet* FDataSet;
    bool FHasLookup = false;
  };

  explicit TDB_ClientDataSet(TComponent* owner);
  TDB_ClientDataSet(TComponent* owner, bool sortingAid);
  ~TDB_ClientDataSet() override;

  // With SortingAid the aid fields are built first.
  void CreateDataSet();
  // Closes and creates the dataset again: the records go, the structure stays.
  void Clear();
  TField* CreateField(const UnicodeString& name, TFieldType type, int size, bool required, bool visible,
                      bool readOnly);
  // Sets SortingAid and builds the aid fields.
  void CreateAidFields();
  const CAidFields& AidFields() const { return *FAidFields; }
  // Recomputes every record's aid values and goes back to the record with the current ID.
  void RefreshAidFields();

  void IniFields(BTL::AIni* ini);
  void IniFields(BTL::AIni* ini, const UnicodeString& labelSection, const UnicodeString& attribSection);
  // The data fields without the aid fields.
  void SaveToIni(BTL::AIni* ini, const UnicodeString& section);
  // Creates the dataset afresh, then appends the section's records.
  void LoadFromIni(BTL::AIni* ini, const UnicodeString& section);
  // The names of the data fields that are not aid fields (the list is cleared first).
  void GetDataFieldNames(System::Classes::TStrings* names) const;

  bool LocateEx(const UnicodeString& keyField1, const Variant& keyValue1);
  bool LocateEx(const UnicodeString& keyField1, const Variant& keyValue1, const UnicodeString& keyField2,
                const Variant& keyValue2);
  bool LocateEx(const UnicodeString& keyField1, const Variant& keyValue1, const UnicodeString& keyField2,
                const Variant& keyValue2, const UnicodeString& keyField3, const Variant& keyValue3);
  Variant LookupEx(const UnicodeString& keyField1, const Variant& keyValue1, const UnicodeString& resultFields);
  Variant LookupEx(const UnicodeString& keyField1, const Variant& keyValue1, const UnicodeString& keyField2,
                   const Variant& keyValue2, const UnicodeString& resultFields);
  Variant LookupEx(const UnicodeString& keyField1, const Variant& keyValue1, const UnicodeString& keyField2,
                   const Variant& keyValue2, const UnicodeString& keyField3, const Variant& keyValue3,
                   const UnicodeString& resultFields);

  // The ID in the first field of the current record.
  int64_t getIdBookmark();
  // Locates the ID in the first field; the position stays when there is none.
  void setIdBookmark(int64_t id);

  System::TMetaClass* GetFieldClass(TFieldType type) override;
  System::TMetaClass* GetFieldClass(TFieldDef* def) override;

  bool getSortingAid() const { return SortingAid; }
  void setSortingAid(bool v) { SortingAid = v; }
  bool getAutoCalcAidFields() const { return AutoCalcAidFields; }
  void setAutoCalcAidFields(bool v) { AutoCalcAidFields = v; }
  bool IsSavingToIni() const { return FSavingToIni; }
  bool IsLoadingFromIni() const { return FLoadingFromIni; }
  bool IsRefreshingAidFields() const { return FRefreshingAidFields; }

 protected:
  // The calculated fields; then, while the record is being edited, its aid values.
  void DoOnCalcFields() override;
  // The aid values again (no provider supplies records here); the current record stays.
  void InternalRefresh() override;
  void DataEvent(Data::Db::TDataEvent event, intptr_t info = 0) override;
  // Every record's aid values, walked in the order of addition without logging changes.
  virtual void DoRefreshAidFields();

 private:
  CAidFields* FAidFields;
  bool SortingAid = false;
  bool AutoCalcAidFields = true;
  bool FSavingToIni = false;
  bool FLoadingFromIni = false;
  bool FRefreshingAidFields = false;
  // A field of the record being edited changed: its calculated fields are being computed.
  bool FEditCalc = false;
};

// TDB_ClientDataSet::CreateDataSet for the library's client dataset (aid fields built),
// the platform's CreateDataSet for any other.
void CreateDataSet(TClientDataSet* dataSet);
// Whether the dataset's index names hold name (case ignored).
bool ContainsIndex(TClientDataSet* dataSet, const System::UnicodeString& name);
// Deletes the index when there is one of that name; nothing otherwise.
void DeleteIndex(TClientDataSet* dataSet, const System::UnicodeString& name);

}  // namespace DB

namespace Db_clientdataset {
// Registers TDB_ClientDataSet on the palette page "TVR_DB" (once; a failure is shown).
void Register();
}  // namespace Db_clientdataset
