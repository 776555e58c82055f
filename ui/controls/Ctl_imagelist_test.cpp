/*
 * Checks how image lists cut strips, read folders, follow the master style and share the library's
 * lists. A small Python script writes bitmaps whose colours can be computed from cell and
 * position, so cutting and transparency are checked pixel by pixel; the other tests compare with
 * the program's own resources. The master style is global, so the fixture puts it back to a light
 * one before each test. The shared lists live on after the test that first asks for them.
 */
#include "ui/controls/Ctl_imagelist.h"

#include <QImage>

#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "testsupport/TestTemp.h"
#include "ui/styles/Btl_masterstyle.h"

namespace {

using BTL::EIcon;

// Writes 24-bit BMP strips of 16-pixel cells: in cell i the pixel (x, y) has the key colour
// (10, 200, 30) when (7x + 3y + i) % 5 == 0 or it is the bottom-left one, else a colour of its own.
const char kStripScript[] = R"(import struct, sys
def strip(path, width):
    height = 16
    row = (width * 3 + 3) & ~3
    data = bytearray()
    for y in range(height - 1, -1, -1):
        line = bytearray()
        for x in range(width):
            i, cx = divmod(x, 16)
            if (7 * cx + 3 * y + i) % 5 == 0 or (cx == 0 and y == 15):
                r, g, b = 10, 200, 30
            else:
                r, g, b = 40 * i + 1, 10 * cx, 10 * y
            line += bytes((b, g, r))
        data += line + bytes(row - len(line))
    head = struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    open(path, 'wb').write(head + info + data)
folder = sys.argv[1]
strip(folder + '/strip64.bmp', 64)
strip(folder + '/strip60.bmp', 60)
import os
os.mkdir(folder + '/dir')
strip(folder + '/dir/b.bmp', 16)
strip(folder + '/dir/A.bmp', 32)
open(folder + '/dir/c.txt', 'w').write('not a bitmap')
)";

// The same rule as in the script, and the two must change together. In cell 0, pixel (0, 0) gives
// 0 and is key; pixel (5, 2) gives 35 + 6 = 41, remainder 1, and is not.
bool IsKey(int i, int x, int y) { return (7 * x + 3 * y + i) % 5 == 0 || (x == 0 && y == 15); }

class ImageLists : public ::testing::Test {
 protected:
  void SetUp() override {
    // Two light styles and one dark one allow both kinds of change: one that keeps the variant and
    // one that switches it.
    VclStyles::RegisterMasterStyle(u"Day", u"Windows", u"VCLStyle", VclStyles::kSD_Light);
    VclStyles::RegisterMasterStyle(u"Dawn", u"Windows", u"VCLStyle", VclStyles::kSD_Light);
    VclStyles::RegisterMasterStyle(u"Night", u"Windows", u"VCLStyle", VclStyles::kSD_Dark);
    ASSERT_TRUE(VclStyles::SetMasterStyle(u"Day"));
  }
  void MakeStrips() {
    // The stream is a temporary, so the script is written out and closed before python3 reads it.
    std::ofstream(dir_.file("make.py")) << kStripScript;
    ASSERT_EQ(std::system(("python3 " + dir_.file("make.py") + " " + dir_.path()).c_str()), 0);
  }
  static QImage Strip(const char16_t* name) {
    TBitmap bmp;
    bmp.LoadFromResourceName(HInstance(), name);
    // RGB32 makes each pixel fully opaque, which lets SameAsCell compare whole pixel values.
    return bmp.Image().convertToFormat(QImage::Format_RGB32);
  }
  // Image index of the list against the cell of a strip: same colours where opaque, and
  // transparent exactly where the strip has its key colour.
  static bool SameAsCell(const TCTL_ImageList& list, int index, const QImage& strip, int cell) {
    QImage img = list.Image(index);
    // The cell's bottom-left pixel, the same one AssignImages takes as the transparent colour.
    const QRgb key = strip.pixel(cell * list.Width(), list.Height() - 1);
    for (int y = 0; y < list.Height(); ++y)
      for (int x = 0; x < list.Width(); ++x) {
        QRgb want = strip.pixel(cell * list.Width() + x, y);
        QRgb got = img.pixel(x, y);
        // Fails both when a key pixel is opaque and when any other pixel is transparent.
        if ((want == key) != (qAlpha(got) == 0)) return false;
        // The list's alpha is forced to opaque before comparing, since the strip's pixels are
        // opaque.
        if (want != key && (got | 0xFF000000) != want) return false;
      }
    return true;
  }
  QxTest::TempDir dir_;
  struct Counter : System::TObject {
    int n = 0;
    void Changed(System::TObject*) { ++n; }
  } changes_;
};

