/*
 * Checks that values put into controls come back unchanged by another route: item data through
 * window messages, lookup keys as display text and as a painted row, and rich text through RTF.
 * Most tests walk a table of cases and name the current one with SCOPED_TRACE, so a failure tells
 * which input it belongs to. The RTF tests need no form, while the item data and painting tests
 * put their controls on one.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/rtl/Rtl_variant.h"
#include "platform/vcl/Vcl_dbctrls.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_messages.h"
#include "platform/vcl/Vcl_richedit.h"
#include "platform/vcl/Vcl_stdctrls.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "testsupport/TestTemp.h"

#include <QImage>

namespace {

using System::UnicodeString;
using System::Variant;

// Item data through the combo box's window: the item's whole object pointer.
TEST(ComboItemData, AnsweredThroughTheWindowPointerSized) {
  Vcl::Forms::TForm form(nullptr);
  auto* combo = new Vcl::Stdctrls::TComboBox(&form);
  combo->SetParent(&form);
  // A made-up address that is compared and not followed. It needs more than 32 bits, so an answer
  // cut to 32 bits would come back as 0x456789A0 and fail.
  auto* high = reinterpret_cast<System::TObject*>(intptr_t(0x123456789A0));
  combo->Items()->AddObject(u"a", nullptr);
  combo->Items()->AddObject(u"b", high);
  HWND h = combo->Handle();
  struct Case {
    intptr_t index;
    LRESULT expected;
  } cases[] = {{0, 0}, {1, LRESULT(0x123456789A0)}, {2, CB_ERR}, {-1, CB_ERR}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(SendMessageW(h, CB_GETITEMDATA, WPARAM(c.index), 0), c.expected);
  }
}

TEST(Lookup, KeyValueSelectsTheEntryWithThatKey) {
  Vcl::Dbctrls::TDBLookupComboBox combo(nullptr);
  Vcl::Dbctrls::TDBLookupListBox list(nullptr);
  // The casts give both controls their common base type, so one loop can fill them through the
  // same interface.
  for (Vcl::Dbctrls::TDBLookupControl* c : {static_cast<Vcl::Dbctrls::TDBLookupControl*>(&combo),
                                            static_cast<Vcl::Dbctrls::TDBLookupControl*>(&list)}) {
    c->AddListEntry(Variant(7), u"Sieben");
    c->AddListEntry(Variant(u"x"), u"Ix");
    EXPECT_TRUE(c->KeyValue().IsNull());
  }
  // Keys match by value across types, so the text 7 finds the entry stored under the number 7. The
  // unknown key comes right after a successful one, so the empty result shows that the old
  // selection is cleared.
  struct Case {
    const char* what;
    Variant key;
    const char16_t* shown;
  } cases[] = {
      {"int key", Variant(7), u"Sieben"},
      {"same value as text", Variant(u"7"), u"Sieben"},
      {"text key", Variant(u"x"), u"Ix"},
      {"no such key", Variant(8), u""},
      {"null", Variant::Null(), u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    combo.SetKeyValue(c.key);
    list.SetKeyValue(c.key);
    EXPECT_EQ(combo.Text(), UnicodeString(c.shown));
    EXPECT_EQ(list.SelectedItem(), UnicodeString(c.shown));
  }
}

// The lookup controls paint the display text of the selected entry.
TEST(Lookup, ShownOnAForm) {
  Vcl::Forms::TForm form(nullptr);
  form.SetName(u"LookupForm");
  // Without a border, the control positions can serve directly as pixel positions in the grabbed
  // picture.
  form.SetBorderStyle(Vcl::Forms::bsNone);
  form.SetClientWidth(300);
  form.SetClientHeight(120);
  auto* combo = new Vcl::Dbctrls::TDBLookupComboBox(&form);
  combo->SetParent(&form);
  combo->SetBounds(8, 8, 140, 21);
  auto* list = new Vcl::Dbctrls::TDBLookupListBox(&form);
  list->SetParent(&form);
  list->SetBounds(160, 8, 120, 90);
  for (Vcl::Dbctrls::TDBLookupControl* c : {static_cast<Vcl::Dbctrls::TDBLookupControl*>(combo),
                                            static_cast<Vcl::Dbctrls::TDBLookupControl*>(list)}) {
    c->AddListEntry(Variant(1), u"Eins");
    c->AddListEntry(Variant(2), u"Zwei");
    c->AddListEntry(Variant(3), u"Drei");
    c->SetKeyValue(Variant(2));
  }
  QxTest::TempDir dir;
  ASSERT_TRUE(Vcl::UiDriver::Grab(&form, dir.ufile("lookup.png")));
  QImage image(QString::fromStdString(dir.file("lookup.png")));
  ASSERT_FALSE(image.isNull());
  // The list's second row is highlighted.
  const int rowHeight = list->Canvas()->TextHeight(u"Ag") + 2;
  // Samples the middle of the second row, far enough right to miss the short text. The 1 steps
  // over the list's border: with a row height of 15, y is 8 + 1 + 15 + 7 = 31.
  QColor row = image.pixelColor(160 + 100, 8 + 1 + rowHeight + rowHeight / 2);
  EXPECT_EQ(Vcl::Graphics::FromQColor(row), Vcl::Graphics::ColorToRGB(Vcl::Graphics::clHighlight));
}

// The rich edit writes its content as 7-bit RTF that reads back to the same text.
TEST(RichEditRtf, ContentWrittenAsRtfReadsBackUnchanged) {
  // The cases cover what 7-bit RTF cannot hold as it stands: characters beyond ASCII, its own
  // backslash and braces, tabs and empty lines. U+FFFD does not fit a positive signed 16-bit
  // number, and U+1F600 takes two UTF-16 units.
  struct Case {
    const char* what;
    const char16_t* text;
  } cases[] = {
      {"plain", u"Hallo"},
      {"beyond 8 bits", u"R = 5 \u03A9, \u0141\u00F3d\u017A"},
      {"specials", u"a\\b {c} \td"},
      {"lines", u"eins\r\n\r\nzwei"},
      {"above 0x7FFF", u"\uFFFD\U0001F600"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Vcl::Comctrls::TRichEdit edit(nullptr);
    edit.SetText(c.text);
    UnicodeString rtf = edit.RtfText();
    EXPECT_EQ(rtf.SubString(1, 5), u"{\\rtf");
    for (System::WideChar ch : rtf.str()) EXPECT_LT(int(ch), 0x80);
    EXPECT_EQ(Vcl::Comctrls::RtfToPlainText(rtf), UnicodeString(c.text));
    Vcl::Comctrls::TRichEdit back(nullptr);
    // Loading into a second control tests the reader on its own, as this control has not seen the
    // original text.
    back.SetRichText(rtf);
    EXPECT_EQ(back.Text(), UnicodeString(c.text));
  }
}

TEST(RichEditRtf, LoadedRtfWrittenAsLoadedUntilTheTextChanges) {
  Vcl::Comctrls::TRichEdit edit(nullptr);
  const UnicodeString rtf = u"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\b fett\\b0  \u03A9}";
  edit.SetRichText(rtf);
  // The markup comes back as loaded, except that the omega is escaped to stay within 7 bits: 0x3A9
  // is 937, and the question mark is the one fallback character that uc1 announces.
  EXPECT_EQ(edit.RtfText(), UnicodeString(u"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\b fett\\b0  {\\uc1\\u937?}}"));
  EXPECT_EQ(Vcl::Comctrls::RtfToPlainText(edit.RtfText()), edit.Text());
  // New text replaces the loaded RTF, so the next RTF must be made from the text and not from what
  // was kept.
  edit.SetText(u"neu");
  EXPECT_EQ(Vcl::Comctrls::RtfToPlainText(edit.RtfText()), UnicodeString(u"neu"));
}

}  // namespace
