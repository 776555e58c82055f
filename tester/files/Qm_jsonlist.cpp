/*
 * Reads a JSON file of definition lists into four maps. Load reads the whole file, parses it and
 * passes each array under "DATA" to ReadArray. An unreadable member is tolerated, while a file
 * that cannot be read or parsed, or a list of the wrong type, makes Load return false with the
 * lists empty.
 */
#include "tester/files/Qm_jsonlist.h"

#include <string>

#include "io/Btl_strm_stream.h"
#include "platform/rtl/Rtl_utf8.h"

namespace QUORV_M {

namespace {

// jsoncpp hands out bytes: UTF-8 as it writes them, else the 8-bit code page of older files.
UnicodeString Text(const Json::Value& v) {
  std::string s = v.asString();
  if (System::IsUtf8(s)) return UnicodeString(System::UTF8String(std::string_view(s)));
  return UnicodeString(System::AnsiString(s.c_str()));
}

void ReadArray(const Json::Value& data, const char* name, CDefList::Map& map) {
  const Json::Value& list = data[name];
  // A missing array reads as null with size 0 and adds nothing; another type throws, which Load
  // catches.
  if (!list.isNull() && !list.isArray()) throw Json::LogicError("not an array");
  for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
    const Json::Value& item = list[i];
    UnicodeString key, value;
    try {
      // KEY becomes the map's value and NAME its key. KEY is read first, so it survives a NAME
      // that fails.
      if (!item.isNull() && !item["KEY"].isNull()) {
        value = Text(item["KEY"]);
        if (!item["NAME"].isNull()) key = Text(item["NAME"]);
      }
    } catch (const Json::Exception&) {
      // A member that is no text: what was read of the entry stays.
    }
    map[key] = value;
  }
}

}  // namespace

void CDefList::Clear() {
  rcdKinds.clear();
  rcdTypes.clear();
  characteristics.clear();
  equipKinds.clear();
}

CJsonList::CJsonList(const UnicodeString& fileName) : fFileName(fileName) {}

bool CJsonList::Load() {
  fLists.Clear();
  System::AnsiString text;
  try {
    BTL::CFileStream stream(fFileName);
    text = stream.ReadAll();
  } catch (const Exception&) {
    return false;
  }
  if (text.IsEmpty()) return false;
  try {
    Json::Value root;
    std::string doc(text.c_str(), size_t(text.Length()));
    if (!fReader.parse(doc, root, true)) return false;
    const Json::Value& data = root["DATA"];
    ReadArray(data, "RCD-KIND", fLists.rcdKinds);
    ReadArray(data, "RCD-TYPE", fLists.rcdTypes);
    ReadArray(data, "CHARACTERISTIC", fLists.characteristics);
    ReadArray(data, "EQUIP-KIND", fLists.equipKinds);
  } catch (const std::exception&) {
    // Lists filled before the failure are dropped too.
    fLists.Clear();
    return false;
  }
  return true;
}

}  // namespace QUORV_M
