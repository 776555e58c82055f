/*
 * Gives the open and save picture dialogs a ready filter when they are constructed; a caller can
 * still replace it before Execute.
 */
#include "platform/vcl/Vcl_extdlgs.h"

namespace Vcl::Extdlgs {

// Texts and patterns alternate, and FilterIndex counts the pairs from 1, so 3 selects PNG.
System::UnicodeString GraphicFilter() {
  return u"All pictures|*.bmp;*.png;*.jpg;*.jpeg;*.gif;*.ico;*.tif;*.tiff;*.emf;*.wmf"
         u"|Bitmaps (*.bmp)|*.bmp|PNG images (*.png)|*.png|JPEG images (*.jpg, *.jpeg)|*.jpg;*.jpeg"
         u"|GIF images (*.gif)|*.gif|Icons (*.ico)|*.ico|TIFF images (*.tif, *.tiff)|*.tif;*.tiff"
         u"|Metafiles (*.emf, *.wmf)|*.emf;*.wmf";
}

TOpenPictureDialog::TOpenPictureDialog(System::Classes::TComponent* owner) : TOpenDialog(owner) {
  SetFilter(GraphicFilter());
}

TSavePictureDialog::TSavePictureDialog(System::Classes::TComponent* owner) : TSaveDialog(owner) {
  SetFilter(GraphicFilter());
}

}  // namespace Vcl::Extdlgs
