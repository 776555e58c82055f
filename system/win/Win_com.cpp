#include "system/win/Win_com.h"

#include <algorithm>
#include <array>
#include <climits>

#include "base/Utl_rawtext.h"
#include "platform/rtl/Rtl_processcache.h"
#include "platform/win/Win_registry.h"

namespace WIN {

namespace {

constexpr int kPortCount = 256;
constexpr DWORD kDcbLength = 28;
// Age after which GetExistingPorts scans the machine again (platform ms).
constexpr uint64_t kPortScanMaxAgeMs = 3000;

constexpr DWORD kBaudRates[] = {110,   300,   600,   1200,  2400,  4800,   9600,   14400,
                                19200, 28800, 38400, 56000, 57600, 115200, 128000, 256000};
constexpr BYTE kByteSizes[] = {5, 6, 7, 8};
constexpr BYTE kParities[] = {NOPARITY, EVENPARITY, ODDPARITY, MARKPARITY};
constexpr BYTE kStopBits[] = {ONESTOPBIT, ONE5STOPBITS, TWOSTOPBITS};

// "COM1" .. "COM256", never freed.
const std::array<AnsiString, kPortCount>& ComNames() {
  static const auto* names = [] {
    auto* a = new std::array<AnsiString, kPortCount>;
    for (int i = 0; i < kPortCount; ++i) (*a)[size_t(i)] = AnsiString("COM") + AnsiString(i + 1);
    return a;
  }();
  return *names;
}

// DCB value -> enumerator, for reading the driver's state back.
struct ReverseMaps {
  std::map<DWORD, EBaud> baud;
  std::map<BYTE, EBits> bits;
  std::map<BYTE, EParity> parity;
  std::map<BYTE, EStopBits> stopBits;
};

const ReverseMaps& Reverse() {
  static const ReverseMaps maps = [] {
    ReverseMaps m;
    for (int i = 0; i < 16; ++i) m.baud[kBaudRates[i]] = EBaud(i);
    for (int i = 0; i < 4; ++i) m.bits[kByteSizes[i]] = EBits(i);
    for (int i = 0; i < 4; ++i) m.parity[kParities[i]] = EParity(i);
    for (int i = 0; i < 3; ++i) m.stopBits[kStopBits[i]] = EStopBits(i);
    return m;
  }();
  return maps;
}

// A value outside the table reads as the first enumerator.
template <class K, class E>
E Lookup(const std::map<K, E>& map, K key) {
  auto it = map.find(key);
  return it == map.end() ? E(0) : it->second;
}

struct PortCache {
  CComNoList ports;
  uint64_t scannedAt = 0;
  uint64_t generation = 0;  // of the process caches: the ports follow the installation's port map
};
PortCache& ThePortCache() {
  static PortCache* cache = new PortCache;
  return *cache;
}

const UnicodeString kRule = u"Exception:\n----------------------\nLocation:\n";

void ShowError(const UnicodeString& location, const Exception& e) {
  MessageDlg(kRule + location + u"Message:\n\t" + e.Message, mtError, TMsgDlgButtons() << mbOK, 0);
}

// "COM" + a number > 0 -> the number; 0 for anything else.
long ComNumberOf(const UnicodeString& text) {
  if (text.Length() < 4 || text.SubString(1, 3) != UnicodeString(u"COM")) return 0;
  long n = 0;
  UnicodeString rest = text.SubString(4, text.Length());
  return UTL::GetLong(rest.c_str(), n) && n > 0 ? n : 0;
}

}  // namespace

// --- conversions ----------------------------------------------------------------

ECom Int2Com(int number) { return ECom(number - 1); }
int Com2Int(ECom port) { return int(port) + 1; }

EBaud Int2Baud(int baud) {
  for (int i = 0; i < 16; ++i)
    if (kBaudRates[i] == DWORD(baud) && baud > 0) return EBaud(i);
  return kBaud9600;
}

int Baud2Int(EBaud baud) { return baud >= 0 && baud < 16 ? int(kBaudRates[baud]) : 9600; }

CCommTimeouts::CCommTimeouts(unsigned long readInterval, unsigned long readMultiplier, unsigned long readConstant,
                             unsigned long writeMultiplier, unsigned long writeConstant)
    : COMMTIMEOUTS{DWORD(readInterval), DWORD(readMultiplier), DWORD(readConstant), DWORD(writeMultiplier),
                   DWORD(writeConstant)} {}

CCommTimeouts::CCommTimeouts(EBaud baud, int read, int write) : COMMTIMEOUTS{} {
  DWORD perChar = std::max(DWORD(1), DWORD(10000 / Baud2Int(baud)));
  ReadIntervalTimeout = DWORD(read);
  ReadTotalTimeoutMultiplier = perChar;
  ReadTotalTimeoutConstant = DWORD(read);
  WriteTotalTimeoutMultiplier = perChar;
  WriteTotalTimeoutConstant = DWORD(write);
}

CCommTimeouts& CCommTimeouts::operator=(const COMMTIMEOUTS& other) {
  static_cast<COMMTIMEOUTS&>(*this) = other;
  return *this;
}

// --- port lists ---------------------------------------------------------------

void AddComNamesTo(TStrings* list) {
  if (!list) return;
  for (int i = 0; i < kPortCount; ++i)
    list->AddObject(UnicodeString(ComNames()[size_t(i)]), reinterpret_cast<TObject*>(intptr_t(i)));
}

CComNoList ScanExistingPorts(unsigned char last) {
  CComNoList found;
  for (int i = 0; i <= int(last); ++i) {
    COMMCONFIG config{};
    DWORD size = sizeof config;
    if (GetDefaultCommConfigA(ComNames()[size_t(i)].c_str(), &config, &size)) found.push_back(ECom(i));
  }
  return found;
}

void ScanExistingPorts(ECom last, CComNoList& out) { out = ScanExistingPorts(static_cast<unsigned char>(last)); }

namespace Detail {

namespace {

const WideChar kSerialCommKey[] = u"HARDWARE\\DEVICEMAP\\SERIALCOMM";

// The key open for reading; not open when it does not exist.
class SerialCommRegKey {
 public:
  SerialCommRegKey() {
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSerialCommKey, 0, KEY_READ, &key_) != ERROR_SUCCESS) key_ = nullptr;
  }
  ~SerialCommRegKey() {
    if (key_) RegCloseKey(key_);
  }
  SerialCommRegKey(const SerialCommRegKey&) = delete;
  SerialCommRegKey& operator=(const SerialCommRegKey&) = delete;
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

std::vector<UnicodeString> RegistryValueNames() {
  std::vector<UnicodeString> names;
  SerialCommRegKey key;
  if (!key.get()) return names;
  DWORD count = 0, longest = 0;
  if (RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, &longest, nullptr,
                       nullptr, nullptr) != ERROR_SUCCESS)
    return names;
  std::u16string buffer(size_t(longest) + 1, u'\0');
  for (DWORD i = 0;; ++i) {
    DWORD size = DWORD(buffer.size());
    LSTATUS r = RegEnumValueW(key.get(), i, buffer.data(), &size, nullptr, nullptr, nullptr, nullptr);
    if (r == ERROR_MORE_DATA) {
      buffer.resize(buffer.size() * 2 + 64);
      --i;
      continue;
    }
    if (r != ERROR_SUCCESS) break;
    names.emplace_back(std::u16string_view(buffer.data(), size));
  }
  return names;
}

// The value as text; empty when it is missing. A value that is no text raises, as a
// registry reader does.
UnicodeString RegistryString(const UnicodeString& name) {
  SerialCommRegKey key;
  if (!key.get()) return UnicodeString();
  DWORD type = 0, size = 0;
  LSTATUS r = RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, nullptr, &size);
  if (r == ERROR_FILE_NOT_FOUND) return UnicodeString();
  if (r != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
    throw Exception(u"Invalid data type for '" + name + u"'");
  std::u16string text(size / 2 + 1, u'\0');
  size = DWORD(text.size() * 2);
  if (RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, reinterpret_cast<LPBYTE>(text.data()), &size) !=
      ERROR_SUCCESS)
    return UnicodeString();
  text.resize(size / 2);
  while (!text.empty() && text.back() == u'\0') text.pop_back();
  return UnicodeString(text);
}

}  // namespace

