// Text names of kinds and operators both ways, the bracket model of adding and dropping
// conditions, weak and full equality with the value comparison, and conditions taken from the
// fields of a client dataset (NULL values and a lookup field).
#include "db/filter/Db_filterexpression.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/Data_client.h"
#include "platform/rtl/Rtl_formatsettings.h"

namespace {

using namespace Data::Db;
using DB::CFilterCondition;
using DB::CFilterExpression;
using DB::EFilterCompareOp;
using DB::EFilterConditionType;
using DB::EFilterLogicalOp;
using System::UnicodeString;
using System::Variant;

std::string S(const UnicodeString& s) { return s.ToUtf8(); }

// Walks every kind and operator from -1 up to the last table entry, so a name added, dropped or
// moved on one side only fails here.
TEST(FilterExpressionTypes, TextNamesBothWays) {
  // Entry 0 belongs to the value -1, which is why the loops index with v + 1: the kind Value is 2
  // and its name sits at index 3.
  const char* kinds[] = {"Invalid",         "Null",           "Empty",         "Value",
                         "IgnoreCase",      "Lookup",         "TodayPlusDays", "TodayPlusWeeks",
                         "TodayPlusMonths", "TodayPlusYears", "Field",         "IgnoreCaseField"};
  for (int v = -1; v <= 10; ++v) {
    EXPECT_EQ(S(DB::GetFilterConType(EFilterConditionType(v))), kinds[v + 1]);
    EXPECT_EQ(int(DB::GetFilterConType(UnicodeString(kinds[v + 1]))), v == -1 ? -1 : v);
  }
  const char* ops[] = {"Invalid",    "Equal",          "NotEqual", "Less",    "LessOrEqual",
                       "Greater",    "GreaterOrEqual", "Like",     "NotLike", "Between",
                       "BeginsWith", "EndsWith",       "Contains", "In",      "Similar"};
  for (int v = -1; v <= 13; ++v) {
    EXPECT_EQ(S(DB::GetFilterCompareOp(EFilterCompareOp(v))), ops[v + 1]);
    EXPECT_EQ(int(DB::GetFilterCompareOp(UnicodeString(ops[v + 1]))), v);
  }
  // Texts that match no name: wrong case, a trailing blank, nothing at all. "Invalid" is in both
  // tables, but the lookup passes over it and ends at the same -1.
  struct Miss {
    const char16_t* text;
  } misses[] = {{u"null"}, {u"value"}, {u"Value "}, {u""}, {u"equal"}, {u"EQUAL"}, {u"Invalid"}};
  for (const Miss& m : misses) {
    EXPECT_EQ(int(DB::GetFilterConType(UnicodeString(m.text))), -1) << S(m.text);
    EXPECT_EQ(int(DB::GetFilterCompareOp(UnicodeString(m.text))), -1) << S(m.text);
  }
  // One step past either end of a table. Kind 11 gives index 12 in a table of 12 names and -2
  // gives index -1; both yield an empty text, not "Invalid".
  EXPECT_EQ(S(DB::GetFilterConType(EFilterConditionType(11))), "");
  EXPECT_EQ(S(DB::GetFilterConType(EFilterConditionType(-2))), "");
  EXPECT_EQ(S(DB::GetFilterCompareOp(EFilterCompareOp(14))), "");
  EXPECT_EQ(S(DB::GetFilterCompareOp(EFilterCompareOp(-2))), "");
}

// Sets the name alone, so the condition has no brackets and its own operator is the default AND.
// An OR seen later in a built expression therefore came from AddCondition.
CFilterCondition Cond(const char16_t* name) {
  CFilterCondition c;
  c.FieldName = name;
  return c;
}

// The expression as text: brackets, names and the join operators.
std::string Text(const CFilterExpression& e) {
  std::string s;
  // The counts are clamped at 0 because a negative one, converted to the unsigned length of
  // std::string, would become huge. The operator of the last condition is left out, as it joins
  // nothing.
  for (size_t i = 0; i < e.size(); ++i) {
    s += std::string(std::max(0, e[i].OpenBrackets), '(') + S(e[i].FieldName) +
         std::string(std::max(0, e[i].CloseBrackets), ')');
    if (i + 1 < e.size()) s += e[i].LogicalOp == EFilterLogicalOp::AND ? " AND " : " OR ";
  }
  return s;
}

// Builds from steps "+A" (AND), "|C" (OR) and "-" (drop).
CFilterExpression Build(const std::vector<std::u16string>& steps) {
  CFilterExpression e;
  // The first character picks the operator and the rest is the field name; anything but a leading
  // bar means AND. The operator goes to the condition before the new one, so "+A", "|B" reads A OR
  // B.
  for (const std::u16string& step : steps) {
    if (step == u"-")
      e.DropCondition();
    else
      e.AddCondition(step[0] == u'|' ? EFilterLogicalOp::OR : EFilterLogicalOp::AND, Cond(step.substr(1).c_str()));
  }
  return e;
}

TEST(FilterExpression, AddingAndDroppingKeepsTheBrackets) {
  // open and close hold the expected bracket counts per condition. In +A +B |C +D, adding C by OR
  // to an AND level gives A an opening and B a closing bracket; adding D by AND to the resulting
  // OR level gives A a second opening and C a closing one. Dropping D then leaves ((A AND B) OR
  // C), whose outer pair goes too. |D after |C adds no brackets, since the operator matches.
  struct Case {
    std::vector<std::u16string> steps;
    const char* text;
    std::vector<int> open, close;
  } cases[] = {
      {{u"|A"}, "A", {0}, {0}},
      {{u"+A", u"+B", u"+C"}, "A AND B AND C", {0, 0, 0}, {0, 0, 0}},
      {{u"+A", u"+B", u"|C"}, "(A AND B) OR C", {1, 0, 0}, {0, 1, 0}},
      {{u"+A", u"+B", u"|C", u"+D"}, "((A AND B) OR C) AND D", {2, 0, 0, 0}, {0, 1, 1, 0}},
      {{u"+A", u"+B", u"|C", u"|D"}, "(A AND B) OR C OR D", {1, 0, 0, 0}, {0, 1, 0, 0}},
      {{u"+A", u"+B", u"|C", u"-"}, "A AND B", {0, 0}, {0, 0}},
      {{u"+A", u"+B", u"|C", u"+D", u"-"}, "(A AND B) OR C", {1, 0, 0}, {0, 1, 0}},
      {{u"+A", u"-"}, "", {}, {}},
      {{u"-"}, "", {}, {}},
      {{u"+A", u"+B", u"-", u"-", u"-"}, "", {}, {}},
  };
  for (const Case& c : cases) {
    CFilterExpression e = Build(c.steps);
    EXPECT_EQ(Text(e), c.text);
    // Must stop the test on a mismatch, because the loop below indexes the expected counts by the
    // size of e. The counts are checked besides the text because Text shows a negative count as
    // none.
    ASSERT_EQ(e.size(), c.open.size()) << c.text;
    for (size_t i = 0; i < e.size(); ++i) {
      EXPECT_EQ(e[i].OpenBrackets, c.open[i]) << c.text << " #" << i;
      EXPECT_EQ(e[i].CloseBrackets, c.close[i]) << c.text << " #" << i;
    }
  }
  // The first condition keeps its own operator when nothing follows it yet.
  CFilterExpression one;
  CFilterCondition a = Cond(u"A");
  a.LogicalOp = EFilterLogicalOp::OR;
  // The operator passed in belongs to the preceding condition. With none there, it has nowhere to
  // go and the OR that came with the condition stays.
  one.AddCondition(EFilterLogicalOp::AND, a);
  EXPECT_EQ(one[0].LogicalOp, EFilterLogicalOp::OR);
  EXPECT_EQ(one[0].OpenBrackets, 0);
}

TEST(FilterExpression, DroppingFromAnInnerGroupKeepsItsBrackets) {
  // A AND (B OR C): A {AND}, B {open 1, OR}, C {close 1}.
  CFilterExpression e;
  // Put together by hand, because AddCondition encloses what is already there and so would not
  // open a group at B.
  e.push_back(Cond(u"A"));
  e.push_back(Cond(u"B"));
  e.push_back(Cond(u"C"));
  e[1].OpenBrackets = 1;
  e[1].LogicalOp = EFilterLogicalOp::OR;
  e[2].CloseBrackets = 1;
  EXPECT_EQ(Text(e), "A AND (B OR C)");
  EXPECT_FALSE(e.IsBracketed());
  // Only the AND after A stands at depth 0. The OR after B is at depth 1 and does not count.
  EXPECT_TRUE(e.IsTopLevelLogicalOp(EFilterLogicalOp::AND));
  EXPECT_FALSE(e.IsTopLevelLogicalOp(EFilterLogicalOp::OR));
  // C takes its closing bracket with it, so B has to receive one for the depth to end at 0. The
  // pair around B stays, since it does not enclose A.
  e.DropCondition();
  EXPECT_EQ(Text(e), "A AND (B)");
  EXPECT_EQ(e[1].OpenBrackets, 1);
  EXPECT_EQ(e[1].CloseBrackets, 1);
}

TEST(FilterExpression, BracketTests) {
  CFilterExpression empty;
  EXPECT_FALSE(empty.IsBracketed());
  empty.Bracket();
  EXPECT_TRUE(empty.empty());
  // With no operators there is none that differs, so the answer is true for OR as well as for AND.
  EXPECT_TRUE(empty.IsTopLevelLogicalOp(EFilterLogicalOp::OR));

  CFilterExpression one = Build({u"+A"});
  EXPECT_FALSE(one.IsBracketed());
  one.Bracket();
  EXPECT_EQ(Text(one), "(A)");
  EXPECT_TRUE(one.IsBracketed());
  // A second call must not stack another pair, or the single Unbracket below would leave one
  // behind.
  one.Bracket();
  EXPECT_EQ(Text(one), "(A)") << "bracketed already";
  one.Unbracket();
  EXPECT_EQ(Text(one), "A");
  one.Unbracket();
  EXPECT_EQ(Text(one), "A") << "nothing to remove";

  // (A AND B) OR (C AND D) is not enclosed as a whole.
  CFilterExpression two = Build({u"+A", u"+B", u"+C", u"+D"});
  two[0].OpenBrackets = 1;
  two[1].CloseBrackets = 1;
  two[1].LogicalOp = EFilterLogicalOp::OR;
  two[2].OpenBrackets = 1;
  two[3].CloseBrackets = 1;
  EXPECT_EQ(Text(two), "(A AND B) OR (C AND D)");
  // The first condition opens and the last one closes, yet these are different pairs: the depth is
  // back to 0 after B. Looking at the two ends alone would give the wrong answer.
  EXPECT_FALSE(two.IsBracketed());
  EXPECT_TRUE(two.IsTopLevelLogicalOp(EFilterLogicalOp::OR));
  two.Bracket();
  EXPECT_EQ(Text(two), "((A AND B) OR (C AND D))");
  EXPECT_TRUE(two.IsBracketed());
  // The depths after A, B and C are now 2, 1 and 2, so even the OR after B has left the top level
  // and either operator passes.
  EXPECT_TRUE(two.IsTopLevelLogicalOp(EFilterLogicalOp::AND)) << "no operator at depth 0";
}

TEST(FilterValue, ComparisonAcrossTypes) {
  // Texts are read as numbers with this global separator, so it is fixed before rows such as "1.5"
  // are compared.
  System::Sysutils::FormatSettings.DecimalSeparator = u'.';
  // 9007199254740993 is 2^53 + 1, which a double cannot hold; comparing it as a double would round
  // it to ...992 and wrongly call the two equal. True counts as 1 and not as -1. "1" and "1.0"
  // differ because two texts are compared as texts, even when both read as the same number.
  struct Case {
    Variant a, b;
    bool same;
  } cases[] = {
      {Variant(), Variant(), true},
      {Variant::Null(), Variant::Null(), true},
      {Variant(), Variant::Null(), false},
      {Variant(), Variant(0), false},
      {Variant(), Variant(u""), false},
      {Variant::Null(), Variant(u""), false},
      {Variant(1), Variant(1.0), true},
      {Variant(1), Variant(int64_t(1)), true},
      {Variant(int64_t(9007199254740993)), Variant(int64_t(9007199254740993)), true},
      {Variant(int64_t(9007199254740993)), Variant(9007199254740992.0), false},
      {Variant(System::Currency(1.5)), Variant(1.5), true},
      {Variant(System::Currency(0.1)), Variant(0.1), true},
      {Variant(System::Currency(3)), Variant(3), true},
      {Variant(true), Variant(1), true},
      {Variant(true), Variant(-1), false},
      {Variant(false), Variant(0), true},
      {Variant(u"1"), Variant(1), true},
      {Variant(u"1.5"), Variant(1.5), true},
      {Variant(u"1.50"), Variant(System::Currency(1.5)), true},
      {Variant(u"abc"), Variant(0), false},
      {Variant(u""), Variant(0), false},
      {Variant(u"Abc"), Variant(u"Abc"), true},
      {Variant(u"Abc"), Variant(u"abc"), false},
      {Variant(u"1"), Variant(u"1.0"), false},
      {Variant("Abc"), Variant(u"Abc"), true},
      {Variant(1.5), Variant(2.5), false},
      {System::VarArrayOf({1, u"x"}), System::VarArrayOf({1, u"x"}), true},
      {System::VarArrayOf({1, u"x"}), System::VarArrayOf({1, u"y"}), false},
      {System::VarArrayOf({1}), Variant(1), false},
  };
  int i = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(DB::IsSameFilterValue(c.a, c.b), c.same) << "#" << i;
    // The result must not depend on which side holds the text, the Null or the wider number type.
    EXPECT_EQ(DB::IsSameFilterValue(c.b, c.a), c.same) << "#" << i << " reversed";
    ++i;
  }
  // With a comma as separator "1,5" reads as 1.5, while "1.5" is no longer a number and so equals
  // none.
  System::Sysutils::FormatSettings.DecimalSeparator = u',';
  EXPECT_TRUE(DB::IsSameFilterValue(Variant(u"1,5"), Variant(1.5)));
  EXPECT_FALSE(DB::IsSameFilterValue(Variant(u"1.5"), Variant(1.5)));
  // The setting is global and outlives this test, so the point is put back.
  System::Sysutils::FormatSettings.DecimalSeparator = u'.';
}

