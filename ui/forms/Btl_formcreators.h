// Form creators: a creator knows where a form pointer lives and builds the form the first
// time it is needed, under the wait splash (when asked) and the hourglass cursor.
//
// A creator owns its form (and frees it with itself) when it created it while there was no
// Application or the Application had no main form; otherwise the form is the Application's
// and stays until the Application frees it (or Free is called). GAuto_FormPtr holds the
// pointer itself and always owns its form. Holders are destroyed through their own type.
// User-interface thread only.
#pragma once

#include <type_traits>

#include "platform/Platform.h"

namespace BTL {

class AAuto_FormCreator {
 public:
  // A creator of a TComponent* variable; creates nothing.
  AAuto_FormCreator(TComponent*& form, bool waitSplash, bool ownsForm);
  // Frees the form when the creator owns it (and sets the variable to null).
  virtual ~AAuto_FormCreator();
  AAuto_FormCreator(const AAuto_FormCreator&) = delete;
  AAuto_FormCreator& operator=(const AAuto_FormCreator&) = delete;

  // Frees the form, whoever owns it, and sets the variable to null.
  void Free();
  void CreateForm() { CreateForm(fWaitSplash); }
  // Builds the form when the variable is null; when the construction throws, the variable
  // stays null and the exception goes on.
  void CreateForm(bool waitSplash);
  // Creates the form when needed and shows it modally while the caller (when visible) is
  // hidden; the modal result, or 0 when the held component is no TForm.
  int ShowModal(TForm* caller);

  TComponent* getForm() const { return fRef.get(fRef.var); }
  bool getOwnsForm() const { return fOwnsForm; }

 protected:
  // The form variable, of whatever component pointer type.
  struct FormRef {
    void* var;
    TComponent* (*get)(void* var);
    void (*set)(void* var, TComponent* form);
  };
  template <class T>
  static FormRef RefOf(T*& form) {
    static_assert(std::is_base_of_v<TComponent, T>);
    return FormRef{&form, [](void* v) -> TComponent* { return *static_cast<T**>(v); },
                   [](void* v, TComponent* c) { *static_cast<T**>(v) = static_cast<T*>(c); }};
  }
  AAuto_FormCreator(FormRef ref, bool waitSplash, bool ownsForm);

  // Constructs the form into the variable: without owner, or owned by the Application.
  virtual void DoCreate(bool ownerless) = 0;

  FormRef fRef;
  bool fWaitSplash;
  bool fOwnsForm;
};

// Registers the form class in the library's registry.
class AAuto_FormCreatorStd : public AAuto_FormCreator {
 public:
  AAuto_FormCreatorStd(TComponent*& form, TMetaClass* formClass, bool waitSplash, bool ownsForm);

 protected:
  AAuto_FormCreatorStd(FormRef ref, TMetaClass* formClass, bool waitSplash, bool ownsForm);
};

// A creator of forms (or data modules) of class T; T is a component class whose metaclass
// can create it (PLATFORM_COMPONENT_CLASS). Base registers the class where it belongs (its
// protected constructor takes the form reference, the class and the two flags).
template <class T, class Base = AAuto_FormCreatorStd>
class GAuto_FormCreator : public Base {
 public:
  GAuto_FormCreator(T*& form, bool waitSplash, bool ownsForm)
      : Base(Base::RefOf(form), T::StaticClass(), waitSplash, ownsForm), fTypedForm(form) {}

  // Creates the form when needed.
  T* operator->() {
    this->CreateForm();
    return fTypedForm;
  }
  operator T*() { return operator->(); }

 protected:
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
      Application->CreateForm(T::StaticClass(), fTypedForm);
    }
  }

  T*& fTypedForm;
};

namespace Detail {
// The pointer of a GAuto_FormPtr, built before and gone after the creator that refers to it.
template <class T>
struct FormPtrMember {
  T* fFormPtr = nullptr;
};
}  // namespace Detail

// A scoped holder: creates its form on the first arrow access and frees it with itself.
template <class T, class Base = AAuto_FormCreatorStd>
class GAuto_FormPtr : private Detail::FormPtrMember<T>, public GAuto_FormCreator<T, Base> {
 public:
  explicit GAuto_FormPtr(bool waitSplash)
      : Detail::FormPtrMember<T>(), GAuto_FormCreator<T, Base>(this->fFormPtr, waitSplash, true) {}
};

}  // namespace BTL
