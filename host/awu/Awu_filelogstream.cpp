/*
 * Writes the communication log of the current add-in: a session header, port states and the bytes
 * sent and received, with a mark at each change of direction. Data runs from LogData through
 * WriteData and Put to WriteBuffer, which reaches the file through CHeldWrites, a stream that
 * gathers small writes in memory. Flush empties that memory for one log, and FlushAll does so for
 * the registered logs, so that another reader finds complete files.
 */
#include "host/awu/Awu_filelogstream.h"

#include <algorithm>
#include <mutex>
#include <string>

#include "host/awu/Awu_addin.h"
#include "host/awu/Awu_inifile.h"

namespace AWU {

using System::Classes::TSeekOrigin;
using System::Classes::TStream;

namespace {

constexpr size_t kHeldBytes = 8192;

UnicodeString LogFileName() {
  AAddIn* addIn = GetCurrentAWUAddIn();
  return addIn ? addIn->GetAddInLogFileName() : UnicodeString();
}

// Guards the list of open logs. A log enters at the end of its constructor and leaves at the start
// of its destructor, so FlushAll meets fully built objects.
std::mutex gOpenLogsLock;
std::vector<CFileLogStream*> gOpenLogs;

}  // namespace

// Collects the writes for the file; every other use of the stream puts them out first.
class CFileLogStream::CHeldWrites : public TStream {
 public:
  explicit CHeldWrites(TStream* file) : fFile(file) {}

  int Read(void* buffer, int count) override {
    Flush();
    return fFile->Read(buffer, count);
  }
  int Write(const void* buffer, int count) override {
    if (count <= 0) return 0;
    fBytes.append(static_cast<const char*>(buffer), size_t(count));
    // Checked after appending, so one large write may pass the limit before it goes out. A write
    // error shows up at a flush, not necessarily at the Write that brought the bytes.
    if (fBytes.size() >= kHeldBytes) Flush();
    return count;
  }
  Int64 Seek(Int64 offset, TSeekOrigin origin) override {
    Flush();
    return fFile->Seek(offset, origin);
  }
  void SetSize(Int64 newSize) override {
    Flush();
    fFile->SetSize(newSize);
  }
  // Raises the file's EWriteError on a short write; the held bytes are gone then.
  void Flush() {
    if (fBytes.empty()) return;
    std::string bytes;
    // Emptied before writing, so bytes that were partly written before an error are not written
    // again by the next flush.
    bytes.swap(fBytes);
    fFile->WriteBuffer(bytes.data(), Int64(bytes.size()));
  }

 protected:
  Int64 GetSize() override {
    Flush();
    return fFile->Size();
  }

 private:
  TStream* fFile;
  std::string fBytes;
};

CFileLogStream::CFileLogStream(unsigned short mode)
    : BTL::CFileStream(LogFileName(), mode), fHeld(std::make_unique<CHeldWrites>(getObject())) {
  // Must come before WriteHeader, so that the header already passes through the held writes.
  FStream = fHeld.get();
  WriteHeader();
  // Registered last: if WriteHeader throws, the destructor does not run and would leave a dead
  // pointer in the list.
  std::lock_guard<std::mutex> guard(gOpenLogsLock);
  gOpenLogs.push_back(this);
}

CFileLogStream::~CFileLogStream() {
  {
    std::lock_guard<std::mutex> guard(gOpenLogsLock);
    gOpenLogs.erase(std::remove(gOpenLogs.begin(), gOpenLogs.end(), this), gOpenLogs.end());
  }
  try {
    Flush();
  } catch (...) {
    // A log that cannot be written at the close loses its last bytes, not the caller's work.
  }
  // fHeld is destroyed before the base class, which must therefore find its own file stream here
  // again.
  FStream = getObject();
}

void CFileLogStream::Flush() { fHeld->Flush(); }

// Errors are caught log by log, so one failing file does not keep the others from being flushed.
void CFileLogStream::FlushAll() {
  std::lock_guard<std::mutex> guard(gOpenLogsLock);
  for (CFileLogStream* log : gOpenLogs) {
    try {
      log->Flush();
    } catch (...) {
      // The reader gets the file as it is.
    }
  }
}

void CFileLogStream::WriteCharLine(char ch, unsigned count) {
  // A count of zero switches the line off completely, without an empty line.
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
  // Without an add-in the header lines are still written, with these texts empty.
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

void CFileLogStream::NewLine() {
  // Bypasses Put, which would strip the CR from this line end.
  WriteBuffer(AnsiString("\r\n"));
  Flush();
}

void CFileLogStream::Write(const AnsiString& text) {
  Put(text);
  Flush();
}

// Drops a CR that stands directly before an LF in the same call: CR LF becomes LF. A lone CR, or
// one at the end of the call, stays.
void CFileLogStream::Put(const AnsiString& text) {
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
    // Bytes in the ranges, both ends included, become x and their hex text. This happens before
    // Put, so a CR shown as hex is no longer dropped there.
    if (IsHexChar(b)) {
      text += 'x';
      text += ByteToHexText(b).c_str();
    } else {
      text += char(b);
    }
  }
  Put(AnsiString(text));
}

void CFileLogStream::WriteDirectionMark(bool sent) {
  WriteDirectionSeparator();
  Write(sent ? "PC->TD: " : "TD->PC: ");
}

void CFileLogStream::LogData(const char* bytes, unsigned long count, bool sent) {
  // A separator and mark are written when the direction changes, not for each entry; further bytes
  // the same way continue the line.
  if (sent != fCurrentDirection) {
    NewLine();
    WriteDirectionMark(sent);
    fCurrentDirection = sent;
  }
  WriteData(bytes, count);
  // Received bytes one by one (the port's reads) are held; other entries go out with them.
  if (sent || count != 1) Flush();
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
  // A missing port ends at \"non existent\". Speed is given in thousands, 9600 as 9.60, and the
  // CTS state follows for a ready port.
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
