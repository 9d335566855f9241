// A screen's scope: ids of what it started, ended together.
#include "shell/ScreenScope.h"

#include <algorithm>

#include "platform/Stage.h"

namespace tirvo {
namespace {

// Finished tweens and timers are dropped now and then, so a screen that runs for an hour does not
// keep every id it ever had.
constexpr size_t PRUNE_AT = 64;

template <class Id>
void Forget(std::vector<Id>& ids, Id id) {
  std::erase(ids, id);
}

}  // namespace

TweenId ScreenScope::Tween(const std::shared_ptr<DisplayObject>& object, const DisplayProps& to, double seconds,
                           TweenOptions options) {
  // Only ids that no longer run are removed, so End still reaches each running tween. If all 64
  // still run, the list simply grows and the next start scans it again.
  if (m_Tweens.size() >= PRUNE_AT) std::erase_if(m_Tweens, [this](TweenId id) { return !m_Runtime.TweenRunning(id); });
  const TweenId id = m_Runtime.Tween(object, to, seconds, std::move(options));
  m_Tweens.push_back(id);
  return id;
}

TweenId ScreenScope::TweenFrame(const std::shared_ptr<Clip>& clip, int toFrame, double seconds, TweenOptions options) {
  if (m_Tweens.size() >= PRUNE_AT) std::erase_if(m_Tweens, [this](TweenId id) { return !m_Runtime.TweenRunning(id); });
  const TweenId id = m_Runtime.TweenFrame(clip, toFrame, seconds, std::move(options));
  m_Tweens.push_back(id);
  return id;
}

TimerId ScreenScope::After(int64_t delayMs, std::function<void()> handler) {
  // Timers from Every share this list; they stay in it for as long as the runtime reports them
  // running.
  if (m_Timers.size() >= PRUNE_AT) std::erase_if(m_Timers, [this](TimerId id) { return !m_Runtime.TimerRunning(id); });
  const TimerId id = m_Runtime.After(delayMs, std::move(handler));
  m_Timers.push_back(id);
  return id;
}

// Does not prune by itself; the list is thinned on the next After that finds it at the limit.
TimerId ScreenScope::Every(int64_t intervalMs, std::function<void()> handler) {
  const TimerId id = m_Runtime.Every(intervalMs, std::move(handler));
  m_Timers.push_back(id);
  return id;
}

ListenerId ScreenScope::OnFrame(std::function<void()> handler) {
  const ListenerId id = m_Runtime.OnFrame(std::move(handler));
  m_Frames.push_back(id);
  return id;
}

// Key listeners belong to the stage, not the runtime, so their ids have a list of their own and
// must be released through the stage's OffKey.
ListenerId ScreenScope::OnBackKey(KeyHandler handler) {
  const ListenerId id = m_Runtime.GetStage().OnBackKey(std::move(handler));
  m_Keys.push_back(id);
  return id;
}

// Dropping the id after the kill spares End from asking for the same tween again.
void ScreenScope::KillTween(TweenId id) {
  m_Runtime.KillTween(id);
  Forget(m_Tweens, id);
}

void ScreenScope::StopTimer(TimerId id) {
  m_Runtime.StopTimer(id);
  Forget(m_Timers, id);
}

void ScreenScope::OffFrame(ListenerId id) {
  m_Runtime.OffFrame(id);
  Forget(m_Frames, id);
}

void ScreenScope::OffKey(ListenerId id) {
  m_Runtime.GetStage().OffKey(id);
  Forget(m_Keys, id);
}

// Clearing the lists makes a second call harmless, which matters because the destructor calls End
// again after the shell has. It also leaves the scope empty for new use.
void ScreenScope::End() {
  for (TweenId id : m_Tweens) m_Runtime.KillTween(id);
  for (TimerId id : m_Timers) m_Runtime.StopTimer(id);
  for (ListenerId id : m_Frames) m_Runtime.OffFrame(id);
  for (ListenerId id : m_Keys) m_Runtime.GetStage().OffKey(id);
  m_Tweens.clear();
  m_Timers.clear();
  m_Frames.clear();
  m_Keys.clear();
}

}  // namespace tirvo
