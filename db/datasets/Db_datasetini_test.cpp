// Datasets saved to and loaded from ini sections: the file as written (also read by python's
// configparser), values that need quoting or escaping, blobs, numbers and dates under other
// locales, older files, and the failures of a damaged section.
#include "db/datasets/Db_datasetini.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Btl_str_csetdecimalseparator.h"
#include "io/Btl_ini_wininifile.h"
#include "platform/data/Data_client.h"
#include "platform/rtl/Rtl_datetime.h"
#include "platform/rtl/Rtl_formatsettings.h"
#include "testsupport/ConfigParser.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace Data::Db;
using System::UnicodeString;
using System::Variant;
namespace Sys = System::Sysutils;

// UTF-8 text lets failed comparisons print readably.
std::string U8(const UnicodeString& s) { return System::CodePage::Utf16ToUtf8(s.view()); }

// Built from the byte range rather than from a C string, so zero bytes would be kept.
std::string Bytes(TField* f) {
  const System::TBytes b = f->AsBytes();
  return std::string(b.begin(), b.end());
}

// Opens an in-memory dataset with the given fields. String fields hold up to 40 characters, which
// limits the texts the tests can use; the other types take no size.
std::unique_ptr<TClientDataSet> Make(const std::vector<std::pair<const char16_t*, TFieldType>>& defs) {
  auto ds = std::make_unique<TClientDataSet>(nullptr);
  for (auto& [name, type] : defs) ds->FieldDefs().Add(name, type, type == ftString ? 40 : 0);
  ds->CreateDataSet();
  return ds;
}

// The lines of a section as the file holds them.
std::vector<std::string> SectionLines(const std::string& file, const std::string& section) {
  const std::string text = QxTest::ReadBytes(file);
  std::vector<std::string> lines;
  bool in = false;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    // A last line without a line break ends at the end of the text; pos then moves past the size
    // and the loop stops.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    // Drops the carriage return of a CR LF line end, so the expected lines need not mention it.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    pos = end + 1;
    // Only a section header starts with a bracket here; record lines start with their key, as in
    // 0=[F1].
    if (!line.empty() && line[0] == '[') {
      in = line == "[" + section + "]";
      continue;
    }
    if (in && !line.empty()) lines.push_back(line);
  }
  return lines;
}

// Each test gets its own directory and thus its own data.ini. Ini opens a new object on that file
// with each call, so the tests flush the writer and then load through a second object.
class DataSetIni : public ::testing::Test {
 protected:
  // The format settings are global, and the locale tests replace them; without the reset they
  // would carry over into later tests.
  void TearDown() override { Sys::ResetFormatSettings(); }
  std::unique_ptr<BTL::CWIN_IniFile> Ini() { return std::make_unique<BTL::CWIN_IniFile>(tmp_.ufile("data.ini")); }
  std::string File() { return tmp_.file("data.ini"); }
  QxTest::TempDir tmp_;
};

