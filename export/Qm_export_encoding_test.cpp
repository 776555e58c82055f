// The Q724 family's UTF-8 bytes and their way into the container.
#include "export/Qm_export_encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "tester/files/Qm_testerfiles.h"
#include "testsupport/InstallTree.h"

namespace {

using System::AnsiString;
using System::UnicodeString;

// Each byte is taken as unsigned char, because a negative char would index before the table. 0xC2
// gives digits[12] and digits[2], so "C2"; no bytes give an empty text.
std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string r;
  for (unsigned char c : bytes) {
    if (!r.empty()) r += ' ';
    r += digits[c >> 4];
    r += digits[c & 15];
  }
  return r;
}

// One input with its expected bytes in the form Hex gives: upper case, one space between bytes.
// The text ends at its first NUL, so no case can hold one inside.
struct EncodingCase {
  const char16_t* text;
  const char* bytes;
};

TEST(TesterUtf8, CharactersAndTheMendedUnit) {
  const EncodingCase cases[] = {
      {u"", ""},
      {u"ab", "61 62"},
      {u"mm\u00B2", "6D 6D C2 B2"},
      {u"mm\u00C2\u00B2", "6D 6D C2 B2"},                   // "mmÂ²" read from a host text
      {u"1.5mm\u00C2\u00B2 2.5mm\u00C2\u00B2", "31 2E 35 6D 6D C2 B2 20 32 2E 35 6D 6D C2 B2"},
      {u"mmm\u00C2\u00B2", "6D 6D 6D C2 B2"},
      {u"m\u00C2\u00B2", "6D C3 82 C2 B2"},                  // not a unit: stays
      {u"\u00C2\u00B2", "C3 82 C2 B2"},
      {u"mM\u00C2\u00B2", "6D 4D C3 82 C2 B2"},              // bytes, not letters
      {u"mm\u00C2", "6D 6D C3 82"},
      {u"\u00C1", "C3 81"},
      {u"\u20AC", "E2 82 AC"},                               // three bytes
      {u"\U0001F600", "F0 9F 98 80"},                        // a surrogate pair, four bytes
      {u"a\u00E4\u00F6\u00FC\u00DF", "61 C3 A4 C3 B6 C3 BC C3 9F"},
  };
  for (const auto& c : cases) {
    // Names the input in a failure message, since one assertion serves the whole table.
    SCOPED_TRACE(UnicodeString(c.text).ToUtf8());
    EXPECT_EQ(Hex(QUORV_M::ToTesterUtf8(UnicodeString(c.text)).str()), c.bytes);
  }
}

TEST(TesterUtf8, BytesReachTheContainerUnchanged) {
  QxTest::InstallTree tree;
  // Head and tail are shared, so the two documents differ in the unit alone; the characters after
  // it show that copying goes on past the mended place.
  const char16_t* const head = u"<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n<QUORVATIX><CIRCUIT";
  const char16_t* const tail = u" txt=\"\u00C1\u20AC\"/></QUORVATIX>\n";
  const UnicodeString document = UnicodeString(head) + u" crosssection=\"2.5mm\u00C2\u00B2\"" + tail;
  const UnicodeString mended = UnicodeString(head) + u" crosssection=\"2.5mm\u00B2\"" + tail;
  const AnsiString bytes = QUORV_M::ToTesterUtf8(document);
  // Nothing cut at the first byte outside ASCII, nothing widened once more.
  EXPECT_EQ(bytes.str(), mended.ToUtf8());
  const UnicodeString container = tree.U("export.tvr");
  // Stops the test if saving fails, as there would be nothing to read back.
  ASSERT_TRUE(QUORV_M::SaveTesterContainer(bytes, container));
  EXPECT_EQ(Hex(QUORV_M::ReadTesterContainer(container).str()), Hex(bytes.str()));
}

}  // namespace
