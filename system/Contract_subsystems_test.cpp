// What the system services and the user interface rely on in the base types, the string
// library and the settings, streams and texts: one group per interface family.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Btl_datetimeutilities.h"
#include "base/Btl_str_ci64strmap.h"
#include "base/Btl_str_cstringset.h"
#include "base/Btl_str_stringclasses.h"
#include "base/Btl_str_stringlist.h"
#include "base/Btl_str_stringpairs.h"
#include "base/Btl_str_utilitiesw.h"
#include "base/Btl_str_utilitiesw2.h"
#include "base/Btl_str_variantcontainers.h"
#include "base/Btl_str_variantutilities.h"
#include "base/Utl_autoobj.h"
#include "base/Utl_rawtext.h"
#include "base/Utl_sv_doublevector.h"
#include "base/Utl_sv_simplevector.h"
#include "io/Btl_ci18n.h"
#include "io/Btl_ini_applicationini.h"
#include "io/Btl_ini_cinifile.h"
#include "io/Btl_ini_inifileex.h"
#include "io/Btl_ini_inistream.h"
#include "io/Btl_ini_language.h"
#include "io/Btl_ini_wininifile.h"
#include "io/Btl_strm_stream.h"
#include "io/Win_inifilew.h"
#include "platform/Platform.h"
#include "platform/textrepo/TextRepo.h"
#include "platform/vcl/Vcl_application.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "testsupport/InstallTree.h"
#include "testsupport/TestTemp.h"

namespace {

using System::UnicodeString;
using System::Variant;
namespace SU = System::Sysutils;

// Converts to UTF-8 so that failure messages can show the text.
std::string U8(const char16_t* text) { return UnicodeString(text).ToUtf8(); }

// Regional settings with "," as decimal and "." as date separator, put back afterwards.
class ContractLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    // The complete settings are saved, so a test may change other members as well, as the date
    // test does with ShortDateFormat.
    saved_ = SU::FormatSettings;
    SU::FormatSettings.DecimalSeparator = u',';
    SU::FormatSettings.DateSeparator = u'.';
    SU::FormatSettings.ShortDateFormat = u"dd.MM.yyyy";
  }
  // Runs after a failed assertion too, so the changed separators do not reach other tests.
  void TearDown() override { SU::FormatSettings = saved_; }
  SU::TFormatSettings saved_;
};

// ---------------------------------------------------------------------------
// Base types

TEST(ContractBase, SimpleVectorGrowthAndAccess) {
  UTL::GSimpleVector<int> v;
  EXPECT_TRUE(v.empty());
  EXPECT_EQ(v.capacity(), 0u);
  EXPECT_EQ(v.getGrowBy(), 16);
  // Reserving nothing on an empty vector must not allocate a first step of 16.
  v.reserve(0);
  EXPECT_EQ(v.capacity(), 0u);
  for (int i = 0; i < 17; ++i) v.push_back(i);
  EXPECT_EQ(v.capacity(), 32u);  // linear: 16, then 32
  EXPECT_EQ(v.size(), 17u);
  EXPECT_EQ(v.getCount(), 17);
  EXPECT_EQ(v[16], 16);
  EXPECT_EQ(v.getItem(3), 3);
  // A request below the present capacity does not shrink the vector.
  v.reserve(8);
  EXPECT_EQ(v.capacity(), 32u);
  v.reserve(40);
  // Only the lower bound is fixed here; the exact capacity is taken from the vector and compared
  // with the copies below.
  EXPECT_GE(v.capacity(), 40u);
  unsigned cap = v.capacity();

  UTL::GSimpleVector<int> copy(v);
  // A copy takes over the spare capacity as well as the 17 elements.
  EXPECT_EQ(copy.capacity(), cap);
  EXPECT_EQ(copy.size(), 17u);
  EXPECT_TRUE(std::equal(v.begin(), v.end(), copy.begin(), copy.end()));
  UTL::GSimpleVector<int> assigned;
  assigned = v;
  EXPECT_EQ(assigned.capacity(), cap);
  EXPECT_EQ(assigned[5], 5);

  v.clear();
  EXPECT_TRUE(v.empty());
  // Clearing drops the elements but keeps the memory for reuse.
  EXPECT_EQ(v.capacity(), cap);

  // Capacity and step: the constructor takes a tag first.
  UTL::GSimpleVector<int> stepped(UTL::ASimpleVector::eCapacity, 2, 3);
  for (int i = 0; i < 3; ++i) stepped.Add(i);
  // Starts with room for 2 and grows by 3: the third element raises the capacity to 5.
  EXPECT_EQ(stepped.capacity(), 5u);

  UTL::GSimpleVector<int> sorted;
  // The flag permits duplicates, so both 3s are inserted. With false, the call below refuses a
  // third one and returns -1 in place of an index.
  for (int x : {5, 1, 3, 3}) sorted.AddSorted(x, true);
  EXPECT_EQ(std::vector<int>(sorted.begin(), sorted.end()), (std::vector<int>{1, 3, 3, 5}));
  EXPECT_EQ(sorted.AddSorted(3, false), -1);
  unsigned index = 99;
  EXPECT_TRUE(sorted.FindIndexOf(5, index));
  EXPECT_EQ(index, 3u);
  EXPECT_FALSE(sorted.FindIndexOf(4, index));

  int a = 1;
  UTL::GSimpleVector<int*> pointers;
  pointers.push_back(&a);
  pointers.clear();  // never owns
  EXPECT_EQ(a, 1);
}

