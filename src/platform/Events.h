// Pointer and key events of the display tree, and the listener ids that remove them again.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/Canvas.h"

namespace tirvo {

class DisplayObject;

enum class EventType {
  Press,           // pointer went down over the target
  Release,         // pointer went up over the target
  ReleaseOutside,  // pointer went up away from the object it went down on (sent to that object)
  Tap,             // press and release close together in place and time (sent to the pressed object)
  Move,            // pointer moved over the target (pressed or not)
  FocusIn,         // an editable text field took the input focus (sent to the field)
  FocusOut,        // it lost the focus
  Change,          // typing changed an editable text field's text
  Submit,          // Enter in the focused text field
  Wheel,           // a mouse wheel or touchpad scrolled over the target (wheelX, wheelY)
};

// Unique across the whole program, so removing an id from the wrong place is harmless.
using ListenerId = uint64_t;
ListenerId NextListenerId();

struct PointerEvent {
  EventType type = EventType::Press;
  double stageX = 0;
  double stageY = 0;
  DisplayObject* target = nullptr;         // topmost object hit (the stage when nothing else)
  DisplayObject* currentTarget = nullptr;  // the object whose listener runs now
  // For Wheel: how far, in notches (a touchpad gives fractions); y > 0 turned away from the
  // player (scroll up), x > 0 to the right.
  double wheelX = 0;
  double wheelY = 0;

  Point StagePoint() const { return {stageX, stageY}; }
  // The point in currentTarget's own coordinates.
  Point Local() const;
  // Listeners further up the tree do not hear this event.
  void StopPropagation() { m_Stopped = true; }
  bool Stopped() const { return m_Stopped; }

 private:
  bool m_Stopped = false;
};

using PointerHandler = std::function<void(PointerEvent&)>;

// Keys come already mapped by the backend; the code is the app's own key number.
struct KeyEvent {
  int code = 0;
  // For the back key: the system default (leaving the app) must not happen.
  void PreventDefault() { m_Prevented = true; }
  bool DefaultPrevented() const { return m_Prevented; }

 private:
  bool m_Prevented = false;
};

using KeyHandler = std::function<void(KeyEvent&)>;

}  // namespace tirvo
