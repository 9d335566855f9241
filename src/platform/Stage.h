// The root of the display tree: turns raw pointer and key input into dispatched events.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Container.h"

namespace tirvo {

class Runtime;
class ScrollView;
class TextField;

class Stage final : public Container {
 public:
  // A tap: press and release no further apart than this (stage units, either axis) ...
  static constexpr double TAP_DISTANCE = 10;
  // ... and no longer apart than this.
  static constexpr int64_t TAP_TIME_MS = 750;

  explicit Stage(const Runtime& clock);

  // Pointer input in stage coordinates. Events go to the topmost mouse-enabled object under the
  // point and then to each of its ancestors up to the stage (which is the target when nothing
  // else is hit), so a listener on the stage hears every press and release anywhere. A tap goes
  // to the object the press went to (and bubbles); a release away from it sends it
  // ReleaseOutside.
  void PointerDown(double x, double y);
  void PointerMove(double x, double y);
  void PointerUp(double x, double y);
  bool PointerIsDown() const { return m_Down; }
  // A wheel turned (or a touchpad scrolled) by dx, dy notches with the pointer at (x, y): a Wheel
  // event to the object there, bubbling, so the scroll view under the pointer takes it.
  void Wheel(double x, double y, double dx, double dy);
  // Press, release and tap on `target` as a pointer at its middle would send them (the key
  // focus pressing a button): the same listeners, in the same order, bubbling the same way.
  // The pointer itself stays where it is.
  void Click(DisplayObject& target);
  Point PointerPosition() const { return m_Pointer; }

  // The editable text field that typed text goes to (null when none). Pressing an editable
  // field focuses it, pressing anything else takes the focus away; FocusOut and FocusIn are
  // sent to the fields concerned.
  TextField* FocusedField() const;
  void SetFocus(TextField* field);
  // Whether a press at (x, y) would focus an editable field, asked before the press arrives: a
  // browser raises its on-screen keyboard only within the player's own touch.
  bool TakesTextAt(double x, double y);
  // Typed or pasted text (UTF-8) goes in at the focused field's caret; each edit that changes
  // the text sends Change. Control characters are dropped, malformed bytes become '?',
  // MaxChars is kept. The erase keys and caret moves work on whole characters.
  void TextInput(const std::string& utf8);
  void TextBackspace();
  void TextDelete();
  enum class CaretMove { Left, Right, Home, End };
  void MoveCaret(CaretMove move);
  // Enter in the focused field: sends it Submit.
  void SubmitField();

  // The system back key. Listeners run newest first; returns true when one of them prevented
  // the default (leaving the app).
  bool BackKey();
  ListenerId OnBackKey(KeyHandler handler);
  // Other keys, by the app's own key number. Returns true when a listener prevented the key's
  // default (it used the key, so the key focus does not move).
  bool KeyDown(int code);
  ListenerId OnKeyDown(KeyHandler handler);
  void OffKey(ListenerId id);

  // The scroll views attached to this stage (they add and remove themselves), so the key focus
  // can bring a focused part of their content into view.
  const std::vector<ScrollView*>& ScrollViews() const { return m_ScrollViews; }
  void AddScrollView(ScrollView* view);
  void RemoveScrollView(ScrollView* view);

 private:
  void Dispatch(EventType type, DisplayObject& target, Point p);
  void Dispatch(PointerEvent& event, DisplayObject& target);
  DisplayObject& TargetAt(Point p);
  // The target itself when it is an editable field (what a press on it focuses), else null.
  static TextField* EditableField(DisplayObject& target);

  struct KeyListener {
    ListenerId id;
    bool back;
    std::shared_ptr<KeyHandler> handler;
  };

  const Runtime& m_Clock;
  bool m_Down = false;
  Point m_Pointer;
  Point m_PressPoint;
  int64_t m_PressTime = 0;
  std::weak_ptr<DisplayObject> m_Pressed;
  std::weak_ptr<DisplayObject> m_Focus;
  std::vector<KeyListener> m_KeyListeners;
  std::vector<ScrollView*> m_ScrollViews;
};

using StagePtr = std::shared_ptr<Stage>;

}  // namespace tirvo
