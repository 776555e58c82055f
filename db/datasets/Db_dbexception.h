// The database exception with its error code, and scope guards that put a dataset or a data
// source into a state for one block and restore it at its end: edit and insert actions that
// post or cancel, bookmarks, the cursor by key values, controls, the active flag, a data
// source's enabled flag, the dataset filter. Besides, a builder of filter texts and a walk
// over all records. The guards own none of the objects they point to.
//
// A restoring step that fails reaches the caller when the block ends normally; when another
// exception is passing, its failure is dropped and the first exception goes on.
#pragma once

#include <cstdint>
#include <exception>
#include <vector>

#include "platform/data/Data_db.h"
#include "platform/rtl/Rtl_exception.h"

namespace DB {

class AIQuery;

using Data::Db::TBookmark;
using Data::Db::TDataSet;
using Data::Db::TDataSource;
using System::UnicodeString;
using System::Variant;
using System::Sysutils::Exception;

// A database failure with an error number (0 unless set).
class XDB : public Exception {
 public:
  explicit XDB(const UnicodeString& message) : Exception(message) {}
  XDB(const UnicodeString& message, int helpContext) : Exception(message, helpContext) {}
  // The message and error number of another failure (GetDB_ErrMessage, GetDB_ErrCode).
  explicit XDB(const Exception& e);
  // The same, extra added on a line of its own.
  XDB(const Exception& e, const UnicodeString& extra);
  ~XDB() override;

  UnicodeString ClassName() const override { return u"XDB"; }
  int ErrCode() const { return errCode_; }
  void SetErrCode(const Exception& e);
  // Nothing for an empty text; otherwise message + "\n" + extra.
  void AddExtraMessage(const UnicodeString& extra);

 private:
  int errCode_ = 0;
};

// The provider's error number: the ISC number of a Firebird error inside a UniDAC error
// (else the UniDAC error's code), the code of an XDB, else 0.
int GetDB_ErrCode(const Exception& e);
// A UniDAC error with a provider error inside: the Firebird text (else the UniDAC message)
// with " [ErrorCode:n]" appended; otherwise the exception's message.
UnicodeString GetDB_ErrMessage(const Exception& e);

enum EDataSetAction { daEdit = 0, daInsert = 1, daAppend = 2, daDuplicate = 3 };

// Puts a modifiable dataset into edit or insert state for the block. Post() keeps the record;
// without it the block's end cancels it (an inserted record that failed to post is removed).
class CDataSetAction {
 public:
  CDataSetAction(TDataSet* ds, EDataSetAction action);
  ~CDataSetAction() noexcept(false);
  CDataSetAction(const CDataSetAction&) = delete;
  CDataSetAction& operator=(const CDataSetAction&) = delete;

  // Posts (an unchanged edit is cancelled) and lets the dataset go. A failing post marks an
  // inserted record for removal and raises again; the dataset stays held.
  void Post();
  // Holds the posted dataset again, in edit state when it is browsing.
  void Reset();
  void Cancel();
  // Lets the dataset go without cancelling and deletes the guard: only for one made by new.
  void Free();
  // A copy of the held dataset's current record; a plain insert when there is none to copy.
  void DupRecord(TDataSet* ds);
  // Marks an inserted, appended or duplicated record for removal at the end.
  void DoException();

  TDataSet* DataSet() const { return dataSet; }

 private:
  TDataSet* dataSet = nullptr;
  TDataSet* postedDataSet = nullptr;
  EDataSetAction action;
  bool deleteAtEnd = false;
  int uncaught;
};

// Back to the record that was current, when asked and its bookmark is still valid. Nothing
// on a closed or empty dataset.
class CBookmarkProtector {
 public:
  CBookmarkProtector(TDataSet* ds, bool restore);
  // Errors of the move back are ignored.
  ~CBookmarkProtector();
  CBookmarkProtector(const CBookmarkProtector&) = delete;
  CBookmarkProtector& operator=(const CBookmarkProtector&) = delete;

  // Goes back at once; errors pass on.
  void RestoreCursor();

 private:
  TBookmark bookmark;
  TDataSet* dataSet = nullptr;
  bool restore;
};

// Back to the record with the values the first n fields had (Locate); nothing for n 0. The
// dataset must be open.
class CCursorProtector2 {
 public:
  CCursorProtector2(TDataSet* ds, int n);
  ~CCursorProtector2() noexcept(false);
  CCursorProtector2(const CCursorProtector2&) = delete;
  CCursorProtector2& operator=(const CCursorProtector2&) = delete;

 private:
  TDataSet* dataSet = nullptr;
  int n = 0;
  UnicodeString names;
  std::vector<Variant> values;
  int uncaught;
};

// Enables disabled controls for the block and disables them again at its end.
class CEnableControls {
 public:
  explicit CEnableControls(TDataSet* ds);
  ~CEnableControls();
  CEnableControls(const CEnableControls&) = delete;
  CEnableControls& operator=(const CEnableControls&) = delete;

