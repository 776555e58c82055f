// Graphic utilities: the type of a picture by class, file name or content; creating,
// loading, saving and converting pictures between their classes; aspect-preserving sizes;
// a strip bitmap of an image list. Main thread only.
#pragma once

#include "platform/Platform.h"
#include "platform/vcl/Vcl_imaging.h"
#include "platform/vcl/Vcl_imglist.h"

namespace BTL {

enum EGraphicType : int { gtNone = 0, gtBmp = 1, gtJpg = 2, gtEmf = 3, gtWmf = 4, gtIco = 5, gtPng = 6, gtTif = 7 };

// By class (a WIC image by its format: bitmap, PNG, JPEG and GIF (as jpg), TIFF).
EGraphicType GetGraphicType(TGraphic* graphic);
// By the extension, ignoring case (".jpeg", ".tiff" too).
EGraphicType GetGraphicType(const UnicodeString& fileName);
// By the first bytes from the stream's position, which is kept. The size tests use the
// stream's total size; a test whose bytes do not all follow the position does not match.
EGraphicType GetGraphicType(TStream* stream);
// Without dot; empty for none and unknown values.
UnicodeString GraphicExtension(EGraphicType type);
// A new empty graphic of the type (owned by the caller), null for none. tif gives a WIC
// image in TIFF format.
TGraphic* CreateGraphic(EGraphicType type);

// Null when the type is none; load errors pass on (nothing leaks).
TGraphic* LoadGraphic(TStream* stream);
TGraphic* LoadGraphic(const UnicodeString& fileName);
TGraphic* LoadGraphicFromBuffer(const System::DynamicArray<unsigned char>& bytes);
TGraphic* LoadGraphicFromBuffer(const Variant& bytes);
// The file's graphic into the picture (a copy; none clears the picture).
void LoadGraphic(TPicture* picture, const UnicodeString& fileName);
// The file's graphic as a bitmap into the picture (none clears the picture).
void LoadBitmapW(TPicture* picture, const UnicodeString& fileName);
// The module's bitmap resource into the picture's bitmap; nothing when there is none.
void LoadBitmapFromResource(TPicture* picture, NativeUInt module, const UnicodeString& name);

// In the format the file name asks for, converting when the class differs; a name without
// extension gets the graphic's own. A graphic of no known type raises Exception with the
// text "kIDS_Image_InvalidGraphicType" of "ids_BTL".
void SaveGraphic(TGraphic* graphic, const UnicodeString& fileName);

void ConvertGraphic2Graphic(TGraphic* source, TGraphic* target);
void ConvertGraphic2Bitmap(TGraphic* source, TBitmap* target);
void ConvertGraphic2Jpeg(TGraphic* source, TJPEGImage* target);
void ConvertGraphic2Metafile(TGraphic* source, TMetafile* target);
// Scaled to the icon's current size; the white pixels become transparent (mask).
void ConvertGraphic2Icon(TGraphic* source, TIcon* target);
void ConvertMetafile2Graphic(TMetafile* source, TGraphic* target);
void ConvertMetafile2Bitmap(TMetafile* source, TBitmap* target);
void ConvertMetafile2Jpeg(TMetafile* source, TJPEGImage* target);
void ConvertIcon2Graphic(TIcon* source, TGraphic* target);
void ConvertIcon2Bitmap(TIcon* source, TBitmap* target);
void ConvertIcon2Jpeg(TIcon* source, TJPEGImage* target);

// The picture's size scaled into the control's client area (truncated).
void GetKeepAspectRatioWidthHeight(TPicture* picture, TControl* control, int& width, int& height);
// Stretch-draws the picture at that size, centred when asked.
void KeepAspectRatioDraw(TPicture* picture, TControl* control, TCanvas* canvas, bool center);
// All images of the list in a grid of ceil(sqrt(n)) columns, over the canvas brush; an
// empty list gives a 0 × 0 bitmap.
void BuildStripImage(TBitmap* target, TImageList* list);

}  // namespace BTL