TEST(ContractBase, DoubleVectorStatisticsAndCommaText) {
  UTL::CDoubleVector v;
  // An empty vector reports 0 for both extremes, so the result alone does not tell it from a
  // vector of zeros.
  EXPECT_EQ(v.GetMinValue(), 0.0);
  EXPECT_EQ(v.GetMaxValue(), 0.0);
  EXPECT_EQ(v.getCommaText(), u"");

  SU::TFormatSettings saved = SU::FormatSettings;
  // The comma is set as decimal separator on purpose: the list text must still use a point for
  // decimals and a comma between values.
  SU::FormatSettings.DecimalSeparator = u',';
  // Blanks around a value are dropped. Reading ends at an empty item, so "4,,5" yields just 4. The
  // same vector serves all rows, which also shows that setting a text replaces the old values.
  struct Row {
    const char16_t* text;
    std::vector<double> values;
    const char16_t* written;
  } rows[] = {
      {u"1.5, -2 ,3", {1.5, -2, 3}, u"1.5,-2,3"},
      {u"4,,5", {4}, u"4"},
      {u"", {}, u""},
      {u"0.25", {0.25}, u"0.25"},
  };
  for (const Row& r : rows) {
    v.setCommaText(r.text);
    EXPECT_EQ(std::vector<double>(v.begin(), v.end()), r.values) << U8(r.text);
    EXPECT_EQ(v.getCommaText(), r.written) << U8(r.text);
  }
  v.setCommaText(u"1.5,-2,3");
  EXPECT_EQ(v.GetMinValue(), -2.0);
  EXPECT_EQ(v.GetMaxValue(), 3.0);
  // Unlike an empty item, an item that is no number raises an exception.
  EXPECT_THROW(v.setCommaText(u"1,x"), SU::EConvertError);
  SU::FormatSettings = saved;
}

// Counts its destructions in a variable of the test, which must outlive the object.
struct Counted : UTL::AAutoObj {
  explicit Counted(int* deaths) : deaths_(deaths) {}
  ~Counted() override { ++*deaths_; }
  int* deaths_;
};

