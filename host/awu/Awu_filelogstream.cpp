#include "host/awu/Awu_filelogstream.h"

#include "host/awu/Awu_addin.h"
#include "host/awu/Awu_inifile.h"

namespace AWU {

namespace {
UnicodeString LogFileName() {
  AAddIn* addIn = GetCurrentAWUAddIn();
  return addIn ? addIn->GetAddInLogFileName() : UnicodeString();
}
}  // namespace

CFileLogStream::CFileLogStream(unsigned short mode) : BTL::CFileStream(LogFileName(), mode) { WriteHeader(); }

void CFileLogStream::WriteCharLine(char ch, unsigned count) {
  if (count == 0) return;
  WriteBuffer(AnsiString(std::string(count, ch)));
  NewLine();
}

void CFileLogStream::WriteHeader() {
  WriteSessionSeparator();
  WriteSessionInfo();
  WriteSessionSeparator();
}

void CFileLogStream::WriteSessionSeparator() { WriteCharLine('H', 64); }

void CFileLogStream::WriteSessionInfo() {
  AAddIn* addIn = GetCurrentAWUAddIn();
  UnicodeString title, version, employee, name, fileVersion;
  if (addIn) {
    title = addIn->GetAppTitle();
    version = addIn->GetAppVersionNo();
    employee = addIn->GetEmployeeNo();
    name = addIn->GetPlainAddInName();
    fileVersion = addIn->GetFileVersion();
  }
  Write(AnsiString(u"\tKernel:\t" + title + u" / v" + version));
  NewLine();
  Write(AnsiString("\tCustomer:\tKN: ") + GetCustomerNo() + " / " + GetCustomerName() + " / AP: " +
        AnsiString(employee));
  NewLine();
  Write(AnsiString(u"\tAddIn:\t\t" + name + u" / v" + fileVersion));
  NewLine();
}

void CFileLogStream::NewLine() { WriteBuffer(AnsiString("\r\n")); }

void CFileLogStream::Write(const AnsiString& text) {
  std::string bytes;
  const char* p = text.c_str();
  const int n = text.Length();
  bytes.reserve(size_t(n));
  for (int i = 0; i < n; ++i) {
    if (p[i] == '\r' && i + 1 < n && p[i + 1] == '\n') continue;
    bytes.push_back(p[i]);
  }
  if (!bytes.empty()) WriteBuffer(AnsiString(bytes));
}

bool CFileLogStream::IsHexChar(unsigned char byte) const {
  for (const CHexCharsRange& r : fHexRanges)
    if (r.from <= byte && byte <= r.to) return true;
  return false;
}

void CFileLogStream::WriteData(const char* bytes, unsigned long count) {
  if (count == 0 || !bytes) return;
  std::string text;
  text.reserve(count);
  for (unsigned long i = 0; i < count; ++i) {
    auto b = static_cast<unsigned char>(bytes[i]);
    if (IsHexChar(b)) {
      text += 'x';
      text += ByteToHexText(b).c_str();
    } else {
      text += char(b);
    }
  }
  Write(AnsiString(text));
}

void CFileLogStream::WriteDirectionMark(bool sent) {
  WriteDirectionSeparator();
  Write(sent ? "PC->TD: " : "TD->PC: ");
}

void CFileLogStream::LogData(const char* bytes, unsigned long count, bool sent) {
  if (sent != fCurrentDirection) {
    NewLine();
    WriteDirectionMark(sent);
    fCurrentDirection = sent;
  }
  WriteData(bytes, count);
}

void CFileLogStream::WritePortSeparator() { WriteCharLine(fPortSeparatorChar, fPortSeparatorCount); }

void CFileLogStream::WriteDirectionSeparator() { WriteCharLine(fDirectionSeparatorChar, fDirectionSeparatorCount); }

void CFileLogStream::WritePortState(const AnsiString& timeStamp, const AnsiString& portText, bool exists, bool ok,
                                    const WIN::CComValues& values, bool cts) {
  NewLine();
  NewLine();
  WritePortSeparator();
  AnsiString line = AnsiString(" ") + timeStamp + "   Port: " + portText + " - ";
  if (!exists) line += "non ";
  line += "existent";
  if (exists) {
    line += " - ";
    line += ok ? "ready" : "busy";
    line += " - ";
    line += AnsiString(System::Sysutils::FormatFloat(u"0.00", WIN::Baud2Int(values.baud) / 1000.0));
    if (ok) line += cts ? " - CTS-high" : " - CTS-low";
  }
  Write(line);
  NewLine();
  WritePortSeparator();
}

}  // namespace AWU
