// The main of test programs whose tests build forms: the window system (offscreen unless
// QT_QPA_PLATFORM says otherwise) with DejaVu Sans pinned for the faces the forms name, then
// Application and Screen; at the end the forms go before the window system does.
// QX_NO_WINDOW_SYSTEM=1 runs the tests without a window system (for tests of that state,
// which run themselves again in a child process).
#include <QApplication>
#include <QFont>

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/vcl/Vcl_application.h"
#include "platform/vcl/Vcl_graphics.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (std::getenv("QX_NO_WINDOW_SYSTEM")) return RUN_ALL_TESTS();
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  int rc;
  {
    QApplication app(argc, argv);
    const char16_t* faces[] = {u"Tahoma", u"Arial", u"MS Sans Serif", u"Segoe UI", u"Symbol"};
    for (const char16_t* face : faces) {
      QFont::insertSubstitution(QString::fromUtf16(face), QStringLiteral("DejaVu Sans"));
      Vcl::Graphics::SetFontSubstitute(face, u"DejaVu Sans");
    }
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    QApplication::setFont(font);
    Vcl::Forms::InitApplication();
    rc = RUN_ALL_TESTS();
    Vcl::Forms::DoneApplication();
  }
  return rc;
}
