// Message dialogs and input queries, answered by the current UI driver. With a window
// system they are real modal forms of ours (CreateMessageDialog): a "Message" label and
// buttons named after their kind ("OK", "Cancel", "Yes", "No", ...); the input query form
// has a "Prompt" label, a "Value" edit and "OK"/"Cancel".
#pragma once

#include "platform/rtl/Rtl_set.h"
#include "platform/rtl/Rtl_string.h"
#include "platform/vcl/Vcl_colors.h"
#include "platform/vcl/Vcl_filedialogs.h"

namespace Vcl::Forms {
class TForm;
}

namespace Vcl::Dialogs {

using System::UnicodeString;

enum TMsgDlgType { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3, mtCustom = 4 };

enum TMsgDlgBtn {
  mbYes = 0,
  mbNo = 1,
  mbOK = 2,
  mbCancel = 3,
  mbAbort = 4,
  mbRetry = 5,
  mbIgnore = 6,
  mbAll = 7,
  mbNoToAll = 8,
  mbYesToAll = 9,
  mbHelp = 10,
  mbClose = 11
};

using TMsgDlgButtons = System::Set<TMsgDlgBtn, mbYes, mbClose>;

}  // namespace Vcl::Dialogs

namespace Vcl::Controls {

using TModalResult = int;
constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6,
                       mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10, mrClose = 11;

}  // namespace Vcl::Controls

namespace Vcl::Dialogs {

using namespace Vcl::Controls;

// The caption is the one of the dialog type ("Warning", "Error", "Information", "Confirm");
// a custom dialog shows the application's title. Returns the modal result (mrNone when no
// dialog can be shown).
PLATFORM_API int MessageDlg(const UnicodeString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext);
// Position and help file have no meaning without a window system; the rest as MessageDlg.
PLATFORM_API int MessageDlgPosHelp(const UnicodeString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                                   int helpContext, int x, int y, const UnicodeString& helpFile);
// A message dialog form (not shown; the caller frees it): the type's caption, the text and the
// buttons in their declared order; Enter takes OK (else Yes, else the first), Esc Cancel
// (else No, else OK).
PLATFORM_API Vcl::Forms::TForm* CreateMessageDialog(const UnicodeString& text, TMsgDlgType type,
                                                   TMsgDlgButtons buttons);

// The text entered when confirmed, otherwise the default.
PLATFORM_API UnicodeString InputBox(const UnicodeString& caption, const UnicodeString& prompt,
                                    const UnicodeString& defaultText);
// The edit field starts with value; true and the text entered in value when confirmed.
PLATFORM_API bool InputQuery(const UnicodeString& caption, const UnicodeString& prompt, UnicodeString& value);

// A colour chooser. Execute asks the current UI driver as an input query (caption "Color",
// prompt "Color", the colour as a decimal number): a confirmed decimal or "$"-hex number
// becomes Color; anything else leaves Color as it was and answers false.
class PLATFORM_API TColorDialog : public TCommonDialog {
  PLATFORM_COMPONENT_CLASS(TColorDialog, TCommonDialog, "TColorDialog")
 public:
  explicit TColorDialog(System::Classes::TComponent* owner) : TCommonDialog(owner) {}
  Vcl::Graphics::TColor Color() const { return color_; }
  void SetColor(Vcl::Graphics::TColor c) { color_ = c; }
  bool Execute() override;

 private:
  Vcl::Graphics::TColor color_ = Vcl::Graphics::clBlack;
};

}  // namespace Vcl::Dialogs

namespace Vcl::Detail {
using System::UnicodeString;
// The boxes as real modal forms (the base UI driver's behaviour).
PLATFORM_API int ShowMessageBoxForm(const UnicodeString& text, const UnicodeString& caption, int flags);
PLATFORM_API int ShowMessageDlgForm(const UnicodeString& caption, const UnicodeString& text, int dlgType,
                                    unsigned buttons, int helpContext);
PLATFORM_API bool ShowInputQueryForm(const UnicodeString& caption, const UnicodeString& prompt, UnicodeString& value);
}  // namespace Vcl::Detail