// Pins the exact text of the section, since other programs and existing files depend on it, then
// loads it back.
TEST_F(DataSetIni, ExampleSectionByteForByte) {
  auto ds = Make({{u"ID", ftInteger}, {u"NAME", ftString}, {u"DATA", ftBlob}});
  ds->Append();
  ds->FieldByName(u"ID")->SetAsInteger(1);
  ds->FieldByName(u"NAME")->SetAsString(u"First line\nsecond");
  ds->Post();
  ds->Append();
  ds->FieldByName(u"ID")->SetAsInteger(2);
  ds->FieldByName(u"NAME")->SetAsString(u"Other");
  ds->FieldByName(u"DATA")->SetAsBytes(System::TBytes{0x0A, 0xFF});
  ds->Post();
  // Moves away from the first record, so that the RecNo check below proves that saving went back
  // to it.
  ds->Last();
  {
    auto ini = Ini();
    // A different current section shows that saving into Data restores the earlier one.
    ini->setSection(u"Other");
    DB::SaveToIni(ds.get(), ini.get(), u"Data");
    EXPECT_EQ(ini->getSection(), UnicodeString(u"Other"));
    ini->Flush();
  }
  EXPECT_EQ(ds->RecNo(), 1);
  const std::vector<std::string> expected = {"FieldNames=[ID,NAME,DATA]", "RecordCount=2",
                                             "0=[F1,FFirst line\\nsecond,N]", "1=[F2,FOther,B0aff]"};
  EXPECT_EQ(SectionLines(File(), "Data"), expected);
  // A second reader checks that the section is plain ini syntax; the step is left out where that
  // parser is not available.
  if (QxTest::HaveConfigParser()) {
    auto parsed = QxTest::ReadWithConfigParser(File(), "cp1252");
    ASSERT_TRUE(parsed);
    const std::map<std::string, std::string> section = {{"FieldNames", "[ID,NAME,DATA]"},
                                                        {"RecordCount", "2"},
                                                        {"0", "[F1,FFirst line\\nsecond,N]"},
                                                        {"1", "[F2,FOther,B0aff]"}};
    EXPECT_EQ((*parsed)["Data"], section);
  }
  auto back = Make({{u"ID", ftInteger}, {u"NAME", ftString}, {u"DATA", ftBlob}});
  auto ini = Ini();
  DB::LoadFromIni(back.get(), ini.get(), u"Data");
  ASSERT_EQ(back->RecordCount(), 2);
  // Read without calling First, because LoadFromIni leaves the dataset on the first record.
  EXPECT_EQ(U8(back->FieldByName(u"NAME")->AsString()), "First line\nsecond");
  EXPECT_TRUE(back->FieldByName(u"DATA")->IsNull());
  back->Next();
  EXPECT_EQ(Bytes(back->FieldByName(u"DATA")), "\x0a\xff");
}

// Each text goes out and comes back unchanged; the item as the file holds it.
TEST_F(DataSetIni, TextsThatNeedQuotesOrEscapes) {
  struct Case {
    const char16_t* text;
    // The item with its type letter, and with quotes where the list needs them.
    const char* item;
  };
  // Escaping comes first and quoting second. The text back\n with a real backslash becomes
  // Fback\\n, which needs no quotes. The text say "hi" has its inner quotes doubled and is then
  // wrapped as a whole. The empty text is a lone F and so differs from null.
  const Case cases[] = {
      {u"a,b", "\"Fa,b\""},
      {u"line\nbreak", "Fline\\nbreak"},
      {u"back\\n", "Fback\\\\n"},
      {u"say \"hi\"", "\"Fsay \"\"hi\"\"\""},
      {u"tab\tcr\r", "Ftab\\tcr\\r"},
      {u" padded ", "F padded "},
      {u"", "F"},
  };
  auto ds = Make({{u"T", ftString}});
  for (const Case& c : cases) {
    ds->Append();
    ds->FieldByName(u"T")->SetAsVariant(Variant(UnicodeString(c.text)));
    ds->Post();
  }
  {
    auto ini = Ini();
    DB::SaveToIni(ds.get(), ini.get(), u"Texts");
    ini->Flush();
  }
  const std::vector<std::string> lines = SectionLines(File(), "Texts");
  // Two more lines than cases: FieldNames and RecordCount come before the records, which is why
  // record i is at lines[i + 2].
  ASSERT_EQ(lines.size(), std::size(cases) + 2);
  auto back = Make({{u"T", ftString}});
  auto ini = Ini();
  DB::LoadFromIni(back.get(), ini.get(), u"Texts");
  ASSERT_EQ(back->RecordCount(), int(std::size(cases)));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(U8(cases[i].text));
    EXPECT_EQ(lines[i + 2], std::to_string(i) + "=[" + cases[i].item + "]");
    // Record numbers start at 1, the keys in the file at 0.
    back->SetRecNo(int(i) + 1);
    EXPECT_EQ(U8(back->FieldByName(u"T")->AsString()), U8(cases[i].text));
  }
}

