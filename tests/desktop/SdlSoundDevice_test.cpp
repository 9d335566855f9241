// SDL_mixer output on the dummy driver: sounds play, end, and report on the game's thread.
#include "desktop/SdlSoundDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace tirvo::desktop {
namespace {

// Plays a 50 ms clip to its end and stops a 10 s one early; TakeFinished must then name the first
// handle once and the stopped one never.
TEST(SdlSoundDevice, ShortSoundEndsAndIsReportedOnceStoppedOneIsNot) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto device = SdlSoundDevice::Open();
  if (!device) GTEST_SKIP() << "no audio driver at all";
  SoundClip clip;
  clip.samples.assign(44100 / 20, 1000);  // 50 ms
  device->Load(SoundId::Step, clip);
  device->Load(SoundId::Music, SoundClip{44100, std::vector<int16_t>(44100 * 10, 0)});
  int music = device->Play(SoundId::Music, 0.5);
  int step = device->Play(SoundId::Step, 1.0);
  ASSERT_GT(step, 0);
  EXPECT_DOUBLE_EQ(device->Volume(music), 0.5);
  device->Stop(music);
  std::vector<int> done;
  // Polls for at least 3 s at most, leaving with the first batch that is not empty.
  for (int i = 0; i < 300 && done.empty(); ++i) {
    SDL_Delay(10);
    done = device->TakeFinished();
  }
  EXPECT_EQ(done, std::vector<int>{step});
  // Leaves time for a late or repeated report to arrive.
  SDL_Delay(50);
  EXPECT_TRUE(device->TakeFinished().empty());
}

}  // namespace
}  // namespace tirvo::desktop
