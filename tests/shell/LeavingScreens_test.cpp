// Every screen of the shell, left in the middle of each of its animations: nothing of it runs on.
#include "shell/ShellFixture.h"

#include <functional>
#include <string>

#include "shell/CampaignScreen.h"
#include "shell/MainMenuScreen.h"

namespace tirvo::testing {
namespace {

class LeavingScreens : public ShellFixture {
 protected:
  void SetUp() override {
    StartToMenu();
    PrepareLeaving();
  }

  struct Case {
    const char* what;
    ScreenId screen;
    std::function<void()> action;  // what starts the animation, once the screen has entered
    int64_t enterMs;               // from the entry to the action
  };

  // For each case: enter, act, then leave at each of the moments after the action.
  void Sweep(const Case& c, std::initializer_list<int64_t> moments) {
    for (int64_t at : moments) {
      shell->selectedLevel = 0;
      shell->MoveTo(c.screen);
      Advance(c.enterMs);
      if (c.action) c.action();
      Advance(at);
      LeaveAndCheck(std::string(c.what) + " + " + std::to_string(at) + " ms");
    }
  }

  CampaignScreen* Game() { return dynamic_cast<CampaignScreen*>(shell->CurrentScreenObject()); }
};

TEST_F(LeavingScreens, MainMenu) {
  // The slide in, the buttons' fades, the panel's own animation.
  Sweep({"entry", ScreenId::MainMenu, nullptr, 0}, {0, 400, 1100, 1900, 2600, 3500});
  // Closing the panel and sliding it away, and opening a page.
  Sweep({"leaving for the list", ScreenId::MainMenu, [this] { TapNamed("btn3"); }, 3100}, {0, 500, 1200});
  Sweep({"opening a page", ScreenId::MainMenu, [this] { TapNamed("btn5"); }, 3100}, {0, 700, 1300});
}

TEST_F(LeavingScreens, LevelSelect) {
  Sweep({"entry", ScreenId::LevelSelect, nullptr, 0}, {0, 500, 1200});
  Sweep({"back", ScreenId::LevelSelect, [this] { Back(); }, 1100}, {0, 300});
  Sweep({"a level chosen", ScreenId::LevelSelect, [this] { TapNamed("lvlBtn_1"); }, 1100}, {0, 300});
}

TEST_F(LeavingScreens, Campaign) {
  // The badge's slide, the intro's run, the fade and the settling, then play.
  Sweep({"entry", ScreenId::Campaign, nullptr, 0}, {0, 500, 1100, 2500, 4200, 4700, 5500});
  // The first level is solved by one swipe along R: the roll, the completion call, the closing
  // animation and the next level's intro.
  Sweep({"solved", ScreenId::Campaign, [this] { shell->KeyDown(AppKey::DirR); }, 5200},
        {100, 600, 1200, 2300, 3000, 4500});
  Sweep({"quit", ScreenId::Campaign, [this] { Back(); }, 5200}, {0, 250});
}

}  // namespace
}  // namespace tirvo::testing
