/*
 * Fixes the behaviour of string lists in memory: splitting and joining delimited text and lines,
 * sorted and unsorted lists, attached objects, name and value pairs, change events and copying
 * between lists. Many tests run a table of cases, each turning a text into items or items into a
 * text, and compare the items as UTF-8. The last part covers splitting text into tokens and a
 * small list class of its own, which shows what the base class builds from a few overridden
 * members. Integers cast to object pointers serve as tags in lists that do not own their objects,
 * so they are not dereferenced.
 */
#include "platform/rtl/Rtl_strings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace System;
using namespace System::Classes;

namespace {

std::string U8(const UnicodeString& s) { return s.ToUtf8(); }

std::vector<std::string> Items(const TStrings& l) {
  std::vector<std::string> out;
  for (int i = 0; i < l.Count(); ++i) out.push_back(U8(l.Strings(i)));
  return out;
}

using V = std::vector<std::string>;

// Counts live instances to see which objects a list frees.
class TCounted : public TObject {
  PLATFORM_CLASS(TCounted, TObject, "TCounted")
 public:
  explicit TCounted(int* live) : live_(live) { ++*live_; }
  ~TCounted() override { --*live_; }

 private:
  // Points to a counter in the test. It must outlive the list as well, because the list's
  // destructor may still delete objects and so write to it.
  int* live_;
};

// Records the change events of a list.
struct EventLog {
  // One character per event in the order they arrive, so "<>" is one complete change and "<" one
  // that is still open.
  std::string log;
  void Changing(TObject*) { log += "<"; }
  void Change(TObject*) { log += ">"; }
};

}  // namespace

// An empty item and no item are different results: empty or blank text gives none, while a quoted
// empty string gives one. A delimiter at the very end adds an empty item, but "a, " does not,
// since a blank follows the comma. The literal holding \x01 is split before "c", because "c" is a
// hex digit and would become part of the escape.
TEST(CommaText, ReadTable) {
  struct Case {
    const char16_t* text;
    V items;
  } cases[] = {
      {u"a,b,c", {"a", "b", "c"}},
      {u"a b", {"a", "b"}},                  // blanks separate outside quotes
      {u"a\tb\x01" u"c", {"a", "b", "c"}},   // so do other controls
      {u"a , b", {"a", "b"}},                // blanks after an item skipped
      {u"  \t a,b", {"a", "b"}},             // leading blanks skipped
      {u"\"a b\",c", {"a b", "c"}},          // quoted item keeps blanks
      {u"\"a,b\"", {"a,b"}},                 // and the delimiter
      {u"\"say \"\"hi\"\"\"", {"say \"hi\""}},  // doubled quote = one quote
      {u"\"abc", {"abc"}},                   // unterminated: rest of the text
      {u"\"ab\"cd", {"ab", "cd"}},           // text after the closing quote starts a new item
      {u",a", {"", "a"}},
      {u"a,,b", {"a", "", "b"}},
      {u"a,", {"a", ""}},
      {u"a, ", {"a"}},
      {u",", {"", ""}},
      {u"", {}},
      {u"   ", {}},
      {u"\"\"", {""}},
      {u"\"\",\"\"", {"", ""}},
  };
  for (const Case& c : cases) {
    TStringList l;
    l.SetCommaText(c.text);
    EXPECT_EQ(Items(l), c.items) << U8(c.text);
  }
}

// A single empty item has to be written as two quotes, because empty text reads back as no items.
// Two empty items need no quotes, as the comma alone already stands for both. A tab is quoted
// because the reader would split at it.
TEST(CommaText, WriteTable) {
  struct Case {
    V items;
    const char* text;
  } cases[] = {
      {{"a", "b", "c"}, "a,b,c"},
      {{"a b", "c"}, "\"a b\",c"},
      {{"a,b"}, "\"a,b\""},
      {{"say \"hi\""}, "\"say \"\"hi\"\"\""},
      {{"tab\there"}, "\"tab\there\""},
      {{"a", "", "b"}, "a,,b"},
      {{"", "a"}, ",a"},
      {{"a", ""}, "a,"},
      {{}, ""},
      {{""}, "\"\""},
      {{"", ""}, ","},
      {{"x;y"}, "x;y"},  // other delimiters are plain text
  };
  for (const Case& c : cases) {
    TStringList l;
    for (const std::string& s : c.items) l.Add(UnicodeString(s.c_str()));
    EXPECT_EQ(U8(l.CommaText()), c.text);
    // What is written reads back to the same items.
    TStringList back;
    back.SetCommaText(l.CommaText());
    EXPECT_EQ(Items(back), c.items) << c.text;
  }
}

