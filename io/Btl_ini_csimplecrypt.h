// String scrambler for settings such as stored passwords: a keyed byte scramble written as
// lower-case hexadecimal. It keeps values out of plain sight in a settings file; it is not a
// cryptographic protection.
#pragma once

#include "platform/Platform.h"

namespace BTL {

// Scrambles with one key. Layout of a scrambled text of n bytes (ANSI): two random filler
// bytes in front, two more in the middle, every byte combined with the key, 2 * (n + 4)
// hexadecimal digits.
class CSimpleCrypt {
 public:
  // An empty key stands for the default key.
  explicit CSimpleCrypt(const System::AnsiString& key);

  const System::AnsiString& getKey() const noexcept { return fKey; }
  void setKey(const System::AnsiString& key);

  System::UnicodeString Encrypt(const System::UnicodeString& text) const;
  // A text too short to hold the filler gives the empty text.
  System::UnicodeString Decrypt(const System::UnicodeString& scrambled) const;

 private:
  System::AnsiString fKey;
};

// The key of Encrypt and Decrypt: a process-wide setting. It starts as the environment
// variable QUORVATIX_SCRAMBLER_KEY when that is set and not empty, else as the default key,
// which reads every value stored so far.
System::AnsiString GetScramblerKey();
// An empty key puts the default back.
void SetScramblerKey(const System::AnsiString& key);
const System::AnsiString& DefaultScramblerKey();

// The empty text stays empty. Each call gives another scrambled text (random filler).
System::UnicodeString Encrypt(const System::UnicodeString& text);
System::UnicodeString Decrypt(const System::UnicodeString& scrambled);

}  // namespace BTL
