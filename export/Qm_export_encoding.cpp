// UTF-8 bytes for the Q724 family, with the doubly encoded unit mended.
#include "export/Qm_export_encoding.h"

#include <string>
#include <string_view>

namespace QUORV_M {

System::AnsiString ToTesterUtf8(const System::UnicodeString& text) {
  std::string bytes = System::CodePage::Utf16ToUtf8(text.str());
  static constexpr std::string_view kBroken = "mm\xC3\x82\xC2\xB2";  // "mmÂ²"
  static constexpr std::string_view kUnit = "mm\xC2\xB2";            // "mm²"
  std::string out;
  out.reserve(bytes.size());
  size_t from = 0;
  for (size_t at = bytes.find(kBroken); at != std::string::npos; at = bytes.find(kBroken, from)) {
    out.append(bytes, from, at - from);
    out.append(kUnit);
    from = at + kBroken.size();
  }
  out.append(bytes, from, std::string::npos);
  return System::AnsiString(std::string_view(out));
}

}  // namespace QUORV_M
