// The communication log of the tester link: a plain 8-bit text file with the session header,
// a block per opened port and the bytes of each direction behind its mark, control bytes
// written as "x" and two hexadecimal digits.
//
// Received bytes logged one at a time (the port's byte-wise reads) wait in memory and go to
// the file with the next other entry (a direction change, a mark, a text, sent bytes), when
// 8 KB are held, at Flush, FlushAll and destruction. Reads, seeks and sizes through the
// stream see the held bytes.
#pragma once

#include <memory>
#include <vector>

#include "io/Btl_strm_stream.h"
#include "system/win/Win_com.h"

namespace AWU {

class CFileLogStream : public BTL::CFileStream {
 public:
  struct CHexCharsRange {
    unsigned char from;
    unsigned char to;
  };

  // The current add-in's log file, opened with the file-stream mode (0xFF40: created anew,
  // shared), then the opening block. Raises the stream's exception when it cannot be opened.
  explicit CFileLogStream(unsigned short mode);
  // Virtual: the class is made to be derived from (the customer lines).
  virtual ~CFileLogStream();

  // Puts the held bytes into the file.
  void Flush();
  // Flush of every open log, before its file is read; a failed write is passed over.
  static void FlushAll();

  virtual void WriteCharLine(char ch, unsigned count);
  virtual void WriteHeader();
  virtual void WriteSessionSeparator();
  virtual void WriteSessionInfo();

  void NewLine();
  // CR LF pairs become LF.
  void Write(const AnsiString& text);
  // Control bytes as hex; held until the next flush (LogData decides it).
  void WriteData(const char* bytes, unsigned long count);
  bool IsHexChar(unsigned char byte) const;
  void WriteDirectionMark(bool sent);
  // sent: add-in to tester.
  void LogData(const char* bytes, unsigned long count, bool sent);
  void WritePortSeparator();
  void WriteDirectionSeparator();
  void WritePortState(const AnsiString& timeStamp, const AnsiString& portText, bool exists, bool ok,
                      const WIN::CComValues& values, bool cts);

 protected:
  // The customer of the "Customer" line; none is known to the utility layer.
  virtual AnsiString GetCustomerNo() { return AnsiString(); }
  virtual AnsiString GetCustomerName() { return AnsiString(); }

 private:
  class CHeldWrites;

  void Put(const AnsiString& text);

  std::unique_ptr<CHeldWrites> fHeld;
  char fPortSeparatorChar = '=';
  unsigned char fPortSeparatorCount = 64;
  char fDirectionSeparatorChar = '-';
  unsigned char fDirectionSeparatorCount = 34;
  std::vector<CHexCharsRange> fHexRanges{{0, 31}};
  bool fCurrentDirection = false;
};

}  // namespace AWU
