// Clip: frame counter, frame scripts and per-frame callbacks.
#include "platform/Clip.h"

#include <algorithm>

namespace tirvo {

Clip::Clip(int totalFrames) : m_TotalFrames(std::max(1, totalFrames)) {}

void Clip::SetTotalFrames(int total) {
  m_TotalFrames = std::max(1, total);
  if (m_Frame > m_TotalFrames) Arrive(m_TotalFrames);
}

void Clip::GotoAndStop(int frame) {
  m_Playing = false;
  Arrive(std::clamp(frame, 1, m_TotalFrames));
}

void Clip::GotoAndPlay(int frame) {
  // Playing is set first so a script on the arrival frame can stop the clip there.
  m_Playing = true;
  Arrive(std::clamp(frame, 1, m_TotalFrames));
}

void Clip::AdvanceFrame() {
  if (!m_Playing) return;
  if (m_Frame >= m_TotalFrames) {
    if (m_Loop) Arrive(1);
    else m_Playing = false;
    return;
  }
  Arrive(m_Frame + 1);
  if (!m_Loop && m_Frame >= m_TotalFrames) m_Playing = false;
}

void Clip::SetFrameDraw(FrameDraw draw, Rect bounds) {
  m_Draw = std::move(draw);
  m_DrawBounds = bounds;
  Invalidate();
}

void Clip::SetFrameScript(FrameScript script) {
  m_Script = std::move(script);
  if (m_Script) m_Script(*this, m_Frame);
}

ListenerId Clip::OnFrameReached(int frame, std::function<void()> handler) {
  const ListenerId id = NextListenerId();
  if (handler) m_FrameHandlers.push_back({id, frame, std::make_shared<std::function<void()>>(std::move(handler))});
  return id;
}

void Clip::OffFrameReached(ListenerId id) {
  std::erase_if(m_FrameHandlers, [id](const FrameHandler& h) { return h.id == id; });
}

void Clip::Arrive(int frame) {
  if (frame == m_Frame) return;
  m_Frame = frame;
  Invalidate();
  FrameChanged();
  if (m_Script) {
    FrameScript script = m_Script;  // the script may replace itself
    script(*this, frame);
  }
  std::vector<FrameHandler> now;
  for (const FrameHandler& h : m_FrameHandlers)
    if (h.frame == frame) now.push_back(h);
  for (const FrameHandler& h : now) {
    const bool still =
        std::any_of(m_FrameHandlers.begin(), m_FrameHandlers.end(), [&](const FrameHandler& x) { return x.id == h.id; });
    if (still) (*h.handler)();
  }
}

void Clip::DrawContent(Canvas& canvas, const Matrix& toTarget, double, bool) const {
  if (!m_Draw) return;
  canvas.Save();
  canvas.NewPath();
  canvas.Transform(toTarget);
  m_Draw(canvas, m_Frame);
  canvas.NewPath();
  canvas.Restore();
}

}  // namespace tirvo