TEST_F(ImageLists, StripsAreCutIntoCellsWithTheirBottomLeftColourTransparent) {
  MakeStrips();
  TCTL_ImageList list(16, 16);
  // 64 / 16 = 4 cells.
  EXPECT_EQ(list.LoadImagesFromFile(dir_.ufile("strip64.bmp")), 4);
  ASSERT_EQ(list.Count(), 4);
  for (int i = 0; i < 4; ++i) {
    QImage img = list.Image(i);
    int wrong = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) wrong += IsKey(i, x, y) != (qAlpha(img.pixel(x, y)) == 0);
    EXPECT_EQ(wrong, 0) << i;
    // At (5, 2) the rule gives (41 + i) % 5, which is 1 to 4 for cells 0 to 3, so the pixel has
    // its own colour in each cell. Its red part, 40 * i + 1, tells the cells apart: 1, 41, 81,
    // 121.
    EXPECT_EQ(img.pixel(5, 2) | 0xFF000000, qRgb(40 * i + 1, 50, 20)) << i;
  }
  // Not a whole multiple of the cell: one image, the left part.
  EXPECT_EQ(list.LoadImagesFromFile(dir_.ufile("strip60.bmp")), 1);
  ASSERT_EQ(list.Count(), 1);
  // The bottom-left pixel is a key pixel in each cell, so it must be transparent here as well.
  EXPECT_EQ(qAlpha(list.Image(0).pixel(0, 15)), 0);
  EXPECT_EQ(list.Image(0).pixel(5, 2) | 0xFF000000, qRgb(1, 50, 20));
  // A file that is no picture raises and the list keeps its images.
  EXPECT_THROW(list.LoadImagesFromFile(dir_.ufile("dir/c.txt")), Exception);
  EXPECT_EQ(list.Count(), 1);
}

