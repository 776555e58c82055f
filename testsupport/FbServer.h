// A private Firebird server for tests: a temporary root with copies of the system's
// configuration (its own port on 127.0.0.1, its own security database whose SYSDBA has a
// fresh random password, its lock and temporary folders), /usr/sbin/firebird started with
// FIREBIRD set to that root, stopped by its pid, the root removed.
#pragma once

#include <sys/types.h>

#include <initializer_list>
#include <string>

#include "platform/rtl/Rtl_string.h"

namespace QxTest {

class FbServer {
 public:
  // Starts the server and waits until it accepts connections; std::runtime_error when it
  // cannot.
  FbServer();
  ~FbServer();
  FbServer(const FbServer&) = delete;
  FbServer& operator=(const FbServer&) = delete;

  int port() const { return port_; }
  const std::string& password() const { return password_; }
  const std::string& root() const { return root_; }
  pid_t pid() const { return pid_; }
  // The path of a database file inside the root (the server's side).
  std::string database(const std::string& name) const { return root_ + "/db/" + name; }
  // "127.0.0.1/PORT:path" of that database, for the client library and isql-fb.
  std::string url(const std::string& name) const;
  // Makes the database on the server (as SYSDBA, over TCP) and runs the statements on it.
  void MakeDatabase(const std::string& name, std::initializer_list<System::UnicodeString> statements = {}) const;
  // Runs isql-fb over TCP on the database with the statements; its output (stderr too).
  std::string Isql(const std::string& name, const std::string& sql) const;

  // Stops the server (waited for) and removes the root; nothing when done already.
  void Stop();

 private:
  std::string root_, password_;
  int port_ = 0;
  pid_t pid_ = -1;
};

// A port on 127.0.0.1 nothing listens on (bound, then let go).
int FreeLocalPort();

// The embedded engine keeps its lock and temporary files in the folder (FIREBIRD_LOCK,
// FIREBIRD_TMP), so that tests do not share them.
void UseFbFolder(const std::string& folder);
// A new embedded database file in the folder (UseFbFolder first), the statements run on it;
// its path.
System::UnicodeString MakeFbDatabase(const std::string& folder, const std::string& name,
                                     std::initializer_list<System::UnicodeString> statements = {});

// The non-blank lines of isql-fb's output, each without its trailing blanks, joined by single
// blanks.
std::string IsqlWords(const std::string& out);

// Runs isql-fb on an embedded database file with the statements (FIREBIRD_LOCK and
// FIREBIRD_TMP as the caller's environment has them); its output, stderr included.
std::string IsqlEmbedded(const std::string& file, const std::string& sql, const std::string& charset = "UTF8");

}  // namespace QxTest
