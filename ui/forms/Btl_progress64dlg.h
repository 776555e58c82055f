// The 64-bit progress dialog: the twin of TProgressDLG for step counts beyond 32 bits. The
// maximum and position are 64-bit; above 2147483647 they are scaled onto the bar (scale =
// max * 1000 / 2147483647, the bar showing position * 1000 / scale, at most 2147483647).
// No delay timer. Prepare and Start run a position step before they clear user cancel, so
// after a cancelled run with cancel raises they throw until the flag is cleared.
#pragma once

#include "ui/forms/Btl_progressdlg.h"

class TProgress64DLG : public TForm {
  PLATFORM_COMPONENT_CLASS(TProgress64DLG, TForm, "TProgress64DLG")
 public:
  explicit TProgress64DLG(TComponent* owner);
  ~TProgress64DLG() override;

  static int smTop;
  static void SetTop(int top) { smTop = top; }

  // The memo gets the text lines (or the lines); the block is shown when any are given.
  void Prepare(__int64 max, bool cancelRaises, bool showCancel, const UnicodeString& caption,
               const UnicodeString& text1, const UnicodeString& text2, const UnicodeString& textLines, int width);
  void Prepare(__int64 max, bool cancelRaises, bool showCancel, const UnicodeString& caption,
               const UnicodeString& text1, const UnicodeString& text2, TStrings* lines, int width);
  // An empty caption shows the application title.
  void DoPrepare(__int64 max, bool cancelRaises, bool showCancel, const UnicodeString& caption,
                 const UnicodeString& text1, const UnicodeString& text2, bool showLines, int width);
  void Start(__int64 max);
  void Stop();

  __int64 getMax() const { return fMax; }
  void setMax(__int64 max);
  __int64 getPosition() const { return fPosition; }
  void setPosition(__int64 position);
  // Stores the position and moves the bar (no messages, no cancel test).
  void SetProgressBarPosition(__int64 position);
  void PositionChanged();
  void IncPosition(int delta);
  // Every step when modulo * 10 > max; else counts, and only at each multiple of modulo
  // moves the bar there and runs the position step (true). A modulo below 1 counts as 1.
  bool IncPositionModulo(int modulo);
  void ThrowIfUserCancel() const;
  // The bar's scale factor (0: unscaled).
  __int64 getScale() const { return fScale; }

  void setText1(const UnicodeString& text);
  void setText2(const UnicodeString& text);
  UnicodeString getText1() const;
  UnicodeString getText2() const;
  void setText(int index, const UnicodeString& text);
  UnicodeString getText(int index) const;
  void SetText_V(int index, const char* format, const System::FmtArg* args, size_t count);
  void SetText_V(int index, const WideChar* format, const System::FmtArg* args, size_t count);
  template <class C, class... A>
  void SetText_VA(int index, const C* format, const A&... args) {
    System::WithFmtArgs(
        [&](const System::FmtArg* fa, size_t fn) { return SetText_V(index, format, fa, fn); }, args...);
  }
  void IncPositionExt(int delta, int index, const UnicodeString& text);
  template <class C, class... A>
  void IncPositionExt_VA(int delta, int index, const C* format, const A&... args) {
    IncPosition(delta);
    SetText_VA(index, format, args...);
  }
  TStrings* getLines() const;
  void setLinesHeight(int height);

  void SetShowPanel(TPanel* panel, bool show);
  void setProgressBar(bool show);
  void setShowText1(bool show);
  void setShowText2(bool show);
  void setShowLines(bool show);
  // Also shows or removes the caption bar's system menu and close box.
  void setShowCancel(bool show);
  void setShowOk(bool show);
  bool getShowCancel() const;
  bool getShowOk() const;
  void AlignPanels();
  void InitControls();
  void UserCancelClick();

  bool getUserCancel() const { return fUserCancel; }
  void setUserCancel(bool cancel) { fUserCancel = cancel; }

  void FormShow(TObject* Sender);
  void FormHide(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void fBtn_CancelClick(TObject* Sender);
  void fBtn_OkClick(TObject* Sender);

  TPanel* fPanel1;
  TProgressBar* fProgressBar;
  TPanel* fPanel2;
  TCTL_Label* fLabel1;
  TPanel* fPanel3;
  TCTL_Label* fLabel2;
  TPanel* fPanel4;
  TMemo* fMemo;
  TPanel* Panel1;
  TPanel* Panel2;
  TPanel* fPanel5;
  TBevel* Bevel1;
  TButton* fBtn_Cancel;
  TButton* fBtn_Ok;

  FPtr_ControlButtonClick OnMaxPosition;
  FPtr_ControlButtonClick OnUserOk;
  FPtr_ControlButtonClick OnUserCancel;

 protected:
  bool fUserCancel = false;
  bool fCancelRaises = false;
  __int64 fMax = 100;
  __int64 fPosition = 0;
  __int64 fScale = 0;

 private:
  bool fCursorsDisabled = false;
};

extern TProgress64DLG* Progress64DLG;
extern BTL::GAuto_FormCreator<TProgress64DLG> gProgress64DLG;

namespace BTL {

class CProgress64Dialog : public GAuto_FormPtr<TProgress64DLG> {
 public:
  CProgress64Dialog() : CProgress64Dialog(true) {}
  explicit CProgress64Dialog(bool create);

  void Prepare(__int64 max, bool cancelRaises, bool showCancel, const UnicodeString& caption,
               const UnicodeString& text1, const UnicodeString& text2, TStrings* lines, int width);
  void Start(__int64 max);
  void Stop();
  void ThrowIfUserCancel() const;
  void IncPosition(int delta);
  // False without form.
  bool IncPositionModulo(int modulo);
  int getWidth() const;
  void setWidth(int width);
  bool getUserCancel() const;
  void setUserCancel(bool cancel);
  // 2147483647 without form.
  __int64 getMax() const;
  void setMax(__int64 max);
  // 9223372036854775807 without form.
  __int64 getPosition() const;
  void setPosition(__int64 position);
  UnicodeString getText1() const;
  void setText1(const UnicodeString& text);
  UnicodeString getText2() const;
  void setText2(const UnicodeString& text);
  void SetText_V(int index, const char* format, const System::FmtArg* args, size_t count);
  void SetText_V(int index, const WideChar* format, const System::FmtArg* args, size_t count);
  template <class C, class... A>
  void SetText_VA(int index, const C* format, const A&... args) {
    if (TProgress64DLG* f = Form()) f->SetText_VA(index, format, args...);
  }
  void UserCancelClick();

  TProgress64DLG* Form() const { return fTypedForm; }
};

}  // namespace BTL
