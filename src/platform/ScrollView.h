// A kinetic vertical scroll view over a display object: drag, glide, bounce, the mouse wheel and a
// fading scroll bar.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/Container.h"
#include "platform/ScrollPhysics.h"
#include "platform/Shape.h"

namespace tirvo {

class Runtime;

class ScrollView final {
 public:
  // A press moves the content only once the finger has gone this far, so a shaky tap stays a tap.
  static constexpr double DRAG_SLOP = 4;
  static constexpr double BAR_WIDTH = 4;
  static constexpr double BAR_MARGIN = 3;
  static constexpr uint32_t BAR_COLOUR = 0x80606060;
  static constexpr double WHEEL_STEP = 80;  // how far one wheel notch scrolls unless set

  // touchArea holds the content and takes presses over `touch` (its own coordinates) and over
  // the content; window is the visible part, in the same coordinates: at position 0 the
  // content's top shows at the window's top. The content's drawn height is ignored:
  // contentHeight is what can be scrolled.
  ScrollView(Runtime& runtime, ContainerPtr touchArea, DisplayObjectPtr content, Rect touch, Rect window,
             double contentHeight);
  ~ScrollView();
  ScrollView(const ScrollView&) = delete;
  ScrollView& operator=(const ScrollView&) = delete;

  // Stops listening and takes the bar away; the content stays where it is.
  void Detach();

  // How far one notch of a wheel over the touch area scrolls: about one row of the content.
  void SetWheelStep(double step) { m_WheelStep = step; }

  // Jumps to a point without animation and without showing the bar (x is ignored: vertical only).
  void ScrollTo(Point position);
  // Whether the object is (in) the content.
  bool Holds(const DisplayObject& object) const;
  const DisplayObjectPtr& Content() const { return m_Content; }
  // Jumps, as ScrollTo does, just far enough that the object (part of the content) shows whole
  // in the window; nothing moves when it does already.
  void ScrollIntoView(const DisplayObject& object);
  // How far the content is scrolled, as a point (x always 0).
  Point Position() const { return {0, m_Physics.Position()}; }
  double MaxPosition() const { return m_Physics.MaxPosition(); }

  bool IsMoving() const { return m_Physics.IsMoving(); }
  double BarAlpha() const;
  // The list is at rest and the bar shown by the last drag or glide has gone.
  bool BarFadedOut() const { return !m_Physics.IsMoving() && BarAlpha() <= 0; }
  // Whether a tap on the content is meant: the list rests and no drag or glide left its bar up.
  // A wheel's bar may still show, as a click straight after scrolling by wheel is a choice.
  bool TakesTaps() const { return !m_Physics.IsMoving() && (BarAlpha() <= 0 || m_BarByWheel); }
  const ShapePtr& Bar() const { return m_Bar; }

 private:
  void OnPress(double stageY);
  void OnMove(double stageY);
  void OnRelease();
  void OnWheel(PointerEvent& event);
  void Update();
  void Apply();

  Runtime& m_Runtime;
  ContainerPtr m_TouchArea;
  DisplayObjectPtr m_Content;
  ShapePtr m_HitArea;
  ShapePtr m_Bar;
  Rect m_Window;
  double m_BarLength = -1;
  ScrollPhysics m_Physics;
  // Whether the bar belongs on screen at all: a press that never became a drag shows nothing.
  bool m_BarShown = false;
  // Whether the wheel moved the list last (no drag or glide since).
  bool m_BarByWheel = false;
  double m_WheelStep = WHEEL_STEP;
  bool m_Pressed = false;
  bool m_Dragging = false;
  double m_PressY = 0;
  bool m_Attached = false;
  ListenerId m_PressListener = 0;
  ListenerId m_MoveListener = 0;
  ListenerId m_ReleaseListener = 0;
  ListenerId m_WheelListener = 0;
  ListenerId m_FrameListener = 0;
};

}  // namespace tirvo