SerialCommKey& SerialCommSource() {
  static SerialCommKey* key = new SerialCommKey;
  if (!key->valueNames) key->valueNames = RegistryValueNames;
  if (!key->readString) key->readString = RegistryString;
  return *key;
}

void ResetSerialCommSource() {
  SerialCommKey& key = SerialCommSource();
  key.valueNames = nullptr;
  key.readString = nullptr;
}

}  // namespace Detail

CComTypeNameList GetPortTypeNames() {
  static const UnicodeString kDevice = u"\\Device\\";
  CComTypeNameList map;
  try {
    Detail::SerialCommKey& key = Detail::SerialCommSource();
    std::vector<UnicodeString> names = key.valueNames();
    for (size_t i = 0; i < names.size(); ++i) {
      try {
        UnicodeString name = names[i];
        long n = ComNumberOf(key.readString(name));
        int at = name.Pos(kDevice);
        if (n > 0 && at > 0) map.Add(ECom(n - 1), AnsiString(name.SubString(at + kDevice.Length(), name.Length())));
      } catch (Exception& e) {
        ShowError(u"\tGetPortTypeNames()::Part2::(size=" + UnicodeString(int(names.size())) + u",pos=" +
                      UnicodeString(int(i)) + u")\n",
                  e);
        break;
      }
    }
  } catch (Exception& e) {
    ShowError(u"\tGetPortTypeNames()::Part1\n", e);
  }
  return map;
}

