// A display object holding an ordered list of children (first is drawn first, last on top).
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/DisplayObject.h"

namespace tirvo {

class ClipRegistry;

class Container : public DisplayObject {
 public:
  Container() = default;
  ~Container() override;

  // Adding a child that has a parent moves it; adding null or an ancestor does nothing.
  void AddChild(const DisplayObjectPtr& child);
  void AddChildAt(const DisplayObjectPtr& child, int index);  // index clamped to 0 .. NumChildren
  bool RemoveChild(const DisplayObject& child);
  void RemoveAllChildren();
  bool Contains(const DisplayObject& object) const;  // itself or any descendant

  int NumChildren() const { return static_cast<int>(m_Children.size()); }
  DisplayObjectPtr ChildAt(int index) const;  // null out of range
  int ChildIndex(const DisplayObject& child) const;  // -1 when not a child
  void SetChildIndex(const DisplayObject& child, int index);  // index clamped
  void BringToFront(const DisplayObject& child);
  const std::vector<DisplayObjectPtr>& Children() const { return m_Children; }

  // First descendant with the name, nearest levels first; null when none.
  DisplayObjectPtr FindChild(std::string_view name) const;
  template <class T>
  std::shared_ptr<T> FindChildAs(std::string_view name) const {
    return std::dynamic_pointer_cast<T>(FindChild(name));
  }

  // With mouse children off, a hit anywhere inside makes this container the target.
  bool MouseChildren() const { return m_MouseChildren; }
  void SetMouseChildren(bool on) { m_MouseChildren = on; }

 protected:
  DisplayObject* FindTarget(Point stagePoint, const Matrix& toStage) override;
  bool HitSubtree(Point stagePoint, const Matrix& toStage) const override;

 private:
  friend class Compositor;
  friend class Runtime;
  void Detach(size_t index);
  // The registry of the tree's root, where clips coming under it join; null off a runtime's stage.
  ClipRegistry* RootRegistry() const;
  // Makes this container (a runtime's stage) keep its clips in the registry, or stop (null).
  void SetClipRegistry(ClipRegistry* registry);
  // Every clip in the subtree joins the registry (or leaves its own, for null).
  static void JoinSubtree(DisplayObject& o, ClipRegistry* registry);

  std::vector<DisplayObjectPtr> m_Children;
  bool m_MouseChildren = true;
  // Root-space areas of removed children that the next compose must repaint.
  std::vector<Rect> m_LostBounds;
  ClipRegistry* m_ClipRegistry = nullptr;
};

using ContainerPtr = std::shared_ptr<Container>;

}  // namespace tirvo
