// Every screen by keys alone: the focus ring's order and presses on the main menu, a page and the
// level list, the pointer hiding it, dialogs keeping it, and what it costs the frame.
#include "shell/MenuFixture.h"

#include <algorithm>
#include <cmath>

#include "art/FocusRingArt.h"
#include "art/LevelSelectArt.h"
#include "engine/BuiltinLevels.h"
#include "engine/Direction.h"
#include "engine/SwipeSolver.h"
#include "platform/FocusChain.h"
#include "platform/TextField.h"
#include "shell/LevelSelectScreen.h"
#include "shell/PlayerPrefs.h"

namespace tirvo::testing {
namespace {

class KeyFocusTest : public MenuFixture {
 protected:
  void Key(AppKey key) { shell->KeyDown(key); }
  std::string FocusedName() {
    DisplayObject* focused = shell->Focus().Focused();
    return focused ? focused->Name() : "";
  }
  bool RingShown() { return shell->Focus().RingShown(); }
  // Where the ring is drawn, in view units.
  Rect RingBounds() { return StageBounds(*shell->Focus().Ring()); }

  // The contrast in the composed frame between the ring's line and the ground just outside it,
  // left of the focused control's middle.
  double RingContrast() {
    const Rect control = StageBounds(*shell->Focus().Focused());
    const double scale = shell->Frame().Width() / double(APP_VIEW_W);
    const int y = static_cast<int>((control.y + control.height / 2) * scale);
    const double lineLeft = control.x - FOCUS_RING_GAP - FOCUS_RING_LINE;
    // The darkest pixel across the line, against the ground two units further out.
    double line = 1;
    for (int x = static_cast<int>(lineLeft * scale); x <= static_cast<int>((control.x - FOCUS_RING_GAP) * scale); ++x)
      line = std::min(line, Luminance(shell->Frame().Pixel(x, y)));
    const double ground = Luminance(shell->Frame().Pixel(static_cast<int>((lineLeft - 2) * scale), y));
    return (std::max(line, ground) + 0.05) / (std::min(line, ground) + 0.05);
  }
  static double Luminance(uint32_t c) {
    auto channel = [c](int shift) {
      const double v = ((c >> shift) & 0xFF) / 255.0;
      return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(16) + 0.7152 * channel(8) + 0.0722 * channel(0);
  }

  // A fresh run with the first `completed` levels solved, on the level list at rest.
  void StartOnList(int completed) {
    std::vector<double> scores(AppShell::SCORE_ENTRIES, 0.0);
    for (int i = 0; i < completed; ++i) scores[i] = 1;
    Prefill(AppShell::LEVEL_STORE, AppShell::LEVEL_FIELD, prefs::FormatScoreList(scores));
    OpenMenu();
    shell->MoveTo(ScreenId::LevelSelect);
    Advance(1200);
    ASSERT_EQ(shell->CurrentScreen(), ScreenId::LevelSelect);
  }
};

TEST_F(KeyFocusTest, MainMenuInReadingOrderAndByArrows) {
  OpenMenu();
  EXPECT_FALSE(RingShown());
  // Tab and Shift+Tab go round the five buttons in reading order (the promotional button is out
  // of view).
  const char* order[] = {"btn3", "btn2", "btn4", "btn6", "btn5"};
  for (const char* name : order) {
    Key(AppKey::Tab);
    EXPECT_EQ(FocusedName(), name);
    EXPECT_TRUE(RingShown());
  }
  Key(AppKey::Tab);
  EXPECT_EQ(FocusedName(), "btn3") << "Tab wraps round";
  Key(AppKey::ShiftTab);
  EXPECT_EQ(FocusedName(), "btn5");

  // The arrows go to the nearest button that way; with none there the ring stays.
  struct Step {
    AppKey key;
    const char* to;
  } steps[] = {{AppKey::Up, "btn4"},    {AppKey::Left, "btn2"}, {AppKey::Left, "btn2"}, {AppKey::Up, "btn3"},
               {AppKey::Up, "btn3"},    {AppKey::Down, "btn2"}, {AppKey::Down, "btn6"}, {AppKey::Right, "btn5"},
               {AppKey::Left, "btn6"}};
  for (const Step& s : steps) {
    Key(s.key);
    EXPECT_EQ(FocusedName(), s.to) << "after key " << static_cast<int>(s.key);
  }
  // The ring sits round the focused button and reads on the panel.
  const Rect ring = RingBounds(), button = StageBounds(*Find("btn6"));
  EXPECT_LT(ring.x, button.x);
  EXPECT_GT(ring.x + ring.width, button.x + button.width);
  Advance(FRAME_MS);
  EXPECT_GE(RingContrast(), 3.0);

  // Enter presses it as a tap would: the close click, then the level list.
  Key(AppKey::Up);
  Key(AppKey::Up);
  ASSERT_EQ(FocusedName(), "btn3");
  const size_t closes = Played(SoundId::Close).size();
  Key(AppKey::Enter);
  EXPECT_EQ(Played(SoundId::Close).size(), closes + 1);
  Advance(LEAVING_MS);
  EXPECT_EQ(shell->CurrentScreen(), ScreenId::LevelSelect);
  EXPECT_FALSE(RingShown()) << "the ring goes with the screen";
  EXPECT_EQ(shell->Focus().Focused(), nullptr);
}

TEST_F(KeyFocusTest, SpacePressesTooAndTheGuardsOfATapHold) {
  StartToMenu();
  // While the buttons fade in a tap does nothing; the key press is the same tap.
  Advance(1200);
  Key(AppKey::Tab);
  Key(AppKey::Space);
  EXPECT_FALSE(Menu().PageOpen());
  Advance(MenuFixture::OPENING_MS);
  EXPECT_EQ(shell->CurrentScreen(), ScreenId::MainMenu);
  // Enter and Space with no ring showing press nothing.
  shell->Focus().HideRing();
  Key(AppKey::Enter);
  Key(AppKey::Space);
  Advance(LEAVING_MS);
  EXPECT_EQ(shell->CurrentScreen(), ScreenId::MainMenu);
  for (int i = 0; i < 5 && FocusedName() != "btn2"; ++i) Key(AppKey::Tab);
  Key(AppKey::Space);
  Advance(LEAVING_MS);
  EXPECT_EQ(shell->CurrentScreen(), ScreenId::RandomMode);
}

TEST_F(KeyFocusTest, SettingsPageByKeysOnly) {
  OpenMenu();
  for (int i = 0; i < 5 && FocusedName() != "btn5"; ++i) Key(AppKey::Tab);
  Key(AppKey::Enter);
  Advance(1000 + 600);
  ASSERT_TRUE(Menu().PageOpen());
  // The menu's buttons have faded away beneath the page: only its three controls are stops.
  const char* order[] = {"soundBtn", "fxBtn", "closeBtn", "soundBtn"};
  for (const char* name : order) {
    Key(AppKey::Tab);
    EXPECT_EQ(FocusedName(), name);
  }
  Key(AppKey::Enter);
  EXPECT_EQ(shell->sndSituation, "false");
  Key(AppKey::Down);
  Key(AppKey::Space);
  EXPECT_EQ(shell->fxSituation, "false");
  Key(AppKey::Down);
  ASSERT_EQ(FocusedName(), "closeBtn");
  Key(AppKey::Enter);
  EXPECT_FALSE(Menu().PageOpen());
  EXPECT_NE(StoredPrefs().find("false"), std::string::npos);
  Advance(MenuFixture::OPENING_MS);
  // Once faded out, the page's controls are no stops any more.
  Key(AppKey::Tab);
  EXPECT_EQ(FocusedName(), "btn3");
}

TEST_F(KeyFocusTest, LevelListScrollsToTheFocusedLevelAndStartsIt) {
  StartOnList(30);
  auto* list = dynamic_cast<LevelSelectScreen*>(shell->CurrentScreenObject());
  ASSERT_TRUE(list);
  Key(AppKey::Tab);
  EXPECT_EQ(FocusedName(), list->Art().quitBtn2->Name()) << "the header comes first";
  Key(AppKey::Tab);
  EXPECT_EQ(shell->Focus().Focused(), list->Art().lvlBtn[1].get());
  Advance(FRAME_MS);
  EXPECT_GE(RingContrast(), 3.0) << "on the game's ground";
  // Down the first column to the last open level (31, the next to play); locked levels are no stops.
  for (int i = 0; i < 12; ++i) Key(AppKey::Down);
  ASSERT_EQ(shell->Focus().Focused(), list->Art().lvlBtn[31].get());
  const Rect shown = StageBounds(*list->Art().lvlBtn[31]);
  EXPECT_GE(shown.y, LEVEL_HEADER_H) << "scrolled so the level shows whole";
  EXPECT_LE(shown.y + shown.height, double(APP_VIEW_H));
  EXPECT_GT(list->Scroll()->Position().y, 0);
  // The ring is where the level is now.
  EXPECT_NEAR(RingBounds().y + RingBounds().height / 2, shown.y + shown.height / 2, 1);
  // Back up to level 1: the list follows.
  for (int i = 0; i < 10; ++i) Key(AppKey::Up);
  ASSERT_EQ(shell->Focus().Focused(), list->Art().lvlBtn[1].get());
  EXPECT_GE(StageBounds(*list->Art().lvlBtn[1]).y, LEVEL_HEADER_H);
  Key(AppKey::Right);
  Key(AppKey::Right);
  ASSERT_EQ(shell->Focus().Focused(), list->Art().lvlBtn[3].get());
  Key(AppKey::Enter);
  Advance(2000);
  EXPECT_EQ(shell->CurrentScreen(), ScreenId::Campaign);
  EXPECT_EQ(shell->selectedLevel, 2u);
}

TEST_F(KeyFocusTest, ThePointerHidesTheRingAndTabBringsItBackInPlace) {
  OpenMenu();
  Key(AppKey::Tab);
  Key(AppKey::Tab);
  ASSERT_EQ(FocusedName(), "btn2");
  shell->PointerHover();
  EXPECT_FALSE(RingShown());
  Key(AppKey::Enter);  // no ring, nothing pressed
  Advance(LEAVING_MS);
  EXPECT_EQ(shell->CurrentScreen(), ScreenId::MainMenu);
  Key(AppKey::Tab);
  EXPECT_TRUE(RingShown());
  EXPECT_EQ(FocusedName(), "btn2") << "back where it was, not one on";
  Tap(5, 5);
  EXPECT_FALSE(RingShown());
  Key(AppKey::Tab);
  ASSERT_TRUE(RingShown());
  shell->Wheel(0, -1, 160, 300);
  EXPECT_FALSE(RingShown()) << "the wheel is mouse use too";
  Key(AppKey::Down);
  EXPECT_EQ(FocusedName(), "btn2");
}

TEST_F(KeyFocusTest, ADialogKeepsTheFocusToItself) {
  OpenMenu();
  Key(AppKey::Tab);
  ASSERT_EQ(FocusedName(), "btn3");
  shell->showWarning();
  Advance(FRAME_MS);
  EXPECT_FALSE(RingShown()) << "the menu beneath is out of reach";
  for (AppKey key : {AppKey::Tab, AppKey::Tab, AppKey::ShiftTab, AppKey::Down, AppKey::Up, AppKey::Left}) {
    Key(key);
    EXPECT_EQ(FocusedName(), "okBtn");
  }
  Advance(FRAME_MS);
  EXPECT_GE(RingContrast(), 3.0) << "on the dialog";
  Key(AppKey::Enter);
  EXPECT_FALSE(shell->WarningShown());
  Advance(FRAME_MS);
  EXPECT_FALSE(RingShown());
  Key(AppKey::Tab);
  EXPECT_EQ(FocusedName(), "btn3");
}

TEST_F(KeyFocusTest, RingCostsOnlyItsOwnRectangles) {
  shell.reset();
  Create();
  shell->reducedMotion = true;
  OpenMenu();
  Advance(1000);
  Key(AppKey::Tab);
  Advance(FRAME_MS);
  shell->TakeDamage();
  Advance(10 * FRAME_MS);
  EXPECT_TRUE(shell->TakeDamage().Empty()) << "nothing redrawn while nothing changes";

  const Rect before = RingBounds();
  Key(AppKey::Tab);
  Advance(FRAME_MS);
  const Rect after = RingBounds();
  const double scale = shell->Frame().Width() / double(APP_VIEW_W);
  const Rect both = before.Union(after);
  const IntRect d = shell->TakeDamage().Bounds();
  ASSERT_FALSE(d.Empty());
  constexpr int MARGIN = 2;
  EXPECT_GE(d.x, both.x * scale - MARGIN);
  EXPECT_GE(d.y, both.y * scale - MARGIN);
  EXPECT_LE(d.x + d.width, (both.x + both.width) * scale + MARGIN);
  EXPECT_LE(d.y + d.height, (both.y + both.height) * scale + MARGIN);

  shell->PointerMove(5, 5);
  Advance(FRAME_MS);
  const IntRect gone = shell->TakeDamage().Bounds();
  EXPECT_FALSE(gone.Empty());
  EXPECT_LE(gone.width, (after.width * scale) + 2 * MARGIN);
}

TEST_F(KeyFocusTest, HexKeysStillRollWhileTheRingShowsInALevel) {
  StartToMenu();
  shell->selectedLevel = 0;
  shell->MoveTo(ScreenId::Campaign);
  for (int i = 0; i < 300 && !shell->sw->FrameLoopRunning(); ++i) Advance(FRAME_MS);
  ASSERT_TRUE(shell->sw->FrameLoopRunning());
  Key(AppKey::Tab);
  ASSERT_TRUE(RingShown());
  auto solution = SwipeSolver().Solve(BuiltinLevels().at(0));
  ASSERT_TRUE(solution && !solution->path.empty());
  const Point rest = shell->sw->CubeStagePosition();
  Key(static_cast<AppKey>(static_cast<int>(AppKey::DirF) + DirFromLetter(solution->path.substr(0, 1))));
  Advance(1000);
  const Point moved = shell->sw->CubeStagePosition();
  EXPECT_TRUE(moved.x != rest.x || moved.y != rest.y);
  EXPECT_EQ(shell->CurrentScreen(), ScreenId::Campaign);
}

TEST_F(KeyFocusTest, ATextFieldIsAStopThatTakesTheTypingUntilTabLeavesIt) {
  OpenMenu();
  auto field = std::make_shared<TextField>("", TextStyle{}, 200);
  field->SetEditable(true);
  field->SetName("entryTxt");
  field->SetPosition(60, 20);
  shell->OverlayLayer().AddChild(field);
  Key(AppKey::Tab);
  ASSERT_EQ(FocusedName(), "entryTxt") << "at the top, so first";
  EXPECT_TRUE(shell->WantsTextInput());
  shell->TextInput("q");
  Key(AppKey::DirL);  // typed, not a key of its own
  Key(AppKey::Space);
  EXPECT_EQ(field->Text(), "q");
  Key(AppKey::Tab);
  EXPECT_EQ(FocusedName(), "btn3");
  EXPECT_FALSE(shell->WantsTextInput());
  Key(AppKey::ShiftTab);
  EXPECT_TRUE(field->Focused());
}

}  // namespace
}  // namespace tirvo::testing
