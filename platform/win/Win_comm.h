// Serial communications of the Windows API over termios.
//
// CreateFileW/A open "\\.\COMn" or "COMn" (the device that Win::PortDevice names) in raw
// mode, exclusively (flock plus TIOCEXCL): a missing port gives ERROR_FILE_NOT_FOUND, a
// port in use ERROR_ACCESS_DENIED. Reads and writes are blocking; their waits follow the
// COMMTIMEOUTS rules of Windows, measured in platform time (System::Clock), so
// PLATFORM_TIME_SCALE speeds them up in tests. Overlapped handles are not offered.
// A read takes what the device has (up to 4 KB) into a read-ahead of the handle and serves
// reads from it; ClearCommError counts those bytes in cbInQue, PurgeComm(PURGE_RXCLEAR) drops
// them and reads and WaitCommEvent see them as arrived.
#pragma once

#include "platform/win/Win_files.h"
#include "platform/win/Win_handles.h"
#include "platform/win/Win_types.h"

// DCB Parity, StopBits, fDtrControl, fRtsControl.
constexpr BYTE NOPARITY = 0, ODDPARITY = 1, EVENPARITY = 2, MARKPARITY = 3, SPACEPARITY = 4;
constexpr BYTE ONESTOPBIT = 0, ONE5STOPBITS = 1, TWOSTOPBITS = 2;
constexpr DWORD DTR_CONTROL_DISABLE = 0, DTR_CONTROL_ENABLE = 1, DTR_CONTROL_HANDSHAKE = 2;
constexpr DWORD RTS_CONTROL_DISABLE = 0, RTS_CONTROL_ENABLE = 1, RTS_CONTROL_HANDSHAKE = 2, RTS_CONTROL_TOGGLE = 3;

constexpr DWORD CBR_110 = 110, CBR_300 = 300, CBR_600 = 600, CBR_1200 = 1200, CBR_2400 = 2400, CBR_4800 = 4800,
                CBR_9600 = 9600, CBR_14400 = 14400, CBR_19200 = 19200, CBR_38400 = 38400, CBR_56000 = 56000,
                CBR_57600 = 57600, CBR_115200 = 115200, CBR_128000 = 128000, CBR_256000 = 256000;

// Comm events (SetCommMask, WaitCommEvent).
constexpr DWORD EV_RXCHAR = 0x0001, EV_RXFLAG = 0x0002, EV_TXEMPTY = 0x0004, EV_CTS = 0x0008, EV_DSR = 0x0010,
                EV_RLSD = 0x0020, EV_BREAK = 0x0040, EV_ERR = 0x0080, EV_RING = 0x0100;
// PurgeComm.
constexpr DWORD PURGE_TXABORT = 0x0001, PURGE_RXABORT = 0x0002, PURGE_TXCLEAR = 0x0004, PURGE_RXCLEAR = 0x0008;
// ClearCommError errors.
constexpr DWORD CE_RXOVER = 0x0001, CE_OVERRUN = 0x0002, CE_RXPARITY = 0x0004, CE_FRAME = 0x0008, CE_BREAK = 0x0010;
// EscapeCommFunction.
constexpr DWORD SETXOFF = 1, SETXON = 2, SETRTS = 3, CLRRTS = 4, SETDTR = 5, CLRDTR = 6, SETBREAK = 8, CLRBREAK = 9;
// GetCommModemStatus.
constexpr DWORD MS_CTS_ON = 0x0010, MS_DSR_ON = 0x0020, MS_RING_ON = 0x0040, MS_RLSD_ON = 0x0080;

// The device control block, in the field order and widths of the Windows record.
struct DCB {
  DWORD DCBlength;
  DWORD BaudRate;
  DWORD fBinary : 1;
  DWORD fParity : 1;
  DWORD fOutxCtsFlow : 1;
  DWORD fOutxDsrFlow : 1;
  DWORD fDtrControl : 2;
  DWORD fDsrSensitivity : 1;
  DWORD fTXContinueOnXoff : 1;
  DWORD fOutX : 1;
  DWORD fInX : 1;
  DWORD fErrorChar : 1;
  DWORD fNull : 1;
  DWORD fRtsControl : 2;
  DWORD fAbortOnError : 1;
  DWORD fDummy2 : 17;
  WORD wReserved;
  WORD XonLim;
  WORD XoffLim;
  BYTE ByteSize;
  BYTE Parity;
  BYTE StopBits;
  char XonChar;
  char XoffChar;
  char ErrorChar;
  char EofChar;
  char EvtChar;
  WORD wReserved1;
};
using LPDCB = DCB*;

