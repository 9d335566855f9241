// ScrollPhysics: the drag, fling, bounce and wheel curves.
#include "platform/ScrollPhysics.h"

#include <algorithm>
#include <cmath>

namespace tirvo {

namespace {
// Samples older than this at release mean the finger stood still: no fling.
constexpr int64_t VELOCITY_WINDOW_MS = 100;
// Turns NaN and infinities into 0, because a NaN would pass through the clamps and stay in the
// position.
double Finite(double v) { return std::isfinite(v) ? v : 0; }
}  // namespace

ScrollPhysics::ScrollPhysics(double viewHeight, double contentHeight) { SetSizes(viewHeight, contentHeight); }

void ScrollPhysics::SetSizes(double viewHeight, double contentHeight) {
  m_View = std::max(0.0, Finite(viewHeight));
  m_Content = std::max(0.0, Finite(contentHeight));
  // Only a resting position is pulled into the new range at once; a drag or a motion under way is
  // not interrupted.
  if (m_State == State::Idle) m_Position = std::clamp(m_Position, 0.0, MaxPosition());
}

double ScrollPhysics::MaxPosition() const { return std::max(0.0, m_Content - m_View); }

// Takes over from any state, so touching moving content stops it where the last Update left it.
void ScrollPhysics::Press(double y, int64_t nowMs) {
  m_Now = nowMs;
  m_State = State::Dragging;
  m_PressY = Finite(y);
  m_PressPosition = m_Position;
  m_DragDistance = 0;
  m_Samples.clear();
  m_Samples.push_back({nowMs, m_PressY});
}

void ScrollPhysics::Drag(double y, int64_t nowMs) {
  if (m_State != State::Dragging) return;
  y = Finite(y);
  m_Now = nowMs;
  m_DragDistance = std::max(m_DragDistance, std::abs(y - m_PressY));
  // Measured from the press, not from the last event, so resistance is not applied twice. Pressed
  // at position 50, a finger going from y 300 to 260 gives 90.
  double p = m_PressPosition - (y - m_PressY);
  // Past either end the content follows the finger with resistance.
  if (p < 0) p *= DRAG_RESISTANCE;
  if (p > MaxPosition()) p = MaxPosition() + (p - MaxPosition()) * DRAG_RESISTANCE;
  m_Position = p;
  m_Samples.push_back({nowMs, y});
  while (m_Samples.size() > 2 && nowMs - m_Samples.front().t > VELOCITY_WINDOW_MS) m_Samples.pop_front();
}

void ScrollPhysics::Release(int64_t nowMs) {
  if (m_State != State::Dragging) return;
  m_Now = nowMs;
  if (m_Position < 0 || m_Position > MaxPosition()) {
    StartBounce(nowMs);
    return;
  }
  double velocity = 0;  // position units per ms
  while (!m_Samples.empty() && nowMs - m_Samples.front().t > VELOCITY_WINDOW_MS) m_Samples.pop_front();
  // After a pause fewer than two samples remain and the velocity stays 0. Otherwise it spans the
  // whole window: y from 300 to 260 in 80 ms gives 0.5 units per ms.
  if (m_Samples.size() >= 2) {
    const Sample& a = m_Samples.front();
    const Sample& b = m_Samples.back();
    if (b.t > a.t) velocity = -(b.y - a.y) / double(b.t - a.t);
  }
  velocity = std::clamp(velocity, -MAX_VELOCITY, MAX_VELOCITY);
  // The total distance of an exponential slowdown that starts at this velocity, so the fling takes
  // up the finger's speed without a jump.
  double amplitude = velocity * FLING_TIME_CONSTANT_MS;
  if (std::abs(amplitude) < 1) {
    Settle(nowMs);
    return;
  }
  // A fling that would leave the content runs only a little way past the end, then bounces.
  const double target = m_Position + amplitude;
  // A quarter of the excess is kept, up to MAX_OVERSHOOT: from position 50 with a target of -80,
  // the amplitude becomes -70 and the fling ends at -20, if the limit allows 20.
  if (target < 0) amplitude = -std::min(MAX_OVERSHOOT, -target * 0.25) - m_Position;
  if (target > MaxPosition()) amplitude = MaxPosition() + std::min(MAX_OVERSHOOT, (target - MaxPosition()) * 0.25) - m_Position;
  m_State = State::Flinging;
  m_MotionStart = nowMs;
  m_From = m_Position;
  m_Amplitude = amplitude;
}

// Jumps without easing and ends even a drag; further Drag calls are ignored until the next Press.
void ScrollPhysics::ScrollTo(double position, int64_t nowMs) {
  m_Position = std::clamp(Finite(position), 0.0, MaxPosition());
  Settle(nowMs);
}

bool ScrollPhysics::ScrollBy(double distance, int64_t nowMs) {
  if (m_State == State::Dragging) return false;
  // Brings a running motion up to nowMs first, so the new ease starts from the current position.
  Update(nowMs);
  // Quick steps add up: each goes on from where the one before was going.
  const double from = m_State == State::Easing ? m_To : m_Position;
  const double to = std::clamp(from + Finite(distance), 0.0, MaxPosition());
  // Nothing left to move, as at either end: false tells the caller that the step had no effect.
  if (to == m_Position) {
    if (m_State != State::Idle) Settle(nowMs);
    return false;
  }
  StartEase(to, WHEEL_EASE_MS, nowMs);
  return true;
}

void ScrollPhysics::Update(int64_t nowMs) {
  if (nowMs < m_Now) return;
  m_Now = nowMs;
  const double t = double(nowMs - m_MotionStart);
  if (m_State == State::Flinging) {
    // The distance still to go. Under half a unit the fling snaps to its end point, since the
    // exponential alone would never arrive.
    const double left = m_Amplitude * std::exp(-t / FLING_TIME_CONSTANT_MS);
    if (std::abs(left) < 0.5) {
      m_Position = m_From + m_Amplitude;
      if (m_Position < 0 || m_Position > MaxPosition()) StartBounce(nowMs);
      else Settle(nowMs);
    } else {
      m_Position = m_From + m_Amplitude - left;
    }
  } else if (m_State == State::Easing) {
    const double u = std::min(1.0, t / double(m_EaseMs));
    // Fast at first, then slowing: half the time covers 0.75 of the way.
    const double e = u * (2 - u);  // quadratic out
    m_Position = m_From + (m_To - m_From) * e;
    if (u >= 1) {
      m_Position = m_To;
      Settle(nowMs);
    }
  }
}

void ScrollPhysics::StartBounce(int64_t nowMs) { StartEase(std::clamp(m_Position, 0.0, MaxPosition()), BOUNCE_MS, nowMs); }

void ScrollPhysics::StartEase(double to, int64_t durationMs, int64_t nowMs) {
  m_State = State::Easing;
  m_MotionStart = nowMs;
  m_From = m_Position;
  m_To = to;
  m_EaseMs = durationMs;
}

void ScrollPhysics::Settle(int64_t nowMs) {
  m_State = State::Idle;
  m_StoppedAt = nowMs;
  m_Samples.clear();
}

double ScrollPhysics::BarAlpha() const {
  if (m_State != State::Idle) return MaxPosition() > 0 ? 1.0 : 0.0;
  if (m_StoppedAt < 0 || MaxPosition() <= 0) return 0;
  // Measured against m_Now, so Update must keep being called while idle for the bar to fade.
  const int64_t since = m_Now - m_StoppedAt;
  if (since <= BAR_HOLD_MS) return 1;
  return std::max(0.0, 1.0 - double(since - BAR_HOLD_MS) / double(BAR_FADE_MS));
}

double ScrollPhysics::BarLength() const {
  if (m_Content <= 0) return m_View;
  // A view of 200 over content of 800 gives a bar of 50; pulled 10 past an end it shrinks to 40,
  // but not below 8 or the view's own height if that is smaller.
  double length = m_View * std::min(1.0, m_View / m_Content);
  // Squeezed while the content is pulled past an end.
  const double over = m_Position < 0 ? -m_Position : std::max(0.0, m_Position - MaxPosition());
  return std::max(std::min(length, m_View) - over, std::min(8.0, m_View));
}

double ScrollPhysics::BarTop() const {
  const double max = MaxPosition();
  if (max <= 0) return 0;
  const double f = std::clamp(m_Position / max, 0.0, 1.0);
  // Only the track the bar leaves free is shared out: halfway down, a bar of 50 in a view of 200
  // sits at 75.
  return f * (m_View - BarLength());
}

}  // namespace tirvo
