/*
 * Fills an image list from strips, files, folders or single icons, and swaps a named strip when
 * the master style changes design. A new name or a style change stores the style and goes to
 * DoLoadImages, which builds the variant name and loads it if it differs from the last one. Strips
 * and picture files end in AssignImages, which replaces the list's images. Outside the designer a
 * list registers for style changes when constructed and must unregister when destroyed, since the
 * callback holds its address.
 */
#include "ui/controls/Ctl_imagelist.h"

#include <memory>

#include "base/Btl_str_stringlist.h"
#include "platform/vcl/Vcl_imaging.h"
#include "platform/win/Win_resources.h"
#include "ui/forms/Btl_busyguards.h"
#include "ui/styles/Btl_masterstyle.h"

using System::UnicodeString;
using System::Classes::TComponent;
using Vcl::Graphics::TBitmap;
using Vcl::Graphics::TPicture;

namespace {

// A marker, not a resource: LoadImagesFromResourceName catches it before any resource lookup.
const UnicodeString kBtlIcons = u"*BTL_Icons*";

bool Designing(const TComponent* c) { return c->ComponentState().Contains(System::Classes::csDesigning); }

// One update of the list, ended also on failure.
class Update {
 public:
  // The list must outlive this object. Updates may nest, as BeginUpdate and EndUpdate are counted.
  explicit Update(Vcl::Imglist::TCustomImageList* list) : list_(list) { list_->BeginUpdate(); }
  ~Update() { list_->EndUpdate(); }
  Update(const Update&) = delete;
  Update& operator=(const Update&) = delete;

 private:
  Vcl::Imglist::TCustomImageList* list_;
};

}  // namespace

void TCTL_ImageList::Publish(System::Typinfo::TPublisher<TCTL_ImageList>& p) {
  p.Prop(u"ResourceName", &TCTL_ImageList::ResourceName, &TCTL_ImageList::setResourceName);
}

TCTL_ImageList::TCTL_ImageList(TComponent* owner) : TImageList(owner) { Follow(); }

TCTL_ImageList::TCTL_ImageList(TComponent* owner, const UnicodeString& resourceName) : TImageList(owner) {
  // Loading comes before Follow: if it raises, the destructor does not run, and a registration
  // already made would keep pointing at a dead list.
  if (!Designing(this)) setResourceName(resourceName);
  Follow();
}

TCTL_ImageList::TCTL_ImageList(int width, int height) : TImageList(width, height) { Follow(); }

TCTL_ImageList::~TCTL_ImageList() {
  if (!Designing(this)) VclStyles::CStyleInfo::UnRegisterNotification(this);
}

void TCTL_ImageList::Follow() {
  if (!Designing(this))
    VclStyles::CStyleInfo::RegisterNotification(this, VclStyles::OnStyleChangedT(this, &TCTL_ImageList::DoStyleChanged));
}

void TCTL_ImageList::Loaded() {
  TImageList::Loaded();
  // The name read from the form was only stored so far. Loading waits until the list's size has
  // been read too, because the size decides how a strip is cut.
  FStyleInfo = VclStyles::CStyleInfo::Get();
  DoLoadImages();
}

// What happens depends on the component state: the name is stored while a form is read, loaded as
// it stands in the designer, and loaded in the style's variant at run time.
void TCTL_ImageList::setResourceName(const UnicodeString& name) {
  const auto state = ComponentState();
  if (state.Contains(System::Classes::csLoading)) {
    FResourceName = name;
    return;
  }
  if (state.Contains(System::Classes::csDesigning)) {
    if (name == FResourceName) return;
    FResourceName = name;
    FLoadedResourceName = name;
    if (!name.IsEmpty()) LoadImagesFromResourceName(name);
    return;
  }
  if (!FResourceName.IsEmpty() && name.IsEmpty()) {
    // Needs the old name, so it runs before the fields are cleared. If the load raises, the list
    // keeps its name and style.
    if (FStyleInfo && FStyleInfo->mDesign != VclStyles::kSD_Light) LoadImagesFromResourceName(FResourceName);
    FResourceName = UnicodeString();
    FLoadedResourceName = UnicodeString();
    FStyleInfo = nullptr;
    return;
  }
  // Without a style, for instance when the name was stored during form reading, even an unchanged
  // name goes on to load.
  if (name != FResourceName || !FStyleInfo) {
    FResourceName = name;
    FStyleInfo = VclStyles::CStyleInfo::Get();
    DoLoadImages();
  }
}

void TCTL_ImageList::DoStyleChanged(const VclStyles::CStyleInfo& style) {
  // Only the address is kept, so the style object must outlive its use here.
  FStyleInfo = &style;
  DoLoadImages();
}

void TCTL_ImageList::DoLoadImages() {
  if (FResourceName.IsEmpty()) return;
  UnicodeString name = FResourceName;
  if (FStyleInfo && FStyleInfo->mDesign == VclStyles::kSD_Dark) name += u"_DARK";
  if (name == FLoadedResourceName) return;
  // Recorded before the load, so a missing resource raises once and is not tried again for the
  // same name. With "BTL_MENU_ICONS", a change from light to dark gives "BTL_MENU_ICONS_DARK",
  // which is new and loads.
  FLoadedResourceName = name;
  LoadImagesFromResourceName(name);
}

