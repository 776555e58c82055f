/*
 * Answers PlaySoundW without playing anything: it decides whether the sound exists, updates one
 * process-wide looping flag and passes the call to an optional recorder. A mutex guards the flag
 * and the recorder, which calls from several threads share.
 */
#include "platform/win/Win_sound.h"

#include <sys/stat.h>

#include <mutex>

#include "platform/rtl/Rtl_string.h"
#include "platform/win/Win_resources.h"

namespace {
struct State {
  std::mutex lock;
  std::function<void(const Win::SoundCall&)> recorder;
  bool looping = false;
};
State& Sound() {
  static State s;
  return s;
}
}  // namespace

BOOL PlaySoundW(LPCWSTR sound, HMODULE module, DWORD flags) {
  Win::SoundCall call;
  call.module = module;
  call.flags = flags;
  bool stop = !sound || (flags & SND_PURGE) == SND_PURGE;
  if (sound) {
    // SND_RESOURCE contains the SND_MEMORY bit (0x40004 and 0x4), so both must be compared in
    // full. A memory sound is binary data, not text, and must not be copied as a string.
    if ((flags & SND_MEMORY) == SND_MEMORY && (flags & SND_RESOURCE) != SND_RESOURCE)
      call.sound = u"<memory>";
    else
      call.sound = sound;
  }
  if (stop) {
    call.found = true;
  } else if ((flags & SND_RESOURCE) == SND_RESOURCE) {
    call.found = FindResourceW(module, sound, u"WAVE") != nullptr;
  } else if ((flags & SND_MEMORY) == SND_MEMORY) {
    call.found = true;
  } else {
    struct stat st{};
    std::string name = System::CodePage::Utf16ToUtf8(std::u16string(sound));
    for (char& c : name)
      if (c == '\\') c = '/';
    call.found = ::stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  }
  std::function<void(const Win::SoundCall&)> recorder;
  {
    State& s = Sound();
    std::lock_guard g(s.lock);
    // A missing sound changes nothing here, so an earlier loop goes on; a found sound without
    // SND_LOOP ends it.
    if (stop)
      s.looping = false;
    else if (call.found)
      s.looping = (flags & SND_LOOP) != 0;
    recorder = s.recorder;
  }
  // Called on a copy after the lock is released, so the recorder may itself call SoundLooping
  // without a deadlock.
  if (recorder) recorder(call);
  return call.found ? TRUE : FALSE;
}

void Win::SetSoundRecorder(std::function<void(const SoundCall&)> recorder) {
  State& s = Sound();
  std::lock_guard g(s.lock);
  s.recorder = std::move(recorder);
}

bool Win::SoundLooping() {
  State& s = Sound();
  std::lock_guard g(s.lock);
  return s.looping;
}
