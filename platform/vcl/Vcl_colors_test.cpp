/*
 * Checks that colour and cursor values turn into their names and back, that numbers stand in where
 * no name exists, and that unknown names raise EConvertError.
 */
#include "platform/vcl/Vcl_colors.h"

#include <gtest/gtest.h>

#include "platform/rtl/Rtl_exception.h"
#include "platform/vcl/Vcl_cursors.h"

namespace {

using namespace Vcl::Graphics;
using namespace Vcl::Controls;

TEST(Colors, TextsBothWays) {
  struct Case {
    TColor color;
    const char16_t* text;
  } cases[] = {
      {clRed, u"clRed"},           {clBtnFace, u"clBtnFace"}, {clSilver, u"clSilver"},  // clLtGray is an alias
      {clNone, u"clNone"},         {clDefault, u"clDefault"}, {0x123456, u"$00123456"},
      {static_cast<TColor>(0x80000000u), u"$80000000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ColorToString(c.color), UnicodeString(c.text));
    EXPECT_EQ(StringToColor(c.text), c.color) << UnicodeString(c.text).ToUtf8();
  }
  EXPECT_EQ(StringToColor(u"CLRED"), clRed);
  // 1193046 is 0x123456, which the table above writes as $00123456, so decimal text is read as
  // well as hexadecimal.
  EXPECT_EQ(StringToColor(u"1193046"), 1193046);
  UnicodeString ident;
  EXPECT_FALSE(ColorToIdent(1193046, ident));
  EXPECT_THROW(StringToColor(u"reddish"), System::Sysutils::EConvertError);
}

TEST(Cursors, TextsBothWays) {
  EXPECT_EQ(CursorToString(crHourGlass), u"crHourGlass");
  // crSize and crSizeAll share one value, so the text is the same for both.
  EXPECT_EQ(CursorToString(crSize), u"crSizeAll");
  EXPECT_EQ(CursorToString(5), u"5");
  EXPECT_EQ(StringToCursor(u"crsqlwait"), crSQLWait);
  EXPECT_EQ(StringToCursor(u"-19"), crAppStart);
  int c = 0;
  // IdentToCursor reports an unknown name by returning false, while StringToCursor throws.
  EXPECT_FALSE(IdentToCursor(u"crReddish", c));
  EXPECT_THROW(StringToCursor(u"crReddish"), System::Sysutils::EConvertError);
}

}  // namespace
