// Settings of several former ini files in one JSON document: the root holds one object per
// settings file, each one object per section, each the keys with typed JSON values
// (booleans, integers, reals, strings). The front end also imports ini files, guessing the
// type of each value.
#pragma once

#include <json/value.h>

#include "io/Btl_ini_ini.h"

namespace BTL {

class CJsonIniImp : public AIniImp {
 public:
  // Nothing is read until Load.
  explicit CJsonIniImp(const UnicodeString& jsonFileName);
  ~CJsonIniImp() override;

  // A missing file leaves the document as it is; a syntax error raises Exception (the
  // document and the current objects stay as they were), and so does the escape of a lone
  // surrogate. A file that is not UTF-8 throughout is read as code page 1252.
  void Load() override;
  // Writes the whole document (TAB indentation, a final LF); raises when the file is
  // read-only or cannot be written.
  void Save() override;
  // The settings file's object becomes current (created as null when missing).
  void SetFile(const UnicodeString& fileName) override;
  // Without a current settings file there is no current section.
  void SetSection(const UnicodeString& section) override;
  bool GetUseUnicode() override { return true; }
  // The current settings file is in the document (the JSON file is not looked at).
  bool FileExists() override;
  bool SectionExists(const UnicodeString& section) override;
  bool KeyExists(const UnicodeString& section, const UnicodeString& key) override;
  bool KeyExists2(const UnicodeString& key) override;
  // The lists are cleared first.
  void ReadSections(TStrings* list) override;
  void ReadKeys(const UnicodeString& section, TStrings* list) override;
  void Clear() override;
  void EraseSection(const UnicodeString& section) override;
  void DeleteKey(const UnicodeString& key) override;
  // A stored text is converted as the text stores convert it; a value of another kind
  // that does not fit gives the default.
  bool ReadBool(const UnicodeString& key, bool def) override;
  int ReadInteger(const UnicodeString& key, int def) override;
  __int64 ReadInt64(const UnicodeString& key, __int64 def) override;
  double ReadFloat(const UnicodeString& key, double def) override;
  // The text of any scalar: strings as they are, "true"/"false", numbers in decimal with
  // "."; the default for missing, null, objects and arrays.
  UnicodeString ReadString(const UnicodeString& key, const UnicodeString& def) override;
  void WriteBool(const UnicodeString& key, bool value) override;
  void WriteInteger(const UnicodeString& key, int value) override;
  void WriteInt64(const UnicodeString& key, __int64 value) override;
  void WriteFloat(const UnicodeString& key, double value) override;
  void WriteString(const UnicodeString& key, const UnicodeString& value) override;
  UnicodeString ReadUTF8String(const UnicodeString& key, const UnicodeString& def) override {
    return ReadString(key, def);
  }
  void WriteUTF8String(const UnicodeString& key, const UnicodeString& value) override { WriteString(key, value); }

  const UnicodeString& getJsonFileName() const { return fJsonFileName; }
  const Json::Value& getRoot() const { return fRoot; }

 private:
  // The member of an object, or null when there is none (no object, no member, null).
  const Json::Value* Member(const Json::Value* object, const UnicodeString& name) const;
  const Json::Value* Value(const UnicodeString& key) const { return Member(fSectionObj, key); }
  void Set(const UnicodeString& key, Json::Value value);

  UnicodeString fJsonFileName;
  Json::Value fRoot;
  Json::Value* fFileObj = nullptr;
  Json::Value* fSectionObj = nullptr;
};

class CJsonIni : public AIni {
 public:
  explicit CJsonIni(const UnicodeString& jsonFileName);
  // The settings file named like the ini file without folder and extension.
  CJsonIni(const UnicodeString& jsonFileName, const UnicodeString& iniFileName);

  // Every ini file of the folder matching the mask (read-only and hidden ones left out)
  // becomes the settings file of its name; values "true"/"false" become booleans,
  // canonical integers and decimals numbers, everything else strings. Nothing is loaded or
  // saved.
  void ImportIniFiles(const UnicodeString& folder, const UnicodeString& mask);
  // The document has content.
  bool Exists() const { return !fJsonImp->getRoot().isNull(); }
  UnicodeString getJsonFileName() const { return fJsonImp->getJsonFileName(); }

 private:
  CJsonIniImp* fJsonImp;
};

}  // namespace BTL