AnsiString GetPortTypeName(const ECom& port, bool withNumber) {
  try {
    CComTypeNameList map;
    try {
      map = GetPortTypeNames();
    } catch (Exception& e) {
      ShowError(u"GetPortTypeName()\n", e);
      return AnsiString();
    }
    AnsiString name;
    try {
      auto it = map.find(port);
      if (it == map.end()) return AnsiString();
      name = it->second;
    } catch (Exception& e) {
      ShowError(u"GetPortTypeName()::Part2::(port=" + UnicodeString(int(port)) + u")\n", e);
      return AnsiString();
    }
    if (!withNumber) {
      // A name of digits only comes out empty.
      int n = name.Length();
      while (n > 0 && name.c_str()[n - 1] >= '0' && name.c_str()[n - 1] <= '9') --n;
      name.SetLength(n);
    }
    return name;
  } catch (Exception& e) {
    ShowError(u"GetPortTypeName()::Part1\n", e);
    return AnsiString();
  }
}

// --- opener -------------------------------------------------------------------

CComOpener::CComOpener(CCom* port) {
  if (port && port->fHandle == INVALID_HANDLE_VALUE && port->fOpenOnDemand) {
    fPort = port;
    port->Open();
  }
}

CComOpener::~CComOpener() {
  if (fPort) fPort->Close(true);
}

// --- construction -------------------------------------------------------------

void CCom::Setup() { fDCB.DCBlength = kDcbLength; }

CCom::CCom(ECom port, unsigned long flags) {
  Setup();
  if (!Init(port, kBaud9600, flags)) Close(false);
}

CCom::CCom(ECom port, EBaud baud, unsigned long flags) {
  Setup();
  if (!Init(port, baud, flags)) Close(false);
}

CCom::CCom(ECom port, const CComValues& values, unsigned long flags) {
  Setup();
  if (Init(port, values.baud, flags))
    SetValues(values);
  else
    Close(false);
}

CCom::~CCom() { Close(false); }

bool CCom::Init(ECom port, EBaud baud, unsigned long flags) {
  Reverse();
  fOpenOnDemand = false;
  fHandle = INVALID_HANDLE_VALUE;
  fOpenFlags = DWORD(flags);
  fValues.baud = baud;
  if (port < 0 || port >= kPortCount) {
    // No such port name: nothing to open.
    fComName = "";
    fError = ERROR_FILE_NOT_FOUND;
    return false;
  }
  fComName = ComNames()[size_t(port)].c_str();
  if (!Create() || !::GetCommState(fHandle, &fDCB) || !::GetCommTimeouts(fHandle, &fTimeouts)) {
    HandleError();
    return false;
  }
  return DoSetValues() && DoSetupComm();
}

