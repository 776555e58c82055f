/*
 * Checks the JSON text through an independent reader: PythonReads writes it to a file, lets a
 * Python script parse it and returns one sorted line per member. The tests compare those lines, so
 * they check names, types and values without depending on layout. The later tests cover clashing
 * member names, several datasets in one array and an error in the middle of a walk.
 */
#include "db/datasets/Db_datasetjson.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "platform/data/Data_client.h"
#include "platform/rtl/Rtl_datetime.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace Data::Db;
using System::UnicodeString;
using System::Variant;

// Python's reading of the JSON text: one line "<record> <member> <type> <value as JSON>" per
// member, members sorted; "top <type>" for a text that is no array; "<error>" when it
// cannot be parsed.
std::string PythonReads(const UnicodeString& text) {
  QxTest::TempDir tmp;
  const std::string file = tmp.file("out.json");
  // Binary mode keeps the UTF-8 bytes and line breaks as they are.
  FILE* f = std::fopen(file.c_str(), "wb");
  const std::string bytes = text.ToUtf8();
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  const std::string script =
      "import json,sys\n"
      "d=json.load(open(sys.argv[1],encoding='utf-8'))\n"
      "if not isinstance(d,list):\n"
      "  print('top',type(d).__name__)\n"
      "  sys.exit()\n"
      "for i,r in enumerate(d):\n"
      "  for k in sorted(r):\n"
      "    print(i,k,type(r[k]).__name__,json.dumps(r[k],ensure_ascii=False))\n";
  // The script stands in double quotes for the shell, so it uses only single quotes itself. Error
  // output is merged into the result, which puts a Python traceback into the failure message.
  const std::string command = "python3 -c \"" + script + "\" '" + file + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "<no python>";
  std::string out;
  char buf[512];
  while (std::fgets(buf, sizeof buf, pipe)) out += buf;
  // A nonzero exit status means that the script failed, mostly on text that is not valid JSON.
  if (pclose(pipe) != 0) return "<error> " + out;
  return out;
}

void AddField(TClientDataSet& ds, const char16_t* name, TFieldType type, int size = 0) {
  ds.FieldDefs().Add(name, type, size);
}

// With no record added the root is still null rather than an empty array, and Python reads it as
// None.
TEST(DataSetToJson, NothingInsertedIsNull) {
  DB::CDataSetToJsonConverter c(false);
  EXPECT_EQ(c.ToStyledString(), UnicodeString(u"null\n"));
  EXPECT_EQ(PythonReads(c.ToStyledString()), "top NoneType\n");
}

