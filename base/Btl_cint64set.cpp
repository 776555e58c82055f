#include "base/Btl_cint64set.h"

#include <limits>
#include <memory>
#include <string>

#include "base/Btl_str_utilitiesw.h"
#include "io/Btl_strm_stream.h"

namespace BTL {

CInt64Set::CInt64Set(const __int64* values, int count) {
  for (int i = 0; i < count; ++i) insert(values[i]);
}

__int64 CInt64Set::NextFreeValue(__int64 start) const {
  // Walk the run of held values that begins at start.
  __int64 candidate = start;
  for (auto it = lower_bound(start); it != end() && *it == candidate; ++it) {
    if (candidate == std::numeric_limits<__int64>::max()) {
      // Nothing free from start up: the first gap from the bottom. The set cannot hold
      // every 64-bit value, so there is one below start.
      __int64 low = std::numeric_limits<__int64>::min();
      for (auto jt = begin(); jt != end() && *jt == low; ++jt) ++low;
      return low;
    }
    ++candidate;
  }
  return candidate;
}

void CInt64Set::SaveToFile(const UnicodeString& fileName) const {
  std::string text;
  for (__int64 value : *this) {
    if (!text.empty()) text += ',';
    text += std::to_string(value);
  }
  CFileStream file(fileName, System::Classes::fmCreate);
  file.WriteBuffer(AnsiString(text));
}

UnicodeString CIntToStrMap::GetDelimitedValues(const UnicodeString& delimiter) const {
  const std::unique_ptr<System::Classes::TStringList> lines(new System::Classes::TStringList());
  for (const auto& entry : *this) lines->Add(entry.second);
  return GetDelimitedText(lines.get(), delimiter);
}

void CIntToVarMap::Add(const UTL::CIntVector& keys) { Add(keys, System::Variant()); }

void CIntToVarMap::Add(const UTL::CIntVector& keys, const System::Variant& value) {
  for (int key : keys) (*this)[key] = value;
}

}  // namespace BTL
