// The quiet sound device: channel bookkeeping on the injected clock.
#include "platform/Sound.h"

#include <algorithm>

namespace tirvo {

// An id that was never loaded returns 0, which no real channel uses because numbering starts at 1.
int QuietSoundDevice::Play(SoundId id, double volume) {
  auto it = m_Durations.find(id);
  if (it == m_Durations.end()) return 0;
  int channel = m_NextChannel++;
  // The end time is fixed at the start: 22050 samples at 44100 Hz last 500 ms, so a play at 1000
  // ends at 1500.
  m_Channels[channel] = {id, std::clamp(volume, 0.0, 1.0), m_NowMs + it->second};
  m_Log.push_back({id, channel, volume, m_NowMs});
  return channel;
}

void QuietSoundDevice::SetVolume(int channel, double volume) {
  auto it = m_Channels.find(channel);
  if (it != m_Channels.end()) it->second.volume = std::clamp(volume, 0.0, 1.0);
}

double QuietSoundDevice::Volume(int channel) const {
  auto it = m_Channels.find(channel);
  return it == m_Channels.end() ? 0.0 : it->second.volume;
}

std::vector<int> QuietSoundDevice::TakeFinished() {
  std::vector<int> done;
  done.swap(m_Finished);
  return done;
}

// The clock never runs backwards; an earlier time leaves it where it is.
void QuietSoundDevice::AdvanceTo(int64_t nowMs) {
  m_NowMs = std::max(m_NowMs, nowMs);
  std::vector<std::pair<int64_t, int>> ended;
  for (const auto& [channel, c] : m_Channels)
    if (c.endMs <= m_NowMs) ended.emplace_back(c.endMs, channel);
  // The map yields channel order, so sorting restores end order: channel 1 ending at 900 and
  // channel 2 at 400 are reported as 2, 1. Ties go by channel number.
  std::sort(ended.begin(), ended.end());
  for (const auto& [end, channel] : ended) {
    m_Channels.erase(channel);
    m_Finished.push_back(channel);
  }
}

}  // namespace tirvo
