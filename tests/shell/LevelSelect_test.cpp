// Level select scenarios: the unlock rule, taps during motion, the kept scroll position, the rate prompt.
#include "shell/ShellFixture.h"

#include "art/LevelSelectArt.h"
#include "platform/Config.h"
#include "shell/LevelSelectScreen.h"
#include "shell/PlayerPrefs.h"

namespace tirvo::testing {
namespace {

// Probes that succeed, answered only when the test lets them through.
class ScriptedWeb final : public WebService {
 public:
  // The queued event and the returned number are the same request, so the caller can match the
  // answer when it is delivered later through TakeEvents.
  int Probe(const std::string& url) override {
    probes.push_back(url);
    m_Pending.push_back({m_Next, WebEvent::Kind::Probe, true, {}});
    return m_Next++;
  }
  // Text requests share the numbering with probes but are answered as failed, with no content.
  int RequestText(const std::string&) override {
    m_Pending.push_back({m_Next, WebEvent::Kind::Text, false, {}});
    return m_Next++;
  }
  // Drops an answer that has not been taken yet; a number that is not pending changes nothing.
  void Cancel(int request) override {
    std::erase_if(m_Pending, [&](const WebEvent& e) { return e.request == request; });
  }
  void OpenExternal(const std::string& url) override { opened.push_back(url); }
  // The swap empties the queue, so each answer is delivered once. While hold is set nothing is
  // handed out and the answers pile up until it is cleared.
  std::vector<WebEvent> TakeEvents() override {
    std::vector<WebEvent> out;
    if (!hold) out.swap(m_Pending);
    return out;
  }
  bool hold = false;
  std::vector<std::string> probes;
  std::vector<std::string> opened;

 private:
  std::vector<WebEvent> m_Pending;
  int m_Next = 1;
};

class LevelSelect : public ShellFixture {
 protected:
  // A fresh run with the first `completed` levels solved, on the level select screen at rest
  // (with no rate prompt unless a threshold is given).
  void StartOnList(int completed, double rate = LevelSelectScreen::RATE_NEVER) {
    // Tests call this once per case. The former shell goes first, and both stores and the web
    // override are in place before StartToMenu brings up the next shell, which starts from them.
    shell.reset();
    std::vector<double> scores(AppShell::SCORE_ENTRIES, 0.0);
    // Entry 0 belongs to level 1: with 7 completed, entries 0 to 6 become 1 and the rest stay 0.
    for (int i = 0; i < completed; ++i) scores[i] = 1;
    Prefill(AppShell::LEVEL_STORE, AppShell::LEVEL_FIELD, prefs::FormatScoreList(scores));
    prefs::PlayerPrefRecord pref;
    pref.rateSituation = rate;
    Prefill(AppShell::USER_STORE, AppShell::USER_FIELD, prefs::FormatPlayerPref(pref));
    webOverride = &scripted;
    StartToMenu();
    EnterList();
  }
  // The main menu probes for its own reasons; only the list's probes are kept.
  void EnterList() {
    // Cleared before the move, because the list may probe as soon as it is entered.
    scripted.probes.clear();
    shell->MoveTo(ScreenId::LevelSelect);
    Advance(1200);
  }
  LevelSelectScreen* List() { return dynamic_cast<LevelSelectScreen*>(shell->CurrentScreenObject()); }

