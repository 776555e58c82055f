// TRichEdit: a memo that keeps the rich text (RTF) it loads and shows its plain text.
//
// Loading RTF (SetRichText, LoadFromStream, LoadFromFile while PlainText is false) keeps the
// text as loaded (RichText) and fills Lines with its plain text (RtfToPlainText). A text that
// does not start with "{\rtf" is loaded as plain text. Fonts, colours and paragraph formats
// of the RTF are not shown; Alignment applies to the whole text.
#pragma once

#include "platform/vcl/Vcl_stdctrls.h"

namespace Vcl::Comctrls {

// The text of an RTF document: groups of the header tables (fonts, colours, styles, info),
// pictures and "\*" destinations are left out; \par and \line give CR LF, \tab a tab, \'hh a
// character of the ANSI code page, \uN the Unicode character (skipping \ucN fallback
// characters). Never raises; unbalanced groups end the text.
PLATFORM_API System::UnicodeString RtfToPlainText(const System::UnicodeString& rtf);

class PLATFORM_API TRichEdit : public Vcl::Stdctrls::TCustomMemo {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TRichEdit, Vcl::Stdctrls::TCustomMemo, "TRichEdit")
 public:
  explicit TRichEdit(System::Classes::TComponent* owner);

  bool PlainText() const { return plainText_; }
  void SetPlainText(bool v) { plainText_ = v; }
  System::Classes::TAlignment Alignment() const { return alignment_; }
  void SetAlignment(System::Classes::TAlignment a);

  // The RTF last loaded; empty after plain text was loaded or set.
  System::UnicodeString RichText() const { return rtf_; }
  void SetRichText(const System::UnicodeString& rtf);
  // The stream's bytes (ANSI code page) from its position to its end.
  void LoadFromStream(System::Classes::TStream* stream);
  void LoadFromFile(const System::UnicodeString& fileName);
  void SetText(const System::UnicodeString& text) override;

  // --- the content as RTF, as the control writes it: the RTF last loaded while the text is
  // still what it showed, else RTF made from the text in the control's font (line ends as
  // \par); characters beyond 7 bits always as \uN.
  System::UnicodeString RtfText() const;
  // ---

 protected:
  void InitWidget() override;

 private:
  void PushAlignment();
  System::UnicodeString rtf_;
  System::UnicodeString rtfShown_;  // the text shown for rtf_
  bool plainText_ = false;
  System::Classes::TAlignment alignment_ = System::Classes::taLeftJustify;
};

}  // namespace Vcl::Comctrls
