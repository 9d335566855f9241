// One screen of the app: built afresh on every entry, its handlers attached on entry and detached
// before it animates away. Everything it starts on the clock goes through Scope(), which the
// shell ends right after Leave; a move to another screen happens once the callback asking for it
// has returned, so a screen never runs on after it was left.
#pragma once

#include <string>

#include "platform/Camera.h"
#include "platform/Container.h"
#include "shell/ScreenScope.h"

namespace tirvo {

class AppShell;

// The screen order; the next and previous screens are the neighbours in it.
enum class ScreenId {
  Startup = 1,
  MainMenu = 2,
  LevelSelect = 3,
  Campaign = 4,
  Editor = 5,
  EditorMenu = 6,
  PlayByCode = 7,
  RandomMode = 8,
  CardReader = 9,
};

class Screen {
 public:
  explicit Screen(AppShell& shell);
  virtual ~Screen() = default;
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  virtual ScreenId Id() const = 0;
  // Creates the controls in their authored state and starts the entry animation.
  virtual void Enter() = 0;
  // The back key while this screen shows. Return true when the screen used it; on the start-up
  // and main menu screens an unused back key leaves the app.
  virtual bool OnBack() { return false; }
  // Just before the screen is dropped for the next one: put back what it changed outside itself
  // (the shared stage, the shell's fields). Its scope is ended right after.
  virtual void Leave() {}
  // The camera's events (its pictures, a permission answer), as they arrive.
  virtual void OnCameraEvent(const CameraEvent&) {}
  // A picture file dropped on the window; false when this screen takes none.
  virtual bool OnDropFile(const std::string&) { return false; }
  // The player closed the incoming-level panel over this screen (quit, or like and dislike); not
  // when a new link replaced it. The card reader resumes its scan here.
  virtual void OnPanelClosed() {}

  // A part of the screen that takes the keys alone while it shows (a panel over the rest), or
  // null for the whole screen. Dialogs in the shell's dialog layer take them by themselves.
  virtual DisplayObject* KeyScope() { return nullptr; }

  const ContainerPtr& Root() const { return m_Root; }
  ScreenScope& Scope() { return m_Scope; }

 protected:
  AppShell& m_Shell;
  ContainerPtr m_Root;
  ScreenScope m_Scope;
};

}  // namespace tirvo
