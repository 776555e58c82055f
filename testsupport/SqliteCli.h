// Reads an SQLite file with the sqlite3 command-line program, as a second opinion on what the
// library wrote. The output is sqlite3's list mode: one line per row, columns joined by "|".
#pragma once

#include <cstdio>
#include <string>

namespace QxTest {

// The rows the statements print (UTF-8, "\n" after each row); "<no sqlite3>" when the
// program cannot run. The statements go through a script file beside the database.
inline std::string SqliteCli(const std::string& dbFile, const std::string& sql) {
  const std::string script = dbFile + ".cli.sql";
  FILE* f = std::fopen(script.c_str(), "wb");
  if (!f) return "<no script>";
  std::fputs(sql.c_str(), f);
  std::fputs(";\n", f);
  std::fclose(f);
  const std::string cmd = "sqlite3 -batch -noheader '" + dbFile + "' < '" + script + "' 2>&1";
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return "<no sqlite3>";
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  pclose(p);
  std::remove(script.c_str());
  return out;
}

}  // namespace QxTest
