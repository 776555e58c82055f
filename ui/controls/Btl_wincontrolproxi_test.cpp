/*
 * Checks that a proxy gives text, number and null access to a control's value whatever the
 * control's class. Each test wraps real controls through Make, writes on one side and reads on the
 * other, so both the stored state and the conversion back are covered. The groups differ in what
 * the value is: the text itself, a date-time number behind a shown time, a checked state, an item
 * index, a lookup key or rich text.
 */
#include "ui/controls/Btl_wincontrolproxi.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeinfo>

#include "platform/vcl/Vcl_checklst.h"
#include "platform/vcl/Vcl_mask.h"
#include "testsupport/TestPrint.h"
#include "ui/controls/Ctl_combobox.h"
#include "ui/controls/Ctl_edit.h"

namespace {

using BTL::AWinControlProxi;
using System::UnicodeString;
using System::Variant;
using namespace Vcl::Stdctrls;

using Proxi = std::unique_ptr<AWinControlProxi>;

// The returned pointer owns the proxy but not the control, so a control has to outlive its proxy;
// the tests declare controls first for that reason. A null from the factory becomes an empty
// pointer, which the tests compare with nullptr.
Proxi Make(Vcl::Controls::TControl* c, AWinControlProxi::EDisplay d = AWinControlProxi::kDisplayText) {
  return Proxi(BTL::NewWinControlProxi(c, d));
}

TEST(WinControlProxi, ChosenByTheControlsClass) {
  struct Case {
    const char* what;
    std::function<Vcl::Controls::TControl*(System::Classes::TComponent*)> make;
    const std::type_info* proxy;  // null: none
  } cases[] = {
      {"label", [](auto* o) { return new TLabel(o); }, &typeid(BTL::CLabelProxi)},
      {"rich edit", [](auto* o) { return new Vcl::Comctrls::TRichEdit(o); }, &typeid(BTL::CRichEditProxi)},
      {"edit", [](auto* o) { return new TEdit(o); }, &typeid(BTL::CCustomEditProxi)},
      {"memo", [](auto* o) { return new TMemo(o); }, &typeid(BTL::CCustomEditProxi)},
      {"mask edit", [](auto* o) { return new Vcl::Mask::TMaskEdit(o); }, &typeid(BTL::CCustomEditProxi)},
      {"library edit", [](auto* o) { return new TCTL_Edit(o); }, &typeid(BTL::CCustomEditProxi)},
      {"check box", [](auto* o) { return new TCheckBox(o); }, &typeid(BTL::CCheckBoxProxi)},
      {"radio button", [](auto* o) { return new TRadioButton(o); }, &typeid(BTL::CRadioButtonProxi)},
      {"combo box", [](auto* o) { return new TComboBox(o); }, &typeid(BTL::CCustomComboBoxProxi)},
      {"library combo box", [](auto* o) { return new TCTL_ComboBox(o); }, &typeid(BTL::CCustomComboBoxProxi)},
      {"list box", [](auto* o) { return new TListBox(o); }, &typeid(BTL::CCustomListBoxProxi)},
      {"check list box", [](auto* o) { return new Vcl::Checklst::TCheckListBox(o); }, &typeid(BTL::CCustomListBoxProxi)},
      {"lookup combo", [](auto* o) { return new Vcl::Dbctrls::TDBLookupComboBox(o); }, &typeid(BTL::CLookupComboBoxProxi)},
      {"lookup list", [](auto* o) { return new Vcl::Dbctrls::TDBLookupListBox(o); }, &typeid(BTL::CLookupListBoxProxi)},
      {"button", [](auto* o) { return new TButton(o); }, nullptr},
      {"panel", [](auto* o) { return new Vcl::Extctrls::TPanel(o); }, nullptr},
  };
  // The controls made below belong to this component and are freed with it after the loop, while
  // each proxy already goes at the end of its own pass.
  System::Classes::TComponent owner(nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Proxi p = Make(c.make(&owner));
    if (!c.proxy) {
      EXPECT_EQ(p, nullptr);
      continue;
    }
    // Fatal on purpose: the next step dereferences the pointer.
    ASSERT_NE(p, nullptr);
    // typeid on a reference to a polymorphic object yields the class actually created, which is
    // what the table names.
    const AWinControlProxi& made = *p;
    EXPECT_EQ(typeid(made), *c.proxy);
  }
  EXPECT_EQ(Make(nullptr), nullptr);
}

TEST(WinControlProxi, LabelAndEditTextsAsNumbers) {
  TLabel label(nullptr);
  TEdit edit(nullptr);
  // The casts give both list elements the same pointer type; without them the braced list has no
  // common type to loop over.
  for (Vcl::Controls::TControl* c : {static_cast<Vcl::Controls::TControl*>(&label), static_cast<Vcl::Controls::TControl*>(&edit)}) {
    Proxi p = Make(c);
    // Text has to be a number as a whole: "12abc" counts as 0, not 12. 8589934592 is 2^33, so it
    // exceeds a 32-bit int and GetInt gives 0, while GetInt64 returns it in full.
    struct Case {
      const char16_t* text;
      int asInt;
      __int64 asInt64;
    } cases[] = {{u"42", 42, 42}, {u"-7", -7, -7}, {u"12abc", 0, 0}, {u"", 0, 0}, {u"8589934592", 0, 8589934592LL}};
    for (const Case& k : cases) {
      SCOPED_TRACE(UnicodeString(k.text).ToUtf8());
      p->SetText(k.text);
      EXPECT_EQ(c->Text(), UnicodeString(k.text));
      EXPECT_EQ(p->GetText(), UnicodeString(k.text));
      EXPECT_EQ(p->GetInt(), k.asInt);
      EXPECT_EQ(p->GetInt64(), k.asInt64);
    }
    p->SetInt64(-8589934592LL);
    EXPECT_EQ(c->Text(), u"-8589934592");
    p->SetInt(3);
    EXPECT_EQ(c->Text(), u"3");
    p->Clear();
    EXPECT_EQ(c->Text(), u"");
    // Empty text is still a value for these proxies: Clear does not make them null.
    EXPECT_FALSE(p->IsNull());
    EXPECT_EQ(p->GetLookupValue(), u"");
  }
}

TEST(WinControlProxi, TimeAndDateModesExchangeDateTimeNumbers) {
  using namespace System::Sysutils;
  // The expected strings are built from the global settings and FloatToStr, so the tables hold for
  // any date order or decimal separator.
  const TFormatSettings& fs = FormatSettings;
  TEdit edit(nullptr);
  // All three proxies share one edit and differ only in display mode, so any difference in a
  // result comes from the mode.
  Proxi time = Make(&edit, AWinControlProxi::kDisplayTime);
  Proxi date = Make(&edit, AWinControlProxi::kDisplayDateTime);
  Proxi plain = Make(&edit, AWinControlProxi::kDisplayText);
  // The whole part counts days and the fraction is the time of day: 0.25 * 24 = 6 hours.
  const System::TDateTime sixAm(45000.25);
  // Reading direction: the text is put into the edit directly and read through the proxy. A shown
  // 12:00 becomes 0.5 and a date without a time becomes the whole number 45000, but the plain text
  // mode returns "12:00" unchanged.
  struct Get {
    AWinControlProxi* proxy;
    UnicodeString shown, value;
  } gets[] = {
      {time.get(), FormatDateTime(u"hh:nn", 0.5), FloatToStr(0.5)},
      {date.get(), DateTimeToStr(sixAm), FloatToStr(45000.25)},
      {date.get(), DateToStr(System::TDateTime(45000)), u"45000"},
      {time.get(), FloatToStr(0.75), FloatToStr(0.75)},  // a number stays as it is
      {time.get(), u"", u""},
      {plain.get(), u"12:00", u"12:00"},
  };
  for (const Get& g : gets) {
    SCOPED_TRACE(g.shown.ToUtf8());
    edit.SetText(g.shown);
    EXPECT_EQ(g.proxy->GetText(), g.value);
  }
  // Writing direction: the number picks the format, not the choice between the time and date
  // modes. 0.75 has no day part and shows as a time even through the date proxy, 45000 has no
  // fraction and shows as a date even through the time proxy, and 45000.25 shows both. Text that
  // is no number goes in as it is.
  struct Set {
    AWinControlProxi* proxy;
    UnicodeString value, shown;
  } sets[] = {
      {time.get(), FloatToStr(0.75), FormatDateTime(fs.ShortTimeFormat, 0.75)},
      {date.get(), FloatToStr(0.75), FormatDateTime(fs.ShortTimeFormat, 0.75)},
      {time.get(), u"45000", FormatDateTime(fs.ShortDateFormat, 45000.0)},
      {date.get(), FloatToStr(45000.25), FormatDateTime(fs.ShortDateFormat + u" " + fs.ShortTimeFormat, sixAm)},
      {time.get(), u"Mittag", u"Mittag"},
      {plain.get(), FloatToStr(0.75), FloatToStr(0.75)},
  };
  for (const Set& s : sets) {
    SCOPED_TRACE(s.value.ToUtf8());
    s.proxy->SetText(s.value);
    EXPECT_EQ(edit.Text(), s.shown);
  }
  // A shown time reads back as the number it was set from.
  time->SetText(FloatToStr(0.75));
  // 0.75 is shown as 18 hours, and 18 / 24 gives 0.75 again; a value with seconds could lose them
  // if the short time format leaves them out.
  EXPECT_EQ(time->GetText(), FloatToStr(0.75));
  edit.SetText(u"Mittag");
  // Writing accepts such text, but reading it in time mode raises an error instead of returning it
  // or falling back to 0.
  EXPECT_THROW(time->GetText(), EConvertError);
}

TEST(WinControlProxi, CheckBoxAndRadioButtonAsOneOrZero) {
  TCheckBox box(nullptr);
  TRadioButton radio(nullptr);
  Proxi pb = Make(&box);
  Proxi pr = Make(&radio);
  // The expected states alternate, starting from an unchecked control, so every write has to
  // change something and a write without effect shows up at once. Any nonzero number checks the
  // control, including -1; text that is no number counts as 0.
  struct Case {
    const char16_t* text;
    bool checked;
  } cases[] = {{u"2", true}, {u"abc", false}, {u"1", true}, {u"0", false}, {u"-1", true}, {u"", false}};
  for (AWinControlProxi* p : {pb.get(), pr.get()}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(UnicodeString(c.text).ToUtf8());
      p->SetText(c.text);
      EXPECT_EQ(p->GetText(), c.checked ? u"1" : u"0");
      EXPECT_EQ(p->GetInt(), c.checked ? 1 : 0);
      EXPECT_EQ(p->GetInt64(), c.checked ? 1 : 0);
    }
    // The low 32 bits of 2^40 are all zero, so cutting the value to an int before testing it would
    // leave the control unchecked.
    p->SetInt64(1LL << 40);
    EXPECT_EQ(p->GetInt(), 1);
    p->Clear();
    EXPECT_EQ(p->GetText(), u"0");
  }
  // Asks the controls themselves, so that Clear is seen to reach them and not just the proxies.
  EXPECT_FALSE(box.Checked());
  EXPECT_FALSE(radio.Checked());
}

