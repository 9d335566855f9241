// SoundDevice on SDL_mixer: real channels, volumes and end-of-sound reports from the mixer thread.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/Sound.h"

struct Mix_Chunk;

namespace tirvo::desktop {

class SdlSoundDevice final : public SoundDevice {
 public:
  // nullptr when no audio device can be opened; the caller then plays quietly.
  static std::unique_ptr<SdlSoundDevice> Open();
  ~SdlSoundDevice() override;

  void Load(SoundId id, const SoundClip& clip) override;
  int Play(SoundId id, double volume) override;
  void SetVolume(int channel, double volume) override;
  double Volume(int channel) const override;
  void Stop(int channel) override;
  std::vector<int> TakeFinished() override;

 private:
  SdlSoundDevice() = default;
  static void OnChannelFinished(int mixChannel);
  void DrainFinished();

  struct Loaded {
    std::vector<int16_t> stereo;  // the mixer plays from this buffer; it must outlive the chunk
    Mix_Chunk* chunk = nullptr;
  };
  std::map<SoundId, Loaded> m_Sounds;
  std::map<int, int> m_MixToChannel;  // mixer channel -> our channel id
  std::map<int, double> m_Volumes;    // our channel id -> volume
  std::vector<int> m_Pending;        // our channel ids that ended, not yet taken
  int m_NextChannel = 1;

  static inline std::mutex s_FinishedLock;
  static inline std::vector<int> s_FinishedMix;  // filled on the mixer's thread
};

}  // namespace tirvo::desktop
