// Inside the progress dialogs: the parts both forms have (built, shown, stacked and
// centred the same way), reached through the forms' own members.
#pragma once

#include "platform/Platform.h"

namespace BTL::Detail {

struct ProgressLayout {
  const char16_t* formName;
  int clientWidth;
  int barWidth;
  int linesHeight;
  int cancelLeft;
  const char16_t* spacer1Name;
  const char16_t* spacer2Name;
  const char16_t* bevelName;
};

// The host's texts of the library.
inline const UnicodeString kProgressSection = u"ids_BTL";

inline TPanel* NewProgressPanel(TComponent* owner, TWinControl* parent, const char16_t* name, TAlign align,
                                int height) {
  auto* panel = new TPanel(owner);
  panel->SetName(name);
  panel->SetCaption(u"");
  panel->SetParent(parent);
  panel->SetBevelOuter(bvNone);
  panel->SetAlign(align);
  panel->SetHeight(height);
  return panel;
}

inline TCTL_Label* NewProgressLabel(TComponent* owner, TWinControl* parent, const char16_t* name) {
  auto* label = new TCTL_Label(owner);
  label->SetName(name);
  label->SetParent(parent);
  label->SetLeft(8);
  label->SetTop(1);
  label->SetTextHasAttributes(true);
  label->SetCaption(u"");
  return label;
}

// Builds the parts of form F (client size clientWidth x 162 with the lines block; the
// block hidden and its height taken off the form).
template <class F>
void BuildProgressForm(F* f, const ProgressLayout& l, TPanel*& spacer1, TPanel*& spacer2, TBevel*& bevel) {
  // Loading state: the active control may be set before the form can take the focus.
  const TComponentState state = f->ComponentState();
  TComponentState loading = state;
  f->SetComponentState(loading << csLoading);
  f->SetName(l.formName);
  f->SetBorderStyle(bsDialog);
  f->SetCaption(u"Progress");
  f->Font()->SetName(u"Tahoma");
  f->Font()->SetHeight(-11);
  // The form's placement (TProgressDLG's own SetPosition moves the bar).
  static_cast<TCustomForm*>(f)->SetPosition(poOwnerFormCenter);
  f->SetClientWidth(l.clientWidth);
  f->SetClientHeight(162);

  f->fPanel1 = NewProgressPanel(f, f, u"fPanel1", alTop, 28);
  f->fProgressBar = new TProgressBar(f);
  f->fProgressBar->SetName(u"fProgressBar");
  f->fProgressBar->SetParent(f->fPanel1);
  f->fProgressBar->SetBounds(8, 7, l.barWidth, 16);
  f->fProgressBar->SetAnchors(TAnchors() << akLeft << akTop << akRight);
  f->fPanel2 = NewProgressPanel(f, f, u"fPanel2", alTop, 18);
  f->fPanel2->SetTop(28);
  f->fLabel1 = NewProgressLabel(f, f->fPanel2, u"fLabel1");
  f->fPanel3 = NewProgressPanel(f, f, u"fPanel3", alTop, 18);
  f->fPanel3->SetTop(46);
  f->fLabel2 = NewProgressLabel(f, f->fPanel3, u"fLabel2");
  f->fPanel4 = NewProgressPanel(f, f, u"fPanel4", alTop, l.linesHeight);
  f->fPanel4->SetTop(64);
  spacer1 = NewProgressPanel(f, f->fPanel4, l.spacer1Name, alLeft, l.linesHeight);
  spacer1->SetWidth(8);
  spacer2 = NewProgressPanel(f, f->fPanel4, l.spacer2Name, alRight, l.linesHeight);
  spacer2->SetWidth(8);
  f->fMemo = new TMemo(f);
  f->fMemo->SetName(u"fMemo");
  f->fMemo->SetParent(f->fPanel4);
  f->fMemo->SetAlign(alClient);
  f->fMemo->SetReadOnly(true);
  f->fMemo->SetBorderStyle(bsNone);
  f->fMemo->SetTabStop(false);
  f->fMemo->Lines()->Clear();
  f->fPanel5 = NewProgressPanel(f, f, u"fPanel5", alBottom, 43);
  bevel = new TBevel(f);
  bevel->SetName(l.bevelName);
  bevel->SetParent(f->fPanel5);
  bevel->SetAlign(alTop);
  bevel->SetHeight(2);
  bevel->SetShape(bsTopLine);

  f->fBtn_Cancel = new TButton(f);
  f->fBtn_Cancel->SetName(u"fBtn_Cancel");
  f->fBtn_Cancel->SetParent(f->fPanel5);
  f->fBtn_Cancel->SetBounds(l.cancelLeft, 11, 75, 25);
  f->fBtn_Cancel->SetCancel(true);
  f->fBtn_Cancel->SetModalResult(mrCancel);
  f->fBtn_Cancel->SetCaption(u"Abbrechen");
  f->fBtn_Cancel->SetOnClick(TNotifyEvent(f, &F::fBtn_CancelClick));
  f->fBtn_Ok = new TButton(f);
  f->fBtn_Ok->SetName(u"fBtn_Ok");
  f->fBtn_Ok->SetParent(f->fPanel5);
  f->fBtn_Ok->SetBounds(48, 11, 75, 25);
  f->fBtn_Ok->SetModalResult(mrOk);
  f->fBtn_Ok->SetVisible(false);
  f->fBtn_Ok->SetCaption(u"Beenden");
  f->fBtn_Ok->SetOnClick(TNotifyEvent(f, &F::fBtn_OkClick));

  f->SetActiveControl(f->fBtn_Cancel);
  f->SetOnShow(TNotifyEvent(f, &F::FormShow));
  f->SetOnHide(TNotifyEvent(f, &F::FormHide));
  f->SetOnClose(TCloseEvent(f, &F::FormClose));
  f->SetComponentState(state);

  f->fPanel4->SetVisible(false);
  f->SetHeight(f->Height() - f->fPanel4->Height());
  f->fMemo->SetColor(clBtnFace);
}

template <class F>
void ShowProgressPanel(F* f, TPanel* panel, bool show) {
  if (!panel || panel->Visible() == show) return;
  panel->SetVisible(show);
  f->SetHeight(f->Height() + (show ? panel->Height() : -panel->Height()));
  f->InitControls();
}

// fPanel1 at 0; the visible text and lines panels below it in their order (the running top
// starts at fPanel1's height, shown or not), the button row at the end.
template <class F>
void AlignProgressPanels(F* f) {
  // One alignment after all tops are set: their order is the order of the tops.
  f->DisableAlign();
  f->fPanel1->SetTop(0);
  int top = f->fPanel1->Height();
  for (TPanel* panel : {f->fPanel2, f->fPanel3, f->fPanel4}) {
    if (!panel->Visible()) continue;
    panel->SetTop(top);
    top += panel->Height();
  }
  if (f->fPanel5->Visible()) f->fPanel5->SetTop(top);
  f->EnableAlign();
}

template <class F>
void CentreProgressButtons(F* f) {
  const int half = f->fPanel5->Width() / 2 - f->fPanel5->BevelWidth() / 2;
  TButton* ok = f->fBtn_Ok;
  TButton* cancel = f->fBtn_Cancel;
  if (ok->Visible() && cancel->Visible()) {
    const int quarter = half / 2;
    ok->SetLeft(quarter - ok->Width() / 2);
    cancel->SetLeft(3 * quarter - cancel->Width() / 2);
  } else if (ok->Visible()) {
    ok->SetLeft(half - ok->Width() / 2);
  } else if (cancel->Visible()) {
    cancel->SetLeft(half - cancel->Width() / 2);
  }
}

template <class F>
void ShowProgressButton(F* f, TButton* button, bool show) {
  button->SetVisible(show);
  f->fPanel5->SetVisible(f->fBtn_Cancel->Visible() || f->fBtn_Ok->Visible());
}

// Centred on the screen for top 0; else at top, centred horizontally.
template <class F>
void PlaceProgressForm(F* f, int top) {
  TCustomForm* form = f;
  if (top == 0) {
    form->SetPosition(poScreenCenter);
    return;
  }
  // The control's Top: the forms' own SetTop sets their class top.
  form->SetPosition(poDesigned);
  form->SetTop(top);
  form->SetLeft((Screen ? Screen->Width() : 0) / 2 - form->Width() / 2);
}

// A changed text goes to the label and the messages run.
inline void SetProgressLabelText(TCTL_Label* label, const UnicodeString& text) {
  if (label->Caption() == text) return;
  label->SetCaption(text);
  ProgressProcessMessages();
}

}  // namespace BTL::Detail
