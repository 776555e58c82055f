/*
 * Validates and completes the text of an edit, and paints, aligns and fills that edit for the
 * control that forwards its events here. Change, KeyDown and DoExit first run Prepare, which
 * fetches the one validator kept for the value type and loads this edit's limits into it, and then
 * pass the event on. Setters for properties bound to the window recreate it, repaint it or change
 * its drop registration.
 */
#include "ui/controls/Btl_editextension.h"

#include <memory>

#include "base/Btl_str_stringlist.h"
#include "system/win/Win_shell.h"
#include "ui/draw/Btl_attributedtext.h"

namespace BTL {

namespace {

// The shared validators, built on first use, freed at the end of the program.
struct SharedValidators {
  std::unique_ptr<CNumberTextValidator> integer, boolean;
  std::unique_ptr<CFloatTextValidator> decimal;
  std::unique_ptr<CCurrencyTextValidator> currency;
  std::unique_ptr<CTimeTextValidator> time;
  std::unique_ptr<CDateTextValidator> date;
  std::unique_ptr<CDateTimeTextValidator> dateTime;
};

SharedValidators& Shared() {
  static SharedValidators s;
  return s;
}

// The arguments count only on the first call; later calls return the stored object with whatever
// settings it was last given.
template <class T, class... A>
T* Built(std::unique_ptr<T>& slot, A... args) {
  if (!slot) slot = std::make_unique<T>(args...);
  return slot.get();
}

// The text before the first blank and the text after it (empty without a blank).
void SplitDateTime(const UnicodeString& text, UnicodeString& date, UnicodeString& time, bool& hasTime) {
  // Pos counts from 1 and gives 0 for no match. In "1.2.2020 10:30" the blank is at 9, so the date
  // is the 8 characters before it and the time is "10:30"; SubString cuts an overlong count at the
  // end of the text.
  int blank = text.Pos(u" ");
  hasTime = blank > 0;
  date = hasTime ? text.SubString(1, blank - 1) : text;
  time = hasTime ? text.SubString(blank + 1, text.Length()) : UnicodeString();
}

}  // namespace

// ---------------------------------------------------------------------------
bool CDateTimeTextValidator::Validate(const UnicodeString& text) {
  UnicodeString date, time;
  bool hasTime;
  SplitDateTime(text, date, time, hasTime);
  if (!CDateTextVerifier()(date)) return false;
  // Without a blank the date alone decides; with one, even at the end, the time rule must also
  // accept what follows.
  return !hasTime || CTimeTextVerifier()(time);
}

void CDateTimeTextValidator::Exit(TObject* Sender) {
  SetObject(Sender);
  UnicodeString text = GetObjectText();
  UnicodeString date, time;
  bool hasTime;
  SplitDateTime(text, date, time, hasTime);
  CDateTextVerifier().ExitText(date);
  // With two blanks between the parts, the second is still at the front of the time after the
  // split, so it is trimmed before the time rule sees it.
  time = time.Trim();
  UnicodeString result = date;
  if (!time.IsEmpty() && CTimeTextVerifier()(time)) result += u" " + time;
  if (result != text) SetObjectText(result);
}

// ---------------------------------------------------------------------------
CEditExtension::CEditExtension(TWinControl* edit) : Control(edit) {}

CEditExtension::~CEditExtension() = default;

ATextValidator* CEditExtension::SharedValidator(EEditValueType type) {
  SharedValidators& s = Shared();
  switch (type) {
    case kEVT_Bool: return Built(s.boolean, 0.0, 1.0);
    case kEVT_Int: return Built(s.integer, 0.0, 0.0);
    case kEVT_Float: return Built(s.decimal, 0.0, 0.0);
    case kEVT_Currency: return Built(s.currency);
    case kEVT_Time: return Built(s.time);
    case kEVT_Date: return Built(s.date);
    case kEVT_DateTime: return Built(s.dateTime);
    default: return nullptr;
  }
}

void CEditExtension::InitTextValidator() {
  TextValidator = nullptr;
  // At design time there is no validator, so nothing is checked or completed in the form designer.
  if (!Control || Control->ComponentState().Contains(System::Classes::csDesigning)) return;
  TextValidator = SharedValidator(ValueType);
  // The shared validator may still hold another edit's settings, so all three are overwritten on
  // every call.
  if (ValueType == kEVT_Bool || ValueType == kEVT_Int || ValueType == kEVT_Float) {
    auto* number = static_cast<CNumberTextValidator*>(TextValidator);
    number->SetMin(Min);
    number->SetMax(Max);
    number->SetRequired(Required);
  }
}

void CEditExtension::SetDropedFile(const UnicodeString& fileName) {
  if (Control) Control->SetText(fileName);
}

void CEditExtension::CreateParams(TCreateParams& params) {
  switch (Alignment) {
    case System::Classes::taRightJustify: params.Style |= ES_RIGHT | ES_MULTILINE; break;
    case System::Classes::taCenter: params.Style |= ES_CENTER | ES_MULTILINE; break;
    default: break;
  }
}

bool CEditExtension::DefaultHandler(void* message) {
  auto* m = static_cast<TMessage*>(message);
  if (!TextHasAttributes || !Control || m->Msg != WM_PAINT || Control->Focused()) return false;
  HDC dc = reinterpret_cast<HDC>(m->WParam);
  PAINTSTRUCT ps;
  bool began = false;
  // A device context passed in WParam belongs to the sender; BeginPaint and its matching EndPaint
  // run only when none came.
  if (!dc) {
    dc = ::BeginPaint(Control->Handle(), &ps);
    if (!dc) return false;
    began = true;
  }
  auto* canvas = new TCanvas;
  auto done = [&] {
    // The canvas does not own the context, so it is detached before the canvas is deleted. Both
    // the normal and the exception path must come through here.
    canvas->SetHandle(nullptr);
    delete canvas;
    if (began) ::EndPaint(Control->Handle(), &ps);
  };
  try {
    canvas->SetHandle(dc);
    canvas->Brush()->SetColor(Control->Color());
    canvas->SetFont(Control->Font());
    DrawLineText(canvas, Control->ClientRect(), Control->Text(), System::Classes::taLeftJustify, false);
  } catch (...) {
    done();
    throw;
  }
  done();
  return true;
}

void CEditExtension::Change() {
  Prepare();
  if (TextValidator) TextValidator->Change(Control);
}

void CEditExtension::KeyDown(WORD& key, System::Classes::TShiftState shift) {
  Prepare();
  if (TextValidator) TextValidator->KeyDown(Control, key, shift);
}

void CEditExtension::DoExit() {
  Prepare();
  if (TextValidator) TextValidator->Exit(Control);
  // DefaultHandler draws attributes only without the focus, so losing it calls for a repaint.
  if (Control) Control->Invalidate();
}

void CEditExtension::WMDropFiles(TMessage& message) {
  CStringList files;
  WIN::DragQueryFiles(reinterpret_cast<HDROP>(message.WParam), files);
  if (BeforeDropFiles) BeforeDropFiles(Control, files);
  if (files->Count() == 1) {
    UnicodeString name = files->Strings(0);
    // Quoting keeps a single name with a blank recognisable as one entry, in line with the comma
    // text used for several names.
    if (DragAcceptMultiFiles && name.Pos(u" ") > 0) name = System::Sysutils::AnsiQuotedStr(name, u'"');
    SetDropedFile(name);
  } else if (DragAcceptMultiFiles) {
    SetDropedFile(files.getCommaText());
  }
  if (AfterDropFiles) AfterDropFiles(Control, files);
  message.Result = 0;
}

void CEditExtension::setAlignment(TAlignment alignment) {
  if (alignment == Alignment) return;
  Alignment = alignment;
  // The alignment is a window style applied in CreateParams, so it takes effect only in a new
  // window.
  if (Control) Control->RecreateWnd();
}

void CEditExtension::setTextHasAttributes(bool v) {
  if (v == TextHasAttributes) return;
  TextHasAttributes = v;
  if (Control) Control->Invalidate();
}

void CEditExtension::setValueType(EEditValueType type) {
  ValueType = type;
  InitTextValidator();
}

void CEditExtension::setRequired(bool v) {
  Required = v;
  InitTextValidator();
}

void CEditExtension::setMin(double v) {
  Min = v;
  InitTextValidator();
}

void CEditExtension::setMax(double v) {
  Max = v;
  InitTextValidator();
}

void CEditExtension::setDragAcceptFiles(bool v) {
  if (v == DragAcceptFiles) return;
  DragAcceptFiles = v;
  // Asking for Handle would create the window too early; without one, WindowCreated registers
  // later.
  if (Control && Control->HandleAllocated()) ::DragAcceptFiles(Control->Handle(), v ? TRUE : FALSE);
}

void CEditExtension::setDragAcceptMultiFiles(bool v) {
  // Switching several files off also switches off dropping a single one.
  setDragAcceptFiles(v);
  DragAcceptMultiFiles = v;
}

void CEditExtension::WindowCreated() {
  if (DragAcceptFiles && Control) ::DragAcceptFiles(Control->Handle(), TRUE);
}

}  // namespace BTL