TEST(FilterCondition, WeakAndFullEquality) {
  CFilterCondition a;
  a.SetCondition(false, u"NAME", EFilterCompareOp::Like, EFilterConditionType::IgnoreCase, Variant(u"x%"),
                 EFilterLogicalOp::OR);
  a.Id = 1;
  a.GroupId = 2;
  a.AddInTag = 3;
  // Each case changes at most one member of a copy of a; weak and full are the results expected
  // from IsEqualWeak and IsEqual. A change seen by the weak comparison must also be seen by the
  // full one, never the other way round.
  struct Case {
    const char* what;
    void (*change)(CFilterCondition&);
    bool weak, full;
  } cases[] = {
      {"copy", [](CFilterCondition&) {}, true, true},
      {"Id", [](CFilterCondition& c) { c.Id = 9; }, true, false},
      {"GroupId", [](CFilterCondition& c) { c.GroupId = 9; }, true, false},
      {"AddInTag", [](CFilterCondition& c) { c.AddInTag = 9; }, true, false},
      {"buffer", [](CFilterCondition& c) { c.ValueBuffer.StringValue = u"other"; }, true, true},
      {"options", [](CFilterCondition& c) { c.Options << 200; }, false, false},
      {"open", [](CFilterCondition& c) { c.OpenBrackets = 1; }, false, false},
      {"close", [](CFilterCondition& c) { c.CloseBrackets = 1; }, false, false},
      {"flag", [](CFilterCondition& c) { c.Flag = true; }, false, false},
      {"name case", [](CFilterCondition& c) { c.FieldName = u"name"; }, false, false},
      {"operator", [](CFilterCondition& c) { c.CompareOp = EFilterCompareOp::NotLike; }, false, false},
      {"kind", [](CFilterCondition& c) { c.ConditionType = EFilterConditionType::Value; }, false, false},
      {"join", [](CFilterCondition& c) { c.LogicalOp = EFilterLogicalOp::AND; }, false, false},
      {"value", [](CFilterCondition& c) { c.Value = Variant(u"X%"); }, false, false},
  };
  for (const Case& c : cases) {
    CFilterCondition b = a;
    c.change(b);
    EXPECT_EQ(a.IsEqualWeak(b), c.weak) << c.what;
    EXPECT_EQ(a.IsEqual(b), c.full) << c.what;

    // The changed condition stands second, behind an equal one, so a comparison that stopped after
    // the first position would be caught. The differing Name must not influence either result.
    CFilterExpression x, y;
    x.push_back(Cond(u"A"));
    x.push_back(a);
    y.push_back(Cond(u"A"));
    y.push_back(b);
    y.Name = u"another name";
    EXPECT_EQ(x.IsEqualWeak(y), c.weak) << c.what;
    EXPECT_EQ(x.IsEqual(y), c.full) << c.what;
  }
  // The only condition of shorter equals the first of x, so nothing but the count tells them
  // apart. Both directions are tried, as a loop over the shorter side alone would find no
  // difference.
  CFilterExpression x, shorter;
  x.push_back(a);
  x.push_back(a);
  shorter.push_back(a);
  EXPECT_FALSE(x.IsEqualWeak(shorter));
  EXPECT_FALSE(shorter.IsEqual(x));
}

