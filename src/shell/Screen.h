// One screen of the app: built afresh on every entry, its handlers attached on entry and detached
// before it animates away.
#pragma once

#include <optional>
#include <string>

#include "platform/Container.h"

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
  explicit Screen(AppShell& shell) : m_Shell(shell), m_Root(std::make_shared<Container>()) {}
  virtual ~Screen() = default;
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  virtual ScreenId Id() const = 0;
  // Creates the controls in their authored state and starts the entry animation.
  virtual void Enter() = 0;
  // The back key while this screen shows. Return true when the screen used it; on the start-up
  // and main menu screens an unused back key leaves the app.
  virtual bool OnBack() { return false; }
  // Just before the screen is dropped for the next one: stop its own timers and listeners.
  virtual void Leave() {}

  // The stage's completion calls, while this screen hosts the stage.
  virtual void levelCompleted() {}
  virtual void editorLevelCompleted() {}
  virtual void codeLevelCompleted() {}
  virtual void randomLevelCompleted(bool animated) {}
  virtual void writeCreatorName(const std::optional<std::string>& creator) {}
  virtual void SetEyeBtnVisible(bool visible) {}
  virtual void HideRandomPlayBtn() {}

  const ContainerPtr& Root() const { return m_Root; }

 protected:
  AppShell& m_Shell;
  ContainerPtr m_Root;
};

}  // namespace tirvo
