/*
 * Tests the shell helpers without starting programs, and the icon functions on sample picture
 * files. ShellCalls swaps the platform's launcher for one that records what would be opened, so
 * the tests compare file names and URLs. IconFiles writes its samples to a temporary folder and
 * compares the number of live icon handles before and after each test. Error texts and dropped
 * files are tested without a fixture.
 */
#include "system/win/Win_shell.h"

#include <gtest/gtest.h>

#include "system/win/Win_error.h"
#include <QColor>
#include <QImage>

#include "platform/win/Win_module.h"
#include "testsupport/InstallTree.h"
#include "testsupport/PictureSamples.h"
#include "testsupport/TestTemp.h"

namespace {

// Replaces the launcher for the length of one test. The replacement holds a pointer to the
// fixture, so TearDown must put the old one back before the fixture is destroyed.
class ShellCalls : public ::testing::Test {
 protected:
  void SetUp() override {
    old = Win::SetShellLauncher([this](const std::vector<std::u16string>& argv, const std::u16string&) {
      // The last argument is the file or URL to open. Returning true reports a successful launch,
      // so ShellExecuteW sees a result above 32.
      urls.push_back(UnicodeString(argv.back()));
      return true;
    });
  }
  void TearDown() override { Win::SetShellLauncher(old); }
  Win::ShellLauncher old;
  std::vector<UnicodeString> urls;
};

TEST_F(ShellCalls, OpenReturnsSuccessAndAMissingFileThrowsWithItsName) {
  QxTest::InstallTree tree;  // the error text comes from the product's folders
  QxTest::TempDir tmp;
  QxTest::WriteBytes(tmp.file("a.txt"), "x");
  EXPECT_GT(WIN::ShellOpen(tmp.ufile("a.txt")), 32);
  EXPECT_GT(WIN::ShellExplore(tmp.upath()), 32);
  // Both calls reached the recording launcher, one for the file and one for the folder.
  ASSERT_EQ(urls.size(), 2u);
  EXPECT_EQ(urls[0], tmp.ufile("a.txt"));
  UnicodeString missing = tmp.ufile("none.txt");
  try {
    WIN::ShellOpen(missing);
    FAIL() << "no exception";
  } catch (const WIN::XWinError& e) {
    // Code 2 is the shell's "file not found" result, passed on unchanged by ShellExecuteW.
    EXPECT_EQ(e.ErrorCode(), 2u);
    // The file name given to the exception stands on the last line of its message.
    EXPECT_TRUE(EndsStr(u"\n" + missing, e.Message)) << e.Message.ToUtf8();
  }
  EXPECT_THROW(WIN::FindExecutableW(missing), WIN::XWinError);
}

TEST_F(ShellCalls, LinksGetTheirSchemeOnlyWhenTheyHaveNone) {
  BTL::ExecHttp(u"www.example.org/x");
  BTL::ExecHttp(u"https://example.org/y");
  BTL::ExecHttp(u"HTTP://example.org/z");
  BTL::ExecHttp(u"localhost:8080/p");
  EXPECT_EQ(urls, (std::vector<UnicodeString>{u"http://www.example.org/x", u"https://example.org/y",
                                              u"HTTP://example.org/z", u"http://localhost:8080/p"}));
}

TEST_F(ShellCalls, MailAddressSubjectAndBodyAreEncoded) {
  struct Case {
    // The fourth field is the expected URL. The rows cover an address alone, each header alone,
    // both together, and an address that tries to bring its own header.
    UnicodeString address, subject, body, url;
  } cases[] = {
      {u"a@b.c", u"", u"", u"mailto:a@b.c"},
      {u"a@b.c", u"Hi there", u"", u"mailto:a@b.c?subject=Hi%20there"},
      {u"a@b.c", u"", u"x&y", u"mailto:a@b.c?body=x%26y"},  // body alone starts the query
      {u"a@b.c", u"S?=&", u"l1\r\nl2 \u00e4", u"mailto:a@b.c?subject=S%3F%3D%26&body=l1%0D%0Al2%20%C3%A4"},
      {u"a@b.c?cc=evil@x", u"", u"", u"mailto:a@b.c%3Fcc=evil@x"},
  };
  for (const auto& c : cases) EXPECT_EQ(BTL::MailToUrl(c.address, c.subject, c.body), c.url) << c.url.ToUtf8();
  BTL::ExecEMailTo(u"a@b.c", u"T", u"B");
  // The overload with one argument passes an empty subject and body, which leaves no query in the
  // URL.
  BTL::ExecEMailTo(u"d@e.f");
  EXPECT_EQ(urls, (std::vector<UnicodeString>{u"mailto:a@b.c?subject=T&body=B", u"mailto:d@e.f"}));
}

TEST(ShellErrorMessage, TextsByResult) {
  UnicodeString two = WIN::ShellErrorMessage(reinterpret_cast<HINSTANCE>(2), u"a.txt");
  EXPECT_TRUE(StartsStr(u"ShellExecute: a.txt\n\n", two)) << two.ToUtf8();
  // The key itself is expected in the text, which shows which case was chosen.
  EXPECT_TRUE(two.Pos(u"IDS_ShellExecute_ERROR_FILE_NOT_FOUND") > 0) << two.ToUtf8();
  EXPECT_EQ(WIN::ShellErrorMessage(reinterpret_cast<HINSTANCE>(40), u"a.txt"), u"");
  // A negative result is not above 32 and matches no case, so it still gives a text. The empty
  // file name drops the ": " part.
  EXPECT_TRUE(StartsStr(u"ShellExecute\n\n", WIN::ShellErrorMessage(reinterpret_cast<HINSTANCE>(-1), u"")));
  // 12 falls in the gap between the listed codes 11 and 26.
  EXPECT_TRUE(WIN::ShellErrorMessage(reinterpret_cast<HINSTANCE>(12), u"").Pos(u"SE_UNKNOWN_ERR") > 0);
}

TEST(DragQueryFiles, EveryNameInOrderAndTheDropReleased) {
  HDROP drop = Win::CreateDropHandle({u"/x/a.txt", u"/y/\u00e4 b.doc", u"/z/c"});
  TStringList list;
  // This entry must be gone afterwards, which shows that the list is cleared first.
  list.Add(u"old");
  WIN::DragQueryFiles(drop, &list);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Strings(0), u"/x/a.txt");
  EXPECT_EQ(list.Strings(1), u"/y/\u00e4 b.doc");
  EXPECT_EQ(list.Strings(2), u"/z/c");
  EXPECT_FALSE(Win::IsDropHandle(drop));
}

}  // namespace

