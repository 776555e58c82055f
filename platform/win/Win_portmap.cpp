#include "platform/win/Win_portmap.h"

#include <dirent.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>

namespace {

using System::UnicodeString;
using Win::SerialPortDevice;

constexpr int kMaxPort = 256;
constexpr DWORD kPtyModemLines = 0x10 | 0x20;  // CTS and DSR on

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= 0x20) ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= 0x20) --e;
  return s.substr(b, e - b);
}

// Digits only, no leading zero, 1..256.
int PortNumberOf(std::string_view digits) {
  if (digits.empty() || digits.size() > 3 || digits[0] == '0') return 0;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n <= kMaxPort ? n : 0;
}

int ComNumberOf(std::string_view name) {
  if (name.size() < 4) return 0;
  auto up = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; };
  if (up(name[0]) != 'C' || up(name[1]) != 'O' || up(name[2]) != 'M') return 0;
  return PortNumberOf(name.substr(3));
}

std::string CanonicalPath(const std::string& path) {
  char buf[PATH_MAX];
  return realpath(path.c_str(), buf) ? std::string(buf) : path;
}

std::string ReadFirstLine(const std::string& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return Trim(line);
}

// Name of the sysfs driver of a tty ("ftdi_sio"), empty when unknown.
std::string TtyDriver(const std::string& tty) {
  char buf[PATH_MAX];
  std::string link = "/sys/class/tty/" + tty + "/device/driver";
  ssize_t n = readlink(link.c_str(), buf, sizeof buf - 1);
  if (n <= 0) return {};
  buf[n] = 0;
  std::string target(buf);
  size_t slash = target.rfind('/');
  return slash == std::string::npos ? target : target.substr(slash + 1);
}

std::string UsbSerialType(const std::string& tty) {
  static const std::map<std::string, std::string> kTypes = {
      {"ftdi_sio", "VCP"}, {"pl2303", "ProlificSerial"}, {"cp210x", "slabser"}, {"ch341-uart", "CH341SER"},
      {"ch341", "CH341SER"}};
  auto it = kTypes.find(TtyDriver(tty));
  return it == kTypes.end() ? "UsbSerial" : it->second;
}

struct Found {
  int kind;  // 0 ttyS, 1 ttyUSB, 2 ttyACM, 3 rfcomm
  int index;
  std::string path;
  std::string type;
};

std::vector<Found> DevicesPresent() {
  static const char* const kPrefixes[] = {"ttyS", "ttyUSB", "ttyACM", "rfcomm"};
  std::vector<Found> found;
  DIR* dir = opendir("/dev");
  if (!dir) return found;
  while (dirent* e = readdir(dir)) {
    std::string name = e->d_name;
    for (int kind = 0; kind < 4; ++kind) {
      std::string prefix = kPrefixes[kind];
      if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
      std::string digits = name.substr(prefix.size());
      if (digits.size() > 4 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
      std::string path = "/dev/" + name;
      struct stat st;
      if (stat(path.c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) continue;
      std::string type;
      switch (kind) {
        case 0: {
          // The 8250 driver creates nodes for absent UARTs; their type is 0 (unknown).
          std::string t = ReadFirstLine("/sys/class/tty/" + name + "/type");
          if (t.empty() || t == "0") continue;
          type = "Serial";
          break;
        }
        case 1: type = UsbSerialType(name); break;
        case 2: type = "usbser"; break;
        default: type = "BthModem"; break;
      }
      found.push_back({kind, std::atoi(digits.c_str()), path, type});
    }
  }
  closedir(dir);
  std::sort(found.begin(), found.end(),
            [](const Found& a, const Found& b) { return a.kind != b.kind ? a.kind < b.kind : a.index < b.index; });
  return found;
}

std::vector<SerialPortDevice> MapFileEntries() {
  std::vector<SerialPortDevice> entries;
  const char* file = std::getenv("PLATFORM_PORT_MAP");
  if (!file || !*file) return entries;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    line = Trim(line);
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    int number = ComNumberOf(Trim(line.substr(0, eq)));
    std::string rest = Trim(line.substr(eq + 1));
    size_t blank = rest.find_first_of(" \t");
    std::string path = Trim(rest.substr(0, blank));
    std::string words = blank == std::string::npos ? std::string() : Trim(rest.substr(blank));
    if (!number || path.empty()) continue;
    // The driver type, then words for the modem lines of a device that has none.
    std::string type;
    DWORD lines = kPtyModemLines;
    size_t pos = 0;
    while (pos < words.size()) {
      size_t end = words.find_first_of(" \t", pos);
      std::string word = words.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
      pos = end == std::string::npos ? words.size() : words.find_first_not_of(" \t", end);
      if (word == "nocts") lines &= ~DWORD(0x10);
      else if (word == "nodsr") lines &= ~DWORD(0x20);
      else if (word == "ring") lines |= 0x40;
      else if (word == "rlsd") lines |= 0x80;
      else if (type.empty()) type = word;
    }
    if (type.empty()) type = "Serial";
    entries.push_back({number, path, UnicodeString(System::CodePage::Utf8ToUtf16(type)), lines});
  }
  return entries;
}

}  // namespace

