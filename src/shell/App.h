// The small contract between a game app and whatever backend runs it (desktop window, tests, tools).
#pragma once

#include <cstdint>
#include <string>

#include "platform/DamageRegion.h"
#include "platform/Picture.h"
#include "platform/ViewSize.h"

namespace tirvo {

inline constexpr uint32_t GROUND_COLOUR = 0xFFE0DFDF;

// Keys the backend recognises, already mapped from the device's own codes. Undo and Paste are
// the platform's own chords (Ctrl+Z, Ctrl+V on the desktop). The number of a key is what the
// stage's key listeners get as KeyEvent::code.
enum class AppKey {
  Back, DirF, DirB, DirL, DirR, DirU, DirD,
  Enter, Backspace, Delete, Tab, ShiftTab, Left, Right, Up, Down, Home, End, Space,
  Digit1, Digit2, Digit3, Undo, Paste,
};

// The direction of a hex key (DIR_F..DIR_D), or -1 for a key that is not one.
inline constexpr int AppKeyDir(AppKey key) {
  return key >= AppKey::DirF && key <= AppKey::DirD ? static_cast<int>(key) - static_cast<int>(AppKey::DirF) : -1;
}

class App {
 public:
  virtual ~App() = default;

  // The frame is composed at width x height pixels for the APP_VIEW_W x APP_VIEW_H view;
  // the pixel scale is width / APP_VIEW_W. The backend calls this before the first tick and
  // whenever the window's pixel size changes.
  virtual void Resize(int pixelWidth, int pixelHeight) = 0;

  // Advances the app's clock to nowMs (monotonic, never going back) and runs everything due;
  // then composes the frame. Never blocks.
  virtual void tick(int64_t nowMs) = 0;

  // Pointer input in view units (finger or mouse; one pointer).
  virtual void PointerDown(double x, double y) = 0;
  virtual void PointerMove(double x, double y) = 0;
  virtual void PointerUp(double x, double y) = 0;
  // The mouse moved with no button held (moves while pressed come as PointerMove). Apps with a
  // keyboard focus hide its ring; others ignore it.
  virtual void PointerHover() {}
  // A mouse wheel or touchpad scrolled by dx, dy notches (fractions from a touchpad; y > 0 away
  // from the player, as a wheel turned up) with the pointer at (x, y) in view units. Apps that
  // scroll nothing ignore it.
  virtual void Wheel(double dx, double dy, double x, double y) {}

  virtual void KeyDown(AppKey key) = 0;
  // Text typed on the device (UTF-8, one or more characters, after the keyboard layout and any
  // input method). Apps without input fields ignore it.
  virtual void TextInput(const std::string& utf8) {}
  // True while an input field has the focus: the backend then turns on its text input (and a
  // phone its on-screen keyboard).
  virtual bool WantsTextInput() const { return false; }
  // True when a press at (x, y) in view units would give an input field the focus, asked as
  // the press happens, before the app has seen it: a browser shows its on-screen keyboard only
  // from within the player's touch.
  virtual bool TakesTextAt(double x, double y) { return false; }

  // A file dropped on the window (its path). Apps that take no files ignore it.
  virtual void DropFile(const std::string& path) {}

  // The window gained (true) or lost (false) the focus.
  virtual void SetActive(bool active) = 0;

  // Whether the window can be seen. While it cannot (minimised, hidden) tick still runs the
  // clock but composes nothing; the first tick after it shows again composes the whole frame.
  virtual void SetShown(bool shown) = 0;

  // The clock time at which something is next due: a display frame, a timer, a tween's step or
  // platform work being waited for. Until then the backend may sleep; INT64_MAX when nothing
  // is due before the next input.
  virtual int64_t NextDueMs() const = 0;

  // The frame composed by the last tick, Resize's size.
  virtual const Picture& Frame() const = 0;
  // Pixels of Frame() changed since the previous call (empty when nothing changed).
  virtual DamageRegion TakeDamage() = 0;

  virtual bool WantsQuit() const = 0;
};

}  // namespace tirvo
