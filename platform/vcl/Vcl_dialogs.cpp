#include "platform/vcl/Vcl_dialogs.h"

#include <memory>
#include <vector>

#include "platform/rtl/Rtl_numbers.h"
#include "platform/vcl/Vcl_application.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_loop.h"
#include "platform/vcl/Vcl_stdctrls.h"
#include "platform/vcl/Vcl_uidriver.h"

namespace Vcl::Dialogs {

using Vcl::Forms::TForm;
using Vcl::Stdctrls::TButton;
using Vcl::Stdctrls::TEdit;
using Vcl::Stdctrls::TLabel;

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

// A box of ours: the driver tells it from other forms by its BoxInfo.
class TMessageForm : public TForm {
  PLATFORM_CLASS(TMessageForm, TForm, "TMessageForm")
 public:
  explicit TMessageForm(const BoxInfo& info) : TForm(nullptr, 0), info_(info) { UiDriver::RegisterBox(this, &info_); }
  ~TMessageForm() override { UiDriver::UnregisterBox(this); }

 private:
  BoxInfo info_;
};

struct ButtonSpec {
  int result;
  const char16_t* name;
  const char16_t* caption;
};

constexpr ButtonSpec kDlgButtons[] = {
    {mrYes, u"Yes", u"&Yes"},         {mrNo, u"No", u"&No"},
    {mrOk, u"OK", u"OK"},             {mrCancel, u"Cancel", u"Cancel"},
    {mrAbort, u"Abort", u"&Abort"},   {mrRetry, u"Retry", u"&Retry"},
    {mrIgnore, u"Ignore", u"&Ignore"}, {mrAll, u"All", u"&All"},
    {mrNoToAll, u"NoToAll", u"N&o to All"}, {mrYesToAll, u"YesToAll", u"Yes to &All"},
    {mrNone, u"Help", u"&Help"},      {mrClose, u"Close", u"&Close"},
};

constexpr int kMargin = 12, kButtonWidth = 75, kButtonHeight = 25, kButtonGap = 8;

TForm* BuildBox(const BoxInfo& info, const UnicodeString& caption, const UnicodeString& text,
                const std::vector<ButtonSpec>& buttons, int defaultIndex, int cancelIndex) {
  auto form = std::make_unique<TMessageForm>(info);
  form->SetName(u"MessageForm");
  form->SetCaption(caption);
  form->SetBorderStyle(Forms::bsDialog);
  form->SetPosition(Forms::poScreenCenter);
  Forms::TBorderIcons icons;
  if (cancelIndex >= 0) icons << Forms::biSystemMenu;
  form->SetBorderIcons(icons);
  auto* label = new TLabel(form.get());
  label->SetName(u"Message");
  label->SetShowAccelChar(false);
  label->SetParent(form.get());
  label->SetCaption(text);
  if (label->Width() > 480) {
    label->SetWordWrap(true);
    label->SetWidth(480);
  }
  int n = int(buttons.size());
  int row = n * kButtonWidth + (n > 0 ? (n - 1) * kButtonGap : 0);
  int cw = std::max({label->Width() + 2 * kMargin, row + 2 * kMargin, 160});
  int ch = kMargin + label->Height() + kMargin + kButtonHeight + kMargin;
  form->SetClientWidth(cw);
  form->SetClientHeight(ch);
  label->SetLeft(kMargin);
  label->SetTop(kMargin);
  int x = (cw - row) / 2;
  TButton* focus = nullptr;
  for (int i = 0; i < n; ++i) {
    auto* b = new TButton(form.get());
    b->SetName(buttons[size_t(i)].name);
    b->SetParent(form.get());
    b->SetCaption(buttons[size_t(i)].caption);
    b->SetModalResult(buttons[size_t(i)].result);
    b->SetBounds(x, ch - kMargin - kButtonHeight, kButtonWidth, kButtonHeight);
    b->SetDefault(i == defaultIndex);
    b->SetCancel(i == cancelIndex);
    if (i == defaultIndex) focus = b;
    x += kButtonWidth + kButtonGap;
  }
  if (focus) form->SetActiveControl(focus);
  return form.release();
}

int RunBox(TForm* form) {
  std::unique_ptr<TForm> owned(form);
  return owned->ShowModal();
}

}  // namespace

TForm* CreateMessageDialog(const UnicodeString& text, TMsgDlgType type, TMsgDlgButtons buttons) {
  std::vector<ButtonSpec> specs;
  int defaultIndex = -1, cancelIndex = -1, ok = -1, yes = -1, cancel = -1, no = -1;
  for (int b = mbYes; b <= mbClose; ++b) {
    if (!buttons.Contains(TMsgDlgBtn(b))) continue;
    int i = int(specs.size());
    if (b == mbOK) ok = i;
    if (b == mbYes) yes = i;
    if (b == mbCancel) cancel = i;
    if (b == mbNo) no = i;
    specs.push_back(kDlgButtons[b]);
  }
  defaultIndex = ok >= 0 ? ok : yes >= 0 ? yes : (specs.empty() ? -1 : 0);
  cancelIndex = cancel >= 0 ? cancel : no >= 0 ? no : ok;
  BoxInfo info{UiKind::MessageDlg, FirstButtonResult(unsigned(buttons.ToInt())), text};
  return BuildBox(info, CaptionOf(type), text, specs, defaultIndex, cancelIndex);
}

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

