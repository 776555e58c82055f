/*
 * Turns a database exception into texts for the user and for the log. All constructors end in
 * Init(), which settles the kind of operation, takes the codes and message from the exception,
 * fetches the statement from the dataset's query and looks up explanations by ISC number. The
 * message functions then only put these parts together, leaving out empty ones. Field values are
 * the exception: they are read from the dataset when the log text is requested.
 */
#include "db/access/Db_dberror.h"

#include "db/access/Db_errordialog.h"
#include "db/access/Db_errordlg.h"
#include "db/access/Db_iquery.h"
#include "db/access/Udac_database.h"
#include "db/datasets/Db_recordid.h"
#include "io/Btl_ini_applicationini.h"
#include "io/Btl_ini_wininifile.h"
#include "platform/data/Data_fields.h"
#include "platform/data/Data_firebird.h"
#include "platform/data/Data_uni.h"
#include "platform/rtl/Rtl_strutils.h"
#include "platform/textrepo/TextRepo.h"
#include "system/Btl_pathnames.h"

namespace DB {

namespace {

const char16_t* const kSection = u"ids_DB";
const char16_t* const kGlobal = u"global";

// The explanations of the ISC numbers: section "ISC-CODE" the code texts, the context
// sections and "global" the help texts.
class CDbErrorToMessageIni : public BTL::CWIN_IniFile {
 public:
  CDbErrorToMessageIni() : BTL::CWIN_IniFile(BTL::GetProgramIDSPath() + u"DB_ERR_German.ids") {}

  UnicodeString Read(const UnicodeString& section, int number) {
    // One reader serves several sections, so the section is set before every read.
    setSection(section);
    return ReadEscSeqString(UnicodeString(number), UnicodeString());
  }
  UnicodeString IscCodeText(int number) { return Read(u"ISC-CODE", number); }
  UnicodeString HelpText(int number, const UnicodeString& context) {
    UnicodeString text;
    if (!context.IsEmpty()) text = Read(context, number);
    // A text for the context wins; an empty context, or one without an entry for this number,
    // falls back to "global".
    if (text.IsEmpty()) text = Read(kGlobal, number);
    return text;
  }
};

// The help contexts of the ISC numbers, by context section and "global"; only read when an
// error help file is named.
class CDbErrorToHelpContextIni : public BTL::CWIN_IniFile {
 public:
  CDbErrorToHelpContextIni()
      : BTL::CWIN_IniFile(BTL::GetHelpPath() + u"IB_Error.ini"),
        fHelpAvailable(!BTL::CApplicationIni::Get().getIB_ErrorHelpFile().IsEmpty()) {}

  int HelpContext(int number, const UnicodeString& context) {
    // Without a named help file a context number would lead nowhere, so the answer is 0, meaning
    // no help.
    if (!fHelpAvailable) return 0;
    int value = 0;
    if (!context.IsEmpty()) value = Read(context, number);
    // 0 also stands for a missing entry, so a context section cannot use it to suppress the global
    // value.
    if (value == 0) value = Read(kGlobal, number);
    return value;
  }