// Runs the four pairs of writing and reading locale. The file text must be the same for each
// writer, and each reader must get the same values from it.
TEST_F(DataSetIni, NumbersAndDatesUnderOtherLocales) {
  const System::TDateTime day = Sys::EncodeDate(2026, 12, 29);
  const System::TDateTime stamp = Sys::EncodeDate(2026, 1, 2) + Sys::EncodeTime(13, 4, 5, 0);
  const System::TDateTime time = Sys::EncodeTime(7, 8, 9, 0);
  for (const char16_t* writer : {u"de-DE", u"en-US"}) {
    for (const char16_t* reader : {u"de-DE", u"en-US"}) {
      SCOPED_TRACE(U8(UnicodeString(writer) + u" -> " + reader));
      Sys::FormatSettings = Sys::TFormatSettings::Create(writer);
      auto ds = Make({{u"F", ftFloat}, {u"D", ftDate}, {u"S", ftDateTime}, {u"T", ftTime}, {u"I", ftLargeint}});
      ds->Append();
      ds->FieldByName(u"F")->SetAsFloat(1.5);
      ds->FieldByName(u"D")->SetAsDateTime(day);
      ds->FieldByName(u"S")->SetAsDateTime(stamp);
      ds->FieldByName(u"T")->SetAsDateTime(time);
      // Too large for 32 bits, so a narrower conversion on the way would show.
      ds->FieldByName(u"I")->SetAsLargeInt(5000000000);
      ds->Post();
      {
        // Makes the comma current before the call, so 1.5 appears in the file only if SaveToIni
        // sets its own separator.
        BTL::CSetDecimalSeparator comma(',');
        auto ini = Ini();
        DB::SaveToIni(ds.get(), ini.get(), u"Values");
        ini->Flush();
      }
      EXPECT_EQ(SectionLines(File(), "Values").at(2), "0=[F1.5,F2026-12-29,F2026-01-02 13:04:05,F07:08:09,F5000000000]");
      Sys::FormatSettings = Sys::TFormatSettings::Create(reader);
      // Set again for the load, after the format settings were replaced for the reader.
      BTL::CSetDecimalSeparator comma(',');
      auto back = Make({{u"F", ftFloat}, {u"D", ftDate}, {u"S", ftDateTime}, {u"T", ftTime}, {u"I", ftLargeint}});
      auto ini = Ini();
      DB::LoadFromIni(back.get(), ini.get(), u"Values");
      ASSERT_EQ(back->RecordCount(), 1);
      EXPECT_DOUBLE_EQ(back->FieldByName(u"F")->AsFloat(), 1.5);
      EXPECT_DOUBLE_EQ(back->FieldByName(u"D")->AsDateTime().Val, day.Val);
      // The tolerance is in days: 1e-8 of a day is about 0.9 milliseconds, which allows for
      // rounding in the sum of date and time but not for a wrong second.
      EXPECT_NEAR(back->FieldByName(u"S")->AsDateTime().Val, stamp.Val, 1e-8);
      EXPECT_NEAR(back->FieldByName(u"T")->AsDateTime().Val, time.Val, 1e-8);
      EXPECT_EQ(back->FieldByName(u"I")->AsLargeInt(), 5000000000);
    }
  }
}

// Files written before dates were ISO hold them in the locale's form.
TEST_F(DataSetIni, OlderFileWithLocaleDates) {
  // German form puts the day first and uses dots, so the ISO reader finds a dot among its first
  // four characters and gives nothing. The field then converts the text itself.
  Sys::FormatSettings = Sys::TFormatSettings::Create(u"de-DE");
  {
    auto ini = Ini();
    ini->setSection(u"Old");
    ini->WriteString(u"FieldNames", u"[D,S]");
    ini->WriteString(u"RecordCount", u"1");
    // The second item is quoted although it has no comma, which the list reader must accept as
    // well.
    ini->WriteString(u"0", u"[F29.12.2026,\"F02.01.2026 13:04:05\"]");
    ini->Flush();
  }
  auto ds = Make({{u"D", ftDate}, {u"S", ftDateTime}});
  auto ini = Ini();
  DB::LoadFromIni(ds.get(), ini.get(), u"Old");
  ASSERT_EQ(ds->RecordCount(), 1);
  EXPECT_DOUBLE_EQ(ds->FieldByName(u"D")->AsDateTime().Val, Sys::EncodeDate(2026, 12, 29).Val);
  EXPECT_NEAR(ds->FieldByName(u"S")->AsDateTime().Val,
              (Sys::EncodeDate(2026, 1, 2) + Sys::EncodeTime(13, 4, 5, 0)).Val, 1e-8);
}