TEST(WinControlProxi, IndexProxiesSelectItems) {
  TComboBox combo(nullptr);
  TListBox list(nullptr);
  combo.Items()->SetCommaText(u"A,B,C");
  list.Items()->SetCommaText(u"A,B,C");
  for (Vcl::Controls::TControl* c : {static_cast<Vcl::Controls::TControl*>(&combo), static_cast<Vcl::Controls::TControl*>(&list)}) {
    SCOPED_TRACE(c->ClassName().ToUtf8());
    Proxi p = Make(c);
    // Text selects the item with that caption, and the number is its zero-based index: "B" in
    // A,B,C is 1.
    p->SetText(u"B");
    EXPECT_EQ(p->GetInt(), 1);
    EXPECT_EQ(p->GetText(), u"B");
    // A caption that is not in the list drops the earlier selection of "B" instead of keeping it.
    p->SetText(u"Z");
    EXPECT_EQ(p->GetInt(), -1);
    EXPECT_EQ(p->GetText(), u"");  // nothing selected: no text
    p->SetInt(2);
    EXPECT_EQ(p->GetText(), u"C");
    p->SetInt64((1LL << 32) + 1);  // its low 32 bits
    EXPECT_EQ(p->GetInt64(), 1);
    // Clear leaves nothing selected, so reading back gives no value.
    p->Clear();
    EXPECT_EQ(p->GetInt(), -1);
    EXPECT_EQ(p->GetText(), u"");
    // No selection is not null here, unlike in the lookup proxies, where a cleared key is.
    EXPECT_FALSE(p->IsNull());
  }
}