namespace {

// The image of an icon handle, empty for none.
QImage ImageOf(HICON icon) {
  // Starts as a null image and is filled through the reference, so its size is empty if there is
  // no icon.
  QImage img;
  Win::IconImage(icon, img);
  return img;
}

// Guards against leaked icons: every test here must destroy each handle it gets, or the count in
// TearDown differs from the one taken in SetUp.
class IconFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QxTest::WritePictureSamples(dir.path()));
    QxTest::WriteBytes(dir.file("note.txt"), "text");
    before = Win::IconHandleCount();
  }
  void TearDown() override { EXPECT_EQ(Win::IconHandleCount(), before); }  // every icon destroyed
  UnicodeString U(const char* name) const { return dir.ufile(name); }
  QxTest::TempDir dir;
  int before = 0;
};

TEST_F(IconFiles, AnIcoFileGivesEachImageByIndex) {
  struct Case {
    unsigned index;
    int size;  // 0: no icon
    QRgb colour;
  };
  // The file holds two images, 32 pixels blue and 16 pixels red, so index 2 is one past the end
  // and gives null.
  for (Case c : {Case{0, 32, qRgb(0, 0, 255)}, Case{1, 16, qRgb(255, 0, 0)}, Case{2, 0, 0}}) {
    // Each index is read through the wide and the narrow overload, which must agree.
    for (HICON icon : {WIN::ExtractIconW(U("two.ico"), c.index), WIN::ExtractIconA(AnsiString(U("two.ico")), c.index)}) {
      if (!c.size) {
        EXPECT_EQ(icon, nullptr);
        continue;
      }
      QImage img = ImageOf(icon);
      EXPECT_EQ(img.width(), c.size) << c.index;
      EXPECT_EQ(img.pixel(c.size / 2, c.size / 2), c.colour) << c.index;
      EXPECT_TRUE(DestroyIcon(icon));
    }
  }
  // With index -1 the handle value is the image count, here 2. It is not an icon and must not be
  // destroyed.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(WIN::ExtractIconW(U("two.ico"), unsigned(-1))), 2u);
  EXPECT_EQ(WIN::ExtractIconExW(U("two.ico"), -1, nullptr, nullptr, 0), 2);
  HICON large[2] = {}, small[2] = {};
  EXPECT_EQ(WIN::ExtractIconExW(U("two.ico"), 0, large, small, 2), 2);
  EXPECT_EQ(ImageOf(large[0]).width(), 32);
  // The small icons are 16 × 16 for both images, also for the one stored at 32 × 32.
  for (HICON s : small) EXPECT_EQ(ImageOf(s).size(), QSize(16, 16));
  for (HICON h : {large[0], large[1], small[0], small[1]}) DestroyIcon(h);
  HICON s = WIN::ExtractSmallIcon(U("two.ico"));
  EXPECT_EQ(ImageOf(s).size(), QSize(16, 16));
  EXPECT_EQ(ImageOf(s).pixel(8, 8), qRgb(0, 0, 255));  // the first icon, scaled
  DestroyIcon(s);
  // The handle is already gone, so destroying it again reports failure.
  EXPECT_FALSE(DestroyIcon(s));
}

