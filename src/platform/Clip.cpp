// Clip: frame counter, frame scripts, per-frame callbacks and the registry of clips on a stage.
#include "platform/Clip.h"

#include <algorithm>

namespace tirvo {

ClipRegistry::~ClipRegistry() {
  for (Clip* c : m_Clips) c->m_Registry = nullptr;
}

namespace {

// Where the stage walk reaches a clip: its parent's place among the containers, taken depth first
// from the last child to the first (negated child indices along the path, a prefix first), then
// the clip's own index among its siblings.
struct WalkPlace {
  std::vector<int> parentPath;
  int index = 0;
  bool operator<(const WalkPlace& o) const {
    if (parentPath != o.parentPath) return parentPath < o.parentPath;
    return index < o.index;
  }
};

WalkPlace PlaceOf(const Clip& clip) {
  WalkPlace place;
  const Container* parent = clip.Parent();
  place.index = parent ? parent->ChildIndex(clip) : 0;
  for (const Container* c = parent; c && c->Parent(); c = c->Parent())
    place.parentPath.push_back(-c->Parent()->ChildIndex(*c));
  std::reverse(place.parentPath.begin(), place.parentPath.end());
  return place;
}

}  // namespace

std::vector<std::shared_ptr<Clip>> ClipRegistry::Playing() const {
  if (m_PlayingCount == 0) return {};
  std::vector<std::pair<WalkPlace, std::shared_ptr<Clip>>> found;
  found.reserve(m_PlayingCount);
  for (Clip* c : m_Clips)
    if (c->IsPlaying()) {
      WalkPlace place = PlaceOf(*c);
      // The parent's own pointer, as the walk held it (the clip may not know its owner).
      auto clip = std::static_pointer_cast<Clip>(c->Parent()->ChildAt(place.index));
      found.emplace_back(std::move(place), std::move(clip));
    }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::shared_ptr<Clip>> out;
  out.reserve(found.size());
  for (auto& f : found) out.push_back(std::move(f.second));
  return out;
}

Clip::Clip(int totalFrames) : m_TotalFrames(std::max(1, totalFrames)) {}

Clip::~Clip() { Leave(); }

void Clip::SetPlaying(bool playing) {
  if (playing == m_Playing) return;
  m_Playing = playing;
  if (m_Registry) {
    if (playing)
      ++m_Registry->m_PlayingCount;
    else
      --m_Registry->m_PlayingCount;
  }
}

void Clip::Join(ClipRegistry* registry) {
  if (registry == m_Registry) return;
  Leave();
  if (!registry) return;
  m_Registry = registry;
  m_RegistryIndex = registry->m_Clips.size();
  registry->m_Clips.push_back(this);
  if (m_Playing) ++registry->m_PlayingCount;
}

void Clip::Leave() {
  if (!m_Registry) return;
  std::vector<Clip*>& clips = m_Registry->m_Clips;
  // Swap with the last so leaving costs the same however many clips there are.
  clips[m_RegistryIndex] = clips.back();
  clips[m_RegistryIndex]->m_RegistryIndex = m_RegistryIndex;
  clips.pop_back();
  if (m_Playing) --m_Registry->m_PlayingCount;
  m_Registry = nullptr;
}

void Clip::SetTotalFrames(int total) {
  m_TotalFrames = std::max(1, total);
  if (m_Frame > m_TotalFrames) Arrive(m_TotalFrames);
}

void Clip::GotoAndStop(int frame) {
  SetPlaying(false);
  Arrive(std::clamp(frame, 1, m_TotalFrames));
}

void Clip::GotoAndPlay(int frame) {
  // Playing is set first so a script on the arrival frame can stop the clip there.
  SetPlaying(true);
  Arrive(std::clamp(frame, 1, m_TotalFrames));
}

void Clip::AdvanceFrame() {
  if (!m_Playing) return;
  if (m_Frame >= m_TotalFrames) {
    if (m_Loop) Arrive(1);
    else SetPlaying(false);
    return;
  }
  Arrive(m_Frame + 1);
  if (!m_Loop && m_Frame >= m_TotalFrames) SetPlaying(false);
}

void Clip::SetFrameDraw(FrameDraw draw, Rect bounds) {
  m_Draw = std::move(draw);
  m_DrawBounds = bounds;
  m_Cache.Reset();
  Invalidate();
}

void Clip::SetCached(bool on) {
  if (on == m_Cached) return;
  m_Cached = on;
  m_Cache.Reset();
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
  // A clip that draws nothing itself changes only through its children, which say so.
  if (m_Draw) {
    m_Cache.Reset();
    Invalidate();
  }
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

void Clip::DrawContent(Canvas& canvas, const Matrix& toTarget, double alpha, bool) const {
  if (!m_Draw) return;
  if (m_Cached) {
    m_Cache.Draw(canvas, toTarget, alpha, m_DrawBounds, [this](Canvas& c) { m_Draw(c, m_Frame); },
                 DrawingCache::Moves::Exact);
    return;
  }
  canvas.Save();
  canvas.NewPath();
  canvas.Transform(toTarget);
  m_Draw(canvas, m_Frame);
  canvas.NewPath();
  canvas.Restore();
}

}  // namespace tirvo
