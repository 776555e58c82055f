// Running programs from tests through the shell: a word quoted for sh, and what a command
// line prints on its standard output (and its status).
#pragma once

#include <cstdio>
#include <string>

namespace QxTest {

// The text as one word for sh (single quotes).
inline std::string ShellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// The standard output of the command line (run by sh) and its wait status; empty (status
// left as it was) when it cannot start.
inline std::string CommandOutput(const std::string& command, int& status) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buffer[512];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    status = ::pclose(p);
  }
  return out;
}

// The standard output of the command line (run by sh); empty when it cannot start.
inline std::string CommandOutput(const std::string& command) {
  int status = -1;
  return CommandOutput(command, status);
}

}  // namespace QxTest
