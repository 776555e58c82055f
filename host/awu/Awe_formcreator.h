// Form creators of the add-in framework: constructing one announces its form class to the
// host (queued until the host's Init when the hand-shake has not happened yet).
#pragma once

#include "host/Aw_addin.h"
#include "ui/forms/Btl_formcreators.h"

namespace AWE {

using System::Classes::TComponent;
using System::TMetaClass;

class AAddInAuto_FormCreator : public BTL::AAuto_FormCreator {
 public:
  AAddInAuto_FormCreator(TComponent*& form, TMetaClass* formClass, bool waitSplash, bool ownsForm)
      : BTL::AAuto_FormCreator(form, waitSplash, ownsForm) {
    AW::AAddIn::RegisterFormClass(AW::GetCurrentAddIn(), formClass);
  }

 protected:
  AAddInAuto_FormCreator(FormRef ref, TMetaClass* formClass, bool waitSplash, bool ownsForm)
      : BTL::AAuto_FormCreator(ref, waitSplash, ownsForm) {
    AW::AAddIn::RegisterFormClass(AW::GetCurrentAddIn(), formClass);
  }
};

template <class T>
class GAuto_FormCreator : public AAddInAuto_FormCreator {
 public:
  GAuto_FormCreator(T*& form, bool waitSplash, bool ownsForm)
      : AAddInAuto_FormCreator(RefOf(form), T::StaticClass(), waitSplash, ownsForm), fTypedForm(form) {}

  // Creates the form when needed.
  T* operator->() {
    CreateForm();
    return fTypedForm;
  }
  operator T*() { return operator->(); }

 protected:
  // Ownerless when asked; otherwise the application creates (and owns) it.
  void DoCreate(bool ownerless) override {
    if (ownerless) {
      T* form = new T(nullptr);
      try {
        form->AfterConstruction();
      } catch (...) {
        delete form;
        throw;
      }
      fTypedForm = form;
    } else {
      Vcl::Forms::Application->CreateForm(T::StaticClass(), fTypedForm);
    }
  }

  T*& fTypedForm;
};

// A scoped holder: the form is created on the first arrow access and freed with the holder.
template <class T>
class GAuto_FormPtr : private BTL::Detail::FormPtrMember<T>, public GAuto_FormCreator<T> {
 public:
  explicit GAuto_FormPtr(bool waitSplash)
      : BTL::Detail::FormPtrMember<T>(), GAuto_FormCreator<T>(this->fFormPtr, waitSplash, true) {}
};

}  // namespace AWE