// Covers a section with no records, then names and fields that do not match, first when saving and
// then when loading.
TEST_F(DataSetIni, EmptyDataSetAndMissingFields) {
  auto empty = Make({{u"A", ftInteger}});
  {
    auto ini = Ini();
    DB::SaveToIni(empty.get(), ini.get(), u"Empty");
    ini->Flush();
  }
  EXPECT_EQ(SectionLines(File(), "Empty"), (std::vector<std::string>{"FieldNames=[A]", "RecordCount=0"}));
  {
    auto ini = Ini();
    // Loads into the dataset that was saved; a count of 0 must add nothing.
    DB::LoadFromIni(empty.get(), ini.get(), u"Empty");
  }
  EXPECT_EQ(empty->RecordCount(), 0);

  // Saved with a name the dataset lacks: "N" keeps the later values in place.
  auto ds = Make({{u"A", ftInteger}, {u"C", ftInteger}});
  ds->Append();
  ds->FieldByName(u"A")->SetAsInteger(1);
  ds->FieldByName(u"C")->SetAsInteger(3);
  ds->Post();
  TStringList names;
  // B has no field in the dataset being saved.
  names.SetCommaText(u"A,B,C");
  {
    auto ini = Ini();
    DB::SaveToIni(ds.get(), &names, ini.get(), u"Gap");
    ini->Flush();
  }
  EXPECT_EQ(SectionLines(File(), "Gap").at(2), "0=[F1,N,F3]");
  // Loaded into a dataset without A: that position is skipped, the others filled.
  auto other = Make({{u"B", ftInteger}, {u"C", ftInteger}});
  auto ini = Ini();
  DB::LoadFromIni(other.get(), ini.get(), u"Gap");
  ASSERT_EQ(other->RecordCount(), 1);
  // B is null because its saved item is N, whereas the item for A was passed over without being
  // read.
  EXPECT_TRUE(other->FieldByName(u"B")->IsNull());
  EXPECT_EQ(other->FieldByName(u"C")->AsInteger(), 3);
}

// A dataset that cannot tell its record count.
class UncountedDataSet : public TClientDataSet {
 public:
  using TClientDataSet::TClientDataSet;

 protected:
  // Stands for a dataset that walks its records normally but cannot count them.
  int GetRecordCount() override { return -1; }
};

TEST_F(DataSetIni, RecordCountIsWhatWasWritten) {
  UncountedDataSet ds(nullptr);
  ds.FieldDefs().Add(u"A", ftInteger);
  ds.CreateDataSet();
  for (int i = 1; i <= 3; ++i) {
    ds.Append();
    ds.FieldByName(u"A")->SetAsInteger(i);
    ds.Post();
  }
  // Makes sure that the override is in effect, or the rest would only repeat the ordinary case.
  ASSERT_EQ(ds.RecordCount(), -1);
  {
    auto ini = Ini();
    DB::SaveToIni(&ds, ini.get(), u"Uncounted");
    ini->Flush();
  }
  // The count is first written as 0 and then replaced by 3. It must keep its place before the
  // records.
  EXPECT_EQ(SectionLines(File(), "Uncounted"),
            (std::vector<std::string>{"FieldNames=[A]", "RecordCount=3", "0=[F1]", "1=[F2]", "2=[F3]"}));
  auto back = Make({{u"A", ftInteger}});
  auto ini = Ini();
  DB::LoadFromIni(back.get(), ini.get(), u"Uncounted");
  EXPECT_EQ(back->RecordCount(), 3);
}

