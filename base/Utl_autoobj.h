// Intrusively reference-counted objects, their holder and two scope guards for flags.
// The count is a plain integer: auto objects live on one thread.
#pragma once

namespace UTL {

// Base of shared heap objects. A new object has count 0; the Release that brings the count
// from 1 to 0 deletes it.
class AAutoObj {
 public:
  AAutoObj() noexcept : fRefCount(0) {}
  // A copy is a new object: count 0.
  AAutoObj(const AAutoObj&) noexcept : fRefCount(0) {}
  // The count belongs to the object, not to its value.
  AAutoObj& operator=(const AAutoObj&) noexcept { return *this; }
  virtual ~AAutoObj();

  AAutoObj* Retain() noexcept {
    ++fRefCount;
    return this;
  }
  // Deletes the object when the count drops to 0. An object never retained goes to -1 and
  // stays: its creator deletes it.
  void Release();

  int getRefCount() const noexcept { return fRefCount; }

 private:
  int fRefCount;
};

// Mix-in for classes that have another base; the virtual base keeps one count per object.
class MAutoObj : public virtual AAutoObj {
 public:
  ~MAutoObj() override;
};

// Holds one reference on an AAutoObj-derived T (or nothing).
template <class T>
class GAutoPtr {
 public:
  GAutoPtr() noexcept = default;
  GAutoPtr(T* p) { Assign(p); }
  GAutoPtr(const GAutoPtr& other) { Assign(other.fPtr); }
  ~GAutoPtr() {
    if (fPtr) {
      T* p = fPtr;
      fPtr = nullptr;
      p->Release();
    }
  }

  GAutoPtr& operator=(T* p) {
    Assign(p);
    return *this;
  }
  GAutoPtr& operator=(const GAutoPtr& other) {
    Assign(other.fPtr);
    return *this;
  }

  // The new object is retained before the old one is released, so an object that only the
  // old one kept alive survives the move.
  void Assign(T* p) {
    if (p == fPtr) return;
    if (p) p->Retain();
    T* old = fPtr;
    fPtr = p;
    if (old) old->Release();
  }

  T* get() const noexcept { return fPtr; }
  T* operator->() const noexcept { return fPtr; }
  T& operator*() const noexcept { return *fPtr; }
  operator T*() const noexcept { return fPtr; }
  bool IsNull() const noexcept { return fPtr == nullptr; }

 private:
  T* fPtr = nullptr;
};

// Sets a flag for one scope and puts the previous value back.
class CSetBool {
 public:
  CSetBool(bool& variable, bool value) noexcept : fSaved(variable), fVariable(&variable) { variable = value; }
  ~CSetBool() { *fVariable = fSaved; }
  CSetBool(const CSetBool&) = delete;
  CSetBool& operator=(const CSetBool&) = delete;

 private:
  bool fSaved;
  bool* fVariable;
};

// Inverts a flag for one scope and inverts it again on leaving.
class CToggle {
 public:
  explicit CToggle(bool& variable) noexcept : fVariable(&variable) { variable = !variable; }
  ~CToggle() { *fVariable = !*fVariable; }
  CToggle(const CToggle&) = delete;
  CToggle& operator=(const CToggle&) = delete;

 private:
  bool* fVariable;
};

}  // namespace UTL
