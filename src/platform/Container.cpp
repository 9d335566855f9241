// Child lists, lookup by name and hit testing through children, top to bottom.
#include "platform/Container.h"

#include <algorithm>
#include <deque>

#include "platform/Clip.h"

namespace tirvo {

// Keeps the child list in step with what depends on it: parent pointers, the areas removed
// children leave to repaint, and clip registration under a stage. Adding first takes the child
// from its former parent, then inserts it, marks it dirty and joins its clips to the root's
// registry. Detach undoes those links for removals and for re-adding within the same parent.
// Lookup by name goes level by level, while hit testing goes from the topmost child down,
// multiplying matrices on the way.
Container::~Container() {
  if (m_ClipRegistry) SetClipRegistry(nullptr);
  // Children are shared and may outlive this container, so their raw parent pointers must not be
  // left dangling.
  for (const DisplayObjectPtr& c : m_Children) c->m_Parent = nullptr;
}

ClipRegistry* Container::RootRegistry() const {
  const Container* c = this;
  while (c->Parent()) c = c->Parent();
  return c->m_ClipRegistry;
}

void Container::JoinSubtree(DisplayObject& o, ClipRegistry* registry) {
  if (auto* clip = dynamic_cast<Clip*>(&o)) clip->Join(registry);
  if (auto* c = dynamic_cast<Container*>(&o))
    for (const DisplayObjectPtr& child : c->m_Children) JoinSubtree(*child, registry);
}

void Container::SetClipRegistry(ClipRegistry* registry) {
  m_ClipRegistry = registry;
  for (const DisplayObjectPtr& child : m_Children) JoinSubtree(*child, registry);
}

void Container::AddChild(const DisplayObjectPtr& child) { AddChildAt(child, NumChildren()); }

void Container::AddChildAt(const DisplayObjectPtr& child, int index) {
  if (!child || child.get() == this) return;
  if (auto* c = dynamic_cast<Container*>(child.get()); c && c->Contains(*this)) return;  // would make a cycle
  // `child` may refer to an element of m_Children itself, which Detach erases; this copy keeps the
  // object alive and reachable until it is inserted again.
  DisplayObjectPtr keep = child;
  if (child->m_Parent == this) {
    const int at = ChildIndex(*child);
    Detach(static_cast<size_t>(at));
    // The index counts slots before the removal. With A, B, C, moving A to 2 detaches it, lowers
    // the index to 1 and gives B, A, C.
    if (index > at) --index;
  } else {
    child->RemoveFromParent();
  }
  index = std::clamp(index, 0, NumChildren());
  m_Children.insert(m_Children.begin() + index, keep);
  keep->m_Parent = this;
  keep->m_Dirty = true;
  if (ClipRegistry* registry = RootRegistry()) JoinSubtree(*keep, registry);
}

void Container::Detach(size_t index) {
  DisplayObjectPtr child = m_Children[index];
  // Saved before the bounds are cleared: the next compose no longer visits this child here, so its
  // old pixels would stay on screen.
  if (!child->m_DrawnBounds.Empty()) m_LostBounds.push_back(child->m_DrawnBounds);
  child->m_DrawnBounds = {};
  child->m_Dirty = true;
  child->m_Parent = nullptr;
  if (RootRegistry()) JoinSubtree(*child, nullptr);
  m_Children.erase(m_Children.begin() + static_cast<std::ptrdiff_t>(index));
}

bool Container::RemoveChild(const DisplayObject& child) {
  const int at = ChildIndex(child);
  if (at < 0) return false;
  Detach(static_cast<size_t>(at));
  return true;
}

// Working from the back means no erase has to shift the children that remain.
void Container::RemoveAllChildren() {
  while (!m_Children.empty()) Detach(m_Children.size() - 1);
}

bool Container::Contains(const DisplayObject& object) const {
  for (const DisplayObject* o = &object; o; o = o->Parent())
    if (o == this) return true;
  return false;
}

DisplayObjectPtr Container::ChildAt(int index) const {
  if (index < 0 || index >= NumChildren()) return nullptr;
  return m_Children[static_cast<size_t>(index)];
}

int Container::ChildIndex(const DisplayObject& child) const {
  for (size_t i = 0; i < m_Children.size(); ++i)
    if (m_Children[i].get() == &child) return static_cast<int>(i);
  return -1;
}

// Here the index is the final position: with A, B, C, moving A to 1 gives B, A, C. The parent link
// and clip registration stay untouched, as the child never leaves.
void Container::SetChildIndex(const DisplayObject& child, int index) {
  const int at = ChildIndex(child);
  if (at < 0) return;
  index = std::clamp(index, 0, NumChildren() - 1);
  if (index == at) return;
  DisplayObjectPtr keep = m_Children[static_cast<size_t>(at)];
  m_Children.erase(m_Children.begin() + at);
  m_Children.insert(m_Children.begin() + index, keep);
  keep->m_Dirty = true;  // its area now stacks differently
}

void Container::BringToFront(const DisplayObject& child) { SetChildIndex(child, NumChildren() - 1); }

DisplayObjectPtr Container::FindChild(std::string_view name) const {
  // A queue rather than recursion, so a whole level is compared before anything deeper. This
  // container's own name is not tested.
  std::deque<const Container*> queue{this};
  while (!queue.empty()) {
    const Container* c = queue.front();
    queue.pop_front();
    for (const DisplayObjectPtr& child : c->m_Children) {
      if (child->Name() == name) return child;
      if (auto* sub = dynamic_cast<const Container*>(child.get())) queue.push_back(sub);
    }
  }
  return nullptr;
}

DisplayObject* Container::FindTarget(Point stagePoint, const Matrix& toStage) {
  if (!Visible()) return nullptr;
  if (!m_MouseChildren) return MouseEnabled() && HitSubtree(stagePoint, toStage) ? this : nullptr;
  for (auto it = m_Children.rbegin(); it != m_Children.rend(); ++it) {
    DisplayObject& child = **it;
    if (!child.Visible()) continue;
    if (DisplayObject* t = child.FindTarget(stagePoint, toStage * child.LocalMatrix())) return t;
  }
  // Own content lies under the children, so it is tried last, with the point mapped back into
  // local coordinates.
  if (MouseEnabled() && ContentHit(toStage.Inverted().Apply(stagePoint))) return this;
  return nullptr;
}

bool Container::HitSubtree(Point stagePoint, const Matrix& toStage) const {
  if (ContentHit(toStage.Inverted().Apply(stagePoint))) return true;
  for (const DisplayObjectPtr& child : m_Children)
    if (child->Visible() && child->HitSubtree(stagePoint, toStage * child->LocalMatrix())) return true;
  return false;
}

}  // namespace tirvo