bool CCom::Create() {
  fError = 0;
  fIncomplete = false;
  if (fHandle != INVALID_HANDLE_VALUE) {
    ::CloseHandle(fHandle);
    fHandle = INVALID_HANDLE_VALUE;
  }
  AnsiString path = AnsiString("\\\\.\\") + fComName;
  fHandle = ::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, fOpenFlags, nullptr);
  return fHandle != INVALID_HANDLE_VALUE;
}

bool CCom::Open() {
  fOpenOnDemand = false;
  if (!Create()) {
    HandleError();
    return false;
  }
  return DoSetValues() && DoSetupComm() && DoSetTimeouts();
}

bool CCom::Close(bool keepOnDemand) {
  fOpenOnDemand = keepOnDemand;
  bool closed = false;
  if (fHandle != INVALID_HANDLE_VALUE) closed = ::CloseHandle(fHandle) != FALSE;
  fHandle = INVALID_HANDLE_VALUE;
  return closed;
}

bool CCom::Exists() const {
  if (!*fComName) return false;
  COMMCONFIG config{};
  DWORD size = sizeof config;
  return GetDefaultCommConfigA(fComName, &config, &size) != FALSE;
}

AnsiString CCom::GetTypeName(const bool withNumber) const {
  long number = -1;
  AnsiString name(fComName);
  if (name.Length() > 3 && name.SubString(1, 3) == AnsiString("COM")) {
    AnsiString rest = name.SubString(4, name.Length());
    if (!UTL::GetLong(rest.c_str(), number)) number = -1;
  }
  return GetPortTypeName(Int2Com(int(number)), withNumber);
}

const CComNoList& CCom::GetExistingPorts(CComNoList& out) {
  PortCache& cache = ThePortCache();
  uint64_t now = System::Clock::TickMs();
  const uint64_t generation = System::ProcessCaches::Generation();
  if (cache.ports.empty() || now - cache.scannedAt > kPortScanMaxAgeMs || cache.generation != generation) {
    cache.ports = ScanExistingPorts(static_cast<unsigned char>(kPortCount - 1));
    cache.scannedAt = now;
    cache.generation = generation;
  }
  out = cache.ports;
  return out;
}

// --- settings -----------------------------------------------------------------

bool CCom::SetValues(const CComValues& values) {
  fValues = values;
  return IsValid() && DoSetValues();
}

bool CCom::GetValues(CComValues& values) {
  if (IsValid() && ::GetCommState(fHandle, &fDCB)) {
    const ReverseMaps& r = Reverse();
    fValues.baud = Lookup(r.baud, fDCB.BaudRate);
    fValues.bits = Lookup(r.bits, fDCB.ByteSize);
    fValues.parity = Lookup(r.parity, fDCB.Parity);
    fValues.stopBits = Lookup(r.stopBits, fDCB.StopBits);
    values = fValues;
    return true;
  }
  values = fValues;
  return false;
}

bool CCom::SetupComm(const CComBufferSize& sizes) {
  fBufferSize = sizes;
  return IsValid() && DoSetupComm();
}

bool CCom::SetDCB(const DCB& dcb) {
  fDCB = dcb;
  fDCB.DCBlength = kDcbLength;
  return IsValid() && DoSetDCB();
}

bool CCom::GetDCB(DCB& dcb) {
  dcb.DCBlength = kDcbLength;
  if (IsValid() && ::GetCommState(fHandle, &dcb)) return true;
  dcb = fDCB;
  return false;
}

bool CCom::SetDCB(EDCB mode) {
  if (!IsValid()) return false;
  if (!::GetCommState(fHandle, &fDCB)) {
    HandleError();
    return false;
  }
  switch (mode) {
    case kRtsDisable: fDCB.fRtsControl = RTS_CONTROL_DISABLE; break;
    case kRtsEnable: fDCB.fRtsControl = RTS_CONTROL_ENABLE; break;
    case kRtsToggle: fDCB.fRtsControl = RTS_CONTROL_TOGGLE; break;
    case kRtsHandshake: fDCB.fRtsControl = RTS_CONTROL_HANDSHAKE; break;
    case kDtrDisable: fDCB.fDtrControl = DTR_CONTROL_DISABLE; break;
    case kDtrEnable: fDCB.fDtrControl = DTR_CONTROL_ENABLE; break;
    case kDtrHandshake: fDCB.fDtrControl = DTR_CONTROL_HANDSHAKE; break;
    default: break;
  }
  if (!::SetCommState(fHandle, &fDCB)) {
    HandleError();
    return false;
  }
  return true;
}

