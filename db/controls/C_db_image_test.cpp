// The data-aware image offscreen over a client dataset with a blob field: the painted size
// and place (optimal zoom, fixed zoom factors, stretching), the interlocks of the size
// properties, the popup menu (captions, enabled entries, JPEG conversion checked with
// `file`, load and save through scripted dialogs), dropped files, the clipboard through
// keys, lazy loading across records, and a picture posted into an embedded Firebird blob.
#include "db/controls/C_db_image.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <memory>
#include <string>

#include "db/datasets/Db_fieldclasses.h"
#include "platform/data/Data_client.h"
#include "platform/data/Data_uniquery.h"
#include "platform/textrepo/TextRepo.h"
#include "platform/vcl/Vcl_clipbrd.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_stdctrls.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "testsupport/FbServer.h"
#include "testsupport/InstallTree.h"
#include "testsupport/PictureSamples.h"
#include "testsupport/TestTemp.h"
#include "testsupport/UniRows.h"

namespace {

using namespace Data::Db;
using System::UnicodeString;
using Vcl::ScriptedUiDriver;
using Vcl::UiDriver;
using Vcl::Graphics::TBitmap;
using Vcl::Graphics::TGraphic;
using Vcl::Graphics::TJPEGImage;
using Vcl::Graphics::TPicture;
using Vcl::Menus::TMenuItem;

// The escaped \n keeps the list on one line of the text file, with the captions in the order of
// EPopupItem. There must be piCount = 18 of them, dashes at 4 and 8 included, so that 100 % falls
// on 14, 200 % on 16 and 400 % on 17. The tests below address the entries by these numbers.
const char kCaptions[] =
    "[ids_DB]\n"
    "kIDS_Image_PopupMenuItems=Cu&t\\nCopy\\nPaste\\nDelete\\n-\\nLoad...\\nSave as...\\nTo JPEG\\n-\\n"
    "Stretch\\nOptimal zoom\\n25 %\\n50 %\\n75 %\\n100 %\\n150 %\\n200 %\\n400 %\n";

// Reads the bytes as UTF-8. The text passes through c_str(), so it ends at the first NUL.
UnicodeString U(const std::string& s) { return UnicodeString(System::UTF8String(s.c_str())); }

// A fresh QImage holds undefined pixels until fill() has run.
QImage Filled(int w, int h, QColor color) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(color);
  return image;
}

// A red bitmap of that size.
std::unique_ptr<TBitmap> RedBitmap(int w, int h) {
  auto bitmap = std::make_unique<TBitmap>();
  // Qt::red is the exact colour RedArea looks for, so another shade here would make the painted
  // picture invisible to the tests.
  bitmap->SetImage(Filled(w, h, Qt::red));
  return bitmap;
}

// Binds one image to the blob field PIC of a two-record client dataset on a visible form. Tests
// change the data through ds_ or the control through keys, menu and mouse, then compare three
// views: the pixels (Painted), the control's own picture, and the bytes in the field (Stored).
class DBImageTest : public ::testing::Test {
 protected:
  // The caption text is a parameter because it has to be loaded before the control is built; a
  // derived fixture can't replace it afterwards.
  explicit DBImageTest(const char* texts = kCaptions) {
    tree_.Write("texts/en/db.ids", texts);
    EXPECT_TRUE(TVR_IDS::Load(U(tree_.tmp().path()) + u"/texts", u"en"));
    ds_.FieldDefs().Add(u"ID", ftInteger);
    ds_.FieldDefs().Add(u"PIC", ftBlob);
    ds_.CreateDataSet();
    // PIC is left unset, so both records start with a null blob. A test that needs a picture
    // stores it itself, and the cursor ends on ID 1.
    for (int id : {1, 2}) {
      ds_.Append();
      ds_.FieldByName(u"ID")->SetAsInteger(id);
      ds_.Post();
    }
    ds_.First();
    src_.SetDataSet(&ds_);
    form_.SetBounds(0, 0, 300, 200);
    // form_ owns the control, so nothing here deletes it.
    image_ = new TDB_Image(&form_);
    image_->SetName(u"IMG_Pic");
    image_->SetParent(&form_);
    image_->SetBounds(10, 10, 104, 104);  // a client area of 100 x 100 inside the edge
    image_->SetColor(Vcl::Graphics::clWhite);
    image_->setDataSource(&src_);
    image_->setDataField(u"PIC");
    form_.Show();
    Vcl::Forms::Application->ProcessMessages();  // the form becomes the active window
    driver_.SetModalWaitLimitMs(5000);
  }
  ~DBImageTest() override {
    // The destructor body runs before the members go, so the form and its image still exist when
    // the texts are unloaded; hiding the form first keeps them off the screen by then.
    form_.Hide();
    TVR_IDS::Unload();
  }

