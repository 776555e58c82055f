/*
 * Builds GUIDs from 16 bytes of the kernel's random source and formats GUIDs as text. The bytes
 * fill the fields highest first, so the text shows them in the order they were drawn.
 */
#include "platform/win/Win_guid.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdio>

HRESULT CoCreateGuid(GUID* guid) {
  if (!guid) return E_INVALIDARG;
  uint8_t b[16];
  size_t got = 0;
  // getrandom may return fewer bytes than asked or be interrupted by a signal, so the rest is
  // requested until all 16 are there.
  while (got < sizeof b) {
    ssize_t n = getrandom(b + got, sizeof b - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return E_FAIL;
    }
    got += size_t(n);
  }
  // 0xA7 becomes 0x47 here, and 0xF1 becomes 0xB1 below.
  b[6] = uint8_t((b[6] & 0x0F) | 0x40);  // version 4
  b[8] = uint8_t((b[8] & 0x3F) | 0x80);  // variant 10
  guid->D1 = uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
  guid->D2 = uint16_t(b[4] << 8 | b[5]);
  guid->D3 = uint16_t(b[6] << 8 | b[7]);
  for (int i = 0; i < 8; ++i) guid->D4[i] = b[8 + i];
  return S_OK;
}

int StringFromGUID2(const GUID& guid, LPWSTR text, int max) {
  constexpr int kLength = 38;
  if (!text || max < kLength + 1) return 0;
  char buf[kLength + 1];
  std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                unsigned(guid.D1), unsigned(guid.D2), unsigned(guid.D3), guid.D4[0], guid.D4[1],
                guid.D4[2], guid.D4[3], guid.D4[4], guid.D4[5], guid.D4[6], guid.D4[7]);
  // Runs up to and including kLength to copy the NUL.
  for (int i = 0; i <= kLength; ++i) text[i] = System::WideChar(buf[i]);
  return kLength + 1;
}