TEST(WinControlProxi, LookupProxiesOverKeyValue) {
  Vcl::Dbctrls::TDBLookupComboBox combo(nullptr);
  Vcl::Dbctrls::TDBLookupListBox list(nullptr);
  for (Vcl::Dbctrls::TDBLookupControl* c :
       {static_cast<Vcl::Dbctrls::TDBLookupControl*>(&combo), static_cast<Vcl::Dbctrls::TDBLookupControl*>(&list)}) {
    // Each entry pairs a key with the text shown for it. The second key is 2^33, so it can only be
    // found if the key keeps its 64 bits on the way through the proxy.
    c->AddListEntry(Variant(7), u"Sieben");
    c->AddListEntry(Variant(8589934592LL), u"Gross");
    Proxi p = Make(c);
    EXPECT_TRUE(p->IsNull());
    // The key arrives as text but still finds the entry whose key is the integer 7.
    p->SetText(u"7");
    EXPECT_FALSE(p->IsNull());
    EXPECT_EQ(p->GetText(), u"7");
    EXPECT_EQ(p->GetInt(), 7);
    EXPECT_EQ(p->GetLookupValue(), u"Sieben");
    p->SetInt64(8589934592LL);
    EXPECT_EQ(p->GetInt64(), 8589934592LL);
    EXPECT_EQ(p->GetLookupValue(), u"Gross");
    // A key without a list entry has no display text, so the lookup value is empty instead of
    // keeping "Gross".
    p->SetInt(9);
    EXPECT_EQ(p->GetLookupValue(), u"");
    p->Clear();
    EXPECT_TRUE(p->IsNull());
    // The control's key itself becomes Null, not 0 or an empty string, which could be read as real
    // keys.
    EXPECT_TRUE(c->KeyValue().IsNull());
    EXPECT_EQ(p->GetLookupValue(), u"");
  }
}

