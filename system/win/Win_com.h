// The library's serial port WIN::CCom and its value types.
//
// One CCom stands for one port "COM1" .. "COM256", opened with blocking reads and writes
// bounded by the port's time-outs. It never throws: every operation returns true or false
// and keeps the Windows error code of a failure (GetError). A short read or write is no
// failure; IsIncomplete tells it (for a read bounded by time-outs: a time-out).
//
// States: open (handle valid), closed (a failed constructor, Close(false)), on demand
// (Close(true): each Read and Write opens the port for itself, applying the stored values,
// queue sizes and time-outs, and closes it again).
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "base/Utl_sv_simplevector.h"
#include "platform/Platform.h"

namespace WIN {

// Port COM1 .. COM256 (value + 1 is the port's number).
enum ECom : int { kCOM1 = 0, kCOM256 = 255 };
// 110 .. 256000 bit/s in table order.
enum EBaud : int {
  kBaud110 = 0,
  kBaud300,
  kBaud600,
  kBaud1200,
  kBaud2400,
  kBaud4800,
  kBaud9600,
  kBaud14400,
  kBaud19200,
  kBaud28800,
  kBaud38400,
  kBaud56000,
  kBaud57600,
  kBaud115200,
  kBaud128000,
  kBaud256000
};
// 5 .. 8 data bits.
enum EBits : int { kBits5 = 0, kBits6, kBits7, kBits8 };
// Written to the DCB as NOPARITY, EVENPARITY, ODDPARITY, MARKPARITY.
enum EParity : int { kParityNone = 0, kParityEven, kParityOdd, kParityMark };
enum EStopBits : int { kStopBits1 = 0, kStopBits15, kStopBits2 };
// RTS and DTR control modes for SetDCB(EDCB).
enum EDCB : int {
  kRtsDisable = 0,
  kRtsEnable,
  kDcbUnchanged,
  kRtsToggle,
  kRtsHandshake,
  kDtrDisable,
  kDtrEnable,
  kDtrHandshake
};

ECom Int2Com(int number);
int Com2Int(ECom port);
// Rates outside the table give kBaud9600.
EBaud Int2Baud(int baud);
// Values outside the table give 9600.
int Baud2Int(EBaud baud);

struct CComValues {
  EBaud baud = kBaud4800;
  EBits bits = kBits8;
  EParity parity = kParityNone;
  EStopBits stopBits = kStopBits1;

  CComValues() = default;
  CComValues(EBaud b, EBits d, EParity p, EStopBits s) : baud(b), bits(d), parity(p), stopBits(s) {}
};

struct CComBufferSize {
  DWORD inQueue = 5120;
  DWORD outQueue = 5120;
};

class CCommTimeouts : public COMMTIMEOUTS {
 public:
  CCommTimeouts() : COMMTIMEOUTS{0, 0, 0, 0, 0} {}
  CCommTimeouts(unsigned long readInterval, unsigned long readMultiplier, unsigned long readConstant,
                unsigned long writeMultiplier, unsigned long writeConstant);
  // Interval and read constant = read, write constant = write, both multipliers = the
  // milliseconds of one ten-bit character (10000 / rate, at least 1).
  CCommTimeouts(EBaud baud, int read, int write);
  CCommTimeouts& operator=(const COMMTIMEOUTS& other);
};

class COverlapped : public OVERLAPPED {
 public:
  COverlapped() : OVERLAPPED{} {}
};

using CComNoList = UTL::GSimpleVector<ECom>;

// Driver type name per port.
class CComTypeNameList : public std::map<ECom, AnsiString> {
 public:
  void Add(ECom port, const AnsiString& name) { (*this)[port] = name; }
};

// Appends "COM1" .. "COM256", each with its ECom value as the object.
void AddComNamesTo(TStrings* list);
// The ports among 0 .. last that exist, ascending; a port in use counts as present.
CComNoList ScanExistingPorts(unsigned char last);
void ScanExistingPorts(ECom last, CComNoList& out);
// Port -> driver type name from HKLM "HARDWARE\DEVICEMAP\SERIALCOMM" ("\Device\Serial0"
// with data "COM3" gives port 2 "Serial0"). Errors are shown and end the reading.
CComTypeNameList GetPortTypeNames();
// The driver type name of one port, read afresh; without number the trailing digits go
// ("BthModem0" -> "BthModem"). Empty for a port that is not in the map.
AnsiString GetPortTypeName(const ECom& port, bool withNumber);

class CCom;

// Opens a port in the on-demand state for a scope and puts it back into that state.
class CComOpener {
 public:
  explicit CComOpener(CCom* port);
  ~CComOpener();
  CComOpener(const CComOpener&) = delete;
  CComOpener& operator=(const CComOpener&) = delete;

