#include "platform/vcl/Vcl_dialogs.h"

#include "platform/vcl/Vcl_application.h"
#include "platform/vcl/Vcl_uidriver.h"

namespace Vcl::Dialogs {

namespace {

UnicodeString CaptionOf(TMsgDlgType type) {
  switch (type) {
    case mtWarning: return u"Warning";
    case mtError: return u"Error";
    case mtInformation: return u"Information";
    case mtConfirmation: return u"Confirm";
    default: return Forms::Application ? Forms::Application->Title() : UnicodeString();
  }
}

}  // namespace

int MessageDlg(const UnicodeString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext) {
  return CurrentUiDriver()->MessageDlg(CaptionOf(type), text, int(type), unsigned(buttons.ToInt()), helpContext);
}

int MessageDlgPosHelp(const UnicodeString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext, int,
                      int, const UnicodeString&) {
  return MessageDlg(text, type, buttons, helpContext);
}

UnicodeString InputBox(const UnicodeString& caption, const UnicodeString& prompt, const UnicodeString& defaultText) {
  UnicodeString value = defaultText;
  return CurrentUiDriver()->InputQuery(caption, prompt, value) ? value : defaultText;
}

bool InputQuery(const UnicodeString& caption, const UnicodeString& prompt, UnicodeString& value) {
  UnicodeString entered = value;
  if (!CurrentUiDriver()->InputQuery(caption, prompt, entered)) return false;
  value = entered;
  return true;
}

}  // namespace Vcl::Dialogs
