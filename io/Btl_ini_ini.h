// The settings front end: typed reads and writes of keys in the current section, section
// listing and copying, load and save, over one owned store (AIniImp). The text forms of the
// composite values (bracketed comma texts, escape sequences, scrambled texts, binary data)
// are made here and are the same for every store.
#pragma once

#include "base/Btl_str_stringpairs.h"
#include "base/Utl_flags.h"
#include "base/Utl_sv_doublevector.h"
#include "base/Utl_sv_int64vector.h"
#include "base/Utl_sv_intvector.h"
#include "io/Btl_ini_iniimp.h"

namespace BTL {

using System::FmtArg;
using System::TDateTime;

class AIni;

// One write batch of a settings object (its store's Begin and End): a store over the
// profile functions writes the file once, when the outermost batch ends. End raises the
// store's write error; a batch left by an exception ends without raising.
class CIniWriteBatch {
 public:
  explicit CIniWriteBatch(AIni* ini);
  ~CIniWriteBatch();
  CIniWriteBatch(const CIniWriteBatch&) = delete;
  CIniWriteBatch& operator=(const CIniWriteBatch&) = delete;

  void End();

 private:
  AIni* fIni;
};

class AIni {
 public:
  AIni() = default;
  // Takes ownership.
  explicit AIni(AIniImp* imp) : fImp(imp) {}
  virtual ~AIni();
  AIni(const AIni&) = delete;
  AIni& operator=(const AIni&) = delete;

  // Deletes the current store and takes the new one (nothing when it is the same).
  void SetImp(AIniImp* imp);
  AIniImp* getImp() const { return fImp; }

  // setSection, then setFile of folder + file name (the folder ends with a delimiter).
  void Init(const UnicodeString& section, const UnicodeString& fileName, const UnicodeString& folder);
  void setFile(const UnicodeString& fileName) { fImp->SetFile(fileName); }
  void setSection(const UnicodeString& section) { fImp->SetSection(section); }
  void setUserId(__int64 userId) { fImp->SetUserId(userId); }
  // Folder followed by file name.
  UnicodeString getFile() const { return fImp->getPath() + fImp->getFileName(); }
  UnicodeString getPath() const { return fImp->getPath(); }
  UnicodeString getFileName() const { return fImp->getFileName(); }
  UnicodeString getSection() const { return fImp->getSection(); }
  __int64 getUserId() const { return fImp->getUserId(); }
  bool getUseUnicode() const { return fImp->GetUseUnicode(); }
  bool FileReadOnly() const { return fImp->FileReadOnly(); }
  bool FileExists() const { return fImp->FileExists(); }
  // A read-only file gets a warning box naming it; returns whether the file is read-only.
  bool ShowReadOnlyWarinig();

  void Load();
  void LoadAnsi();
  void Save();
  void Flush() { fImp->Flush(); }
  void Begin() { fImp->Begin(); }
  void End() { fImp->End(); }
  void OnError() { fImp->OnError(); }

