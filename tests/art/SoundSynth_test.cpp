// The synthesised sounds: present, within level, the loop long and seamless, the same every time.
#include "art/SoundSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace tirvo::art {
namespace {

int Peak(const SoundClip& c) {
  int peak = 0;
  for (int16_t v : c.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak;
}

TEST(SoundSynth, EffectsAreShortAudibleAndNeverClip) {
  for (SoundId id : {SoundId::Selected, SoundId::Dropped, SoundId::Close, SoundId::Step}) {
    SoundClip c = SynthesizeSound(id);
    ASSERT_EQ(c.sampleRate, SYNTH_SAMPLE_RATE);
    EXPECT_GT(c.DurationMs(), 30);
    EXPECT_LT(c.DurationMs(), 1500);
    EXPECT_GT(Peak(c), 5000);
    EXPECT_LT(Peak(c), 32000);
    // Declicked: starts and ends at silence.
    EXPECT_LT(std::abs(c.samples.front()), 200);
    EXPECT_LT(std::abs(c.samples.back()), 200);
  }
}

TEST(SoundSynth, MusicLoopIsLongSeamlessAndReproducible) {
  SoundClip a = SynthesizeSound(SoundId::Music);
  EXPECT_GE(a.DurationMs(), 30000);
  // The jump from the last sample back to the first is no bigger than the loop's ordinary steps.
  long maxStep = 0;
  for (size_t i = 1; i < a.samples.size(); ++i)
    maxStep = std::max<long>(maxStep, std::labs(static_cast<long>(a.samples[i]) - a.samples[i - 1]));
  EXPECT_LE(std::labs(static_cast<long>(a.samples.front()) - a.samples.back()), maxStep);
  // Never silent for long: every second has some sound.
  for (size_t s = 0; s + SYNTH_SAMPLE_RATE <= a.samples.size(); s += SYNTH_SAMPLE_RATE) {
    double energy = 0;
    for (size_t i = s; i < s + SYNTH_SAMPLE_RATE; ++i) energy += std::abs(a.samples[i]);
    EXPECT_GT(energy / SYNTH_SAMPLE_RATE, 300) << "second " << s / SYNTH_SAMPLE_RATE;
  }
  EXPECT_EQ(a.samples, SynthesizeSound(SoundId::Music).samples);
}

}  // namespace
}  // namespace tirvo::art
