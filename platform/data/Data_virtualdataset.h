// The virtual dataset base: a dataset with no record store of its own. Its records are the
// positions 0 .. count-1; a subclass (or its handlers) gives the record count, the value of
// a field of the record at a position, posts the record being edited at a position and
// deletes the record at one. Each record buffer holds one Variant per field, at the
// field's Index. A handler that is set answers in place of the subclass's operation.
// The read-only flag is TDataSet's (SetReadOnly writes it directly).
#pragma once

#include <memory>

#include "platform/data/Data_db.h"

namespace Data::Db {

class TCustomVirtualDataSet;

using TVirtualRecordCountEvent = System::TClosure<void(TCustomVirtualDataSet* Sender, int& Count)>;
using TVirtualFieldValueEvent =
    System::TClosure<void(TCustomVirtualDataSet* Sender, TField* Field, int Index, Variant& Value)>;
using TVirtualRecordEvent = System::TClosure<void(TCustomVirtualDataSet* Sender, int Index)>;
// Index: the position found, -1 for none.
using TVirtualLocateEvent = System::TClosure<void(TCustomVirtualDataSet* Sender, const UnicodeString& KeyFields,
                                                  const Variant& KeyValues, TLocateOptions Options, int& Index)>;
using TVirtualLookupEvent =
    System::TClosure<void(TCustomVirtualDataSet* Sender, const UnicodeString& KeyFields, const Variant& KeyValues,
                          const UnicodeString& ResultFields, Variant& Result)>;

class PLATFORM_API TCustomVirtualDataSet : public TDataSet {
  PLATFORM_COMPONENT_CLASS(TCustomVirtualDataSet, TDataSet, "TCustomVirtualDataSet")
 public:
  explicit TCustomVirtualDataSet(TComponent* owner);
  ~TCustomVirtualDataSet() override;

  // The position of the active record (-1 without one); setting it moves there (nothing
  // outside 0 .. count-1).
  int CurrentRecord() const;
  void SetCurrentRecord(int index);
  void SetRecNo(int recNo) override;
  // A master: while the link is enabled, a change of the master's record runs
  // MasterChanged (here: the records are read again from the first).
  TDataSource* MasterSource() const;
  void SetMasterSource(TDataSource* source);
  bool MasterLinkEnabled() const { return masterLinkEnabled_; }
  void SetMasterLinkEnabled(bool v) { masterLinkEnabled_ = v; }

  bool Locate(const UnicodeString& keyFields, const Variant& keyValues, TLocateOptions options) override;
  Variant Lookup(const UnicodeString& keyFields, const Variant& keyValues, const UnicodeString& resultFields) override;

  TVirtualRecordCountEvent OnGetRecordCount() const { return onGetRecordCount_; }
  void SetOnGetRecordCount(TVirtualRecordCountEvent e) { onGetRecordCount_ = e; }
  TVirtualFieldValueEvent OnGetFieldValue() const { return onGetFieldValue_; }
  void SetOnGetFieldValue(TVirtualFieldValueEvent e) { onGetFieldValue_ = e; }
  // Index: where the record goes (dsInsert) or is (dsEdit); the fields read the record.
  TVirtualRecordEvent OnPostData() const { return onPostData_; }
  void SetOnPostData(TVirtualRecordEvent e) { onPostData_ = e; }
  TVirtualRecordEvent OnDeleteRecord() const { return onDeleteRecord_; }
  void SetOnDeleteRecord(TVirtualRecordEvent e) { onDeleteRecord_ = e; }
  TVirtualLocateEvent OnLocate() const { return onLocate_; }
  void SetOnLocate(TVirtualLocateEvent e) { onLocate_ = e; }
  TVirtualLookupEvent OnLookup() const { return onLookup_; }
  void SetOnLookup(TVirtualLookupEvent e) { onLookup_ = e; }

  bool GetFieldData(TField* field, Variant& value) override;
  void SetFieldData(TField* field, const Variant& value) override;

 protected:
  // The subclass's operations (without handlers: no records, Null values, posts and
  // deletes refused).
  virtual int DoGetRecordCount() { return 0; }
  virtual void DoGetFieldValue(TField* field, int index, Variant& value);
  virtual void DoPostData(int index);
  virtual void DoDeleteRecord(int index);
  virtual void MasterChanged();

  void InternalOpen() override;
  void InternalClose() override;
  TRecordBuffer AllocRecordBuffer() override;
  void FreeRecordBuffer(TRecordBuffer& buffer) override;
  TGetResult GetRecord(TRecordBuffer buffer, TGetMode mode, bool doCheck) override;
  void GetBookmarkData(TRecordBuffer buffer, TBookmark& data) override;
  void SetBookmarkData(TRecordBuffer buffer, const TBookmark& data) override;
  TBookmarkFlag GetBookmarkFlag(TRecordBuffer buffer) override;
  void SetBookmarkFlag(TRecordBuffer buffer, TBookmarkFlag flag) override;
  bool BookmarkValid(const TBookmark& bookmark) override;
  int CompareBookmarks(const TBookmark& a, const TBookmark& b) override;
  int GetRecordCount() override;
  int GetRecNo() override;
  void InternalFirst() override { cursor_ = -1; }
  void InternalLast() override { cursor_ = RecordCountNow(); }
  void InternalGotoBookmark(const TBookmark& bookmark) override;
  void InternalSetToRecord(TRecordBuffer buffer) override;
  void InternalInitRecord(TRecordBuffer buffer) override;
  void InternalAddRecord(TRecordBuffer buffer, bool append) override;
  void InternalPost() override;
  void InternalDelete() override;
  void ClearCalcFields(TRecordBuffer buffer) override;

 private:
  struct Buffer;
  class MasterLink;
  int RecordCountNow();
  Variant& Slot(TRecordBuffer buffer, TField* field);

  int cursor_ = -1;  // -1 before the first record, the count after the last
  bool masterLinkEnabled_ = true;
  std::unique_ptr<MasterLink> masterLink_;
  TVirtualRecordCountEvent onGetRecordCount_;
  TVirtualFieldValueEvent onGetFieldValue_;
  TVirtualRecordEvent onPostData_, onDeleteRecord_;
  TVirtualLocateEvent onLocate_;
  TVirtualLookupEvent onLookup_;
};

}  // namespace Data::Db
