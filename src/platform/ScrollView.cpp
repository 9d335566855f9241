// ScrollView: pointer input into the scroll physics, the content's placement and the bar.
#include "platform/ScrollView.h"

#include <cmath>

#include "platform/Runtime.h"
#include "platform/Stage.h"

namespace tirvo {

ScrollView::ScrollView(Runtime& runtime, ContainerPtr touchArea, DisplayObjectPtr content, Rect touch, Rect window,
                       double contentHeight)
    : m_Runtime(runtime),
      m_TouchArea(std::move(touchArea)),
      m_Content(std::move(content)),
      m_Window(window),
      m_Physics(window.height, contentHeight) {
  // An invisible surface so presses between the content's pieces still start a drag.
  m_HitArea = std::make_shared<Shape>([](Canvas&) {}, Rect{0, 0, touch.width, touch.height});
  m_HitArea->SetPosition(touch.x, touch.y);
  m_HitArea->SetName("scrollTouch");
  m_TouchArea->AddChildAt(m_HitArea, 0);
  m_TouchArea->AddChild(m_Content);

  m_Bar = std::make_shared<Shape>();
  m_Bar->SetName("scrollBar");
  m_Bar->SetMouseEnabled(false);
  m_TouchArea->AddChild(m_Bar);

  m_PressListener = m_TouchArea->On(EventType::Press, [this](PointerEvent& e) { OnPress(e.stageY); });
  m_WheelListener = m_TouchArea->On(EventType::Wheel, [this](PointerEvent& e) { OnWheel(e); });
  Stage& stage = m_Runtime.GetStage();
  m_MoveListener = stage.On(EventType::Move, [this](PointerEvent& e) { OnMove(e.stageY); });
  m_ReleaseListener = stage.On(EventType::Release, [this](PointerEvent&) { OnRelease(); });
  m_FrameListener = m_Runtime.OnFrame([this] { Update(); });
  stage.AddScrollView(this);
  m_Attached = true;
  Apply();
}

ScrollView::~ScrollView() { Detach(); }

void ScrollView::Detach() {
  if (!m_Attached) return;
  m_Attached = false;
  m_TouchArea->Off(m_PressListener);
  m_TouchArea->Off(m_WheelListener);
  m_Runtime.GetStage().Off(m_MoveListener);
  m_Runtime.GetStage().Off(m_ReleaseListener);
  m_Runtime.OffFrame(m_FrameListener);
  m_Runtime.GetStage().RemoveScrollView(this);
  m_Bar->RemoveFromParent();
  m_HitArea->RemoveFromParent();
}

void ScrollView::ScrollTo(Point position) {
  m_Physics.ScrollTo(std::isfinite(position.y) ? position.y : 0, m_Runtime.NowMs());
  m_Pressed = m_Dragging = false;
  m_BarShown = m_BarByWheel = false;
  Apply();
}

bool ScrollView::Holds(const DisplayObject& object) const {
  const auto* content = dynamic_cast<const Container*>(m_Content.get());
  return &object == m_Content.get() || (content && content->Contains(object));
}

void ScrollView::ScrollIntoView(const DisplayObject& object) {
  if (!Holds(object)) return;
  // The object's span in the touch area's coordinates, where the window is given.
  const Matrix toArea = m_TouchArea->StageMatrix().Inverted() * object.StageMatrix();
  const Rect b = object.LocalBounds().Transformed(toArea);
  if (b.Empty()) return;
  double position = m_Physics.Position();
  if (b.y + b.height > m_Window.y + m_Window.height) position += b.y + b.height - (m_Window.y + m_Window.height);
  if (b.y < m_Window.y) position -= m_Window.y - b.y;
  if (position != m_Physics.Position()) ScrollTo({0, position});
}

double ScrollView::BarAlpha() const { return m_BarShown ? m_Physics.BarAlpha() : 0; }

void ScrollView::OnPress(double stageY) {
  if (!m_Attached) return;
  m_Physics.Update(m_Runtime.NowMs());
  // Catching a glide keeps the bar up; a press at rest shows it only once it becomes a drag.
  m_BarShown = m_Physics.IsMoving() || BarAlpha() > 0;
  m_Pressed = true;
  m_Dragging = m_Physics.IsMoving();
  if (m_Dragging) m_BarByWheel = false;
  m_PressY = stageY;
  m_Physics.Press(stageY, m_Runtime.NowMs());
  Apply();
}

void ScrollView::OnMove(double stageY) {
  if (!m_Pressed) return;
  if (!m_Dragging) {
    if (std::abs(stageY - m_PressY) < DRAG_SLOP) return;
    // Start the drag here, so the content does not jump by the slop.
    m_Dragging = true;
    m_BarShown = true;
    m_BarByWheel = false;
    m_Physics.Press(stageY, m_Runtime.NowMs());
  }
  m_Physics.Drag(stageY, m_Runtime.NowMs());
  Apply();
}

void ScrollView::OnRelease() {
  if (!m_Pressed) return;
  m_Pressed = false;
  m_Dragging = false;
  m_Physics.Release(m_Runtime.NowMs());
  Apply();
}

void ScrollView::OnWheel(PointerEvent& event) {
  if (!m_Attached) return;
  // Only the innermost scroll view under the pointer moves.
  event.StopPropagation();
  // A wheel turned away from the player brings the content's top into view.
  if (!m_Physics.ScrollBy(-event.wheelY * m_WheelStep, m_Runtime.NowMs())) return;
  // The wheel's ease has taken over from any glide: what is left of the bar is its own.
  m_BarShown = m_BarByWheel = true;
  Apply();
}

void ScrollView::Update() {
  m_Physics.Update(m_Runtime.NowMs());
  Apply();
}

void ScrollView::Apply() {
  m_Content->SetY(m_Window.y - m_Physics.Position());
  const double alpha = BarAlpha();
  const double length = m_Physics.BarLength();
  if (length != m_BarLength) {
    m_BarLength = length;
    m_Bar->SetDraw(
        [length](Canvas& c) {
          c.RoundedRectangle(0, 0, BAR_WIDTH, length, BAR_WIDTH / 2);
          c.Fill(BAR_COLOUR);
        },
        Rect{0, 0, BAR_WIDTH, length});
  }
  m_Bar->SetPosition(m_Window.x + m_Window.width - BAR_WIDTH - BAR_MARGIN, m_Window.y + m_Physics.BarTop());
  m_Bar->SetAlpha(alpha);
  m_Bar->SetVisible(alpha > 0);
}

}  // namespace tirvo