TEST(FilterCondition, SetConditionKeepsIdentifiersBracketsAndBuffer) {
  CFilterCondition c;
  EXPECT_EQ(c.CompareOp, EFilterCompareOp::Equal);
  EXPECT_EQ(c.ConditionType, EFilterConditionType::Value);
  EXPECT_EQ(c.LogicalOp, EFilterLogicalOp::AND);
  EXPECT_TRUE(c.Value.IsEmpty());
  EXPECT_EQ(double(c.ValueBuffer.DateValue), double(System::Sysutils::Date()));
  EXPECT_EQ(S(c.getStrValue()), "");
  // Values other than the defaults, so that it shows whether SetCondition leaves them alone.
  c.Id = 5;
  c.OpenBrackets = 2;
  c.ValueBuffer.Int64Value = 7;
  c.SetCondition(true, u"ID", EFilterCompareOp::Greater, EFilterConditionType::Value, Variant(12),
                 EFilterLogicalOp::OR);
  EXPECT_EQ(c.Id, 5);
  EXPECT_EQ(c.OpenBrackets, 2);
  // This overload gets a plain value and no field, so the snapshot is not refreshed and can differ
  // from Value.
  EXPECT_EQ(c.ValueBuffer.Int64Value, 7);
  EXPECT_TRUE(c.Flag);
  EXPECT_EQ(S(c.getStrValue()), "12");
  c.setStrValue(u"abc");
  // The integer 12 is replaced by a Unicode text; the new text is not converted back to the type
  // held before.
  EXPECT_EQ(c.Value.VType(), System::varUString);
  EXPECT_EQ(S(c.getStrValue()), "abc");
  c.Value = Variant::Null();
  EXPECT_EQ(S(c.getStrValue()), "");
}

