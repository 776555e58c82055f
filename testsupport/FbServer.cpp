#include "testsupport/FbServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/data/Data_firebird.h"

extern char** environ;

namespace fs = std::filesystem;

namespace QxTest {

namespace {

const char* const kConfDir = "/etc/firebird/3.0";
const char* const kLibDir = "/usr/lib/x86_64-linux-gnu/firebird/3.0";
const char* const kSecurityDb = "/var/lib/firebird/3.0/system/security3.fdb";
const char* const kServer = "/usr/sbin/firebird";

std::string Quote(const std::string& s, char q) {
  std::string out(1, q);
  for (char c : s) {
    if (c == q) out += q;
    out += c;
  }
  return out + q;
}

std::string RandomPassword() {
  std::random_device rd;
  static const char digits[] = "abcdefghijkmnopqrstuvwxyz23456789";
  std::string p;
  for (int i = 0; i < 16; ++i) p += digits[rd() % (sizeof digits - 1)];
  return p;
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << text;
  if (!f) throw std::runtime_error("cannot write " + path);
  ::chmod(path.c_str(), 0600);
}

std::string RunCapture(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return "<cannot run>";
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  pclose(p);
  return out;
}

bool Accepts(int port) {
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) return false;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(uint16_t(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(s);
  return ok;
}

// isql-fb reading a script file (kept to its owner: it may hold a password).
std::string RunIsql(const std::string& scriptFile, const std::string& script, const std::string& env,
                    const std::string& extra) {
  WriteFile(scriptFile, script);
  std::string out = RunCapture(env + "isql-fb -q " + extra + " -i '" + scriptFile + "' 2>&1");
  std::remove(scriptFile.c_str());
  return out;
}

}  // namespace

int FreeLocalPort() {
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) throw std::runtime_error("no socket");
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
    ::close(s);
    throw std::runtime_error("no free port");
  }
  int port = ntohs(a.sin_port);
  ::close(s);
  return port;
}

std::string IsqlEmbedded(const std::string& file, const std::string& sql, const std::string& charset) {
  return RunIsql(file + ".isql.sql", "CONNECT " + Quote(file, '\'') + " USER 'SYSDBA';\n" + sql + "\n", "",
                 "-ch " + charset);
}

FbServer::FbServer() {
  char tmpl[] = "/tmp/qx-fbserver-XXXXXX";
  if (!::mkdtemp(tmpl)) throw std::runtime_error("no temporary folder");
  root_ = tmpl;
  try {
    fs::create_directories(root_ + "/lock");
    fs::create_directories(root_ + "/tmp");
    fs::create_directories(root_ + "/db");
    for (const auto& e : fs::directory_iterator(kConfDir))
      if (e.path().extension() == ".conf") fs::copy_file(e.path(), root_ + "/" + e.path().filename().string());
    for (const char* item : {"firebird.msg", "intl", "plugins", "lib", "UDF"})
      if (fs::exists(std::string(kLibDir) + "/" + item))
        fs::create_symlink(std::string(kLibDir) + "/" + item, root_ + "/" + item);
    // The system's security database copied; where it cannot be read (not root), a fresh one.
    std::error_code copyError;
    fs::copy_file(kSecurityDb, root_ + "/security3.fdb", copyError);
    const bool fresh = bool(copyError);
    if (!fresh) ::chmod((root_ + "/security3.fdb").c_str(), 0600);
    port_ = FreeLocalPort();

    // Our port, security database and address replace the system's settings.
    std::ifstream in(root_ + "/firebird.conf");
    std::stringstream conf;
    std::string line;
    while (std::getline(in, line)) {
      std::string t = line.substr(std::min(line.find_first_not_of(" \t"), line.size()));
      bool ours = false;
      for (const char* key : {"RemoteServicePort", "SecurityDatabase", "RemoteBindAddress"})
        if (t.rfind(key, 0) == 0) ours = true;
      if (!ours) conf << line << "\n";
    }
    in.close();
    conf << "RemoteServicePort = " << port_ << "\n"
         << "SecurityDatabase = " << root_ << "/security3.fdb\n"
         << "RemoteBindAddress = 127.0.0.1\n";
    WriteFile(root_ + "/firebird.conf", conf.str());
    WriteFile(root_ + "/databases.conf",
              "security.db = " + root_ + "/security3.fdb\n{\n  RemoteAccess = false\n}\n");

    password_ = RandomPassword();
    const std::string env = "FIREBIRD='" + root_ + "' FIREBIRD_LOCK='" + root_ + "/lock' FIREBIRD_TMP='" + root_ +
                            "/tmp' ";
    std::string out = RunIsql(root_ + "/password.sql",
                              std::string(fresh ? "CREATE DATABASE " : "CONNECT ") +
                                  Quote(root_ + "/security3.fdb", '\'') +
                                  " USER 'SYSDBA';\nCREATE OR ALTER USER SYSDBA PASSWORD " + Quote(password_, '\'') +
                                  " USING PLUGIN Srp;\nCOMMIT;\n",
                              env, "");
    if (!out.empty()) throw std::runtime_error("cannot set the password: " + out);

    std::vector<std::string> envs;
    for (char** e = environ; *e; ++e) {
      std::string v = *e;
      if (v.rfind("FIREBIRD=", 0) != 0 && v.rfind("FIREBIRD_LOCK=", 0) != 0 && v.rfind("FIREBIRD_TMP=", 0) != 0)
        envs.push_back(v);
    }
    envs.push_back("FIREBIRD=" + root_);
    envs.push_back("FIREBIRD_LOCK=" + root_ + "/lock");
    envs.push_back("FIREBIRD_TMP=" + root_ + "/tmp");
    std::vector<char*> envp;
    for (auto& v : envs) envp.push_back(v.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(kServer), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, (root_ + "/server.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    int rc = ::posix_spawn(&pid_, kServer, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
      pid_ = -1;
      throw std::runtime_error(std::string("cannot start ") + kServer);
    }
    // Ready when it accepts connections (or gone).
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!Accepts(port_)) {
      int status;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        throw std::runtime_error("the server ended at once");
      }
      if (std::chrono::steady_clock::now() > until) throw std::runtime_error("the server does not listen");
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  } catch (...) {
    Stop();
    throw;
  }
}