// Characters beyond the 8-bit code page survive the rich edit's content both ways.
TEST(WinControlProxi, RichEditContentKeepsEveryCharacter) {
  // The line break in the middle checks that the content is also split and joined again as lines.
  const UnicodeString text = u"Isolation 5 M\u03A9, \u0141\u00F3d\u017A\r\nzweite Zeile";
  Vcl::Comctrls::TRichEdit source(nullptr), target(nullptr);
  Proxi from = Make(&source);
  Proxi to = Make(&target);

  from->SetText(text);  // no RTF: loaded as lines
  EXPECT_EQ(source.Text(), text);
  const UnicodeString rtf = from->GetText();
  // SubString counts from 1, so this takes the first five characters, the opening of an RTF
  // document.
  EXPECT_EQ(rtf.SubString(1, 5), u"{\\rtf");
  EXPECT_EQ(Vcl::Comctrls::RtfToPlainText(rtf), text);
  to->SetText(rtf);  // loaded as RTF
  EXPECT_EQ(target.Text(), text);
  EXPECT_EQ(Vcl::Comctrls::RtfToPlainText(to->GetText()), text);

  // RTF from outside, with the characters as \uN.
  to->SetText(u"{\\rtf1\\ansi {\\b \\u937?}\\par \\u321?}");
  // 937 is 0x3A9 and 321 is 0x141. The question mark after each is the substitute for readers
  // without Unicode and must not appear, and \par becomes a line break.
  EXPECT_EQ(target.Text(), u"\u03A9\r\n\u0141");
  EXPECT_EQ(Vcl::Comctrls::RtfToPlainText(to->GetText()), u"\u03A9\r\n\u0141");

  // Plain-text mode hands over the text itself.
  target.SetPlainText(true);
  to->SetText(text);
  EXPECT_EQ(to->GetText(), text);
  to->Clear();
  EXPECT_EQ(target.Text(), u"");
  to->SetText(u"12");
  // In this mode the content is just the digits, without RTF markup around them, so it converts to
  // a number.
  EXPECT_EQ(to->GetInt(), 12);
  to->SetInt64(8589934592LL);
  EXPECT_EQ(to->GetInt64(), 8589934592LL);
}

}  // namespace