// The comma text has its own fixed rules. If the three settings below applied, "a b,'c'" would
// contain no delimiter and come back as one item; instead it splits at the blank and the comma,
// and the single quotes are plain text.
TEST(CommaText, IgnoresTheListDelimiterSettings) {
  TStringList l;
  l.SetDelimiter(u';');
  l.SetQuoteChar(u'\'');
  l.SetStrictDelimiter(true);
  l.SetCommaText(u"a b,'c'");
  EXPECT_EQ(Items(l), (V{"a", "b", "'c'"}));
  EXPECT_EQ(U8(l.CommaText()), "a,b,'c'");
}

TEST(DelimitedText, OtherDelimiterAndQuote) {
  TStringList l;
  l.SetDelimiter(u';');
  // The quote character is still the double quote here, so the single quotes protect nothing and
  // 'x;y' is cut at the semicolon.
  l.SetDelimitedText(u"a;b c;'x;y'");
  EXPECT_EQ(Items(l), (V{"a", "b", "c", "'x", "y'"}));  // blanks still split

  l.SetQuoteChar(u'\'');
  // With the single quote set, the semicolon inside the quotes is text and the doubled quote
  // stands for one, so 'it''s' becomes it's. Writing the items gives the same text again.
  l.SetDelimitedText(u"a;'x;y';'it''s'");
  EXPECT_EQ(Items(l), (V{"a", "x;y", "it's"}));
  EXPECT_EQ(U8(l.DelimitedText()), "a;'x;y';'it''s'");

  l.Clear();
  l.Add(u"a,b");  // the comma is no delimiter here
  l.Add(u"c d");
  EXPECT_EQ(U8(l.DelimitedText()), "a,b;'c d'");
}

// In strict mode only the delimiter separates, so blanks stay in the items, even at their ends.
// Quotes at the start of an item still work, and a delimiter at the end still adds an empty item.
TEST(DelimitedText, StrictDelimiter) {
  TStringList l;
  l.SetStrictDelimiter(true);
  struct Case {
    const char16_t* text;
    V items;
  } cases[] = {
      {u"a b,c", {"a b", "c"}},
      {u" a , b ", {" a ", " b "}},
      {u"a,", {"a", ""}},
      {u",a", {"", "a"}},
      {u"\"x,y\",z", {"x,y", "z"}},
  };
  for (const Case& c : cases) {
    // One list serves all the cases, so the assignment must also drop the items of the case
    // before.
    l.SetDelimitedText(c.text);
    EXPECT_EQ(Items(l), c.items) << U8(c.text);
  }
  l.Clear();
  l.Add(u"a b");
  l.Add(u"c,d");
  EXPECT_EQ(U8(l.DelimitedText()), "a b,\"c,d\"");  // blanks are not quoted
}

