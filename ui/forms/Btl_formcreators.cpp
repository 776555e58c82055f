#include "ui/forms/Btl_formcreators.h"

#include "system/Btl_classes.h"
#include "ui/forms/Btl_busyguards.h"

namespace BTL {

AAuto_FormCreator::AAuto_FormCreator(TComponent*& form, bool waitSplash, bool ownsForm)
    : AAuto_FormCreator(RefOf(form), waitSplash, ownsForm) {}

AAuto_FormCreator::AAuto_FormCreator(FormRef ref, bool waitSplash, bool ownsForm)
    : fRef(ref), fWaitSplash(waitSplash), fOwnsForm(ownsForm) {}

AAuto_FormCreator::~AAuto_FormCreator() {
  if (!fOwnsForm) return;
  try {
    Free();
  } catch (...) {
  }
}

void AAuto_FormCreator::Free() {
  TComponent* form = getForm();
  fRef.set(fRef.var, nullptr);
  delete form;
}

void AAuto_FormCreator::CreateForm(bool waitSplash) {
  if (getForm()) return;
  CWaitForDataSplash splash(waitSplash);
  CHourGlassCursor cursor(true);
  if (!fOwnsForm && (!Application || !Application->MainForm())) fOwnsForm = true;
  DoCreate(fOwnsForm);
}

int AAuto_FormCreator::ShowModal(TForm* caller) {
  CreateForm();
  CHideForm hide(caller, false);
  auto* form = dynamic_cast<TForm*>(getForm());
  return form ? form->ShowModal() : 0;
}

// ---------------------------------------------------------------------------
AAuto_FormCreatorStd::AAuto_FormCreatorStd(TComponent*& form, TMetaClass* formClass, bool waitSplash, bool ownsForm)
    : AAuto_FormCreatorStd(RefOf(form), formClass, waitSplash, ownsForm) {}

AAuto_FormCreatorStd::AAuto_FormCreatorStd(FormRef ref, TMetaClass* formClass, bool waitSplash, bool ownsForm)
    : AAuto_FormCreator(ref, waitSplash, ownsForm) {
  RegisterFormClass(formClass);
}

}  // namespace BTL
