// Form descriptions: TReader reads a component tree from the text form of a form file
// (UTF-8 text, no binary form):
//
//   object Form1: TForm1
//     Caption = 'Save ''all'''#13#10'now'     strings: '...' with '' and #nnn, joined by +
//     Font.Size = 10                           dotted names reach class-typed properties
//     Anchors = [akLeft, akTop]                sets
//     Width = 320                              integers (also $hex), floats with "."
//     Color = clBtnFace                        identifiers: enumerations, colours, components
//     OnClick = Button1Click                   events name published methods of the root
//     object Memo1: TMemo
//       Lines.Strings = ( 'one' 'two' )        string lists
//     end
//     object Grid1: TMyGrid
//       Columns = < item Caption = 'A' end item Caption = 'B' end >   collections
//     end
//   end
//
// ReadRootComponent reads into a root: the components are owned by the root and parented by
// the enclosing windowed control (menu items by their item or menu); a component named like a
// published field of the root is stored in that field. Every component read carries
// csLoading (and csReading while its properties are read); Loaded runs for each, root first,
// after the whole tree is read. Component references resolve after reading. Errors raise
// EReadError "Line n: ..." unless OnError handles them (property errors only: a handled
// error skips the property).
#pragma once

#include <vector>

#include "platform/rtl/Rtl_classes.h"
#include "platform/rtl/Rtl_closure.h"
#include "platform/rtl/Rtl_streams.h"
#include "platform/win/Win_types.h"

namespace System::Classes {

class TReader;
using TComponentClass = System::TMetaClass*;
using TCreateComponentEvent =
    System::TClosure<void(TReader* Reader, TComponentClass ComponentClass, TComponent*& Component)>;
using TFindComponentClassEvent =
    System::TClosure<void(TReader* Reader, const UnicodeString& ClassName, TComponentClass& ComponentClass)>;
using TFindMethodEvent =
    System::TClosure<void(TReader* Reader, const UnicodeString& MethodName, void*& Address, bool& Error)>;
using TReaderError = System::TClosure<void(TReader* Reader, const UnicodeString& Message, bool& Handled)>;

class PLATFORM_API TReader : public TObject {
  PLATFORM_CLASS(TReader, TObject, "TReader")

 public:
  // Reads the description from the stream's position; the stream is not owned.
  TReader(TStream* stream, int bufSize);
  ~TReader() override;

  // Reads the root object into root (or into a new component of the class the description
  // names, found as for the components, when root is null) and returns it.
  TComponent* ReadRootComponent(TComponent* root);

  TComponent* Root() const { return root_; }
  TComponent* Owner() const { return root_; }
  // The enclosing component of the object being read.
  TComponent* Parent() const { return parent_; }
  // The line of the description being read (1-based).
  int Line() const;

  TCreateComponentEvent OnCreateComponent() const { return onCreateComponent_; }
  void SetOnCreateComponent(TCreateComponentEvent e) { onCreateComponent_ = e; }
  TFindComponentClassEvent OnFindComponentClass() const { return onFindComponentClass_; }
  void SetOnFindComponentClass(TFindComponentClassEvent e) { onFindComponentClass_ = e; }
  TFindMethodEvent OnFindMethod() const { return onFindMethod_; }
  void SetOnFindMethod(TFindMethodEvent e) { onFindMethod_ = e; }
  TReaderError OnError() const { return onError_; }
  void SetOnError(TReaderError e) { onError_ = e; }

  class Impl;

 private:
  TStream* stream_;
  TComponent* root_ = nullptr;
  TComponent* parent_ = nullptr;
  Impl* impl_ = nullptr;
  TCreateComponentEvent onCreateComponent_;
  TFindComponentClassEvent onFindComponentClass_;
  TFindMethodEvent onFindMethod_;
  TReaderError onError_;
  friend class Impl;
};

// Reads a file written by WriteComponentResFile into instance (ReadRootComponent); a
// reference to a component the instance does not own is looked up among its owner's
// components. EFOpenError when the file cannot be opened.
PLATFORM_API TComponent* ReadComponentResFile(const UnicodeString& fileName, TComponent* instance);

}  // namespace System::Classes

namespace System {

// The module that holds a class (its metaclass), for its resources.
PLATFORM_API HINSTANCE FindClassHInstance(const System::TMetaClass* cls);
// The module that holds the resources of a module: the module itself (no resource modules
// for other languages here).
PLATFORM_API HINSTANCE FindResourceHInstance(HINSTANCE instance);

}  // namespace System