TEST(ContractBase, ReferenceCountsHoldersAndScopedFlags) {
  int deaths = 0;
  auto* p = new Counted(&deaths);
  // A new object starts at 0, not 1, so a holder has to retain it. The object deletes itself when
  // Release brings the count back to 0.
  EXPECT_EQ(p->getRefCount(), 0);
  p->Retain();
  p->Retain();
  p->Release();
  EXPECT_EQ(deaths, 0);
  p->Release();
  EXPECT_EQ(deaths, 1);

  {
    UTL::GAutoPtr<Counted> a(new Counted(&deaths));
    EXPECT_EQ(a->getRefCount(), 1);
    UTL::GAutoPtr<Counted> b(a);
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(a->getRefCount(), 2);
    b = a;  // same object: no change
    EXPECT_EQ(a->getRefCount(), 2);
    // Assigning a new object gives up the share in the first one, so its count falls from 2 to 1.
    b = new Counted(&deaths);
    EXPECT_EQ(a->getRefCount(), 1);
    UTL::GAutoPtr<Counted> none(nullptr);
    EXPECT_EQ(none.get(), nullptr);
  }
  // One death from the manual part above plus the two objects held in the block.
  EXPECT_EQ(deaths, 3);

  bool flag = false;
  try {
    UTL::CSetBool set(flag, true);
    EXPECT_TRUE(flag);
    // The flag goes from false to true by set and back to false by toggle. Destruction runs in
    // reverse order during the throw, so set is undone last and its saved false is what remains.
    UTL::CToggle toggle(flag);
    EXPECT_FALSE(flag);
    throw std::runtime_error("pass");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(flag);
}

TEST(ContractBase, GetLong) {
  // Leading blanks and a sign are accepted, but anything after the digits, even one blank as in
  // "12 ", makes the text no number.
  struct Row {
    const char16_t* text;
    bool ok;
    long value;
  } rows[] = {
      {u"42", true, 42},  {u"  -7", true, -7}, {u"+3", true, 3}, {u"12 ", false, 0},
      {u"4x", false, 0},  {u"", false, 0},     {u"x", false, 0},
      // Out of range: clamped by the conversion, but reported as no number.
      {u"99999999999999999999", false, 0},
  };
  for (const Row& r : rows) {
    long value = 0;
    EXPECT_EQ(UTL::GetLong(r.text, value), r.ok) << U8(r.text);
    // The value is compared for accepted texts only; what a rejected text leaves in it is not
    // fixed by this table.
    if (r.ok) {
      EXPECT_EQ(value, r.value) << U8(r.text);
    }
  }
  long untouched = 5;
  // The cast selects the overload for a character pointer. Null counts as no number and leaves the
  // variable alone.
  EXPECT_FALSE(UTL::GetLong(static_cast<const System::WideChar*>(nullptr), untouched));
  EXPECT_EQ(untouched, 5);
}

// ---------------------------------------------------------------------------
// Texts and numbers

TEST(ContractStrings, ZeroBasedString) {
  BTL::CUnicodeString s(UnicodeString(u"ab;c,d"));
  EXPECT_EQ(s.length(), 6);
  EXPECT_EQ(s[0], u'a');
  EXPECT_EQ(s.SubString(1, 2).vcl_str(), u"b;");
  // A count beyond the end is cut to the rest of the string.
  EXPECT_EQ(s.SubString(4, 10).vcl_str(), u",d");
  struct Row {
    // In "ab;c,d" the search from 0 meets the semicolon at 2, from 3 the comma at 4, and from 5
    // neither, which gives -1.
    int start, pos;
  } rows[] = {{0, 2}, {3, 4}, {5, -1}};
  for (const Row& r : rows) EXPECT_EQ(s.find_first_of2(u';', u',', r.start), r.pos) << r.start;
  UnicodeString withNul(u"ab");
  // The semicolon behind the embedded zero is not found: the search ends at the first zero
  // character, not at the stored length.
  withNul += System::WideChar(0);
  withNul += u";";
  EXPECT_EQ(BTL::CUnicodeString(withNul).find_first_of2(u';', u',', 0), -1);
  EXPECT_EQ(BTL::CUnicodeString(UnicodeString(u"17")).ToIntDef(-1), 17);
  EXPECT_EQ(BTL::CUnicodeString(UnicodeString(u"1x")).ToIntDef(-1), -1);
}

TEST_F(ContractLocale, DecimalTexts) {
  // Point and comma are both taken as decimal separator whatever the settings say, and blanks
  // around the number are allowed.
  struct Row {
    const char16_t* text;
    bool ok;
    double value;
  } rows[] = {
      {u"1.5", true, 1.5}, {u"1,5", true, 1.5}, {u" 2.25 ", true, 2.25},
      {u"x", false, 0},    {u"", false, 0},     {u"1.2.3", false, 0},
  };
  for (const Row& r : rows) {
    UnicodeString t(r.text);
    EXPECT_EQ(BTL::IsDouble(t), r.ok) << t.ToUtf8();
    // The start value -9 shows that a failed conversion leaves the variable unchanged.
    double value = -9;
    EXPECT_EQ(BTL::ToDouble(t, value), r.ok) << t.ToUtf8();
    EXPECT_EQ(value, r.ok ? r.value : -9) << t.ToUtf8();
    EXPECT_EQ(BTL::ToDoubleDef(t, -1), r.ok ? r.value : -1) << t.ToUtf8();
    if (r.ok) {
      EXPECT_EQ(BTL::ToDouble(t), r.value);
    } else {
      EXPECT_THROW(BTL::ToDouble(t), SU::EConvertError) << t.ToUtf8();
    }
  }
  EXPECT_EQ(BTL::SetDecimalSeparator(u"1.5", u'#'), u"1#5");
  EXPECT_EQ(BTL::SetDecimalSeparator(u"1,5", u'#'), u"1#5");
  // Just the first separator is exchanged, so the comma in "1.5,2" stays.
  EXPECT_EQ(BTL::SetDecimalSeparator(u"1.5,2", u'#'), u"1#5,2");

  // The unit prefix scales the number: k by 1000 and m by 0.001, with or without a blank before
  // the unit. A text without a number gives the default.
  EXPECT_DOUBLE_EQ(BTL::ValueWithUnitToDoubleDef(u"5 kV", -1), 5000);
  EXPECT_DOUBLE_EQ(BTL::ValueWithUnitToDoubleDef(u"20mA", -1), 0.02);
  EXPECT_DOUBLE_EQ(BTL::ValueWithUnitToDoubleDef(u"3", -1), 3);
  EXPECT_DOUBLE_EQ(BTL::ValueWithUnitToDoubleDef(u"volt", -1), -1);
}

TEST(ContractStrings, HexToInt) {
  // Conversion ends at the first character that is no hex digit, so "12zz" gives 0x12 = 18. It
  // fails when there is no digit at all.
  struct Row {
    const char16_t* text;
    bool ok;
    int value;
  } rows[] = {{u"ff", true, 255}, {u"  0x1A", true, 26}, {u"12zz", true, 18}, {u"zz", false, 0}, {u"", false, 0}};
  for (const Row& r : rows) {
    // This form returns 0 on failure, the same as for a text "0"; the form with the reference
    // tells the two apart.
    EXPECT_EQ(BTL::HexToInt(UnicodeString(r.text)), r.value) << U8(r.text);
    int value = -1;
    EXPECT_EQ(BTL::HexToInt(UnicodeString(r.text), value), r.ok) << U8(r.text);
    if (r.ok) {
      EXPECT_EQ(value, r.value);
    }
  }
}

TEST(ContractStrings, ReplacementsAndCharacters) {
  // Some rows have their own rule. ClearShortCut removes a single marker but keeps a doubled one.
  // DeleteSubStrings empties the brackets without removing them and passes over a closing one that
  // comes first. LinesToCommaText quotes "a b" when there are several lines and returns a single
  // line as it is.
  struct Row {
    UnicodeString got, want;
  } rows[] = {
      {BTL::ApplyEscapeSequences(u"a\\nb\\rc\\td\\\\e"), u"a\nb\rc\td\\e"},
      // One pass from left to right: a doubled backslash before n stays a backslash and n.
      {BTL::ApplyEscapeSequences(u"a\\\\nb"), u"a\\nb"},
      {BTL::ExchangeAll(u"aXbXx", u"X", u"--"), u"a--b--x"},
      {BTL::ExchangeAll(u"abc", u"", u"-"), u"abc"},
      {BTL::ExchangeAll(u"a;b;", u';', u"<>"), u"a<>b<>"},
      {BTL::ExchangeAll(u"ab", u';', u"<>"), u"ab"},
      {BTL::CharReplace(u"a.b.c", u'.', u'/'), u"a/b/c"},
      {BTL::DeleteChars(u"a_b__c", u'_'), u"abc"},
      {BTL::ClearShortCut(u"&File &&Save", u'&'), u"File &&Save"},
      {BTL::DeleteSubStrings(u"a(b(c))d", u'(', u')'), u"a()d"},
      {BTL::DeleteSubStrings(u"a)b(c)", u'(', u')'), u"a)b()"},
      {BTL::LinesToCommaText(u"a b\r\nc"), u"\"a b\",c"},
      {BTL::LinesToCommaText(u"a b"), u"a b"},
  };
  for (const Row& r : rows) EXPECT_EQ(r.got, r.want) << r.want.ToUtf8();
  EXPECT_EQ(BTL::CountChar(UnicodeString(u"a;b;c").c_str(), u';'), 2);
}

TEST(ContractStrings, CommandPositionAndVersions) {
  // Positions count from 1, and 0 means not found. The switch must stand alone: a digit or letter
  // behind it, as in "-10" or "-1a", rules it out, whereas a semicolon or the end of the text does
  // not.
  struct Cmd {
    const char16_t *text, *sw;
    int pos;
  } cmds[] = {
      {u"prog -1 -x", u"-1", 6}, {u"prog -10", u"-1", 0}, {u"prog -1", u"-1", 6},
      {u"-1a", u"-1", 0},        {u"x", u"-1", 0},        {u"-1;", u"-1", 1},
  };
  for (const Cmd& c : cmds)
    EXPECT_EQ(BTL::GetCommandPosition(c.text, c.sw), c.pos) << U8(c.text);
  UnicodeString nonLatin(u"-1");
  // A letter outside the Latin alphabet does not count as a continuation, so the switch is still
  // found at 1.
  nonLatin += System::WideChar(0x416);
  EXPECT_EQ(BTL::GetCommandPosition(nonLatin, u"-1"), 1);

  // Missing parts are 0, so "5.6" gives 5, 6, 0, 0. A part that is no number or a fifth part makes
  // the text invalid.
  struct Ver {
    const char16_t* text;
    bool ok;
    unsigned n[4];
  } vers[] = {
      {u" 1.2.3.4 ", true, {1, 2, 3, 4}}, {u"5.6", true, {5, 6, 0, 0}}, {u"", true, {0, 0, 0, 0}},
      {u"1.x.3", false, {1, 0, 0, 0}},    {u"1.2.3.4.5", false, {1, 2, 3, 4}},
  };
  for (const Ver& v : vers) {
    // Filled with 9 so that parts the text does not name must be set to 0 by the call.
    unsigned n[4] = {9, 9, 9, 9};
    EXPECT_EQ(BTL::VersionStrToVersionNos(v.text, n[0], n[1], n[2], n[3]), v.ok) << U8(v.text);
    if (v.ok) {
      for (int i = 0; i < 4; ++i) EXPECT_EQ(n[i], v.n[i]) << U8(v.text) << " " << i;
    }
  }
}

// ---------------------------------------------------------------------------
// Dates

TEST_F(ContractLocale, Dates) {
  // Blanks and date separators are stripped from both ends, but those between the parts stay.
  EXPECT_EQ(BTL::TrimDate(u" .5.3.2024. "), u"5.3.2024");
  UnicodeString y, m, d;
  BTL::DecodeDate(u"5.3.2024", y, m, d);
  EXPECT_EQ(y, u"2024");
  EXPECT_EQ(m, u"3");
  EXPECT_EQ(d, u"5");
  // With one part, the day is filled and the other two are emptied, although they still held
  // values from the call before.
  BTL::DecodeDate(u"5", y, m, d);
  EXPECT_EQ(d, u"5");
  EXPECT_EQ(m, u"");
  EXPECT_EQ(y, u"");
  // The order of the parts follows ShortDateFormat, so the same function now takes the year first.
  SU::FormatSettings.ShortDateFormat = u"yyyy.MM.dd";
  BTL::DecodeDate(u"2024.3.5", y, m, d);
  EXPECT_EQ(y, u"2024");
  EXPECT_EQ(d, u"5");
  // The rows below are written day first and need the earlier format again.
  SU::FormatSettings.ShortDateFormat = u"dd.MM.yyyy";

  // Parts out of range are moved to the nearest valid value: 31.2.2023 becomes 28 February and
  // 0.13.12000 becomes 1 December 9999. Other characters inside a part are dropped, so "1_5" is
  // day 15, and a part without digits becomes 1.
  struct Row {
    const char16_t* text;
    int y, m, d;
  } rows[] = {
      {u"5.3.2024", 2024, 3, 5}, {u"31.2.2023", 2023, 2, 28}, {u"0.13.12000", 9999, 12, 1},
      {u"1_5.%3.2024", 2024, 3, 15}, {u"29.2.24", 2024, 2, 29},  {u"x.y.z", 1, 1, 1},
      {u"29.2.0024", 24, 2, 29},  // two-digit years expand as To4DigitYear does; four digits stand
  };
  for (const Row& r : rows) {
    System::TDateTime t = BTL::GetValidDate(r.text);
    unsigned short yy, mm, dd;
    SU::DecodeDate(t, yy, mm, dd);
    EXPECT_EQ(yy, r.y) << U8(r.text);
    EXPECT_EQ(mm, r.m) << U8(r.text);
    EXPECT_EQ(dd, r.d) << U8(r.text);
  }
}

// ---------------------------------------------------------------------------
// String lists, sets and maps

TEST(ContractStrings, StringListsSetsAndPairs) {
  // Blanks and commas both separate items outside quotes, and a doubled quote inside them stands
  // for one, which gives the four items a, b c, d"e and f.
  BTL::CStringList list(UnicodeString(u"a \"b c\" \"d\"\"e\",f"));
  ASSERT_EQ(list.getCount(), 4);
  EXPECT_EQ(list[1], u"b c");
  EXPECT_EQ(list[2], u"d\"e");
  list.Add(u"g h");
  // Quotes return just around items that need them, those with a blank or a quote.
  EXPECT_EQ(list.getCommaText(), u"a,\"b c\",\"d\"\"e\",f,\"g h\"");
  list->Insert(0, u"z");
  EXPECT_EQ(list[0], u"z");
  list.AddStrings(System::TStringDynArray{u"1", u"2"});
  // Four parsed items, "g h", the inserted "z" and the two of the array make 8.
  EXPECT_EQ(list.getCount(), 8);
  list->Clear();
  EXPECT_EQ(list.getCount(), 0);

  // Comparison ignores case, so "a" is dropped as a duplicate of "A" and three of the four texts
  // remain.
  BTL::CSortedStringList sorted(System::Classes::dupIgnore);
  for (const char16_t* s : {u"b", u"A", u"a", u"C"}) sorted.Add(s);
  EXPECT_TRUE(sorted->Sorted());
  ASSERT_EQ(sorted.getCount(), 3);
  EXPECT_EQ(sorted[0].UpperCase(), u"A");
  EXPECT_EQ(sorted[2], u"C");

  BTL::CAutoStringList result;
  result.Add(u"x");
  EXPECT_EQ(result.getCount(), 1);

  {
    // The update bracket is open as long as this object lives; leaving the block brings
    // UpdateCount back to 0.
    BTL::CStringsUpdate update(list);
    EXPECT_EQ(list->UpdateCount(), 1);
  }
  EXPECT_EQ(list->UpdateCount(), 0);

  BTL::CStringSet set(UnicodeString(u"b,a,B,a"));
  // The set differs from the sorted list: it distinguishes case and orders by code unit, so "B"
  // comes before "a" and "b".
  EXPECT_EQ(std::vector<UnicodeString>(set.begin(), set.end()), (std::vector<UnicodeString>{u"B", u"a", u"b"}));
  EXPECT_TRUE(set.Contains(u"B"));
  EXPECT_FALSE(set.Contains(u"c"));
  set.Clear();
  EXPECT_TRUE(set.IsEmpty());

  BTL::CStringPairs pairs;
  pairs.Add(u"$(A)", u"/opt/a/");
  pairs.Add(u"$(B)", u"C:\\b\\");
  pairs.Add(u"$(A)", u"/other");  // no duplicate check
  pairs.Add(u"$(E)", u"");
  EXPECT_EQ(pairs.size(), 4u);
  // One call replaces one occurrence of one macro, so the second $(A) stays. The final delimiter
  // of the path is dropped, so "/opt/a/" and "/x" join as "/opt/a/x".
  struct Row {
    const char16_t *in, *toPath;
  } macros[] = {
      {u"$(A)/x/$(A)", u"/opt/a/x/$(A)"},
      {u"$(B)\\y;$(A)", u"$(B)\\y;/opt/a"},  // list order: the first pair that changes the text
      {u"$(B)\\y", u"C:\\b\\y"},
      {u"$(E)/z", u"/z"},
      {u"none", u"none"},
  };
  for (const Row& r : macros) EXPECT_EQ(pairs.ReplaceMacroToPath(r.in), r.toPath) << U8(r.in);
  // The way back compares paths without regard to case and again replaces a single occurrence, as
  // the next line shows.
  EXPECT_EQ(pairs.ReplacePathToMacro(u"c:\\B\\file"), u"$(B)\\file");
  EXPECT_EQ(pairs.ReplacePathToMacro(u"/OPT/A/f /opt/a"), u"$(A)/f /opt/a");
  EXPECT_EQ(pairs.ReplacePathToMacro(u"elsewhere"), u"elsewhere");

  BTL::CI64StrMap map;
  map.Add(7, u"seven");
  map.Add(3, u"three");
  auto ids = std::make_unique<BTL::TStringIdPairList>();
  // The old entry shows that GetStringIdPairs empties the target list first. The pairs then arrive
  // in the order of their ids, 3 before 7, not in the order they were added.
  ids->Add(u"stale");
  map.GetStringIdPairs(ids.get());
  ASSERT_EQ(ids->Count(), 2);
  EXPECT_EQ(ids->Strings(0), u"three");
  EXPECT_EQ(ids->getId(0), 3);
  EXPECT_EQ(ids->getId(1), 7);
  ids->Add(u"bare");
  // An entry added without an id reports 0, so 0 cannot be told from an id that was really set to
  // 0.
  EXPECT_EQ(ids->getId(2), 0);
}

// ---------------------------------------------------------------------------
// Variants

TEST(ContractVariants, ContainersAndConversions) {
  BTL::CVariants values;
  values.push_back(Variant(1));
  values.push_back(Variant(u"x"));
  values[0] = Variant(2);
  EXPECT_EQ(values.size(), 2u);
  EXPECT_EQ(int(values[0]), 2);
  values.clear();
  EXPECT_TRUE(values.empty());

  BTL::CNativeIntVariantMap map;
  // Add chooses the key itself, one above the highest in use: 1 in an empty map, and 6 once key 5
  // has been set directly.
  EXPECT_EQ(map.Add(Variant(10)), 1);
  map[5] = Variant(50);
  EXPECT_EQ(map.Add(Variant(60)), 6);
  EXPECT_EQ(int(map.Find(5)), 50);
  EXPECT_TRUE(map.Find(4).IsEmpty());
  map.Delete(5);
  // Deleting an unknown key is allowed and does nothing.
  map.Delete(99);
  EXPECT_TRUE(map.Find(5).IsEmpty());
  map.clear();
  EXPECT_EQ(map.Add(Variant(1)), 1);

  // Empty and Null convert to 0 and not to the default. True is -1, as in OLE. A 64-bit integer is
  // cut to its low 32 bits, 0x100000005 to 5, whereas a text too large for an int gives the
  // default.
  struct Row {
    Variant v;
    int i;
    __int64 i64;
  } rows[] = {
      {Variant(), 0, 0},
      {System::Null(), 0, 0},
      {Variant(42), 42, 42},
      {Variant(2.0), 2, 2},
      {Variant(true), -1, -1},
      {Variant(static_cast<__int64>(0x100000005)), 5, 0x100000005},
      {Variant(u"17"), 17, 17},
      {Variant(u"x"), -9, -9},
      {Variant(u"9000000000"), -9, 9000000000},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(BTL::ToIntDef(r.v, -9), r.i) << r.i;
    EXPECT_EQ(BTL::ToInt64Def(r.v, -9), r.i64) << r.i64;
  }

  System::DynamicArray<unsigned char> bytes;
  bytes.set_length(3);
  bytes[0] = 1;
  bytes[1] = 2;
  bytes[2] = 255;
  System::DynamicArray<unsigned char> back = BTL::VarToBytes(BTL::BytesToVar(bytes));
  ASSERT_EQ(back.Length(), 3);
  // 255 survives the round trip, so the bytes are not treated as signed.
  EXPECT_EQ(back[2], 255);
  // A variant that holds no byte array gives an empty array, not an exception.
  EXPECT_EQ(BTL::VarToBytes(Variant(3)).Length(), 0);
}

// ---------------------------------------------------------------------------
// Settings front end, file stream, repository texts

TEST(ContractSettings, FrontEndOverAStore) {
  BTL::CIniStringStream ini(UnicodeString(u"[S1]\r\nk=v\r\nn=12\r\nbad=1x\r\nb=1\r\nc=[a,b]\r\nd=[\r\ne=a\\tb\r\n[S2]\r\nx=1\r\n"));
  ini.setSection(u"S1");
  EXPECT_EQ(ini.getSection(), u"S1");
  EXPECT_TRUE(ini.SectionExists(u"S2"));
  EXPECT_FALSE(ini.SectionExists(u"S3"));
  EXPECT_EQ(ini.ReadString(u"k", u"def"), u"v");
  // The narrow literals select the 8-bit overloads, which have to behave like the wide ones.
  EXPECT_EQ(ini.ReadString("missing", "def"), u"def");
  EXPECT_EQ(ini.ReadInt(u"n", -1), 12);
  // "1x" exists but is no integer, so the default applies as it does for a missing key.
  EXPECT_EQ(ini.ReadInteger("bad", -1), -1);
  EXPECT_EQ(ini.ReadInt("missing", -1), -1);
  EXPECT_TRUE(ini.ReadBool(u"b", false));
  EXPECT_TRUE(ini.ReadBool(u"missing", true));
  EXPECT_EQ(ini.ReadCommaText(u"c", u""), u"a,b");
  // The brackets are removed as a pair; a lone "[" is returned unchanged.
  EXPECT_EQ(ini.ReadCommaText(u"d", u""), u"[");
  EXPECT_EQ(ini.ReadEscSeqString(u"e", u""), u"a\tb");

  ini.WriteString(u"empty", u"");
  // A key with an empty value counts as present, so the default is not used.
  EXPECT_EQ(ini.ReadString(u"empty", u"def"), u"");
  ini.WriteString("w", "8-bit");
  EXPECT_EQ(ini.ReadString(u"w", u""), u"8-bit");
  ini.WriteInt(u"i", -34);
  EXPECT_EQ(ini.ReadString(u"i", u""), u"-34");
  ini.WriteCommaText(u"ct", u"x,y");
  // ReadString shows the stored form: WriteCommaText adds the brackets that ReadCommaText takes
  // away.
  EXPECT_EQ(ini.ReadString(u"ct", u""), u"[x,y]");

  System::Classes::TStringList names;
  ini.ReadSections(&names);
  EXPECT_EQ(names.CommaText(), u"S1,S2");
  ini.ReadKeys(u"S1", &names);  // appends; the stream store keeps keys in code-unit order
  EXPECT_EQ(names.CommaText().ToUtf8(), "S1,S2,b,bad,c,ct,d,e,empty,i,k,n,w");

  ini.setSection(u"S2");
  // Acts on the current section, so setSection must come first.
  ini.DeleteSection();
  names.Clear();
  ini.ReadKeys(u"S2", &names);
  EXPECT_EQ(names.Count(), 0);
  EXPECT_EQ(ini.ReadString(u"x", u"gone"), u"gone");
  // The stream store keeps the emptied section until it is written.
  EXPECT_TRUE(ini.SectionExists(u"S2"));
}

TEST(ContractSettings, WindowsIniFiles) {
  QxTest::TempDir dir;
  UnicodeString file = dir.ufile("a.ini");
  {
    // Opening a file that does not exist is no error; reads simply give their defaults.
    BTL::CWIN_IniFile missing(file, u"S");
    EXPECT_EQ(missing.getSection(), u"S");
    EXPECT_FALSE(missing.FileExists());
    EXPECT_EQ(missing.ReadString(u"k", u"def"), u"def");
    EXPECT_EQ(missing.ReadInt(u"n", 7), 7);
  }
  QxTest::WriteBytes(dir.file("a.ini"), "[Z]\r\nb=1\r\na=2\r\n[A]\r\nx=1\r\n");
  BTL::CWIN_IniFile ini(file);
  EXPECT_TRUE(ini.FileExists());
  System::Classes::TStringList names;
  ini.ReadSections(&names);
  EXPECT_EQ(names.CommaText().ToUtf8(), "Z,A");  // file order
  names.Clear();
  ini.ReadKeys(u"Z", &names);
  EXPECT_EQ(names.CommaText().ToUtf8(), "b,a");
  ini.setSection(u"Z");
  ini.WriteString(u"e", u"");
  EXPECT_EQ(ini.ReadString(u"e", u"def"), u"");
  ini.WriteInt(u"n", 12);
  // The bytes on disk are checked while ini is still open, so a write must not wait for its
  // destructor.
  EXPECT_NE(QxTest::ReadBytes(dir.file("a.ini")).find("n=12"), std::string::npos);  // at once
  ini.setSection(u"A");
  ini.DeleteSection();
  EXPECT_FALSE(ini.SectionExists(u"A"));
  EXPECT_TRUE(ini.SectionExists(u"Z"));

  names.Clear();
  // A separate reader on the same file sees the deletion of A, which shows that it reached the
  // disk.
  BTL::CSectionReader(file).GetAllSections(&names);
  EXPECT_EQ(names.CommaText().ToUtf8(), "Z");

  ASSERT_EQ(SU::FileSetAttr(file, SU::faReadOnly), 0);
  // The texts must be loaded before the failing write, because the message of the exception comes
  // from the repository.
  ASSERT_TRUE(TVR_IDS::Load(QxTest::TextRepoFixtures(), u"en"));
  try {
    ini.WriteString(u"k", u"v");
    ADD_FAILURE() << "no exception";
  } catch (const SU::Exception& e) {
    EXPECT_EQ(e.Message, u"The settings file \"" + file + u"\" cannot be written.");
  }
  TVR_IDS::Unload();
  SU::FileSetAttr(file, 0);

  // The older access: default folder for bare names, bracketed comma texts.
  WIN::CIniFileW::SetPath(dir.upath());  // ends with a delimiter
  WIN::CIniFileW old;
  // Without Init there is no file name.
  EXPECT_EQ(old.GetIniFileName(), u"");
  old.Init(u"Old", u"b.ini");
  // A bare name is put behind the folder given to SetPath, while the full path passed to Init
  // further down is used as it is.
  EXPECT_EQ(old.GetIniFileName().ToUtf8(), dir.file("b.ini"));
  EXPECT_EQ(old.GetInt(u"n", -1), -1);
  old.WriteInt(u"n", 33);
  EXPECT_EQ(old.GetInt(u"n", -1), 33);
  old.WriteCommaText(u"c", u"a,b");
  EXPECT_EQ(old.GetCommaText(u"c", u""), u"a,b");
  old.WriteString(u"d", u"[");
  EXPECT_EQ(old.GetCommaText(u"d", u""), u"[");
  old.Init(u"Old", file);
  EXPECT_EQ(old.GetIniFileName(), file);
  // The path is shared by all objects of the class, so it is reset before the temporary folder
  // goes away.
  WIN::CIniFileW::SetPath(u"");
}

TEST(ContractSettings, ScopedSection) {
  BTL::CIniStringStream ini;
  ini.setSection(u"Outer");
  try {
    BTL::CSetIniSection scope(&ini, u"Inner");
    EXPECT_EQ(ini.getSection(), u"Inner");
    // An empty name leaves the current section in place, and the outer scope still restores
    // "Outer" when the exception passes through.
    BTL::CSetIniSection same(&ini, u"");
    EXPECT_EQ(ini.getSection(), u"Inner");
    throw std::runtime_error("pass");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(ini.getSection(), u"Outer");
}

TEST(ContractSettings, ApplicationAndLanguage) {
  QxTest::InstallTree tree;
  tree.MakeDir("Suite/ProgramData/Product");
  tree.Write("Suite/ProgramData/Product/Application.ini",
             "[Application]\r\nUserDataPath=/data\r\nUserDataLocation=1C\r\nUserDataSubPath=Sub\r\n"
             "HomePageURL=h\r\nNewsURL=n\r\nForumURL=f\r\nSupportURL=s\r\nExtra=E\r\nExtraURL=e\r\n"
             "VendorEx=V\r\nVendorURL=v\r\n");
  // The constructor reads the file, so the tree has to be complete before this line.
  BTL::CApplicationIni read;
  struct Row {
    // The rows refer to the fields of read and do not copy them, so read must outlive the table.
    const UnicodeString& got;
    const char* want;
  } rows[] = {
      {read.UserDataPath, "/data"}, {read.UserDataSubPath, "Sub"}, {read.HomePageURL, "h"},
      {read.NewsURL, "n"},          {read.ForumURL, "f"},          {read.SupportURL, "s"},
      {read.Extra, "E"},            {read.ExtraURL, "e"},          {read.VendorEx, "V"},
      {read.VendorURL, "v"},
  };
  for (const Row& r : rows) EXPECT_EQ(r.got.ToUtf8(), r.want);
  // The value is read as hexadecimal: the text "1C" gives 28.
  EXPECT_EQ(read.UserDataLocation, 0x1C);
  BTL::CApplicationIni::Set(&read);
  EXPECT_EQ(&BTL::CApplicationIni::Get(), &read);
  // Set keeps the address of a local object, as the comparison above shows, so it has to be
  // withdrawn before read is destroyed.
  BTL::CApplicationIni::Set(nullptr);

  UnicodeString file = tree.tmp().ufile("Language.ini");
  // The file does not exist yet, so this is the default language.
  EXPECT_EQ(BTL::ReadLanguage(file), u"de");
  QxTest::WriteBytes(tree.tmp().file("Language.ini"), "[MAIN]\r\nLanguage=fr\r\n");
  EXPECT_EQ(BTL::ReadLanguage(file), u"fr");

  // Codes are matched without regard to case and a region suffix is ignored, so "en_gb" gives the
  // same value as "EN". Unknown codes give 0, which has an empty acronym.
  struct Lang {
    const char16_t* code;
    int value;
    const char* a3;
  } langs[] = {
      {u"de", 1, "ger"}, {u"EN", 2, "eng"}, {u"en_gb", 2, "eng"}, {u"NL", 3, "nld"}, {u"fr", 4, "fre"},
      {u"IT", 5, "ita"}, {u"es", 6, "spa"}, {u"HU", 7, "hun"},    {u"ro", 8, "rum"}, {u"xx", 9, "tlh"},
      {u"pl", 0, ""},    {u"", 0, ""},
  };
  for (const Lang& l : langs) {
    EXPECT_EQ(int(BTL::GetLanguage(l.code)), l.value) << U8(l.code);
    EXPECT_EQ(BTL::GetLanguageA3Acronym(BTL::ELanguage(l.value)).ToUtf8(), l.a3) << U8(l.code);
  }
  // 10 lies one past the last value of the table and must give an empty text as well.
  EXPECT_EQ(BTL::GetLanguageA3Acronym(BTL::ELanguage(10)), u"");
}

TEST(ContractStreams, FileStreamOpenAndSize) {
  QxTest::TempDir dir;
  UnicodeString name = dir.ufile("f.bin");
  // The same mode opens the file further down, so the exception here comes from the missing file
  // and not from the mode.
  EXPECT_THROW(BTL::CFileStream(name, 0x40), SU::Exception);
  {
    BTL::CFileStream out(name, System::Classes::fmCreate);
    // The inner block closes the new file before it is opened again for reading.
    out.getObject()->WriteBuffer("abc", 3);
  }
  BTL::CFileStream in(name, 0x40);
  EXPECT_EQ(in.getObject()->Size(), 3);
}

class ContractTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    Vcl::Forms::Application->SetTitle(u"Tester");
    ASSERT_TRUE(TVR_IDS::Load(QxTest::TextRepoFixtures(), u"en"));
  }
  void TearDown() override { TVR_IDS::Unload(); }
  Vcl::ScriptedUiDriver driver_;
  // Declared after driver_, so it is destroyed first and the driver is still alive until the scope
  // has ended.
  Vcl::ScopedUiDriver scope_{&driver_};
};