 private:
  TDataSet* dataSet = nullptr;
};

// Sets Active back to what it was when the guard was made.
class AResetActiveFlagOfDataSet {
 public:
  explicit AResetActiveFlagOfDataSet(TDataSet* ds);
  ~AResetActiveFlagOfDataSet() noexcept(false);
  AResetActiveFlagOfDataSet(const AResetActiveFlagOfDataSet&) = delete;
  AResetActiveFlagOfDataSet& operator=(const AResetActiveFlagOfDataSet&) = delete;

 protected:
  TDataSet* dataSet;
  bool active = false;

 private:
  int uncaught;
};

class CActivateDataSet : public AResetActiveFlagOfDataSet {
 public:
  explicit CActivateDataSet(TDataSet* ds);
};

class CDeactivateDataSet : public AResetActiveFlagOfDataSet {
 public:
  explicit CDeactivateDataSet(TDataSet* ds);
};

// Closes a query's dataset for the block; reopens it at the end and, when asked, goes back to
// the record that was current (by its ID).
class CDeactivateDataSetRelocate {
 public:
  CDeactivateDataSetRelocate(AIQuery* query, bool relocate);
  ~CDeactivateDataSetRelocate() noexcept(false);
  CDeactivateDataSetRelocate(const CDeactivateDataSetRelocate&) = delete;
  CDeactivateDataSetRelocate& operator=(const CDeactivateDataSetRelocate&) = delete;

 private:
  AIQuery* query;
  TDataSet* dataSet = nullptr;
  bool active = false;
  bool relocate;
  int64_t recID = 0;
  int uncaught;
};

// A record guard: posts the record at the end of the block (an unchanged edit is cancelled).
// A block left by an exception cancels the record instead (an inserted one goes).
class ADoRecord {
 public:
  explicit ADoRecord(TDataSet* ds) : dataSet(ds), uncaught(std::uncaught_exceptions()) {}
  ~ADoRecord() noexcept(false);
  ADoRecord(const ADoRecord&) = delete;
  ADoRecord& operator=(const ADoRecord&) = delete;

 protected:
  TDataSet* dataSet;

 private:
  int uncaught;
};

class CAppendRecord : public ADoRecord {
 public:
  explicit CAppendRecord(TDataSet* ds);
};

class CInsertRecord : public ADoRecord {
 public:
  explicit CInsertRecord(TDataSet* ds);
};

class CEditRecord : public ADoRecord {
 public:
  explicit CEditRecord(TDataSet* ds);
};

// Edits a browsing dataset; a dataset in any other state is left alone, also at the end.
class CEditRecordEx : public ADoRecord {
 public:
  explicit CEditRecordEx(TDataSet* ds);
};

// Sets a data source's Enabled back to what it was.
class AResetEnabledFagOfDataSource {
 public:
  explicit AResetEnabledFagOfDataSource(TDataSource* src);
  ~AResetEnabledFagOfDataSource();
  AResetEnabledFagOfDataSource(const AResetEnabledFagOfDataSource&) = delete;
  AResetEnabledFagOfDataSource& operator=(const AResetEnabledFagOfDataSource&) = delete;

 protected:
  bool enabled = false;
  TDataSource* dataSource;
};

class CEnableDataSource : public AResetEnabledFagOfDataSource {
 public:
  explicit CEnableDataSource(TDataSource* src);
};

class CDisableDataSource : public AResetEnabledFagOfDataSource {
 public:
  explicit CDisableDataSource(TDataSource* src);
};

// Switches the dataset's filter off for the block; its end sets filter text and flag back.
class CDisableDataSetFilter {
 public:
  explicit CDisableDataSetFilter(TDataSet* ds);
  ~CDisableDataSetFilter() noexcept(false);
  CDisableDataSetFilter(const CDisableDataSetFilter&) = delete;
  CDisableDataSetFilter& operator=(const CDisableDataSetFilter&) = delete;

 private:
  TDataSet* dataSet;
  bool filtered = false;
  UnicodeString filter;
  int uncaught;
};

// Builds a dataset Filter text of comparisons: field op 'value', the value's quotes doubled.
// A comparison with an empty part is left out.
class CFilterGenerator {
 public:
  CFilterGenerator() = default;
  CFilterGenerator(const UnicodeString& field, const UnicodeString& op, const UnicodeString& value);

  void Set(const UnicodeString& field, const UnicodeString& op, const UnicodeString& value);
  void And(const UnicodeString& field, const UnicodeString& op, const UnicodeString& value);
  void Or(const UnicodeString& field, const UnicodeString& op, const UnicodeString& value);
  void BracketOn() { text += u"("; }
  void BracketOff() { text += u")"; }
  // An empty text: Set and false; otherwise Valid.
  bool Prepare(const UnicodeString& field, const UnicodeString& op, const UnicodeString& value);
  static bool Valid(const UnicodeString& field, const UnicodeString& op, const UnicodeString& value);

  const UnicodeString& Text() const { return text; }

 private:
  void Append(const char16_t* conjunction, const UnicodeString& field, const UnicodeString& op,
              const UnicodeString& value);
  UnicodeString text;
};

// Work done on every record of a dataset.
class CDB_Action {
 public:
  virtual ~CDB_Action();
  virtual void DoAction(TDataSet* dataSet) = 0;

  // From the first record to the end; position and controls are not restored.
  static void ForEachRecord(CDB_Action& action, TDataSet* ds);
};

}  // namespace DB
