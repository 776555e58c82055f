#include "platform/vcl/Vcl_clipbrd.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

using Vcl::Clipbrd::Clipboard;

// The text goes through Qt's clipboard (what other programs would paste) both ways.
TEST(Clipboard, TextRoundTripsThroughQtsClipboard) {
  ASSERT_NE(QGuiApplication::clipboard(), nullptr);
  const System::UnicodeString texts[] = {u"plain", u"Zeile 1\r\nZeile 2 \u00e4\u00df\u20ac", u"\U0001F600 emoji"};
  for (const System::UnicodeString& text : texts) {
    SCOPED_TRACE(text.ToUtf8());
    Clipboard()->SetAsText(text);
    EXPECT_TRUE(Clipboard()->HasText());
    EXPECT_EQ(Clipboard()->AsText(), text);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), text.ToUtf8());
  }
  QGuiApplication::clipboard()->setText(QStringLiteral("from Qt"));
  EXPECT_EQ(Clipboard()->AsText(), u"from Qt");
  Clipboard()->Clear();
  EXPECT_FALSE(Clipboard()->HasText());
  EXPECT_EQ(Clipboard()->AsText(), u"");
  EXPECT_EQ(Clipboard(), Clipboard());
}

}  // namespace