TEST_F(ContractTexts, RepositoryMessageBoxes) {
  // Queues the answer for the next box; without it the return value checked below would not be
  // determined by the test.
  driver_.Push(6);
  EXPECT_EQ(Ci18nRep::MessageBox1(u"ids_BTL", u"kIDS_ProgBarCancel", 4 | 32), 6);
  EXPECT_EQ(driver_.Log().back().text, u"Cancel");
  EXPECT_EQ(driver_.Log().back().caption, u"Tester");
  // The flags reach the driver unchanged: 4 | 32 = 36.
  EXPECT_EQ(driver_.Log().back().flags, 36);

  // The last argument fills the placeholder in the repository text.
  Ci18nRep::MessageBox1_VASect(u"ids_BTL", u"kIDS_FLD_FieldNotFound", 16, u"F1");
  EXPECT_EQ(driver_.Log().back().text, u"Field \"F1\" not found.");

  // MessageDlg takes a key but no section, so the section has to be chosen beforehand.
  _g_IDS->SetSect(u"ids_BTL");
  driver_.Push(Vcl::Controls::mrCancel);
  using namespace Vcl::Dialogs;
  EXPECT_EQ(Ci18nRep::MessageDlg(u"kIDS_ProgBarCancel", mtConfirmation, TMsgDlgButtons() << mbOK << mbCancel, 0),
            Vcl::Controls::mrCancel);
  EXPECT_EQ(driver_.Log().back().text, u"Cancel");
}

}  // namespace
