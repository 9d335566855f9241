// The key focus: Tab, Shift+Tab and the arrows move a ring over the controls of whatever takes the
// keys (the dialog or panel on top, else the screen); Enter and Space press the control it is on.
//
// Every enabled button that answers taps and every editable text field is a stop, in reading
// order; the arrows go to the nearest stop that way. Pressing is the pointer's own press, release
// and tap on the control, so its handler, sound and guards are the click's. A text field that
// takes the focus takes the typing too; Tab leaves it. The pointer hides the ring; the next
// navigation key shows it again where it was. The ring follows its control each tick and goes,
// with the focus, once the control is removed, hidden, disabled or covered by a dialog.
#pragma once

#include <functional>
#include <memory>

#include "platform/Shape.h"
#include "platform/Stage.h"
#include "shell/App.h"

namespace tirvo {

class KeyFocus final {
 public:
  // The part of the tree that takes the keys now.
  using ScopeFn = std::function<DisplayObject&()>;
  KeyFocus(Stage& stage, ScopeFn scope);
  ~KeyFocus();
  KeyFocus(const KeyFocus&) = delete;
  KeyFocus& operator=(const KeyFocus&) = delete;

  static bool IsFocusKey(AppKey key);
  // Tab, Shift+Tab or an arrow moves (or shows) the ring; Enter or Space presses its control
  // while the ring shows. True when the key was used.
  bool Key(AppKey key);
  // The pointer was used.
  void HideRing();
  // Each tick, before the frame is composed.
  void Sync();
  // Forgets the focus and takes the ring away.
  void Drop();

  // The control with the key focus (shown or not), or null.
  DisplayObject* Focused() const;
  bool RingShown() const { return m_Ring->Visible(); }
  const ShapePtr& Ring() const { return m_Ring; }

 private:
  bool Usable(const DisplayObject& object) const;
  void FocusOn(DisplayObject& object);
  void PlaceRing(const DisplayObject& object);
  void Press(DisplayObject& object);

  Stage& m_Stage;
  ScopeFn m_Scope;
  std::weak_ptr<DisplayObject> m_Focused;
  ShapePtr m_Ring;
  Rect m_RingBounds;
};

}  // namespace tirvo
