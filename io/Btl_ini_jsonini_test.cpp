/*
 * Checks the JSON settings store against real files: what an import makes of ini texts, how typed
 * values read back, and which bytes Save writes. Files are prepared and compared as raw bytes, so
 * layout and encoding are judged apart from the store's own reading. The later tests give Load
 * documents that are broken, too deep or in another encoding and look at the resulting tree. Each
 * test works in its own temporary folder, so none depends on another.
 */
#include "io/Btl_ini_jsonini.h"

#include <gtest/gtest.h>

#include <string>

#include "base/Btl_str_stringlist.h"
#include "testsupport/TestTemp.h"

using namespace BTL;
using System::Classes::TStringList;

namespace {

const Json::Value& At(const CJsonIni& ini, const Json::Value& root, const char* file, const char* section,
                      const char* key) {
  (void)ini;
  // The const operator[] adds nothing: a missing name gives a null value, so a wrong path fails
  // the type checks instead of changing the document.
  return root[file][section][key];
}

}  // namespace

TEST(JsonIni, ImportGuessesTypesAndKeepsNonCanonicalNumbersAsTexts) {
  QxTest::TempDir dir;
  QxTest::WriteBytes(dir.file("Tool.ini"),
                     "[Main]\r\nint=1\r\nreal=2.5\r\nyes=true\r\nupper=TRUE\r\ntext=abc\r\nzeros=007\r\n"
                     "phone=0049123\r\ncomma=2,5\r\ntrailing=1.50\r\nminus0=-0\r\nempty=\r\nhex=0x1F\r\n"
                     "huge=99999999999999999999\r\nneg=-12\r\n[Other]\r\nk=v\r\n");
  // Does not match the mask, so it must not appear as a second settings file.
  QxTest::WriteBytes(dir.file("notes.txt"), "[N]\r\nk=v\r\n");
  CJsonIni json(dir.ufile("all.json"));
  json.ImportIniFiles(dir.upath(), u"*.ini");

  const Json::Value& root = static_cast<CJsonIniImp*>(json.getImp())->getRoot();
  EXPECT_EQ(root.getMemberNames(), std::vector<std::string>{"Tool"});
  EXPECT_TRUE(At(json, root, "Tool", "Main", "int").isInt64());
  EXPECT_EQ(At(json, root, "Tool", "Main", "int").asInt(), 1);
  EXPECT_EQ(At(json, root, "Tool", "Main", "neg").asInt(), -12);
  EXPECT_EQ(At(json, root, "Tool", "Main", "real").type(), Json::realValue);
  EXPECT_EQ(At(json, root, "Tool", "Main", "real").asDouble(), 2.5);
  EXPECT_EQ(At(json, root, "Tool", "Main", "yes").type(), Json::booleanValue);
  // None of these prints back as written: 1.50 would become 1.5, 0x1F would lose its prefix, and
  // the huge number fits no __int64. TRUE stays a text because the comparison is case-sensitive.
  for (const char* key : {"upper", "text", "zeros", "phone", "comma", "trailing", "minus0", "empty", "hex", "huge"})
    EXPECT_EQ(At(json, root, "Tool", "Main", key).type(), Json::stringValue) << key;
  EXPECT_EQ(At(json, root, "Tool", "Main", "zeros").asString(), "007");
  EXPECT_EQ(At(json, root, "Tool", "Main", "phone").asString(), "0049123");
  EXPECT_EQ(At(json, root, "Tool", "Other", "k").asString(), "v");
}