 private:
  int Read(const UnicodeString& section, int number) {
    setSection(section);
    return ReadInt(UnicodeString(number), 0);
  }
  bool fHelpAvailable;
};

// A value outside the enum gives an empty key, which getErrorKindText() turns into an empty text.
UnicodeString KindKey(EDatabaseErrorKind kind) {
  switch (kind) {
    case dekNone:
      return u"kIDS_DatabaseError";
    case dekInsert:
      return u"kIDS_DatabaseError_Insert";
    case dekUpdate:
      return u"kIDS_DatabaseError_Update";
    case dekDelete:
      return u"kIDS_DatabaseError_Delete";
    case dekFilter:
      return u"kIDS_DatabaseError_Filter";
  }
  return UnicodeString();
}

}  // namespace

// Matches anywhere in the name and ignores case, so "UserPassword" and "PASSWORD_OLD" both count.
bool IsPasswordField(const Data::Db::TField* f) {
  return System::Strutils::ContainsText(f->FieldName(), u"PASSWORD");
}

CDatabaseError::CDatabaseError(const EDatabaseError& e, TDataSet* dataSet, EDatabaseErrorKind kind)
    : fKind(kind), fDataSet(dataSet) {
  Init(e);
}

CDatabaseError::CDatabaseError(const EDatabaseError& e, const UnicodeString& errorContext, TDataSet* dataSet,
                               EDatabaseErrorKind kind)
    : fKind(kind), fDataSet(dataSet), fErrorContext(errorContext) {
  Init(e);
}

CDatabaseError::CDatabaseError(const UnicodeString& additionalMessage, const EDatabaseError& e,
                               const UnicodeString& errorContext, TDataSet* dataSet, EDatabaseErrorKind kind)
    : fKind(kind), fDataSet(dataSet), fErrorContext(errorContext), fAdditionalMessage(additionalMessage) {
  Init(e);
}

CDatabaseError::~CDatabaseError() = default;

void CDatabaseError::Init(const EDatabaseError& e) {
  // Only an unspecified kind is derived from the dataset's state. A delete or filter error has to
  // be named by the caller, because neither state tested here shows it.
  if (fKind == dekNone && fDataSet) {
    if (fDataSet->State() == Data::Db::dsEdit)
      fKind = dekUpdate;
    else if (fDataSet->State() == Data::Db::dsInsert)
      fKind = dekInsert;
  }

  // Tries the most detailed source first: a Firebird error gives both codes, another UniDAC error
  // only its own code, any other exception just its message.
  if (auto* uni = dynamic_cast<const Uni::EUniError*>(&e)) {
    if (const Data::Firebird::EIBCError* ib = UDAC::ToIBCError(*uni)) {
      fIscErrorNumber = ib->ErrorNumber();
      fSqlErrorCode = ib->SQLErrorCode();
      // The provider keeps one text for its SQL message and its exception message.
      fServerMessage = ib->Message;
    } else {
      // An ISC number of 0 means "none"; GetErrorMessage() relies on it to show the SQL code
      // instead.
      fIscErrorNumber = 0;
      fSqlErrorCode = uni->ErrorCode();
      fServerMessage = uni->Message;
    }
  } else {
    fIscErrorNumber = 0;
    fSqlErrorCode = 0;
    fServerMessage = e.Message;
  }

  if (AIQuery* q = fDataSet ? AIQuery::Get(fDataSet) : nullptr) {
    fClassNo = q->getClassNo();
    System::Classes::TStrings* lines = nullptr;
    // Picks the statement belonging to the failed operation, so an update error logs the update
    // SQL. Filter errors and unspecified kinds take the select.
    switch (fKind) {
      case dekInsert:
        lines = q->getSQLInsert();
        break;
      case dekUpdate:
        lines = q->getSQLUpdate();
        break;
      case dekDelete:
        lines = q->getSQLDelete();
        break;
      default:
        lines = q->getSQL();
        break;
    }
    fSQL = lines ? lines->Text() : UnicodeString();
  } else {
    // Without a query interface, -1 marks the class number as unknown, and the empty SQL drops
    // that part from the log.
    fClassNo = -1;
    fSQL = UnicodeString();
  }

  CDbErrorToMessageIni messages;
  CDbErrorToHelpContextIni helpContexts;
  // The lookups need fIscErrorNumber, so they come after the exception has been taken apart.
  fIscCodeText = messages.IscCodeText(fIscErrorNumber);
  fHelpText = messages.HelpText(fIscErrorNumber, fErrorContext);
  fHelpContext = helpContexts.HelpContext(fIscErrorNumber, fErrorContext);
}

UnicodeString CDatabaseError::getTableName() const { return UnicodeString(); }

UnicodeString CDatabaseError::getErrorKindText() const {
  const UnicodeString key = KindKey(fKind);
  return key.IsEmpty() ? UnicodeString() : I18N_Value(kSection, key);
}

int CDatabaseError::GetErrorHelpContext(int errorNumber, const UnicodeString& errorContext) {
  // Opens its own reader and uses nothing of the error object, so a help context can be looked up
  // from a number alone.
  CDbErrorToHelpContextIni helpContexts;
  return helpContexts.HelpContext(errorNumber, errorContext);
}

UnicodeString CDatabaseError::GetFieldAndValuePairs() const {
  UnicodeString text;
  if (!fDataSet) return text;
  for (int i = 0; i < fDataSet->FieldCount(); ++i) {
    Data::Db::TField* f = fDataSet->Fields(i);
    // Calculated fields are not stored data, and blobs would swamp the text, so both are left out.
    if (f->Calculated() || IsBlob(f)) continue;
    UnicodeString name = f->FieldName();
    // The label is added only when it differs: field CITY with label Town and value Rome gives
    // "CITY [Town]=Rome".
    if (f->DisplayLabel() != f->FieldName()) name += u" [" + f->DisplayLabel() + u"]";
    if (!text.IsEmpty()) text += u"\n";
    // The value of a password field is masked here, which keeps it out of the log message built
    // from these pairs.
    text += name + u"=" + (IsPasswordField(f) ? UnicodeString(u"*****") : f->EditText());
  }
  return text;
}

UnicodeString CDatabaseError::GetErrorMessage() const {
  UnicodeString text = getErrorKindText() + u"\n";
  // The I18N_ValueEval calls below pass only a key, so the section must be set before them.
  I18N_SetSect(kSection);
  if (!fAdditionalMessage.IsEmpty()) text += u"\n" + fAdditionalMessage;
  if (!fHint.IsEmpty()) text += u"\n" + I18N_ValueEval(u"kIDS_DatabaseError_Hint", fHint);
  if (!fHelpText.IsEmpty()) text += u"\n" + I18N_ValueEval(u"kIDS_DatabaseError_HelpText", fHelpText);
  // Adds a blank line between the explanations and the technical details.
  text += u"\n";
  if (!fServerMessage.IsEmpty())
    text += u"\n" + I18N_ValueEval(u"kIDS_DatabaseError_ServerMessage", fServerMessage);
  if (fIscErrorNumber != 0)
    text += u"\n" + I18N_ValueEval(u"kIDS_DatabaseError_IscErrorNumber", fIscErrorNumber) + u" " + fIscCodeText;
  // The SQL code appears only without an ISC number: ISC 0 with SQL code -1 shows the SQL line,
  // while any nonzero ISC number shows its own line instead.
  if (fSqlErrorCode != 0 && fIscErrorNumber == 0)
    text += u"\n" + I18N_ValueEval(u"kIDS_DatabaseError_SqlErrorCode", fSqlErrorCode);
  return text;
}

UnicodeString CDatabaseError::GetErrorLogMessage() const {
  // Unlike the user's message, the log names both codes even when they are 0, and adds the field
  // values and the SQL.
  UnicodeString text = u"ISC-CODE: " + UnicodeString(fIscErrorNumber) + u" " + fIscCodeText + u"\nSQL-CODE: " +
                       UnicodeString(fSqlErrorCode);
  // Each non-empty part follows a blank line, so a missing hint or message leaves no gap.
  for (const UnicodeString& part :
       {getErrorKindText(), fAdditionalMessage, fHint, fServerMessage, GetFieldAndValuePairs()})
    if (!part.IsEmpty()) text += u"\n\n" + part;
  if (!fSQL.IsEmpty()) text += u"\n\nSQL:\n" + fSQL;
  return text;
}

void CDatabaseError::ShowErrorMessageBox() const { ShowDB_ErrorBox(GetErrorMessage(), fHelpContext); }

void CDatabaseError::ShowErrorMessageDialog() const {
  CDB_ErrorDialog dialog;
  dialog->Execute(*this);
}

}  // namespace DB