// CR LF counts as one break, and so does a CR or an LF on its own. "a\r\r\nb" is therefore a lone
// CR followed by CR LF, with an empty line between them. Text that is just one break gives one
// empty item, whereas empty text gives none.
TEST(TextProperty, SetSplitsAtAnyLineBreak) {
  struct Case {
    const char16_t* text;
    V items;
  } cases[] = {
      {u"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {u"a\r\n", {"a"}},  // a final break adds no empty line
      {u"a\n\n", {"a", ""}},
      {u"\r\n", {""}},
      {u"", {}},
      {u"a\n\rb", {"a", "", "b"}},  // LF CR is two breaks
      {u"a\r\r\nb", {"a", "", "b"}},
      {u" x \r\n", {" x "}},
  };
  for (const Case& c : cases) {
    TStringList l;
    l.SetText(c.text);
    EXPECT_EQ(Items(l), c.items) << U8(c.text);
  }
}

// The break after the last line lets an empty last item survive a round trip, as the reader takes
// a final break as the end of a line and not as the start of a new one.
TEST(TextProperty, GetEndsEveryLineWithCrLf) {
  TStringList l;
  EXPECT_EQ(U8(l.Text()), "");
  l.Add(u"a");
  l.Add(u"");
  l.Add(u"b");
  EXPECT_EQ(U8(l.Text()), "a\r\n\r\nb\r\n");
}

TEST(StringList, IndexErrors) {
  TStringList l;
  l.Add(u"a");
  // Turns the outcome of a call into text. A call that does not throw yields "no error", so a
  // missing exception fails the comparison instead of passing unnoticed.
  auto message = [](auto f) {
    try {
      f();
    } catch (EStringListError& e) {
      return U8(e.Message);
    }
    return std::string("no error");
  };
  EXPECT_EQ(message([&] { l.Strings(1); }), "List index out of bounds (1)");
  EXPECT_EQ(message([&] { l.Strings(-1); }), "List index out of bounds (-1)");
  EXPECT_EQ(message([&] { l.SetStrings(3, u"x"); }), "List index out of bounds (3)");
  EXPECT_EQ(message([&] { l.Delete(1); }), "List index out of bounds (1)");
  EXPECT_EQ(message([&] { l.Objects(2); }), "List index out of bounds (2)");
  EXPECT_EQ(message([&] { l.Insert(2, u"x"); }), "List index out of bounds (2)");
  l.Insert(1, u"end");  // Count itself is a valid insert position
  l.Insert(0, u"start");
  EXPECT_EQ(Items(l), (V{"start", "a", "end"}));
}

TEST(StringList, Defaults) {
  TStringList l;
  EXPECT_FALSE(l.Sorted());
  EXPECT_FALSE(l.CaseSensitive());
  EXPECT_EQ(l.Duplicates(), dupIgnore);
  EXPECT_FALSE(l.OwnsObjects());
  EXPECT_TRUE(l.WriteBOM());
  // Null stands for no encoding so far; a load from a file sets it.
  EXPECT_EQ(l.Encoding(), nullptr);
  EXPECT_EQ(l.NameValueSeparator(), u'=');
  EXPECT_EQ(l.Delimiter(), u',');
  EXPECT_EQ(l.QuoteChar(), u'"');
  // Unsorted: duplicates go in, IndexOf ignores case.
  l.Add(u"Beta");
  l.Add(u"beta");
  EXPECT_EQ(l.Count(), 2);
  EXPECT_EQ(l.IndexOf(u"BETA"), 0);
  EXPECT_EQ(l.IndexOf(u"gamma"), -1);
}

TEST(StringList, SortedAddFindAndDuplicates) {
  TStringList l;
  for (const char16_t* s : {u"pear", u"Apple", u"fig", u"banana"}) l.Add(s);
  // Switching Sorted on puts the existing items in order at once; later calls to Add depend on
  // that order to find their place.
  l.SetSorted(true);
  EXPECT_EQ(Items(l), (V{"Apple", "banana", "fig", "pear"}));
  EXPECT_EQ(l.Add(u"cherry"), 2);  // inserted in order
  int index = -1;
  EXPECT_TRUE(l.Find(u"FIG", index));
  EXPECT_EQ(index, 3);
  // A failed Find still sets index, to the position that would keep the order: "date" belongs
  // before "fig" at 3, and "zz" after the last item, at Count.
  EXPECT_FALSE(l.Find(u"date", index));
  EXPECT_EQ(index, 3);  // where it would go
  EXPECT_FALSE(l.Find(u"zz", index));
  EXPECT_EQ(index, l.Count());
  EXPECT_EQ(l.IndexOf(u"apple"), 0);
  EXPECT_EQ(l.IndexOf(u"date"), -1);

  // dupIgnore: Add returns the existing index and adds nothing.
  EXPECT_EQ(l.Add(u"BANANA"), 1);
  EXPECT_EQ(l.Count(), 5);

  l.SetDuplicates(dupAccept);
  l.Add(u"Banana");
  EXPECT_EQ(l.Count(), 6);
  // "banana" and "Banana" are equal here and their order is left open, so the first letter is cut
  // off before comparing.
  EXPECT_EQ(U8(l.Strings(1)).substr(1), "anana");
  EXPECT_EQ(U8(l.Strings(2)).substr(1), "anana");

  // The two equal items already in the list are left alone; the setting affects only later
  // additions. The refused "fig" leaves the count at 6.
  l.SetDuplicates(dupError);
  EXPECT_THROW(l.Add(u"fig"), EStringListError);
  EXPECT_EQ(l.Count(), 6);
  EXPECT_NO_THROW(l.Add(u"kiwi"));

  // Positional writes break the order and are refused.
  EXPECT_THROW(l.Insert(0, u"a"), EStringListError);
  // Index 0 would even be the right place for "a", ahead of "Apple", yet the call is refused.
  EXPECT_THROW(l.InsertObject(0, u"a", nullptr), EStringListError);
  EXPECT_THROW(l.SetStrings(0, u"a"), EStringListError);
}

// Looking for duplicates belongs to the sorted Add. An unsorted list accepts a second "a" even
// with dupError set.
TEST(StringList, DuplicatesOnlyMatterWhenSorted) {
  TStringList l;
  l.SetDuplicates(dupError);
  l.Add(u"a");
  EXPECT_NO_THROW(l.Add(u"a"));
  EXPECT_EQ(l.Count(), 2);
  int index = -1;
  EXPECT_TRUE(l.Find(u"A", index));  // unsorted Find searches linearly
  EXPECT_EQ(index, 0);
}

TEST(StringList, CaseSensitiveSwitch) {
  TStringList l;
  l.SetSorted(true);
  l.Add(u"b");
  l.Add(u"B");  // dupIgnore, case ignored: same item
  EXPECT_EQ(l.Count(), 1);
  // From here "b" and "B" are different items, so the Add that was ignored above now goes through.
  // The list must keep its order in step with the new comparison, or the lookups below would miss
  // items.
  l.SetCaseSensitive(true);
  l.Add(u"B");
  EXPECT_EQ(l.Count(), 2);
  EXPECT_EQ(l.IndexOf(u"B"), l.IndexOf(u"B"));
  EXPECT_GE(l.IndexOf(u"b"), 0);
  EXPECT_NE(l.IndexOf(u"b"), l.IndexOf(u"B"));
  EXPECT_EQ(l.IndexOf(u"c"), -1);

  TStringList u;
  u.Add(u"x");
  u.SetCaseSensitive(true);
  EXPECT_EQ(u.IndexOf(u"X"), -1);
  EXPECT_EQ(u.IndexOfName(u"X"), -1);
  u.SetCaseSensitive(false);
  EXPECT_EQ(u.IndexOf(u"X"), 0);
}

// By code unit "äb" would come last, since U+00E4 is greater than any ASCII letter. The collation
// treats "ä" like "a" at first, which puts it between "aa" and "ac".
TEST(StringList, OrderFollowsTheCollation) {
  TStringList l;
  for (const char16_t* s : {u"\u00e4b", u"ac", u"B", u"aa", u"b"}) l.Add(s);
  l.Sort();
  // "ä" sorts with "a"; "B" and "b" are equal ignoring case and keep their order.
  EXPECT_EQ(Items(l), (V{"aa", "\u00e4b", "ac", "B", "b"}));
  l.SetSorted(true);
  l.SetCaseSensitive(true);  // sorted again, lower case first
  EXPECT_EQ(Items(l), (V{"aa", "\u00e4b", "ac", "b", "B"}));
  // Found only if the switch to case-sensitive really sorted the list again, because the lookup
  // and the order must use the same comparison.
  EXPECT_EQ(l.IndexOf(u"B"), 4);
  EXPECT_EQ(l.IndexOf(u"\u00c4B"), -1);
  l.SetCaseSensitive(false);
  EXPECT_EQ(l.IndexOf(u"\u00c4B"), 1);  // the full case map, not ASCII only
}

// Sort compares text, so "100" comes before "9". The custom function turns the items into numbers
// and gets 9 before 10.
TEST(StringList, SortAndCustomSort) {
  TStringList l;
  for (const char16_t* s : {u"10", u"9", u"100", u"1"}) l.Add(s);
  l.Sort();
  EXPECT_EQ(Items(l), (V{"1", "10", "100", "9"}));
  EXPECT_FALSE(l.Sorted());  // Sort does not make the list sorted
  // The callback receives two indexes, not strings, and reads the items through the list. The
  // indexes must therefore keep naming the same strings while the sort runs.
  l.CustomSort([](TStringList* list, int a, int b) {
    return list->Strings(a).ToInt() - list->Strings(b).ToInt();
  });
  EXPECT_EQ(Items(l), (V{"1", "9", "10", "100"}));
  // A compare function that is no order at all must not break the list.
  l.CustomSort([](TStringList*, int, int) { return -1; });
  // The function above claims both a < b and b < a, which std::sort would answer with undefined
  // behaviour. No order can be expected from it, so just the number of items is checked.
  EXPECT_EQ(l.Count(), 4);
}

TEST(StringList, ObjectsArePointerSized) {
  TStringList l;
  // Needs more than 32 bits, so an object stored in a 32-bit integer on the way would come back
  // changed.
  const NativeInt big = NativeInt(0x123456789ABCLL);
  l.AddObject(u"a", reinterpret_cast<TObject*>(big));
  l.AddObject(u"b", reinterpret_cast<TObject*>(NativeInt(-1)));
  EXPECT_EQ(reinterpret_cast<NativeInt>(l.Objects(0)), big);
  EXPECT_EQ(reinterpret_cast<NativeInt>(l.Objects(1)), -1);
  EXPECT_EQ(l.IndexOfObject(reinterpret_cast<TObject*>(NativeInt(-1))), 1);
  // Both items have an object, so there is no null to find.
  EXPECT_EQ(l.IndexOfObject(nullptr), -1);
  // Exchange and Move must carry the object along with its text; the checks below look at both.
  l.Exchange(0, 1);
  EXPECT_EQ(U8(l.Strings(0)), "b");
  EXPECT_EQ(reinterpret_cast<NativeInt>(l.Objects(0)), -1);
  l.Move(0, 1);
  EXPECT_EQ(U8(l.Strings(1)), "b");
  EXPECT_EQ(reinterpret_cast<NativeInt>(l.Objects(1)), -1);
}

TEST(StringList, OwnsObjectsFreesOnDeleteClearAndDestruction) {
  int live = 0;
  {
    // The constructor argument turns ownership on.
    TStringList l(true);
    for (int i = 0; i < 4; ++i) l.AddObject(UnicodeString(i), new TCounted(&live));
    EXPECT_EQ(live, 4);
    l.Delete(0);
    EXPECT_EQ(live, 3);
    l.Move(0, 2);      // moving keeps the objects
    l.Exchange(0, 1);  // and so does exchanging
    // Replacing the text leaves the object in place, so nothing is freed and the count stays at 3.
    l.SetStrings(0, u"renamed");
    EXPECT_EQ(live, 3);
    l.Clear();
    EXPECT_EQ(live, 0);
    l.AddObject(u"x", new TCounted(&live));
    // An owning list may also hold items without an object. This one and "x" are still in the list
    // when the block ends, so its destructor has to cope with both.
    l.AddObject(u"y", nullptr);
  }
  EXPECT_EQ(live, 0);
  {
    TStringList l;  // not owning
    // Lives on the stack, so deleting it through the list would be an error; live has to stay at 1
    // after Clear.
    TCounted keep(&live);
    l.AddObject(u"x", &keep);
    l.Clear();
    EXPECT_EQ(live, 1);
  }
}

TEST(StringList, NamesAndValues) {
  TStringList l;
  l.SetText(u"Host=alpha\r\nPort=4711\r\nplain\r\n=lead\r\nEq=a=b");
  EXPECT_EQ(U8(l.Names(0)), "Host");
  // "plain" has no separator and "=lead" has nothing before it, so both names are empty. Their
  // values tell them apart: the first has none, the second is "lead".
  EXPECT_EQ(U8(l.Names(2)), "");
  EXPECT_EQ(U8(l.Names(3)), "");
  EXPECT_EQ(U8(l.Values(u"port")), "4711");  // ignores case
  EXPECT_EQ(U8(l.Values(u"Eq")), "a=b");      // the first separator splits
  EXPECT_EQ(U8(l.Values(u"missing")), "");
  EXPECT_EQ(U8(l.ValueFromIndex(1)), "4711");
  EXPECT_EQ(U8(l.ValueFromIndex(2)), "");  // no separator, no value
  EXPECT_EQ(U8(l.ValueFromIndex(3)), "lead");
  EXPECT_EQ(l.IndexOfName(u"HOST"), 0);
  EXPECT_EQ(l.IndexOfName(u"plain"), -1);

  // An existing name has its line rewritten in place and keeps the spelling given here; a new name
  // is appended, as the next call shows.
  l.SetValues(u"Port", u"80");
  EXPECT_EQ(U8(l.Strings(1)), "Port=80");
  l.SetValues(u"New", u"1");
  EXPECT_EQ(U8(l.Strings(l.Count() - 1)), "New=1");
  int before = l.Count();
  l.SetValues(u"host", u"");  // an empty value deletes the line
  EXPECT_EQ(l.Count(), before - 1);
  EXPECT_EQ(l.IndexOfName(u"Host"), -1);
  // Deleting a name that is not there must not add a line "absent=".
  l.SetValues(u"absent", u"");
  EXPECT_EQ(l.Count(), before - 1);

  // "Host" is gone, so "Port" has moved up to index 0. Only the part after the separator is
  // replaced.
  l.SetValueFromIndex(0, u"81");
  EXPECT_EQ(U8(l.Strings(0)), "Port=81");

  // The separator is used when a line is read, so changing it does not alter the stored lines, but
  // it does change how they split.
  l.SetNameValueSeparator(u':');
  l.Add(u"Key:v");
  EXPECT_EQ(U8(l.Values(u"key")), "v");
}

TEST(StringList, ChangeEventsOncePerOutermostUpdate) {
  EventLog log;
  TStringList l;
  l.SetOnChange(TNotifyEvent(&log, &EventLog::Change));
  l.SetOnChanging(MakeClosure(&log, &EventLog::Changing));
  l.Add(u"a");
  EXPECT_EQ(log.log, "<>");
  log.log.clear();
  l.BeginUpdate();
  l.BeginUpdate();
  l.Add(u"b");
  l.Delete(0);
  l.EndUpdate();
  // The inner EndUpdate must stay silent. Two edits have been made by now, yet just one opening
  // event is logged, and the closing one waits for the outermost call.
  EXPECT_EQ(log.log, "<");
  l.EndUpdate();
  EXPECT_EQ(log.log, "<>");
  log.log.clear();
  l.SetCommaText(u"x,y,z");  // one bracket around the whole fill
  EXPECT_EQ(log.log, "<>");
  l.SetSorted(true);
  // Cleared after the switch to sorted, so that the check sees nothing but the events of the Add
  // below.
  log.log.clear();
  l.Add(u"y");  // ignored duplicate: nothing changed
  EXPECT_EQ(log.log, "");
}

TEST(StringList, AssignAddStringsEquals) {
  TStringList src;
  // Order, case and duplicates are set before the fill, so "b,a,A,a" is sorted as it goes in and
  // keeps both "a". The semicolon does not disturb the fill, because comma text ignores it.
  src.SetSorted(true);
  src.SetCaseSensitive(true);
  src.SetDuplicates(dupAccept);
  src.SetDelimiter(u';');
  src.SetCommaText(u"b,a,A,a");
  src.SetObjects(0, reinterpret_cast<TObject*>(NativeInt(7)));

  TStringList dst;
  dst.Add(u"old");
  // Takes over the items with their objects and also the settings, and replaces "old".
  dst.Assign(&src);
  EXPECT_EQ(Items(dst), Items(src));
  EXPECT_TRUE(dst.Sorted());
  EXPECT_TRUE(dst.CaseSensitive());
  EXPECT_EQ(dst.Duplicates(), dupAccept);
  EXPECT_EQ(dst.Delimiter(), u';');
  EXPECT_EQ(reinterpret_cast<NativeInt>(dst.Objects(0)), 7);
  EXPECT_TRUE(dst.Equals(&src));

  TStringList other;
  other.SetStrings(&src);  // items only
  EXPECT_FALSE(other.Sorted());
  EXPECT_TRUE(other.Equals(&src));
  // This overload writes one item, which is allowed because other did not take over Sorted. The
  // count stays the same, so Equals must notice the changed text; the Delete below makes the
  // counts differ instead.
  other.SetStrings(0, other.Strings(0).LowerCase() + u"x");
  EXPECT_FALSE(other.Equals(&src));
  other.Delete(0);
  EXPECT_FALSE(other.Equals(&src));
  EXPECT_FALSE(other.Equals(nullptr));

  TStringList a, b;
  a.Add(u"X");
  b.Add(u"x");
  EXPECT_FALSE(a.Equals(&b));  // case-sensitive

  TStringList more;
  more.Add(u"1");
  more.AddStrings(&a);
  more.AddStrings(std::vector<UnicodeString>{u"2", u"3"});
  EXPECT_EQ(Items(more), (V{"1", "X", "2", "3"}));
  // The number of items has to be fixed before the first one is appended, or the loop would run
  // after its own end. Four items become eight.
  more.AddStrings(&more);  // adding itself doubles the list once
  EXPECT_EQ(more.Count(), 8);

  // Assigning something that is not a list of strings.
  TPersistent plain;
  try {
    dst.Assign(&plain);
    FAIL();
  } catch (System::Sysutils::EConvertError& e) {
    // The text names the class of the source first and that of the target second.
    EXPECT_EQ(U8(e.Message), "Cannot assign a TPersistent to a TStringList");
  }
}

// Arr offers just Length and an index operator taking an int, so AddStrings can ask for no more
// than these two.
TEST(StringList, AddStringsFromAnyArray) {
  struct Arr {  // shaped like DynamicArray<UnicodeString>
    std::vector<UnicodeString> v;
    int Length() const { return int(v.size()); }
    const UnicodeString& operator[](int i) const { return v[size_t(i)]; }
  } arr{{u"p", u"q"}};
  TStringList l;
  l.AddStrings(arr);
  EXPECT_EQ(Items(l), (V{"p", "q"}));
  EXPECT_EQ(l.ToStringArray().Length(), 2);
}

// Neighbouring separators collapse here, unlike in comma text, where "a,,b" keeps an empty item. A
// quoted section hides separators but does not end the token, so "p;q"r stays together with its
// quotes.
TEST(ExtractStringsFn, Tokens) {
  using System::Sysutils::TSysCharSet;
  TSysCharSet seps, ws;
  for (char c : std::string(" ,;=<>()")) seps << c;
  ws << ' ';
  struct Case {
    const char16_t* text;
    V tokens;
  } cases[] = {
      {u"a = b", {"a", "b"}},
      {u"  lead,,trail,", {"lead", "trail"}},      // no empty tokens
      {u"x='a b',y", {"x", "'a b'", "y"}},         // quotes kept, one token
      {u"\"p;q\"r s", {"\"p;q\"r", "s"}},
      {u"line1\r\nline2", {"line1", "line2"}},     // line breaks always separate
      {u"(f)", {"f"}},
      {u"", {}},
  };
  for (const Case& c : cases) {
    TStringList l;
    int n = ExtractStrings(seps, ws, c.text, &l);
    EXPECT_EQ(Items(l), c.tokens) << U8(c.text);
    EXPECT_EQ(n, int(c.tokens.size()));
  }
  // Null text returns before the list is touched, so the list may be null as well.
  EXPECT_EQ(ExtractStrings(seps, ws, nullptr, nullptr), 0);

  // Into a sorted list without duplicates, as callers collect words.
  TStringList words;
  words.SetSorted(true);
  // The list sorts the tokens and, with dupIgnore as its default, drops the repeats: five words
  // leave three items.
  ExtractStrings(seps, ws, u"b a b c a", &words);
  EXPECT_EQ(Items(words), (V{"a", "b", "c"}));

  // Separators above 127 work (char is signed).
  TSysCharSet high;
  high << char(0xA7);
  TStringList l;
  // U+0100 does not fit in a char and so can't be a separator. Cut down to one byte it would be
  // zero, which must not end the text or split it.
  ExtractStrings(high, TSysCharSet(), u"x\u00A7y\u0100z", &l);
  EXPECT_EQ(Items(l), (V{"x", "y\u0100z"}));
}

namespace {

// A minimal descendant as controls write them: only the abstract members.
class TVectorStrings : public TStrings {
 public:
  // Count is a valid index here and means append, one more than Check allows. The new item starts
  // with a null object.
  void Insert(int index, const UnicodeString& s) override {
    if (index < 0 || index > Count()) IndexError(index);
    items.insert(items.begin() + index, {s, nullptr});
  }
  void Delete(int index) override {
    Check(index);
    items.erase(items.begin() + index);
  }
  void Clear() override { items.clear(); }
  // Text and object share one element, so inserting and erasing can't put them out of step.
  std::vector<std::pair<UnicodeString, TObject*>> items;

 protected:
  UnicodeString Get(int index) const override {
    Check(index);
    return items[size_t(index)].first;
  }
  int GetCount() const override { return int(items.size()); }
  TObject* GetObject(int index) const override {
    Check(index);
    return items[size_t(index)].second;
  }
  void PutObject(int index, TObject* obj) override {
    Check(index);
    items[size_t(index)].second = obj;
  }

 private:
  // The callers index the vector right afterwards and so depend on IndexError not returning.
  void Check(int index) const {
    if (index < 0 || index >= Count()) IndexError(index);
  }
};

}  // namespace

// All calls on s below except SetObjects use behaviour the base class builds from the overridden
// members, such as searching, exchanging, moving and joining. The tag follows its text from index
// 0 to 2 and back, which shows that Exchange and Move handle objects too.
TEST(StringsBase, DefaultMembersOfADescendant) {
  TVectorStrings s;
  s.SetCommaText(u"a=1,b=2,c");
  TObject* tag = reinterpret_cast<TObject*>(NativeInt(9));
  s.SetObjects(0, tag);
  s.SetStrings(0, u"a=10");  // Put keeps the object
  EXPECT_EQ(s.Objects(0), tag);
  EXPECT_EQ(U8(s.Values(u"A")), "10");
  s.Exchange(0, 2);
  EXPECT_EQ(Items(s), (V{"c", "b=2", "a=10"}));
  EXPECT_EQ(s.Objects(2), tag);
  s.Move(2, 0);
  EXPECT_EQ(Items(s), (V{"a=10", "c", "b=2"}));
  EXPECT_EQ(s.Objects(0), tag);
  EXPECT_EQ(s.IndexOf(u"C"), 1);
  // The empty value deletes "b=2", which leaves the two lines checked next.
  s.SetValues(u"b", u"");
  EXPECT_EQ(U8(s.Text()), "a=10\r\nc\r\n");
  TStringList copy;
  // The source is a different class, so Assign has to read it through the members common to all
  // TStrings.
  copy.Assign(&s);
  EXPECT_TRUE(copy.Equals(&s));
  EXPECT_EQ(copy.Objects(0), tag);
}