TEST(JsonIni, TypedValuesAndTheirTexts) {
  QxTest::TempDir dir;
  // The folder and the last extension are dropped, while the inner dot stays.
  CJsonIni json(dir.ufile("s.json"), dir.ufile("Sub/My.Settings.ini"));
  EXPECT_EQ(json.getFileName(), u"My.Settings");
  json.setSection(u"S");
  json.WriteBool("b", true);
  json.WriteInt("i", 7);
  json.WriteInt64("big", 1LL << 40);
  json.WriteFloat("f", 0.1);
  json.WriteString("s", "007");
  json.WriteString("t", "text");
  // The length is given because the literal would otherwise end at the NUL.
  json.WriteString(u"zero", UnicodeString(u"a\0b", 3));
  // The text of any scalar.
  EXPECT_EQ(json.ReadString("b", "d"), u"true");
  EXPECT_EQ(json.ReadString("i", "d"), u"7");
  EXPECT_EQ(json.ReadString("big", "d"), u"1099511627776");
  EXPECT_EQ(json.ReadString("f", "d"), u"0.1");
  EXPECT_EQ(json.ReadString(u"zero", u"d"), UnicodeString(u"a\0b", 3));
  EXPECT_TRUE(json.ReadBool("b", false));
  EXPECT_EQ(json.ReadInt("big", -1), -1);  // does not fit an int
  EXPECT_EQ(json.ReadInt64("big", -1), 1LL << 40);
  // Texts convert as in the text stores; they never raise.
  EXPECT_EQ(json.ReadInt("s", -1), 7);
  EXPECT_EQ(json.ReadInt("t", -1), -1);
  EXPECT_EQ(json.ReadFloat("t", 1.5), 1.5);
  EXPECT_FALSE(json.ReadBool("t", false));
  EXPECT_EQ(json.ReadFloat("i", 0), 7.0);
  EXPECT_EQ(json.ReadString("missing", "d"), u"d");
}

TEST(JsonIni, SectionsKeysAndTheWrittenDocument) {
  QxTest::TempDir dir;
  CJsonIni json(dir.ufile("s.json"));
  EXPECT_FALSE(json.Exists());
  json.setSection(u"before file");  // no settings file yet: nothing current
  json.WriteString("lost", "x");
  json.setFile(u"F");
  json.setSection(u"A");
  json.WriteString("a1", "1");
  json.WriteString("a2", "2");
  json.setSection(u"B");
  json.WriteString("b1", "1");
  // Selecting alone adds the section, as null; the listing and the saved bytes below both show it.
  json.setSection(u"Empty");
  TStringList keys;
  json.ReadKeys(u"A", &keys);
  EXPECT_EQ(keys.CommaText(), u"a1,a2");
  // Lists the current section, Empty. The list still holds a1 and a2 from the call before, so the
  // empty result also proves that it is cleared.
  json.ReadKeys(&keys);
  EXPECT_EQ(keys.CommaText(), u"");
  TStringList sections;
  json.ReadSections(&sections);
  EXPECT_EQ(sections.CommaText(), u"A,B,Empty");
  EXPECT_TRUE(json.SectionExists(u"Empty"));
  EXPECT_TRUE(json.KeyExists(u"A", u"a1"));
  EXPECT_FALSE(json.KeyExists(u"A", u"A1"));
  EXPECT_TRUE(json.FileExists());
  json.EraseSection(u"B");
  json.setSection(u"A");
  json.DeleteKey(u"a2");
  json.Save();
  // Tabs and the final LF are set by Save, the rest of the layout is jsoncpp's. B and a2 are gone,
  // while Empty, which was never written to, stays null.
  EXPECT_EQ(QxTest::ReadBytes(dir.file("s.json")),
            "{\n\t\"F\" : \n\t{\n\t\t\"A\" : \n\t\t{\n\t\t\t\"a1\" : \"1\"\n\t\t},\n"
            "\t\t\"Empty\" : null\n\t}\n}\n");

  CJsonIni back(dir.ufile("s.json"));
  back.Load();
  EXPECT_TRUE(back.Exists());
  back.setFile(u"F");
  back.setSection(u"A");
  EXPECT_EQ(back.ReadString("a1", ""), u"1");
  back.Clear();
  EXPECT_FALSE(back.SectionExists(u"A"));
  back.WriteString("dropped", "x");  // the section went with Clear
  EXPECT_FALSE(back.KeyExists(u"A", u"dropped"));
}

