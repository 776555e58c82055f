// Command-line options of tester-sim.
#pragma once

#include <string>
#include <vector>

namespace Sim {

// A fault planned for one command: every time, or for the first `times` times.
struct Fault {
  std::string command;  // command word as the line starts ("IDN:GET:XML", "SLL:ITEMS:ADD")
  std::string code;     // error answer ("402", "200"); empty for skip and garble
  int times = -1;       // -1: always
};

struct ListItem {
  std::string id;
  std::string text;
};

struct Options {
  bool xmlSet = true;  // false: a tester of the plain set only
  std::string link;    // symbolic link to the pty slave (empty: only printed)
  long parent = 0;     // the starter's pid: the sim ends with it

  // Identity.
  std::string manufacturer = "BRANDEL KOLTRIVAN";
  std::string type = "QUORVATIX M";
  std::string orderNo = "Q724A";
  std::string serialNo = "20261228";
  std::string firmware = "2.04.1";
  std::string xmlVersion = "2.1";
  std::string languageVersion = "1.0";

  // Files served.
  std::string database;
  std::string sequences;
  std::string language;

  // List 24.
  std::string listEditable = "1";
  std::vector<ListItem> listItems;
  int listMax = 200;
  std::string listAbsent = "0";  // CONTAINS value for an item the list does not hold

  // Faults.
  std::vector<Fault> errors;
  std::vector<Fault> skips;
  std::vector<Fault> garbles;
  long silentAfter = -1;  // answers sent before the sim goes silent; -1: never
  long closeAfter = -1;   // bytes sent before the pty is closed; -1: never
  std::string finalStatus = "0";  // after a database write; empty: none
  std::string readStatus = "0";   // first line of a plain-set document answer; empty: none
  std::string readFinal = "0";    // last line of a plain-set document answer; empty: none

  // Output.
  long pace = 0;  // baud; 0: unpaced
  std::string record;
  std::string writeOut;
  std::string sequencesOut;
  std::string listOut;
};

// Parses argv; throws std::invalid_argument with a message on a bad option.
Options ParseOptions(const std::vector<std::string>& args);
std::string Usage();

}  // namespace Sim