 private:
  CCom* fPort = nullptr;
};

class CCom {
 public:
  CCom(ECom port, unsigned long flags);
  CCom(ECom port, EBaud baud, unsigned long flags);
  CCom(ECom port, const CComValues& values, unsigned long flags);
  ~CCom();
  CCom(const CCom&) = delete;
  CCom& operator=(const CCom&) = delete;

  // --- opening and closing ---------------------------------------------------
  bool Init(ECom port, EBaud baud, unsigned long flags);
  bool Create();
  // For a closed port; an open handle is closed first.
  bool Open();
  bool Close(bool keepOnDemand);
  bool Exists() const;
  const char* GetComName() const { return fComName; }
  AnsiString GetTypeName(const bool withNumber) const;
  // The ports that exist; the scan is repeated when the last one is a few seconds old.
  static const CComNoList& GetExistingPorts(CComNoList& out);

  // --- settings --------------------------------------------------------------
  bool SetValues(const CComValues& values);
  bool GetValues(CComValues& values);
  bool SetupComm(const CComBufferSize& sizes);
  bool SetDCB(const DCB& dcb);
  bool GetDCB(DCB& dcb);
  bool SetDCB(EDCB mode);
  bool SetTimeouts(COMMTIMEOUTS* timeouts);
  bool GetTimeouts(COMMTIMEOUTS* timeouts);
  bool DoSetValues();
  bool DoSetupComm();
  bool DoSetDCB();
  bool DoSetTimeouts();

  // --- lines and status ------------------------------------------------------
  bool GetComStat(COMSTAT& stat);
  bool GetComProp(COMMPROP& prop);
  bool GetModemStatus(unsigned long& status);
  bool IsCTSOn();
  bool IsDSROn();
  bool IsRLSDOn();
  bool EscapeCommFunction(unsigned long function);
  bool SetDTR(bool on);
  bool SetRTS(bool on);
  bool SetEvent(const unsigned long mask);
  bool ResetEvent();
  bool WaitEvent(unsigned long& mask);
  bool WaitEvent();
  bool BytesInQueues(unsigned long& in, unsigned long& out);
  unsigned long BytesInInQueue();
  unsigned long BytesInOutQueue();
  // Reads single bytes while the driver reports input; stops at the first failed or empty read.
  void ClearInQueue();
  bool ClearCommError(unsigned long& errors, COMSTAT* stat);
  // With abort-on-error set: clears the recorded error and the driver's error state.
  bool ClearCommError();
  void ClearLastError();
  void HandleError();

  // --- transfers -------------------------------------------------------------
  bool Write(const char* data, unsigned long& count);
  bool Read(char* buffer, unsigned long& count);
  bool Send(const char* data, unsigned long count);
  bool Receive(char* buffer, unsigned long count);
  bool WriteString(const AnsiString& text);
  bool ReadString(AnsiString& text, unsigned long count);

  bool IsValid() const { return fHandle != INVALID_HANDLE_VALUE || fOpenOnDemand; }
  bool IsOk() const { return IsValid() && fError == 0; }
  bool IsIncomplete() const { return fIncomplete; }
  DWORD GetError() const { return fError; }

 private:
  friend class CComOpener;
  void Setup();
  // One Write or Read: `call(n, moved)` moves up to n bytes through the handle.
  template <class Call>
  bool Transfer(unsigned long& count, Call call);

  DWORD fError = 0;
  bool fIncomplete = false;
  bool fOpenOnDemand = false;
  const char* fComName = "";
  HANDLE fHandle = INVALID_HANDLE_VALUE;
  COverlapped fOverlapped;
  DWORD fOpenFlags = 0;
  CComValues fValues;
  CComBufferSize fBufferSize;
  DCB fDCB{};
  CCommTimeouts fTimeouts;
  COMSTAT fComStat{};
};

}  // namespace WIN

namespace WIN::Detail {

// Where GetPortTypeNames reads HKLM "HARDWARE\DEVICEMAP\SERIALCOMM": the key's value names
// and one value as text (the registry by default; tests put in readers that fail).
struct SerialCommKey {
  std::function<std::vector<UnicodeString>()> valueNames;
  std::function<UnicodeString(const UnicodeString& name)> readString;
};
SerialCommKey& SerialCommSource();
// Back to the registry.
void ResetSerialCommSource();

}  // namespace WIN::Detail
