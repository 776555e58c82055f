// Builds an SQLite database from an SQL script: sqlite-script SCRIPT DATABASE.
// The database is written under a temporary name and renamed when the whole script ran,
// so a failed run leaves no half-built file.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: sqlite-script SCRIPT DATABASE\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "sqlite-script: cannot read %s\n", argv[1]);
    return 1;
  }
  std::stringstream script;
  script << in.rdbuf();
  const std::filesystem::path target = argv[2];
  const std::filesystem::path partial = target.string() + ".partial";
  std::error_code ec;
  std::filesystem::remove(partial, ec);
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(partial.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "sqlite-script: cannot create %s: %s\n", partial.c_str(), sqlite3_errmsg(db));
    sqlite3_close(db);
    return 1;
  }
  char* err = nullptr;
  const std::string text = "BEGIN;\n" + script.str() + "\nCOMMIT;";
  const int rc = sqlite3_exec(db, text.c_str(), nullptr, nullptr, &err);
  if (rc != SQLITE_OK) std::fprintf(stderr, "sqlite-script: %s: %s\n", argv[1], err ? err : "error");
  sqlite3_free(err);
  sqlite3_close(db);
  if (rc != SQLITE_OK) {
    std::filesystem::remove(partial, ec);
    return 1;
  }
  std::filesystem::rename(partial, target, ec);
  if (ec) {
    std::fprintf(stderr, "sqlite-script: cannot write %s: %s\n", target.c_str(), ec.message().c_str());
    return 1;
  }
  return 0;
}
