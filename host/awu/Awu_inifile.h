// The add-in's settings file: AIniFile owns the ini file; CIniFile reads the sections every
// add-in shares (STANDARD, COMMUNICATION, IMPORT) and the add-in's own SPECIFIC through its
// overrides into plain members, and writes them back only when a setter changed something.
// Objects are short-lived and never write on destruction.
#pragma once

#include "platform/Platform.h"

namespace AWU {

using System::UnicodeString;

// The byte as two upper-case hexadecimal digits.
AnsiString ByteToHexText(unsigned char byte);

class AIniFile {
 public:
  explicit AIniFile(const UnicodeString& fileName);
  AIniFile(const AIniFile&) = delete;
  AIniFile& operator=(const AIniFile&) = delete;

  virtual void Load() = 0;
  virtual void Save() = 0;

  void Restore() { Load(); }
  // Save with the file's read-only and hidden attributes cleared; a write the file system
  // refuses is reported in an error box (not rethrown).
  void Store();
  bool ValueExists(const UnicodeString& section, const UnicodeString& key);
  UnicodeString FileName() const;

 protected:
  // Virtual: the add-in's settings derive from the concrete settings file.
  virtual ~AIniFile();

  // Runs writes in one write batch of the file: the file is written once, at the end; a
  // file that cannot be written raises EIniFileException.
  template <class F>
  void WriteBatched(F writes) {
    Win::ProfileWriteBatch batch(FileName().c_str());
    writes();
    EndWriteBatch(batch);
  }
  void EndWriteBatch(Win::ProfileWriteBatch& batch);

  System::Inifiles::TIniFile* FIniFile;
};

// Data file modes: how the tester link keeps the data it reads.
enum EDataFileMode { dfmNone = 0, dfmLog = 1, dfmVia = 2, dfmFrom = 3, dfmInto = 4 };

class CIniFile : public AIniFile {
 public:
  // The current add-in's settings file, all sections.
  CIniFile();
  CIniFile(bool headerOnly, const UnicodeString& fileName);
  ~CIniFile() override = default;

  void Load() override;
  // Writes every key of the sections when something changed, in one write of the file.
  void Save() override;
  virtual void LoadStandard();
  virtual void LoadCommunication();
  virtual void LoadImport();
  virtual void LoadSpecific() {}
  virtual void SaveStandard();
  virtual void SaveCommunication();
  virtual void SaveImport();
  virtual void SaveSpecific() {}

  // Each setter marks the file modified only on a real change.
  virtual void SetAddInIsActive(bool value);
  virtual void SetVersion(const UnicodeString& value);
  virtual void SetAddInName(const UnicodeString& value);
  virtual void SetShowFirstUseDialog(bool value);
  virtual bool IsShowFirstUseDialog();
  virtual void SetDetectionActive(bool value);
  virtual void SetUsedPort(int value);
  virtual void SetSupportedPortTypes(const UnicodeString& value);
  virtual void SetUsedPortType(const UnicodeString& value);
  virtual void SetLoggingActive(bool value);
  virtual void SetDataFileMode(int value);
  virtual void SetDetectionSoundOn(bool value);
  // Support mode, logging and data file mode ("via" on, "none" off) together.
  virtual void SetSupportMode(bool on);
  // "COM " + (port + 1), empty for no port.
  virtual UnicodeString GetUsedPortName();
  virtual int ReadUsedPort();
  virtual int ReadMaxPortsNumber();
  virtual int ReadDataFileMode();

  // Keys of the current section ("NONE" when it is empty).
  bool ReadBool(const UnicodeString& key, bool def);
  int ReadInteger(const UnicodeString& key, int def);
  UnicodeString ReadString(const UnicodeString& key, const UnicodeString& def);
  void WriteBool(const UnicodeString& key, bool value);
  void WriteInteger(const UnicodeString& key, int value);
  void WriteString(const UnicodeString& key, const UnicodeString& value);

  bool FHeaderOnly = false;
  bool FModified = false;
  UnicodeString FSection = u"NONE";
  bool FAddInIsActive = true;
  UnicodeString FVersion;
  UnicodeString FAddInName;
  UnicodeString FShowFirstUseDialog;
  bool FDetectionActive = true;
  int FUsedPort = -1;
  int FMaxPortsNumber = 20;
  bool FUseInvalidPorts = false;
  UnicodeString FSupportedPortTypes;
  UnicodeString FUsedPortType;
  bool FLoggingActive = true;
  bool FDetectionSoundOn = false;
  bool FSupportModeOn = true;
  int FDataFileMode = 0;

 protected:
  const UnicodeString& Section();
  // Every section's keys (Save without its test and batch).
  void SaveSections();
  template <class T>
  void Assign(T& member, const T& value) {
    if (member != value) {
      member = value;
      FModified = true;
    }
  }
};

}  // namespace AWU