struct COMMTIMEOUTS {
  DWORD ReadIntervalTimeout;
  DWORD ReadTotalTimeoutMultiplier;
  DWORD ReadTotalTimeoutConstant;
  DWORD WriteTotalTimeoutMultiplier;
  DWORD WriteTotalTimeoutConstant;
};
using LPCOMMTIMEOUTS = COMMTIMEOUTS*;

struct COMSTAT {
  DWORD fCtsHold : 1;
  DWORD fDsrHold : 1;
  DWORD fRlsdHold : 1;
  DWORD fXoffHold : 1;
  DWORD fXoffSent : 1;
  DWORD fEof : 1;
  DWORD fTxim : 1;
  DWORD fReserved : 25;
  DWORD cbInQue;
  DWORD cbOutQue;
};
using LPCOMSTAT = COMSTAT*;

struct COMMPROP {
  WORD wPacketLength;
  WORD wPacketVersion;
  DWORD dwServiceMask;
  DWORD dwReserved1;
  DWORD dwMaxTxQueue;
  DWORD dwMaxRxQueue;
  DWORD dwMaxBaud;
  DWORD dwProvSubType;
  DWORD dwProvCapabilities;
  DWORD dwSettableParams;
  DWORD dwSettableBaud;
  WORD wSettableData;
  WORD wSettableStopParity;
  DWORD dwCurrentTxQueue;
  DWORD dwCurrentRxQueue;
  DWORD dwProvSpec1;
  DWORD dwProvSpec2;
  WCHAR wcProvChar[1];
};
using LPCOMMPROP = COMMPROP*;

struct COMMCONFIG {
  DWORD dwSize;
  WORD wVersion;
  WORD wReserved;
  DCB dcb;
  DWORD dwProviderSubType;
  DWORD dwProviderOffset;
  DWORD dwProviderSize;
  WCHAR wcProviderData[1];
};
using LPCOMMCONFIG = COMMCONFIG*;

struct OVERLAPPED {
  ULONG_PTR Internal;
  ULONG_PTR InternalHigh;
  DWORD Offset;
  DWORD OffsetHigh;
  HANDLE hEvent;
};
using LPOVERLAPPED = OVERLAPPED*;

constexpr DWORD SP_SERIALCOMM = 0x00000001;
constexpr DWORD PST_RS232 = 0x00000001;
constexpr DWORD BAUD_USER = 0x10000000;

// overlapped must be null. TRUE with *read < size when the time-outs end the read; FALSE
// with the last error on an I/O error or a vanished device (ERROR_GEN_FAILURE).
PLATFORM_API BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD size, LPDWORD read, LPOVERLAPPED overlapped);
// Writes the whole buffer unless the write time-outs end it first (TRUE, *written < size).
PLATFORM_API BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD size, LPDWORD written, LPOVERLAPPED overlapped);

PLATFORM_API BOOL GetCommState(HANDLE file, LPDCB dcb);
PLATFORM_API BOOL SetCommState(HANDLE file, LPDCB dcb);
PLATFORM_API BOOL GetCommTimeouts(HANDLE file, LPCOMMTIMEOUTS timeouts);
PLATFORM_API BOOL SetCommTimeouts(HANDLE file, LPCOMMTIMEOUTS timeouts);
PLATFORM_API BOOL SetupComm(HANDLE file, DWORD inQueue, DWORD outQueue);
PLATFORM_API BOOL GetCommMask(HANDLE file, LPDWORD mask);
PLATFORM_API BOOL SetCommMask(HANDLE file, DWORD mask);
// Waits for a received character. With EV_RXCHAR in the mask the wait has no end but a
// character; with no mask set the wait lasts at most the read time-out of one byte
// (none when all read time-outs are 0) and gives the mask 0 when nothing came.
PLATFORM_API BOOL WaitCommEvent(HANDLE file, LPDWORD mask, LPOVERLAPPED overlapped);
PLATFORM_API BOOL PurgeComm(HANDLE file, DWORD flags);
PLATFORM_API BOOL ClearCommError(HANDLE file, LPDWORD errors, LPCOMSTAT stat);
PLATFORM_API BOOL EscapeCommFunction(HANDLE file, DWORD function);
PLATFORM_API BOOL GetCommModemStatus(HANDLE file, LPDWORD status);
PLATFORM_API BOOL GetCommProperties(HANDLE file, LPCOMMPROP properties);
// TRUE when the port exists (its device is present), without opening it; *size must be at
// least sizeof(COMMCONFIG) (else ERROR_INSUFFICIENT_BUFFER and *size set).
PLATFORM_API BOOL GetDefaultCommConfigW(LPCWSTR name, LPCOMMCONFIG config, LPDWORD size);
PLATFORM_API BOOL GetDefaultCommConfigA(LPCSTR name, LPCOMMCONFIG config, LPDWORD size);
