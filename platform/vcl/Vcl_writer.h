// The component text writer: the form TReader reads back.
//
//   object Name: TClass                 BeginObject / EndObject (two blanks of indent a level)
//     Caption = 'It''s'#13#10'here'     strings with '' and #nnn for control characters
//     Font.Style = [fsBold, fsItalic]   class-typed properties as dotted names, sets as [a, b]
//     Color = clBtnFace                 colours by name when they have one, enumerations by name
//     Lines.Strings = ( 'one' 'two' )   string lists
//     Columns = <                       collections: one item ... end per element
//       item
//         Width = 64
//       end>
//   end
//
// WriteProperties writes an object's published properties that are stored and differ from
// their declared default, in the class's order; events and components without a name are
// left out (a component is written by its Name). Nothing is written to the stream before
// FlushBuffer or the destructor; a failing write raises EWriteError.
#pragma once

#include <string>
#include <vector>

#include "platform/rtl/Rtl_classes.h"
#include "platform/rtl/Rtl_streams.h"
#include "platform/rtl/Rtl_strings.h"
#include "platform/rtl/Rtl_typinfo.h"

namespace System::Classes {

class PLATFORM_API TWriter : public TObject {
  PLATFORM_CLASS(TWriter, TObject, "TWriter")

 public:
  // Writes at the stream's position; the stream is not owned.
  TWriter(TStream* stream, int bufSize);
  ~TWriter() override;

  // "object Name: TClass" (a bare "object TClass" without a name) and one level deeper.
  void BeginObject(const UnicodeString& name, const UnicodeString& className);
  // One level back and "end".
  void EndObject();
  // "name = <value text>" as given.
  void WriteValueLine(const UnicodeString& name, const UnicodeString& valueText);
  // The stored published properties of obj, their names after prefix ("Title." ...).
  void WriteProperties(TPersistent* obj, const UnicodeString& prefix = UnicodeString());
  // One property of obj by its record (also when it is not stored).
  void WriteProperty(TPersistent* obj, System::Typinfo::PPropInfo info, const UnicodeString& prefix = UnicodeString());
  // "name = <" then each item's properties between item and end, then ">".
  void WriteCollection(const UnicodeString& name, TCollection* collection);
  // "name = ( 'a' 'b' )".
  void WriteStrings(const UnicodeString& name, TStrings* strings);
  // Writes what is pending to the stream.
  void FlushBuffer();

  // A whole component's published state: "object Name: TClass", its stored published
  // properties, for a grid its column widths and row heights ("ColWidths = ( 10 64 )"), "end".
  void WriteComponent(TComponent* component);
  // "name = ( 1 2 3 )".
  void WriteIntegers(const UnicodeString& name, const std::vector<int>& values);

  // The quoted form of a text: 'a''b'#13#10'c' ('' for an empty text).
  static UnicodeString QuotedString(const UnicodeString& text);
  // The value text of a property, "" when it has no text form (events, unnamed components,
  // class-typed properties that are written by their own lines).
  static UnicodeString PropertyValueText(TObject* obj, System::Typinfo::PPropInfo info);
  // Whether a property's value is worth writing: stored and not its declared default.
  static bool IsDefaultValue(TObject* obj, System::Typinfo::PPropInfo info);

 private:
  void Line(const UnicodeString& text);
  TStream* stream_;
  std::u16string pending_;
  int depth_ = 0;
};

// The component's published state (WriteComponent) as the whole content of the file, which
// is replaced; EFCreateError when it cannot be created, EWriteError when writing fails.
PLATFORM_API void WriteComponentResFile(const UnicodeString& fileName, TComponent* instance);

}  // namespace System::Classes
