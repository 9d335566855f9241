// The game's clock and everything that runs on it: 30 Hz display frames, timers and tweens.
// Time moves only when the backend (or a test) calls AdvanceTo; nothing here sleeps.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Clip.h"
#include "platform/Ease.h"
#include "platform/Events.h"

namespace tirvo {

class DisplayObject;
class Stage;

using TimerId = uint64_t;
using TweenId = uint64_t;

struct TweenOptions {
  double delay = 0;  // seconds before the tween starts (its start values are read then)
  Ease ease = Ease::QuadOut;
  std::function<void()> onComplete = {};  // after the final value is set; not called when killed
  std::function<void()> onUpdate = {};    // after each step's values are set
};

// Display properties to tween; unset ones are left alone.
struct DisplayProps {
  std::optional<double> x = {}, y = {}, scaleX = {}, scaleY = {}, alpha = {}, rotation = {};
};

class Runtime final {
 public:
  static constexpr int FRAME_RATE = 30;

  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  int64_t NowMs() const { return m_Now; }
  // Display frames run since the clock started.
  int64_t FrameCount() const { return m_Frames; }

  // Moves the clock forward, running everything due on the way in time order: every whole
  // 1/30 s frame that has elapsed (frame listeners, then playing clips on the stage), timers at
  // their due times, and tweens at each of those instants and at nowMs. Going back does nothing.
  // Called from inside a callback it does nothing (the running advance carries on).
  void AdvanceTo(int64_t nowMs);
  void AdvanceBy(int64_t ms) { AdvanceTo(m_Now + ms); }

  // When AdvanceTo next has something to do: now while a tween runs (it moves on every call),
  // the next display frame while a frame listener or a clip on the stage runs, else the first
  // timer's due time; INT64_MAX when nothing waits for the clock at all.
  int64_t NextDueMs() const;

  Stage& GetStage() { return *m_Stage; }
  const Stage& GetStage() const { return *m_Stage; }
  // The clips on the stage, which display frames advance.
  const ClipRegistry& Clips() const { return m_Clips; }
  const std::shared_ptr<Stage>& StagePtr() const { return m_Stage; }

  ListenerId OnFrame(std::function<void()> handler);
  void OffFrame(ListenerId id);

  // Repeating timer: fires every intervalMs (at least 1) until stopped; no drift.
  TimerId Every(int64_t intervalMs, std::function<void()> handler);
  // One-shot timer.
  TimerId After(int64_t delayMs, std::function<void()> handler);
  // Stops at once, also from inside any timer's callback; unknown ids are ignored.
  void StopTimer(TimerId id);
  bool TimerRunning(TimerId id) const;

  // Tweens, time-based. `owner` groups tweens for KillTweensOf.
  TweenId Tween(std::function<double()> get, std::function<void(double)> set, double to, double seconds,
                TweenOptions options = {}, const void* owner = nullptr);
  // The value must outlive the tween (or the tween be killed first).
  TweenId Tween(double& value, double to, double seconds, TweenOptions options = {});
  TweenId Tween(float& value, double to, double seconds, TweenOptions options = {});
  // Display properties; a newer tween of the same property of the same object takes it over
  // when it starts. Ends quietly if the object is destroyed.
  TweenId Tween(const std::shared_ptr<DisplayObject>& object, const DisplayProps& to, double seconds,
                TweenOptions options = {});
  // Runs a clip's frames to `toFrame` (it is stopped and shows whole frames on the way).
  TweenId TweenFrame(const std::shared_ptr<Clip>& clip, int toFrame, double seconds, TweenOptions options = {});
  // A volume (or any value with only a setter) from `from` to `to`.
  TweenId TweenVolume(std::function<void(double)> set, double from, double to, double seconds,
                      TweenOptions options = {}, const void* owner = nullptr);

  void KillTween(TweenId id);
  // Whether the tween is still to run or running (not finished, killed or orphaned).
  bool TweenRunning(TweenId id) const;
  void KillTweensOf(const void* owner);
  bool IsTweening(const void* owner) const;
  size_t TweenCount() const;
  size_t TimerCount() const { return m_Timers.size(); }
  size_t FrameListenerCount() const { return m_FrameListeners.size(); }

  // Stops every timer, tween and frame listener (tests, and between app runs).
  void KillAll();

  // Work that must not run inside the callback asking for it (a screen replacing the screen whose
  // callback this is): it runs as soon as the step now running (the tweens of one instant, one
  // frame, one timer, one dispatched event) is over, before anything else is due, in the order
  // asked. Outside every step it runs at once.
  void Defer(std::function<void()> work);
  // Runs the handlers of an event from outside the clock (input, platform events) as one
  // callback, so that Defer holds for them too.
  void Dispatch(const std::function<void()>& handlers);

 private:
  struct Timer;
  struct Channel;
  struct TweenRecord;

  TweenId AddTween(TweenRecord record);
  void UpdateTweens();
  void RunFrame();
  void StartTween(TweenRecord& record);
  template <class F>
  void Call(F&& callback);
  template <class F>
  void Step(F&& step);
  void RunDeferred();

  int64_t m_Now = 0;
  int64_t m_Frames = 0;
  ClipRegistry m_Clips;  // the clips on m_Stage
  std::shared_ptr<Stage> m_Stage;
  std::vector<std::pair<ListenerId, std::shared_ptr<std::function<void()>>>> m_FrameListeners;
  std::map<TimerId, std::unique_ptr<Timer>> m_Timers;
  std::vector<std::unique_ptr<TweenRecord>> m_Tweens;
  uint64_t m_NextId = 1;
  bool m_Advancing = false;
  int m_CallDepth = 0;
  std::vector<std::function<void()>> m_Deferred;
};

}  // namespace tirvo