FbServer::~FbServer() { Stop(); }

std::string FbServer::url(const std::string& name) const {
  return "127.0.0.1/" + std::to_string(port_) + ":" + database(name);
}

std::string FbServer::Isql(const std::string& name, const std::string& sql) const {
  return RunIsql(root_ + "/query.sql",
                 "CONNECT " + Quote(url(name), '\'') + " USER 'SYSDBA' PASSWORD " + Quote(password_, '\'') + ";\n" +
                     sql + "\n",
                 "", "-ch UTF8");
}

void FbServer::Stop() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int status;
    for (;;) {
      pid_t r = ::waitpid(pid_, &status, WNOHANG);
      if (r == pid_ || (r < 0 && errno != EINTR)) break;
      if (std::chrono::steady_clock::now() > until) {
        ::kill(pid_, SIGKILL);
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    pid_ = -1;
  }
  if (!root_.empty()) {
    std::error_code ec;
    fs::remove_all(root_, ec);
    root_.clear();
  }
}

void FbServer::MakeDatabase(const std::string& name, std::initializer_list<System::UnicodeString> statements) const {
  Data::Firebird::TFbConnectParams p;
  p.Server = u"127.0.0.1";
  p.Port = port_;
  p.Database = System::UnicodeString(System::UTF8String(database(name).c_str()));
  p.Password = System::UnicodeString(System::UTF8String(password_.c_str()));
  auto c = Data::Firebird::TFbConnection::Create(p);
  for (const System::UnicodeString& sql : statements) c->ExecuteImmediate(sql);
}

std::string IsqlWords(const std::string& out) {
  std::string w;
  size_t at = 0;
  while ((at = out.find_first_not_of(" \t\r\n", at)) != std::string::npos) {
    const size_t end = out.find_first_of("\r\n", at);
    std::string line = out.substr(at, end == std::string::npos ? std::string::npos : end - at);
    line = line.substr(0, line.find_last_not_of(" \t") + 1);
    if (!w.empty()) w += ' ';
    w += line;
    at = end;
  }
  return w;
}

void UseFbFolder(const std::string& folder) {
  ::setenv("FIREBIRD_LOCK", folder.c_str(), 1);
  ::setenv("FIREBIRD_TMP", folder.c_str(), 1);
}

System::UnicodeString MakeFbDatabase(const std::string& folder, const std::string& name,
                                     std::initializer_list<System::UnicodeString> statements) {
  UseFbFolder(folder);
  Data::Firebird::TFbConnectParams p;
  p.Database = System::UnicodeString(System::UTF8String((folder + "/" + name).c_str()));
  auto c = Data::Firebird::TFbConnection::Create(p);
  for (const System::UnicodeString& sql : statements) c->ExecuteImmediate(sql);
  return p.Database;
}

}  // namespace QxTest
