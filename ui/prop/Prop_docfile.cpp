#include "ui/prop/Prop_docfile.h"

#include "system/win/Win_system.h"
#include "ui/prop/Prop_document.h"

namespace PROP {

using System::Classes::TStringList;

namespace {

const UnicodeString kInfoSection = u"__INFO__";

UnicodeString NowText() { return System::Sysutils::DateTimeToStr(System::Sysutils::Now()); }

}  // namespace

UnicodeString QuoteIniValue(const UnicodeString& value) {
  const int n = value.Length();
  if (n == 0) return value;
  const bool blankEnd = value[1] == u' ' || value[1] == u'\t' || value[n] == u' ' || value[n] == u'\t';
  const bool quoted = n >= 2 && (value[1] == u'"' || value[1] == u'\'') && value[n] == value[1];
  return blankEnd || quoted ? u"\"" + value + u"\"" : value;
}

// --- AIniFileImp ----------------------------------------------------------------------------

AIniFileImp::AIniFileImp(ADocument* document, const UnicodeString& fileName)
    : BTL::CWIN_IniFile(fileName), Document(document) {}

void AIniFileImp::WriteInfo() {
  const UnicodeString section = getSection();
  setSection(kInfoSection);
  const UnicodeString user = WIN::GetUserNameW();
  if (FileExists()) {
    WriteString(u"ChangeDate......", NowText());
    WriteString(u"ChangeAuthor....", user);
  } else {
    // A folder that cannot take the file shows in the write error below.
    try {
      CreateNewUnicodeIniFile();
    } catch (System::Sysutils::Exception&) {
    }
    WriteString(u"CreationDateTime", NowText());
    WriteString(u"CreationAuthor..", user);
    WriteString(u"ChangeDate......", NowText());
    WriteString(u"ChangeAuthor....", user);
    WriteString(u"Translation.....", u"?");
  }
  setSection(section);
}

void AIniFileImp::ReadSectionKeys() {
  std::unique_ptr<TStringList> keys(new TStringList());
  ReadKeys(keys.get());
  for (int i = 0; i < keys->Count(); ++i) ReadKey(keys->Strings(i));
}

// --- section layout -------------------------------------------------------------------------

class CSectionFormatIniFile::Implementation : public AIniFileImp {
 public:
  using AIniFileImp::AIniFileImp;

  // A value read again replaces the property of the same name.
  void ReadKey(const UnicodeString& key) override {
    const UnicodeString value = ReadString(key, UnicodeString());
    if (CurrentObject->Properties.FindProperty(key))
      CurrentObject->SetProperty(key, value);
    else
      CurrentObject->AddProperty(key, value);
  }

  void Write() {
    WriteInfo();
    // After WriteInfo, which may make the file (UTF-16LE) outside the profile functions.
    BTL::CIniWriteBatch batch(this);
    for (auto it = Document->Objects->sbegin(); it != Document->Objects->send(); ++it) {
      CProperties props;
      it->second->GetProperties(props);
      setSection(it->second->Name);
      DeleteSection();
      for (const CProperty& p : props) WriteString(p.Name, QuoteIniValue(p.Value));
    }
    batch.End();
    Flush();
  }

  void Read() {
    std::unique_ptr<TStringList> sections(new TStringList());
    ReadSections(sections.get());
    for (int i = 0; i < sections->Count(); ++i) {
      const UnicodeString name = sections->Strings(i);
      if (name == kInfoSection) continue;
      CurrentObject = Document->InsertNewObject(name);
      setSection(name);
      ReadSectionKeys();
    }
    CurrentObject = nullptr;
  }

  CObject* CurrentObject = nullptr;
};

CSectionFormatIniFile::CSectionFormatIniFile(ADocument* document, const UnicodeString& fileName)
    : fImp(std::make_unique<Implementation>(document, fileName)) {}

CSectionFormatIniFile::~CSectionFormatIniFile() = default;

void CSectionFormatIniFile::Write() { fImp->Write(); }

void CSectionFormatIniFile::Read() { fImp->Read(); }

// --- key layout -----------------------------------------------------------------------------

class CKeyFormatIniFile::Implementation : public AIniFileImp {
 public:
  Implementation(ADocument* document, const UnicodeString& fileName, const UnicodeString& section)
      : AIniFileImp(document, fileName) {
    setSection(section);
  }

  void ReadKey(const UnicodeString& key) override {
    const UnicodeString text = ReadCommaText(key, UnicodeString());
    Document->InsertNewObject(key)->SetProperties(text);
  }

  void Write() {
    WriteInfo();
    BTL::CIniWriteBatch batch(this);
    DeleteSection();
    for (const CObjects::Ptr& object : *Document->Objects) WriteCommaText(object->Name, object->GetPropString());
    batch.End();
    Flush();
  }

  void Read() {
    DiscardCache();
    ReadSectionKeys();
  }
};

CKeyFormatIniFile::CKeyFormatIniFile(ADocument* document, const UnicodeString& fileName, const UnicodeString& section)
    : fImp(std::make_unique<Implementation>(document, fileName, section)) {}

CKeyFormatIniFile::~CKeyFormatIniFile() = default;

void CKeyFormatIniFile::Write() { fImp->Write(); }

void CKeyFormatIniFile::Read() { fImp->Read(); }

}  // namespace PROP
