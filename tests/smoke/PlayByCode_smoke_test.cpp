// The real game in a real X window: through the menus to the play-by-code screen, a level code
// typed into the code field and Enter, the shared level played, and back out by the back key.
#include <gtest/gtest.h>

#include "codes/LevelCode.h"
#include "smoke/SmokeSupport.h"

namespace tirvo::smoke {
namespace {

constexpr Point EDITOR_BUTTON{100, 440};  // the main menu's "editor" button
constexpr Point SIGN_IN_BUTTON{160, 314};
constexpr Point NOT_NOW_BUTTON{160, 364};
// The editor menu's three pills (create in red) and the play-by-code screen's field and button.
constexpr Point CREATE_BUTTON{160, 304}, CODE_BUTTON{160, 364}, CARD_BUTTON{160, 424};
constexpr Point CODE_FIELD{160, 259}, CODE_WELL_EDGE{48, 259}, PLAY_BUTTON{160, 356};
constexpr uint32_t TILE = 0xFFFFFF, WELL = 0xEFEEEE;

bool Red(uint32_t p) { return ((p >> 16) & 0xFF) > 0xC0 && ((p >> 8) & 0xFF) < 0x80 && (p & 0xFF) < 0x80; }

bool SignInShows(const Picture& shot) {
  return Red(ViewPixel(shot, SIGN_IN_BUTTON)) && ViewPixel(shot, NOT_NOW_BUTTON) == TILE &&
         ViewPixel(shot, CARD_BUTTON) != TILE;
}
bool EditorMenuShows(const Picture& shot) {
  return !shot.IsEmpty() && Red(ViewPixel(shot, CREATE_BUTTON)) && ViewPixel(shot, CODE_BUTTON) == TILE &&
         ViewPixel(shot, CARD_BUTTON) == TILE;
}
bool CodeBoxShows(const Picture& shot) {
  return !shot.IsEmpty() && Red(ViewPixel(shot, PLAY_BUTTON)) && ViewPixel(shot, CODE_WELL_EDGE) == WELL;
}

class PlayByCodeSmoke : public WindowTest {
 protected:
  PlayByCodeSmoke() : WindowTest("code") {}

  Picture Shot(const std::string& window) { return Screenshot(window, m_Shot); }
  void Click(const std::string& window, Point view) { ClickView(window, ViewMap(Shot(window)), view); }
  bool Await(const std::string& window, bool (*shows)(const Picture&), int seconds = 10) {
    return PollFor(std::chrono::seconds(seconds), [&] { return shows(Shot(window)); });
  }

  // Clicks the main menu's editor button until the editor menu shows, saying "not now" to the
  // sign-in window on the way.
  bool OpenEditorMenu(const std::string& window) {
    const auto end = Clock::now() + std::chrono::seconds(25);
    while (Clock::now() < end) {
      const Picture shot = Shot(window);
      if (EditorMenuShows(shot)) return true;
      if (shot.IsEmpty()) continue;
      if (SignInShows(shot)) {
        Click(window, NOT_NOW_BUTTON);
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        continue;
      }
      Click(window, EDITOR_BUTTON);
      if (PollFor(std::chrono::milliseconds(2500), [&] { return EditorMenuShows(Shot(window)); })) return true;
    }
    return false;
  }

};

TEST_F(PlayByCodeSmoke, ATypedCodeAndEnterPlayTheLevelAndTheBackKeyLeadsOut) {
  GameProcess game({"--data-dir", m_Dir});
  ASSERT_GT(game.Pid(), 0);
  const std::string window = FindWindow(game.Pid());
  ASSERT_FALSE(window.empty()) << "no window appeared";
  ASSERT_TRUE(OpenEditorMenu(window)) << "the editor menu never showed";
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));  // its slide ends
  Click(window, CODE_BUTTON);
  ASSERT_TRUE(Await(window, CodeBoxShows)) << "the code box never showed";
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));

  // Typed, not pasted: the hex letters and digits in it must reach the field and nothing else.
  Click(window, CODE_FIELD);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const std::string code = encode("03B04R5;2;SP1Cpt>1Zb>9!robin");
  Shell("xdotool type --delay 20 --window " + window + " 'tirvo://" + code + "'");
  SendKey(window, "Return");
  EXPECT_TRUE(PollFor(std::chrono::seconds(5), [&] { return !CodeBoxShows(Shot(window)); })) << "the code was not read";
  EXPECT_TRUE(PollFor(std::chrono::seconds(12), [&] { return PlayHasBegun(Shot(window)); })) << "the level never began";

  SendKey(window, "Escape");  // to the editor menu, from the left
  EXPECT_TRUE(Await(window, EditorMenuShows)) << "never back on the editor menu";
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  SendKey(window, "Escape");  // to the main menu
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  SendKey(window, "Escape");  // and out
  auto status = game.WaitExit(std::chrono::seconds(8));
  if (!status) {
    kill(game.Pid(), SIGTERM);
    status = game.WaitExit(std::chrono::seconds(5));
  }
  ASSERT_TRUE(status && WIFEXITED(*status)) << "the game did not end cleanly";
  EXPECT_EQ(WEXITSTATUS(*status), 0);
}

}  // namespace
}  // namespace tirvo::smoke
