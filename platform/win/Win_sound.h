// PlaySoundW over the module resources. There is no sound player behind it here: a call
// checks its sound (a "WAVE" resource of the module for SND_RESOURCE, a file for
// SND_FILENAME), keeps the looping state and reports each call to the recorder when one is
// installed. A null sound (or SND_PURGE) stops what plays.
#pragma once

#include <functional>
#include <string>

#include "platform/win/Win_types.h"

constexpr DWORD SND_SYNC = 0x0000;
constexpr DWORD SND_ASYNC = 0x0001;
constexpr DWORD SND_NODEFAULT = 0x0002;
constexpr DWORD SND_MEMORY = 0x0004;
constexpr DWORD SND_LOOP = 0x0008;
constexpr DWORD SND_NOSTOP = 0x0010;
constexpr DWORD SND_PURGE = 0x0040;
constexpr DWORD SND_ALIAS = 0x00010000;
constexpr DWORD SND_FILENAME = 0x00020000;
constexpr DWORD SND_RESOURCE = 0x00040004;

// TRUE when the sound was found (or a stop was asked); FALSE for a missing sound.
PLATFORM_API BOOL PlaySoundW(LPCWSTR sound, HMODULE module, DWORD flags);

namespace Win {
struct SoundCall {
  std::u16string sound;  // empty: stop
  HMODULE module = nullptr;
  DWORD flags = 0;
  bool found = false;
};
// Receives every PlaySoundW call (null: none).
PLATFORM_API void SetSoundRecorder(std::function<void(const SoundCall&)> recorder);
// A looped sound was started and not stopped since.
PLATFORM_API bool SoundLooping();
}  // namespace Win