  bool SectionExists(const UnicodeString& section) const { return fImp->SectionExists(section); }
  bool KeyExists(const UnicodeString& section, const UnicodeString& key) const {
    return fImp->KeyExists(section, key);
  }
  bool KeyExists(const UnicodeString& key) const { return fImp->KeyExists2(key); }
  void ReadSections(TStrings* list);
  void ReadKeys(TStrings* list) { ReadKeys(getSection(), list); }
  void ReadKeys(const UnicodeString& section, TStrings* list);
  void ReadValues(const UnicodeString& section, TStrings* list);
  void ReadSectionValues(const UnicodeString& section, TStrings* list);
  void ReadSectionValues(const UnicodeString& section, TStrings* keys, TStrings* values);
  void WriteSectionValues(const UnicodeString& section, TStrings* lines) { fImp->WriteSectionValues(section, lines); }
  void WriteMissingSectionValues(const UnicodeString& section, TStrings* lines) {
    fImp->WriteMissingSectionValues(section, lines);
  }
  void SetSectionValues(const UnicodeString& section, TStrings* lines);
  void ReadSectionValues(const UnicodeString& section, CStringPairs& pairs);
  void WriteSectionValues(const UnicodeString& section, const CStringPairs& pairs);
  void SetSectionValues(const UnicodeString& section, const CStringPairs& pairs);
  // From a section of another settings object (the same name when sourceSection is empty).
  void WriteSectionValues(const UnicodeString& section, AIni* source, const UnicodeString& sourceSection);
  void WriteMissingSectionValues(const UnicodeString& section, AIni* source, const UnicodeString& sourceSection);
  void SetSectionValues(const UnicodeString& section, AIni* source, const UnicodeString& sourceSection);
  // Every section of the source.
  void WriteValues(AIni* source);
  void WriteMissingValues(AIni* source);
  // Clear, then WriteValues.
  void SetValues(AIni* source);
  void Clear() { fImp->Clear(); }
  void EraseSection(const UnicodeString& section) { fImp->EraseSection(section); }
  void DeleteSection() { fImp->EraseSection(getSection()); }
  void DeleteKey(const UnicodeString& key) { fImp->DeleteKey(key); }

  // Typed values of the current section. Keys given as const char* are ANSI texts (null
  // is the empty text).
  bool ReadBool(const char* key, bool def) { return fImp->ReadBool(K(key), def); }
  bool ReadBool(const UnicodeString& key, bool def) { return fImp->ReadBool(key, def); }
  // The words are compared ignoring case, the true word first; an empty or other text
  // gives the default.
  bool ReadBool(const char* key, const char* trueWord, const char* falseWord, bool def);
  void WriteBool(const char* key, bool value) { fImp->WriteBool(K(key), value); }
  void WriteBool(const UnicodeString& key, bool value) { fImp->WriteBool(key, value); }
  void WriteBool(const char* key, bool value, const char* trueWord, const char* falseWord);

  char ReadChar(const char* key, char def) { return fImp->ReadChar(K(key), def); }
  char ReadChar(const UnicodeString& key, char def) { return fImp->ReadChar(key, def); }
  void WriteChar(const char* key, char value) { fImp->WriteChar(K(key), value); }
  void WriteChar(const UnicodeString& key, char value) { fImp->WriteChar(key, value); }

  int ReadInt(const char* key, int def) { return fImp->ReadInteger(K(key), def); }
  int ReadInt(const UnicodeString& key, int def) { return fImp->ReadInteger(key, def); }
  int ReadNativeInt(const char* key, int def) { return fImp->ReadInteger(K(key), def); }
  int ReadNativeInt(const UnicodeString& key, int def) { return fImp->ReadInteger(key, def); }
  int ReadInteger(const char* key, int def) { return fImp->ReadInteger(K(key), def); }
  void WriteInt(const char* key, int value) { fImp->WriteInteger(K(key), value); }
  void WriteInt(const UnicodeString& key, int value) { fImp->WriteInteger(key, value); }
  void WriteNativeInt(const char* key, int value) { fImp->WriteInteger(K(key), value); }
  void WriteNativeInt(const UnicodeString& key, int value) { fImp->WriteInteger(key, value); }
  void WriteInteger(const char* key, int value) { fImp->WriteInteger(K(key), value); }

  __int64 ReadInt64(const char* key, __int64 def) { return fImp->ReadInt64(K(key), def); }
  __int64 ReadInt64(const UnicodeString& key, __int64 def) { return fImp->ReadInt64(key, def); }
  void WriteInt64(const char* key, __int64 value) { fImp->WriteInt64(K(key), value); }
  void WriteInt64(const UnicodeString& key, __int64 value) { fImp->WriteInt64(key, value); }

  // Hexadecimal digits; a missing key reads as 0, a text that is no hexadecimal number as
  // the default.
  int ReadHex(const char* key, int def);