bool TColorDialog::Execute() {
  UnicodeString text = System::Sysutils::IntToStr(color_);
  if (!CurrentUiDriver()->InputQuery(u"Color", u"Color", text)) return false;
  int chosen = 0;
  if (!System::Sysutils::TryStrToInt(text.Trim(), chosen)) return false;
  color_ = chosen;
  return true;
}

}  // namespace Vcl::Dialogs

namespace Vcl::Detail {

using namespace Vcl::Dialogs;

int ShowMessageBoxForm(const UnicodeString& text, const UnicodeString& caption, int flags) {
  if (!Vcl::Loop::HaveWindowSystem()) return 0;
  std::vector<ButtonSpec> specs;
  int cancel = -1;
  switch (flags & 0x0F) {
    case 1:
      specs = {kDlgButtons[mbOK], kDlgButtons[mbCancel]};
      cancel = 1;
      break;
    case 2: specs = {kDlgButtons[mbAbort], kDlgButtons[mbRetry], kDlgButtons[mbIgnore]}; break;
    case 3:
      specs = {kDlgButtons[mbYes], kDlgButtons[mbNo], kDlgButtons[mbCancel]};
      cancel = 2;
      break;
    case 4: specs = {kDlgButtons[mbYes], kDlgButtons[mbNo]}; break;
    case 5:
      specs = {kDlgButtons[mbRetry], kDlgButtons[mbCancel]};
      cancel = 1;
      break;
    default:
      specs = {kDlgButtons[mbOK]};
      cancel = 0;
      break;
  }
  int def = std::min(int(specs.size()) - 1, (flags >> 8) & 0x0F);
  BoxInfo info{UiKind::MessageBox, DefaultMessageBoxResult(flags), text};
  return RunBox(BuildBox(info, caption, text, specs, def, cancel));
}

int ShowMessageDlgForm(const UnicodeString& caption, const UnicodeString& text, int, unsigned buttons, int) {
  if (!Vcl::Loop::HaveWindowSystem()) return 0;
  TForm* form = CreateMessageDialog(text, mtCustom, TMsgDlgButtons::FromInt(int(buttons)));
  form->SetCaption(caption);
  return RunBox(form);
}

bool ShowInputQueryForm(const UnicodeString& caption, const UnicodeString& prompt, UnicodeString& value) {
  if (!Vcl::Loop::HaveWindowSystem()) return false;
  BoxInfo info{UiKind::InputQuery, mrCancel, prompt};
  auto form = std::make_unique<TMessageForm>(info);
  form->SetName(u"InputQueryForm");
  form->SetCaption(caption);
  form->SetBorderStyle(Forms::bsDialog);
  form->SetPosition(Forms::poScreenCenter);
  auto* label = new TLabel(form.get());
  label->SetName(u"Prompt");
  label->SetParent(form.get());
  label->SetCaption(prompt);
  auto* edit = new TEdit(form.get());
  edit->SetName(u"Value");
  edit->SetParent(form.get());
  edit->SetText(value);
  int row = 2 * kButtonWidth + kButtonGap;
  int cw = std::max({label->Width() + 2 * kMargin, row + 2 * kMargin, 240});
  label->SetBounds(kMargin, kMargin, label->Width(), label->Height());
  edit->SetBounds(kMargin, label->Top() + label->Height() + 6, cw - 2 * kMargin, edit->Height());
  int top = edit->Top() + edit->Height() + kMargin;
  form->SetClientWidth(cw);
  form->SetClientHeight(top + kButtonHeight + kMargin);
  const ButtonSpec specs[] = {kDlgButtons[mbOK], kDlgButtons[mbCancel]};
  int x = cw - kMargin - row;
  for (int i = 0; i < 2; ++i) {
    auto* b = new TButton(form.get());
    b->SetName(specs[i].name);
    b->SetParent(form.get());
    b->SetCaption(specs[i].caption);
    b->SetModalResult(specs[i].result);
    b->SetBounds(x, top, kButtonWidth, kButtonHeight);
    b->SetDefault(i == 0);
    b->SetCancel(i == 1);
    x += kButtonWidth + kButtonGap;
  }
  form->SetActiveControl(edit);
  edit->SelectAll();
  if (form->ShowModal() != mrOk) return false;
  value = edit->Text();
  return true;
}

}  // namespace Vcl::Detail
