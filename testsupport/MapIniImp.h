// An in-memory settings store for tests of the ini front ends.
#pragma once

#include <map>

#include "io/Btl_ini_iniimp.h"

namespace QxTest {

// Texts only: everything else comes from the defaults of AIniImp.
class CMapImp : public BTL::AIniImp {
 public:
  std::map<UnicodeString, std::map<UnicodeString, UnicodeString>> data;

  void ReadSections(TStrings* list) override {
    for (auto& s : data) list->Add(s.first);
  }
  void ReadKeys(const UnicodeString& section, TStrings* list) override {
    auto it = data.find(section);
    if (it != data.end())
      for (auto& k : it->second) list->Add(k.first);
  }
  void EraseSection(const UnicodeString& section) override { data.erase(section); }
  void DeleteKey(const UnicodeString& key) override { data[fSection].erase(key); }
  UnicodeString ReadString(const UnicodeString& key, const UnicodeString& def) override {
    auto s = data.find(fSection);
    if (s == data.end()) return def;
    auto k = s->second.find(key);
    return k == s->second.end() ? def : k->second;
  }
  void WriteString(const UnicodeString& key, const UnicodeString& value) override { data[fSection][key] = value; }
};

}  // namespace QxTest
