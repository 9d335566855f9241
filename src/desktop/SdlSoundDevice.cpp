// SDL_mixer sound output. Finished channels are queued under a lock by the mixer thread and
// handed to the game on its own thread by TakeFinished.
#include "desktop/SdlSoundDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace tirvo::desktop {
namespace {
constexpr int CHANNEL_COUNT = 24;
int ToMixVolume(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<SdlSoundDevice> SdlSoundDevice::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(CHANNEL_COUNT);
  Mix_ChannelFinished(&SdlSoundDevice::OnChannelFinished);
  return std::unique_ptr<SdlSoundDevice>(new SdlSoundDevice());
}

SdlSoundDevice::~SdlSoundDevice() {
  Mix_ChannelFinished(nullptr);
  Mix_HaltChannel(-1);
  for (auto& [id, s] : m_Sounds) Mix_FreeChunk(s.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSoundDevice::OnChannelFinished(int mixChannel) {
  std::lock_guard<std::mutex> lock(s_FinishedLock);
  s_FinishedMix.push_back(mixChannel);
}

void SdlSoundDevice::Load(SoundId id, const SoundClip& clip) {
  int freq = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&freq, &format, &channels) || clip.samples.empty()) return;
  Loaded loaded;
  // Resample by nearest neighbour only if the device refused 44.1 kHz (rare); duplicate to stereo.
  const double ratio = static_cast<double>(clip.sampleRate) / freq;
  const size_t frames = static_cast<size_t>(clip.samples.size() / ratio);
  loaded.stereo.resize(frames * static_cast<size_t>(channels));
  for (size_t f = 0; f < frames; ++f) {
    int16_t v = clip.samples[std::min(clip.samples.size() - 1, static_cast<size_t>(f * ratio))];
    for (int c = 0; c < channels; ++c) loaded.stereo[f * channels + c] = v;
  }
  loaded.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(loaded.stereo.data()),
                                   static_cast<Uint32>(loaded.stereo.size() * sizeof(int16_t)));
  if (!loaded.chunk) return;
  auto old = m_Sounds.find(id);
  if (old != m_Sounds.end()) Mix_FreeChunk(old->second.chunk);
  m_Sounds[id] = std::move(loaded);
}

int SdlSoundDevice::Play(SoundId id, double volume) {
  // A mixer channel is only free after its finish report was queued: take the reports first so
  // a reused channel is never mistaken for the one that ended.
  DrainFinished();
  auto it = m_Sounds.find(id);
  if (it == m_Sounds.end()) return 0;
  const int mix = Mix_PlayChannel(-1, it->second.chunk, 0);
  if (mix < 0) return 0;  // every channel busy: the effect is simply not heard
  Mix_Volume(mix, ToMixVolume(volume));
  const int channel = m_NextChannel++;
  m_MixToChannel[mix] = channel;
  m_Volumes[channel] = std::clamp(volume, 0.0, 1.0);
  return channel;
}

void SdlSoundDevice::SetVolume(int channel, double volume) {
  for (const auto& [mix, ch] : m_MixToChannel)
    if (ch == channel) {
      Mix_Volume(mix, ToMixVolume(volume));
      m_Volumes[channel] = std::clamp(volume, 0.0, 1.0);
    }
}

double SdlSoundDevice::Volume(int channel) const {
  auto it = m_Volumes.find(channel);
  return it == m_Volumes.end() ? 0.0 : it->second;
}

void SdlSoundDevice::Stop(int channel) {
  // A stopped sound did not reach its end: forget it before the mixer reports it.
  for (auto it = m_MixToChannel.begin(); it != m_MixToChannel.end(); ++it)
    if (it->second == channel) {
      const int mix = it->first;
      m_MixToChannel.erase(it);
      m_Volumes.erase(channel);
      Mix_HaltChannel(mix);
      break;
    }
  DrainFinished();
}

void SdlSoundDevice::DrainFinished() {
  std::vector<int> mixDone;
  {
    std::lock_guard<std::mutex> lock(s_FinishedLock);
    mixDone.swap(s_FinishedMix);
  }
  for (int mix : mixDone) {
    auto it = m_MixToChannel.find(mix);
    if (it == m_MixToChannel.end()) continue;
    m_Pending.push_back(it->second);
    m_Volumes.erase(it->second);
    m_MixToChannel.erase(it);
  }
}

std::vector<int> SdlSoundDevice::TakeFinished() {
  DrainFinished();
  std::vector<int> done;
  done.swap(m_Pending);
  return done;
}

}  // namespace tirvo::desktop
