/*
 * Answers one received line at a time from the options and keeps what the client writes. OnLine is
 * the entry: while a transfer is open the line goes to OnPiece, otherwise the fault lists are
 * searched first and then Answer picks the reply, with ListCommand for list 24 and FileAnswer for
 * documents. These methods share mode_: a write command sets it in Answer, and the closing piece
 * or an abort sets it back, so one line decides how the next is read. Replies leave through Send,
 * which counts them for the silence limit.
 */
#include "tools/tester-sim/Sim_protocol.h"

#include <fstream>
#include <map>
#include <sstream>

namespace Sim {

namespace {

// The one status for unknown words, bad arguments, unreadable files and a full list alike.
const std::string kError = "200\n";

bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }
bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool ReadFile(const std::string& file, std::string& bytes) {
  if (file.empty()) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  bytes = s.str();
  return true;
}

// Replaces the old content, so a file holds the latest state and not a log. An empty name turns
// the output off.
void WriteFile(const std::string& file, const std::string& bytes) {
  if (file.empty()) return;
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A CDATA section cannot hold "]]>": it is split across two sections.
std::string CData(const std::string& text) {
  std::string out = "<![CDATA[";
  size_t from = 0;
  // The cut falls between "]]" and ">": "a]]>b" has its match at 1, gives "a]]" to the first
  // section and goes on from 3 with ">b".
  for (size_t at; (at = text.find("]]>", from)) != std::string::npos; from = at + 2)
    out += text.substr(from, at + 2 - from) + "]]><![CDATA[";
  return out + text.substr(from) + "]]>";
}

// The element name of a piece that opens an element ("<NAME ...>"), else empty.
std::string OpenedName(const std::string& piece) {
  auto lt = piece.find('<');
  if (lt == std::string::npos || lt + 1 >= piece.size()) return {};
  char c = piece[lt + 1];
  if (c == '?' || c == '!' || c == '/') return {};
  auto end = piece.find_first_of(" \t\r\n/>", lt + 1);
  return piece.substr(lt + 1, end == std::string::npos ? std::string::npos : end - lt - 1);
}

// A fault names a command word; the line may carry arguments after a blank.
bool Matches(const Fault& f, const std::string& line) {
  // A counted fault stays in its vector with times 0 once used up. The blank belongs to the
  // prefix, so a fault on "DATABASEXML:GET:TRANSLATIONFILE" does not hit the same word with
  // ":VERSION" behind it.
  return f.times != 0 && (line == f.command || StartsWith(line, f.command + " "));
}

}  // namespace

std::string Protocol::XmlReply(const std::string& data) {
  return "<reply><ERROR>0</ERROR><DATA>" + CData(data) + "</DATA></reply>\n";
}

std::string Protocol::XmlAck() { return "<reply><ERROR>0</ERROR></reply>\n"; }

std::string Garble(const std::string& answer) {
  if (StartsWith(answer, "<reply>")) {
    std::string g = answer;
    auto at = g.find("</ERROR>");
    if (at != std::string::npos) g.replace(at, 8, "</EROR>");
    return g;
  }
  // The status ends at the first ";" or line feed and the rest is kept: "0;Q724A\n" becomes
  // "?;Q724A\n", and "0\n" becomes "?\n".
  auto end = answer.find_first_of(";\n");
  std::string g(1, '?');
  g.append(end == std::string::npos ? std::string("\n") : answer.substr(end));
  return g;
}

// list_ is copied from o_, not from the moved-from parameter; this relies on o_ being declared
// before list_. Saving at once gives the list file its starting content, even for an empty list.
Protocol::Protocol(Options options) : o_(std::move(options)), list_(o_.listItems) { SaveList(); }

void Protocol::SaveList() const {
  if (o_.listOut.empty()) return;
  std::string text;
  for (const auto& item : list_) text += item.id + " " + item.text + "\n";
  WriteFile(o_.listOut, text);
}

std::vector<Fault>::iterator Protocol::FindFault(std::vector<Fault>& faults, const std::string& line) {
  for (auto f = faults.begin(); f != faults.end(); ++f)
    if (Matches(*f, line)) {
      // A hit spends one use, while -1 is left as it is. The first match wins, so a second entry
      // for the same command takes over when the first has run out.
      if (f->times > 0) --f->times;
      return f;
    }
  return faults.end();
}

void Protocol::Send(Action& action, std::string bytes) {
  // An empty text is no answer and must not count towards silentAfter.
  if (bytes.empty()) return;
  if (o_.silentAfter >= 0 && answers_ >= o_.silentAfter) return;
  ++answers_;
  action.out += bytes;
}

Action Protocol::OnLine(const std::string& line) {
  Action action;
  // Checked before anything else, so a silent tester also takes no pieces and spends no faults.
  if (o_.silentAfter >= 0 && answers_ >= o_.silentAfter) return action;
  bool abort = line == "XML:ABORT";
  // Inside a transfer a line is a piece whatever it says, even a command word, and faults are not
  // looked up for it.
  if (mode_ != Mode::Commands && !abort) {
    OnPiece(line, action);
    return action;
  }
  // Faults apply to the abort too; a faulty answer changes nothing on the tester.
  if (FindFault(o_.skips, line) != o_.skips.end()) return action;
  auto error = FindFault(o_.errors, line);
  if (error != o_.errors.end()) {
    Send(action, error->code + "\n");
    return action;
  }
  if (FindFault(o_.garbles, line) != o_.garbles.end()) {
    // The command really runs, to get the answer that is then garbled. Mode and list are put back
    // afterwards, and the list file is written again because a clear or an add has already saved
    // its change.
    Mode mode = mode_;
    auto list = list_;
    std::string answer = abort ? "0\n" : Answer(line);
    mode_ = mode;
    list_ = list;
    SaveList();
    Send(action, Garble(answer));
    return action;
  }
  if (abort) {
    // Ends a transfer either way: what is still queued and the pieces so far are dropped.
    action.dropPending = true;
    mode_ = Mode::Commands;
    pieces_.clear();
    root_.clear();
    Send(action, "0\n");
    return action;
  }
  Send(action, Answer(line));
  return action;
}

void Protocol::OnPiece(const std::string& piece, Action& action) {
  // The first piece that opens an element names the root (a declaration does not).
  bool opensRoot = root_.empty();
  if (opensRoot) root_ = OpenedName(piece);
  // Stays true only for the piece that opened the root. A child such as "<DATABASE/>" also ends
  // with "/>" but must not end the transfer.
  opensRoot = opensRoot && !root_.empty();
  // Pieces are joined without the line feeds that separated them on the line.
  pieces_ += piece;
  // A merged sequences block closes the database document with "</QUORVATIX>".
  bool closed = !root_.empty() && (EndsWith(piece, "</" + root_ + ">") || EndsWith(piece, "</QUORVATIX>") ||
                                   (opensRoot && EndsWith(piece, "/>")));
  if (!closed) return;
  // The next transfer needs an empty name to find its own root.
  root_.clear();
  if (mode_ == Mode::DatabasePieces) {
    lastDatabase_ = pieces_;
    WriteFile(o_.writeOut, lastDatabase_);
    mode_ = Mode::Commands;
    pieces_.clear();
    if (!o_.finalStatus.empty()) Send(action, o_.finalStatus + "\n");
  } else {
    lastSequences_ = pieces_;
    WriteFile(o_.sequencesOut, lastSequences_);
    mode_ = Mode::Commands;
    pieces_.clear();
  }
}

std::string Protocol::FileAnswer(const std::string& file, bool xmlForm, bool statusLines) const {
  std::string bytes;
  // The file is read at each request, so a change on disk shows in the next answer.
  if (!ReadFile(file, bytes)) return kError;
  if (xmlForm) return XmlReply(bytes);
  // Without this the closing status would stick to the document's last line.
  if (!EndsWith(bytes, "\n")) bytes += "\n";
  if (!statusLines) return bytes;
  // The plain set frames a document with a status line and a closing status.
  if (!o_.readStatus.empty()) bytes.insert(0, o_.readStatus + "\n");
  if (!o_.readFinal.empty()) bytes += o_.readFinal + "\n";
  return bytes;
}

std::string Protocol::Answer(const std::string& line) {
  auto space = line.find(' ');
  // Without a blank, find gives npos and the whole line is the word.
  std::string word = line.substr(0, space);
  std::string args = space == std::string::npos ? std::string() : line.substr(space + 1);
  if (StartsWith(word, "SLL:")) return ListCommand(word, args);
  if (word == "SYS:SET:PROFILE") return space != std::string::npos && !args.empty() ? "0\n" : kError;
  // From here on no command takes arguments, so even a trailing blank is an error.
  if (space != std::string::npos) return kError;

  const std::map<std::string, const std::string*> identity = {
      {"ORDERNO", &o_.orderNo}, {"TYPE", &o_.type},         {"MANUFACTURER", &o_.manufacturer},
      {"SERIALNO", &o_.serialNo}, {"FIRMWARE", &o_.firmware}};
  if (StartsWith(word, "IDN:GET:")) {
    std::string what = word.substr(8);
    if (what == "XML") return "0;" + o_.xmlVersion + "\n";
    auto it = identity.find(what);
    return it == identity.end() ? kError : "0;" + *it->second + "\n";
  }
  if (word == "XML:GET:ALL") return FileAnswer(o_.database, false, true);
  if (word == "XML:GET:SEQUENCES") return FileAnswer(o_.sequences, false, false);
  if (word == "DATABASE:GET:TRANSLATIONFILE") return FileAnswer(o_.language, false, true);
  if (word == "XML:SET:DATABASE") {
    mode_ = Mode::DatabasePieces;
    return "0\n";
  }
  // The commands above answer in both sets; those below exist in the XML set only.
  if (!o_.xmlSet) return kError;

  if (StartsWith(word, "IDNXML:GET:")) {
    auto it = identity.find(word.substr(11));
    return it == identity.end() ? kError : XmlReply(*it->second);
  }
  if (word == "DATABASEXML:GET:DATA") return FileAnswer(o_.database, true, false);
  if (word == "DATABASEXML:GET:SEQUENCES") return FileAnswer(o_.sequences, true, false);
  if (word == "DATABASEXML:GET:TRANSLATIONFILE") return FileAnswer(o_.language, true, false);
  if (word == "DATABASEXML:GET:TRANSLATIONFILE:VERSION") return XmlReply(o_.languageVersion);
  if (word == "DATABASE:SET:DATA") {
    mode_ = Mode::DatabasePieces;
    return "0\n";
  }
  if (word == "DATABASEXML:SET:SEQUENCES") {
    mode_ = Mode::SequencePieces;
    return XmlAck();
  }
  return kError;
}

// "SLL:<command> 24[ ID TEXT]": list 24 is the one list the tester lets the add-in fill.
std::string Protocol::ListCommand(const std::string& word, const std::string& args) {
  // These two carry an item behind the list number. The id ends at the first blank and the text is
  // all the rest: "24 3 J. Varga  jun." gives "3" and "J. Varga  jun.", with both blanks kept.
  bool itemCommand = word == "SLL:LIST:CONTAINS" || word == "SLL:ITEMS:ADD";
  std::string id, text;
  if (itemCommand) {
    if (!StartsWith(args, "24 ")) return kError;
    std::string rest = args.substr(3);
    auto sp = rest.find(' ');
    id = rest.substr(0, sp);
    text = sp == std::string::npos ? std::string() : rest.substr(sp + 1);
    if (id.empty()) return kError;
  } else if (args != "24") {
    return kError;
  }
  if (word == "SLL:GET:EDITABLE") return "0;" + o_.listEditable + "\n";
  if (word == "SLL:LIST:CLEAR") {
    list_.clear();
    SaveList();
    return "0\n";
  }
  if (word == "SLL:ITEMS:COUNT") return "0;" + std::to_string(list_.size()) + "\n";
  if (word == "SLL:LIST:MAXITEMS") return "0;" + std::to_string(o_.listMax) + "\n";
  if (word == "SLL:LIST:CONTAINS") {
    for (const auto& item : list_)
      if (item.id == id && item.text == text) return "0;1\n";
    return "0;" + o_.listAbsent + "\n";
  }
  if (word == "SLL:ITEMS:ADD") {
    // The options may already hold more items than listMax, hence >= and not ==. Duplicates are
    // not looked for and take a place each.
    if (long(list_.size()) >= o_.listMax) return kError;
    list_.push_back({id, text});
    SaveList();
    return "0\n";
  }
  return kError;
}

}  // namespace Sim