TEST_F(ImageLists, AFolderAddsItsBitmapsInNameOrder) {
  MakeStrips();
  TCTL_ImageList list(16, 16);
  // Two bitmaps are counted; the mask leaves out c.txt, which would fail to load.
  EXPECT_EQ(list.LoadImagesFromDirectory(dir_.ufile("dir")), 2);
  TStringList names;
  EXPECT_EQ(list.LoadImagesFromDirectory(dir_.ufile("dir"), u"*.bmp", &names), 2);
  ASSERT_EQ(names.Count(), 2);
  EXPECT_EQ(ExtractFileName(names[0]), u"A.bmp");
  EXPECT_EQ(ExtractFileName(names[1]), u"b.bmp");
  // A.bmp is two cells wide (two images), b.bmp one.
  ASSERT_EQ(list.Count(), 3);
  // Red 41 marks the second cell of A.bmp.
  EXPECT_EQ(list.Image(1).pixel(5, 2) | 0xFF000000, qRgb(41, 50, 20));
  // Red 1 marks the first cell of b.bmp, which follows both images of A.bmp.
  EXPECT_EQ(list.Image(2).pixel(5, 2) | 0xFF000000, qRgb(1, 50, 20));
  EXPECT_EQ(list.LoadImagesFromDirectory(dir_.upath() + u"missing"), 0);
  // The earlier images are gone, because the list is cleared before the folder is looked up.
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(ImageLists, IconNamesFollowTheDesign) {
  // Value names as form files store them.
  const System::Typinfo::TTypeInfo* type = System::Typinfo::TypeInfoOf<EIcon>();
  struct Named {
    EIcon icon;
    const char16_t* name;
  } names[] = {{EIcon::None, u"None"}, {EIcon::FindRepeat, u"FindRepeat"}, {EIcon::SaveAs, u"SaveAs"},
               {EIcon::FilterRedTable, u"FilterRedTable"}, {EIcon::VN, u"VN"}};
  // Names and values must convert both ways, or a stored form would read back a different icon.
  for (const Named& n : names) {
    EXPECT_EQ(GetEnumName(type, int(n.icon)), n.name);
    EXPECT_EQ(GetEnumValue(type, n.name), int(n.icon));
  }
  // The values run from 0 to kIconCount - 1, so this one is just past the end and has no name.
  EXPECT_EQ(GetEnumName(type, BTL::kIconCount), u"");

  EXPECT_EQ(BTL::GetIconResourceName(EIcon::SaveAs), u"BTL_ICON2_SAVE_AS");
  EXPECT_EQ(BTL::GetIconResourceName(EIcon::FindRepeat), u"BTL_ICON2_FIND_REPEAT");
  ASSERT_TRUE(VclStyles::SetMasterStyle(u"Night"));
  EXPECT_EQ(BTL::GetIconResourceName(EIcon::SaveAs), u"BTL_ICON2_SAVE_AS_DARK");
  EXPECT_EQ(BTL::GetIconResourceName(EIcon::VN), u"BTL_ICON2_VN_DARK");

  // Starts with a size of its own, so that the Empty check below shows the bitmap was reset.
  TBitmap bmp(5, 5);
  EXPECT_EQ(BTL::LoadIconFromResource(&bmp, EIcon::None), 1);
  EXPECT_TRUE(bmp.Empty());
  EXPECT_EQ(BTL::LoadIconFromResource(&bmp, EIcon::Sort_ASC), 2);
  EXPECT_EQ(bmp.Width(), 48);
  EXPECT_EQ(bmp.Height(), 24);
  // No design is passed, so the dark variant comes from the current Night style.
  EXPECT_EQ(bmp.Image().convertToFormat(QImage::Format_RGB32), Strip(u"BTL_ICON2_SORT_ASC_DARK"));
  BTL::LoadIconFromResource(&bmp, EIcon::Sort_ASC, false);  // the design given wins
  EXPECT_EQ(bmp.Image().convertToFormat(QImage::Format_RGB32), Strip(u"BTL_ICON2_SORT_ASC"));
  // Every icon has both variants, each with the transparent colour bottom left.
  for (int i = 1; i < BTL::kIconCount; ++i)
    for (bool dark : {false, true}) {
      EXPECT_EQ(BTL::LoadIconFromResource(&bmp, EIcon(i), dark), 2) << i;
      // Row 23 is the bottom row of a 24-pixel icon. The alpha is forced to opaque so that only
      // the colour counts.
      EXPECT_EQ(bmp.Image().pixel(0, 23) | 0xFF000000, qRgb(255, 0, 255)) << i;
    }
}

TEST_F(ImageLists, TheListFollowsTheDesignOfTheMasterStyle) {
  TCTL_ImageList list(nullptr, u"BTL_MENU_ICONS");
  // Both strips are read by their full names, so they do not depend on the current style.
  const QImage light = Strip(u"BTL_MENU_ICONS"), dark = Strip(u"BTL_MENU_ICONS_DARK");
  EXPECT_EQ(list.Count(), 51);
  EXPECT_TRUE(SameAsCell(list, 13, light, 13));
  // Connected after the first load, so the counter sees only what style changes cause.
  list.SetOnChange(TNotifyEvent(&changes_, &Counter::Changed));

  ASSERT_TRUE(VclStyles::SetMasterStyle(u"Dawn"));  // light to light: nothing loads
  EXPECT_EQ(changes_.n, 0);
  ASSERT_TRUE(VclStyles::SetMasterStyle(u"Night"));
  EXPECT_EQ(list.LoadedResourceName(), u"BTL_MENU_ICONS_DARK");
  EXPECT_GT(changes_.n, 0);
  EXPECT_TRUE(SameAsCell(list, 13, dark, 13));
  EXPECT_FALSE(SameAsCell(list, 13, light, 13));

  // Clearing the name brings the light images back and ends the following.
  list.setResourceName(u"");
  EXPECT_EQ(list.LoadedResourceName(), u"");
  EXPECT_TRUE(SameAsCell(list, 13, light, 13));
  // Clearing the name reloaded the light images and may have counted, so counting starts again
  // here.
  changes_.n = 0;
  ASSERT_TRUE(VclStyles::SetMasterStyle(u"Day"));
  // A change from light to dark would reload a list that still had its name.
  ASSERT_TRUE(VclStyles::SetMasterStyle(u"Night"));
  EXPECT_EQ(changes_.n, 0);
  EXPECT_TRUE(SameAsCell(list, 13, light, 13));
}

TEST_F(ImageLists, AListReadFromAFormLoadsInLoaded) {
  TCTL_ImageList list(nullptr);
  list.SetComponentState(TComponentState() << csLoading);
  // While csLoading is set the name is only stored, hence the count of 0 that follows.
  list.setResourceName(u"BTL_MENU_ICONS");
  EXPECT_EQ(list.Count(), 0);
  ASSERT_TRUE(VclStyles::SetMasterStyle(u"Night"));
  list.SetComponentState(TComponentState());
  list.Loaded();
  EXPECT_EQ(list.LoadedResourceName(), u"BTL_MENU_ICONS_DARK");
  EXPECT_EQ(list.Count(), 51);
}

TEST_F(ImageLists, AMissingResourceRaisesAndIsNotTriedAgainForTheSameName) {
  TCTL_ImageList list(nullptr);
  EXPECT_THROW(list.setResourceName(u"NO_SUCH_STRIP"), EResNotFound);
  // The name is recorded before the load is tried, so it stays after the failure and the next call
  // returns early.
  EXPECT_EQ(list.LoadedResourceName(), u"NO_SUCH_STRIP");
  EXPECT_NO_THROW(list.DoLoadImages());
  const VclStyles::CStyleInfo* night = VclStyles::CMasterStyleManager::FindStyleInfo(u"Night");
  ASSERT_NE(night, nullptr);
  // Called directly with the dark style, without changing the master style.
  EXPECT_THROW(list.DoStyleChanged(*night), EResNotFound);  // the dark name is new
  EXPECT_EQ(list.LoadedResourceName(), u"NO_SUCH_STRIP_DARK");
}

TEST_F(ImageLists, TheSharedListsHoldTheIconSetAndTheMenuIcons) {
  TCTL_ImageList* icons = BTL::GetIconsImageList();
  // A second call must return the same object, not a new list.
  ASSERT_EQ(icons, BTL::GetIconsImageList());
  EXPECT_EQ(icons->Owner(), Application);
  EXPECT_EQ(icons->DrawingStyle(), Vcl::Imglist::dsTransparent);
  EXPECT_EQ(icons->Width(), 24);
  ASSERT_EQ(icons->Count(), 51);
  // Image 0 is filled with VN, whose own place is the last of the 51.
  EXPECT_EQ(icons->Image(0), icons->Image(50));  // the logo twice
  // Each icon is a strip of its own, and the list takes its left 24 pixels, so cell 0 is the one
  // to compare.
  EXPECT_TRUE(SameAsCell(*icons, int(EIcon::Dup), Strip(u"BTL_ICON2_DUP"), 0));
  EXPECT_TRUE(SameAsCell(*icons, int(EIcon::FilterRedTable), Strip(u"BTL_ICON2_FILTER_RED_TABLE"), 0));
  ASSERT_TRUE(VclStyles::SetMasterStyle(u"Night"));
  // The marker gets the suffix like a real resource name, and that makes the set reload.
  EXPECT_EQ(icons->LoadedResourceName(), u"*BTL_Icons*_DARK");
  EXPECT_TRUE(SameAsCell(*icons, int(EIcon::Dup), Strip(u"BTL_ICON2_DUP_DARK"), 0));

  TCTL_ImageList* menu = BTL::GetIcons16x16ImageList();
  EXPECT_EQ(menu->ResourceName(), u"BTL_MENU_ICONS");
  EXPECT_EQ(menu->Width(), 16);
  EXPECT_EQ(menu->Count(), 51);
  EXPECT_EQ(menu->LoadedResourceName(), u"BTL_MENU_ICONS_DARK");  // made under the dark style
}

}  // namespace
