// Profile ini files with a walk over all names: CIniFile calls its virtual Read (and an
// optional event) once per key name of the current section, or per section name when no
// section is set; CSectionReader walks the sections of a file with its own event; CIniFile2
// has short typed read and write names. Names outside the code page arrive unchanged.
#pragma once

#include "io/Win_inifilew.h"
#include "platform/Platform.h"

namespace BTL {

class CIniFile : public WIN::CIniFileW {
 public:
  // Called with each name and the object walking.
  using TReadEvent = System::TClosure<void(const UnicodeString& name, CIniFile* ini)>;

  // One step of a walk.
  class AReadAction {
   public:
    virtual ~AReadAction() = default;
    virtual void Execute(const UnicodeString& name) = 0;
  };

  CIniFile() = default;
  // The section of the system profile.
  explicit CIniFile(const UnicodeString& section, TReadEvent event = nullptr);
  // A file name without folder gets the default folder of CIniFileW.
  CIniFile(const UnicodeString& section, const UnicodeString& fileName, TReadEvent event = nullptr);
  // path + fileName.
  CIniFile(const UnicodeString& section, const UnicodeString& fileName, const UnicodeString& path,
           TReadEvent event = nullptr);
  virtual ~CIniFile() = default;

  // The event with the name and this object, when one is set.
  virtual void Read(const UnicodeString& name);

  // Read for every name.
  void ReadAll();
  // Appends every name to the list (which is not emptied first).
  void GetAllKeys(TStrings* list) const;
  // The action for every name, in the order the system lists them; each walk reads the file
  // anew. An exception of the action ends the walk.
  void DoReadAll(AReadAction& action) const;
  // The section names of the file (BTL::ReadSections).
  void ReadSections(TStrings* list) const;

 private:
  TReadEvent fOnRead;
};

// Walks the sections of a file.
class CSectionReader : public CIniFile {
 public:
  // Called with each section name and the file name as the system calls get it (null for
  // the system profile).
  using TSectionEvent = System::TClosure<void(const UnicodeString& section, const WideChar* fileName)>;

  explicit CSectionReader(const UnicodeString& fileName, TSectionEvent event = nullptr);

  void Read(const UnicodeString& section) override;
  bool SectionExists(const UnicodeString& section) const;
  // Appends the section names to the list.
  void GetAllSections(TStrings* list) const { GetAllKeys(list); }

 private:
  TSectionEvent fOnSection;
};

// Short typed names; floats are kept with single precision (six significant digits).
class CIniFile2 : public CIniFile {
 public:
  CIniFile2() = default;
  // The file name as it is (no default folder); no section until SetSection.
  explicit CIniFile2(const UnicodeString& fileName);
  CIniFile2(const UnicodeString& section, const UnicodeString& fileName);

  int ReadInt(const UnicodeString& key, int def) { return GetInt(key, def); }
  double ReadFloat(const UnicodeString& key, double def);
  UnicodeString ReadString(const UnicodeString& key) { return GetVclString(key); }
  UnicodeString ReadString(const UnicodeString& key, const UnicodeString& def) { return GetVclString(key, def); }
  UnicodeString ReadCommaText(const UnicodeString& key) { return GetCommaText(key, UnicodeString()); }
  UnicodeString ReadCommaText(const UnicodeString& key, const UnicodeString& def) { return GetCommaText(key, def); }
  bool WriteInt(const UnicodeString& key, int value) { return CIniFileW::WriteInt(key, value); }
  bool WriteFloat(const UnicodeString& key, double value);
  bool WriteString(const UnicodeString& key, const UnicodeString& value) {
    return CIniFileW::WriteString(key, value);
  }
};

}  // namespace BTL