// ID, NAME, D (date/time), AMOUNT (currency), X (float), GRP with GNAME a lookup of GRP in
// the groups; row 1 full, row 2 all NULL.
struct Fields {
  // Declared before ds and therefore destroyed after it, because the lookup field of ds points to
  // this dataset.
  TClientDataSet groups{nullptr};
  TClientDataSet ds{nullptr};
  Fields() {
    groups.FieldDefs().Add(u"ID", ftInteger);
    groups.FieldDefs().Add(u"LABEL", ftString, 20);
    groups.CreateDataSet();
    groups.Append();
    groups.FieldByName(u"ID")->SetAsInteger(7);
    groups.FieldByName(u"LABEL")->SetAsString(u"seven");
    groups.Post();
    struct Def {
      const char16_t* name;
      TFieldType type;
    } defs[] = {{u"ID", ftInteger},      {u"NAME", ftString}, {u"D", ftDateTime},
                {u"AMOUNT", ftCurrency}, {u"X", ftFloat},     {u"GRP", ftInteger}};
    // Every stored column gets both a definition and a field object of the same name and type.
    // Only the text column has a size.
    for (const Def& d : defs) {
      ds.FieldDefs().Add(d.name, d.type, d.type == ftString ? 20 : 0);
      TField* f = CreateFieldOfType(d.type, &ds);
      f->SetFieldName(d.name);
      if (d.type == ftString) f->SetSize(20);
      f->SetDataSet(&ds);
    }
    // GNAME has no definition because it is not stored: the value of GRP is searched in ID of
    // groups and LABEL is the result, so 7 shows "seven". It is attached before CreateDataSet
    // opens ds.
    TField* g = CreateFieldOfType(ftString, &ds);
    g->SetFieldName(u"GNAME");
    g->SetFieldKind(fkLookup);
    g->SetKeyFields(u"GRP");
    g->SetLookupDataSet(&groups);
    g->SetLookupKeyFields(u"ID");
    g->SetLookupResultField(u"LABEL");
    g->SetDataSet(&ds);
    ds.CreateDataSet();
    ds.Append();
    ds.FieldByName(u"ID")->SetAsInteger(1);
    ds.FieldByName(u"NAME")->SetAsString(u"Anna");
    ds.FieldByName(u"D")->SetAsDateTime(System::TDateTime(45000.5));
    ds.FieldByName(u"AMOUNT")->SetValue(Variant(System::Currency(12.34)));
    ds.FieldByName(u"X")->SetAsFloat(2.5);
    ds.FieldByName(u"GRP")->SetAsInteger(7);
    ds.Post();
    // Posting without assigning anything leaves each stored column NULL. GRP is among them, so
    // GNAME finds no group and is NULL too.
    ds.Append();
    ds.Post();
    ds.First();
  }
};

