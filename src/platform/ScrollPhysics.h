// Kinetic vertical scrolling: drag, fling with deceleration, bounce at the ends, wheel steps
// that ease to their place, a fading bar.
// Pure arithmetic on the time it is given; the owner feeds pointer input and calls Update.
#pragma once

#include <cstdint>
#include <deque>

namespace tirvo {

class ScrollPhysics final {
 public:
  static constexpr double FLING_TIME_CONSTANT_MS = 325;  // velocity falls to 1/e in this time
  static constexpr double MAX_VELOCITY = 6;              // units per ms
  static constexpr double DRAG_RESISTANCE = 0.5;         // past an end a drag moves half as far
  static constexpr double MAX_OVERSHOOT = 60;            // how far a fling may run past an end
  static constexpr int64_t BOUNCE_MS = 400;
  static constexpr int64_t WHEEL_EASE_MS = 150;  // a wheel step glides there this fast
  static constexpr int64_t BAR_HOLD_MS = 300;  // the bar stays this long after motion stops ...
  static constexpr int64_t BAR_FADE_MS = 400;  // ... then fades out over this time

  ScrollPhysics(double viewHeight = 0, double contentHeight = 0);
  void SetSizes(double viewHeight, double contentHeight);  // keeps the position in range

  // Scroll position: how far the content is moved up; 0 .. MaxPosition() at rest, a little
  // outside while dragging or bouncing.
  double Position() const { return m_Position; }
  double MaxPosition() const;

  // Pointer input in view coordinates (y grows downward).
  void Press(double y, int64_t nowMs);
  void Drag(double y, int64_t nowMs);
  void Release(int64_t nowMs);
  bool IsDragging() const { return m_State == State::Dragging; }
  // Distance the pointer travelled since the press (to tell a drag from a tap).
  double DragDistance() const { return m_DragDistance; }

  // Jumps to a position (clamped), stopping any motion.
  void ScrollTo(double position, int64_t nowMs);
  // A wheel step: eases `distance` further on (down the content when positive) from where the
  // last step was going, clamped to the ends; a fling or bounce under way gives way to it.
  // Ignored while dragging. Returns false when there was nowhere to go.
  bool ScrollBy(double distance, int64_t nowMs);

  // Runs the fling or bounce up to nowMs.
  void Update(int64_t nowMs);
  bool IsMoving() const { return m_State != State::Idle; }

  // The scroll bar: opacity, and its top and length in view units.
  double BarAlpha() const;
  double BarTop() const;
  double BarLength() const;

 private:
  // Easing: a bounce back into range or a wheel step, m_From to m_To in m_EaseMs.
  enum class State { Idle, Dragging, Flinging, Easing };
  struct Sample {
    int64_t t;
    double y;
  };

  void Settle(int64_t nowMs);
  void StartBounce(int64_t nowMs);
  void StartEase(double to, int64_t durationMs, int64_t nowMs);

  double m_View = 0;
  double m_Content = 0;
  double m_Position = 0;
  State m_State = State::Idle;
  // Dragging.
  double m_PressY = 0;
  double m_PressPosition = 0;
  double m_DragDistance = 0;
  std::deque<Sample> m_Samples;
  // Flinging: position = from + amplitude * (1 - e^(-t / tau)).
  int64_t m_MotionStart = 0;
  double m_From = 0;
  double m_Amplitude = 0;
  // Easing to `m_To`.
  double m_To = 0;
  int64_t m_EaseMs = BOUNCE_MS;
  int64_t m_Now = 0;
  int64_t m_StoppedAt = -1;  // when motion last ended; -1 = bar never shown
};

}  // namespace tirvo
