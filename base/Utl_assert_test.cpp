/*
 * Exercises the message layout, the exception, the prefix lookup and the built-in table. The text
 * repository is process-wide state: a test that needs a prefix loads one first, and the fixture
 * unloads it afterwards, so the tests that load nothing see the marker text instead. Expected
 * strings are written out in full wherever the prefix is known.
 */
#include "base/Utl_assert.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/Rtl_fmtarg.h"
#include "platform/textrepo/TextRepo.h"
#include "testsupport/TestTemp.h"

namespace {

using System::UnicodeString;

// A repository whose only text is the assertion prefix.
class OwnPrefix {
 public:
  // Lays the file out as <temp dir>/xx/qh.ids, so that loading language "xx" from the temp dir
  // finds section ids_QH.
  explicit OwnPrefix(const std::string& prefixUtf8) {
    std::string folder = dir_.path() + "/xx";
    std::string mk = "mkdir -p '" + folder + "'";
    EXPECT_EQ(std::system(mk.c_str()), 0);
    QxTest::WriteBytes(folder + "/qh.ids", "[ids_QH]\nkXS_Assert=" + prefixUtf8 + "\n");
    EXPECT_TRUE(TVR_IDS::Load(UnicodeString(System::UTF8String(dir_.path().c_str())), u"xx"));
  }
  // The body runs before dir_ is destroyed, so the repository is unloaded while its folder still
  // exists.
  ~OwnPrefix() { TVR_IDS::Unload(); }

 private:
  QxTest::TempDir dir_;
};

class Assert : public ::testing::Test {
 protected:
  // Runs after a failed ASSERT as well, so a broken test does not leave its language loaded for
  // the next one.
  void TearDown() override { TVR_IDS::Unload(); }
};

TEST_F(Assert, MessageIsPrefixExpressionFileAndLine) {
  ASSERT_TRUE(TVR_IDS::Load(QxTest::TextRepoFixtures(), u"en"));
  struct Case {
    const char* expr;
    const char* file;
    int line;
    const char16_t* tail;
  } cases[] = {
      {"p != 0", "Unit.cpp", 42, u"p != 0\nUnit.cpp\nLine 42"},
      {"x", "f", 0, u"x\nf\nLine 0"},
      {"x", "f", -1, u"x\nf\nLine -1"},
      {"", "", 7, u"\n\nLine 7"},
  };
  for (const auto& c : cases) {
    UnicodeString expected = UnicodeString(u"Assertion failed:\n") + c.tail;
    EXPECT_EQ(UnicodeString(UTL::XAssert::Msg(c.expr, c.file, c.line)), expected);
    // The same expression is widened to reach the other overload. Both must agree here, as the
    // texts fit the ANSI code page.
    std::u16string wide = System::CodePage::AnsiToUtf16(c.expr);
    EXPECT_EQ(UnicodeString(UTL::XAssert::Msg(wide.c_str(), c.file, c.line)), expected);
  }
}

TEST_F(Assert, ThrownAndCaughtAsAPlatformException) {
  ASSERT_TRUE(TVR_IDS::Load(QxTest::TextRepoFixtures(), u"de"));
  try {
    throw UTL::XAssert("n < 10", "Btl_list.cpp", 120);
  } catch (const System::Sysutils::Exception& e) {
    // The prefix brings its own line feed; Msg adds none between prefix and expression.
    EXPECT_EQ(e.Message, u"Annahme verletzt:\nn < 10\nBtl_list.cpp\nLine 120");
    EXPECT_EQ(e.ClassName(), u"XAssert");
    const auto* a = dynamic_cast<const UTL::XAssert*>(&e);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Expression(), u"n < 10");
    EXPECT_EQ(a->File(), "Btl_list.cpp");
    EXPECT_EQ(a->Line(), 120);
    // WhatW composes afresh from the stored members, so equality shows that they hold all that the
    // constructor was given.
    EXPECT_EQ(UnicodeString(a->WhatW()), e.Message);
    EXPECT_STREQ(e.what(), "Annahme verletzt:\nn < 10\nBtl_list.cpp\nLine 120");
  }
  // The wide constructor sends the message through the code page but stores the expression as it
  // came, hence "?" in Message and the real character in Expression.
  UTL::XAssert w(u"\u00e4 == \u03a9", "f.cpp", 3);  // Ω is not in the ANSI code page
  EXPECT_EQ(w.Message, u"Annahme verletzt:\n\u00e4 == ?\nf.cpp\nLine 3");
  EXPECT_EQ(w.Expression(), u"\u00e4 == \u03a9");
}

