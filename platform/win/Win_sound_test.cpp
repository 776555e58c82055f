/*
 * Plays a looped file, a stop, a missing resource and a missing file, then checks the results,
 * looping state and recorded calls.
 */
#include "platform/win/Win_sound.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "testsupport/TestTemp.h"

namespace {

TEST(PlaySound, RecordsCallsAndKeepsTheLoopingState) {
  std::vector<Win::SoundCall> calls;
  Win::SetSoundRecorder([&](const Win::SoundCall& c) { calls.push_back(c); });
  QxTest::TempDir dir;
  std::string wav = dir.file("tone.wav");
  // The content does not matter, as only the file's existence is checked.
  std::ofstream(wav) << "RIFF";
  std::u16string wide(wav.begin(), wav.end());

  EXPECT_TRUE(PlaySoundW(wide.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_LOOP));
  EXPECT_TRUE(Win::SoundLooping());
  EXPECT_TRUE(PlaySoundW(nullptr, nullptr, 0));
  EXPECT_FALSE(Win::SoundLooping());
  // SND_LOOP on a missing sound must not start the looping state.
  EXPECT_FALSE(PlaySoundW(u"NO_SUCH_SOUND", nullptr, SND_RESOURCE | SND_ASYNC | SND_LOOP));
  EXPECT_FALSE(Win::SoundLooping());
  EXPECT_FALSE(PlaySoundW(u"/no/such/file.wav", nullptr, SND_FILENAME));

  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].sound, wide);
  EXPECT_TRUE(calls[0].found);
  EXPECT_EQ(calls[0].flags, SND_FILENAME | SND_ASYNC | SND_LOOP);
  EXPECT_TRUE(calls[1].sound.empty());
  EXPECT_EQ(calls[2].sound, u"NO_SUCH_SOUND");
  EXPECT_FALSE(calls[2].found);
  // The recorder refers to the local vector, so it must be removed before the test returns.
  Win::SetSoundRecorder(nullptr);
}

}  // namespace
