/*
 * Recognises, creates, loads, saves and converts VCL graphics, and draws pictures and image lists.
 * Loading finds an EGraphicType from the file extension or from the first bytes of a stream, lets
 * CreateGraphic make the matching object and has that object read the data. Saving compares the
 * type of the object with that of the file name and converts through a second object when they
 * differ. The conversions dispatch on the dynamic types of source and target: metafiles and icons
 * are handled by drawing, other pairs by Assign.
 */
#include "ui/draw/Btl_graphicutils.h"

#include <cmath>
#include <memory>

#include "base/Btl_str_variantutilities.h"
#include "platform/win/Win_icons.h"
#include "platform/win/Win_resources.h"

namespace BTL {

namespace {

// Reads count bytes at the position and puts the position back; false (no match) when
// fewer bytes follow the position.
bool Peek(TStream* stream, unsigned char* buffer, int count) {
  // The position is put back even after a short read, so the next test, and finally the loader,
  // starts at the same byte.
  const int64_t pos = stream->Position();
  const int got = stream->Read(buffer, count);
  stream->SetPosition(pos);
  return got == count;
}

// Puts the low byte first whatever the machine's byte order: the bytes 2A 00 give 42.
uint16_t Word16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }
// Each byte is widened to unsigned before shifting; as an int, a top byte of 0x80 or more would be
// shifted into the sign bit.
uint32_t Word32(const unsigned char* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }

bool PlaceableHeader(const unsigned char* h) {
  if (Word32(h) != 0x9AC6CDD7u) return false;
  uint16_t sum = 0;
  // Combines the first ten 16-bit words, bytes 0 to 19, with XOR. The result must equal the word
  // at offset 20, which is why callers have to supply 22 bytes.
  for (int i = 0; i < 20; i += 2) sum ^= Word16(h + i);
  return sum == Word16(h + 20);
}

}  // namespace

// A null graphic fails every dynamic_cast and gives gtNone.
EGraphicType GetGraphicType(TGraphic* g) {
  if (dynamic_cast<TBitmap*>(g)) return gtBmp;
  if (dynamic_cast<TJPEGImage*>(g)) return gtJpg;
  if (auto* m = dynamic_cast<TMetafile*>(g)) return m->Enhanced() ? gtEmf : gtWmf;
  if (dynamic_cast<TIcon*>(g)) return gtIco;
  if (dynamic_cast<TPngImage*>(g)) return gtPng;
  if (auto* w = dynamic_cast<TWICImage*>(g)) {
    switch (w->ImageFormat()) {
      case wifBmp: return gtBmp;
      case wifPng: return gtPng;
      case wifJpeg:
      case wifGif: return gtJpg;
      case wifTiff: return gtTif;
      default: return gtNone;
    }
  }
  return gtNone;
}

EGraphicType GetGraphicType(const UnicodeString& fileName) {
  // ExtractFileExt keeps the dot, so the comparisons include it; lower case makes "A.JPG" and
  // "a.jpg" equal.
  const UnicodeString ext = ExtractFileExt(fileName).LowerCase();
  if (ext == u".bmp") return gtBmp;
  if (ext == u".jpg" || ext == u".jpeg") return gtJpg;
  if (ext == u".emf") return gtEmf;
  if (ext == u".wmf") return gtWmf;
  if (ext == u".ico") return gtIco;
  if (ext == u".png") return gtPng;
  if (ext == u".tif" || ext == u".tiff") return gtTif;
  return gtNone;
}

