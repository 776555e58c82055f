#include "io/Btl_ini_cinifile.h"

#include <cfloat>
#include <vector>

#include "io/Btl_ini_inifilehelpers.h"

namespace BTL {

namespace {

constexpr unsigned kListSize = 65535;

// The nearest float; beyond the float range the largest one.
float ToFloat(double value) {
  if (value > FLT_MAX) return FLT_MAX;
  if (value < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(value);
}

}  // namespace

CIniFile::CIniFile(const UnicodeString& section, TReadEvent event) : CIniFileW(section), fOnRead(event) {}

CIniFile::CIniFile(const UnicodeString& section, const UnicodeString& fileName, TReadEvent event)
    : CIniFileW(section, fileName), fOnRead(event) {}

CIniFile::CIniFile(const UnicodeString& section, const UnicodeString& fileName, const UnicodeString& path,
                   TReadEvent event)
    : CIniFileW(section, fileName, path), fOnRead(event) {}

void CIniFile::Read(const UnicodeString& name) {
  if (fOnRead) fOnRead(name, this);
}

void CIniFile::ReadAll() {
  class CAction : public AReadAction {
   public:
    explicit CAction(CIniFile& ini) : fIni(ini) {}
    void Execute(const UnicodeString& name) override { fIni.Read(name); }

   private:
    CIniFile& fIni;
  } action(*this);
  DoReadAll(action);
}

void CIniFile::GetAllKeys(TStrings* list) const {
  class CAction : public AReadAction {
   public:
    explicit CAction(TStrings* list) : fList(list) {}
    void Execute(const UnicodeString& name) override { fList->Add(name); }

   private:
    TStrings* fList;
  } action(list);
  DoReadAll(action);
}

void CIniFile::DoReadAll(AReadAction& action) const {
  // A list the system had to cut (count = size - 2) is read again with room for more.
  std::vector<WideChar> buffer;
  unsigned size = kListSize;
  int count = 0;
  for (;;) {
    buffer.assign(size, 0);
    count = GetKeys(buffer.data(), size);
    if (count < int(size) - 2) break;
    size *= 2;
  }
  if (count == 0) return;
  const WideChar* end = buffer.data() + count;
  for (const WideChar* p = buffer.data(); p < end && *p;) {
    const WideChar* q = p;
    while (q < end && *q) ++q;
    UnicodeString name(std::u16string_view(p, size_t(q - p)));
    action.Execute(name);
    p = q + 1;
  }
}

void CIniFile::ReadSections(TStrings* list) const { BTL::ReadSections(GetIniFileName(), list); }

CSectionReader::CSectionReader(const UnicodeString& fileName, TSectionEvent event)
    : CIniFile(UnicodeString(), fileName, TReadEvent()), fOnSection(event) {}

void CSectionReader::Read(const UnicodeString& section) {
  if (fOnSection) fOnSection(section, FileArg());
}

bool CSectionReader::SectionExists(const UnicodeString& section) const {
  return BTL::SectionExists(GetIniFileName(), section);
}

CIniFile2::CIniFile2(const UnicodeString& fileName) : CIniFile(UnicodeString(), fileName, UnicodeString(), TReadEvent()) {}

CIniFile2::CIniFile2(const UnicodeString& section, const UnicodeString& fileName)
    : CIniFile(section, fileName, UnicodeString(), TReadEvent()) {}

double CIniFile2::ReadFloat(const UnicodeString& key, double def) { return GetFloat(key, ToFloat(def)); }

bool CIniFile2::WriteFloat(const UnicodeString& key, double value) {
  return CIniFileW::WriteFloat(key, ToFloat(value));
}

}  // namespace BTL
