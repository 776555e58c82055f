/*
 * Takes one id through missing, registered, replaced and removed, and shows that a negative id
 * works as a key while absent ids give an empty text.
 */
#include "platform/rtl/Rtl_resstr.h"

#include <gtest/gtest.h>

using namespace System::Sysutils;

TEST(ResourceStrings, RegisteredTextsAndMissingIds) {
  EXPECT_EQ(LoadStr(4711), u"");
  RegisterResourceString(4711, u"Weiter?");
  RegisterResourceString(-1, u"negative");
  EXPECT_EQ(LoadStr(4711), u"Weiter?");
  EXPECT_EQ(LoadStr(-1), u"negative");
  RegisterResourceString(4711, u"Continue?");
  EXPECT_EQ(LoadStr(4711), u"Continue?");
  UnregisterResourceString(4711);
  EXPECT_EQ(LoadStr(4711), u"");
  EXPECT_EQ(LoadStr(0), u"");
}
