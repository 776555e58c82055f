// What the benchmarks of windows and controls share: the offscreen Qt application with the
// VCL application object, made once per program.
#pragma once

#include <QApplication>

#include <cstdlib>
#include <string>

#include "platform/vcl/Vcl_forms.h"

namespace QxBench {

inline void NeedApplication(const char* programName) {
  static QApplication* app = [programName] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static std::string name = programName;
    static char* argv[] = {name.data(), nullptr};
    auto* a = new QApplication(argc, argv);
    Vcl::Forms::InitApplication();
    return a;
  }();
  (void)app;
}

}  // namespace QxBench
