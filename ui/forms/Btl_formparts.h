// Small builders for forms made in code.
#pragma once

#include "platform/Platform.h"

namespace BTL {

// A captionless panel over the parent's full width, owned by the parent.
TPanel* NewPanel(TWinControl* parent, const UnicodeString& name, TAlign align, int top, int height);

}  // namespace BTL