EGraphicType GetGraphicType(TStream* stream) {
  if (!stream) return gtNone;
  // This is the size of the whole stream, while Peek reads from the current position. A stream
  // that is not at its start can pass a size test and still give a short read, which counts as no
  // match.
  const int64_t size = stream->Size();
  if (size <= 2) return gtNone;
  unsigned char b[108] = {};
  if (Peek(stream, b, 2)) {
    if (b[0] == 'B' && b[1] == 'M') return gtBmp;
    if (b[0] == 0xFF && b[1] == 0xD8) return gtJpg;
  }
  // Each test that does not match hands on to the next.
  if (size > 108) {
    if (Peek(stream, b, 108) && Word32(b) == 1 && Word32(b + 40) == 0x464D4520u) return gtEmf;
  }
  if (size > 22) {
    if (Peek(stream, b, 22) && PlaceableHeader(b)) return gtWmf;
  }
  if (size > 6) {
    // PNG and TIFF data get past this test: the word at offset 2 is 0x474E for PNG, and 0x002A or
    // 0x2A00 for the two TIFF byte orders, never 0 or 1.
    if (Peek(stream, b, 6) && (Word16(b + 2) == 0 || Word16(b + 2) == 1)) return gtIco;
  }
  if (size > 4) {
    // No test follows this group, so a short read ends the search.
    if (!Peek(stream, b, 4)) return gtNone;
    if (b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G') return gtPng;
    if ((b[0] == 'I' && b[1] == 'I' && b[2] == 0x2A && b[3] == 0) || (b[0] == 'M' && b[1] == 'M' && b[2] == 0 && b[3] == 0x2A))
      return gtTif;
  }
  return gtNone;
}

UnicodeString GraphicExtension(EGraphicType type) {
  switch (type) {
    case gtBmp: return u"bmp";
    case gtJpg: return u"jpg";
    case gtEmf: return u"emf";
    case gtWmf: return u"wmf";
    case gtIco: return u"ico";
    case gtPng: return u"png";
    case gtTif: return u"tif";
    default: return UnicodeString();
  }
}

// The caller owns the result, which is null for gtNone. GetGraphicType of a new object gives back
// the requested type; the metafile and TIFF cases set a property for that reason.
TGraphic* CreateGraphic(EGraphicType type) {
  switch (type) {
    case gtBmp: return new TBitmap;
    case gtJpg: return new TJPEGImage;
    case gtEmf: return new TMetafile;
    case gtWmf: {
      auto* m = new TMetafile;
      m->SetEnhanced(false);
      return m;
    }
    case gtIco: return new TIcon;
    case gtPng: return new TPngImage;
    case gtTif: {
      auto* w = new TWICImage;
      w->SetImageFormat(wifTiff);
      return w;
    }
    default: return nullptr;
  }
}

TGraphic* LoadGraphic(TStream* stream) {
  // Detection leaves the stream position unchanged, so LoadFromStream sees the header too. The
  // unique_ptr frees the object if loading throws; an unrecognised stream gives null.
  std::unique_ptr<TGraphic> g(CreateGraphic(GetGraphicType(stream)));
  if (g) g->LoadFromStream(stream);
  return g.release();
}

TGraphic* LoadGraphic(const UnicodeString& fileName) {
  // Here the extension alone picks the class; the content is not examined beforehand.
  std::unique_ptr<TGraphic> g(CreateGraphic(GetGraphicType(fileName)));
  if (g) g->LoadFromFile(fileName);
  return g.release();
}

TGraphic* LoadGraphicFromBuffer(const System::DynamicArray<unsigned char>& bytes) {
  TMemoryStream stream;
  // An empty array has no element 0 whose address could be taken. The stream then stays empty, and
  // the result is null.
  if (bytes.Length() > 0) stream.WriteBuffer(&bytes[0], bytes.Length());
  // Writing left the position at the end, where the type detection would find no bytes.
  stream.SetPosition(0);
  return LoadGraphic(&stream);
}

TGraphic* LoadGraphicFromBuffer(const Variant& bytes) { return LoadGraphicFromBuffer(VarToBytes(bytes)); }

void LoadGraphic(TPicture* picture, const UnicodeString& fileName) {
  std::unique_ptr<TGraphic> g(LoadGraphic(fileName));
  // The graphic is destroyed when this function returns, so the code relies on SetGraphic taking a
  // copy. For an unknown extension it receives null.
  picture->SetGraphic(g.get());
}

void LoadBitmapW(TPicture* picture, const UnicodeString& fileName) {
  std::unique_ptr<TGraphic> g(LoadGraphic(fileName));
  if (!g) {
    picture->SetGraphic(nullptr);
    return;
  }
  TBitmap bitmap;
  // Whatever the file format, the picture ends up holding a bitmap; metafiles and icons are drawn
  // into it.
  ConvertGraphic2Bitmap(g.get(), &bitmap);
  picture->SetGraphic(&bitmap);
}

void LoadBitmapFromResource(TPicture* picture, NativeUInt module, const UnicodeString& name) {
  // Looks the resource up first, so a missing name leaves the picture as it was.
  if (FindResourceW(reinterpret_cast<HMODULE>(module), name.c_str(), RT_BITMAP))
    picture->Bitmap()->LoadFromResourceName(module, name);
}

void SaveGraphic(TGraphic* graphic, const UnicodeString& fileName) {
  const EGraphicType t = GetGraphicType(graphic);
  EGraphicType f = GetGraphicType(fileName);
  UnicodeString name = fileName;
  // An unknown or missing extension is extended, not replaced: a bitmap saved as "plan" goes to
  // "plan.bmp", and "plan.xyz" to "plan.xyz.bmp".
  if (t != gtNone && f == gtNone) {
    name += u"." + GraphicExtension(t);
    f = t;
  }
  if (t == f && t != gtNone) {
    graphic->SaveToFile(name);
    return;
  }
  // Also reached for a null graphic, whose type is gtNone.
  if (t == gtNone) throw Exception(I18N_Value(u"ids_BTL", u"kIDS_Image_InvalidGraphicType"));
  // f cannot be gtNone here: that case was either replaced by t above or ended in the exception.
  // CreateGraphic therefore returns an object.
  std::unique_ptr<TGraphic> target(CreateGraphic(f));
  ConvertGraphic2Graphic(graphic, target.get());
  target->SaveToFile(name);
}

void ConvertGraphic2Graphic(TGraphic* source, TGraphic* target) {
  // The order matters. Testing a metafile source first sends metafile to metafile to Assign
  // instead of redrawing it, and testing a metafile target before an icon source lets icons be
  // drawn into metafiles.
  if (auto* m = dynamic_cast<TMetafile*>(source)) return ConvertMetafile2Graphic(m, target);
  if (auto* m = dynamic_cast<TMetafile*>(target)) return ConvertGraphic2Metafile(source, m);
  if (auto* i = dynamic_cast<TIcon*>(source)) return ConvertIcon2Graphic(i, target);
  if (auto* i = dynamic_cast<TIcon*>(target)) return ConvertGraphic2Icon(source, i);
  target->Assign(source);
}

void ConvertGraphic2Bitmap(TGraphic* source, TBitmap* target) {
  if (auto* m = dynamic_cast<TMetafile*>(source)) return ConvertMetafile2Bitmap(m, target);
  if (auto* i = dynamic_cast<TIcon*>(source)) return ConvertIcon2Bitmap(i, target);
  target->Assign(source);
}

void ConvertGraphic2Jpeg(TGraphic* source, TJPEGImage* target) {
  if (auto* m = dynamic_cast<TMetafile*>(source)) return ConvertMetafile2Jpeg(m, target);
  if (auto* i = dynamic_cast<TIcon*>(source)) return ConvertIcon2Jpeg(i, target);
  target->Assign(source);
}

void ConvertGraphic2Metafile(TGraphic* source, TMetafile* target) {
  target->SetWidth(source->Width());
  target->SetHeight(source->Height());
  // The canvas records into the target and hands over the recording when it is destroyed, so the
  // target is complete only after this function returns. The size has to be set before the canvas
  // is created.
  TMetafileCanvas canvas(target, nullptr);
  canvas.StretchDraw(TRect(0, 0, source->Width(), source->Height()), source);
}

void ConvertGraphic2Icon(TGraphic* source, TIcon* target) {
  if (dynamic_cast<TIcon*>(source)) {
    target->Assign(source);
    return;
  }
  TBitmap colour;
  ConvertGraphic2Bitmap(source, &colour);
  TBitmap mask;
  // The icon's size comes from the target, not the source, so the image is stretched to the size
  // the target already has.
  mask.SetSize(target->Width(), target->Height());
  mask.Canvas()->StretchDraw(TRect(0, 0, target->Width(), target->Height()), &colour);
  // Takes the scaled colour image back before the next line reduces mask to one bit per pixel; in
  // the other order the colours would be lost.
  colour.Assign(&mask);
  mask.SetMonochrome(true);
  ICONINFO info;
  info.fIcon = TRUE;
  info.xHotspot = 0;
  info.yHotspot = DWORD(std::max(0, target->Height() - 1));
  info.hbmMask = static_cast<HBITMAP>(mask.Handle());
  info.hbmColor = static_cast<HBITMAP>(colour.Handle());
  // CreateIconIndirect copies both bitmaps, so the local ones may go at the end of the function,
  // while the target receives the new icon handle.
  target->SetHandle(CreateIconIndirect(&info));
}

void ConvertMetafile2Graphic(TMetafile* source, TGraphic* target) {
  if (dynamic_cast<TMetafile*>(target)) return target->Assign(source);
  if (auto* b = dynamic_cast<TBitmap*>(target)) return ConvertMetafile2Bitmap(source, b);
  if (auto* j = dynamic_cast<TJPEGImage*>(target)) return ConvertMetafile2Jpeg(source, j);
}

void ConvertMetafile2Bitmap(TMetafile* source, TBitmap* target) {
  target->SetWidth(source->Width());
  target->SetHeight(source->Height());
  target->Canvas()->StretchDraw(TRect(0, 0, source->Width(), source->Height()), source);
}

void ConvertMetafile2Jpeg(TMetafile* source, TJPEGImage* target) {
  // A TJPEGImage has no canvas to draw on, so the metafile is first drawn into a bitmap.
  TBitmap bitmap;
  ConvertMetafile2Bitmap(source, &bitmap);
  target->Assign(&bitmap);
}

void ConvertIcon2Graphic(TIcon* source, TGraphic* target) {
  if (dynamic_cast<TIcon*>(target)) return target->Assign(source);
  if (auto* b = dynamic_cast<TBitmap*>(target)) return ConvertIcon2Bitmap(source, b);
  if (auto* j = dynamic_cast<TJPEGImage*>(target)) return ConvertIcon2Jpeg(source, j);
  if (auto* m = dynamic_cast<TMetafile*>(target)) return ConvertGraphic2Metafile(source, m);
}

void ConvertIcon2Bitmap(TIcon* source, TBitmap* target) {
  target->SetHeight(source->Height());
  target->SetWidth(source->Width());
  target->Canvas()->Draw(0, 0, source);
}

void ConvertIcon2Jpeg(TIcon* source, TJPEGImage* target) {
  TBitmap bitmap;
  ConvertIcon2Bitmap(source, &bitmap);
  target->Assign(&bitmap);
}

void GetKeepAspectRatioWidthHeight(TPicture* picture, TControl* control, int& width, int& height) {
  const int w = picture->Width(), h = picture->Height();
  const int cw = control->ClientWidth(), ch = control->ClientHeight();
  double scale = 100;
  // The smaller ratio makes both sides fit: a 400 x 200 picture in a 100 x 100 client area gives
  // min(0.25, 0.5) = 0.25, so 100 x 50. Small pictures are enlarged by the same rule. The test
  // avoids a division by zero, and a side of 0 stays 0.
  if (w != 0 && h != 0) scale = std::min(double(cw) / w, double(ch) / h);
  width = int(std::trunc(w * scale));
  height = int(std::trunc(h * scale));
}

void KeepAspectRatioDraw(TPicture* picture, TControl* control, TCanvas* canvas, bool center) {
  int width = 0, height = 0;
  GetKeepAspectRatioWidthHeight(picture, control, width, height);
  TRect r(0, 0, width, height);
  if (center) {
    // Splits the unused space evenly: 100 x 50 in a 100 x 100 area gives dx 0 and dy 25, so the
    // rectangle (0, 25, 100, 75).
    const int dx = (control->ClientWidth() - width) / 2, dy = (control->ClientHeight() - height) / 2;
    r = TRect(dx, dy, dx + width, dy + height);
  }
  canvas->StretchDraw(r, picture->Graphic());
}

void BuildStripImage(TBitmap* target, TImageList* list) {
  const int n = list->Count();
  // Without images columns would be 0, and the row calculation would divide by it.
  if (n == 0) {
    target->SetSize(0, 0);
    return;
  }
  // Arranges the images in a nearly square grid, rows rounded up: 5 images give 3 columns and (5 +
  // 2) / 3 = 2 rows, and image 4 lands in column 1, row 1.
  const int columns = int(std::ceil(std::sqrt(double(n))));
  const int rows = (n + columns - 1) / columns;
  const int w = list->Width(), h = list->Height();
  target->SetSize(columns * w, rows * h);
  // The images are drawn transparently, so the background has to be painted first; it also fills
  // cells left over in the last row.
  target->Canvas()->FillRect(TRect(0, 0, columns * w, rows * h));
  for (int i = 0; i < n; ++i)
    list->Draw(target->Canvas(), (i % columns) * w, (i / columns) * h, i, dsTransparent, itImage, true);
}

}  // namespace BTL
