/*
 * Tests the string lists from construction and copying through editing, lookup and formatting to
 * comma text, file loading and the update guard. Small helpers build a list from literals and turn
 * its lines into UTF-8 strings, so that whole lists can be compared in one expectation. Many
 * lookups rely on the default comparison, which ignores case. Some calls go to the class's own
 * methods and others through the arrow to the platform list, and the two can treat duplicates
 * differently. The comma text tests change the global decimal separator and reset it afterwards.
 */
#include "base/Btl_str_stringlist.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/Utl_autoobj.h"
#include "testsupport/TestTemp.h"

namespace {

namespace SU = System::Sysutils;
using BTL::CAutoStringList;
using BTL::CSortedStringList;
using BTL::CStringList;
using System::UnicodeString;
using System::Classes::TStringList;
using V = std::vector<std::string>;

UnicodeString U(const char16_t* s) { return UnicodeString(s); }
// UTF-8 lets the expected values be ordinary narrow strings, also for characters beyond ASCII.
std::string S(const UnicodeString& s) { return s.ToUtf8(); }

V Lines(const BTL::MStringList& list) {
  V r;
  for (int i = 0; i < list.getCount(); ++i) r.push_back(S(list[i]));
  return r;
}

CStringList Of(std::initializer_list<const char16_t*> lines) {
  CStringList r;
  for (const char16_t* l : lines) r.Add(U(l));
  return r;
}

// Counts change notifications; its method is attached to a list as the OnChange handler.
struct Counter : System::TObject {
  int changes = 0;
  void Change(System::TObject*) { ++changes; }
};

// ---------------------------------------------------------------------------
// Construction and copies

TEST(StringLists, ConstructedFromCountsTextsAndCommaTexts) {
  EXPECT_EQ(Lines(CStringList(3)), (V{"", "", ""}));
  EXPECT_EQ(CStringList(0).getCount(), 0);
  // The blank after a comma is skipped, quotes protect the blank in "c d", two commas in a row
  // give an empty item, and a doubled quote inside quotes stands for one quote.
  EXPECT_EQ(Lines(CStringList(U(u"a, b,\"c d\",,\"x\"\"y\""))), (V{"a", "b", "c d", "", "x\"y"}));
  // CR LF, LF and CR each end a line, and the final CR does not add an empty one.
  EXPECT_EQ(Lines(CStringList(U(u"x\r\ny z\nlast\r"), true)), (V{"x", "y z", "last"}));
  // Read as comma text, line breaks and blanks separate items alike, so the same kind of input
  // falls into three items.
  EXPECT_EQ(Lines(CStringList(U(u"x\r\ny z"), false)), (V{"x", "y", "z"}));
  EXPECT_EQ(CStringList(U(u"")).getCount(), 0);

  const CStringList fresh;
  EXPECT_FALSE(fresh->Sorted());
  EXPECT_FALSE(fresh->CaseSensitive());
  EXPECT_EQ(fresh->Duplicates(), System::Classes::dupIgnore);
}

TEST(StringLists, CopiesKeepLinesSortedAndDuplicates) {
  CStringList sorted = Of({u"c", u"a"});
  // Switching sorting on also orders the lines already present, so "c", "a" becomes "a", "c".
  sorted->SetSorted(true);
  sorted->SetDuplicates(System::Classes::dupError);
  const CStringList copy(sorted);
  EXPECT_TRUE(copy->Sorted());
  EXPECT_EQ(copy->Duplicates(), System::Classes::dupError);
  EXPECT_EQ(Lines(copy), (V{"a", "c"}));
  EXPECT_NE(copy.getObject(), sorted.getObject());

  CStringList target = Of({u"z"});
  TStringList* own = target.getObject();
  target = sorted;
  // Assignment refills the target's own list; its pointer must not change.
  EXPECT_EQ(target.getObject(), own);
  EXPECT_TRUE(target->Sorted());
  EXPECT_EQ(Lines(target), (V{"a", "c"}));
  // The const reference names the same object, so this is a self-assignment and must leave the
  // lines alone.
  target = std::as_const(target);
  EXPECT_EQ(Lines(target), (V{"a", "c"}));

  // dupAccept differs from the default dupIgnore, so the checks below show that the rule is really
  // copied.
  CSortedStringList set(System::Classes::dupAccept);
  set.Add(u"b");
  set.Add(u"a");
  const CSortedStringList setCopy(set);
  EXPECT_TRUE(setCopy->Sorted());
  EXPECT_EQ(setCopy->Duplicates(), System::Classes::dupAccept);
  CSortedStringList assigned;
  assigned = set;
  EXPECT_EQ(assigned->Duplicates(), System::Classes::dupAccept);
  EXPECT_EQ(Lines(assigned), (V{"a", "b"}));
}

TEST(StringLists, AutoListsAreCountedPerObject) {
  UTL::GAutoPtr<CAutoStringList> shared(new CAutoStringList);
  shared->Add(u"one");
  UTL::GAutoPtr<CAutoStringList> second(shared);
  EXPECT_EQ(shared->getRefCount(), 2);
  CAutoStringList* copy = new CAutoStringList(*shared);
  // No holder has taken the copy yet; the GAutoPtr created below raises its count to 1.
  EXPECT_EQ(copy->getRefCount(), 0);
  EXPECT_EQ(Lines(*copy), (V{"one"}));
  UTL::GAutoPtr<CAutoStringList> third(copy);
  (*shared->getObject()).Add(u"two");
  *copy = *shared;
  // Assigning the contents of an object with two holders must not bring over its count.
  EXPECT_EQ(copy->getRefCount(), 1);
  EXPECT_EQ(Lines(*copy), (V{"one", "two"}));
}

// ---------------------------------------------------------------------------
// Helpers

TEST(StringLists, AddsAndEditsLines) {
  CStringList list;
  // The list is empty here, so the comma text is set directly; the next call, on a list with a
  // line, takes the appending path.
  list.AddCommaText(u"a,b");
  EXPECT_EQ(Lines(list), (V{"a", "b"}));
  CStringList x = Of({u"x"});
  x.AddCommaText(u"a,b");
  EXPECT_EQ(Lines(x), (V{"x", "a", "b"}));
  x << u"c" << u"d";
  x.AddStrings(System::TStringDynArray{UnicodeString(u"e")});
  EXPECT_EQ(Lines(x), (V{"x", "a", "b", "c", "d", "e"}));
  x.SetStrings(System::TStringDynArray{UnicodeString(u"only")});
  EXPECT_EQ(Lines(x), (V{"only"}));
  x.AddStrings(Of({u"p", u"q"}).getObject());
  // The cast selects the TStrings overload, where a null pointer adds nothing.
  x.AddStrings(static_cast<System::Classes::TStrings*>(nullptr));
  EXPECT_EQ(S(x.GetDelimitedText(u"; ")), "only; p; q");
  EXPECT_EQ(S(CStringList().GetDelimitedText(u"; ")), "");

  CStringList empty;
  empty.AppendToLastLine(u"x");
  EXPECT_EQ(Lines(empty), (V{"x"}));
  CStringList ab = Of({u"a", u"b"});
  ab.AppendToLastLine(u"x");
  EXPECT_EQ(Lines(ab), (V{"a", "bx"}));

  CStringList lines = Of({u" a\t", u"b"});
  // Trimming has to come first, or the blanks would end up inside the brackets: " a\t" becomes
  // "a", then "<a", then "<a>".
  lines.TrimEachLine();
  lines.InsertPrefixToEachLine(u"<");
  lines.AppendSuffixToEachLine(u">");
  EXPECT_EQ(Lines(lines), (V{"<a>", "<b>"}));
}

TEST(StringLists, DeletesByPositionAndText) {
  CStringList abc = Of({u"a", u"b", u"c"});
  abc.DeleteAt(1, 5);
  EXPECT_EQ(Lines(abc), (V{"a"}));
  // An index beyond the last line deletes nothing.
  abc.DeleteAt(3, 1);
  EXPECT_EQ(Lines(abc), (V{"a"}));
  abc.DeleteLast();
  // The first call removed the last remaining line, so this one meets an empty list and must do
  // nothing.
  abc.DeleteLast();
  EXPECT_EQ(abc.getCount(), 0);

  for (auto [index, kept] : std::vector<std::pair<int, V>>{
           {0, {}}, {2, {"a", "b"}}, {3, {"a", "b", "c"}}, {9, {"a", "b", "c"}}, {-1, {}}}) {
    CStringList l = Of({u"a", u"b", u"c"});
    l.DeleteAllAt(index);
    EXPECT_EQ(Lines(l), kept) << index;
  }

  CStringList mixed = Of({u"A", u"b", u"a"});
  // Case is ignored, so the first match for "a" is the "A" at index 0 and the lower-case line
  // stays.
  mixed.RemoveFirst(u"a");
  EXPECT_EQ(Lines(mixed), (V{"b", "a"}));
  CStringList all = Of({u"A", u"b", u"a"});
  Counter counter;
  // Attached after the list is filled, so only the removal is counted.
  all->SetOnChange(System::Classes::TNotifyEvent(&counter, &Counter::Change));
  all.RemoveAll(u"a");
  EXPECT_EQ(Lines(all), (V{"b"}));
  EXPECT_EQ(counter.changes, 1);  // one update for the whole removal

  CSortedStringList sorted(System::Classes::dupAccept);
  for (const char16_t* t : {u"b", u"a", u"c"}) sorted->Add(t);
  // Goes straight to the platform list, past the class's own Add, which would have found "a" and
  // skipped "A". With both present, "c" moves to index 3.
  sorted->Add(u"A");
  EXPECT_EQ(sorted.IndexOf(u"C"), 3);
  sorted.RemoveAll(u"a");
  EXPECT_EQ(Lines(sorted), (V{"b", "c"}));
  EXPECT_EQ(sorted.IndexOf(u"a"), -1);

  CStringList caseSensitive = Of({u"A", u"a"});
  // The search now passes over "A" at index 0 and finds the exact match at 1.
  caseSensitive->SetCaseSensitive(true);
  EXPECT_EQ(caseSensitive.IndexOf(u"a"), 1);
}

TEST(StringLists, KeysValuesAndMembership) {
  const CStringList kv = Of({u"plain", u"=v", u"k=v=w", u"k="});
  // Expected key and value per line: no "=", nothing before it, two of them where the first one
  // splits, and nothing after it.
  const std::pair<const char*, const char*> parts[] = {{"", ""}, {"", "v"}, {"k", "v=w"}, {"k", ""}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(S(kv.GetKeyOf(i)), parts[i].first) << i;
    EXPECT_EQ(S(kv.GetValueOf(i)), parts[i].second) << i;
  }
  EXPECT_THROW(kv.GetKeyOf(4), System::Classes::EStringListError);
  EXPECT_THROW(kv.GetValueOf(-1), System::Classes::EStringListError);

  const CStringList abc = Of({u"a", u"B", u"c"});
  EXPECT_TRUE(abc.ContainsAll(CStringList().getObject()));
  // Empty comma text has no items, so there is nothing that could be missing.
  EXPECT_TRUE(abc.ContainsAll(U(u"")));
  EXPECT_TRUE(abc.ContainsAll(U(u"b,A")));
  EXPECT_FALSE(abc.ContainsAll(U(u"a,d")));
  EXPECT_TRUE(abc.Equals(Of({u"a", u"B", u"c"})));
  // Equals tells "B" from "b", although the lookups above ignore case.
  EXPECT_FALSE(abc.Equals(Of({u"a", u"b", u"c"}).getObject()));

  CSortedStringList set(System::Classes::dupAccept);
  set.Add(u"x");
  // Ignored in spite of dupAccept, because the class's Add looks for an equal line first.
  set.Add(u"x");
  set.Add(u"a");
  EXPECT_EQ(Lines(set), (V{"a", "x"}));
  EXPECT_EQ(set.Find(u"X"), 1);
  EXPECT_EQ(set.Find(u"m"), -1);
  EXPECT_TRUE(set.Contains(u"A"));
  EXPECT_TRUE(set.Contains(Of({u"x", u"a"}).getObject()));
  EXPECT_FALSE(set.Contains(Of({u"x", u"q"}).getObject()));
  EXPECT_FALSE(set.Delete(u"m"));
  EXPECT_TRUE(set.Delete(u"a"));
  EXPECT_EQ(Lines(set), (V{"x"}));
  // Lines added through the platform follow the Duplicates rule.
  CSortedStringList strict(System::Classes::dupError);
  // The operator comes from the shared helpers and uses the platform's Add, so the second "x"
  // raises under dupError. The class's own Add below skips it quietly.
  strict << u"x";
  EXPECT_THROW(strict << u"x", System::Classes::EStringListError);
  strict.Add(u"x");
  EXPECT_EQ(strict.getCount(), 1);
}

TEST(StringLists, FormattedLines) {
  CStringList list;
  // Byte 0xE4 in the 8-bit format is read in the ANSI code page and becomes one character of the
  // line.
  list.Add_VA("%d-%s \xe4", 7, "ab");
  // The width 5 pads "1.50" with one blank on the left.
  list.Add_VA(u"%s=%5.2f", u"\u20ac", 1.5);
  // Without arguments the formatter receives a null argument list and a count of 0.
  list.Add_VA("plain");
  const std::string longText(10000, 'y');
  list.Add_VA("%s!", longText.c_str());
  EXPECT_EQ(S(list[0]), "7-ab \u00e4");
  EXPECT_EQ(S(list[1]), "\u20ac= 1.50");
  EXPECT_EQ(S(list[2]), "plain");
  EXPECT_EQ(list[3].Length(), 10001);
  list.Set_VA(2, "%03d", 5);
  list.Set_VA(0, u"%ls", u"w");
  EXPECT_EQ(S(list[2]), "005");
  EXPECT_EQ(S(list[0]), "w");
  EXPECT_THROW(list.Set_VA(9, "%d", 1), System::Classes::EStringListError);

  TStringList foreign;
  // The helper does not own the list. It is declared after it and so is destroyed first, which
  // keeps its pointer valid throughout.
  BTL::CStringListHelper helper(&foreign);
  helper << u"h";
  helper.Add_VA("%u", 3u);
  EXPECT_EQ(Lines(helper), (V{"h", "3"}));
  EXPECT_EQ(foreign.Count(), 2);
}

// ---------------------------------------------------------------------------
// Comma text under both decimal separators

struct CommaTexts : testing::Test {
  // Restores the global separator so that other tests do not run with a decimal comma.
  void TearDown() override { SU::ResetFormatSettings(); }
};

TEST_F(CommaTexts, RoundTripsOfNumbersAndAwkwardItems) {
  for (System::WideChar sep : {u',', u'.'}) {
    SU::FormatSettings.DecimalSeparator = sep;
    SCOPED_TRACE(sep == u',' ? "decimal comma" : "decimal point");
    CStringList list;
    for (double v : {1.5, -0.25, 1e20, 3.0}) list.Add(SU::FloatToStr(v));
    // Each item has something the comma text must protect or keep: emptiness, outer blanks,
    // quotes, a comma, a tab, characters beyond ASCII or a lone "=".
    for (const char16_t* t : {u"", u" lead", u"trail ", u"a\"b", u"x,y", u"tab\there", u"\u00e4\u20ac", u"=", u"\"\""})
      list.Add(U(t));
    const UnicodeString text = list.getCommaText();
    // With a decimal comma, "1,5" contains the item separator and must be quoted, while 1E2... has
    // no comma and stays bare. With a decimal point none of these numbers needs quotes.
    if (sep == u',')
      EXPECT_EQ(S(text).substr(0, 17), "\"1,5\",\"-0,25\",1E2");
    else
      EXPECT_EQ(S(text).substr(0, 13), "1.5,-0.25,1E2");
    const CStringList back(text);
    EXPECT_EQ(Lines(back), Lines(list));
    CStringList set;
    set.setCommaText(text);
    EXPECT_TRUE(set.Equals(list));
    // The separator is still the one used for writing, so the text reads back as the same number.
    EXPECT_EQ(SU::StrToFloat(back[0]), 1.5);
  }
  // A single empty item and no item.
  EXPECT_EQ(S(CStringList(1).getCommaText()), "\"\"");
  EXPECT_EQ(CStringList(U(u"\"\"")).getCount(), 1);
  EXPECT_EQ(S(CStringList().GetCommaText()), "");
}

// ---------------------------------------------------------------------------
// Files

TEST(StringLists, LoadsFilesWithAnyLineEnd) {
  QxTest::TempDir dir;
  QxTest::WriteBytes(dir.file("mixed.txt"), "one\r\ntwo\nthree\rgr\xfc\xdf\r\n");
  CStringList list = Of({u"old"});
  // Loading replaces the old line. Bytes 0xFC and 0xDF are decoded in the ANSI code page, and the
  // three kinds of line end may be mixed in one file.
  list.LoadFromFile(dir.ufile("mixed.txt"));
  EXPECT_EQ(Lines(list), (V{"one", "two", "three", "gr\u00fc\u00df"}));

  QxTest::WriteBytes(dir.file("utf8.txt"), "a\xc3\xa4\nb");
  // Read as ANSI, the bytes C3 A4 would give two characters; the encoding passed here makes them
  // one.
  list.LoadFromFile(dir.ufile("utf8.txt"), SU::TEncoding::UTF8());
  EXPECT_EQ(Lines(list), (V{"a\u00e4", "b"}));

  EXPECT_THROW(list.LoadFromFile(dir.ufile("missing.txt")), System::Classes::EFOpenError);
}

TEST(StringLists, UpdateGuardNests) {
  TStringList list;
  {
    BTL::CStringsUpdate outer(&list);
    BTL::CStringsUpdate inner(&list);
    // Guards on the same list add up, and each takes off its own count when the block ends.
    EXPECT_EQ(list.UpdateCount(), 2);
  }
  EXPECT_EQ(list.UpdateCount(), 0);
  // A guard without a list must do nothing, both here and when it is destroyed.
  BTL::CStringsUpdate none(nullptr);
}

}  // namespace
