// Shared progress info: a progress sink that writes maximum, position and texts into a
// record of 3920 bytes in a named shared-memory block, so that another process of the same
// user can watch a long operation by opening the same name read-only. The block is
// owner-only (the shared memory of the Windows layer). No locking: a watcher may read a text
// while it is being rewritten.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ui/forms/Btl_progressinfo.h"

namespace WIN {
class CSharedMemory;
}

namespace BTL {

// The record, an inter-process format: little-endian, texts in UTF-16 units, each text
// field cut to its character count and always ending with a 0 unit.
struct CSharedProgressInfoData {
  static constexpr int kTextChars = 100;
  static constexpr int kMessageChars = 512;
  static constexpr int kCommandLineChars = 1024;

  // Process id, creation time, maximum and position 0; every text field empty.
  CSharedProgressInfoData();
  // All 3920 bytes 0.
  void Clear();

  UnicodeString getCaption() const { return Get(Caption, kTextChars); }
  void setCaption(const UnicodeString& text) { Set(Caption, kTextChars, text); }
  UnicodeString getText1() const { return Get(Text1, kTextChars); }
  void setText1(const UnicodeString& text) { Set(Text1, kTextChars, text); }
  UnicodeString getText2() const { return Get(Text2, kTextChars); }
  void setText2(const UnicodeString& text) { Set(Text2, kTextChars, text); }
  UnicodeString getTextLines() const { return Get(TextLines, kTextChars); }
  void setTextLines(const UnicodeString& text) { Set(TextLines, kTextChars, text); }
  UnicodeString getMessage() const { return Get(Message, kMessageChars); }
  void setMessage(const UnicodeString& text) { Set(Message, kMessageChars, text); }
  UnicodeString getCommandLine() const { return Get(CommandLine, kCommandLineChars); }
  void setCommandLine(const UnicodeString& text) { Set(CommandLine, kCommandLineChars, text); }

  uint32_t ProcessId;
  uint32_t Reserved1;
  double CreationTime;  // TDateTime, local time
  int64_t Max;
  int64_t Position;
  char16_t Caption[kTextChars + 1];
  char16_t Text1[kTextChars + 1];
  char16_t Text2[kTextChars + 1];
  char16_t TextLines[kTextChars + 1];
  char16_t Message[kMessageChars + 1];
  char16_t CommandLine[kCommandLineChars + 1];
  uint32_t Reserved2;

 private:
  static UnicodeString Get(const char16_t* field, int chars);
  static void Set(char16_t* field, int chars, const UnicodeString& text);
};

static_assert(sizeof(CSharedProgressInfoData) == 3920);
static_assert(offsetof(CSharedProgressInfoData, CreationTime) == 8);
static_assert(offsetof(CSharedProgressInfoData, Caption) == 32);
static_assert(offsetof(CSharedProgressInfoData, Text1) == 234);
static_assert(offsetof(CSharedProgressInfoData, TextLines) == 638);
static_assert(offsetof(CSharedProgressInfoData, Message) == 840);
static_assert(offsetof(CSharedProgressInfoData, CommandLine) == 1866);
static_assert(offsetof(CSharedProgressInfoData, Reserved2) == 3916);

class CSharedProgressInfo : public AProgressInfo {
 public:
  // The block of that name exactly (no process id added), read-write, for this process.
  explicit CSharedProgressInfo(const UnicodeString& name);
  // The block name + the process id in decimal (0: this process), read-write.
  CSharedProgressInfo(const UnicodeString& name, unsigned long processId);
  // As above; read only opens an existing block and holds no record when there is none.
  CSharedProgressInfo(bool readOnly, const UnicodeString& name, unsigned long processId);
  ~CSharedProgressInfo() override;
  CSharedProgressInfo(const CSharedProgressInfo&) = delete;
  CSharedProgressInfo& operator=(const CSharedProgressInfo&) = delete;

  // Opens the block; a block made now is cleared and gets the process id, the local time
  // and the command line; an existing one stays as it is.
  void InitSharedMemory(bool readOnly, const UnicodeString& fullName, unsigned long processId);

  // The record in the block; null without one (getters then answer 0 or empty).
  const CSharedProgressInfoData* getData() const { return fData; }
  bool getReadOnly() const { return fReadOnly; }

  // Setters do nothing without a record or on a read-only sink.
  __int64 getMax() const override;
  void setMax(__int64 max) override;
  __int64 getPosition() const override;
  void setPosition(__int64 position) override;
  UnicodeString getCaption() const override;
  void setCaption(UnicodeString text) override;
  UnicodeString getText1() const override;
  void setText1(UnicodeString text) override;
  UnicodeString getText2() const override;
  void setText2(UnicodeString text) override;
  UnicodeString getTextLines() const override;
  void setTextLines(UnicodeString text) override;
  UnicodeString getMessage() const override;
  void setMessage(UnicodeString text) override;
  void IncPosition() override;
  void SetProgressEndPosition() override;

 private:
  CSharedProgressInfoData* Writable() const { return fReadOnly ? nullptr : fData; }

  WIN::CSharedMemory* fMapping = nullptr;
  CSharedProgressInfoData* fData = nullptr;
  bool fReadOnly = false;
};

}  // namespace BTL