namespace Win {

int ComPortNumber(const UnicodeString& name) {
  std::u16string_view v = name.view();
  if (v.size() >= 4 && v[0] == u'\\' && v[1] == u'\\' && v[2] == u'.' && v[3] == u'\\') v.remove_prefix(4);
  std::string narrow;
  for (char16_t c : v) {
    if (c > 0x7F) return 0;
    narrow += char(c);
  }
  return ComNumberOf(narrow);
}

std::vector<SerialPortDevice> SerialPorts() {
  std::map<int, SerialPortDevice> byNumber;
  std::set<std::string> paths;
  for (SerialPortDevice& e : MapFileEntries()) {
    if (byNumber.count(e.number)) continue;  // the first line of a number wins
    paths.insert(CanonicalPath(e.path));
    byNumber.emplace(e.number, std::move(e));
  }
  std::vector<Found> later;
  for (Found& f : DevicesPresent()) {
    if (paths.count(CanonicalPath(f.path))) continue;
    int number = f.index + 1;
    if (f.kind == 0 && number <= kMaxPort && !byNumber.count(number)) {
      paths.insert(CanonicalPath(f.path));
      byNumber.emplace(number, SerialPortDevice{number, f.path, UnicodeString(f.type.c_str()), kPtyModemLines});
    } else {
      later.push_back(std::move(f));
    }
  }
  int next = 1;
  for (Found& f : later) {
    while (next <= kMaxPort && byNumber.count(next)) ++next;
    if (next > kMaxPort) break;
    byNumber.emplace(next, SerialPortDevice{next, f.path, UnicodeString(f.type.c_str()), kPtyModemLines});
  }
  std::vector<SerialPortDevice> out;
  for (auto& [n, d] : byNumber) out.push_back(std::move(d));
  return out;
}

std::optional<SerialPortDevice> PortDevice(const UnicodeString& comName) {
  int number = ComPortNumber(comName);
  if (!number) return std::nullopt;
  for (SerialPortDevice& d : SerialPorts())
    if (d.number == number) return std::move(d);
  return std::nullopt;
}

std::vector<std::pair<UnicodeString, UnicodeString>> SerialCommValues() {
  std::vector<std::pair<UnicodeString, UnicodeString>> values;
  std::map<std::u16string, int> perType;
  for (const SerialPortDevice& d : SerialPorts()) {
    int index = perType[d.driverType.str()]++;
    UnicodeString name = UnicodeString(u"\\Device\\") + d.driverType + UnicodeString(index);
    values.emplace_back(name, UnicodeString(u"COM") + UnicodeString(d.number));
  }
  return values;
}

}  // namespace Win