bool CCom::SetTimeouts(COMMTIMEOUTS* timeouts) {
  if (!timeouts) return false;
  fTimeouts = *timeouts;
  return IsValid() && DoSetTimeouts();
}

bool CCom::GetTimeouts(COMMTIMEOUTS* timeouts) {
  if (!timeouts) return false;
  if (IsValid() && ::GetCommTimeouts(fHandle, timeouts)) return true;
  *timeouts = fTimeouts;
  return false;
}

bool CCom::DoSetValues() {
  if (!IsValid() || !::GetCommState(fHandle, &fDCB)) {
    HandleError();
    return false;
  }
  if (fValues.bits < 0 || fValues.bits > kBits8 || fValues.parity < 0 || fValues.parity > kParityMark ||
      fValues.stopBits < 0 || fValues.stopBits > kStopBits2) {
    SetLastError(ERROR_INVALID_PARAMETER);
    HandleError();
    return false;
  }
  fDCB.BaudRate = DWORD(Baud2Int(fValues.baud));
  fDCB.ByteSize = kByteSizes[fValues.bits];
  fDCB.Parity = kParities[fValues.parity];
  fDCB.StopBits = kStopBits[fValues.stopBits];
  fDCB.fParity = 0;  // no parity check, whatever parity is sent
  if (!::SetCommState(fHandle, &fDCB)) {
    HandleError();
    return false;
  }
  return true;
}

bool CCom::DoSetupComm() {
  if (!IsValid() || !::SetupComm(fHandle, fBufferSize.inQueue, fBufferSize.outQueue)) {
    HandleError();
    return false;
  }
  return true;
}

bool CCom::DoSetDCB() {
  if (!IsValid() || !::SetCommState(fHandle, &fDCB)) {
    HandleError();
    return false;
  }
  return true;
}

bool CCom::DoSetTimeouts() {
  if (!IsValid() || !::SetCommTimeouts(fHandle, &fTimeouts)) {
    HandleError();
    return false;
  }
  return true;
}

// --- lines and status ---------------------------------------------------------

bool CCom::GetComStat(COMSTAT& stat) {
  DWORD errors = 0;
  if (IsValid() && ::ClearCommError(fHandle, &errors, &stat)) return true;
  stat = fComStat;
  return false;
}

bool CCom::GetComProp(COMMPROP& prop) { return IsValid() && ::GetCommProperties(fHandle, &prop); }

bool CCom::GetModemStatus(unsigned long& status) {
  DWORD s = 0;
  if (!IsValid() || !::GetCommModemStatus(fHandle, &s)) return false;
  status = s;
  return true;
}

bool CCom::IsCTSOn() {
  unsigned long s = 0;
  return GetModemStatus(s) && (s & MS_CTS_ON);
}

bool CCom::IsDSROn() {
  unsigned long s = 0;
  return GetModemStatus(s) && (s & MS_DSR_ON);
}

bool CCom::IsRLSDOn() {
  unsigned long s = 0;
  return GetModemStatus(s) && (s & MS_RLSD_ON);
}

bool CCom::EscapeCommFunction(unsigned long function) { return ::EscapeCommFunction(fHandle, DWORD(function)); }
bool CCom::SetDTR(bool on) { return EscapeCommFunction(on ? SETDTR : CLRDTR); }
bool CCom::SetRTS(bool on) { return EscapeCommFunction(on ? SETRTS : CLRRTS); }
bool CCom::SetEvent(const unsigned long mask) { return ::SetCommMask(fHandle, DWORD(mask)); }
bool CCom::ResetEvent() { return ::SetCommMask(fHandle, 0); }