// Record 1 of three is damaged, so each case shows that record 0 stays, record 1 is cancelled and
// record 2 is not reached.
TEST_F(DataSetIni, DamagedSectionsFail) {
  struct Case {
    const char* name;
    const char16_t* record1;
    bool range;  // else the list's index error or a conversion error
  };
  // The empty item has no type letter. The short record has no item at index 1. "0af" lacks the
  // second digit of its last pair, and "zz" has no valid digit.
  const Case cases[] = {
      {"empty item", u"[F2,]", true},
      {"too few items", u"[F2]", false},
      {"odd hexadecimal digits", u"[F2,B0af]", false},
      {"no hexadecimal digit", u"[F2,Bzz]", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      auto ini = Ini();
      ini->setSection(u"Bad");
      ini->WriteString(u"FieldNames", u"[A,B]");
      ini->WriteString(u"RecordCount", u"3");
      ini->WriteString(u"0", u"[F1,F1]");
      ini->WriteString(u"1", c.record1);
      ini->WriteString(u"2", u"[F3,F3]");
      ini->Flush();
    }
    // Index 4 is the first character of the second item, as the B in [F2,B0af]. In the shorter
    // [F2] it is the terminating zero, so an integer field is made.
    auto ds = Make({{u"A", ftInteger}, {u"B", c.record1[4] == u'B' ? ftBlob : ftInteger}});
    // The load must be able to write this field and must restore its read-only state even when it
    // throws.
    ds->FieldByName(u"A")->SetReadOnly(true);
    auto ini = Ini();
    ini->setSection(u"Other");
    if (c.range)
      EXPECT_THROW(DB::LoadFromIni(ds.get(), ini.get(), u"Bad"), Sys::ERangeError);
    else if (c.record1[4] == u'B')
      EXPECT_THROW(DB::LoadFromIni(ds.get(), ini.get(), u"Bad"), Sys::EConvertError);
    else
      EXPECT_THROW(DB::LoadFromIni(ds.get(), ini.get(), u"Bad"), System::Classes::EStringListError);
    // Browse state means that no half-filled record is left in edit.
    EXPECT_EQ(ds->State(), dsBrowse);
    EXPECT_EQ(ds->RecordCount(), 1);  // the record before stays, the broken one is gone
    EXPECT_TRUE(ds->FieldByName(u"A")->ReadOnly());
    EXPECT_FALSE(ds->ControlsDisabled());
    EXPECT_EQ(ini->getSection(), UnicodeString(u"Other"));
  }
}

// Only the keys 1 and 2 become records; Title is not an integer and is passed over.
TEST_F(DataSetIni, LookupListFromIntegerKeys) {
  {
    auto ini = Ini();
    ini->setSection(u"Lookup");
    ini->WriteString(u"1", u"One");
    ini->WriteString(u"Title", u"Not a record");
    ini->WriteString(u"2", u"Two");
    ini->Flush();
  }
  auto ds = Make({{u"ID", ftInteger}, {u"TEXT", ftString}});
  auto ini = Ini();
  ini->setSection(u"Lookup");
  // The empty section name selects the current section, set to Lookup just above.
  DB::LoadLUFromIni(ds.get(), ini.get(), u"");
  ASSERT_EQ(ds->RecordCount(), 2);
  // Needed here, because the lookup load does not return to the first record.
  ds->First();
  EXPECT_EQ(ds->FieldByName(u"ID")->AsInteger(), 1);
  EXPECT_EQ(U8(ds->FieldByName(u"TEXT")->AsString()), "One");
  ds->Next();
  EXPECT_EQ(ds->FieldByName(u"ID")->AsInteger(), 2);
  EXPECT_EQ(U8(ds->FieldByName(u"TEXT")->AsString()), "Two");
}

}  // namespace
