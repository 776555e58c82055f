// TEncoding: byte encodings of text.
//
// The predefined encodings are reached through static functions (TEncoding::UTF8(), ...),
// built on first use and alive until the process ends (also during static destruction).
// Default() and ANSI() are the same object: Windows-1252, the one ANSI code page.
// Callers never free the predefined encodings; a delete of one of them is a no-op, so code
// that frees "its" encoding without checking is harmless. GetEncoding(code page) returns a
// new object that the caller frees (delete or FreeEncoding).
#pragma once

#include <new>
#include <string>
#include <string_view>

#include "platform/rtl/Rtl_dynarray.h"
#include "platform/rtl/Rtl_object.h"

namespace System::Sysutils {

class PLATFORM_API TEncoding : public System::TObject {
  PLATFORM_CLASS(TEncoding, System::TObject, "TEncoding")

 public:
  ~TEncoding() override;
  TEncoding(const TEncoding&) = delete;
  TEncoding& operator=(const TEncoding&) = delete;
  // Destroys the object unless it is one of the predefined encodings.
  void operator delete(TEncoding* p, std::destroying_delete_t);

  // Predefined encodings.
  static TEncoding* Default();           // Windows-1252 (the ANSI code page)
  static TEncoding* ANSI();              // the same object as Default()
  static TEncoding* ASCII();             // 7-bit; anything else becomes '?'
  static TEncoding* UTF8();              // preamble EF BB BF
  static TEncoding* Unicode();           // UTF-16LE, preamble FF FE
  static TEncoding* BigEndianUnicode();  // UTF-16BE, preamble FE FF

  static bool IsStandardEncoding(const TEncoding* enc);
  // Frees enc unless it is null or predefined.
  static void FreeEncoding(TEncoding* enc);
  // A new encoding for a code page, owned by the caller: 1252, 20127 (ASCII), 65001, 1200,
  // 1201 and the Windows code pages the C library's iconv carries (1250 to 1258, 874, 932,
  // 936, 949, 950, the OEM pages 437 to 869, ISO 8859, KOI8, EUC, GB18030, UTF-7, UTF-32);
  // other code pages raise EEncodingError.
  static TEncoding* GetEncoding(int codePage);

  // Byte-order mark: BOM -> the predefined encoding of that mark and the mark's length.
  // Without a BOM the passed encoding stays (Default() when it is null) and 0 returns.
  // A BOM replaces the passed encoding unless that one already has this preamble; a
  // caller that owns the passed encoding keeps its own pointer to free it.
  static int GetBufferEncoding(const TBytes& buffer, TEncoding*& encoding);
  // As above; defaultEncoding is taken when there is no BOM and encoding is null.
  static int GetBufferEncoding(const TBytes& buffer, TEncoding*& encoding, TEncoding* defaultEncoding);

  // Re-encodes bytes from source to destination (no preamble is added or removed).
  static TBytes Convert(TEncoding* source, TEncoding* destination, const TBytes& bytes);
  static TBytes Convert(TEncoding* source, TEncoding* destination, const TBytes& bytes, int index,
                        int count);

  TBytes GetBytes(const UnicodeString& s) const;
  TBytes GetBytes(const WideChar* chars, int count) const;
  int GetByteCount(const UnicodeString& s) const;
  UnicodeString GetString(const TBytes& bytes) const;
  // count bytes from index; a range outside the array raises EEncodingError.
  UnicodeString GetString(const TBytes& bytes, int index, int count) const;
  int GetCharCount(const TBytes& bytes) const;

  virtual TBytes GetPreamble() const;
  virtual int CodePage() const = 0;
  virtual UnicodeString EncodingName() const = 0;
  virtual bool IsSingleByte() const { return false; }

  // The codec itself, on plain strings.
  virtual std::string Encode(std::u16string_view text) const = 0;
  virtual std::u16string Decode(const Byte* bytes, size_t count) const = 0;
  std::u16string Decode(std::string_view bytes) const {
    return Decode(reinterpret_cast<const Byte*>(bytes.data()), bytes.size());
  }

 protected:
  TEncoding() = default;

 private:
  bool standard_ = false;
};

}  // namespace System::Sysutils
