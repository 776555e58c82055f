#include "system/win/Btl_mapi.h"

#include <string>

#include "io/Btl_ci18n.h"

namespace BTL {

namespace {

const char16_t* ResultKey(ULONG result) {
  switch (result) {
    case MAPI_USER_ABORT:
      return u"kIDS_MAPI_E_USER_ABORT";
    case MAPI_E_LOGIN_FAILURE:
      return u"kIDS_MAPI_E_LOGIN_FAILURE";
    case MAPI_E_INSUFFICIENT_MEMORY:
      return u"kIDS_MAPI_E_INSUFFICIENT_MEMORY";
    case MAPI_E_TOO_MANY_FILES:
      return u"kIDS_MAPI_E_TOO_MANY_FILES";
    case MAPI_E_TOO_MANY_RECIPIENTS:
      return u"kIDS_MAPI_E_TOO_MANY_RECIPIENTS";
    case MAPI_E_ATTACHMENT_NOT_FOUND:
      return u"kIDS_MAPI_E_ATTACHMENT_NOT_FOUND";
    case MAPI_E_ATTACHMENT_OPEN_FAILURE:
      return u"kIDS_MAPI_E_ATTACHMENT_OPEN_FAILURE";
    case MAPI_E_UNKNOWN_RECIPIENT:
      return u"kIDS_MAPI_E_UNKNOWN_RECIPIENT";
    case MAPI_E_BAD_RECIPTYPE:
      return u"kIDS_MAPI_E_BAD_RECIPTYPE";
    case MAPI_E_TEXT_TOO_LARGE:
      return u"kIDS_MAPI_E_TEXT_TOO_LARGE";
    case MAPI_E_AMBIGUOUS_RECIPIENT:
      return u"kIDS_MAPI_E_AMBIGUOUS_RECIPIENT";
    default:
      return u"kIDS_MAPI_E_FAILURE";
  }
}

// A writable copy for the records' text pointers.
std::string Bytes(const AnsiString& s) { return std::string(s.c_str(), size_t(s.Length())); }

}  // namespace

int SendEMail(const AnsiString& subject, const AnsiString& text, const AnsiString& senderName,
              const AnsiString& senderAddress, const AnsiString& name1, const AnsiString& address1,
              const AnsiString& name2, const AnsiString& address2, bool showDialog) {
  std::string subj = Bytes(subject), note = Bytes(text), fromName = Bytes(senderName),
              fromAddress = Bytes(senderAddress), n1 = Bytes(name1), a1 = Bytes(address1), n2 = Bytes(name2),
              a2 = Bytes(address2);

  MapiRecipDesc originator{0, MAPI_ORIG, fromName.data(), fromAddress.data(), 0, nullptr};
  MapiRecipDesc recipients[2] = {{0, MAPI_TO, n1.data(), a1.data(), 0, nullptr},
                                 {0, MAPI_TO, n2.data(), a2.data(), 0, nullptr}};
  MapiMessage message{};
  message.lpszSubject = subj.data();
  message.lpszNoteText = note.data();
  message.lpOriginator = &originator;
  message.nRecipCount = address2.IsEmpty() ? 1 : 2;
  message.lpRecips = recipients;

  ULONG_PTR parent = Vcl::Forms::Application ? ULONG_PTR(Vcl::Forms::Application->Handle()) : 0;
  ULONG result = ::MapiSendMail(0, parent, &message, showDialog ? MAPI_LOGON_UI | MAPI_DIALOG : 0, 0);
  if (result != SUCCESS_SUCCESS && Ci18nRep::IsInitialized()) {
    _g_IDS->SetSect(u"ids_BTL");
    Ci18nRep::MessageDlg(ResultKey(result), Vcl::Dialogs::mtError, Vcl::Dialogs::TMsgDlgButtons() << Vcl::Dialogs::mbOK, 0);
  }
  return int(result);
}

}  // namespace BTL
