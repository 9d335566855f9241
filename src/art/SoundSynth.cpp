// Additive synthesis of the sounds: sine-table oscillators, simple envelopes, a wrapped echo for the loop.
#include "art/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace tirvo::art {
namespace {

constexpr double PI = 3.14159265358979323846;
constexpr int TABLE_BITS = 12;
constexpr int TABLE_SIZE = 1 << TABLE_BITS;

const std::array<float, TABLE_SIZE + 1>& SineTable() {
  static const auto table = [] {
    std::array<float, TABLE_SIZE + 1> t{};
    for (int i = 0; i <= TABLE_SIZE; ++i) t[i] = static_cast<float>(std::sin(2 * PI * i / TABLE_SIZE));
    return t;
  }();
  return table;
}

// 32-bit phase accumulator: the top bits index the table, the rest interpolate.
inline float SineAt(uint32_t phase) {
  const auto& t = SineTable();
  const uint32_t i = phase >> (32 - TABLE_BITS);
  const float f = static_cast<float>(phase & ((1u << (32 - TABLE_BITS)) - 1)) * (1.0f / (1u << (32 - TABLE_BITS)));
  return t[i] + (t[i + 1] - t[i]) * f;
}

inline uint32_t PhaseStep(double hz) { return static_cast<uint32_t>(std::llround(hz / SYNTH_SAMPLE_RATE * 4294967296.0)); }

double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

struct Partial {
  double ratio;
  double amp;
};

// A tone with a linear attack and an exponential decay; samples past the buffer wrap when
// `wrap` is set (so loop tails fall into the loop's start) and are dropped otherwise.
void AddTone(std::vector<float>& buf, double startSec, double hz, double lengthSec, double amp, double attackSec,
             double decayTau, const std::vector<Partial>& partials, bool wrap, double releaseSec = 0.0) {
  const int n = static_cast<int>(buf.size());
  const int start = static_cast<int>(startSec * SYNTH_SAMPLE_RATE);
  const int length = static_cast<int>(lengthSec * SYNTH_SAMPLE_RATE);
  const int attack = std::max(1, static_cast<int>(attackSec * SYNTH_SAMPLE_RATE));
  const int release = static_cast<int>(releaseSec * SYNTH_SAMPLE_RATE);
  const double decayPerSample = std::exp(-1.0 / (decayTau * SYNTH_SAMPLE_RATE));
  constexpr int MAX_PARTIALS = 8;
  const int count = std::min<int>(MAX_PARTIALS, static_cast<int>(partials.size()));
  uint32_t phase[MAX_PARTIALS] = {};
  uint32_t inc[MAX_PARTIALS] = {};
  float pamp[MAX_PARTIALS] = {};
  for (int k = 0; k < count; ++k) {
    inc[k] = PhaseStep(hz * partials[k].ratio);
    pamp[k] = static_cast<float>(partials[k].amp);
  }
  double decay = 1.0;
  for (int i = 0; i < length; ++i) {
    int idx = start + i;
    if (idx >= n) {
      if (!wrap) break;
      idx %= n;
    }
    double env;
    if (i < attack) {
      env = static_cast<double>(i) / attack;
    } else {
      env = decay;
      decay *= decayPerSample;
    }
    if (release > 0 && i > length - release) env *= static_cast<double>(length - i) / release;
    float v = 0;
    for (int k = 0; k < count; ++k) {
      v += pamp[k] * SineAt(phase[k]);
      phase[k] += inc[k];
    }
    buf[idx] += static_cast<float>(amp * env) * v;
  }
}

SoundClip ToClip(std::vector<float>& buf, double peak) {
  float maxAbs = 0;
  for (float v : buf) maxAbs = std::max(maxAbs, std::abs(v));
  double gain = maxAbs > 0 ? peak / maxAbs : 0;
  SoundClip clip;
  clip.sampleRate = SYNTH_SAMPLE_RATE;
  clip.samples.resize(buf.size());
  for (size_t i = 0; i < buf.size(); ++i)
    clip.samples[i] = static_cast<int16_t>(std::lround(std::clamp(buf[i] * gain, -1.0, 1.0) * 32767));
  return clip;
}

// Fades the first and last few milliseconds so a one-shot never clicks.
void Declick(std::vector<float>& buf) {
  const int edge = std::min<int>(static_cast<int>(buf.size() / 4), SYNTH_SAMPLE_RATE / 500);
  for (int i = 0; i < edge; ++i) {
    float g = static_cast<float>(i) / edge;
    buf[i] *= g;
    buf[buf.size() - 1 - i] *= g;
  }
}

// Deterministic small generator, so the loop is the same in every build.
struct Lcg {
  uint32_t state;
  double Next() {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / static_cast<double>(1u << 24);
  }
};

SoundClip Music() {
  const double bpm = 80.0;
  const double beat = 60.0 / bpm;
  const double bar = 4 * beat;
  const int bars = static_cast<int>(MUSIC_LOOP_SECONDS / bar);
  std::vector<float> buf(static_cast<size_t>(MUSIC_LOOP_SECONDS * SYNTH_SAMPLE_RATE), 0.0f);

  // One chord a bar, as MIDI notes (root in the bass, then the voicing).
  const std::vector<std::vector<int>> chords = {
      {41, 57, 60, 64, 69},  // Fmaj7
      {36, 55, 59, 64, 67},  // Cmaj7
      {45, 55, 60, 64, 69},  // Am7
      {40, 55, 59, 62, 67},  // Em7
      {41, 57, 60, 64, 69},  // Fmaj7
      {43, 55, 59, 62, 67},  // G
      {45, 57, 60, 64, 67},  // Am7
      {45, 57, 60, 64, 71},  // Am(add9)
      {38, 57, 60, 62, 65},  // Dm7
      {40, 55, 59, 62, 64},  // Em7
      {41, 57, 60, 64, 65},  // Fmaj7
      {43, 55, 60, 62, 67},  // Gsus4
  };
  const std::vector<Partial> pad = {{1.0, 1.0}, {1.0015, 0.8}, {2.0, 0.12}};
  const std::vector<Partial> bass = {{1.0, 1.0}, {2.0, 0.25}};
  const std::vector<Partial> pluck = {{1.0, 1.0}, {2.0, 0.28}, {3.0, 0.08}, {4.01, 0.03}};

  for (int b = 0; b < bars; ++b) {
    const auto& chord = chords[b % chords.size()];
    const double t0 = b * bar;
    AddTone(buf, t0, NoteHz(chord[0]), bar * 1.1, 0.30, 0.08, bar * 0.6, bass, true, 0.4);
    for (size_t i = 1; i < chord.size(); ++i)
      AddTone(buf, t0, NoteHz(chord[i]), bar + 1.6, 0.055, 1.1, 4.0, pad, true, 1.5);
  }

  // A sparse pentatonic melody over the chords, walking by small steps.
  const std::vector<int> scale = {69, 72, 74, 76, 79, 81, 84, 86};  // A C D E G A C D
  Lcg rng{20241223u};
  int degree = 3;
  std::vector<std::pair<double, int>> notes;
  for (int slot = 0; slot < bars * 8; ++slot) {
    const int barIndex = slot / 8;
    const int inBar = slot % 8;
    // Leave the first and last bar of every four quieter, so phrases breathe.
    double chance = (inBar == 0 ? 0.55 : inBar % 2 == 0 ? 0.32 : 0.14) * (barIndex % 4 == 3 ? 0.5 : 1.0);
    if (rng.Next() >= chance) continue;
    double step = rng.Next();
    degree += step < 0.3 ? -1 : step < 0.6 ? 1 : step < 0.75 ? -2 : step < 0.9 ? 2 : 0;
    degree = std::clamp(degree, 0, static_cast<int>(scale.size()) - 1);
    notes.emplace_back(slot * beat / 2, scale[degree]);
  }
  for (const auto& [t, midi] : notes) {
    AddTone(buf, t, NoteHz(midi), 2.2, 0.11, 0.006, 0.45, pluck, true);
    AddTone(buf, t + beat * 0.75, NoteHz(midi), 2.0, 0.035, 0.006, 0.4, pluck, true);  // soft echo
  }
  return ToClip(buf, 0.7);
}

SoundClip Step() {
  std::vector<float> buf(static_cast<size_t>(0.09 * SYNTH_SAMPLE_RATE), 0.0f);
  AddTone(buf, 0, 1250, 0.09, 0.5, 0.0015, 0.010, {{1.0, 1.0}, {2.1, 0.2}}, false);
  AddTone(buf, 0, 320, 0.09, 0.5, 0.002, 0.022, {{1.0, 1.0}}, false);
  Declick(buf);
  return ToClip(buf, 0.32);
}

SoundClip Selected() {
  std::vector<float> buf(static_cast<size_t>(1.3 * SYNTH_SAMPLE_RATE), 0.0f);
  const std::vector<Partial> bell = {{1.0, 1.0}, {2.76, 0.25}, {5.40, 0.08}, {2.0, 0.2}};
  AddTone(buf, 0.00, NoteHz(88), 1.2, 0.5, 0.004, 0.35, bell, false);  // E6
  AddTone(buf, 0.09, NoteHz(93), 1.2, 0.5, 0.004, 0.40, bell, false);  // A6
  Declick(buf);
  return ToClip(buf, 0.5);
}

SoundClip Dropped() {
  std::vector<float> buf(static_cast<size_t>(1.4 * SYNTH_SAMPLE_RATE), 0.0f);
  // A soft wooden knock, then a small rising shimmer.
  AddTone(buf, 0.0, 196, 0.4, 0.8, 0.002, 0.07, {{1.0, 1.0}, {2.32, 0.35}, {4.1, 0.1}}, false);
  const std::vector<Partial> pluck = {{1.0, 1.0}, {2.0, 0.3}, {3.0, 0.08}};
  const int arpeggio[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) AddTone(buf, 0.07 + i * 0.07, NoteHz(arpeggio[i]), 1.2, 0.22, 0.004, 0.35, pluck, false);
  Declick(buf);
  return ToClip(buf, 0.55);
}

SoundClip Close() {
  std::vector<float> buf(static_cast<size_t>(0.07 * SYNTH_SAMPLE_RATE), 0.0f);
  AddTone(buf, 0, 2600, 0.07, 0.35, 0.0008, 0.004, {{1.0, 1.0}}, false);
  AddTone(buf, 0, 720, 0.07, 0.6, 0.0015, 0.016, {{1.0, 1.0}, {1.5, 0.2}}, false);
  Declick(buf);
  return ToClip(buf, 0.35);
}

}  // namespace

SoundClip SynthesizeSound(SoundId id) {
  switch (id) {
    case SoundId::Music: return Music();
    case SoundId::Selected: return Selected();
    case SoundId::Dropped: return Dropped();
    case SoundId::Close: return Close();
    case SoundId::Step: return Step();
  }
  return {};
}

}  // namespace tirvo::art
