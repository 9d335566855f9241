// The real game in a real X window: through the menus into the editor, a two-cell level built
// by mouse, proved by a test play and published, and the clipboard holding its code.
#include <gtest/gtest.h>

#include "smoke/SmokeSupport.h"

namespace tirvo::smoke {
namespace {

constexpr uint32_t TILE = 0xFFFFFF;
constexpr Point NOT_NOW_BUTTON{160, 364};
constexpr Point SIGN_IN_BUTTON{160, 314};
constexpr Point VEIL_PROBE{6, 560};          // under the sign-in window's veil
constexpr Point EDITOR_TILE{100, 440};       // the main menu's editor tile
constexpr Point EDITOR_TILE_FACE{60, 412};   // a plain part of it
constexpr Point LEVELS_FACE{100, 272};       // and of the "levels" button above it
constexpr Point CREATE_BUTTON{160, 304};     // the editor menu's red "create a level"
constexpr Point CARD_MENU_BUTTON{160, 424};  // and its white "play with a card"
constexpr Point NEXT_BUTTON{288, 38};
constexpr Point FACE_UP{160, 89};            // the first face button of the choices ring
constexpr Point CARD_BUTTON{160, 292};       // the publish panel's red card button
// Cells (3, 2) and (3, 3) where the stage puts them, and their facing arm toggles (R and L).
constexpr Point LEFT_CELL{161, 356}, LEFT_CELL_R{179.2, 366.5};
constexpr Point RIGHT_CELL{212.5, 386}, RIGHT_CELL_L{194.3, 375.5};

bool Red(uint32_t p) { return ((p >> 16) & 0xFF) > 0xC0 && ((p >> 8) & 0xFF) < 0x80; }
bool Dark(uint32_t p) { return ((p >> 16) & 0xFF) < 0x80; }
bool NearWhite(uint32_t p) { return ((p >> 16) & 0xFF) >= 0xF0 && ((p >> 8) & 0xFF) >= 0xF0 && (p & 0xFF) >= 0xF0; }

class EditorSmoke : public WindowTest {
 protected:
  EditorSmoke() : WindowTest("editor", {"xdotool", "import", "xclip"}) {}

  Picture Shot() { return Screenshot(m_Window, m_Shot); }
  uint32_t At(Point p) { return ViewPixel(Shot(), p); }
  void Key(const char* key) { SendKey(m_Window, key); }
  void Click(Point p) {
    ClickView(m_Window, ViewMap(Shot()), p);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }

  bool EditorMenuShows(const Picture& shot) {
    return !shot.IsEmpty() && Red(ViewPixel(shot, CREATE_BUTTON)) && NearWhite(ViewPixel(shot, CARD_MENU_BUTTON));
  }
  // The sign-in window over the veiled menu (the editor menu has red and white at the same places,
  // but on the bare ground).
  bool SignInShows(const Picture& shot) {
    return Red(ViewPixel(shot, SIGN_IN_BUTTON)) && ViewPixel(shot, NOT_NOW_BUTTON) == TILE &&
           ((ViewPixel(shot, VEIL_PROBE) >> 16) & 0xFF) < 0xB0;
  }
  bool EditorShows(const Picture& shot) {
    return !shot.IsEmpty() && NearWhite(ViewPixel(shot, NEXT_BUTTON)) && !Red(ViewPixel(shot, CREATE_BUTTON));
  }

  // From start-up to the editor's board: "not now" to the sign-in window, the editor tile until
  // the editor menu has come, then "create a level" until the board has.
  // `trail` gets a letter for each look: l loading or moving, s sign-in, m main menu, e editor
  // menu, b the board.
  bool OpenEditor(std::string& trail) {
    const auto end = Clock::now() + std::chrono::seconds(45);
    bool menuSeen = false;
    while (Clock::now() < end) {
      const Picture shot = Shot();
      if (shot.IsEmpty()) continue;
      if (menuSeen) {
        trail += EditorShows(shot) ? 'b' : EditorMenuShows(shot) ? 'e' : 'l';
        if (EditorShows(shot)) return true;
        if (EditorMenuShows(shot)) Click(CREATE_BUTTON);
        PollFor(std::chrono::milliseconds(2500), [&] { return EditorShows(Shot()); });
        continue;
      }
      if (EditorMenuShows(shot)) {
        trail += 'e';
        menuSeen = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));  // the menu's slide
        continue;
      }
      if (SignInShows(shot)) {
        trail += 's';
        Click(NOT_NOW_BUTTON);
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        continue;
      }
      // The tile only while the main menu rests, so a press during a slide hits nothing else.
      if (ViewPixel(shot, EDITOR_TILE_FACE) == TILE && ViewPixel(shot, LEVELS_FACE) == TILE) {
        trail += 'm';
        Click(EDITOR_TILE);
        PollFor(std::chrono::milliseconds(5000), [&] { return EditorMenuShows(Shot()); });
        continue;
      }
      trail += 'l';
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return false;
  }

  std::string m_Window;
};

TEST_F(EditorSmoke, ATwoCellLevelBuiltByMouseIsPublishedToTheClipboard) {
  GameProcess game({"--data-dir", m_Dir});
  ASSERT_GT(game.Pid(), 0);
  m_Window = FindWindow(game.Pid());
  ASSERT_FALSE(m_Window.empty()) << "no window appeared";
  std::string trail;
  ASSERT_TRUE(OpenEditor(trail)) << "the editor never showed: " << trail;
  std::this_thread::sleep_for(std::chrono::milliseconds(3500));  // the cells fade in

  // Step 1: a bar from (3, 2) to (3, 3).
  Click(LEFT_CELL);
  Click(LEFT_CELL_R);
  Click(RIGHT_CELL);
  Click(RIGHT_CELL_L);
  ASSERT_TRUE(Dark(At({157, 359}))) << "no block drawn on the left cell";
  // Steps 2 and 3: the start on the left cell's top, the goal on the right cell's.
  Click(NEXT_BUTTON);
  Click(LEFT_CELL);
  Click(FACE_UP);
  Click(NEXT_BUTTON);
  Click(RIGHT_CELL);
  Click(FACE_UP);
  Click(NEXT_BUTTON);
  // Step 4: the name box has the focus; Enter leaves it as it is.
  Key("Return");
  // Step 5: the intro, then one swipe R by its hex key.
  ASSERT_TRUE(PollFor(std::chrono::seconds(15), [&] { return PlayHasBegun(Shot()); })) << "the test play never began";
  Key("d");
  ASSERT_TRUE(PollFor(std::chrono::seconds(10), [&] { return Red(At(CARD_BUTTON)); })) << "never published";

  const std::string code = Shell("xclip -o -selection clipboard");
  ASSERT_FALSE(code.empty()) << "nothing on the clipboard";
  const std::string decoded = Shell(std::string(TIRVO_BINARY) + " level decode '" + code + "'");
  EXPECT_EQ(decoded.substr(0, decoded.find('\n')), "23U33U14A=13!") << decoded;

  kill(game.Pid(), SIGTERM);
  auto status = game.WaitExit(std::chrono::seconds(5));
  ASSERT_TRUE(status && WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 0);
}

}  // namespace
}  // namespace tirvo::smoke
