// The game's five sounds, synthesised in code: a calm music loop and four short effects.
#pragma once

#include "platform/Sound.h"

namespace tirvo::art {

inline constexpr int SYNTH_SAMPLE_RATE = 44100;
// The music loop is this long and joins seamlessly end to start.
inline constexpr double MUSIC_LOOP_SECONDS = 36.0;

SoundClip SynthesizeSound(SoundId id);

}  // namespace tirvo::art
