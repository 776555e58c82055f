// Picture file dialogs: the file dialogs with a filter of the picture formats the layer
// reads (all of them first, then one entry per format). They reach the UI driver as every
// file dialog does.
#pragma once

#include "platform/vcl/Vcl_filedialogs.h"

namespace Vcl::Extdlgs {

// "All pictures|*.bmp;*.png;...|Bitmaps (*.bmp)|*.bmp|...".
PLATFORM_API System::UnicodeString GraphicFilter();

class PLATFORM_API TOpenPictureDialog : public Vcl::Dialogs::TOpenDialog {
  PLATFORM_COMPONENT_CLASS(TOpenPictureDialog, Vcl::Dialogs::TOpenDialog, "TOpenPictureDialog")
 public:
  explicit TOpenPictureDialog(System::Classes::TComponent* owner);
};

class PLATFORM_API TSavePictureDialog : public Vcl::Dialogs::TSaveDialog {
  PLATFORM_COMPONENT_CLASS(TSavePictureDialog, Vcl::Dialogs::TSaveDialog, "TSavePictureDialog")
 public:
  explicit TSavePictureDialog(System::Classes::TComponent* owner);
};

}  // namespace Vcl::Extdlgs
