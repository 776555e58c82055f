#include "ui/forms/Btl_formparts.h"

namespace BTL {

TPanel* NewPanel(TWinControl* parent, const UnicodeString& name, TAlign align, int top, int height) {
  auto* panel = new TPanel(parent);
  panel->SetName(name);
  panel->SetCaption(UnicodeString());
  panel->SetBounds(0, top, parent->ClientWidth(), height);
  panel->SetParent(parent);
  panel->SetAlign(align);
  return panel;
}

}  // namespace BTL
