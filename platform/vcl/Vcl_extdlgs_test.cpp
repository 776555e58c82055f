#include "platform/vcl/Vcl_extdlgs.h"

#include <gtest/gtest.h>

#include "platform/vcl/Vcl_uidriver.h"

namespace {

using System::UnicodeString;

// Keeps the request and chooses the second filter entry's first pattern as a name.
class RecordingDriver : public Vcl::HeadlessUiDriver {
 public:
  bool FileDialog(Vcl::FileDialogRequest& request) override {
    seen = request;
    request.fileName = u"/tmp/chosen.png";
    request.filterIndex = 3;
    return true;
  }
  Vcl::FileDialogRequest seen;
};

// Both dialogs offer every readable picture format and reach the driver as file dialogs.
TEST(PictureDialogs, OfferThePictureFormatsThroughTheDriver) {
  RecordingDriver driver;
  Vcl::ScopedUiDriver scoped(&driver);
  Vcl::Extdlgs::TOpenPictureDialog open(nullptr);
  ASSERT_TRUE(open.Execute());
  EXPECT_FALSE(driver.seen.save);
  EXPECT_EQ(open.FileName(), u"/tmp/chosen.png");
  EXPECT_EQ(open.FilterIndex(), 3);
  const UnicodeString filter = driver.seen.filter;
  for (const char16_t* pattern : {u"|*.bmp;*.png;*.jpg;*.jpeg;*.gif;*.ico;*.tif;*.tiff;*.emf;*.wmf|", u"|*.png|",
                                  u"|*.jpg;*.jpeg|", u"|*.tif;*.tiff|", u"|*.emf;*.wmf"})
    EXPECT_GT(filter.Pos(pattern), 0) << UnicodeString(pattern).ToUtf8();

  Vcl::Extdlgs::TSavePictureDialog save(nullptr);
  save.SetDefaultExt(u"jpg");
  save.SetFileName(u"*.jpg");
  ASSERT_TRUE(save.Execute());
  EXPECT_TRUE(driver.seen.save);
  EXPECT_EQ(driver.seen.defaultExt, u"jpg");
  EXPECT_EQ(driver.seen.fileName, u"*.jpg");
  EXPECT_EQ(driver.seen.filter, filter);
}

}  // namespace
