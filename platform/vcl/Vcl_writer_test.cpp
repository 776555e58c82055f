// The component text writer: what it writes, the reader reads back to the same values.
#include "platform/vcl/Vcl_writer.h"

#include <gtest/gtest.h>

#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_grids.h"
#include "platform/vcl/Vcl_menus.h"
#include "platform/vcl/Vcl_reader.h"
#include "testsupport/PropSample.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace System::Classes;
using QxTest::TSampleControl;
using System::UnicodeString;

std::string U8(const UnicodeString& s) { return System::CodePage::Utf16ToUtf8(std::u16string(s.c_str(), s.Length())); }

std::string Text(TMemoryStream& stream) {
  return std::string(static_cast<const char*>(stream.Memory()), size_t(stream.Size()));
}

// Control characters stand outside the quotes as #n: "a\r\nb" closes the quote after a, gives
// #13#10 and opens a new one for b. No empty '' is put before a leading #9 or after a trailing
// #10, yet an empty text still gives ''.
TEST(Writer, QuotedStringsAsTheReaderReadsThem) {
  struct Case {
    UnicodeString text;
    const char* quoted;
  };
  for (const Case& c :
       {Case{u"", "''"}, Case{u"plain", "'plain'"}, Case{u"it's", "'it''s'"}, Case{u"a\r\nb", "'a'#13#10'b'"},
        Case{u"\tx", "#9'x'"}, Case{u"x\n", "'x'#10"}, Case{u"M\u00fcller", "'M\xc3\xbcller'"}})
    EXPECT_EQ(U8(TWriter::QuotedString(c.text)), c.quoted);
}

// Everything written comes back; defaults and events are left out.
TEST(Writer, PropertiesRoundTripThroughTheReader) {
  TSampleControl source(nullptr);
  source.SetCaption(u"Say 'hi'\r\nnow");
  source.SetAlign(QxTest::saClient);
  source.SetSides(QxTest::TSampleSides() << QxTest::saTop << QxTest::saLeft);
  source.SetRatio(0.25);
  // Bit 40 lies outside 32 bits, so a narrowing on either side would show in the Big() check
  // below.
  source.SetBig(1LL << 40);
  source.SetColor(0x00FF00);
  source.Lines()->Add(u"one");
  source.Lines()->Add(u"two's");
  source.Columns()->Add()->SetCaption(u"A");
  source.Columns()->Add()->SetWidth(80);
  source.Font()->SetName(u"Arial");

  TMemoryStream stream;
  {
    // The block ends the writer's life before the stream is looked at. Nothing here calls
    // FlushBuffer, so the test relies on the 1024-byte buffer having reached the stream by then.
    TWriter writer(&stream, 1024);
    writer.BeginObject(u"Sample", u"TSampleControl");
    writer.WriteProperties(&source);
    writer.EndObject();
  }
  const std::string text = Text(stream);
  EXPECT_NE(text.find("  Caption = 'Say ''hi'''#13#10'now'\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  Sides = [saTop, saLeft]\r\n"), std::string::npos) << text;
  // The first item has a caption and no width, the second the reverse, and neither lists the
  // property that was not set.
  EXPECT_NE(text.find("  Columns = <\r\n    item\r\n      Caption = 'A'\r\n    end\r\n    item\r\n      Width = 80\r\n"
                      "    end>\r\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("  Lines.Strings = (\r\n    'one'\r\n    'two''s')\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  Font.Name = 'Arial'\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  Font.Color = clWindowText\r\n"), std::string::npos) << "colours by name: " << text;
  EXPECT_EQ(text.find("Visible"), std::string::npos) << "a default value is not written";
  EXPECT_EQ(text.find("OnClick"), std::string::npos);
  // "end\r\n" has 5 characters, so the last one must close the text.
  EXPECT_EQ(text.rfind("end\r\n"), text.size() - 5);

  TSampleControl back(nullptr);
  // Writing left the position at the end; the reader has to start from the first byte.
  stream.SetPosition(0);
  TReader reader(&stream, 1024);
  reader.ReadRootComponent(&back);
  EXPECT_EQ(back.Caption(), source.Caption());
  EXPECT_EQ(back.Align(), QxTest::saClient);
  EXPECT_TRUE(back.Sides() == source.Sides());
  EXPECT_DOUBLE_EQ(back.Ratio(), 0.25);
  EXPECT_EQ(back.Big(), 1LL << 40);
  EXPECT_EQ(back.Color(), 0x00FF00);
  EXPECT_EQ(back.Lines()->Text(), source.Lines()->Text());
  // ASSERT stops the test on a wrong count, as the next lines index items 0 and 1.
  ASSERT_EQ(back.Columns()->Count(), 2);
  EXPECT_EQ(static_cast<QxTest::TSampleItem*>(back.Columns()->Items(0))->Caption(), u"A");
  EXPECT_EQ(static_cast<QxTest::TSampleItem*>(back.Columns()->Items(1))->Width(), 80);
  EXPECT_EQ(back.Font()->Name(), u"Arial");
}

// A stream that refuses writes: the writer says so.
class FullStream : public TMemoryStream {
 public:
  using TMemoryStream::Write;
  // Accepting 0 bytes stands for a refused write. The using line keeps the base class's other
  // Write overloads visible, which this override would hide.
  int Write(const void*, int) override { return 0; }
};

TEST(Writer, AFailingWriteRaises) {
  FullStream stream;
  TWriter writer(&stream, 16);
  // "Width = 1" with its line end takes 11 characters and is expected to stay in the 16-byte
  // buffer, so the refusal shows at the flush and not here.
  writer.WriteValueLine(u"Width", u"1");
  EXPECT_THROW(writer.FlushBuffer(), EWriteError);
}

// A whole grid into a file and back into another grid on the same owner: its properties, its
// column widths and row heights, and a reference to a component of its owner.
TEST(Writer, AComponentFileKeepsAGridsSizesAndReferences) {
  Vcl::Forms::TForm form(nullptr);
  form.SetName(u"FRM_A");
  auto* popup = new Vcl::Menus::TPopupMenu(&form);
  popup->SetName(u"PM_Grid");
  auto* grid = new Vcl::Grids::TStringGrid(&form);
  grid->SetName(u"GRD_A");
  grid->SetColCount(3);
  grid->SetRowCount(2);
  grid->SetColWidths(1, 17);
  grid->SetRowHeights(1, 31);
  grid->SetPopupMenu(popup);
  QxTest::TempDir dir;
  WriteComponentResFile(dir.ufile("a.grd"), grid);
  const std::string text = QxTest::ReadBytes(dir.file("a.grd"));
  EXPECT_EQ(text.rfind("object GRD_A: TStringGrid\r\n", 0), 0u) << text;
  // Column 1 and row 1 were set; the 64s and the 24 are the sizes of the untouched ones.
  EXPECT_NE(text.find("  ColWidths = ( 64 17 64 )\r\n  RowHeights = ( 24 31 )\r\nend"), std::string::npos) << text;

  auto* other = new Vcl::Grids::TStringGrid(&form);
  other->SetName(u"GRD_B");
  ReadComponentResFile(dir.ufile("a.grd"), other);
  EXPECT_EQ(other->Name(), u"GRD_B") << "a named component keeps its name";
  EXPECT_EQ(other->ColCount(), 3);
  EXPECT_EQ(other->ColWidths(1), 17);
  EXPECT_EQ(other->RowHeights(1), 31);
  // The same popup object is expected, not a copy of it.
  EXPECT_EQ(other->PopupMenu(), popup);
}

}  // namespace
