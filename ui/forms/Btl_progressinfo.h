// Progress sinks: library code reports progress to an AProgressInfo without knowing how it
// is shown. The base is the silent sink (it ignores everything); CProgressInfoDialog shows
// the progress in a TProgress64DLG; CSharedProgressInfo publishes it to other processes.
// Get hands out the program's one dialog sink (with its user cancel reset) or the
// registered invisible sink.
#pragma once

#include <cstddef>

#include "ui/forms/Btl_busyguards.h"
#include "ui/forms/Btl_progressdlg.h"

class TProgress64DLG;

namespace BTL {

class AProgressInfo {
 public:
  virtual ~AProgressInfo() = default;
  virtual __int64 getMax() const { return 0; }
  virtual void setMax(__int64) {}
  virtual __int64 getPosition() const { return 0; }
  virtual void setPosition(__int64) {}
  virtual UnicodeString getCaption() const { return UnicodeString(); }
  virtual void setCaption(UnicodeString) {}
  virtual UnicodeString getText1() const { return UnicodeString(); }
  virtual void setText1(UnicodeString) {}
  virtual UnicodeString getText2() const { return UnicodeString(); }
  virtual void setText2(UnicodeString) {}
  // The block of lines as one text with line breaks.
  virtual UnicodeString getTextLines() const { return UnicodeString(); }
  virtual void setTextLines(UnicodeString) {}
  virtual UnicodeString getMessage() const { return UnicodeString(); }
  virtual void setMessage(UnicodeString) {}
  virtual bool getUserCancel() const { return false; }
  // Maximum, position 0, caption, the texts and an empty message; flags and width unused.
  virtual void Prepare(__int64 max, bool cancelRaises, bool showCancel, const UnicodeString& caption,
                       const UnicodeString& text1, const UnicodeString& text2, const UnicodeString& textLines,
                       int width);
  // The same with the lines' whole text (none: empty).
  virtual void Prepare(__int64 max, bool cancelRaises, bool showCancel, const UnicodeString& caption,
                       const UnicodeString& text1, const UnicodeString& text2, TStrings* lines, int width);
  // Position 0; max not 0: the new maximum.
  virtual void Start(__int64 max);
  virtual void Stop() {}
  // Position + 1.
  virtual void IncPosition();
  // Position = maximum.
  virtual void SetProgressEndPosition();

  // Text line 1 or 2; any other index gets the empty text and sets nothing.
  UnicodeString getText(int index) const;
  void setText(int index, const UnicodeString& text);
  void SetText_V(int index, const char* format, const System::FmtArg* args, size_t count);
  void SetText_V(int index, const WideChar* format, const System::FmtArg* args, size_t count);
  template <class C, class... A>
  void SetText_VA(int index, const C* format, const A&... args) {
    System::WithFmtArgs(
        [&](const System::FmtArg* fa, size_t fn) { return SetText_V(index, format, fa, fn); }, args...);
  }

  // Visible: the program's dialog sink (made on the first call, its window owned by the
  // Application), its user cancel reset; else the invisible sink (null until registered).
  static AProgressInfo* Get(bool visible);
  static void SetInvisibleProgressInfo(AProgressInfo* sink) { InvisibleProgressInfo = sink; }
  static AProgressInfo* InvisibleProgressInfo;
};

// The sink shown in a TProgress64DLG window, owned by the sink when owner is null.
class CProgressInfoDialog : public AProgressInfo {
 public:
  explicit CProgressInfoDialog(TComponent* owner);
  ~CProgressInfoDialog() override;
  CProgressInfoDialog(const CProgressInfoDialog&) = delete;
  CProgressInfoDialog& operator=(const CProgressInfoDialog&) = delete;

  void ResetUserCancel();
  TProgress64DLG* getWindow() const { return fWindow; }

  __int64 getMax() const override;
  void setMax(__int64 max) override;
  __int64 getPosition() const override;
  // Runs the window's position step (messages, cancel test, maximum event).
  void setPosition(__int64 position) override;
  UnicodeString getCaption() const override;
  void setCaption(UnicodeString caption) override;
  UnicodeString getText1() const override;
  void setText1(UnicodeString text) override;
  UnicodeString getText2() const override;
  void setText2(UnicodeString text) override;
  UnicodeString getTextLines() const override;
  void setTextLines(UnicodeString text) override;
  bool getUserCancel() const override;
  void Prepare(__int64 max, bool cancelRaises, bool showCancel, const UnicodeString& caption,
               const UnicodeString& text1, const UnicodeString& text2, const UnicodeString& textLines,
               int width) override;
  void Prepare(__int64 max, bool cancelRaises, bool showCancel, const UnicodeString& caption,
               const UnicodeString& text1, const UnicodeString& text2, TStrings* lines, int width) override;
  void Start(__int64 max) override;
  void Stop() override;
  void IncPosition() override;

 private:
  TComponent* fOwner;
  TProgress64DLG* fWindow;
};

// Runs a sink (may be null) for a scope while the screen's active form is disabled: Start
// with the maximum now, Stop at the end; the form is enabled again also when Stop throws.
class CProgressInfoStarterModal {
 public:
  CProgressInfoStarterModal(AProgressInfo* sink, __int64 max);
  // Stop's exception goes on (unless another one is already on its way).
  ~CProgressInfoStarterModal() noexcept(false);
  CProgressInfoStarterModal(const CProgressInfoStarterModal&) = delete;
  CProgressInfoStarterModal& operator=(const CProgressInfoStarterModal&) = delete;

 private:
  CDisableForm fDisableForm;
  AProgressInfo* fSink;
  int fExceptions;
};

}  // namespace BTL
