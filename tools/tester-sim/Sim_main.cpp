// tester-sim: the installation tester's stand-in on a pseudo-terminal. Prints the pty
// slave's path when it is ready and serves until it is stopped by a signal.
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/tester-sim/Sim_link.h"
#include "tools/tester-sim/Sim_options.h"

int main(int argc, char** argv) {
  Sim::Options options;
  try {
    options = Sim::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& e) {
    std::fprintf(stderr, "tester-sim: %s\n%s", e.what(), Sim::Usage().c_str());
    return 2;
  }
  try {
    Sim::Link link(options);
    return link.Run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tester-sim: %s\n", e.what());
    return 1;
  }
}