TEST(JsonIni, LoadErrorsKeepTheDocument) {
  QxTest::TempDir dir;
  CJsonIni json(dir.ufile("bad.json"));
  json.Load();  // missing: nothing happens
  EXPECT_FALSE(json.Exists());
  json.setFile(u"F");
  json.setSection(u"S");
  json.WriteString("k", "v");
  QxTest::WriteBytes(dir.file("bad.json"), "{ \"F\": { \"S\": { \"k\": } } }");
  try {
    json.Load();
    FAIL() << "no exception";
  } catch (const System::Sysutils::Exception& e) {
    // Pos counts from 1, so this takes the text before the first line break. The parser's own
    // wording follows it and is not compared.
    const UnicodeString first = e.Message.SubString(1, e.Message.Pos(u"\n") - 1);
    EXPECT_EQ(first, u"Parse-Error in JSON-File: \"" + dir.ufile("bad.json") + u"\"");
    EXPECT_GT(e.Message.Pos(u"\nError:\n"), 0);
  }
  // The document in memory and its current section are still usable.
  EXPECT_EQ(json.ReadString("k", ""), u"v");
  // The write shows that the section pointer still leads into the old tree, which Load replaces
  // only after a successful parse.
  json.WriteString("k2", "w");
  EXPECT_EQ(json.ReadString("k2", ""), u"w");
}

TEST(JsonIni, SaveRaisesOnAReadOnlyFile) {
  QxTest::TempDir dir;
  QxTest::WriteBytes(dir.file("r.json"), "{}\n");
  // Asserted, since without the attribute Save would succeed and the rest would mean nothing.
  ASSERT_TRUE(System::Sysutils::FileSetReadOnly(dir.ufile("r.json"), true));
  CJsonIni json(dir.ufile("r.json"));
  // Adds F as null, so a Save that went through would change the bytes compared at the end.
  json.setFile(u"F");
  EXPECT_THROW(json.Save(), System::Sysutils::Exception);
  System::Sysutils::FileSetReadOnly(dir.ufile("r.json"), false);
  EXPECT_EQ(QxTest::ReadBytes(dir.file("r.json")), "{}\n");
}