  // The client area as painted.
  QImage Painted() {
    // grab() renders the widget into a pixmap, border included. The copy starts at 2, 2 to skip
    // the client edge: 104 - 2 * 2 leaves the 100 x 100 client area. RGB32 drops the alpha
    // channel, so pixels compare equal to opaque colours.
    QImage shot = image_->QtWidget()->grab().toImage();
    return shot.copy(2, 2, 100, 100).convertToFormat(QImage::Format_RGB32);
  }
  // The rectangle of red pixels in the client area (empty when none).
  static QRect RedArea(const QImage& image) {
    // A default QRect is null, and uniting it with a pixel gives just that pixel. The result is
    // the bounding box of the red pixels, so gaps inside it do not show.
    QRect area;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) == QColor(Qt::red)) area |= QRect(x, y, 1, 1);
    return area;
  }
  // Writes a PNG of that size and colour and gives its name.
  std::string Png(const std::string& name, int w, int h, QColor color = Qt::red) {
    const std::string file = tree_.tmp().file(name);
    EXPECT_TRUE(Filled(w, h, color).save(QString::fromStdString(file), "PNG"));
    return file;
  }
  // The field's picture as the field holds it.
  std::unique_ptr<TGraphic> Stored() {
    // Decodes the field of the current record without asking the control, so move to the wanted
    // record first. The caller owns the new graphic. The cast holds only because PIC was defined
    // as ftBlob.
    return std::unique_ptr<TGraphic>(DB::LoadGraphic(static_cast<TBlobField*>(ds_.FieldByName(u"PIC"))));
  }
  // Opens the popup menu with the space key; handler sees its items.
  void WithPopup(const std::function<void(TMenuItem* items)>& handler) {
    // The handler runs inside PressKey, while the menu is open, so clicks on entries belong in it
    // and their effects can be checked after the return. It captures locals by reference and must
    // be removed before they go out of scope; removal also keeps it from answering a later popup.
    // The count catches a menu that did not open or opened twice.
    int seen = 0;
    const int id = driver_.OnPopup([&](Vcl::Menus::TPopupMenu* menu, int, int) {
      ++seen;
      handler(menu->Items());
    });
    UiDriver::PressKey(image_, VK_SPACE);
    driver_.Remove(id);
    EXPECT_EQ(seen, 1);
  }
  // Writes through the field, not the control, and leaves the dataset in browse state. With
  // AutoDisplay on, the control picks the picture up from the data change.
  void StoreRed(int w, int h) {
    ds_.Edit();
    DB::SaveGraphic(static_cast<TBlobField*>(ds_.FieldByName(u"PIC")), RedBitmap(w, h).get());
    ds_.Post();
  }


  // The order of the members matters: scoped_ takes the address of driver_, and form_ comes after
  // both so that it is destroyed while the driver is still in place. Destruction runs backwards,
  // so src_ and ds_ go before the form and its image.
  QxTest::InstallTree tree_;
  ScriptedUiDriver driver_;
  Vcl::ScopedUiDriver scoped_{&driver_};
  Vcl::Forms::TForm form_{nullptr};
  TClientDataSet ds_{nullptr};
  TDataSource src_{nullptr};
  TDB_Image* image_;
};