  // Drags the list upward by `distance` quickly enough to leave it gliding.
  void Fling(double distance) {
    // Fling(200) moves 40 units every 10 ms, from 450 up to 250. No time passes between the last
    // move and the release, so the list is let go at full speed.
    shell->PointerDown(160, 450);
    for (int i = 1; i <= 5; ++i) {
      Advance(10);
      shell->PointerMove(160, 450 - distance * i / 5);
    }
    shell->PointerUp(160, 450 - distance);
  }
  void WaitForRest() {
    // Waits for the bar to fade and not merely for the motion to end, since a tap after a drag
    // counts only then. The bound of 200 frames keeps a list that never rests from hanging the
    // test.
    for (int i = 0; i < 200 && !List()->Scroll()->BarFadedOut(); ++i) Advance(FRAME_MS);
  }
  // A tappable button that shows inside the list's window.
  int VisibleLevel() {
    // Gives the lowest-numbered enabled level whose origin lies between 180 and 500 on the stage,
    // or 0 if there is none. The answer holds only for the current scroll position, so it must be
    // asked for again after the list has moved.
    for (int n = 1; n <= LEVEL_BUTTON_COUNT; ++n) {
      const ButtonPtr& b = List()->Art().lvlBtn[n];
      const double y = b->LocalToStage({0, 0}).y;
      if (b->Enabled() && y > 180 && y < 500) return n;
    }
    return 0;
  }

