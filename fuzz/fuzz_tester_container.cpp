// Tester data files on any bytes: a container file gives some text or none, never a NUL;
// a plain file comes back byte for byte; any text stored as a container reads back as the
// text file of it reads, up to a first NUL.
#include "fuzz/FuzzSupport.h"
#include "tester/files/Qm_testerfiles.h"

using namespace QxFuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& dir = WorkDir();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const UnicodeString folder = FromUtf8(dir);

  WriteFile(dir + "in.tvr", bytes);
  const AnsiString read = QUORV_M::ReadTesterContainer(folder + u"in.tvr");
  QX_FUZZ_CHECK(read.str().find('\0') == std::string::npos, "NUL in " + Show(read.str()));
  QX_FUZZ_CHECK(QUORV_M::LoadTesterFile(folder + u"in.tvr") == read, "LoadTesterFile differs from ReadTesterContainer");

  WriteFile(dir + "in.etc", bytes);
  QX_FUZZ_CHECK(QUORV_M::LoadTesterFile(folder + u"in.etc").str() == bytes, "plain file not read as it is");
  QX_FUZZ_CHECK(QUORV_M::LoadTesterFile(folder + u"in.txt").IsEmpty(), "unknown extension read");

  const AnsiString text(bytes);
  QX_FUZZ_CHECK(QUORV_M::WriteTextFile(text, folder + u"text.xml"), "WriteTextFile");
  std::string expected = ReadFile(dir + "text.xml");
  if (expected.find('\0') != std::string::npos) expected.resize(expected.find('\0'));
  QX_FUZZ_CHECK(QUORV_M::SaveTesterContainer(text, folder + u"out.xml"), "SaveTesterContainer");
  QX_FUZZ_CHECK(!FileExists(dir + "out.xml"), "container written under .xml");
  const AnsiString back = QUORV_M::LoadTesterFile(folder + u"out.tvr");
  QX_FUZZ_CHECK(back.str() == expected, "stored " + Show(expected) + " read back " + Show(back.str()));
  return 0;
}
