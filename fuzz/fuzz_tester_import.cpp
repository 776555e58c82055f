// The tester document import on any bytes as an .xml file: no crash, no leak; a document
// that imports holds a tree (each node's parent is null or a node before it in the list).
// fuzz-libs: qx_tester qx_addin qx_testsupport qx_tavero Qt6::Widgets
#include <cstdlib>
#include <memory>
#include <set>

#include "fuzz/FuzzSupport.h"
#include "host/awu/Awu_addin.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "tester/files/Qm_testerfiles.h"
#include "tester/xml/Qm_xmlimport.h"
#include "testsupport/OffscreenHost.h"

using namespace QxFuzz;

namespace {

class CImportFuzzAddIn : public AWU::AAddIn {};

// The add-in in the stand-in host with the offscreen platform; boxes answer headless.
struct ImportHost : QxTest::OffscreenHost<CImportFuzzAddIn> {
  ImportHost() : OffscreenHost("fuzz_tester_import") {
    System::Sysutils::ForceDirectories(QUORV_M::GetTesterTempFolder());
  }
  Vcl::HeadlessUiDriver headless;
  Vcl::ScopedUiDriver scoped{&headless};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& dir = WorkDir();
  static ImportHost* importHost = new ImportHost;  // lives to the end of the run
  (void)importHost;
  WriteFile(dir + "in.xml", std::string(reinterpret_cast<const char*>(data), size));
  auto model = std::make_unique<QUORV_M::CCompleteXMLObject>();
  bool ok = false;
  try {
    ok = QUORV_M::ImportTesterXmlFile(*model, FromUtf8(dir + "in.xml"), false);
  } catch (const System::Sysutils::Exception&) {
    return 0;  // a partly filled document is only destroyed
  }
  if (ok) {
    std::set<const QUORV_M::CStr_DBBase*> seen;
    for (const QUORV_M::CStr_DBBase* n : model->database.nodes) {
      QX_FUZZ_CHECK(!n->GetParent() || seen.count(n->GetParent()), "a node's parent is not before it");
      seen.insert(n);
    }
  }
  return 0;
}