  // One object serves every shell a test creates, so what it recorded outlasts StartOnList;
  // EnterList clears the probes, but opened has to be cleared by the test.
  ScriptedWeb scripted;
};

TEST_F(LevelSelect, UnlockRuleHighlightAndTotal) {
  struct Case {
    int completed;
    const char* total;
    int highlighted;  // the level the highlight sits on
  };
  for (const Case c : {Case{0, "0/120", 1}, Case{7, "7/120", 8}, Case{120, "120/120", 1}}) {
    SCOPED_TRACE(c.completed);
    StartOnList(c.completed);
    ASSERT_TRUE(List());
    const LevelSelectArt& art = List()->Art();
    // One level beyond the completed ones is open: 7 completed open 8. With all 120 completed
    // there is no further one, hence the cap, and the highlight returns to level 1.
    const int open = std::min(c.completed + 1, 120);
    for (int n = 1; n <= 120; ++n) {
      ASSERT_EQ(art.lvlBtn[n]->Enabled(), n <= open) << n;
      ASSERT_EQ(art.lvlBtn[n]->CurrentFrame(), n <= open ? n : LEVEL_LOCKED_LOOK) << n;
    }
    const Point at = LevelButtonCentre(c.highlighted);
    EXPECT_EQ(art.fakeBg->X(), at.x);
    EXPECT_EQ(art.fakeBg->Y(), at.y);
    EXPECT_EQ(art.totalTxt->Text(), c.total);
    EXPECT_EQ(shell->totalScore, unsigned(c.completed));
    EXPECT_EQ(art.levelMenu->X(), 0);
  }
  // A locked button takes no tap.
  StartOnList(7);
  // With 7 completed, level 8 is the last open one, so 9 is the first locked. The 700 ms that
  // follow are longer than the 600 ms a successful choice takes to change screens.
  TapNamed("lvlBtn_9");
  Advance(700);
  EXPECT_EQ(shell->CurrentScreen(), ScreenId::LevelSelect);
  EXPECT_TRUE(Played(SoundId::Selected).empty());
}

TEST_F(LevelSelect, TapCountsOnlyOnceTheListRestsAndItsBarHasGone) {
  StartOnList(120);
  Fling(200);
  const int n = VisibleLevel();
  ASSERT_GT(n, 0);
  ASSERT_TRUE(List()->Scroll()->IsMoving());
  TapNamed("lvlBtn_" + std::to_string(n));  // catches the glide: ignored
  // Still, but the bar is still fading.
  for (int i = 0; i < 100 && List()->Scroll()->IsMoving(); ++i) Advance(FRAME_MS);
  // Without this the second tap could fall after the fade, where it would rightly count, and the
  // test would fail for the wrong reason.
  ASSERT_FALSE(List()->Scroll()->BarFadedOut());
  const int m = VisibleLevel();
  TapNamed("lvlBtn_" + std::to_string(m));
  Advance(FRAME_MS);
  EXPECT_TRUE(Played(SoundId::Selected).empty());

  WaitForRest();
  const int k = VisibleLevel();
  TapNamed("lvlBtn_" + std::to_string(k));
  EXPECT_EQ(Played(SoundId::Selected).size(), 1u);
  // Buttons count from 1 and selectedLevel from 0.
  EXPECT_EQ(shell->selectedLevel, unsigned(k - 1));
  // Further taps and the back key are off while the panel slides out to the left.
  Back();
  // At 400 ms the panel is partly out and the screen still the list; at 600 ms the level has taken
  // over. Had the back key been heard, its close sound would show in the last check.
  Advance(400);
  EXPECT_EQ(shell->CurrentScreen(), ScreenId::LevelSelect);
  EXPECT_LT(List()->Art().levelMenu->X(), -100);
  Advance(200);
  EXPECT_EQ(shell->CurrentScreen(), ScreenId::Campaign);
  EXPECT_TRUE(Played(SoundId::Close).empty());
}

TEST_F(LevelSelect, TheWheelScrollsARowANotchStopsAtBothEndsAndAClickAfterItCounts) {
  StartOnList(120);
  const ScrollView& list = *List()->Scroll();
  auto wheel = [&](double notches, Point at) {
    // Waits for the motion alone and not for the bar, so the tap at the end of this test shows
    // that wheel scrolling does not hold back a click as a drag does.
    shell->Wheel(0, notches, at.x, at.y);
    for (int i = 0; i < 100 && list.IsMoving(); ++i) Advance(FRAME_MS);
  };
  const Point overList{160, 300}, overHeader{160, 60};
  struct Case {
    double notches;
    Point at;
    double position;
  };
  // The cases build on each other, so their order matters: one row, then three more make four, the
  // header leaves it at four, ten notches back stop at 0, a thousand forward stop at the end, one
  // more stays there, and one back leaves it a row short.
  for (const Case c : {Case{-1, overList, LEVEL_ROW_H}, Case{-3, overList, 4 * LEVEL_ROW_H},
                       Case{-2, overHeader, 4 * LEVEL_ROW_H}, Case{10, overList, 0},
                       Case{-1000, overList, list.MaxPosition()}, Case{-1, overList, list.MaxPosition()},
                       Case{1, overList, list.MaxPosition() - LEVEL_ROW_H}}) {
    SCOPED_TRACE(::testing::Message() << c.notches << " at y " << c.at.y);
    wheel(c.notches, c.at);
    EXPECT_EQ(list.Position().y, c.position);
  }
  ASSERT_GT(list.MaxPosition(), 1000);
  const int n = VisibleLevel();
  TapNamed("lvlBtn_" + std::to_string(n));
  EXPECT_EQ(Played(SoundId::Selected).size(), 1u) << "a click straight after the wheel chooses";
  EXPECT_EQ(shell->selectedLevel, unsigned(n - 1));
}

TEST_F(LevelSelect, ScrollPositionComesBackFromTheMenuAndFromALevel) {
  StartOnList(120);
  EXPECT_EQ(List()->Scroll()->Position().y, 0) << "the first visit shows the top";
  Fling(300);
  WaitForRest();
  const double kept = List()->Scroll()->Position().y;
  // More than the 300 units dragged, so the glide has added to the position that is to be kept.
  ASSERT_GT(kept, 300);

  Back();
  EXPECT_EQ(Played(SoundId::Close).size(), 1u);
  Advance(600);
  ASSERT_EQ(shell->CurrentScreen(), ScreenId::MainMenu);
  // The position is kept in the shell, which outlives the list screen; the next list screen takes
  // it up from there.
  EXPECT_EQ(shell->lastScrollPosition.y, kept);
  EnterList();
  EXPECT_EQ(List()->Scroll()->Position().y, kept);

  const int n = VisibleLevel();
  TapNamed("lvlBtn_" + std::to_string(n));
  Advance(600);
  ASSERT_EQ(shell->CurrentScreen(), ScreenId::Campaign);
  Advance(6000);  // the intro, then play
  TapNamed("quitBtn");
  Advance(600);
  ASSERT_EQ(shell->CurrentScreen(), ScreenId::LevelSelect);
  EXPECT_EQ(List()->Scroll()->Position().y, kept);
  // 600 ms after the tap the new list is still sliding in, already at its kept scroll position;
  // the next second brings it to rest at 0.
  EXPECT_LT(List()->Art().levelMenu->X(), 0) << "the list comes in from the left";
  Advance(1000);
  EXPECT_EQ(List()->Art().levelMenu->X(), 0);
}

TEST_F(LevelSelect, RatePromptThresholds) {
  struct Case {
    int completed;
    double rate;
    bool offered;
  };
  // The prompt comes once the completed levels exceed the stored rate by 6: 5 gives 11 and 11
  // gives 17. A rate of 2000 cannot be reached with 120 levels.
  for (const Case c : {Case{10, 5, false}, Case{11, 5, true}, Case{16, 11, false}, Case{17, 11, true},
                       Case{120, 2000, false}}) {
    SCOPED_TRACE(::testing::Message() << c.completed << " at " << c.rate);
    StartOnList(c.completed, c.rate);
    // The dialog waits for a successful probe, and when no prompt is due the list does not probe
    // at all.
    EXPECT_EQ(scripted.probes.size(), c.offered ? 1u : 0u);
    EXPECT_EQ(List()->RateDialogShown(), c.offered);
    if (c.offered) {
      EXPECT_EQ(scripted.probes.back(), shell->probeUrl);
      EXPECT_TRUE(Find("yesBtn") && Find("maybeBtn") && Find("noBtn"));
    }
    scripted.probes.clear();
  }
}

TEST_F(LevelSelect, RateDialogAnswersAreStored) {
  struct Case {
    const char* button;
    double rate;
    bool opensStore;
  };
  // Putting it off stores 11, which by the thresholds above means the next prompt at 17 completed
  // levels. Both other answers store 2000 and so end the prompts; they differ only in opening the
  // store.
  for (const Case c : {Case{"maybeBtn", 11, false}, Case{"yesBtn", 2000, true}, Case{"noBtn", 2000, false}}) {
    SCOPED_TRACE(c.button);
    scripted.opened.clear();
    StartOnList(11, 5);
    ASSERT_TRUE(List()->RateDialogShown());
    // Modal: the back key leaves it up and the screen in place.
    Back();
    Advance(600);
    ASSERT_EQ(shell->CurrentScreen(), ScreenId::LevelSelect);
    TapNamed(c.button);
    EXPECT_FALSE(List()->RateDialogShown());
    EXPECT_EQ(Find("yesBtn"), nullptr);
    EXPECT_EQ(shell->rateSituation, c.rate);
    // Read back from the store as well as from the shell, since only the stored value carries the
    // answer into a later run.
    auto stored = prefs::ParsePlayerPref(Stored(AppShell::USER_STORE, AppShell::USER_FIELD).value_or(""));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->rateSituation, c.rate);
    EXPECT_EQ(scripted.opened.size(), c.opensStore ? 1u : 0u);
    if (c.opensStore) {
      EXPECT_EQ(scripted.opened[0], shell->storeUrl);
    }
  }
}

TEST_F(LevelSelect, LateProbeAnswerShowsNothingOffTheScreen) {
  // Set before the list is entered, so its probe is still unanswered when the screen is left. 20
  // completed at a rate of 5 is well past the threshold, which makes sure that a probe goes out.
  scripted.hold = true;
  StartOnList(20, 5);
  ASSERT_EQ(scripted.probes.size(), 1u);
  Back();
  Advance(600);
  ASSERT_EQ(shell->CurrentScreen(), ScreenId::MainMenu);
  scripted.hold = false;
  Advance(200);
  EXPECT_EQ(Find("yesBtn"), nullptr);

  // Nor over a level chosen before the answer came.
  scripted.hold = true;
  EnterList();
  // The choice is made while the answer is held, and the release follows at once, so the answer
  // arrives while the list is still sliding out.
  TapNamed("lvlBtn_1");
  scripted.hold = false;
  Advance(700);
  EXPECT_EQ(shell->CurrentScreen(), ScreenId::Campaign);
  EXPECT_EQ(Find("yesBtn"), nullptr);
}

}  // namespace
}  // namespace tirvo::testing
