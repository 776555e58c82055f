// Reads the form description of a component class (resource RT_RCDATA named like the class)
// into a root with TReader: component classes are found in the root's published field
// classes, the registered classes and the library's class registry; the root class
// (published method "CreateComponentByDesigner") or a program-wide hook may create the
// components; a program-wide hook runs after every successful read.
#pragma once

#include <memory>

#include "platform/Platform.h"
#include "platform/vcl/Vcl_reader.h"

namespace PASO {

using System::TMetaClass;
using System::TObject;
using System::UnicodeString;
using System::Classes::TComponent;
using System::Classes::TReader;
using System::Classes::TResourceStream;

using TCreateComponentEvent = System::TClosure<void(TReader* Reader, TMetaClass* ComponentClass, TComponent*& Component)>;
using TAfterReadEvent = System::TClosure<void(TObject* Component)>;

class CReader {
 public:
  static void SetCreateComponentEvent(TCreateComponentEvent event);
  static void SetAfterReadEvent(TAfterReadEvent event);
  static void ClearEvents();

  explicit CReader(TMetaClass* componentClass);
  ~CReader();
  CReader(const CReader&) = delete;
  CReader& operator=(const CReader&) = delete;

  // Reads the class's description into root; returns the component read. EResNotFound when
  // the class has none, EReadError for a damaged description; the after-read hook runs only
  // after a successful read.
  TComponent* ReadComponentRes(TComponent* root);
  // A new stream and reader (those of an earlier read are freed first).
  void Init();

  void CreateComponent(TReader* reader, TMetaClass* componentClass, TComponent*& component);
  void FindComponentClass(TReader* reader, const UnicodeString& className, TMetaClass*& componentClass);
  void FindMethod(TReader* reader, const UnicodeString& methodName, void*& address, bool& error);
  // Leaves handled as it is.
  void Error(TReader* reader, const UnicodeString& message, bool& handled);

  TMetaClass* ComponentClass = nullptr;
  UnicodeString ResourceName;
  std::unique_ptr<TResourceStream> Stream;
  std::unique_ptr<TReader> Reader;
  TComponent* Root = nullptr;
  // The code token of the class's published "CreateComponentByDesigner" (null when none).
  void* CreateByDesigner = nullptr;

 private:
  static TCreateComponentEvent sCreateComponent;
  static TAfterReadEvent sAfterRead;
};

}  // namespace PASO
