// KeyFocus: the stops of the scope on top, the moves between them, the press and the ring.
#include "shell/KeyFocus.h"

#include <algorithm>

#include "art/FocusRingArt.h"
#include "platform/Container.h"
#include "platform/FocusChain.h"
#include "platform/ScrollView.h"
#include "platform/TextField.h"
#include "platform/ViewSize.h"

namespace tirvo {

// Moves a ring over the focusable controls of the current scope and turns Enter and Space into
// clicks. Key rebuilds the list of stops on every move, picks an index and hands that control to
// FocusOn, which updates the stage's text focus, scrolls and places the ring. Sync then keeps the
// ring on its control from tick to tick. Only a weak reference to the control is held, and Usable
// checks it on each read, so a removed control simply reads as no focus.
KeyFocus::KeyFocus(Stage& stage, ScopeFn scope) : m_Stage(stage), m_Scope(std::move(scope)) {
  m_Ring = std::make_shared<Shape>();
  m_Ring->SetName("focusRing");
  m_Ring->SetMouseEnabled(false);
  m_Ring->SetVisible(false);
  m_Stage.AddChild(m_Ring);
}

KeyFocus::~KeyFocus() { m_Ring->RemoveFromParent(); }

bool KeyFocus::IsFocusKey(AppKey key) {
  switch (key) {
    case AppKey::Tab: case AppKey::ShiftTab: case AppKey::Left: case AppKey::Right: case AppKey::Up: case AppKey::Down:
    case AppKey::Enter: case AppKey::Space:
      return true;
    default:
      return false;
  }
}

DisplayObject* KeyFocus::Focused() const {
  DisplayObjectPtr focused = m_Focused.lock();
  return focused && Usable(*focused) ? focused.get() : nullptr;
}

bool KeyFocus::Usable(const DisplayObject& object) const {
  // The scope is asked for afresh each time, so a dialog opening on top makes a control beneath it
  // unusable without any notice to this class.
  const auto* scope = dynamic_cast<const Container*>(&m_Scope());
  return scope && scope->Contains(object) && m_Stage.Contains(object) && TakesKeyFocus(object);
}

bool KeyFocus::Key(AppKey key) {
  DisplayObject* current = m_Stage.FocusedField();
  // A text field focused on the stage outranks the remembered control, so moves start from where
  // the typing goes.
  if (!current || !Usable(*current)) current = Focused();
  if (key == AppKey::Enter || key == AppKey::Space) {
    // Returning false leaves the key unused, so Enter never presses a control that carries no
    // visible ring.
    if (!RingShown() || !current) return false;
    Press(*current);
    return true;
  }
  if (!IsFocusKey(key)) return false;

  std::vector<const DisplayObject*> scrolled;
  for (const ScrollView* view : m_Stage.ScrollViews()) scrolled.push_back(view->Content().get());
  const std::vector<DisplayObject*> chain =
      CollectFocusChain(m_Scope(), Rect{0, 0, double(APP_VIEW_W), double(APP_VIEW_H)}, scrolled);
  if (chain.empty()) {
    Drop();
    return false;
  }
  const auto at = std::find(chain.begin(), chain.end(), current);
  const int from = at == chain.end() ? -1 : static_cast<int>(at - chain.begin());
  const int count = static_cast<int>(chain.size());
  int to = -1;
  if (from < 0) {
    to = key == AppKey::ShiftTab ? count - 1 : 0;
  } else if (!RingShown() && current != m_Stage.FocusedField()) {
    to = from;  // the ring comes back where it was
  } else if (key == AppKey::Tab || key == AppKey::ShiftTab) {
    // Adding count - 1 steps back without going negative: with 4 stops, Shift+Tab from 0 gives (0
    // + 3) % 4 = 3.
    to = (from + (key == AppKey::Tab ? 1 : count - 1)) % count;
  } else {
    std::vector<Rect> bounds;
    for (const DisplayObject* o : chain) bounds.push_back(StageBounds(*o));
    const FocusStep step = key == AppKey::Left    ? FocusStep::Left
                           : key == AppKey::Right ? FocusStep::Right
                           : key == AppKey::Up    ? FocusStep::Up
                                                  : FocusStep::Down;
    to = NearestInDirection(bounds, from, step);
    if (to < 0) to = from;
  }
  FocusOn(*chain[to]);
  return true;
}

void KeyFocus::FocusOn(DisplayObject& object) {
  m_Focused = object.weak_from_this();
  auto* field = dynamic_cast<TextField*>(&object);
  // Null for anything but a text field, which takes the typing away from the field left behind.
  m_Stage.SetFocus(field);
  for (ScrollView* view : m_Stage.ScrollViews())
    if (view->Holds(object)) view->ScrollIntoView(object);
  // Placed after the scrolling, which can change the bounds the ring is measured from.
  PlaceRing(object);
}

void KeyFocus::Press(DisplayObject& object) {
  if (dynamic_cast<TextField*>(&object)) {
    m_Stage.SetFocus(static_cast<TextField*>(&object));
    return;
  }
  m_Stage.SetFocus(nullptr);
  m_Stage.Click(object);
}

void KeyFocus::PlaceRing(const DisplayObject& object) {
  const Rect b = StageBounds(object);
  // The ring is redrawn only for a new size; a plain move just sets its position.
  if (b.width != m_RingBounds.width || b.height != m_RingBounds.height) {
    const double w = b.width, h = b.height;
    m_Ring->SetDraw([w, h](Canvas& canvas) { DrawFocusRing(canvas, w, h); }, FocusRingArea(w, h));
  }
  m_RingBounds = b;
  m_Ring->SetPosition(b.x, b.y);
  m_Ring->SetVisible(true);
  // Over everything, whatever was added since.
  if (m_Stage.ChildIndex(*m_Ring) != m_Stage.NumChildren() - 1) m_Stage.BringToFront(*m_Ring);
}

void KeyFocus::HideRing() { m_Ring->SetVisible(false); }

void KeyFocus::Sync() {
  if (!RingShown()) return;
  DisplayObject* focused = Focused();
  if (!focused) {
    Drop();
    return;
  }
  const Rect b = StageBounds(*focused);
  if (!(b == m_RingBounds)) PlaceRing(*focused);
}

void KeyFocus::Drop() {
  m_Focused.reset();
  HideRing();
}

}  // namespace tirvo
