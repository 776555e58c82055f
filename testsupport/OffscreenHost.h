// The offscreen application with the stand-in host and an add-in attached, for programs
// that are no tests (benchmarks, fuzz targets): one per process, living to its end.
#pragma once

#include <QApplication>

#include <cstdlib>
#include <memory>

#include "host/Aw_handshake.h"
#include "platform/vcl/Vcl_application.h"
#include "tavero/Host.h"
#include "testsupport/InstallTree.h"

namespace QxTest {

template <class AddIn>
struct OffscreenHost {
  explicit OffscreenHost(const char* program) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(program), nullptr};
    app = std::make_unique<QApplication>(argc, argv);
    Vcl::Forms::InitApplication();
    Tavero::HostOptions options;
    options.LogFolder = tree.tmp().file("log") + "/";
    host = std::make_unique<Tavero::CHost>(options);
    host->Attach(&FUNDA, &FUNDA_RO, tree.root() + "/AddIns/quorvatix_m.so");
    addIn = std::make_unique<AddIn>();
    host->Handshake();
  }
  std::unique_ptr<QApplication> app;
  InstallTree tree;
  std::unique_ptr<Tavero::CHost> host;
  std::unique_ptr<AddIn> addIn;
};

}  // namespace QxTest
