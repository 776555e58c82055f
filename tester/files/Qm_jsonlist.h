// The definition list: the tester's keys for the host's names of RCD kinds, RCD types,
// tripping characteristics and equipment kinds, read from Def.json.
#pragma once

#include <json/json.h>

#include <map>

#include "platform/Platform.h"

namespace QUORV_M {

using System::UnicodeString;

// Four ordered maps from the host's name to the tester's key.
class CDefList {
 public:
  using Map = std::map<UnicodeString, UnicodeString>;

  void Clear();

  Map rcdKinds;         // "RCD-KIND"
  Map rcdTypes;         // "RCD-TYPE"
  Map characteristics;  // "CHARACTERISTIC"
  Map equipKinds;       // "EQUIP-KIND"
};

class CJsonList {
 public:
  explicit CJsonList(const UnicodeString& fileName);

  // Fills the maps from the file. False for a missing, unreadable or empty file, a syntax
  // error or a "DATA" of the wrong shape; the maps are empty then.
  bool Load();

  const CDefList& Lists() const { return fLists; }

 private:
  Json::Reader fReader;
  UnicodeString fFileName;
  CDefList fLists;
};

}  // namespace QUORV_M
