// Owning holders of one object of the platform's class library (string lists, streams,
// ini files): the holder frees the object with the platform's Free.
#pragma once

#include "base/Utl_autoobj.h"
#include "platform/Platform.h"

namespace BTL {

// Owns the object in fObject (null or owned). The deriving class creates the object, either
// through the constructor taking it or by storing it in fObject.
template <class T>
class GBasePascalObject {
 public:
  GBasePascalObject() noexcept = default;
  explicit GBasePascalObject(T* object) noexcept : fObject(object) {}
  ~GBasePascalObject() {
    if (fObject) {
      T* p = fObject;
      fObject = nullptr;
      System::TObject::Free(p);
    }
  }
  // One owner per object.
  GBasePascalObject(const GBasePascalObject&) = delete;
  GBasePascalObject& operator=(const GBasePascalObject&) = delete;

  T* getObject() const noexcept { return fObject; }

 protected:
  T* fObject = nullptr;
};

// Creates the object with T's parameterless constructor.
template <class T>
class GPascalObject : public GBasePascalObject<T> {
 public:
  GPascalObject() : GBasePascalObject<T>(new T()) {}
};

// A holder that is itself reference counted (UTL::GAutoPtr); the last Release deletes the
// holder and with it the object.
template <class T>
class GAutoPascalObject : public GBasePascalObject<T>, public UTL::AAutoObj {
 public:
  GAutoPascalObject() : GBasePascalObject<T>(new T()) {}
  ~GAutoPascalObject() override = default;
};

}  // namespace BTL
