// An image list that fills itself from a bitmap strip of the program's resources, a file, a
// folder of bitmaps or the library's icon set, and loads the "_DARK" variant of its
// resource while the master style has the dark design.
//
// ResourceName is the base name of a strip ("BTL_MENU_ICONS") or "*BTL_Icons*" for the icon
// set (51 images of 24 x 24: image i shows icon i, image 0 the logo as well). A list follows
// style changes from its construction (outside the designer); it reloads only when the
// variant changes, so a change between two light styles loads nothing. Clearing the name at
// run time brings back the light images and detaches the list from style changes.
//
// A strip is cut into cells of the list's size (rows top to bottom, each left to right);
// a strip that is not a whole multiple of the cell size gives one image, its top-left cell.
// Each cell's bottom-left pixel colour is its transparent part.
#pragma once

#include "ui/controls/Btl_icons.h"

namespace VclStyles {
class CStyleInfo;
}

class TCTL_ImageList : public Vcl::Imglist::TImageList {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TCTL_ImageList, TImageList, "TCTL_ImageList")
 public:
  explicit TCTL_ImageList(System::Classes::TComponent* owner);
  // Loads the resource at once (outside the designer).
  TCTL_ImageList(System::Classes::TComponent* owner, const System::UnicodeString& resourceName);
  TCTL_ImageList(int width, int height);
  ~TCTL_ImageList() override;

  void Loaded() override;

  System::UnicodeString ResourceName() const { return FResourceName; }
  void setResourceName(const System::UnicodeString& name);
  // The resource name last loaded ("..._DARK" for a dark variant).
  System::UnicodeString LoadedResourceName() const { return FLoadedResourceName; }

  void DoStyleChanged(const VclStyles::CStyleInfo& style);
  // Loads the variant of the resource that fits the design of the style the list follows.
  void DoLoadImages();
  // The icon set: 51 images of 24 x 24.
  int DoLoadBtlIcons();
  // Cuts the picture into images of the list's size; returns how many were added.
  int AssignImages(Vcl::Graphics::TPicture* picture);
  int LoadImagesFromFile(const System::UnicodeString& fileName);
  int LoadImagesFromResourceName(const System::UnicodeString& name);
  int LoadImagesFromResourceName(HINSTANCE instance, const System::UnicodeString& name);
  // Adds the file's bitmap as one more image (no mask); its index.
  int AddImageFromFile(const System::UnicodeString& fileName);
  // The folder's "*.bmp" files in name order (ignoring case); how many there were (0 for a
  // missing folder). With a list, line i names the file of image i.
  int LoadImagesFromDirectory(const System::UnicodeString& folder);
  int LoadImagesFromDirectory(const System::UnicodeString& folder, const System::UnicodeString& mask,
                              System::Classes::TStrings* fileNames);

 private:
  void Follow();
  const VclStyles::CStyleInfo* FStyleInfo = nullptr;
  System::UnicodeString FResourceName;
  System::UnicodeString FLoadedResourceName;
};

namespace BTL {
// The library's shared lists, made on first use and owned by Application: the icon set
// ("*BTL_Icons*", 24 x 24) and the menu icons ("BTL_MENU_ICONS", 16 x 16), both drawn
// transparently.
TCTL_ImageList* GetIconsImageList();
TCTL_ImageList* GetIcons16x16ImageList();
}  // namespace BTL