TEST(FilterCondition, FromFieldsWithValuesAndWithNull) {
  System::Sysutils::FormatSettings.DecimalSeparator = u'.';
  Fields f;
  CFilterCondition c;
  c.Id = 4;
  // A leftover that the snapshot has to clear, whereas the Id set above must survive.
  c.ValueBuffer.Text2 = u"old";
  c.SetCondition(f.ds.FieldByName(u"AMOUNT"), false, EFilterCompareOp::GreaterOrEqual, EFilterLogicalOp::OR);
  EXPECT_EQ(S(c.FieldName), "AMOUNT");
  EXPECT_EQ(c.CompareOp, EFilterCompareOp::GreaterOrEqual);
  EXPECT_EQ(c.LogicalOp, EFilterLogicalOp::OR);
  EXPECT_EQ(c.ConditionType, EFilterConditionType::Value);
  EXPECT_EQ(c.Id, 4);
  EXPECT_TRUE(DB::IsSameFilterValue(c.Value, Variant(12.34)));
  // Currency keeps an integer scaled by 10000, so 12.34 is stored as 123400.
  EXPECT_EQ(c.ValueBuffer.CurrencyValue.Val, 123400);
  EXPECT_EQ(c.ValueBuffer.FloatValue, 12.34);
  EXPECT_EQ(S(c.ValueBuffer.StringValue), "12.34");
  EXPECT_EQ(S(c.ValueBuffer.Text2), "");
  EXPECT_EQ(double(c.ValueBuffer.DateValue), double(System::Sysutils::Date())) << "not a date field";

  c.SetCondition(f.ds.FieldByName(u"D"), false, EFilterCompareOp::Equal, EFilterLogicalOp::AND);
  // The half day is still there: a date/time field is copied with its time, unlike the default,
  // which is a bare date.
  EXPECT_EQ(double(c.ValueBuffer.DateValue), 45000.5);

  c.SetCondition(f.ds.FieldByName(u"NAME"), false, EFilterCompareOp::Equal, EFilterLogicalOp::AND);
  EXPECT_EQ(S(c.ValueBuffer.StringValue), "Anna");
  EXPECT_EQ(c.ValueBuffer.Int64Value, 0) << "a text that is no number";
  EXPECT_EQ(c.ValueBuffer.FloatValue, 0.0);

  c.SetCondition(f.ds.FieldByName(u"GNAME"), false, EFilterCompareOp::Equal, EFilterLogicalOp::AND);
  EXPECT_EQ(S(c.ValueBuffer.StringValue), "seven");
  // The key comes from GRP, while Value and StringValue hold the looked-up text.
  EXPECT_EQ(c.ValueBuffer.LookupKeyValue, 7);
  EXPECT_TRUE(DB::IsSameFilterValue(c.Value, Variant(u"seven")));

  f.ds.Next();
  // Each round starts from a new condition, whose kind defaults to Value, so Empty can only come
  // from the call.
  for (const char16_t* name : {u"ID", u"NAME", u"D", u"AMOUNT", u"X", u"GNAME"}) {
    CFilterCondition n;
    n.SetCondition(f.ds.FieldByName(name), false, EFilterCompareOp::Equal, EFilterLogicalOp::AND);
    EXPECT_EQ(n.ConditionType, EFilterConditionType::Empty) << S(name);
    EXPECT_TRUE(n.Value.IsNull()) << S(name);
    EXPECT_EQ(S(n.getStrValue()), "") << S(name);
    EXPECT_EQ(S(n.ValueBuffer.StringValue), "") << S(name);
    EXPECT_EQ(n.ValueBuffer.Int64Value, 0) << S(name);
    EXPECT_EQ(n.ValueBuffer.FloatValue, 0.0) << S(name);
    EXPECT_EQ(n.ValueBuffer.CurrencyValue.Val, 0) << S(name);
  }
  // c still holds the key 7 from the first row, so a 0 here proves that the snapshot overwrites
  // it.
  c.SetCondition(f.ds.FieldByName(u"GNAME"), false, EFilterCompareOp::Equal, EFilterLogicalOp::AND);
  EXPECT_EQ(c.ValueBuffer.LookupKeyValue, 0) << "a NULL key converts to 0";
}

}  // namespace