// One record with a field for each type. EMPTY gets no value and must appear as null instead of
// being left out.
TEST(DataSetToJson, ValuesByType) {
  TClientDataSet ds(nullptr);
  AddField(ds, u"ID", ftInteger);
  AddField(ds, u"NAME", ftString, 20);
  AddField(ds, u"BIRTH", ftDate);
  AddField(ds, u"SINCE", ftDateTime);
  AddField(ds, u"AT", ftTime);
  AddField(ds, u"BIG", ftLargeint);
  AddField(ds, u"SMALL", ftSmallint);
  AddField(ds, u"SHORT", ftShortint);
  AddField(ds, u"WORD", ftWord);
  AddField(ds, u"BYTE", ftByte);
  AddField(ds, u"LONGWORD", ftLongWord);
  AddField(ds, u"FLAG", ftBoolean);
  AddField(ds, u"PRICE", ftCurrency);
  AddField(ds, u"RATE", ftFloat);
  AddField(ds, u"NOTE", ftMemo);
  AddField(ds, u"EMPTY", ftString, 10);
  ds.CreateDataSet();
  ds.Append();
  ds.FieldByName(u"ID")->SetAsInteger(7);
  ds.FieldByName(u"NAME")->SetAsString(u"Müller \"Jr\"");
  ds.FieldByName(u"BIRTH")->SetAsDateTime(System::Sysutils::EncodeDate(1990, 5, 17));
  // The 678 milliseconds must appear in the text, while AT has none and must end at the seconds.
  ds.FieldByName(u"SINCE")->SetAsDateTime(System::Dateutils::EncodeDateTime(2024, 1, 2, 3, 4, 5, 678));
  ds.FieldByName(u"AT")->SetAsDateTime(System::Sysutils::EncodeTime(13, 45, 0, 0));
  ds.FieldByName(u"BIG")->SetAsLargeInt(5000000000LL);
  ds.FieldByName(u"SMALL")->SetAsInteger(-3);
  ds.FieldByName(u"SHORT")->SetAsInteger(-5);
  // Above the signed 16-bit range, so reading it as signed would give a negative number.
  ds.FieldByName(u"WORD")->SetAsInteger(65000);
  ds.FieldByName(u"BYTE")->SetAsInteger(200);
  // Above the signed 32-bit range but within the unsigned one.
  ds.FieldByName(u"LONGWORD")->SetAsLargeInt(4000000000LL);
  ds.FieldByName(u"FLAG")->SetAsBoolean(true);
  ds.FieldByName(u"PRICE")->SetAsCurrency(System::Currency(12.5));
  ds.FieldByName(u"RATE")->SetAsFloat(0.25);
  ds.FieldByName(u"NOTE")->SetAsString(u"line 1\nline 2");
  ds.Post();

  DB::CDataSetToJsonConverter c(false);
  c.InsertRecord(&ds);
  EXPECT_EQ(PythonReads(c.ToStyledString()),
            "0 AT str \"13:45:00\"\n"
            "0 BIG int 5000000000\n"
            "0 BIRTH str \"1990-05-17\"\n"
            "0 BYTE int 200\n"
            "0 EMPTY NoneType null\n"
            "0 FLAG bool true\n"
            "0 ID int 7\n"
            "0 LONGWORD int 4000000000\n"
            "0 NAME str \"Müller \\\"Jr\\\"\"\n"
            "0 NOTE str \"line 1\\nline 2\"\n"
            "0 PRICE float 12.5\n"
            "0 RATE float 0.25\n"
            "0 SHORT int -5\n"
            "0 SINCE str \"2024-01-02T03:04:05.678\"\n"
            "0 SMALL int -3\n"
            "0 WORD int 65000\n");
  // String indexes start at 1, so Length is the index of the last character.
  EXPECT_EQ(c.ToStyledString()[c.ToStyledString().Length()], u'\n');
}

// Fields with names and labels; one record per call of Add.
struct Labelled {
  TClientDataSet ds{nullptr};
  // A null label leaves the field's default display label, which is its name. Labels are set after
  // CreateDataSet, when the fields can be found by name.
  Labelled(std::initializer_list<std::pair<const char16_t*, const char16_t*>> fields) {
    for (auto [name, label] : fields) AddField(ds, name, ftInteger);
    ds.CreateDataSet();
    for (auto [name, label] : fields)
      if (label) ds.FieldByName(name)->SetDisplayLabel(label);
  }
  void Add(std::initializer_list<int> values) {
    ds.Append();
    int i = 0;
    // Surplus values are ignored, so one list of values serves datasets with different numbers of
    // fields.
    for (int v : values)
      if (i < ds.FieldCount()) ds.Fields(i++)->SetAsInteger(v);
    ds.Post();
  }
};

