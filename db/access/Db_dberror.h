// The analysis of a failed database operation: the error numbers behind the exception, the
// statement the dataset ran, the explanation and help context looked up by the ISC number,
// and the texts for a message box, the error dialog and logs.
#pragma once

#include "platform/data/Data_db.h"
#include "platform/rtl/Rtl_exception.h"

namespace DB {

using Data::Db::EDatabaseError;
using Data::Db::TDataSet;
using System::UnicodeString;

// The operation that failed (any int; callers pass these); 0 is taken from the dataset's state.
enum EDatabaseErrorKind : int {
  dekNone = 0,
  dekInsert = 1,
  dekUpdate = 2,
  dekDelete = 3,
  dekFilter = 4,
};

// A field whose value is never shown or logged: its name contains "PASSWORD" (any case).
bool IsPasswordField(const Data::Db::TField* field);

// Built in an exception handler for one message or dialog. The dataset is not owned and must
// outlive the object (the field list reads it). Lookups happen in the constructor.
class CDatabaseError {
 public:
  CDatabaseError(const EDatabaseError& e, TDataSet* dataSet, EDatabaseErrorKind kind);
  CDatabaseError(const EDatabaseError& e, const UnicodeString& errorContext, TDataSet* dataSet,
                 EDatabaseErrorKind kind);
  CDatabaseError(const UnicodeString& additionalMessage, const EDatabaseError& e, const UnicodeString& errorContext,
                 TDataSet* dataSet, EDatabaseErrorKind kind);
  ~CDatabaseError();

  void Init(const EDatabaseError& e);

  // The table of the error is not determined here.
  virtual UnicodeString getTableName() const;
  // The repository text of the kind ("ids_DB"); empty for an unknown kind.
  UnicodeString getErrorKindText() const;
  // 0 without an error help file; otherwise the context's entry, else the one of "global".
  static int GetErrorHelpContext(int errorNumber, const UnicodeString& errorContext);
  // "name=edit text" lines (name " [label]" when the label differs), calculated and blob
  // fields left out; passwords as "*****".
  UnicodeString GetFieldAndValuePairs() const;
  // The text of the message box; sets the repository's section to "ids_DB".
  UnicodeString GetErrorMessage() const;
  // The full plain text: both codes, the texts found, the fields and the statement.
  UnicodeString GetErrorLogMessage() const;
  void ShowErrorMessageBox() const;
  void ShowErrorMessageDialog() const;

  EDatabaseErrorKind getKind() const { return fKind; }
  TDataSet* getDataSet() const { return fDataSet; }
  int getClassNo() const { return fClassNo; }
  const UnicodeString& getErrorContext() const { return fErrorContext; }
  const UnicodeString& getSQL() const { return fSQL; }
  int getIscErrorNumber() const { return fIscErrorNumber; }
  const UnicodeString& getIscCodeText() const { return fIscCodeText; }
  int getSqlErrorCode() const { return fSqlErrorCode; }
  const UnicodeString& getAdditionalMessage() const { return fAdditionalMessage; }
  const UnicodeString& getServerMessage() const { return fServerMessage; }
  const UnicodeString& getHint() const { return fHint; }
  const UnicodeString& getHelpText() const { return fHelpText; }
  int getHelpContext() const { return fHelpContext; }

 private:
  EDatabaseErrorKind fKind;
  TDataSet* fDataSet;
  int fClassNo = -1;
  UnicodeString fErrorContext;
  UnicodeString fSQL;
  int fIscErrorNumber = 0;
  UnicodeString fIscCodeText;
  int fSqlErrorCode = 0;
  UnicodeString fAdditionalMessage;
  UnicodeString fServerMessage;
  UnicodeString fHint;
  UnicodeString fHelpText;
  int fHelpContext = 0;
};

}  // namespace DB
