// Reads an ini file with Python's configparser, as a second opinion on files the library
// writes. Keys keep their case; "=" is the only delimiter; no interpolation.
#pragma once

#include <cstdio>
#include <map>
#include <optional>
#include <string>

namespace QxTest {

// section -> key -> value, all UTF-8.
using IniMap = std::map<std::string, std::map<std::string, std::string>>;

inline std::string FromHex(const std::string& hex) {
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out += char(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

// Empty when python3 or configparser is missing or the file cannot be parsed.
inline std::optional<IniMap> ReadWithConfigParser(const std::string& file, const std::string& encoding) {
  const char* script =
      "import configparser,sys\n"
      "p=configparser.RawConfigParser(delimiters=(\"=\",),strict=False)\n"
      "p.optionxform=str\n"
      "f=open(sys.argv[1],encoding=sys.argv[2])\n"
      "p.read_file(f)\n"
      "for s in p.sections():\n"
      "  print(\"S\",s.encode().hex())\n"
      "  for k,v in p.items(s):\n"
      "    print(\"K\",k.encode().hex(),v.encode().hex())\n";
  std::string command = "python3 -c '" + std::string(script) + "' '" + file + "' '" + encoding + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string output;
  char chunk[4096];
  size_t n;
  while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, n);
  if (pclose(pipe) != 0) return std::nullopt;
  IniMap result;
  std::string section;
  size_t pos = 0;
  while (pos < output.size()) {
    size_t end = output.find('\n', pos);
    if (end == std::string::npos) end = output.size();
    std::string line = output.substr(pos, end - pos);
    pos = end + 1;
    if (line.rfind("S ", 0) == 0) {
      section = FromHex(line.substr(2));
      result[section];
    } else if (line.rfind("K ", 0) == 0) {
      size_t blank = line.find(' ', 2);
      if (blank == std::string::npos) blank = line.size();
      std::string value = blank < line.size() ? line.substr(blank + 1) : std::string();
      result[section][FromHex(line.substr(2, blank - 2))] = FromHex(value);
    }
  }
  return result;
}

// True when python3 with configparser can be run.
inline bool HaveConfigParser() {
  FILE* pipe = popen("python3 -c 'import configparser' 2>/dev/null", "r");
  if (!pipe) return false;
  return pclose(pipe) == 0;
}

}  // namespace QxTest
