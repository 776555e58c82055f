/*
 * Converts between the text a control shows and the text its proxy exchanges, and picks the proxy
 * class for a control. The proxy templates in the header call the converters, while the factory
 * tests the control's class in a fixed order and passes the display mode on for edits.
 */
#include "ui/controls/Btl_wincontrolproxi.h"

#include <cmath>

#include "base/Btl_str_utilitiesw.h"

namespace BTL {

namespace Private {

// A number too large for an int also gives 0; it is not cut down to fit.
int TextToInt(const UnicodeString& text) { return System::Sysutils::StrToIntDef(text, 0); }

__int64 TextToInt64(const UnicodeString& text) { return System::Sysutils::StrToInt64Def(text, 0); }

UnicodeString DisplayToValue(const UnicodeString& text, AWinControlProxi::EDisplay display) {
  // Empty text would make the conversions below raise, and a text that is already a number is
  // taken as the value itself.
  if (display == AWinControlProxi::kDisplayText || text.IsEmpty() || BTL::IsDouble(text)) return text;
  const System::TDateTime value = display == AWinControlProxi::kDisplayTime ? System::Sysutils::StrToTime(text)
                                                                            : System::Sysutils::StrToDateTime(text);
  // A time is a fraction of a day: 18:00 gives 0.75.
  return System::Sysutils::FloatToStr(double(value));
}

UnicodeString ValueToDisplay(const UnicodeString& text, AWinControlProxi::EDisplay display) {
  if (display == AWinControlProxi::kDisplayText || !BTL::IsDouble(text)) return text;
  double value = 0;
  BTL::ToDouble(text, value);
  const System::Sysutils::TFormatSettings& fs = System::Sysutils::FormatSettings;
  const System::TDateTime dt(value);
  // Below 1 there is no day part, so 0.75 shows as a time alone, 2 as a date and 2.75 as both.
  // This test comes first, so 0 shows as midnight and not as a date.
  if (value < 1) return System::Sysutils::FormatDateTime(fs.ShortTimeFormat, dt);
  if (value == std::floor(value)) return System::Sysutils::FormatDateTime(fs.ShortDateFormat, dt);
  return System::Sysutils::FormatDateTime(fs.ShortDateFormat + u" " + fs.ShortTimeFormat, dt);
}

UnicodeString RichEditContent(Vcl::Comctrls::TRichEdit* edit) {
  return edit->PlainText() ? edit->Text() : edit->RtfText();
}

void SetRichEditContent(Vcl::Comctrls::TRichEdit* edit, const UnicodeString& text) {
  // A text shorter than five characters simply compares unequal and loads as plain text.
  if (text.SubString(1, 5) == u"{\\rtf")
    edit->SetRichText(text);
  else
    edit->SetText(text);
}

}  // namespace Private

AWinControlProxi* NewWinControlProxi(Vcl::Controls::TControl* control, AWinControlProxi::EDisplay display) {
  using namespace Vcl::Stdctrls;
  if (!control) return nullptr;
  // The first matching class decides; a rich edit before the edit class it derives from.
  if (auto* c = dynamic_cast<TLabel*>(control)) return new CLabelProxi(c);
  if (auto* c = dynamic_cast<Vcl::Comctrls::TRichEdit*>(control)) return new CRichEditProxi(c);
  if (auto* c = dynamic_cast<TCustomEdit*>(control)) return new CCustomEditProxi(c, display);
  if (auto* c = dynamic_cast<TCheckBox*>(control)) return new CCheckBoxProxi(c);
  if (auto* c = dynamic_cast<TRadioButton*>(control)) return new CRadioButtonProxi(c);
  if (auto* c = dynamic_cast<TCustomComboBox*>(control)) return new CCustomComboBoxProxi(c);
  if (auto* c = dynamic_cast<TCustomListBox*>(control)) return new CCustomListBoxProxi(c);
  if (auto* c = dynamic_cast<Vcl::Dbctrls::TDBLookupComboBox*>(control)) return new CLookupComboBoxProxi(c);
  if (auto* c = dynamic_cast<Vcl::Dbctrls::TDBLookupListBox*>(control)) return new CLookupListBoxProxi(c);
  return nullptr;
}

}  // namespace BTL