TEST_F(IconFiles, PicturesAreOneIconOtherFilesNone) {
  HICON png = WIN::ExtractIconW(U("rgba.png"), 0);
  EXPECT_EQ(ImageOf(png).size(), QSize(4, 3));
  DestroyIcon(png);
  // A picture file counts as a single icon, so index 1 finds nothing.
  EXPECT_EQ(WIN::ExtractIconW(U("rgba.png"), 1), nullptr);
  for (const char* none : {"note.txt", "missing.ico", "bm.bin"}) {
    EXPECT_EQ(WIN::ExtractIconW(U(none), 0), nullptr) << none;
    EXPECT_EQ(WIN::ExtractSmallIcon(U(none)), nullptr) << none;
  }
  // Programs carry no icons here.
  WCHAR exe[4096];
  GetModuleFileNameW(nullptr, exe, 4096);
  EXPECT_EQ(WIN::ExtractIconExW(UnicodeString(exe), -1, nullptr, nullptr, 0), 0);
  // The associated icon: an ".ico" file's first, else the document icon.
  unsigned short index = 5;
  // The index goes in as 5 and comes back as 0, the icon actually taken.
  HICON ico = WIN::ExtractAssociatedIconW(U("two.ico"), index);
  EXPECT_EQ(ImageOf(ico).width(), 32);
  EXPECT_EQ(index, 0);
  HICON doc = WIN::ExtractAssociatedIconW(U("note.txt"), index);
  EXPECT_NE(doc, nullptr);
  EXPECT_NE(ImageOf(doc), ImageOf(ico));
  DestroyIcon(ico);
  DestroyIcon(doc);
}

TEST_F(IconFiles, DrawSmalIconMarksTheBottomLeftPixel) {
  HICON icon = WIN::ExtractIconW(U("rgba.png"), 0);  // 4 × 3, half transparent
  HICON red = WIN::ExtractIconW(U("two.ico"), 1);    // 16 × 16 opaque red
  TBitmap bmp;
  WIN::DrawSmalIcon(&bmp, red, clYellow);
  ASSERT_EQ(bmp.Width(), 16);
  ASSERT_EQ(bmp.Height(), 16);
  EXPECT_EQ(bmp.Canvas()->Pixels(0, 15), TColor(1));
  EXPECT_EQ(bmp.Canvas()->Pixels(8, 8), clRed);
  // Has a size of its own, unlike the empty bitmap above, so DrawSmalIcon must leave its sides
  // alone.
  TBitmap wide(40, 20);
  WIN::DrawSmalIcon(&wide, red, clYellow);
  EXPECT_EQ(wide.Width(), 40);
  EXPECT_EQ(wide.Canvas()->Pixels(30, 10), clWhite);  // outside the 16 × 16 square
  // Drawn over the background with its transparency.
  WIN::DrawSmalIcon(&bmp, icon, clYellow);
  // The 4 × 3 picture is stretched to 16 × 16, so this point lies inside it. Half of yellow's
  // green value of 255 is about 127, clear of the limit of 100, while opaque red would give 0.
  QColor c = bmp.Image().pixelColor(8, 8);
  EXPECT_GT(c.green(), 100);  // yellow shows through the half-transparent red
  DestroyIcon(icon);
  DestroyIcon(red);
  // The handle was destroyed just before, so drawing fails and the error is thrown.
  EXPECT_THROW(WIN::DrawSmalIcon(&bmp, red, clYellow), WIN::XLastError);
}

}  // namespace
