#include "ui/prop/Prop_reader.h"

#include "platform/rtl/Rtl_strutils.h"
#include "platform/rtl/Rtl_typinfo.h"
#include "platform/win/Win_resources.h"
#include "system/Btl_classes.h"

namespace PASO {

TCreateComponentEvent CReader::sCreateComponent;
TAfterReadEvent CReader::sAfterRead;

void CReader::SetCreateComponentEvent(TCreateComponentEvent event) { sCreateComponent = event; }

void CReader::SetAfterReadEvent(TAfterReadEvent event) { sAfterRead = event; }

void CReader::ClearEvents() {
  sCreateComponent = nullptr;
  sAfterRead = nullptr;
}

CReader::CReader(TMetaClass* componentClass)
    : ComponentClass(componentClass),
      CreateByDesigner(componentClass ? System::Typinfo::MethodAddress(componentClass, u"CreateComponentByDesigner")
                                      : nullptr) {}

CReader::~CReader() {
  Reader.reset();
  Stream.reset();
}

TComponent* CReader::ReadComponentRes(TComponent* root) {
  Root = root;
  Init();
  TComponent* result = nullptr;
  try {
    result = Reader->ReadRootComponent(root);
  } catch (const System::Sysutils::Exception& e) {
    bool handled = false;
    Error(Reader.get(), e.Message, handled);
    if (!handled) throw;
  }
  if (result && sAfterRead) sAfterRead(result);
  return result;
}

void CReader::Init() {
  Reader.reset();
  Stream.reset();
  HINSTANCE module = System::FindResourceHInstance(System::FindClassHInstance(ComponentClass));
  ResourceName = ComponentClass->ClassName();
  Stream = std::make_unique<TResourceStream>(module, ResourceName, RT_RCDATA);
  Reader = std::make_unique<TReader>(Stream.get(), 4096);
  Reader->SetOnCreateComponent(System::Classes::TCreateComponentEvent(this, &CReader::CreateComponent));
  Reader->SetOnFindComponentClass(System::Classes::TFindComponentClassEvent(this, &CReader::FindComponentClass));
  Reader->SetOnFindMethod(System::Classes::TFindMethodEvent(this, &CReader::FindMethod));
  Reader->SetOnError(System::Classes::TReaderError(this, &CReader::Error));
}

void CReader::CreateComponent(TReader* reader, TMetaClass* componentClass, TComponent*& component) {
  if (CreateByDesigner)
    TCreateComponentEvent::FromMethod(System::TMethod{CreateByDesigner, Root})(reader, componentClass, component);
  if (!component && sCreateComponent) sCreateComponent(reader, componentClass, component);
}

void CReader::FindComponentClass(TReader*, const UnicodeString& className, TMetaClass*& componentClass) {
  TMetaClass* found = nullptr;
  for (TMetaClass* c = ComponentClass; c && c != System::Classes::TPersistent::StaticClass() && !found;
       c = c->ClassParent())
    for (TMetaClass* f : System::Typinfo::FieldClassTable(c))
      if (System::Sysutils::SameText(f->ClassName(), className)) {
        found = f;
        break;
      }
  if (!found) found = System::Classes::GetClass(className);
  if (!found) found = BTL::GetComponentClass(className);
  if (!found) found = System::Classes::GetClass(className);
  if (found) componentClass = found;
}

void CReader::FindMethod(TReader*, const UnicodeString& methodName, void*& address, bool& error) {
  address = System::Typinfo::MethodAddress(ComponentClass, methodName);
  error = address == nullptr;
}

void CReader::Error(TReader*, const UnicodeString&, bool&) {}

}  // namespace PASO
