#include "io/Btl_ini_csimplecrypt.h"

#include <cstdlib>

#include "base/Btl_str_utilitiesw.h"

namespace BTL {

namespace {

// Running key position: starts from the length, steps by index and plain byte.
unsigned StartPosition(int length, int keyLength) { return unsigned(length * 7 + 3) % unsigned(keyLength); }
unsigned NextPosition(unsigned pos, int index, unsigned char plain, int keyLength) {
  return (pos + 1 + unsigned(index) + plain) % unsigned(keyLength);
}

char RandomFiller() { return char(std::rand() % 254 + 1); }  // 1 .. 254

System::AnsiString EnvironmentKey() {
  const char* env = std::getenv("QUORVATIX_SCRAMBLER_KEY");
  if (!env || !*env) return System::AnsiString();
  return System::AnsiString(System::UnicodeString(System::CodePage::Utf8ToUtf16(env)));
}

// One object for Encrypt and one for Decrypt, made on first use.
CSimpleCrypt& EncryptObject() {
  static CSimpleCrypt crypt(EnvironmentKey());
  return crypt;
}
CSimpleCrypt& DecryptObject() {
  static CSimpleCrypt crypt(EnvironmentKey());
  return crypt;
}

}  // namespace

const System::AnsiString& DefaultScramblerKey() {
  static const System::AnsiString key("k7#Vq2!mZp9$Lr4&Xw8*Tn3^Hd6@Bf5%");
  return key;
}

CSimpleCrypt::CSimpleCrypt(const System::AnsiString& key) { setKey(key); }

void CSimpleCrypt::setKey(const System::AnsiString& key) { fKey = key.IsEmpty() ? DefaultScramblerKey() : key; }

System::UnicodeString CSimpleCrypt::Encrypt(const System::UnicodeString& text) const {
  if (text.IsEmpty()) return System::UnicodeString();
  std::string bytes = System::AnsiString(text).str();
  bytes.insert(bytes.begin(), {RandomFiller(), RandomFiller()});
  const size_t middle = bytes.size() / 2;
  bytes.insert(bytes.begin() + std::ptrdiff_t(middle), {RandomFiller(), RandomFiller()});

  const int keyLength = fKey.Length();
  const int m = int(bytes.size());
  unsigned pos = StartPosition(m, keyLength);
  for (int i = 0; i < m; ++i) {
    const auto plain = static_cast<unsigned char>(bytes[size_t(i)]);
    bytes[size_t(i)] = char(plain ^ static_cast<unsigned char>(fKey.str()[pos]));
    pos = NextPosition(pos, i, plain, keyLength);
  }
  return BinaryDataToHexW(System::AnsiString(bytes));
}

System::UnicodeString CSimpleCrypt::Decrypt(const System::UnicodeString& scrambled) const {
  if (scrambled.IsEmpty()) return System::UnicodeString();
  std::string bytes = HexToBinaryData(scrambled).str();
  const int m = int(bytes.size());
  if (m < 4) return System::UnicodeString();

  const int keyLength = fKey.Length();
  unsigned pos = StartPosition(m, keyLength);
  for (int i = 0; i < m; ++i) {
    const auto plain =
        static_cast<unsigned char>(static_cast<unsigned char>(bytes[size_t(i)]) ^ static_cast<unsigned char>(fKey.str()[pos]));
    bytes[size_t(i)] = char(plain);
    pos = NextPosition(pos, i, plain, keyLength);
  }
  bytes.erase(size_t(m - 2) / 2, 2);
  bytes.erase(0, 2);
  return System::UnicodeString(System::AnsiString(bytes));
}

System::AnsiString GetScramblerKey() { return EncryptObject().getKey(); }

void SetScramblerKey(const System::AnsiString& key) {
  EncryptObject().setKey(key);
  DecryptObject().setKey(key);
}

System::UnicodeString Encrypt(const System::UnicodeString& text) { return EncryptObject().Encrypt(text); }

System::UnicodeString Decrypt(const System::UnicodeString& scrambled) { return DecryptObject().Decrypt(scrambled); }

}  // namespace BTL
