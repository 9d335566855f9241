// A screen that is not built yet: its name, a back button and the back key to where it came from.
#pragma once

#include "shell/Screen.h"

namespace tirvo {

class PlaceholderScreen final : public Screen {
 public:
  PlaceholderScreen(AppShell& shell, ScreenId id) : Screen(shell), m_Id(id) {}
  ScreenId Id() const override { return m_Id; }
  void Enter() override;
  // Goes back to the screen this one is left for; on the main menu the back key is not used.
  bool OnBack() override;

  // Where back leads: 3, 6 and 8 to the main menu, 4 to the level select, 5, 7 and 9 to the
  // editor menu; none for the start-up screen and the main menu.
  static std::optional<ScreenId> BackTarget(ScreenId id);
  static const char* Title(ScreenId id);

 private:
  ScreenId m_Id;
};

}  // namespace tirvo
