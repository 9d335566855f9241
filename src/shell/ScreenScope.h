// What a screen (or a part of one) has started on the clock, so that it can all be ended at once.
//
// How a screen uses it: start every tween, timer and listener through the screen's `m_Scope`
// (Screen::Scope()) instead of the runtime or the stage directly. The shell ends the scope when
// it leaves the screen, after the screen's own Leave: nothing the screen started runs afterwards.
// A part with an end of its own (the level intro) keeps a scope of its own and ends it itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Events.h"
#include "platform/Runtime.h"

namespace tirvo {

class ScreenScope final {
 public:
  explicit ScreenScope(Runtime& runtime) : m_Runtime(runtime) {}
  ~ScreenScope() { End(); }
  ScreenScope(const ScreenScope&) = delete;
  ScreenScope& operator=(const ScreenScope&) = delete;

  // As the runtime's own, but ended with the scope.
  TweenId Tween(const std::shared_ptr<DisplayObject>& object, const DisplayProps& to, double seconds,
                TweenOptions options = {});
  TweenId TweenFrame(const std::shared_ptr<Clip>& clip, int toFrame, double seconds, TweenOptions options = {});
  TimerId After(int64_t delayMs, std::function<void()> handler);
  TimerId Every(int64_t intervalMs, std::function<void()> handler);
  ListenerId OnFrame(std::function<void()> handler);
  ListenerId OnBackKey(KeyHandler handler);

  // Ends one thing started here before the scope ends (unknown or finished ids are ignored).
  void KillTween(TweenId id);
  void StopTimer(TimerId id);
  void OffFrame(ListenerId id);
  void OffKey(ListenerId id);

  // Ends everything started here; the scope can be used again afterwards.
  void End();

  Runtime& GetRuntime() { return m_Runtime; }

 private:
  Runtime& m_Runtime;
  std::vector<TweenId> m_Tweens;
  std::vector<TimerId> m_Timers;
  std::vector<ListenerId> m_Frames;
  std::vector<ListenerId> m_Keys;
};

}  // namespace tirvo