int TCTL_ImageList::DoLoadBtlIcons() {
  Clear();
  SetHeight(24);
  SetWidth(24);
  Update update(this);
  TBitmap bmp;
  for (int i = 0; i < BTL::kIconCount; ++i) {
    // Icon 0 has no picture of its own; VN fills its place so that image i still stands for icon
    // i.
    BTL::LoadIconFromResource(&bmp, BTL::EIcon(i == 0 ? int(BTL::EIcon::VN) : i));
    // Icon strips can be wider than one image; the narrower width keeps the left 24 pixels.
    bmp.SetWidth(24);
    bmp.SetTransparent(true);
    // The transparent bitmap's colour becomes the image's transparent part.
    AddMasked(&bmp, bmp.TransparentColor());
  }
  return Count();
}

int TCTL_ImageList::AssignImages(TPicture* picture) {
  Update update(this);
  Clear();
  const int w = Width(), h = Height(), pw = picture->Width(), ph = picture->Height();
  // With 16-pixel cells, a width of 64 gives 4 columns; 60 leaves a remainder of 12 and gives 1.
  const int columns = pw > w && pw % w == 0 ? pw / w : 1;
  const int rows = ph > h && ph % h == 0 ? ph / h : 1;
  auto source = std::make_unique<TBitmap>();
  auto cell = std::make_unique<TBitmap>();
  auto mask = std::make_unique<TBitmap>();
  if (picture->Graphic()) source->Assign(picture->Graphic());
  cell->SetSize(w, h);
  cell->SetPixelFormat(source->PixelFormat());
  cell->SetAlphaFormat(Vcl::Graphics::afIgnored);
  int added = 0;
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      // White fills whatever the source does not cover. In a picture shorter than the cell, the
      // bottom-left pixel is then white, and white becomes the transparent colour.
      cell->Canvas()->Brush()->SetColor(Vcl::Graphics::clWhite);
      cell->Canvas()->Brush()->SetStyle(Vcl::Graphics::bsSolid);
      cell->Canvas()->FillRect(System::Types::TRect(0, 0, w, h));
      // The cell's part of the source lands at 0, 0; the rest falls outside the cell.
      cell->Canvas()->Draw(-column * w, -row * h, source.get());
      mask->Assign(cell.get());
      const Vcl::Graphics::TColor transparent = cell->Canvas()->Pixels(0, h - 1);
      // The brush colour decides which pixels the monochrome conversion treats as background, so
      // it must be set before SetMonochrome.
      mask->Canvas()->Brush()->SetColor(transparent);
      mask->SetMonochrome(true);
      Add(cell.get(), mask.get());
      ++added;
    }
  return added;
}

int TCTL_ImageList::LoadImagesFromFile(const UnicodeString& fileName) {
  TPicture picture;
  picture.LoadFromFile(fileName);
  // The file is read before AssignImages clears the list, so a file that cannot be read leaves the
  // old images in place.
  return AssignImages(&picture);
}

int TCTL_ImageList::LoadImagesFromResourceName(const UnicodeString& name) {
  return LoadImagesFromResourceName(HInstance(), name);
}

int TCTL_ImageList::LoadImagesFromResourceName(HINSTANCE instance, const UnicodeString& name) {
  // Both names lead to the same loader, because the icon loader picks the light or dark icons by
  // itself.
  if (name == kBtlIcons || name == kBtlIcons + u"_DARK") return DoLoadBtlIcons();
  auto picture = std::make_unique<TPicture>();
  picture->Bitmap()->LoadFromResourceName(instance, name);
  return AssignImages(picture.get());
}

int TCTL_ImageList::AddImageFromFile(const UnicodeString& fileName) {
  TPicture picture;
  picture.LoadFromFile(fileName);
  return Add(picture.Bitmap(), nullptr);
}

int TCTL_ImageList::LoadImagesFromDirectory(const UnicodeString& folder) {
  return LoadImagesFromDirectory(folder, u"*.bmp", nullptr);
}

int TCTL_ImageList::LoadImagesFromDirectory(const UnicodeString& folder, const UnicodeString& mask,
                                            System::Classes::TStrings* fileNames) {
  Update update(this);
  BTL::CHourGlassCursor hourglass(true);
  // Cleared before the folder is checked: a missing folder leaves an empty list and does not touch
  // fileNames.
  Clear();
  if (!System::Ioutils::TDirectory::Exists(folder)) return 0;
  BTL::CSortedStringList files;
  const System::TStringDynArray found = System::Ioutils::TDirectory::GetFiles(folder, mask);
  for (int i = 0; i < found.Length(); ++i) files.Add(found[i]);
  TStringList* sorted = files;
  for (int i = 0; i < sorted->Count(); ++i) AddImageFromFile(sorted->Strings(i));
  if (fileNames) fileNames->Assign(sorted);
  // Counts files, not images: a bitmap two cells wide adds two images but counts once.
  return sorted->Count();
}

namespace BTL {

namespace {

TCTL_ImageList* MakeShared(const UnicodeString& resourceName) {
  // Application owns the list and frees it, so callers must not delete it.
  auto* list = new TCTL_ImageList(Application, resourceName);
  list->SetDrawingStyle(Vcl::Imglist::dsTransparent);
  return list;
}

}  // namespace

TCTL_ImageList* GetIconsImageList() {
  // Made on the first call. If loading raises, the static stays unset and the next call tries
  // again.
  static TCTL_ImageList* list = MakeShared(kBtlIcons);
  return list;
}

TCTL_ImageList* GetIcons16x16ImageList() {
  static TCTL_ImageList* list = MakeShared(u"BTL_MENU_ICONS");
  return list;
}

}  // namespace BTL
