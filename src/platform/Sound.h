// Sound output: clips loaded once, played on channels with a volume, and end-of-sound reports.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace tirvo {

enum class SoundId { Music, Selected, Dropped, Close, Step };

// Mono 16-bit samples.
struct SoundClip {
  int sampleRate = 44100;
  std::vector<int16_t> samples;
  int64_t DurationMs() const { return sampleRate > 0 ? static_cast<int64_t>(samples.size()) * 1000 / sampleRate : 0; }
};

class SoundDevice {
 public:
  virtual ~SoundDevice() = default;

  // Phones mix the game with other audio; desktops ignore it.
  virtual void SetAmbientMode() {}
  virtual void Load(SoundId id, const SoundClip& clip) = 0;
  // Starts the clip from its beginning; returns the channel (> 0), or 0 when it was never loaded.
  virtual int Play(SoundId id, double volume) = 0;
  virtual void SetVolume(int channel, double volume) = 0;
  // The channel's volume; 0 for a channel that has ended.
  virtual double Volume(int channel) const = 0;
  virtual void Stop(int channel) = 0;
  // Channels whose sound reached its end since the last call, in the order they ended.
  virtual std::vector<int> TakeFinished() = 0;
  // The backend's clock; devices that play real audio ignore it.
  virtual void AdvanceTo(int64_t nowMs) {}
};

// Plays nothing but keeps every rule: channels end when their clip's time has passed on the
// injected clock. Used when no audio device opens, and by tests (it keeps a log of plays).
class QuietSoundDevice final : public SoundDevice {
 public:
  struct PlayRecord {
    SoundId id;
    int channel;
    double volume;
    int64_t atMs;
  };

  void Load(SoundId id, const SoundClip& clip) override { m_Durations[id] = clip.DurationMs(); }
  int Play(SoundId id, double volume) override;
  void SetVolume(int channel, double volume) override;
  double Volume(int channel) const override;
  void Stop(int channel) override { m_Channels.erase(channel); }
  std::vector<int> TakeFinished() override;
  void AdvanceTo(int64_t nowMs) override;

  const std::vector<PlayRecord>& Log() const { return m_Log; }
  bool IsPlaying(int channel) const { return m_Channels.count(channel) != 0; }

 private:
  struct Channel {
    SoundId id;
    double volume;
    int64_t endMs;
  };
  std::map<SoundId, int64_t> m_Durations;
  std::map<int, Channel> m_Channels;
  std::vector<int> m_Finished;
  std::vector<PlayRecord> m_Log;
  int64_t m_NowMs = 0;
  int m_NextChannel = 1;
};

}  // namespace tirvo
