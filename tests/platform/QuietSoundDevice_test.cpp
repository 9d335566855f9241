// The quiet device keeps channel rules on the injected clock: ends in order, stops unreported.
#include "platform/Sound.h"

#include <gtest/gtest.h>

namespace tirvo {
namespace {

// Plays silent clips on a device whose clock the tests move by hand, and checks which channels it
// reports as finished. At 1000 samples a second one sample lasts one millisecond, so the sample
// count is the clip's length.
SoundClip ClipOfMs(int ms) {
  SoundClip c;
  c.sampleRate = 1000;
  c.samples.assign(static_cast<size_t>(ms), 0);
  return c;
}

TEST(QuietSoundDevice, ChannelsEndWhenTheirTimeHasPassedInOrder) {
  QuietSoundDevice d;
  d.Load(SoundId::Music, ClipOfMs(3000));
  d.Load(SoundId::Step, ClipOfMs(90));
  EXPECT_EQ(d.Play(SoundId::Close, 1.0), 0) << "never loaded";
  d.AdvanceTo(100);
  int music = d.Play(SoundId::Music, 0.0);
  int step = d.Play(SoundId::Step, 2.0);
  EXPECT_DOUBLE_EQ(d.Volume(step), 1.0) << "clamped";
  // Both channels start at 100, so the step ends at 190 and the music at 3100. At 189 neither is
  // over.
  d.AdvanceTo(189);
  EXPECT_TRUE(d.TakeFinished().empty());
  d.AdvanceTo(5000);
  EXPECT_EQ(d.TakeFinished(), (std::vector<int>{step, music}));
  EXPECT_TRUE(d.TakeFinished().empty());
  EXPECT_DOUBLE_EQ(d.Volume(music), 0.0);
}

TEST(QuietSoundDevice, StoppedChannelIsNeverReportedAsEnded) {
  QuietSoundDevice d;
  d.Load(SoundId::Step, ClipOfMs(90));
  int c = d.Play(SoundId::Step, 1.0);
  d.Stop(c);
  d.AdvanceTo(1000);
  EXPECT_TRUE(d.TakeFinished().empty());
  ASSERT_EQ(d.Log().size(), 1u);
  EXPECT_EQ(d.Log()[0].id, SoundId::Step);
}

}  // namespace
}  // namespace tirvo