TEST_F(DBImageTest, PaintedSizeAndPlace) {
  struct Case {
    const char* what;
    int w, h;  // the picture
    bool optimal, stretch, keep, center;
    int zoomX, zoomY;
    // The expected red area in client coordinates, already clipped to 100 x 100.
    QRect red;
  };
  // Optimal zoom halves 200 x 100 to 100 x 50, and centring puts its top at (100 - 50) / 2 = 25.
  // Zoom 50 / 200 makes 100 x 100 into 50 x 200: centred, it starts at x = 25 and runs from y =
  // -50 to 150, of which 0 to 100 is visible. Keeping the ratio, 20 x 10 grows five times to 100 x
  // 50.
  const Case cases[] = {
      {"optimal zoom, centred", 200, 100, true, false, false, true, 100, 100, QRect(0, 25, 100, 50)},
      {"optimal zoom, top left", 200, 100, true, false, false, false, 100, 100, QRect(0, 0, 100, 50)},
      {"zoom 50 / 200, top left", 100, 100, false, false, false, false, 50, 200, QRect(0, 0, 50, 100)},
      {"zoom 50 / 200, centred", 100, 100, false, false, false, true, 50, 200, QRect(25, 0, 50, 100)},
      {"zoom 100, small picture centred", 20, 10, false, false, false, true, 100, 100, QRect(40, 45, 20, 10)},
      {"stretched", 20, 10, false, true, false, true, 100, 100, QRect(0, 0, 100, 100)},
      {"stretched keeping the ratio", 20, 10, false, true, true, true, 100, 100, QRect(0, 25, 100, 50)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The order of the setters matters. A changed zoom factor switches OptimalZoom off, so the
    // factors come first. Setting OptimalZoom clears Stretch even when its value stays the same,
    // so Stretch follows it.
    image_->setZoomX(c.zoomX);
    image_->setZoomY(c.zoomY);
    image_->setOptimalZoom(c.optimal);
    image_->setStretch(c.stretch);
    image_->setKeepAspectRatio(c.keep);
    image_->setCenter(c.center);
    image_->getPicture()->Assign(RedBitmap(c.w, c.h).get());
    if (!c.stretch) {
      int w = 0, h = 0;
      image_->GetWidthHeight(image_->getPicture(), w, h);
      // GetWidthHeight gives the size before clipping: for zoom 50 / 200 it is 50 x 200, while the
      // red area is only 50 x 100 high. Only with optimal zoom does the picture always fit, so
      // that the two sizes agree.
      EXPECT_EQ(QSize(w, h), c.optimal ? c.red.size() : QSize(c.w * c.zoomX / 100, c.h * c.zoomY / 100));
    }
    const QImage shot = Painted();
    EXPECT_EQ(RedArea(shot), c.red);
    // The bottom right pixel must show the white ground exactly when the picture does not reach
    // it, which proves that the rest of the client area is painted too.
    EXPECT_EQ(shot.pixelColor(99, 99) == QColor(Qt::white), !c.red.contains(99, 99));
  }
}

TEST_F(DBImageTest, WithoutPictureTheFieldLabelShows) {
  image_->setAutoDisplay(false);
  ds_.Next();  // a record change empties the picture; nothing is loaded
  EXPECT_FALSE(image_->getPictureLoaded());
  const QImage shot = Painted();
  EXPECT_TRUE(RedArea(shot).isEmpty());
  // Counts dark pixels instead of comparing an image, so the test does not depend on the font that
  // draws the label.
  int dark = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) dark += shot.pixelColor(x, y).lightness() < 128;
  EXPECT_GT(dark, 10);  // "(PIC)"
}

// Painting a copy (as a grid does for its cells) shows the field's own picture, loaded or not.
TEST_F(DBImageTest, APaintedCopyShowsTheFieldsPicture) {
  // The picture is stored first. Moving away and back with AutoDisplay off then leaves the
  // control's own picture empty, so the red painted below can only come from the field.
  StoreRed(50, 50);
  image_->setAutoDisplay(false);
  ds_.Next();
  ds_.First();
  ASSERT_FALSE(image_->getPictureLoaded());
  image_->SetControlState(image_->ControlState() << Vcl::Controls::csPaintCopy);
  EXPECT_EQ(RedArea(Painted()), QRect(25, 25, 50, 50));
  // Without the state the control paints its own, still unloaded picture again: painting the copy
  // has not loaded it.
  image_->SetControlState(image_->ControlState() >> Vcl::Controls::csPaintCopy);
  EXPECT_TRUE(RedArea(Painted()).isEmpty());
}

