// Helpers of the main menu's scenario tests: fresh starts for table cases, the menu screen, its pages.
#pragma once

#include <filesystem>

#include "shell/MainMenuScreen.h"
#include "shell/ShellFixture.h"

namespace tirvo::testing {

class MenuFixture : public ShellFixture {
 protected:
  // Panel slide (1 s) and the last button's fade (1.5 s delay + 0.5 s): taps are live after 3 s.
  static constexpr int64_t OPENING_MS = 3000;
  // Closing the panel (1 s) then sliding it away (0.5 s).
  static constexpr int64_t LEAVING_MS = 1600;

  // A first start on an empty database, for each case of a table.
  void Fresh() {
    shell.reset();
    recording.reset();
    sqlite.reset();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(DatabasePath().string() + suffix);
    sound = QuietSoundDevice();
    now = 0;
  }

  MainMenuScreen& Menu() {
    auto* menu = dynamic_cast<MainMenuScreen*>(shell->CurrentScreenObject());
    EXPECT_NE(menu, nullptr);
    return *menu;
  }

  void OpenMenu() {
    StartToMenu();
    Advance(OPENING_MS + 100);
    ASSERT_TRUE(Menu().MenuTapsLive());
  }

  void OpenPage(const std::string& button) {
    TapNamed(button);
    Advance(1000 + 600);
    ASSERT_TRUE(Menu().PageOpen());
  }

  bool Shown(const std::string& name) {
    DisplayObjectPtr object = Find(name);
    return object && object->Visible();
  }

  std::string StoredPrefs() { return Stored(AppShell::USER_STORE, AppShell::USER_FIELD).value_or(""); }
};

}  // namespace tirvo::testing