TEST_F(Assert, PrefixMarkerWithoutRepository) {
  UTL::XAssert e("a", "b", 1);
  EXPECT_EQ(e.Message, u"ERROR::g_IDS not initialized ::ids_QH::kXS_Assert\na\nb\nLine 1");
}

TEST_F(Assert, EmptyPrefixAndPrefixOutsideTheCodePage) {
  {
    // An entry that is present but empty yields no marker, so the message starts with the
    // expression. The braces unload this repository before the next one is loaded.
    OwnPrefix p("");
    EXPECT_EQ(UnicodeString(UTL::XAssert::Msg("x > 0", "f", 2)), u"x > 0\nf\nLine 2");
  }
  OwnPrefix p("\xce\xa9: ");  // "Ω:" (blanks at the end of a value are not kept)
  UTL::XAssert e("x", "f", 5);
  EXPECT_EQ(e.Message, u"\u03a9:x\nf\nLine 5");
  EXPECT_EQ(UnicodeString(e.WhatW()), u"?:x\nf\nLine 5");  // composed through the code page
}

TEST_F(Assert, EachFormKeepsOneBuffer) {
  const System::WideChar* first = UTL::XAssert::Msg("one", "f", 1);
  const System::WideChar* wfirst = UTL::XAssert::Msg(u"wide", "f", 1);
  const System::WideChar* second = UTL::XAssert::Msg("two", "f", 2);
  // The second text fits the reserved storage, so the address stays and first now reads as the
  // second message.
  EXPECT_EQ(first, second);
  // No repository is loaded, so a marker precedes the text; the test searches for the tail instead
  // of comparing everything.
  EXPECT_TRUE(UnicodeString(first).Pos(u"two\nf\nLine 2") > 0);
  EXPECT_TRUE(UnicodeString(wfirst).Pos(u"wide\nf\nLine 1") > 0);  // the other form's buffer is untouched
}

TEST(FallbackTexts, BuiltInTable) {
  EXPECT_STREQ(UTL::Ci18n::GetString(UTL::xsInternalError),
               "Ein interner Fehler ist aufgetreten.\nBitte wenden Sie sich an den Hersteller.\n");
  const char* ro = UTL::Ci18n::GetString(UTL::xsIniFileReadOnly);
  ASSERT_NE(ro, nullptr);
  std::string text = System::PrintfA(ro, "/etc/a.ini");
  EXPECT_EQ(text,
            "Die Ini-Datei \n'/etc/a.ini'\nist schreibgesch\xfctzt.\nEntfernen Sie bitte den Schreibschutz, damit "
            "die Daten gespeichert werden k\xf6nnen.");
  // Asked twice because the first miss inserts a null entry; the second call finds that entry and
  // must still give null.
  EXPECT_EQ(UTL::Ci18n::GetString(static_cast<UTL::EXStrings>(5)), nullptr);
  EXPECT_EQ(UTL::Ci18n::GetString(static_cast<UTL::EXStrings>(5)), nullptr);

  // A separate table, untouched by the misses above, which went into the static one inside
  // GetString.
  UTL::XMsg m;
  ASSERT_EQ(m.UTL::XMsg::Ids::size(), 2u);
  EXPECT_EQ(m.UTL::XMsg::Ids::at(0), UTL::xsInternalError);
  EXPECT_EQ(m.UTL::XMsg::Ids::at(1), UTL::xsIniFileReadOnly);
  m.UTL::XMsg::Map::operator[](static_cast<UTL::EXStrings>(9));  // a lookup miss adds to the map only
  EXPECT_EQ(m.UTL::XMsg::Map::size(), 3u);
  EXPECT_EQ(m.UTL::XMsg::Ids::size(), 2u);
}

}  // namespace