// Each writer's effect on the other size properties.
TEST_F(DBImageTest, SizePropertiesExcludeEachOther) {
  struct State {
    bool stretch, optimal;
    int zoomX;
  };
  struct Case {
    const char* what;
    State before;
    std::function<void(TDB_Image*)> set;
    // The state expected after the one call of set.
    State after;
  };
  const Case cases[] = {
      {"Stretch on switches OptimalZoom off", {false, true, 100}, [](TDB_Image* i) { i->setStretch(true); },
       {true, false, 100}},
      {"KeepAspectRatio switches OptimalZoom off", {false, true, 100},
       [](TDB_Image* i) { i->setKeepAspectRatio(true); }, {false, false, 100}},
      {"OptimalZoom on switches Stretch off", {true, false, 100}, [](TDB_Image* i) { i->setOptimalZoom(true); },
       {false, true, 100}},
      {"OptimalZoom kept while Stretch is on switches Stretch off", {true, false, 100},
       [](TDB_Image* i) { i->setOptimalZoom(false); }, {false, false, 100}},
      {"ZoomX to its value while Stretch is on switches Stretch off", {true, false, 100},
       [](TDB_Image* i) { i->setZoomX(100); }, {false, false, 100}},
      {"ZoomY switches OptimalZoom off", {false, true, 100}, [](TDB_Image* i) { i->setZoomY(50); },
       {false, false, 100}},
      {"ZoomX to its own value changes nothing", {false, true, 100}, [](TDB_Image* i) { i->setZoomX(100); },
       {false, true, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    image_->setZoomX(c.before.zoomX);
    image_->setStretch(c.before.stretch);
    image_->setOptimalZoom(c.before.optimal);
    // Setting OptimalZoom to false has just cleared Stretch, so it must be switched on again to
    // reach the starting state.
    if (c.before.stretch) image_->setStretch(true);
    ASSERT_EQ(image_->getStretch(), c.before.stretch);
    ASSERT_EQ(image_->getOptimalZoom(), c.before.optimal);
    // An earlier case may have left KeepAspectRatio on. Resetting it can switch OptimalZoom off,
    // so that one is set again afterwards.
    image_->setKeepAspectRatio(false);
    if (c.before.optimal) image_->setOptimalZoom(true);
    c.set(image_);
    EXPECT_EQ(image_->getStretch(), c.after.stretch);
    EXPECT_EQ(image_->getOptimalZoom(), c.after.optimal);
    EXPECT_EQ(image_->getZoomX(), c.after.zoomX);
  }
}

TEST_F(DBImageTest, PopupEntriesFollowTheState) {
  StoreRed(30, 20);
  TMenuItem* items = image_->PopupMenu()->Items();
  ASSERT_EQ(items->Count(), 18);
  EXPECT_TRUE(items->Items(4)->IsLine());
  EXPECT_TRUE(items->Items(8)->IsLine());
  EXPECT_EQ(items->Items(0)->Caption(), u"Cu&t");
  EXPECT_EQ(items->Items(0)->ShortCut(), Vcl::Menus::ShortCut('X', System::Classes::TShiftState() << System::Classes::ssCtrl));
  EXPECT_EQ(items->Items(3)->ShortCut(), Vcl::Menus::ShortCut(VK_DELETE, System::Classes::TShiftState() << System::Classes::ssShift));
  // The tag of a zoom entry carries its percentage.
  EXPECT_EQ(items->Items(17)->Tag(), 400);

  WithPopup([&](TMenuItem* m) {
    EXPECT_TRUE(image_->Focused());
    EXPECT_TRUE(m->Items(0)->Enabled());   // cut
    EXPECT_TRUE(m->Items(6)->Enabled());   // save
    EXPECT_TRUE(m->Items(7)->Enabled());   // a bitmap converts to JPEG
    EXPECT_TRUE(m->Items(14)->Checked());  // 100 %
    EXPECT_FALSE(m->Items(10)->Checked());
    // One zoom entry sets both axes, as the two checks after the popup show.
    UiDriver::ClickMenu(m->Items(16));     // 200 %
  });
  EXPECT_EQ(image_->getZoomX(), 200);
  EXPECT_EQ(image_->getZoomY(), 200);
  // The checks follow the state at each opening: 200 % has taken the mark from 100 %.
  WithPopup([&](TMenuItem* m) {
    EXPECT_TRUE(m->Items(16)->Checked());
    EXPECT_FALSE(m->Items(14)->Checked());
    UiDriver::ClickMenu(m->Items(10));  // optimal zoom
  });
  EXPECT_TRUE(image_->getOptimalZoom());
  WithPopup([&](TMenuItem* m) {
    EXPECT_TRUE(m->Items(10)->Checked());
    // Optimal zoom takes the check mark from the percentage entry.
    EXPECT_FALSE(m->Items(16)->Checked());
  });

  image_->setReadOnly(true);
  WithPopup([&](TMenuItem* m) {
    // Cut, paste, delete, load and convert would all change the record. Copy only reads it and
    // stays enabled.
    for (int i : {0, 2, 3, 5, 7}) EXPECT_FALSE(m->Items(i)->Enabled()) << i;
    EXPECT_TRUE(m->Items(1)->Enabled());  // copy
  });
}

class DBImageShortCaptionsTest : public DBImageTest {
 protected:
  // Three captions instead of the 18 the menu needs.
  DBImageShortCaptionsTest() : DBImageTest("[ids_DB]\nkIDS_Image_PopupMenuItems=Cut\\nCopy\\nPaste\n") {}
};

TEST_F(DBImageShortCaptionsTest, AShortCaptionListLeavesThePopupEmpty) {
  ASSERT_NE(image_->PopupMenu(), nullptr);
  // A list of the wrong length gives no entries at all, not the first three. The menu object still
  // exists, and the space key still opens it.
  EXPECT_EQ(image_->PopupMenu()->Items()->Count(), 0);
  WithPopup([](TMenuItem* m) { EXPECT_EQ(m->Count(), 0); });
}

// Load through the open dialog, convert, post, save through the save dialog: the file is a
// JPEG by `file`'s opinion, and a JPEG no longer offers the conversion.
TEST_F(DBImageTest, LoadConvertToJpegAndSave) {
  const std::string png = Png("red.png", 40, 30);
  // The answer must be queued before the click, because the open dialog runs within it.
  driver_.PushFile(U(png));
  WithPopup([&](TMenuItem* m) { UiDriver::ClickMenu(m->Items(5)); });
  // Loading puts the dataset into edit state by itself; no Edit() is needed before the command.
  EXPECT_EQ(ds_.State(), dsEdit);
  EXPECT_EQ(image_->getPicture()->Width(), 40);
  WithPopup([&](TMenuItem* m) {
    ASSERT_TRUE(m->Items(7)->Enabled());
    UiDriver::ClickMenu(m->Items(7));
  });
  // The conversion replaces the graphic in the control. The field receives it only with the post
  // below.
  EXPECT_NE(dynamic_cast<TJPEGImage*>(image_->getPicture()->Graphic()), nullptr);
  ds_.Post();
  std::unique_ptr<TGraphic> stored = Stored();
  ASSERT_NE(stored, nullptr);
  EXPECT_NE(dynamic_cast<TJPEGImage*>(stored.get()), nullptr);
  EXPECT_EQ(stored->Width(), 40);

  WithPopup([&](TMenuItem* m) { EXPECT_FALSE(m->Items(7)->Enabled()); });
  // The name has no extension on purpose: the file is expected as saved.jpg, with the extension
  // taken from the kind of picture.
  const std::string saved = tree_.tmp().file("saved");
  driver_.PushFile(U(saved));
  WithPopup([&](TMenuItem* m) { UiDriver::ClickMenu(m->Items(6)); });
  ASSERT_FALSE(driver_.Log().empty());
  const Vcl::UiEvent& ev = driver_.Log().back();
  EXPECT_EQ(ev.kind, Vcl::UiKind::Execute);
  EXPECT_EQ(ev.flags, 1);
  // rfind with start position 0 can match only at the beginning, so this tests for a prefix.
  EXPECT_EQ(QxTest::FileDescription(saved + ".jpg").rfind("JPEG image data", 0), 0u)
      << QxTest::FileDescription(saved + ".jpg");
}

TEST_F(DBImageTest, DroppedFiles) {
  image_->setDragAcceptFiles(true);
  StoreRed(30, 20);
  const std::string txt = tree_.tmp().file("notes.txt");
  tree_.Write("notes.txt", "not a picture");
  // A file whose name is not that of a picture is ignored before any edit starts, so the dataset
  // stays in browse state.
  UiDriver::DropFiles(image_, {U(txt)});
  EXPECT_EQ(ds_.State(), dsBrowse);
  EXPECT_EQ(image_->getPicture()->Width(), 30);

  // A picture name over bytes that are none: the message shows, the picture stays.
  tree_.Write("fake.png", "not a picture");
  UiDriver::DropFiles(image_, {U(tree_.tmp().file("fake.png"))});
  ASSERT_FALSE(driver_.Log().empty());
  EXPECT_EQ(driver_.Log().back().kind, Vcl::UiKind::MessageBox);
  EXPECT_EQ(image_->getPicture()->Width(), 30);
  // A post after the failed drop must write back the 30 x 20 picture or leave it alone, never an
  // empty one.
  ds_.Post();
  ASSERT_NE(Stored(), nullptr);
  EXPECT_EQ(Stored()->Width(), 30);

  // Of several dropped files the picture that comes first is taken, and the text file after it
  // does no harm.
  UiDriver::DropFiles(image_, {U(Png("blue.png", 12, 8, Qt::blue)), U(txt)});
  EXPECT_TRUE(image_->Focused());
  EXPECT_EQ(image_->getPicture()->Width(), 12);
  ds_.Post();
  EXPECT_EQ(Stored()->Height(), 8);
}

TEST_F(DBImageTest, CopyCutAndPasteThroughTheClipboard) {
  using namespace Vcl::Clipbrd;
  using System::Classes::ssCtrl;
  StoreRed(30, 20);
  // Text goes onto the clipboard first, so the bitmap format found below must come from the copy.
  Clipboard()->SetAsText(u"text");
  image_->SetFocus();
  UiDriver::PressKey(image_, 'C', System::Classes::TShiftState() << ssCtrl);
  EXPECT_TRUE(Clipboard()->HasFormat(CF_BITMAP));
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(30, 20));
  // Copying must not put the record into edit state.
  EXPECT_EQ(ds_.State(), dsBrowse);

  // Cutting starts the edit and empties the picture; the post then turns the empty picture into a
  // null field.
  UiDriver::PressKey(image_, 'X', System::Classes::TShiftState() << ssCtrl);
  EXPECT_EQ(image_->getPicture()->Graphic(), nullptr);
  EXPECT_EQ(ds_.State(), dsEdit);
  ds_.Post();
  EXPECT_TRUE(ds_.FieldByName(u"PIC")->IsNull());

  ds_.Next();
  // The clipboard still holds the 30 x 20 picture cut from the first record, and it now goes into
  // the second.
  UiDriver::PressKey(image_, 'V', System::Classes::TShiftState() << ssCtrl);
  ds_.Post();
  ASSERT_NE(Stored(), nullptr);
  EXPECT_EQ(Stored()->Width(), 30);
  EXPECT_EQ(Stored()->ToImage().pixelColor(0, 0), QColor(Qt::red));

  // An image another program put there pastes as a bitmap (Shift+Insert).
  QGuiApplication::clipboard()->setImage(Filled(7, 5, Qt::blue));
  ds_.First();
  UiDriver::PressKey(image_, VK_INSERT, System::Classes::TShiftState() << System::Classes::ssShift);
  EXPECT_NE(dynamic_cast<TBitmap*>(image_->getPicture()->Graphic()), nullptr);
  EXPECT_EQ(image_->getPicture()->Width(), 7);

  // Read-only: nothing is cut or pasted.
  ds_.Cancel();
  image_->setReadOnly(true);
  UiDriver::PressKey(image_, 'X', System::Classes::TShiftState() << ssCtrl);
  // The message takes a different way in than the key and must respect read-only as well.
  image_->Perform(WM_PASTE);
  EXPECT_EQ(ds_.State(), dsBrowse);
}

// Without AutoDisplay a record change leaves the picture unloaded, and posting another
// change of that record keeps its blob.
TEST_F(DBImageTest, LazyLoadingKeepsTheBlobOfARecordNotShown) {
  // Record 1 gets 30 x 20 and record 2 gets 16 x 16, so the width tells which record a picture
  // came from.
  StoreRed(30, 20);
  ds_.Next();
  StoreRed(16, 16);
  ds_.First();
  image_->setAutoDisplay(false);
  image_->LoadPicture();
  ASSERT_TRUE(image_->getPictureLoaded());
  ds_.Next();
  EXPECT_FALSE(image_->getPictureLoaded());
  // The picture of record 2 is not loaded here, so the control holds an empty one. If the post
  // wrote that back, the blob would be lost.
  ds_.Edit();
  ds_.FieldByName(u"ID")->SetAsInteger(22);
  ds_.Post();
  ASSERT_NE(Stored(), nullptr);
  EXPECT_EQ(Stored()->Width(), 16);
  // Enter loads it.
  image_->SetFocus();
  ds_.Edit();
  // Starting an edit is no reason to load; the picture waits for the Enter key.
  EXPECT_FALSE(image_->getPictureLoaded());
  UiDriver::PressKey(image_, VK_RETURN);
  EXPECT_TRUE(image_->getPictureLoaded());
  EXPECT_EQ(image_->getPicture()->Width(), 16);
  // Escape discards a change: posting afterwards keeps the stored picture.
  image_->LoadFromFile(U(Png("b.png", 5, 5)));
  EXPECT_TRUE(image_->getDataLink()->IsModified());
  // Escape takes back only the picture change. The dataset stays in edit state, so the post below
  // still runs and must find nothing to write from the control.
  UiDriver::PressKey(image_, VK_ESCAPE);
  EXPECT_FALSE(image_->getDataLink()->IsModified());
  ds_.Post();
  ASSERT_NE(Stored(), nullptr);
  EXPECT_EQ(Stored()->Width(), 16);
}

// Leaving the image writes the picture; when that fails (a bitmap cannot go into an integer
// field) the focus stays and the message shows.
TEST_F(DBImageTest, LeavingWritesThePictureOrKeepsTheFocus) {
  // Gives the Tab key somewhere to go. The form owns it.
  auto* edit = new Vcl::Stdctrls::TEdit(&form_);
  edit->SetParent(&form_);
  edit->SetBounds(150, 10, 80, 22);
  // The integer field makes the write on leaving fail.
  image_->setDataField(u"ID");
  image_->SetFocus();
  ASSERT_TRUE(image_->Focused());
  ds_.Edit();
  image_->getPicture()->Assign(RedBitmap(4, 4).get());  // the first picture counts as loaded
  // Only this second picture counts as a change and marks the link modified, which is what makes
  // leaving try to write.
  image_->getPicture()->Assign(RedBitmap(9, 9).get());
  ASSERT_TRUE(image_->getDataLink()->IsModified());
  UiDriver::PressKey(image_, VK_TAB);
  EXPECT_TRUE(image_->Focused());
  ASSERT_FALSE(driver_.Log().empty());
  EXPECT_EQ(driver_.Log().back().kind, Vcl::UiKind::MessageBox);
  EXPECT_EQ(ds_.FieldByName(u"ID")->AsInteger(), 1);

  // A blob field takes it.
  ds_.Cancel();
  image_->setDataField(u"PIC");
  ds_.Edit();
  image_->LoadFromFile(U(Png("a.png", 9, 9)));
  UiDriver::PressKey(image_, VK_TAB);
  EXPECT_TRUE(edit->Focused());
  ds_.Post();
  ASSERT_NE(Stored(), nullptr);
  EXPECT_EQ(Stored()->Width(), 9);
}

TEST_F(DBImageTest, DeleteClearsTheFieldAndDoubleClickLoads) {
  StoreRed(30, 20);
  WithPopup([&](TMenuItem* m) { UiDriver::ClickMenu(m->Items(3)); });
  EXPECT_EQ(ds_.State(), dsEdit);
  // Delete clears the field at once, before any post.
  EXPECT_TRUE(ds_.FieldByName(u"PIC")->IsNull());
  EXPECT_EQ(image_->getPicture()->Graphic(), nullptr);
  // Cancelling brings the stored blob back, so there is a picture for the double click to load.
  ds_.Cancel();
  image_->setAutoDisplay(false);
  ds_.Next();
  ds_.First();
  EXPECT_FALSE(image_->getPictureLoaded());
  UiDriver::DoubleClick(image_);
  EXPECT_TRUE(image_->getPictureLoaded());
  EXPECT_EQ(image_->getPicture()->Width(), 30);
}

TEST(DBImageClass, RegistersOnceForStreaming) {
  TDB_Image::RegisterClassW();
  // A second registration must be harmless.
  TDB_Image::RegisterClassW();
  EXPECT_EQ(System::Classes::GetClass(u"TDB_Image"), TDB_Image::StaticClass());
  TDB_Image image(nullptr);
  EXPECT_EQ(image.Width(), 105);
  EXPECT_EQ(image.Height(), 105);
  EXPECT_TRUE(image.TabStop());
  EXPECT_TRUE(image.getAutoDisplay());
  EXPECT_TRUE(image.getCenter());
  EXPECT_EQ(image.getBorderStyle(), Vcl::Forms::bsSingle);
  // 105 less the edge of 2 on each side.
  EXPECT_EQ(image.ClientWidth(), 101);  // inside the client edge
}

TEST(DBImageFirebird, APicturePostedIntoABlobReadsBack) {
  QxTest::TempDir tmp;
  // The folder is set before the first connection is made.
  QxTest::UseFbFolder(tmp.path());
  Uni::TUniConnection c(nullptr);
  c.SetProviderName(u"InterBase");
  c.SetDatabase(QxTest::MakeFbDatabase(tmp.path(), "img.fdb",
                                       {u"CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, PIC BLOB SUB_TYPE 0)"}));
  c.Connect();
  QxTest::UniExec(c, u"INSERT INTO T (ID, PIC) VALUES (1, NULL)");
  {
    // The block ends the writing query, its data source and the form before the reading query is
    // opened, so the picture read below comes from the database and not from a shared buffer. The
    // form is declared first and so goes last, taking the image it owns with it.
    Vcl::Forms::TForm form(nullptr);
    Uni::TUniQuery q(nullptr);
    q.SetConnection(&c);
    q.SQL()->SetText(u"SELECT ID, PIC FROM T");
    // The key field identifies the row that the posted update is meant for.
    q.SetKeyFields(u"ID");
    q.Open();
    TDataSource src(nullptr);
    src.SetDataSet(&q);
    auto* image = new TDB_Image(&form);
    image->SetParent(&form);
    image->setDataSource(&src);
    image->setDataField(u"PIC");
    q.Edit();
    // The picture is changed directly in the control; Post then makes the link ask the control to
    // write it into the field.
    image->getPicture()->Assign(RedBitmap(33, 11).get());
    q.Post();
    q.Close();
  }
  Uni::TUniQuery q(nullptr);
  q.SetConnection(&c);
  q.SQL()->SetText(u"SELECT PIC FROM T WHERE ID = 1");
  q.Open();
  std::unique_ptr<TGraphic> g(DB::LoadGraphic(static_cast<TBlobField*>(q.FieldByName(u"PIC"))));
  // Class, size and colour must survive the way through the server, so a null graphic here would
  // mean that the blob was never written.
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->Width(), 33);
  EXPECT_EQ(g->Height(), 11);
  EXPECT_EQ(g->ToImage().pixelColor(3, 3), QColor(Qt::red));
  q.Close();
  c.Disconnect();
}

}  // namespace
