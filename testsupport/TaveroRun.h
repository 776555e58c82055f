// Running programs from tests through the shell: a word quoted for sh, and what a command
// line prints on its standard output (and its status); the add-in's English texts, as the
// programs show them.
#pragma once

#include <cstdio>
#include <sstream>
#include <string>

#include "testsupport/TestTemp.h"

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

// A text of the add-in's English text file by id (surrounding quotes taken off).
inline std::string EnglishText(int id) {
  std::istringstream lines(ReadBytes(SourceRoot() + "/data/ids/AddIn_QUORVATIX_M_en.ids"));
  const std::string key = std::to_string(id) + "=";
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind(key, 0) != 0) continue;
    std::string text = line.substr(key.size());
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    return text;
  }
  return "<no text " + std::to_string(id) + ">";
}

// scripts/lib/demo_road.sh with the programs, the tester stand-in and the root folder, platform
// time `timeScale` times faster, its standard error into `stderrFile`: the standard output
// followed by a line "status: N".
inline std::string RunDemoRoad(int timeScale, const std::string& tavero, const std::string& addin,
                               const std::string& sim, const std::string& root, const std::string& options,
                               const std::string& stderrFile) {
  return CommandOutput("PLATFORM_TIME_SCALE=" + std::to_string(timeScale) + " bash " +
                       ShellQuote(SourceRoot() + "/scripts/lib/demo_road.sh") + " --tavero " + ShellQuote(tavero) +
                       " --addin " + ShellQuote(addin) + " --tester-sim " + ShellQuote(sim) + " --root " +
                       ShellQuote(root) + (options.empty() ? "" : " " + options) + " 2>" + ShellQuote(stderrFile) +
                       "; echo \"status: $?\"");
}

// The lines of a road's output between "== TITLE" and the next "== " line.
inline std::string RoadSection(const std::string& out, const std::string& title) {
  const std::string head = "== " + title + "\n";
  size_t at = out.find(head);
  if (at == std::string::npos) return "<no section " + title + ">";
  at += head.size();
  const size_t end = out.find("\n== ", at - 1);
  return out.substr(at, end == std::string::npos ? std::string::npos : end + 1 - at);
}

}  // namespace QxTest
