// An authored animation: numbered frames (from 1) drawn in code and/or set up by a frame script.
#pragma once

#include <functional>
#include <vector>

#include "platform/Container.h"

namespace tirvo {

class Clip : public Container {
 public:
  using FrameDraw = std::function<void(Canvas&, int frame)>;
  using FrameScript = std::function<void(Clip&, int frame)>;

  explicit Clip(int totalFrames = 1);

  int TotalFrames() const { return m_TotalFrames; }
  void SetTotalFrames(int total);  // at least 1; the current frame is clamped
  int CurrentFrame() const { return m_Frame; }

  // Frames out of range are clamped to 1 .. TotalFrames.
  void GotoAndStop(int frame);
  void GotoAndPlay(int frame);
  void Play() { m_Playing = true; }
  void Stop() { m_Playing = false; }
  bool IsPlaying() const { return m_Playing; }
  // A clip that does not loop stops on its last frame instead of going back to frame 1.
  void SetLoop(bool loop) { m_Loop = loop; }

  // Called by the runtime once per display frame while the clip is on the stage and playing.
  void AdvanceFrame();

  // Draws frame content in local coordinates under the children; bounds cover every frame.
  void SetFrameDraw(FrameDraw draw, Rect bounds);
  // Runs on every arrival at a frame (and at once for the current one), e.g. to show, hide or
  // make the named children a frame has.
  void SetFrameScript(FrameScript script);
  // Runs whenever the clip arrives at `frame`.
  ListenerId OnFrameReached(int frame, std::function<void()> handler);
  void OffFrameReached(ListenerId id);

  Rect ContentBounds() const override { return m_DrawBounds; }
  void DrawContent(Canvas& canvas, const Matrix& toTarget, double alpha, bool smoothing) const override;

 protected:
  virtual void FrameChanged() {}

 private:
  void Arrive(int frame);

  struct FrameHandler {
    ListenerId id;
    int frame;
    std::shared_ptr<std::function<void()>> handler;
  };

  int m_TotalFrames = 1;
  int m_Frame = 1;
  bool m_Playing = false;
  bool m_Loop = true;
  FrameDraw m_Draw;
  Rect m_DrawBounds;
  FrameScript m_Script;
  std::vector<FrameHandler> m_FrameHandlers;
};

using ClipPtr = std::shared_ptr<Clip>;

}  // namespace tirvo
