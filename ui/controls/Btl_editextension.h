// The edit extension: what the library's edits add to the VCL edit (value type with its
// validator, required flag and text, limits, alignment, dropped files, and painting of
// attributed text while the edit does not have the focus), and the edit settings a grid asks
// for its in-place editor.
//
// The edit forwards its handlers: CreateParams after its own, DefaultHandler first (true:
// the message was handled), Change, KeyDown and DoExit before its own, WM_DROPFILES.
//
// One validator per value type is shared by all edits and configured at each event from the
// edit using it (min, max and required for the number types):
//   kEVT_Bool integer 0..1 by default, kEVT_Int integer, kEVT_Float decimal, kEVT_Currency,
//   kEVT_Time, kEVT_Date; kEVT_DateTime the date rule before the first blank and the time
//   rule after it (leaving completes the date and keeps a valid time); kEVT_None and
//   kEVT_String none.
#pragma once

#include "platform/vcl/Vcl_controls.h"
#include "platform/vcl/Vcl_stdctrls.h"
#include "ui/draw/Btl_textvalidators.h"

enum EEditValueType { kEVT_None, kEVT_String, kEVT_Bool, kEVT_Int, kEVT_Float, kEVT_Currency, kEVT_Time, kEVT_Date, kEVT_DateTime };
PLATFORM_ENUM_TYPEINFO(EEditValueType, kEVT_None, kEVT_String, kEVT_Bool, kEVT_Int, kEVT_Float, kEVT_Currency,
                       kEVT_Time, kEVT_Date, kEVT_DateTime)

using FPtr_DropFilesEvent = System::TClosure<void(System::TObject* iSender, System::Classes::TStrings* iFiles)>;

namespace BTL {

using System::Classes::TAlignment;
using Vcl::Controls::TCreateParams;
using Vcl::Controls::TWinControl;
using Winapi::Messages::TMessage;

// kEVT_DateTime: a date, then after the first blank a time.
class CDateTimeTextValidator : public ATextValidator {
 public:
  // Completes the date as the date validator does; a time that passes the time rule is
  // kept after one blank, any other is dropped.
  void Exit(TObject* Sender) override;
  bool Validate(const UnicodeString& text) override;
};

class CEditExtension {
 public:
  explicit CEditExtension(TWinControl* edit);
  virtual ~CEditExtension();
  CEditExtension(const CEditExtension&) = delete;
  CEditExtension& operator=(const CEditExtension&) = delete;

  // Puts a dropped file name into the edit (its text).
  virtual void SetDropedFile(const UnicodeString& fileName);

  // ES_RIGHT or ES_CENTER (with ES_MULTILINE) for a right or centred alignment.
  void CreateParams(TCreateParams& params);
  // WM_PAINT of an edit with attributed text that does not have the focus: draws the text
  // with its attributes and answers true; anything else false.
  bool DefaultHandler(void* message);
  void Change();
  void KeyDown(WORD& key, System::Classes::TShiftState shift);
  void DoExit();
  void Prepare() { InitTextValidator(); }
  // Picks the shared validator of the value type and gives it this edit's settings.
  void InitTextValidator();
  // WM_DROPFILES: the names (BeforeDropFiles may change them) go into the edit: one name
  // (quoted when it has a blank and several are accepted), or several as comma text when
  // several are accepted; then AfterDropFiles.
  void WMDropFiles(TMessage& message);

  void setAlignment(TAlignment alignment);
  void setTextHasAttributes(bool v);
  void setValueType(EEditValueType type);
  void setRequired(bool v);
  void setMin(double v);
  void setMax(double v);
  void setDragAcceptFiles(bool v);
  void setDragAcceptMultiFiles(bool v);
  // The edit's window was (re)created: its drop registration follows DragAcceptFiles.
  void WindowCreated();

  // The validator shared by all edits for a value type (null for none); built on first use.
  static ATextValidator* SharedValidator(EEditValueType type);

  TWinControl* Control;
  TAlignment Alignment = System::Classes::taLeftJustify;
  bool TextHasAttributes = false;
  ATextValidator* TextValidator = nullptr;
  EEditValueType ValueType = kEVT_String;
  bool Required = false;
  UnicodeString RequiredText;
  double Min = 0;
  double Max = 0;
  bool DragAcceptFiles = false;
  bool DragAcceptMultiFiles = false;
  FPtr_DropFilesEvent BeforeDropFiles;
  FPtr_DropFilesEvent AfterDropFiles;
};

// The settings of a grid cell's in-place editor, filled by the grid's owner.
struct CEditInfo {
  CEditInfo() = default;
  ~CEditInfo() = default;
  bool TextHasAttributes = false;
  bool ReadOnly = false;
  EEditValueType ValueType = kEVT_String;
  int MaxLength = 0;
  bool Required = false;
  UnicodeString RequiredText;
  double Min = 0;
  double Max = 0;
};

}  // namespace BTL
