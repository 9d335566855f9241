// The editor menu screen: the way into the editor, to playing a level by its code and to reading a card.
#pragma once

#include <string>

#include "art/EditorMenuArt.h"
#include "shell/Screen.h"

namespace tirvo {

class EditorMenuScreen final : public Screen {
 public:
  static constexpr double QUIT_FADE_SECONDS = 0.5;
  static constexpr double ENTRY_SECONDS = 1;
  static constexpr double LEAVE_SECONDS = 0.5;
  static constexpr double MAIN_MENU_LEFT_X = -400;  // where the main menu's panel starts from

  using Screen::Screen;
  ScreenId Id() const override { return ScreenId::EditorMenu; }
  void Enter() override;
  bool OnBack() override;

  // A menu button (by name), the quit button, the back key, and the move once the menu is away.
  void backtoHome3(const std::string& name);
  void backtoHome33();
  void backtoHome33B();
  void backNoww(const std::string& name);

  const EditorMenuArt& Art() const { return m_Art; }
  // Whether the buttons and the back key answer (from entry until one of them is used).
  bool Live() const { return m_Live; }

 private:
  void Leaving(const std::string& name, double toX);

  EditorMenuArt m_Art;
  bool m_Live = false;
};

}  // namespace tirvo
