// An authored animation: numbered frames (from 1) drawn in code and/or set up by a frame script.
#pragma once

#include <functional>
#include <vector>

#include "platform/Container.h"
#include "platform/DrawingCache.h"

namespace tirvo {

class Clip;

// The clips under one runtime's stage and how many of them play, so that a display frame with
// nothing playing costs nothing. Clips join when they come under the stage and leave when they
// are taken off it or destroyed.
class ClipRegistry final {
 public:
  ClipRegistry() = default;
  ~ClipRegistry();  // clips still registered forget it
  ClipRegistry(const ClipRegistry&) = delete;
  ClipRegistry& operator=(const ClipRegistry&) = delete;

  size_t Size() const { return m_Clips.size(); }
  size_t PlayingCount() const { return m_PlayingCount; }
  // The clips playing now, in the order the stage has always advanced them: the stage's own
  // children first, then each container's playing children in child order, containers taken
  // depth first from the last child to the first.
  std::vector<std::shared_ptr<Clip>> Playing() const;

 private:
  friend class Clip;
  std::vector<Clip*> m_Clips;
  size_t m_PlayingCount = 0;
};

class Clip : public Container {
 public:
  using FrameDraw = std::function<void(Canvas&, int frame)>;
  using FrameScript = std::function<void(Clip&, int frame)>;

  explicit Clip(int totalFrames = 1);
  ~Clip() override;

  int TotalFrames() const { return m_TotalFrames; }
  void SetTotalFrames(int total);  // at least 1; the current frame is clamped
  int CurrentFrame() const { return m_Frame; }

  // Frames out of range are clamped to 1 .. TotalFrames.
  void GotoAndStop(int frame);
  void GotoAndPlay(int frame);
  void Play() { SetPlaying(true); }
  void Stop() { SetPlaying(false); }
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

  // Keeps the frame's drawing as a picture at the target's scale, drawn again only on another
  // frame, scale or a move by a fraction of a pixel: for art that mostly rests while things move
  // over or under it.
  void SetCached(bool on);

  Rect ContentBounds() const override { return m_DrawBounds; }
  void DrawContent(Canvas& canvas, const Matrix& toTarget, double alpha, bool smoothing) const override;

 protected:
  virtual void FrameChanged() {}
  bool AppliesAlpha() const override { return m_Cached; }

 private:
  friend class Container;
  friend class ClipRegistry;
  void Arrive(int frame);
  void SetPlaying(bool playing);
  // Registry membership, kept by the containers as subtrees come under the stage or leave it.
  void Join(ClipRegistry* registry);
  void Leave();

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
  bool m_Cached = false;
  mutable DrawingCache m_Cache;
  FrameScript m_Script;
  std::vector<FrameHandler> m_FrameHandlers;
  ClipRegistry* m_Registry = nullptr;
  size_t m_RegistryIndex = 0;
};

using ClipPtr = std::shared_ptr<Clip>;

}  // namespace tirvo