bool CCom::WaitEvent(unsigned long& mask) {
  mask = 0;
  DWORD m = 0;
  BOOL ok = ::WaitCommEvent(fHandle, &m, (fOpenFlags & FILE_FLAG_OVERLAPPED) ? &fOverlapped : nullptr);
  mask = m;
  return ok;
}

bool CCom::WaitEvent() {
  unsigned long mask = 0;
  return WaitEvent(mask);
}

bool CCom::BytesInQueues(unsigned long& in, unsigned long& out) {
  DWORD errors = 0;
  bool ok = ::ClearCommError(fHandle, &errors, &fComStat);
  in = fComStat.cbInQue;
  out = fComStat.cbOutQue;
  return ok;
}

unsigned long CCom::BytesInInQueue() {
  DWORD errors = 0;
  return ::ClearCommError(fHandle, &errors, &fComStat) ? fComStat.cbInQue : 0;
}

unsigned long CCom::BytesInOutQueue() {
  DWORD errors = 0;
  return ::ClearCommError(fHandle, &errors, &fComStat) ? fComStat.cbOutQue : 0;
}

void CCom::ClearInQueue() {
  while (BytesInInQueue() != 0) {
    char scratch;
    unsigned long n = 1;
    if (!Read(&scratch, n) || n == 0) break;
  }
}

bool CCom::ClearCommError(unsigned long& errors, COMSTAT* stat) {
  if (!IsValid()) return false;
  DWORD e = 0;
  if (!::ClearCommError(fHandle, &e, stat)) {
    HandleError();
    return false;
  }
  errors = e;
  return true;
}

bool CCom::ClearCommError() {
  if (!fDCB.fAbortOnError) return true;
  fError = 0;
  fIncomplete = false;
  DWORD errors = 0;
  if (IsValid() && !::ClearCommError(fHandle, &errors, &fComStat)) {
    HandleError();
    return false;
  }
  return true;
}

void CCom::ClearLastError() {
  if (::GetLastError() == 0) return;
  DWORD errors = 0;
  if (fHandle != INVALID_HANDLE_VALUE) ::ClearCommError(fHandle, &errors, &fComStat);
  fError = 0;
  fIncomplete = false;
}

void CCom::HandleError() {
  DWORD code = ::GetLastError();
  if (code == 0 && !IsValid()) {
    fError = ERROR_INVALID_HANDLE;
    return;
  }
  // A failure must show in IsOk even when the call left no code.
  fError = code ? code : ERROR_GEN_FAILURE;
  if (fHandle != INVALID_HANDLE_VALUE) {
    DWORD errors = 0;
    ::ClearCommError(fHandle, &errors, &fComStat);
  }
}

// --- transfers ----------------------------------------------------------------

template <class Call>
bool CCom::Transfer(unsigned long& count, Call call) {
  CComOpener opener(this);
  DWORD moved = 0;
  bool result = false;
  if (IsValid()) {
    fError = 0;
    ClearCommError();
    DWORD n = count > MAXDWORD ? MAXDWORD : DWORD(count);
    if (call(n, moved)) {
      fIncomplete = moved != count;
      result = true;
    } else {
      HandleError();
    }
  }
  count = moved;
  return result;
}

bool CCom::Write(const char* data, unsigned long& count) {
  return Transfer(count, [&](DWORD n, DWORD& moved) { return ::WriteFile(fHandle, data, n, &moved, nullptr); });
}

bool CCom::Read(char* buffer, unsigned long& count) {
  return Transfer(count, [&](DWORD n, DWORD& moved) { return ::ReadFile(fHandle, buffer, n, &moved, nullptr); });
}

bool CCom::Send(const char* data, unsigned long count) { return Write(data, count); }
bool CCom::Receive(char* buffer, unsigned long count) { return Read(buffer, count); }

bool CCom::WriteString(const AnsiString& text) {
  unsigned long n = (unsigned long)text.Length();
  return Write(text.c_str(), n);
}

bool CCom::ReadString(AnsiString& text, unsigned long count) {
  if (count > (unsigned long)INT_MAX) count = INT_MAX;  // a text holds no more
  text.SetLength(int(count));
  unsigned long n = count;
  bool ok = Read(text.c_str(), n);
  text.SetLength(int(n));
  return ok;
}

}  // namespace WIN