// In "label and name taken", P takes its label Q. Field Q then finds both its label and its name
// in use and becomes Q_1 from position 1, and R takes its label P. The values 1, 2, 3 follow field
// order and show which field each member came from.
TEST(DataSetToJson, MemberNamesFromLabelsKeepEveryField) {
  struct Case {
    const char* name;
    bool labels;
    std::initializer_list<std::pair<const char16_t*, const char16_t*>> fields;
    const char* expected;
  } cases[] = {
      {"labels", true, {{u"ID", nullptr}, {u"NAME", u"Last name"}}, "0 ID int 1\n0 Last name int 2\n"},
      {"names", false, {{u"ID", nullptr}, {u"NAME", u"Last name"}}, "0 ID int 1\n0 NAME int 2\n"},
      {"same label", true, {{u"A", u"X"}, {u"B", u"X"}, {u"C", u"X"}}, "0 B int 2\n0 C int 3\n0 X int 1\n"},
      {"label and name taken", true, {{u"P", u"Q"}, {u"Q", u"Q"}, {u"R", u"P"}}, "0 P int 3\n0 Q int 1\n0 Q_1 int 2\n"},
      {"position taken too", true, {{u"B_2", nullptr}, {u"A", u"B"}, {u"B", u"B"}},
       "0 B int 2\n0 B_2 int 1\n0 B_2_2 int 3\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Labelled l(c.fields);
    l.Add({1, 2, 3, 4});
    DB::CDataSetToJsonConverter conv(c.labels);
    conv.InsertRecord(&l.ds);
    EXPECT_EQ(PythonReads(conv.ToStyledString()), c.expected);
  }
}

// Calculates TWICE from N and fails on the third call, which gives the walk an error partway
// through.
struct CalcFails {
  int calls = 0;
  void Calc(TDataSet* ds) {
    if (++calls == 3) throw EDatabaseError(u"calc failed");
    ds->FieldByName(u"TWICE")->SetAsInteger(ds->FieldByName(u"N")->AsInteger() * 2);
  }
};

TEST(DataSetToJson, DataSetsAppendToOneArrayWithControlsDisabledMeanwhile) {
  TClientDataSet a(nullptr), b(nullptr);
  for (TClientDataSet* ds : {&a, &b}) AddField(*ds, u"N", ftInteger);
  a.CreateDataSet();
  b.CreateDataSet();
  for (int i = 1; i <= 3; ++i) {
    a.Append();
    a.Fields(0)->SetAsInteger(i);
    a.Post();
  }
  b.Append();
  b.Fields(0)->Clear();
  b.Post();
  // Puts the dataset on its second record, so the single InsertRecord must give N = 2, while
  // InsertDataSet must start again from the first.
  a.First();
  a.Next();

  DB::CDataSetToJsonConverter c(false);
  c.InsertRecord(&a);
  // Disabling is counted, so the converter's own pair of calls must leave this one in force.
  a.DisableControls();
  c.InsertDataSet(&a);
  EXPECT_TRUE(a.Eof());
  EXPECT_TRUE(a.ControlsDisabled());  // the caller's own disabling stays
  a.EnableControls();
  EXPECT_FALSE(a.ControlsDisabled());
  c.InsertDataSet(&b);
  // Record numbers run on from 0 to 4 across the three calls, and the null of the second dataset
  // is kept.
  EXPECT_EQ(PythonReads(c.ToStyledString()), "0 N int 2\n1 N int 1\n2 N int 2\n3 N int 3\n4 N NoneType null\n");

  // An error in the walk re-enables the controls.
  DB::CDataSetToJsonConverter d(false);
  CalcFails handler;
  TClientDataSet live(nullptr);
  AddField(live, u"N", ftInteger);
  // Once a dataset has a field object of its own, it no longer creates the others by itself, so N
  // needs one beside the calculated field.
  live.FieldDefs().Items(0).CreateField(&live);
  auto* t = new TIntegerField(&live);
  t->SetFieldName(u"TWICE");
  t->SetFieldKind(fkCalculated);
  t->SetDataSet(&live);
  live.CreateDataSet();
  for (int i = 1; i <= 4; ++i) {
    live.Append();
    live.FieldByName(u"N")->SetAsInteger(i);
    live.Post();
  }
  // Attached after the records were posted, so that filling the dataset does not use up the calls
  // before the failure.
  live.SetOnCalcFields(TDataSetNotifyEvent(&handler, &CalcFails::Calc));
  handler.calls = 0;
  EXPECT_THROW(d.InsertDataSet(&live), EDatabaseError);
  // The exception has left InsertDataSet, and its guard must have enabled the controls on the way
  // out.
  EXPECT_FALSE(live.ControlsDisabled());
}

}  // namespace
