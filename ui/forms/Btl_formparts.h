// Small builders for forms made in code.
#pragma once

#include "platform/Platform.h"

namespace BTL {

// A control of class T owned by owner, on parent, with its name and bounds.
template <class T>
T* Part(TComponent* owner, TWinControl* parent, const UnicodeString& name, int left, int top, int width, int height) {
  T* c = new T(owner);
  c->SetName(name);
  c->SetParent(parent);
  c->SetBounds(left, top, width, height);
  return c;
}

// A captionless panel over the parent's full width, owned by the parent.
TPanel* NewPanel(TWinControl* parent, const UnicodeString& name, TAlign align, int top, int height);

}  // namespace BTL
