// Base of the display tree: placement, opacity, visibility, hit testing and pointer listeners.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Events.h"

namespace tirvo {

struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  bool Empty() const { return !(width > 0 && height > 0); }
  bool Contains(Point p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
  bool Intersects(const Rect& o) const;
  Rect Union(const Rect& o) const;  // an empty side is ignored
  // Axis-aligned bounds of this rectangle after m.
  Rect Transformed(const Matrix& m) const;
  bool operator==(const Rect&) const = default;
};

// A box blur over everything an object draws (children included), radii in its own units.
struct BlurFilter {
  double x = 0;
  double y = 0;
  int quality = 0;  // passes; 0 = off, 3 = high
  bool Active() const { return quality > 0 && (x > 0 || y > 0); }
  bool operator==(const BlurFilter&) const = default;
};

class Container;

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  virtual ~DisplayObject();
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  const std::string& Name() const { return m_Name; }
  void SetName(std::string name) { m_Name = std::move(name); }

  double X() const { return m_X; }
  double Y() const { return m_Y; }
  double ScaleX() const { return m_ScaleX; }
  double ScaleY() const { return m_ScaleY; }
  double Rotation() const { return m_Rotation; }  // degrees, clockwise on screen (y down)
  double Alpha() const { return m_Alpha; }
  bool Visible() const { return m_Visible; }
  void SetX(double x);
  void SetY(double y);
  void SetPosition(double x, double y);
  void SetScaleX(double s);
  void SetScaleY(double s);
  void SetScale(double s);  // both axes
  void SetRotation(double degrees);
  void SetAlpha(double alpha);  // clamped to 0 .. 1
  void SetVisible(bool visible);

  const BlurFilter& Blur() const { return m_Blur; }
  void SetBlur(const BlurFilter& blur);

  // A mouse-disabled object is never the target itself (its children may still be).
  bool MouseEnabled() const { return m_MouseEnabled; }
  void SetMouseEnabled(bool enabled) { m_MouseEnabled = enabled; }

  Container* Parent() const { return m_Parent; }
  void RemoveFromParent();
  // The topmost ancestor (this object when it has no parent).
  const DisplayObject& Root() const;

  // Parent coordinates from local ones: translate, then rotate, then scale.
  Matrix LocalMatrix() const;
  // Root (stage) coordinates from local ones.
  Matrix StageMatrix() const;
  Point LocalToStage(Point local) const;
  Point StageToLocal(Point stage) const;

  // Own content and all visible descendants, in local coordinates.
  Rect LocalBounds() const;
  // Own content only, in local coordinates.
  virtual Rect ContentBounds() const { return {}; }

  // Whether a stage point falls on this object's content or any visible descendant's
  // (mouse flags are not consulted; an invisible object is never hit).
  bool HitTest(Point stagePoint) const;

  ListenerId On(EventType type, PointerHandler handler);
  void Off(ListenerId id);
  bool HasListener(EventType type) const;
  // Runs this object's listeners for the event (no bubbling; the stage does that).
  void Notify(PointerEvent& event);

  // Marks the content as changed so the next compose repaints it (pictures redrawn in place
  // are noticed by themselves; a Shape whose drawing depends on outside state is not).
  void Invalidate() { m_Dirty = true; }

  // Draws own content (not the children) with `toTarget` mapping local coordinates to the
  // target's pixels. `smoothing` asks for smoothed pictures whatever the object's own choice.
  virtual void DrawContent(Canvas&, const Matrix& /*toTarget*/, double /*alpha*/, bool /*smoothing*/) const {}

 protected:
  DisplayObject() = default;
  // Point in local coordinates lies on own content; the default is the content bounds.
  virtual bool ContentHit(Point local) const { return ContentBounds().Contains(local); }
  // True once after own content changed without Invalidate (the compositor asks).
  virtual bool TakeContentChange() { return false; }
  // Whether DrawContent applies its alpha itself; otherwise the compositor draws the object
  // into a group and fades that.
  virtual bool AppliesAlpha() const { return false; }
  // The topmost mouse-enabled object under the point in this subtree, or null.
  virtual DisplayObject* FindTarget(Point stagePoint, const Matrix& toStage);
  virtual bool HitSubtree(Point stagePoint, const Matrix& toStage) const;

 private:
  friend class Container;
  friend class Compositor;
  friend class Stage;

  struct Listener {
    ListenerId id;
    EventType type;
    std::shared_ptr<PointerHandler> handler;
  };

  std::string m_Name;
  double m_X = 0, m_Y = 0;
  double m_ScaleX = 1, m_ScaleY = 1;
  double m_Rotation = 0;
  double m_Alpha = 1;
  bool m_Visible = true;
  bool m_MouseEnabled = true;
  BlurFilter m_Blur;
  Container* m_Parent = nullptr;
  std::vector<Listener> m_Listeners;

  // Damage tracking: what the last compose drew for this subtree, in root coordinates.
  bool m_Dirty = true;
  Rect m_DrawnBounds;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace tirvo
