// The store behind every settings front end: current file and section, and the virtual
// operations a store implements. Only six are abstract (list sections, list keys, erase a
// section, delete a key, read a text, write a text); the others default to text
// conversions over those six. Also the scoped section switch and the store over the
// platform's ini file.
#pragma once

#include "platform/Platform.h"

namespace BTL {

using System::AnsiString;
using System::UnicodeString;
using System::WideChar;
using System::Classes::TStrings;

class AIniImp {
 public:
  AIniImp() = default;
  // Stores the user id and the names (this class's SetFile: a subclass's is not in effect
  // yet).
  AIniImp(const UnicodeString& fileName, __int64 userId);
  virtual ~AIniImp();
  AIniImp(const AIniImp&) = delete;
  AIniImp& operator=(const AIniImp&) = delete;

  virtual void Load() {}
  virtual void LoadAnsi() {}
  virtual void Save() {}
  virtual void Flush() {}
  virtual void Begin() {}
  virtual void End() {}
  virtual void OnError() {}
  virtual void SetUserId(__int64 userId) { fUserId = userId; }
  // Stores the name, its absolute folder and its name part; the file is not looked at.
  virtual void SetFile(const UnicodeString& fileName);
  virtual void SetSection(const UnicodeString& section) { fSection = section; }
  virtual bool GetUseUnicode() { return false; }
  virtual bool FileReadOnly() { return false; }
  virtual bool FileExists() { return true; }
  // The section has at least one key.
  virtual bool SectionExists(const UnicodeString& section);
  // The key is listed in the section (ignoring case).
  virtual bool KeyExists(const UnicodeString& section, const UnicodeString& key);
  virtual bool KeyExists2(const UnicodeString& key) { return KeyExists(fSection, key); }
  virtual void ReadSections(TStrings* list) = 0;
  virtual void ReadKeys(const UnicodeString& section, TStrings* list) = 0;
  // The section readers clear the list(s), then read every key of the section.
  virtual void ReadValues(const UnicodeString& section, TStrings* list);
  // Lines key=value.
  virtual void ReadSectionValues(const UnicodeString& section, TStrings* list);
  virtual void ReadSectionValues2(const UnicodeString& section, TStrings* keys, TStrings* values);
  // Lines key=value; key and value lose blanks and control characters at both ends; lines
  // without "=" are skipped. The Missing form skips keys the section already has.
  virtual void WriteMissingSectionValues(const UnicodeString& section, TStrings* lines);
  virtual void WriteSectionValues(const UnicodeString& section, TStrings* lines);
  // EraseSection of every listed section.
  virtual void Clear();
  virtual void EraseSection(const UnicodeString& section) = 0;
  // In the current section.
  virtual void DeleteKey(const UnicodeString& key) = 0;

  // Typed reads of the current section. Texts that are no number give the default; an
  // empty text gives the character 0 for the character readers.
  virtual bool ReadBool(const UnicodeString& key, bool def);
  virtual char ReadChar(const UnicodeString& key, char def);
  virtual WideChar ReadWChar(const UnicodeString& key, WideChar def);
  virtual int ReadInteger(const UnicodeString& key, int def);
  virtual __int64 ReadInt64(const UnicodeString& key, __int64 def);
  // "+oo" is the largest double, "-oo" minus the largest double.
  virtual double ReadFloat(const UnicodeString& key, double def);
  virtual UnicodeString ReadString(const UnicodeString& key, const UnicodeString& def) = 0;
  // "1" and "0".
  virtual void WriteBool(const UnicodeString& key, bool value);
  virtual void WriteChar(const UnicodeString& key, char value);
  virtual void WriteWChar(const UnicodeString& key, WideChar value);
  virtual void WriteInteger(const UnicodeString& key, int value);
  virtual void WriteInt64(const UnicodeString& key, __int64 value);
  // FloatToStr with the process decimal separator (the front end sets ".").
  virtual void WriteFloat(const UnicodeString& key, double value);
  virtual void WriteString(const UnicodeString& key, const UnicodeString& value) = 0;
  // Key and value as their UTF-8 bytes, each byte one ANSI character.
  virtual UnicodeString ReadUTF8String(const UnicodeString& key, const UnicodeString& def);
  virtual void WriteUTF8String(const UnicodeString& key, const UnicodeString& value);

  // Binary data as two lower-case hexadecimal digits per byte.
  AnsiString ReadBinaryData(const UnicodeString& key);
  // Copies at most size bytes; returns the stored byte count.
  int ReadBinaryData(const UnicodeString& key, void* buffer, int size);
  // A null pointer or size 0 writes the empty text.
  void WriteBinaryData(const UnicodeString& key, const void* data, int size);

  __int64 getUserId() const { return fUserId; }
  // The name as given to SetFile.
  const UnicodeString& getFileArg() const { return fFile; }
  // Absolute folder with its delimiter, or empty.
  const UnicodeString& getPath() const { return fPath; }
  const UnicodeString& getFileName() const { return fFileName; }
  const UnicodeString& getSection() const { return fSection; }

 protected:
  __int64 fUserId = 0;
  UnicodeString fFile;
  UnicodeString fPath;
  UnicodeString fFileName;
  UnicodeString fSection;
};

// Makes a section current for one scope and puts the previous one back.
class CIniImpSection {
 public:
  CIniImpSection(AIniImp* imp, const UnicodeString& section);
  ~CIniImpSection();
  CIniImpSection(const CIniImpSection&) = delete;
  CIniImpSection& operator=(const CIniImpSection&) = delete;

 private:
  AIniImp* fImp;
  UnicodeString fSaved;
};

// A store over a platform ini object (owned; made by a subclass). Until there is one, reads
// give their defaults and writes raise EIniFileException.
class ACustomIniFileImp : public AIniImp {
 public:
  ACustomIniFileImp() = default;
  explicit ACustomIniFileImp(const UnicodeString& fileName) : AIniImp(fileName, 0) {}
  ~ACustomIniFileImp() override;

  // Writes the ini object's buffered changes.
  void Save() override;
  bool FileReadOnly() override;
  bool FileExists() override;
  bool SectionExists(const UnicodeString& section) override;
  bool KeyExists(const UnicodeString& section, const UnicodeString& key) override;
  void ReadSections(TStrings* list) override;
  void ReadKeys(const UnicodeString& section, TStrings* list) override;
  void ReadSectionValues(const UnicodeString& section, TStrings* list) override;
  void EraseSection(const UnicodeString& section) override;
  void DeleteKey(const UnicodeString& key) override;
  bool ReadBool(const UnicodeString& key, bool def) override;
  int ReadInteger(const UnicodeString& key, int def) override;
  UnicodeString ReadString(const UnicodeString& key, const UnicodeString& def) override;
  void WriteBool(const UnicodeString& key, bool value) override;
  void WriteInteger(const UnicodeString& key, int value) override;
  void WriteString(const UnicodeString& key, const UnicodeString& value) override;

  System::Inifiles::TCustomIniFile* getIniFile() const { return fIniFile; }

 protected:
  System::Inifiles::TCustomIniFile* fIniFile = nullptr;
};

// Over a TIniFile: every read and write goes to the file.
class CIniFileImp : public ACustomIniFileImp {
 public:
  CIniFileImp() = default;
  explicit CIniFileImp(const UnicodeString& fileName);

  // A name other than the one held makes a new TIniFile.
  void SetFile(const UnicodeString& fileName) override;
};

}  // namespace BTL
