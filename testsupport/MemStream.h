// Memory streams filled from and read back into byte strings, for stream tests.
#pragma once

#include <memory>
#include <string>

#include "platform/Platform.h"

namespace QxTest {

// A memory stream holding the bytes, positioned at the start.
inline std::unique_ptr<System::Classes::TMemoryStream> Mem(const std::string& bytes) {
  auto s = std::make_unique<System::Classes::TMemoryStream>();
  if (!bytes.empty()) s->WriteBuffer(bytes.data(), Int64(bytes.size()));
  s->SetPosition(0);
  return s;
}

// The bytes from the current position to the end.
inline std::string Rest(System::Classes::TStream* s) {
  std::string r;
  char c;
  while (s->Read(&c, 1) == 1) r += c;
  return r;
}

}  // namespace QxTest