  // With "." as decimal separator whatever the regional settings.
  double ReadFloat(const char* key, double def) { return ReadFloat(K(key), def); }
  double ReadFloat(const UnicodeString& key, double def);
  void WriteFloat(const char* key, double value) { WriteFloat(K(key), value); }
  void WriteFloat(const UnicodeString& key, double value);

  UnicodeString ReadString(const char* key, const char* def) { return fImp->ReadString(K(key), K(def)); }
  UnicodeString ReadString(const char* key, const UnicodeString& def) { return fImp->ReadString(K(key), def); }
  UnicodeString ReadString(const UnicodeString& key, const UnicodeString& def) { return fImp->ReadString(key, def); }
  void WriteString(const char* key, const char* value) { fImp->WriteString(K(key), K(value)); }
  void WriteString(const char* key, const UnicodeString& value) { fImp->WriteString(K(key), value); }
  void WriteString(const UnicodeString& key, const UnicodeString& value) { fImp->WriteString(key, value); }

  // Text in square brackets; one pair of enclosing brackets is removed on reading.
  UnicodeString ReadStringEx(const UnicodeString& key, const UnicodeString& def);
  void WriteStringEx(const UnicodeString& key, const UnicodeString& value);

  // Control characters as escape sequences (the default is decoded too).
  UnicodeString ReadEscSeqString(const char* key, const char* def) { return ReadEscSeqString(K(key), K(def)); }
  UnicodeString ReadEscSeqString(const char* key, const UnicodeString& def) { return ReadEscSeqString(K(key), def); }
  UnicodeString ReadEscSeqString(const UnicodeString& key, const UnicodeString& def);
  void WriteEscSeqString(const char* key, const char* value) { WriteEscSeqString(K(key), K(value)); }
  void WriteEscSeqString(const char* key, const UnicodeString& value) { WriteEscSeqString(K(key), value); }
  void WriteEscSeqString(const UnicodeString& key, const UnicodeString& value);

  // The escape-sequence text used as a printf format (checked against the arguments: a
  // format that does not fit them comes back unformatted).
  UnicodeString ReadString_V(const UnicodeString& key, const FmtArg* args, size_t count);
  template <class... A>
  UnicodeString ReadString_VA(const UnicodeString& key, const A&... args) {
    return WithArgs([&](const FmtArg* a, size_t n) { return ReadString_V(key, a, n); }, args...);
  }
  // Keys of nine digits at least ("000000007"; negative: "-000000007").
  UnicodeString ReadIDString(int id, const UnicodeString& def);
  UnicodeString ReadIDString_V(int id, const FmtArg* args, size_t count);
  template <class... A>
  UnicodeString ReadIDString_VA(int id, const A&... args) {
    return WithArgs([&](const FmtArg* a, size_t n) { return ReadIDString_V(id, a, n); }, args...);
  }
  static UnicodeString IdKey(int id);

  // Scrambled texts (hexadecimal); an empty or missing value gives the default as it is.
  UnicodeString ReadCryptString(const char* key, const char* def) { return ReadCryptString(K(key), K(def)); }
  UnicodeString ReadCryptString(const char* key, const UnicodeString& def) { return ReadCryptString(K(key), def); }
  UnicodeString ReadCryptString(const UnicodeString& key, const UnicodeString& def);
  void WriteCryptString(const char* key, const char* value) { WriteCryptString(K(key), K(value)); }
  void WriteCryptString(const char* key, const UnicodeString& value) { WriteCryptString(K(key), value); }
  void WriteCryptString(const UnicodeString& key, const UnicodeString& value);

  // Comma text in square brackets.
  UnicodeString ReadCommaText(const char* key, const char* def) { return ReadCommaText(K(key), K(def)); }
  UnicodeString ReadCommaText(const char* key, const UnicodeString& def) { return ReadCommaText(K(key), def); }
  UnicodeString ReadCommaText(const UnicodeString& key, const UnicodeString& def);
  void WriteCommaText(const char* key, const char* value) { WriteCommaText(K(key), K(value)); }
  void WriteCommaText(const char* key, const UnicodeString& value) { WriteCommaText(K(key), value); }
  void WriteCommaText(const UnicodeString& key, const UnicodeString& value);

