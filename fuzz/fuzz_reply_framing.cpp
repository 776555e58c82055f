// What the tester sends, judged without a port: any bytes are evaluated without a crash; the
// payload never outgrows the text; an error answer is kept raw; a plain answer loses at most
// one line feed; the status check leaves only what followed the first ";".
#include <string>

#include "fuzz/FuzzSupport.h"
#include "tester/files/Qm_testerfiles.h"
#include "tester/link/Qm_driver.h"
#include "tester/xml/Xml_readwriter.h"

using namespace QxFuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The engine parses through a file in the add-in's temporary folder.
  static const bool folder = System::Sysutils::ForceDirectories(QUORV_M::GetTesterTempFolder());
  (void)folder;
  static XML::TDLG_XMLReadWriter parser;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const AnsiString text(bytes);

  AnsiString reply("before");
  const bool ok = QUORV_M::EvaluateReplyText(text, reply, &parser);
  const std::string got = reply.str();
  const bool wrapped = bytes.find("<reply>") != std::string::npos && bytes.find("</reply>") != std::string::npos;
  if (!wrapped && bytes.find("</reply>") == std::string::npos && got != "before") {
    // A plain answer: the text itself, or it less one final line feed.
    const bool same = got == bytes || (got + "\n" == bytes);
    QX_FUZZ_CHECK(same, "plain " + Show(bytes) + " gave " + Show(got));
  }
  if (got != "before") QX_FUZZ_CHECK(got.size() <= bytes.size(), Show(bytes) + " grew into " + Show(got));
  if (ok) QX_FUZZ_CHECK(got != bytes || bytes.empty() || bytes.back() != '\n', "kept a final line feed: " + Show(bytes));

  AnsiString status = reply;
  const bool statusOk = QUORV_M::CDriver::CheckReplyStatus(status);
  const size_t semicolon = got.find(';');
  const std::string rest = semicolon == std::string::npos ? std::string() : got.substr(semicolon + 1);
  if (!got.empty()) QX_FUZZ_CHECK(status.str() == rest, Show(got) + " left " + Show(status.str()));
  if (statusOk) QX_FUZZ_CHECK(semicolon != 0 && !got.empty(), Show(got) + " passed without a status");
  return 0;
}