// A document that is not UTF-8 throughout is text of code page 1252 (its five undefined
// bytes as the C1 controls); it saves as UTF-8, and loading that again gives the same
// document with every key.
TEST(JsonIni, DocumentsNotInUtf8ReadAsCodePage1252) {
  struct Case {
    const char* document;
    const char* key;
    const char16_t* value;
  } cases[] = {
      {"{\"F\":{\"S\":{\"k\":\"x\x87yz\"}}}", "k", u"x\u2021yz"},
      {"{\"F\":{\"S\":{\"k\":\"\xE4\"}}}", "k", u"\u00E4"},
      {"{\"F\":{\"S\":{\"k\":\"\x81\x8D\x8F\x90\x9D\"}}}", "k", u"\u0081\u008D\u008F\u0090\u009D"},
      {"{\"F\":{\"S\":{\"k\":\"\x80\xFF\"}}}", "k", u"\u20AC\u00FF"},
      // One stray byte decides for the whole document: the valid pair is 1252 too.
      {"{\"F\":{\"S\":{\"k\":\"\xC3\xA4\",\"l\":\"\xFC\"}}}", "k", u"\u00C3\u00A4"},
      {"{\"F\":{\"S\":{\"\xE4\":\"1\"}}}", "\xC3\xA4", u"1"},
      // A UTF-8 document stays UTF-8.
      {"{\"F\":{\"S\":{\"k\":\"\xC3\xA4\xE2\x82\xAC\"}}}", "k", u"\u00E4\u20AC"},
      {"{\"F\":{\"S\":{\"k\":\"\\ud83d\\ude00\"}}}", "k", u"\U0001F600"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    QxTest::TempDir dir;
    QxTest::WriteBytes(dir.file("s.json"), c.document);
    CJsonIniImp first(dir.ufile("s.json"));
    first.Load();
    first.SetFile(u"F");
    first.SetSection(u"S");
    // The default "missing" equals none of the expected values, so a key that is not found shows
    // as a failure.
    EXPECT_EQ(first.ReadString(UnicodeString(System::UTF8String(c.key)), u"missing"), UnicodeString(c.value));
    // A copy for the comparison with the second load. F and S exist in every case, so the two
    // selections above have added nothing to it.
    const Json::Value loaded = first.getRoot();
    first.Save();
    const std::string saved = QxTest::ReadBytes(dir.file("s.json"));
    // Bytes that are not UTF-8 would not come back unchanged from UTF-16, so equality shows the
    // encoding of the file.
    EXPECT_EQ(System::CodePage::Utf16ToUtf8(System::CodePage::Utf8ToUtf16(saved)), saved) << "not UTF-8";
    CJsonIniImp second(dir.ufile("s.json"));
    second.Load();
    EXPECT_EQ(second.getRoot(), loaded);
    second.Save();
    EXPECT_EQ(QxTest::ReadBytes(dir.file("s.json")), saved);
  }
}

// Keys that differ only in bytes that are not UTF-8 stay two keys with their values.
TEST(JsonIni, KeysWithStrayBytesNeverMerge) {
  QxTest::TempDir dir;
  // The lone byte 87 makes the whole text code page 1252, so even the valid pair C7 B9 becomes two
  // characters. Byte 83 becomes U+0192, which keeps the fourth and fifth keys apart.
  QxTest::WriteBytes(dir.file("s.json"),
                     "{\"F\":{\"S\":{\"x\x87\":\"first\",\"x\xC7\xB9\":\"second\",\"x\x87z\":\"third\","
                     "\"a\xC3\":\"fourth\",\"a\xC3\x83\":\"fifth\"}}}");
  CJsonIniImp first(dir.ufile("s.json"));
  first.Load();
  // Written as UTF-8, so the next Load skips the code page conversion and must still find the same
  // five keys.
  first.Save();
  CJsonIni back(dir.ufile("s.json"));
  back.Load();
  back.setFile(u"F");
  back.setSection(u"S");
  TStringList keys;
  back.ReadKeys(u"S", &keys);
  EXPECT_EQ(keys.Count(), 5);
  EXPECT_EQ(back.ReadString(u"x\u2021", u""), u"first");
  EXPECT_EQ(back.ReadString(u"x\u00C7\u00B9", u""), u"second");
  EXPECT_EQ(back.ReadString(u"x\u2021z", u""), u"third");
  EXPECT_EQ(back.ReadString(u"a\u00C3", u""), u"fourth");
  EXPECT_EQ(back.ReadString(u"a\u00C3\u0192", u""), u"fifth");
}

// Nesting past the parser's stack limit is a parse error like any other, not a crash.
TEST(JsonIni, DeeplyNestedDocumentsAreRefused) {
  // The first document is also unclosed; the second is well formed, so only its depth can be the
  // reason for refusing it.
  for (const std::string& document :
       {std::string(5000, '['), "{\"F\":{\"S\":{\"k\":" + std::string(2000, '[') + std::string(2000, ']') + "}}}"}) {
    QxTest::TempDir dir;
    QxTest::WriteBytes(dir.file("s.json"), document);
    CJsonIniImp ini(dir.ufile("s.json"));
    EXPECT_THROW(ini.Load(), System::Sysutils::Exception) << document.size();
    // Load catches the parser's exception and raises its own before the swap, so nothing
    // half-built reaches the document.
    EXPECT_TRUE(ini.getRoot().isNull());
  }
}

// The escape of a lone low surrogate would save as U+FFFD, the same as a second key's;
// it is refused as the parser refuses a lone high surrogate.
TEST(JsonIni, LoneSurrogateEscapesAreRefused) {
  // The cases are a value, a member name, an array item and a high surrogate. The first three pass
  // the parser and are caught by HoldsLoneSurrogate, which therefore has to look into names and
  // arrays.
  for (const char* document : {"{\"F\":{\"S\":{\"k\":\"\\udc00\"}}}", "{\"F\":{\"S\":{\"\\udfff\":1}}}",
                               "{\"F\":{\"S\":{\"k\":[\"a\",\"\\udc00\"]}}}", "{\"F\":{\"S\":{\"k\":\"\\ud800\"}}}"}) {
    SCOPED_TRACE(document);
    QxTest::TempDir dir;
    QxTest::WriteBytes(dir.file("s.json"), document);
    CJsonIniImp ini(dir.ufile("s.json"));
    EXPECT_THROW(ini.Load(), System::Sysutils::Exception);
    EXPECT_TRUE(ini.getRoot().isNull());
  }
}
