// The client dataset: an in-memory dataset made from its FieldDefs (and IndexDefs), with
// named indexes, the order of addition as the index "DEFAULT_ORDER", and a change log
// (LogChanges, on by default). It has no provider here. The fields CreateDataSet makes
// are of the classes GetFieldClass names.
#pragma once

#include "platform/data/Data_memdataset.h"

namespace Data::Db {

class PLATFORM_API TClientDataSet : public TMemDataSet {
  PLATFORM_COMPONENT_CLASS(TClientDataSet, TMemDataSet, "TClientDataSet")
 public:
  static constexpr const char16_t* DefaultOrder = u"DEFAULT_ORDER";

  explicit TClientDataSet(TComponent* owner);
  ~TClientDataSet() override;

  // Closes when open, then opens empty with fields (and indexes) from the definitions; a
  // persistent data field without a definition gets one first.
  void CreateDataSet();
  // Removes every record.
  void EmptyDataSet();
  // Descending and case-insensitive fields are ";"-separated lists (ixDescending and
  // ixCaseInsensitive apply to all fields). A taken name raises EDatabaseError.
  void AddIndex(const UnicodeString& name, const UnicodeString& fields, TIndexOptions options,
                const UnicodeString& descFields = UnicodeString(), const UnicodeString& caseInsFields = UnicodeString(),
                int groupingLevel = 0);
  // An unknown name raises EDatabaseError.
  void DeleteIndex(const UnicodeString& name);
  // "DEFAULT_ORDER" first, then the indexes.
  void GetIndexNames(System::Classes::TStrings* list) const;
  // "" for the order of addition (as "DEFAULT_ORDER"); an unknown name raises
  // EDatabaseError. Setting it clears IndexFieldNames and the reverse.
  UnicodeString IndexName() const { return indexName_; }
  void SetIndexName(const UnicodeString& name);
  UnicodeString IndexFieldNames() const { return indexFieldNames_; }
  void SetIndexFieldNames(const UnicodeString& fields);
  bool LogChanges() const { return Versioning(); }
  void SetLogChanges(bool v) { SetVersioning(v); }
  // Whether a provider supplies the data: never here.
  bool HasAppServer() const { return false; }
  UnicodeString ProviderName() const { return providerName_; }
  void SetProviderName(const UnicodeString& n) { providerName_ = n; }
  // The master and detail fields of a master-detail link: none here.
  virtual void GetDetailLinkFields(std::vector<TField*>& masterFields, std::vector<TField*>& detailFields);

 protected:
  void UpdateIndexDefs() override;
  void IndexesOpened() override;

 private:
  UnicodeString indexName_, indexFieldNames_, providerName_;
};

}  // namespace Data::Db