  // The list's CommaText.
  void ReadStrings(const char* key, TStrings* list) { ReadStrings(K(key), list); }
  void ReadStrings(const UnicodeString& key, TStrings* list);
  void WriteStrings(const char* key, TStrings* list) { WriteStrings(K(key), list); }
  void WriteStrings(const UnicodeString& key, TStrings* list);

  // The flags' comma text ("1,0,1").
  void ReadFlags(const UnicodeString& key, UTL::CFlags& flags);
  void WriteFlags(const UnicodeString& key, const UTL::CFlags& flags);

  // Exactly count elements are set: the stored ones (!= 0), then the default.
  void ReadBools(const UnicodeString& key, bool* values, int count, bool def);
  // "[1,0,1]".
  void WriteBools(const UnicodeString& key, const bool* values, int count);
  void ReadInts(const UnicodeString& key, UTL::CIntVector& values);
  void WriteInts(const UnicodeString& key, const UTL::CIntVector& values);
  void ReadInts(const UnicodeString& key, UTL::CInt64Vector& values);
  void WriteInts(const UnicodeString& key, const UTL::CInt64Vector& values);
  void ReadDoubles(const UnicodeString& key, UTL::CDoubleVector& values);
  void WriteDoubles(const UnicodeString& key, const UTL::CDoubleVector& values);

  UnicodeString ReadUTF8String(const UnicodeString& key, const UnicodeString& def) {
    return fImp->ReadUTF8String(key, def);
  }
  void WriteUTF8String(const UnicodeString& key, const UnicodeString& value) { fImp->WriteUTF8String(key, value); }

  // Hexadecimal, two lower-case digits per byte.
  AnsiString ReadBinaryData(const UnicodeString& key) { return fImp->ReadBinaryData(key); }
  // Copies at most size bytes; returns the stored byte count.
  int ReadBinaryData(const char* key, void* buffer, int size) { return fImp->ReadBinaryData(K(key), buffer, size); }
  int ReadBinaryData(const UnicodeString& key, void* buffer, int size) {
    return fImp->ReadBinaryData(key, buffer, size);
  }
  void WriteBinaryData(const UnicodeString& key, const AnsiString& data) {
    fImp->WriteBinaryData(key, data.c_str(), data.Length());
  }
  void WriteBinaryData(const char* key, const void* data, int size) { fImp->WriteBinaryData(K(key), data, size); }
  void WriteBinaryData(const UnicodeString& key, const void* data, int size) {
    fImp->WriteBinaryData(key, data, size);
  }

  // "yyyy-mm-dd hh:nn:ss.ccc"; a missing or empty value is 0. An impossible date raises
  // EConvertError.
  TDateTime ReadSqlDateTime(const char* key);

  // The bytes as characters in square brackets, bytes below 32 escaped.
  AnsiString ReadData(const UnicodeString& key, const AnsiString& def);
  void WriteData(const UnicodeString& key, const AnsiString& data);

 protected:
  virtual void DoLoad() {}
  virtual void DoSave() {}

  // An ANSI key or default; null is the empty text.
  static UnicodeString K(const char* text) { return text ? UnicodeString(text) : UnicodeString(); }
  // One pair of enclosing square brackets removed.
  static UnicodeString StripBrackets(const UnicodeString& text);
  static UnicodeString Format(const UnicodeString& format, const FmtArg* args, size_t count);

  template <class F, class... A>
  static UnicodeString WithArgs(F&& f, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
      return f(static_cast<const FmtArg*>(nullptr), size_t(0));
    } else {
      const FmtArg list[] = {System::MakeFmtArg(args)...};
      return f(list, sizeof...(A));
    }
  }

  AIniImp* fImp = nullptr;
};

}  // namespace BTL
