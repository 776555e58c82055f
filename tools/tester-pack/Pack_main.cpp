// tester-pack SOURCE TARGET: packs an XML file (UTF-8) as a tester data container.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/Platform.h"
#include "tester/files/Qm_testerfiles.h"

// Exit codes: 2 for wrong usage, 1 for a file that cannot be read or written or a conversion that
// throws, 0 when the container is written.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: tester-pack SOURCE.xml TARGET.tvr\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "tester-pack: cannot read %s\n", argv[1]);
    return 1;
  }
  // Takes the whole file as bytes, to be decoded as UTF-8 in the next step. The extra parentheses
  // keep the line from being parsed as a function declaration.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const System::UnicodeString text{System::UTF8String(std::string_view(bytes))};
  try {
    const System::UnicodeString target{System::UTF8String(std::string_view(argv[2]))};
    if (!QUORV_M::WriteTesterContainer(text, target)) {
      std::fprintf(stderr, "tester-pack: cannot write %s\n", argv[2]);
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tester-pack: %s\n", e.what());
    return 1;
  }
  return 0;
}
