// The tester's side of the line protocol: one received line in, the bytes to answer out.
// Both command sets: the plain set answers "status;value" texts, the XML set answers
// "<reply>" fragments with ERROR and a DATA CDATA section. Writes of the database and of
// the sequences arrive as pieces, one line each, until the root element closes.
#pragma once

#include <string>
#include <vector>

#include "tools/tester-sim/Sim_options.h"

namespace Sim {

struct Action {
  std::string out;           // bytes to send (empty: no answer)
  bool dropPending = false;  // what is still queued of an earlier answer is not sent
};

class Protocol {
 public:
  explicit Protocol(Options options);

  // One line as received, without its line feed.
  Action OnLine(const std::string& line);

  // The state the tester keeps (also written to the option's files).
  const std::vector<ListItem>& List() const { return list_; }
  const std::string& LastDatabaseWrite() const { return lastDatabase_; }
  const std::string& LastSequencesWrite() const { return lastSequences_; }

  static std::string XmlReply(const std::string& data);
  static std::string XmlAck();

 private:
  enum class Mode { Commands, DatabasePieces, SequencePieces };

  std::string Answer(const std::string& line);
  std::string ListCommand(const std::string& word, const std::string& args);
  std::string FileAnswer(const std::string& file, bool xmlForm, bool statusLines) const;
  void OnPiece(const std::string& piece, Action& action);
  std::vector<Fault>::iterator FindFault(std::vector<Fault>& faults, const std::string& line);
  void Send(Action& action, std::string bytes);
  void SaveList() const;

  Options o_;
  Mode mode_ = Mode::Commands;
  std::string pieces_;
  std::string root_;
  std::vector<ListItem> list_;
  long answers_ = 0;
  std::string lastDatabase_;
  std::string lastSequences_;
};

// Garbles an answer so that it does not parse: a reply fragment gets a mismatched end
// tag, a plain answer a status that is not a number.
std::string Garble(const std::string& answer);

}  // namespace Sim
