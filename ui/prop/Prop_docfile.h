// The files of property documents, over the profile functions: the section layout (one
// section per object, one key per property) and the key layout (one section per document,
// one key per object holding its compact text). Both start with the section "__INFO__".
// New files are UTF-16LE with a byte-order mark; an existing ANSI file stays so.
#pragma once

#include <memory>

#include "io/Btl_ini_wininifile.h"
#include "platform/Platform.h"

namespace PROP {

class ADocument;
class CObject;

class AIniFileImp : public BTL::CWIN_IniFile {
 public:
  AIniFileImp(ADocument* document, const UnicodeString& fileName);

  // One key of the current section into the document.
  virtual void ReadKey(const UnicodeString& key) = 0;

  // Creation keys for a new file (made UTF-16LE first), the two change keys always.
  void WriteInfo();
  void ReadSectionKeys();

  ADocument* Document;
};

class CSectionFormatIniFile {
 public:
  CSectionFormatIniFile(ADocument* document, const UnicodeString& fileName);
  ~CSectionFormatIniFile();
  CSectionFormatIniFile(const CSectionFormatIniFile&) = delete;
  CSectionFormatIniFile& operator=(const CSectionFormatIniFile&) = delete;

  // Each object's section rewritten, in name order; other sections stay.
  void Write();
  // Every section but "__INFO__" into an object of its name.
  void Read();

  class Implementation;

 private:
  std::unique_ptr<Implementation> fImp;
};

class CKeyFormatIniFile {
 public:
  CKeyFormatIniFile(ADocument* document, const UnicodeString& fileName, const UnicodeString& section);
  ~CKeyFormatIniFile();
  CKeyFormatIniFile(const CKeyFormatIniFile&) = delete;
  CKeyFormatIniFile& operator=(const CKeyFormatIniFile&) = delete;

  // The section rewritten with one "[...]" key per object, in insertion order.
  void Write();
  void Read();

  class Implementation;

 private:
  std::unique_ptr<Implementation> fImp;
};

// The text written for a section-layout value: inside one pair of double quotes when it
// has blanks at either end or starts and ends with the same quote character, so the
// reading rules of the profile functions give it back unchanged.
UnicodeString QuoteIniValue(const UnicodeString& value);

}  // namespace PROP
