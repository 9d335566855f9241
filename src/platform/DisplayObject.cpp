// Placement, bounds, hit testing and listeners shared by every display object.
#include "platform/DisplayObject.h"

#include <algorithm>
#include <cmath>

#include "platform/Container.h"

namespace tirvo {

// Keeps each object's placement relative to its parent and works out matrices, bounds and hits
// from it on demand. Local matrices are chained along the parent links into a stage matrix; bounds
// go up through such matrices and pointer positions come down through the inverse. The placement
// setters store a value only when it is finite and different, and then set m_Dirty, which marks
// the object for repainting. Listeners sit in a list per object, and Notify runs them from a copy
// so that handlers may change that list.
bool Rect::Intersects(const Rect& o) const {
  return !Empty() && !o.Empty() && x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
}

Rect Rect::Union(const Rect& o) const {
  // Without these two tests an empty side would still pull on the edges: {} joined with {100, 100,
  // 10, 10} would come out 110 wide from the origin instead of staying as it was.
  if (o.Empty()) return *this;
  if (Empty()) return o;
  const double x0 = std::min(x, o.x), y0 = std::min(y, o.y);
  const double x1 = std::max(x + width, o.x + o.width), y1 = std::max(y + height, o.y + o.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect Rect::Transformed(const Matrix& m) const {
  if (Empty()) return {};
  const Point c[4] = {m.Apply({x, y}), m.Apply({x + width, y}), m.Apply({x, y + height}),
                      m.Apply({x + width, y + height})};
  double x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  // All four corners count, because rotation can make any of them the extreme one: {0, 0, 10, 20}
  // turned 90 degrees clockwise becomes {-20, 0, 20, 10}.
  for (const Point& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

DisplayObject::~DisplayObject() = default;

namespace {
// NaN or infinite placement would poison every bounds and matrix above it.
bool Usable(double v) { return std::isfinite(v); }
}  // namespace

void DisplayObject::SetX(double x) {
  if (Usable(x) && x != m_X) { m_X = x; m_Dirty = true; }
}
void DisplayObject::SetY(double y) {
  if (Usable(y) && y != m_Y) { m_Y = y; m_Dirty = true; }
}
void DisplayObject::SetPosition(double x, double y) {
  SetX(x);
  SetY(y);
}
void DisplayObject::SetScaleX(double s) {
  if (Usable(s) && s != m_ScaleX) { m_ScaleX = s; m_Dirty = true; }
}
void DisplayObject::SetScaleY(double s) {
  if (Usable(s) && s != m_ScaleY) { m_ScaleY = s; m_Dirty = true; }
}
void DisplayObject::SetScale(double s) {
  SetScaleX(s);
  SetScaleY(s);
}
void DisplayObject::SetRotation(double degrees) {
  if (Usable(degrees) && degrees != m_Rotation) { m_Rotation = degrees; m_Dirty = true; }
}
void DisplayObject::SetAlpha(double alpha) {
  if (!Usable(alpha)) return;
  // Clamped before the comparison, so SetAlpha(1.5) on an object already at 1 changes nothing and
  // causes no repaint.
  alpha = std::clamp(alpha, 0.0, 1.0);
  if (alpha != m_Alpha) { m_Alpha = alpha; m_Dirty = true; }
}
void DisplayObject::SetVisible(bool visible) {
  if (visible != m_Visible) { m_Visible = visible; m_Dirty = true; }
}

void DisplayObject::SetBlur(const BlurFilter& blur) {
  if (blur == m_Blur) return;
  m_Blur = blur;
  m_Dirty = true;
}

void DisplayObject::RemoveFromParent() {
  if (m_Parent) m_Parent->RemoveChild(*this);
}

const DisplayObject& DisplayObject::Root() const {
  const DisplayObject* o = this;
  while (o->m_Parent) o = o->m_Parent;
  return *o;
}

Matrix DisplayObject::LocalMatrix() const {
  Matrix m = Matrix::Translate(m_X, m_Y);
  if (m_Rotation != 0) m = m * Matrix::Rotate(m_Rotation);
  if (m_ScaleX != 1 || m_ScaleY != 1) m = m * Matrix::Scale(m_ScaleX, m_ScaleY);
  return m;
}

Matrix DisplayObject::StageMatrix() const {
  Matrix m = LocalMatrix();
  // Each ancestor's matrix is multiplied on the left, so a point goes through this object's own
  // placement first and the root's last.
  for (const DisplayObject* p = m_Parent; p; p = p->m_Parent) m = p->LocalMatrix() * m;
  return m;
}

Point DisplayObject::LocalToStage(Point local) const { return StageMatrix().Apply(local); }
Point DisplayObject::StageToLocal(Point stage) const { return StageMatrix().Inverted().Apply(stage); }

Rect DisplayObject::LocalBounds() const {
  Rect b = ContentBounds();
  // Each child reports bounds in its own coordinates, and its LocalMatrix brings them into this
  // object's before the union. Invisible children are left out, but a child with alpha 0 still
  // counts.
  if (auto* c = dynamic_cast<const Container*>(this))
    for (const DisplayObjectPtr& child : c->Children())
      if (child->m_Visible) b = b.Union(child->LocalBounds().Transformed(child->LocalMatrix()));
  return b;
}

bool DisplayObject::HitTest(Point stagePoint) const {
  // The default HitSubtree does not look at visibility, so a hidden object or ancestor has to be
  // ruled out here first.
  for (const DisplayObject* o = this; o; o = o->m_Parent)
    if (!o->m_Visible) return false;
  return HitSubtree(stagePoint, StageMatrix());
}

bool DisplayObject::HitSubtree(Point stagePoint, const Matrix& toStage) const {
  return ContentHit(toStage.Inverted().Apply(stagePoint));
}

DisplayObject* DisplayObject::FindTarget(Point stagePoint, const Matrix& toStage) {
  if (!m_Visible || !m_MouseEnabled) return nullptr;
  return ContentHit(toStage.Inverted().Apply(stagePoint)) ? this : nullptr;
}

ListenerId DisplayObject::On(EventType type, PointerHandler handler) {
  const ListenerId id = NextListenerId();
  // An empty handler is not stored, but the caller still gets a fresh id, and passing that to Off
  // simply removes nothing.
  if (handler) m_Listeners.push_back({id, type, std::make_shared<PointerHandler>(std::move(handler))});
  return id;
}

void DisplayObject::Off(ListenerId id) {
  std::erase_if(m_Listeners, [id](const Listener& l) { return l.id == id; });
}

bool DisplayObject::HasListener(EventType type) const {
  return std::any_of(m_Listeners.begin(), m_Listeners.end(), [type](const Listener& l) { return l.type == type; });
}

void DisplayObject::Notify(PointerEvent& event) {
  // Listeners may add or remove listeners (or destroy this object's parent); work on a copy.
  std::vector<Listener> now;
  for (const Listener& l : m_Listeners)
    if (l.type == event.type) now.push_back(l);
  // Holds a shared reference for the whole loop, so a handler that drops the last outside owner
  // does not destroy this object while m_Listeners is still being read.
  auto keep = weak_from_this().lock();
  for (const Listener& l : now) {
    // Looks the id up again before each call: a listener removed by an earlier handler no longer
    // runs, and one added meanwhile waits for the next event.
    const bool still = std::any_of(m_Listeners.begin(), m_Listeners.end(), [&](const Listener& x) { return x.id == l.id; });
    if (still) (*l.handler)(event);
  }
}

}  // namespace tirvo
