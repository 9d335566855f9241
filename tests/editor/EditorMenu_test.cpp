// Editor menu scenarios: where its menu comes from, the four ways out and the back key.
#include "shell/ShellFixture.h"

#include "editor/EditorMenuScreen.h"

namespace tirvo::testing {
namespace {

class EditorMenu : public ShellFixture {
 protected:
  // Null while another screen is current, so a test can also use it to check that the editor menu
  // is showing.
  EditorMenuScreen* Screen() { return dynamic_cast<EditorMenuScreen*>(shell->CurrentScreenObject()); }
  double MenuX() { return Find("editorMenu")->X(); }
};

TEST_F(EditorMenu, SlidesInFromTheRightFromTheMainMenuAndFromTheLeftWhenComingBack) {
  StartToMenu();
  const struct {
    ScreenId from;
    double startX;
  } cases[] = {{ScreenId::MainMenu, EDITOR_MENU_AUTHORED_X},
               {ScreenId::Editor, EDITOR_MENU_LEFT_X},
               {ScreenId::PlayByCode, EDITOR_MENU_LEFT_X},
               {ScreenId::CardReader, EDITOR_MENU_LEFT_X}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.from));
    shell->MoveTo(c.from);
    // The starting side depends on the screen being left, so each case goes to that screen first.
    // The position is read before the clock advances, while the menu is still where it enters.
    shell->MoveTo(ScreenId::EditorMenu);
    ASSERT_TRUE(Screen());
    EXPECT_EQ(MenuX(), c.startX);
    EXPECT_EQ(Find("quitBtn")->Alpha(), 0);
    // The fade is shorter than the slide: after 500 ms the button is fully in while the menu still
    // moves, and after 1000 ms the menu rests at the centre.
    Advance(500);
    EXPECT_EQ(Find("quitBtn")->Alpha(), 1);
    EXPECT_NE(MenuX(), EDITOR_MENU_CENTRE_X);
    Advance(500);
    EXPECT_EQ(MenuX(), EDITOR_MENU_CENTRE_X);
  }
}

TEST_F(EditorMenu, EachWayOutSlidesTheMenuAwayThenMoves) {
  const struct {
    const char* pressed;  // a control's name, or "back" for the back key
    ScreenId to;
    bool leftward;
  } cases[] = {{"createLevelBtn", ScreenId::Editor, true},
               {"playWithCodeBtn", ScreenId::PlayByCode, true},
               {"playWithCardBtn", ScreenId::CardReader, true},
               {"quitBtn", ScreenId::MainMenu, false},
               {"back", ScreenId::MainMenu, false}};
  StartToMenu();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pressed);
    shell->MoveTo(ScreenId::EditorMenu);
    // Lets the entry slide finish, so that the direction of the way out can be judged against the
    // centre.
    Advance(1000);
    // Played sounds add up over the cases, so each case compares with its own count from before
    // the press.
    const size_t closes = Played(SoundId::Close).size();
    const std::string pressed = c.pressed;
    if (pressed == "back") Back();
    else TapNamed(pressed);
    EXPECT_FALSE(Screen()->Live());
    // Nothing more answers while the menu slides away: one sound, one move.
    TapNamed("playWithCodeBtn");
    Back();
    // The screen must still be the editor menu at 400 ms and the next one at 550 ms, so the move
    // falls between the two. A change to the slide's length has to keep to that window or adjust
    // both waits.
    Advance(400);
    ASSERT_EQ(shell->CurrentScreen(), ScreenId::EditorMenu) << "moved before the slide ended";
    EXPECT_EQ(MenuX() < EDITOR_MENU_CENTRE_X, c.leftward);
    EXPECT_LT(Find("quitBtn")->Alpha(), 0.5);
    EXPECT_EQ(Played(SoundId::Close).size(), closes + 1);
    Advance(150);
    EXPECT_EQ(shell->CurrentScreen(), c.to);
    if (c.to == ScreenId::MainMenu) {
      EXPECT_LT(Find("menu")->X(), 0) << "the main menu's panel comes from the left";
    }
  }
  // The back key on this menu leads to the main menu and must not ask the app to quit, even when
  // pressed again during the slide.
  EXPECT_FALSE(shell->WantsQuit());
}

}  // namespace
}  // namespace tirvo::testing
