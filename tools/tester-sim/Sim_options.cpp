/*
 * Turns the command line into an Options record. ParseOptions walks the arguments in pairs, looks
 * the name up in a table of setters and lets the setter check and store the value; ToNumber and
 * ToFault do the checking for numbers and for command faults. Whatever does not fit is reported by
 * throwing std::invalid_argument, which main prints together with the text from Usage. Options not
 * given keep the defaults of the record.
 */
#include "tools/tester-sim/Sim_options.h"

#include <charconv>
#include <functional>
#include <map>
#include <stdexcept>

namespace Sim {

namespace {

// Accepts a whole decimal number of at least min. from_chars skips no blanks and takes no plus
// sign, and the end check refuses trailing characters: "12x" stops at x and throws. A number too
// large for long sets ec and gives the same message.
long ToNumber(const std::string& option, const std::string& text, long min) {
  long v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < min)
    throw std::invalid_argument(option + ": not a number >= " + std::to_string(min) + ": " + text);
  return v;
}

// "CMD" or "CMD*N"; with a code: "CMD=CODE" or "CMD=CODE*N".
Fault ToFault(const std::string& option, std::string text, bool withCode) {
  // With a code, "READ=402*3" is taken apart from the right: times 3, then code "402", then
  // command "READ". Without a star, times keeps the default of Fault.
  Fault f;
  auto star = text.rfind('*');
  if (star != std::string::npos) {
    f.times = int(ToNumber(option, text.substr(star + 1), 1));
    text.erase(star);
  }
  if (withCode) {
    // The first equals sign divides, so the code may contain another. When no code is wanted, an
    // equals sign stays in the command.
    auto eq = text.find('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 == text.size())
      throw std::invalid_argument(option + ": expected COMMAND=CODE: " + text);
    f.code = text.substr(eq + 1);
    text.erase(eq);
  }
  // Catches an empty text or "*3" when no code is wanted; with a code, the check above already
  // refuses an empty command.
  if (text.empty()) throw std::invalid_argument(option + ": empty command");
  f.command = text;
  return f;
}

}  // namespace

// Written by hand and not derived from the table in ParseOptions, so an option added or changed
// there has to be changed here too.
std::string Usage() {
  return "usage: tester-sim [options]\n"
         "  --set xml|plain          command sets answered (xml: both; plain: the plain set only)\n"
         "  --link PATH              symbolic link to the pty slave (the slave is printed anyway)\n"
         "  --parent PID             end when the process PID (the starter) ends\n"
         "  --manufacturer T --type T --orderno T --serial T --firmware T\n"
         "  --xml-version T --language-version T\n"
         "  --database FILE --sequences FILE --language FILE   files served\n"
         "  --list-editable T --list-item 'ID TEXT' --list-max N   list 24\n"
         "  --list-absent T          CONTAINS value for an item not in list 24 (default 0)\n"
         "  --error CMD=CODE[*N]     answer CMD with CODE (402, 200), always or the first N times\n"
         "  --skip CMD[*N]           no answer to CMD\n"
         "  --garble CMD[*N]         an answer to CMD that does not parse\n"
         "  --silent-after N         no answers after N answers (0: silent from the start)\n"
         "  --close-after N          close the pty after N bytes sent\n"
         "  --final-status T         status after a database write ('' for none; default 0)\n"
         "  --read-status T --read-final T   first and last line of a plain-set document\n"
         "                           answer ('' for none; default 0)\n"
         "  --pace BAUD              send like a line at BAUD (chunks of 16 bytes)\n"
         "  --record FILE            every line received\n"
         "  --write-out FILE --sequences-out FILE --list-out FILE   what the tester keeps\n";
}

Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  using Setter = std::function<void(const std::string&)>;
  // The setters write into o by reference, and the table lives no longer than this call. Repeating
  // an option replaces its earlier value, except for --list-item, --error, --skip and --garble,
  // which add an entry each time.
  const std::map<std::string, Setter> setters = {
      {"--set",
       [&](const std::string& v) {
         if (v != "xml" && v != "plain") throw std::invalid_argument("--set: xml or plain: " + v);
         o.xmlSet = v == "xml";
       }},
      {"--link", [&](const std::string& v) { o.link = v; }},
      {"--parent", [&](const std::string& v) { o.parent = ToNumber("--parent", v, 1); }},
      {"--manufacturer", [&](const std::string& v) { o.manufacturer = v; }},
      {"--type", [&](const std::string& v) { o.type = v; }},
      {"--orderno", [&](const std::string& v) { o.orderNo = v; }},
      {"--serial", [&](const std::string& v) { o.serialNo = v; }},
      {"--firmware", [&](const std::string& v) { o.firmware = v; }},
      {"--xml-version", [&](const std::string& v) { o.xmlVersion = v; }},
      {"--language-version", [&](const std::string& v) { o.languageVersion = v; }},
      {"--database", [&](const std::string& v) { o.database = v; }},
      {"--sequences", [&](const std::string& v) { o.sequences = v; }},
      {"--language", [&](const std::string& v) { o.language = v; }},
      {"--list-editable", [&](const std::string& v) { o.listEditable = v; }},
      {"--list-item",
       [&](const std::string& v) {
         // "7 New entry" splits at the first blank into id "7" and text "New entry"; "7" alone
         // gives an empty text.
         auto sp = v.find(' ');
         if (v.empty() || sp == 0) throw std::invalid_argument("--list-item: expected 'ID TEXT': " + v);
         o.listItems.push_back({v.substr(0, sp), sp == std::string::npos ? "" : v.substr(sp + 1)});
       }},
      {"--list-max", [&](const std::string& v) { o.listMax = int(ToNumber("--list-max", v, 0)); }},
      {"--list-absent", [&](const std::string& v) { o.listAbsent = v; }},
      {"--error", [&](const std::string& v) { o.errors.push_back(ToFault("--error", v, true)); }},
      {"--skip", [&](const std::string& v) { o.skips.push_back(ToFault("--skip", v, false)); }},
      {"--garble", [&](const std::string& v) { o.garbles.push_back(ToFault("--garble", v, false)); }},
      {"--silent-after", [&](const std::string& v) { o.silentAfter = ToNumber("--silent-after", v, 0); }},
      {"--close-after", [&](const std::string& v) { o.closeAfter = ToNumber("--close-after", v, 0); }},
      {"--final-status", [&](const std::string& v) { o.finalStatus = v; }},
      {"--read-status", [&](const std::string& v) { o.readStatus = v; }},
      {"--read-final", [&](const std::string& v) { o.readFinal = v; }},
      {"--pace", [&](const std::string& v) { o.pace = ToNumber("--pace", v, 10); }},
      {"--record", [&](const std::string& v) { o.record = v; }},
      {"--write-out", [&](const std::string& v) { o.writeOut = v; }},
      {"--sequences-out", [&](const std::string& v) { o.sequencesOut = v; }},
      {"--list-out", [&](const std::string& v) { o.listOut = v; }},
  };
  for (size_t i = 0; i < args.size(); ++i) {
    auto it = setters.find(args[i]);
    if (it == setters.end()) throw std::invalid_argument("unknown option: " + args[i]);
    if (i + 1 == args.size()) throw std::invalid_argument(args[i] + ": value missing");
    // The next argument is the value whatever it looks like: in "--link --record" the link is
    // named "--record". The increment here and the one in the loop together move past the pair.
    it->second(args[++i]);
  }
  return o;
}

}  // namespace Sim
