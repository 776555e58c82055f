// TStrings load and save: files and streams with byte-order marks.
#include <string>

#include "platform/rtl/Rtl_encoding.h"
#include "platform/rtl/Rtl_streams.h"
#include "platform/rtl/Rtl_strings.h"

namespace System::Classes {

using System::Sysutils::EArgumentException;

namespace {

// The list keeps the encoding of the last load for later saves without an encoding. A
// caller's own encoding may be freed after the load, so the list keeps the predefined one
// of the same code page instead; an unknown kind is kept as given (the caller keeps it alive).
TEncoding* Keepable(TEncoding* enc) {
  if (TEncoding::IsStandardEncoding(enc)) return enc;
  switch (enc->CodePage()) {
    case 1252: return TEncoding::ANSI();
    case 20127: return TEncoding::ASCII();
    case 65001: return TEncoding::UTF8();
    case 1200: return TEncoding::Unicode();
    case 1201: return TEncoding::BigEndianUnicode();
    default: return enc;
  }
}

void CheckStream(TStream* s) {
  if (!s) throw EArgumentException(u"No stream given");
}

}  // namespace

void TStrings::LoadFromFile(const UnicodeString& name) { LoadFromFile(name, nullptr); }

void TStrings::LoadFromFile(const UnicodeString& name, TEncoding* enc) {
  TFileStream file(name, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(&file, enc);
}

void TStrings::SaveToFile(const UnicodeString& name) { SaveToFile(name, encoding_); }

void TStrings::SaveToFile(const UnicodeString& name, TEncoding* enc) {
  TFileStream file(name, fmCreate);
  SaveToStream(&file, enc);
}

void TStrings::LoadFromStream(TStream* s) { LoadFromStream(s, nullptr); }

// From the stream's position to its end. A BOM decides the encoding, else enc, else
// Windows-1252; the text is split into lines at CR LF, LF and CR.
void TStrings::LoadFromStream(TStream* s, TEncoding* enc) {
  CheckStream(s);
  Int64 count = s->Size() - s->Position();
  if (count > MaxInt) throw EStreamError(u"Text stream too large to load");
  std::string bytes(count > 0 ? size_t(count) : 0, '\0');
  if (!bytes.empty()) s->ReadBuffer(bytes.data(), Int64(bytes.size()));

  TBytes head(reinterpret_cast<const Byte*>(bytes.data()), int(std::min<size_t>(bytes.size(), 4)));
  TEncoding* used = enc;
  int skip = TEncoding::GetBufferEncoding(head, used, TEncoding::Default());
  UnicodeString text(used->Decode(reinterpret_cast<const Byte*>(bytes.data()) + skip, bytes.size() - size_t(skip)));
  BeginUpdate();
  try {
    SetText(text);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
  encoding_ = Keepable(used);
}

void TStrings::SaveToStream(TStream* s) { SaveToStream(s, encoding_); }

// At the stream's position: the preamble (when WriteBOM and the encoding has one), then
// every line followed by CR LF. No encoding means Windows-1252.
void TStrings::SaveToStream(TStream* s, TEncoding* enc) {
  CheckStream(s);
  if (!enc) enc = TEncoding::Default();
  if (writeBOM_) {
    TBytes preamble = enc->GetPreamble();
    if (preamble.Length()) s->WriteBuffer(preamble, preamble.Length());
  }
  std::string bytes = enc->Encode(Text().view());
  s->WriteBuffer(bytes.data(), Int64(bytes.size()));
}

}  // namespace System::Classes
