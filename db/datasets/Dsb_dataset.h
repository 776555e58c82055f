// TDSB_DataSet: a dataset whose records live in a DSB record store. It maps the platform's
// record-buffer protocol onto the store's records, gives counted DSB bookmarks, and moves,
// exchanges and merges records for the record-list grid. Busy phases (the busy guards
// below) switch off calculated fields and optionally the data-aware controls.
#pragma once

#include <cstdint>
#include <memory>

#include "base/Utl_autoobj.h"
#include "db/datasets/Dsb_bookmarks.h"
#include "db/datasets/Dsb_recordstore.h"
#include "platform/Platform.h"
#include "platform/data/Data_db.h"

namespace Vcl::Dbgrids {
class TBookmarkList;
}

class TDSB_DataSet : public Data::Db::TDataSet {
  PLATFORM_COMPONENT_CLASS(TDSB_DataSet, Data::Db::TDataSet, "TDSB_DataSet")
 public:
  using TBookmark = Data::Db::TBookmark;
  using TField = Data::Db::TField;
  using TRecordBuffer = Data::Db::TRecordBuffer;
  using UnicodeString = System::UnicodeString;
  using Variant = System::Variant;

  // The bytes a platform bookmark of this dataset takes.
  static constexpr int kBookmarkSize = 16;

  explicit TDSB_DataSet(System::Classes::TComponent* owner);
  ~TDSB_DataSet() override;

  void SetDataSet(DSB::ADataSet* store);
  DSB::ADataSet* GetStore() const { return FDataSet.get(); }
  intptr_t GetType() const;
  DSB::CBookmarks& GetBookmarks() { return *FBookmarks; }

  DSB::ARecordBuffer* GetRecordBuffer(int index) const;
  // The buffer the fields read in the present state; none without one.
  DSB::ARecordBuffer* GetActiveRecBuf() const;
  // The buffer object itself goes into the store before the current record (at 1 before the
  // first); no resync.
  void InsertRecBuf(DSB::ARecordBuffer* buf);
  // Nothing outside 1..count or on the current record; without scroll no scroll events.
  void SetRecNo2(int recNo, bool scroll);
  void MoveTo(int recNo);
  bool IsGridRowBetween(DSB::CBookmark* first, DSB::CBookmark* last, int row) const;
  int GridRowToRecNo(int row) const;
  static DSB::CBookmark* CastToBookmark(const TBookmark& bookmark);
  static TBookmark MakeBookmark(DSB::CBookmark* bm);
  // Goes to the bookmark; false for none or when it is the current record.
  bool GotoDSBBookmark(DSB::CBookmark* bm);
  // Resync staying on the current record.
  void StableResync();
  void BeginBusy(bool disableControls);
  void EndBusy(bool enableControls);
  bool IsBusy() const;
  void ForceEnableControls();
  void PrepareMoveRec();
  void MoveRec(int from, int to);
  void MoveRecTo(int recNo);
  void MoveRecBy(int distance);
  // The selected records (in record-number order) keep their gaps; the distance is clamped
  // so that none leaves 1..count.
  void MoveRecBy(Vcl::Dbgrids::TBookmarkList* selected, int distance);
  void MoveRecUp();
  void MoveRecDown();
  // Fills the current record's null or empty fields from another record.
  void UniteWithCurrRecord(int otherRecNo);
  void DeleteAllRecords();
  bool AllowSetColValues(TField* field);
  void ApplyUpdates();
  void CancelUpdates();
  void CommitUpdates() {}
  bool GetUpdatesPending() const;

  // Platform operations.
  void SetRecNo(int recNo) override;
  bool IsCursorOpen() const override;
  bool IsSequenced() const override { return true; }
  TBookmark GetBookmark() override;
  bool BookmarkValid(const TBookmark& bookmark) override;
  int CompareBookmarks(const TBookmark& a, const TBookmark& b) override;
  void FreeBookmark(TBookmark& bookmark) override;
  // The string form of bookmarks is not supported: raises EDatabaseError.
  UnicodeString GetBookmarkStr();
  bool GetFieldData(TField* field, Variant& value) override;
  void SetFieldData(TField* field, const Variant& value) override;

 protected:
  TRecordBuffer AllocRecordBuffer() override;
  void FreeRecordBuffer(TRecordBuffer& buffer) override;
  Data::Db::TGetResult GetRecord(TRecordBuffer buffer, Data::Db::TGetMode mode, bool doCheck) override;
  int GetRecordSize() override;
  void GetBookmarkData(TRecordBuffer buffer, TBookmark& data) override;
  void SetBookmarkData(TRecordBuffer buffer, const TBookmark& data) override;
  Data::Db::TBookmarkFlag GetBookmarkFlag(TRecordBuffer buffer) override;
  void SetBookmarkFlag(TRecordBuffer buffer, Data::Db::TBookmarkFlag flag) override;
  int GetRecordCount() override;
  int GetRecNo() override;
  void InternalFirst() override { FRecNo = 0; }
  void InternalLast() override;
  void InternalGotoBookmark(const TBookmark& bookmark) override;
  void InternalSetToRecord(TRecordBuffer buffer) override;
  void InternalInitRecord(TRecordBuffer buffer) override;
  void InternalAddRecord(TRecordBuffer buffer, bool append) override;
  void InternalPost() override;
  void InternalDelete() override;
  void InternalInsert() override {}
  void InternalEdit() override {}
  void InternalCancel() override;
  void InternalOpen() override;
  void InternalClose() override;
  void InternalRefresh() override;
  void InternalInitFieldDefs() override;
  void InternalHandleException() override;
  void ClearCalcFields(TRecordBuffer buffer) override;
  void CalculateFields(TRecordBuffer buffer) override;
  void RefreshInternalCalcFields(TRecordBuffer buffer) override;

  UTL::GAutoPtr<DSB::ADataSet> FDataSet;
  int32_t FRecNo = 0;
  std::unique_ptr<DSB::CBookmarks> FBookmarks;

 private:
  DSB::ARecordBuffer* CurrentBuf() const;
  bool FDestroying = false;
};

namespace DSB {

enum EBusyMode { kDSB_BM_Busy = 0, kDSB_BM_DisableControls = 1, kDSB_BM_StableResync = 2 };

class ABusy {
 public:
  ABusy(TDSB_DataSet* dataSet, EBusyMode mode);
  ~ABusy() noexcept(false);
  ABusy(const ABusy&) = delete;
  // Ends the phase once (a failure is dropped while another exception passes).
  void End();
  ABusy& operator=(const ABusy&) = delete;

  TDSB_DataSet* DataSet;
  bool DoDisable;
  bool DoResync;
};

class CBusy : public ABusy {
 public:
  CBusy(TDSB_DataSet* dataSet, EBusyMode mode) : ABusy(dataSet, mode) {}
};

// Returns, at its end, to the record current at its start (when keepPosition and still
// valid).
class CBusy2 : public ABusy {
 public:
  CBusy2(TDSB_DataSet* dataSet, EBusyMode mode, bool keepPosition);
  ~CBusy2() noexcept(false);
  void SetBookmark();

  Data::Db::TBookmark Bookmark;

 private:
  void ReturnToBookmark();
};

}  // namespace DSB
