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

// A creator of forms of class T whose class is announced to the host.
template <class T>
using GAuto_FormCreator = BTL::GAuto_FormCreator<T, AAddInAuto_FormCreator>;

// A scoped holder: the form is created on the first arrow access and freed with the holder.
template <class T>
using GAuto_FormPtr = BTL::GAuto_FormPtr<T, AAddInAuto_FormCreator>;

}  // namespace AWE
