// Incoming-level panel scenarios: a link handed to the running game, its level played on the
// panel's own stage, the like panel and the played-level list, the ways the panel closes, and the
// level beneath it held and played on afterwards.
#include "shell/ShellFixture.h"

#include <algorithm>
#include <cmath>

#include "codes/LevelCode.h"
#include "engine/BuiltinLevels.h"
#include "engine/Direction.h"
#include "engine/SwipeSolver.h"
#include "platform/Compositor.h"
#include "platform/TextField.h"
#include "sharing/CardReaderScreen.h"
#include "sharing/IncomingLevelPanel.h"
#include "sharing/PlayByCodeScreen.h"
#include "shell/CampaignScreen.h"
#include "shell/PlayerPrefs.h"

namespace tirvo::testing {
namespace {

// A generated board level solved in seven swipes, and the creator it names.
constexpr const char* LEVEL_TEXT = "03B04R5;2;SP1Cpt>1Zb>9!robin";
// Another level: the one the second link brings.
constexpr const char* OTHER_TEXT = "14R21F4C4z8^10!";
// The form the game itself uses. A link may arrive in capitals or with a slash at its end, but the
// clipboard and the code field are compared with this prefix and the bare code.
constexpr const char* PREFIX = "tirvo://";

// Helpers for handing over a link and playing the level it brings. The fixture does not go to the
// menu by itself: each test calls StartToMenu, directly or through StartAfresh, so that it can
// fill the stores first or send a link while the game is still loading.
class IncomingPanel : public ShellFixture {
 protected:
  // The code box's fade, the clip's run and the stage's fade.
  static constexpr int64_t INTRO_MS = 1000 + 3000 + 1000;

  static std::string Code() { return encode(LEVEL_TEXT); }
  static std::string Link() { return PREFIX + Code(); }

  // Null when no panel is open. Art() and the helpers below go through it without a check of their
  // own, so a test may use them only between the opening and the end of the closing fade.
  IncomingLevelPanel* Panel() { return dynamic_cast<IncomingLevelPanel*>(shell->newLevelOutside()); }
  const PlayByCodeArt& Art() { return Panel()->Art(); }
  bool Shown(const DisplayObjectPtr& o) { return o->Visible() && o->Alpha() > 0; }

  // A new run of the game on the same stores, at the main menu.
  void StartAfresh() {
    // The old shell is destroyed before the new one is made, so two never work on the same stores;
    // the clock then starts from zero with the new run.
    shell.reset();
    Restart();
    now = 0;
    StartToMenu();
  }

  void Arrive(const std::string& link) {
    // The panel has to be there as soon as the call returns, with no frame run. Tests that expect
    // it later, after another panel's fade or after loading, call invokeHandler themselves.
    shell->invokeHandler({link});
    ASSERT_TRUE(Panel()) << "no panel for " << link;
  }

  // Taps the middle of a control of the panel.
  void TapPanel(const std::string& name) {
    ASSERT_TRUE(Panel());
    // Searches under the panel's own root. Names such as quitBtn also exist on the screen beneath,
    // and a search of the whole stage could find that one.
    DisplayObjectPtr object = Panel()->Root()->FindChild(name);
    ASSERT_TRUE(object) << "no control named " << name;
    // The origin of a control need not be its middle. With bounds from x = -20 and a width of 40
    // the tap goes to local x = 0; with bounds from 0 it goes to 20. The result is then turned
    // into stage coordinates.
    const Rect b = object->LocalBounds();
    const Point p = object->LocalToStage({b.x + b.width / 2, b.y + b.height / 2});
    Tap(p.x, p.y);
  }

  void UntilPlaying() {
    // Waits for the state, not for a fixed time, and gives up 1000 ms after the intro's 5000. A
    // level that does not start then fails at the ASSERT instead of hanging the test.
    for (int64_t t = 0; t < INTRO_MS + 1000 && !Panel()->Playing(); t += FRAME_MS) Advance(FRAME_MS);
    ASSERT_TRUE(Panel()->Playing());
  }

  // Runs frames until the cube of `stage` has stood still for longer than a roll takes.
  void UntilRest(const PuzzleStage& stage, const std::function<bool()>& going) {
    Point last = stage.CubeStagePosition();
    // Counts frames in a row without movement; any movement sets the count back to 0. If the cube
    // moves in frames 1 to 4 and then rests, the loop ends after frame 19, at fifteen still
    // frames. It gives up after 300 frames, and going() ends it early once the level is over.
    for (int still = 0, i = 0; i < 300 && still < 15 && going(); ++i) {
      Advance(FRAME_MS);
      const Point p = stage.CubeStagePosition();
      still = (p.x == last.x && p.y == last.y) ? still + 1 : 0;
      last = p;
    }
  }
  void HexKey(char letter) {
    // Adds the letter's direction number to DirF, so the direction keys in AppKey must follow one
    // another in the order DirFromLetter numbers them. Reordering either one would send the wrong
    // swipe.
    shell->KeyDown(static_cast<AppKey>(static_cast<int>(AppKey::DirF) + DirFromLetter(std::string(1, letter))));
  }

  // Plays the panel's level by its shortest solution with the hex keys.
  void SolveByKeys() {
    PuzzleStage* stage = Panel()->sw();
    ASSERT_TRUE(stage);
    // Solves the record the panel's stage really holds, so the path stays right if LEVEL_TEXT is
    // replaced by another level.
    auto solution = SwipeSolver().Solve(stage->CurrentRecord());
    ASSERT_TRUE(solution && solution->solved);
    for (char letter : solution->path) {
      HexKey(letter);
      UntilRest(*stage, [this] { return Panel()->Playing(); });
    }
    // The panel stops playing when its level is solved, so still playing after the last letter
    // means that some key did not have its effect.
    ASSERT_FALSE(Panel()->Playing()) << "not solved by " << solution->path;
  }

  // Reads what was written to the store, not the shell's list in memory, so the tests can check
  // both. A missing field and a text that does not parse both come back as an empty list.
  std::vector<std::string> StoredList() {
    const std::optional<std::string> text = Stored(AppShell::LEVEL_ID_STORE, AppShell::LEVEL_ID_FIELD);
    if (!text) return {};
    return prefs::ParseLevelIdList(*text).value_or(std::vector<std::string>{});
  }
};

TEST_F(IncomingPanel, ALinkOverTheMenuPlaysOnThePanelsStageAndLikeOrDislikeRecordsItOnce) {
  for (const char* answer : {"likeBtn", "dislikeBtn"}) {
    SCOPED_TRACE(answer);
    // Each answer on a level never played.
    shell.reset();
    // The first pass records this level. Without an empty list written before the restart, the
    // second pass would find it already played and close without asking, and dislikeBtn would
    // never be shown.
    Prefill(AppShell::LEVEL_ID_STORE, AppShell::LEVEL_ID_FIELD, prefs::FormatLevelIdList({}));
    Restart();
    now = 0;
    StartToMenu();
    clipboard.SetText("something the player copied");
    // Writes are counted as a difference, because starting the game may have written to the store
    // already.
    const int writes = recording->WritesTo(AppShell::LEVEL_ID_STORE);
    // As a browser hands it over; the game's own form is what the clipboard and the field get.
    Arrive("TIRVO://" + Code() + "/");
    EXPECT_EQ(clipboard.GetText(), Link());
    EXPECT_TRUE(shell->addd);
    EXPECT_EQ(Art().levelCodeTxt->Text(), Link());
    EXPECT_EQ(Art().messageTxt->Text(), "");
    EXPECT_FALSE(Art().playThisLevelBtn->Visible());
    EXPECT_FALSE(Art().quitBtn->Visible());
    EXPECT_EQ(Art().nameTxt->Text(), "by robin");

    UntilPlaying();
    // The panel lies over the current screen and does not replace it, so the shell still reports
    // the menu while the level is played.
    EXPECT_EQ(shell->CurrentScreen(), ScreenId::MainMenu);
    EXPECT_EQ(Panel()->sw()->editorLevel, PuzzleStage::MODE_SHARED);
    // The panel must play on a stage of its own. Using the shell's stage would disturb whatever
    // level is held beneath the panel.
    EXPECT_NE(Panel()->sw(), shell->sw);
    EXPECT_FALSE(shell->sw->m_Layer_Root && shell->sw->m_Layer_Root->Parent()) << "the shared stage stays empty";
    EXPECT_TRUE(Shown(Art().quitBtn));
    const size_t drops = Played(SoundId::Dropped).size();
    SolveByKeys();
    EXPECT_EQ(Played(SoundId::Dropped).size(), drops + 1);
    EXPECT_FALSE(Art().quitBtn->Visible());
    Advance(1000 + 100);
    EXPECT_TRUE(Shown(Art().likePanel));
    // With the quit button away, the like panel can be left only by answering, which is why the
    // answer is the place where the level is recorded.
    EXPECT_FALSE(Art().quitBtn->Visible());
    EXPECT_EQ(Art().nameTxt->Text(), "");
    EXPECT_TRUE(shell->userPlayLevelIdArray.empty()) << "nothing is recorded before the answer";

    TapPanel(answer);
    TapPanel(answer);  // a second tap records nothing more
    EXPECT_EQ(shell->userPlayLevelIdArray, std::vector<std::string>{Code()});
    // The list alone would not show a double record of the same code; the write count does.
    EXPECT_EQ(recording->WritesTo(AppShell::LEVEL_ID_STORE), writes + 1);
    EXPECT_EQ(StoredList(), std::vector<std::string>{Code()});
    Advance(600);
    EXPECT_FALSE(shell->newLevelOutside());
    EXPECT_FALSE(shell->addd);
    EXPECT_EQ(shell->CurrentScreen(), ScreenId::MainMenu);
    EXPECT_EQ(shell->DialogLayer().NumChildren(), 0);
    Advance(400);
    EXPECT_EQ(MusicVolume(), 0) << "the solve faded the music out";
  }
}

TEST_F(IncomingPanel, ALevelAlreadyPlayedClosesAtOnceAfterTheSolve) {
  Prefill(AppShell::LEVEL_ID_STORE, AppShell::LEVEL_ID_FIELD, prefs::FormatLevelIdList({"older", Code()}));
  StartToMenu();
  const int writes = recording->WritesTo(AppShell::LEVEL_ID_STORE);
  Arrive(Link());
  UntilPlaying();
  SolveByKeys();
  Advance(1000 + 100);
  // At this point the panel must still exist, since Art() is reached through it. It is merely
  // fading, without having asked, and is gone after the next 600 ms.
  EXPECT_FALSE(Shown(Art().likePanel));
  Advance(600);
  EXPECT_FALSE(shell->newLevelOutside());
  // Same entries in the same order: solving a level again neither adds a second entry nor moves
  // the old one.
  EXPECT_EQ(shell->userPlayLevelIdArray, (std::vector<std::string>{"older", Code()}));
  EXPECT_EQ(recording->WritesTo(AppShell::LEVEL_ID_STORE), writes);
}

TEST_F(IncomingPanel, ASecondLinkReplacesTheOpenPanelUnrecorded) {
  StartToMenu();
  const int writes = recording->WritesTo(AppShell::LEVEL_ID_STORE);
  // The three moments are the opening, the intro (2500 ms is 1500 into the clip's run) and play,
  // at 5500 ms. The first panel must give way at each of them. The casts give the list one element
  // type.
  for (int64_t wait : {int64_t(0), int64_t(2500), INTRO_MS + 500}) {
    SCOPED_TRACE(wait);
    Arrive(Link());
    Advance(wait);
    IncomingLevelPanel* first = Panel();
    const std::string second = PREFIX + encode(OTHER_TEXT);
    shell->invokeHandler({second});
    // The new link is on the clipboard at once, although the panel for it opens only after the
    // first has faded.
    EXPECT_EQ(clipboard.GetText(), second);
    EXPECT_EQ(Panel(), first) << "the first fades out before the second opens";
    Advance(600);
    ASSERT_TRUE(Panel());
    EXPECT_EQ(Art().levelCodeTxt->Text(), second);
    // Exactly one child on the layer: the old panel is removed and the new one not stacked on top
    // of it.
    EXPECT_EQ(shell->DialogLayer().NumChildren(), 1);
    UntilPlaying();
    EXPECT_EQ(Art().nameTxt->Text(), "anonymous");
    EXPECT_TRUE(shell->userPlayLevelIdArray.empty());
    TapPanel("quitBtn");
    Advance(1100);
    ASSERT_FALSE(shell->newLevelOutside());
  }
  EXPECT_EQ(recording->WritesTo(AppShell::LEVEL_ID_STORE), writes);
}

TEST_F(IncomingPanel, QuittingPlaysTheDropFadesTheMusicAndRecordsNothing) {
  const struct {
    const char* when;
    std::string link;
    int64_t wait;
    bool roll;
  } cases[] = {
      {"playing", Link(), INTRO_MS + 500, false},
      {"after a roll", Link(), INTRO_MS + 500, true},
      {"an invalid link", "tirvo://nothing", 300, false},
  };
  StartToMenu();
  const int writes = recording->WritesTo(AppShell::LEVEL_ID_STORE);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    Arrive(c.link);
    Advance(c.wait);
    if (c.roll) {
      // The path's first swipe is known to move the cube, so quitting is also tried on a level
      // that no longer stands at its start.
      auto solution = SwipeSolver().Solve(Panel()->sw()->CurrentRecord());
      ASSERT_TRUE(solution && solution->solved);
      HexKey(solution->path[0]);
      UntilRest(*Panel()->sw(), [this] { return Panel()->Playing(); });
    }
    ASSERT_TRUE(Shown(Art().quitBtn));
    const size_t drops = Played(SoundId::Dropped).size();
    TapPanel("quitBtn");
    // The second tap lands while the panel is fading. It must not play the drop again or start
    // another close, hence one sound in total.
    TapPanel("quitBtn");
    EXPECT_EQ(Played(SoundId::Dropped).size(), drops + 1);
    // The stage stops with the tap, not at the end of the fade, so the level cannot be played on
    // while it disappears.
    EXPECT_FALSE(Panel()->sw()->FrameLoopRunning());
    Advance(2000);
    EXPECT_EQ(MusicVolume(), 0);
    EXPECT_FALSE(shell->newLevelOutside());
    EXPECT_FALSE(shell->addd);
    // Nothing of the level comes back afterwards.
    Advance(INTRO_MS);
    // Waiting as long as a whole intro gives any step of the intro or fade that was still
    // scheduled time to show itself.
    EXPECT_EQ(shell->DialogLayer().NumChildren(), 0);
    EXPECT_EQ(shell->CurrentScreen(), ScreenId::MainMenu);
  }
  EXPECT_TRUE(shell->userPlayLevelIdArray.empty());
  EXPECT_EQ(recording->WritesTo(AppShell::LEVEL_ID_STORE), writes);
}

TEST_F(IncomingPanel, ALinkThatIsNoLevelShowsTheMessageAndOnlyTheQuitButton) {
  const std::string noHeader = PREFIX + encode("ab!x");
  // Each link fails in a different way: a code without its scheme, a scheme without a code,
  // characters that make no code, a code whose text is no level, and a good code under another
  // scheme. All must open a panel with the message.
  const std::string cases[] = {Code(), "tirvo://", "tirvo://%%%", noHeader, "http://" + Code()};
  StartToMenu();
  for (const std::string& link : cases) {
    SCOPED_TRACE(link);
    Arrive(link);
    Advance(1000);
    EXPECT_EQ(Art().messageTxt->Text(), INVALID_CODE_MESSAGE);
    EXPECT_TRUE(Shown(Art().levelCodeMc));
    EXPECT_TRUE(Shown(Art().quitBtn));
    EXPECT_FALSE(Art().playThisLevelBtn->Visible());
    Advance(INTRO_MS);
    EXPECT_FALSE(Panel()->InIntro());
    // No root layer shows that the stage was left empty, so no broken level lies hidden behind the
    // message.
    EXPECT_FALSE(Panel()->sw()->m_Layer_Root) << "no level was made";
    TapPanel("quitBtn");
    Advance(1100);
    ASSERT_FALSE(shell->newLevelOutside());
  }
}

TEST_F(IncomingPanel, TheCampaignLevelBeneathHoldsStillAndPlaysOnWhenThePanelCloses) {
  StartToMenu();
  shell->selectedLevel = 0;
  shell->MoveTo(ScreenId::Campaign);
  // Looks the screen up each time, because right after MoveTo the campaign may not be current yet;
  // it gives null until then.
  auto game = [this] { return dynamic_cast<CampaignScreen*>(shell->CurrentScreenObject()); };
  for (int i = 0; i < 300 && !(game() && game()->QuitLive()); ++i) Advance(FRAME_MS);
  ASSERT_TRUE(game() && game()->QuitLive());
  auto solution = SwipeSolver().Solve(BuiltinLevels().at(0));
  ASSERT_TRUE(solution && solution->solved && solution->path.size() >= 1);

  // The link comes mid-roll.
  const Point start = shell->sw->CubeStagePosition();
  HexKey(solution->path[0]);
  // Two frames are enough to move the cube off its start, and the ASSERT below makes sure of it.
  // Were it at rest, the later checks could not tell a held level from one with nothing to do.
  Advance(2 * FRAME_MS);
  const Point held = shell->sw->CubeStagePosition();
  ASSERT_FALSE(held.x == start.x && held.y == start.y) << "the cube did not start rolling";
  Arrive(Link());
  EXPECT_FALSE(shell->sw->FrameLoopRunning());
  UntilPlaying();
  // The hex keys reach the panel's level; the one beneath stays where it was.
  const Point panelStart = Panel()->sw()->CubeStagePosition();
  auto panelSolution = SwipeSolver().Solve(Panel()->sw()->CurrentRecord());
  ASSERT_TRUE(panelSolution && panelSolution->solved);
  HexKey(panelSolution->path[0]);
  UntilRest(*Panel()->sw(), [this] { return Panel()->Playing(); });
  const Point panelNow = Panel()->sw()->CubeStagePosition();
  // Proves that the key arrived at the panel. Without this, a level beneath that stayed still
  // might only mean that the keys went nowhere.
  EXPECT_FALSE(panelNow.x == panelStart.x && panelNow.y == panelStart.y) << "the panel's cube never moved";
  Tap(160, 300);
  Advance(1000);
  EXPECT_FALSE(shell->sw->FrameLoopRunning());
  EXPECT_EQ(shell->sw->CubeStagePosition().x, held.x);
  EXPECT_EQ(shell->sw->CubeStagePosition().y, held.y);
  EXPECT_EQ(shell->CurrentScreen(), ScreenId::Campaign);

  TapPanel("quitBtn");
  Advance(1100);
  ASSERT_FALSE(shell->newLevelOutside());
  EXPECT_TRUE(shell->sw->FrameLoopRunning());
  // The roll goes on from where it stopped, and the rest of the solution solves the level.
  const size_t drops = Played(SoundId::Dropped).size();
  // The interrupted first swipe finishes by itself, without a new key press. That is why the loop
  // below starts at the path's second letter; sending the first one again would play a different
  // path.
  UntilRest(*shell->sw, [] { return true; });
  for (size_t i = 1; i < solution->path.size(); ++i) {
    HexKey(solution->path[i]);
    // Stops waiting as soon as the drop sounds, since the level is solved then and its cube no
    // longer has to come to rest.
    UntilRest(*shell->sw, [&] { return Played(SoundId::Dropped).size() == drops; });
  }
  EXPECT_EQ(Played(SoundId::Dropped).size(), drops + 1) << "the level beneath was not solved by " << solution->path;
  Advance(3000);
  EXPECT_EQ(shell->scoreArray[0], 1);
}

// The panel hides the screen beneath, so the back key is the panel's while it is there, from its
// opening to the end of its fade: it quits as the quit button does and, while that is away, does
// nothing. Once the panel has gone the screen takes the key again as before.
TEST_F(IncomingPanel, TheBackKeyIsThePanelsUntilItHasGone) {
  auto game = [this] { return dynamic_cast<CampaignScreen*>(shell->CurrentScreenObject()); };
  auto byCode = [this] { return dynamic_cast<PlayByCodeScreen*>(shell->CurrentScreenObject()); };
  const struct {
    const char* beneath;
    ScreenId id;
    std::function<void()> enter;
    std::function<bool()> asLeft;     // the screen as the panel found it
    std::function<bool()> ownBack;    // what the screen's own back key did afterwards
  } cases[] = {
      {"the main menu", ScreenId::MainMenu, [] {}, [] { return true; }, [this] { return shell->WantsQuit(); }},
      {"the warning over the main menu", ScreenId::MainMenu, [this] { shell->showWarning(); },
       [this] { return shell->WarningShown(); },
       [this] { return !shell->WarningShown() && !shell->WantsQuit(); }},
      {"a campaign level", ScreenId::Campaign,
       [&] {
         shell->selectedLevel = 0;
         shell->MoveTo(ScreenId::Campaign);
         for (int i = 0; i < 300 && !(game() && game()->QuitLive()); ++i) Advance(FRAME_MS);
       },
       [&] { return game() && game()->QuitLive() && shell->sw->FrameLoopRunning(); },
       [this] { return shell->CurrentScreen() == ScreenId::LevelSelect; }},
      {"a level played by code", ScreenId::PlayByCode,
       [&] {
         shell->MoveTo(ScreenId::PlayByCode);
         Advance(1000);
         clipboard.SetText(encode(OTHER_TEXT));
         TapNamed("playThisLevelBtn");
         for (int i = 0; i < 300 && !(byCode() && byCode()->Playing()); ++i) Advance(FRAME_MS);
       },
       [&] { return byCode() && byCode()->Playing() && shell->sw->FrameLoopRunning(); },
       [this] { return shell->CurrentScreen() == ScreenId::EditorMenu; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.beneath);
    // Each row starts a new run, so a quit request, a warning or a screen left by the row before
    // cannot reach the next one.
    StartAfresh();
    c.enter();
    ASSERT_EQ(shell->CurrentScreen(), c.id);
    ASSERT_TRUE(c.asLeft());
    Arrive(Link());
    Advance(1500);  // the intro: no quit button
    Back();
    // The press was swallowed. The quit button is not there during the intro, and the key must not
    // reach the screen beneath in its place.
    EXPECT_TRUE(Panel()->InIntro());
    UntilPlaying();
    const size_t drops = Played(SoundId::Dropped).size();
    Back();
    EXPECT_EQ(Played(SoundId::Dropped).size(), drops + 1) << "as the quit button";
    EXPECT_FALSE(Panel()->sw()->FrameLoopRunning());
    // The panel's own fade, then the shell's.
    for (int64_t wait : {300, 400}) {
      Advance(wait);
      // The panel must still be there 300 and 700 ms after quitting, and a press at either moment
      // does nothing. Letting one through would make the screen beneath go back, which the checks
      // after the fade would show.
      ASSERT_TRUE(Panel());
      Back();
    }
    Advance(600);
    ASSERT_FALSE(shell->newLevelOutside());
    EXPECT_EQ(Played(SoundId::Dropped).size(), drops + 1);
    EXPECT_FALSE(shell->WantsQuit());
    EXPECT_EQ(shell->CurrentScreen(), c.id);
    // Asks more than which screen is current: for the two levels, the stage's frame loop must be
    // running again as well.
    EXPECT_TRUE(c.asLeft()) << "the screen beneath changed";

    Back();
    Advance(1500);
    EXPECT_TRUE(c.ownBack()) << "the screen's own back key";
  }
}

// A panel whose link is no level leaves by the key as by its quit button; the like panel, which
// has none, waits for its answer.
TEST_F(IncomingPanel, TheBackKeyQuitsAPanelWithNoLevelAndLeavesTheLikePanelWaiting) {
  StartToMenu();
  Arrive("tirvo://nothing");
  Advance(300);
  const size_t drops = Played(SoundId::Dropped).size();
  Back();
  EXPECT_EQ(Played(SoundId::Dropped).size(), drops + 1);
  Advance(1100);
  EXPECT_FALSE(shell->newLevelOutside());

  Arrive(Link());
  UntilPlaying();
  SolveByKeys();
  Advance(1000 + 100);
  ASSERT_TRUE(Shown(Art().likePanel));
  Back();
  Advance(1100);
  // The wait is as long as a quit takes, so a panel still standing here has ignored the key. The
  // like button then works as if the key had not been pressed.
  ASSERT_TRUE(Panel());
  EXPECT_TRUE(Shown(Art().likePanel));
  EXPECT_TRUE(shell->userPlayLevelIdArray.empty());
  EXPECT_FALSE(shell->WantsQuit());
  TapPanel("likeBtn");
  EXPECT_EQ(shell->userPlayLevelIdArray, std::vector<std::string>{Code()});
}

// The rows build on one another and their order matters. The first three quit, which records
// nothing; the fourth records the level by its like; the fifth then finds it already played and so
// closes by itself.
TEST_F(IncomingPanel, EveryWayOfClosingThePanelOverTheCardReaderResumesTheScan) {
  const struct {
    const char* way;
    std::string card;  // what the camera reads
    bool solve;
    const char* tap;   // after the solve, or to quit
    bool back = false;  // the back key instead
  } cases[] = {
      {"quit on a card that is no level", "not a level", false, "quitBtn"},
      {"quit while playing", Code(), false, "quitBtn"},
      {"back while playing", Code(), false, nullptr, true},
      {"like after the first solve", Code(), true, "likeBtn"},
      {"closed by itself after a solve already recorded", Code(), true, nullptr},
  };
  StartToMenu();
  shell->MoveTo(ScreenId::CardReader);
  Advance(1000);
  // This pointer is kept through all the rows, which works because the reader is never left; each
  // row ends by checking that it is still the current screen.
  auto* reader = dynamic_cast<CardReaderScreen*>(shell->CurrentScreenObject());
  ASSERT_TRUE(reader);
  TapNamed("takePicButton");
  Advance(FRAME_MS);
  ASSERT_TRUE(reader->CameraViewOpen());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.way);
    // Three equal reads open the panel, and the loop ends once it is there. Every row needs its
    // own three, because resuming the scan blanks the remembered texts.
    for (int i = 0; i < 3 && !Panel(); ++i) {
      qr.answer = {c.card};
      camera.Deliver(Picture(320, 320));
      Advance(FRAME_MS);
    }
    ASSERT_TRUE(Panel());
    // The card's text gets the prefix whatever it says, even when it is no level; the panel is
    // what tells the two apart.
    EXPECT_EQ(clipboard.GetText(), PREFIX + c.card);
    EXPECT_FALSE(reader->Scanning());
    if (c.card == Code()) UntilPlaying();
    else Advance(1000);
    if (c.solve) {
      SolveByKeys();
      Advance(1000 + 100);
    }
    if (c.tap) TapPanel(c.tap);
    if (c.back) Back();
    Advance(1100);
    EXPECT_TRUE(reader->Scanning());
    EXPECT_FALSE(shell->newLevelOutside());
    EXPECT_EQ(shell->CurrentScreen(), ScreenId::CardReader);
  }
  EXPECT_EQ(shell->userPlayLevelIdArray, std::vector<std::string>{Code()});
}

// The intro's badge and the code box say where the level came from, the badge's words inside its
// progress ring whatever they say.
TEST_F(IncomingPanel, TheBadgeSaysWhereTheLevelCameFromInsideItsRing) {
  auto byCode = [this] { return dynamic_cast<PlayByCodeScreen*>(shell->CurrentScreenObject()); };
  const struct {
    const char* source;
    std::function<void()> bring;
    // A function, because the art exists only after bring() has run. For a link and a card it
    // belongs to the panel, for a code to the play-by-code screen itself.
    std::function<const PlayByCodeArt&()> art;
    const char* badge;
    const char* box;
  } cases[] = {
      {"a link", [this] { Arrive(Link()); }, [this]() -> const PlayByCodeArt& { return Art(); }, "from a link",
       "opened from a level link"},
      {"a card",
       [this] {
         shell->MoveTo(ScreenId::CardReader);
         Advance(1000);
         TapNamed("takePicButton");
         Advance(FRAME_MS);
         for (int i = 0; i < 3 && !Panel(); ++i) {
           qr.answer = {Code()};
           camera.Deliver(Picture(320, 320));
           Advance(FRAME_MS);
         }
       },
       [this]() -> const PlayByCodeArt& { return Art(); }, "from a card", "read from a level card"},
      {"a code",
       [this] {
         shell->MoveTo(ScreenId::PlayByCode);
         Advance(1000);
         clipboard.SetText(Code());
         TapNamed("playThisLevelBtn");
       },
       [&]() -> const PlayByCodeArt& { return byCode()->Art(); }, "from a code", "copy a level code, then press play"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    StartAfresh();
    c.bring();
    // 1500 ms is past the box's 1000 ms fade and well inside the clip's run, when the badge is up.
    Advance(1500);
    const PlayByCodeArt& art = c.art();
    ASSERT_TRUE(art.checking->Visible());
    EXPECT_EQ(art.originTxt->Text(), c.badge);
    EXPECT_EQ(art.levelCodeMc->FindChildAs<TextField>("codeInfoTxt")->Text(), c.box);

    // The badge at four times its size: every dark (text) pixel lies inside the ring, clear of it.
    constexpr double SCALE = 4, HALF = 60;
    // 2 * 60 * 4 makes a picture of 480 by 480 pixels. The badge's origin goes to its middle, at
    // 240, and one unit of the badge covers four pixels.
    Picture badge(int(2 * HALF * SCALE), int(2 * HALF * SCALE));
    Compositor::DrawInto(badge, *art.checking, Matrix::Translate(HALF * SCALE, HALF * SCALE) * Matrix::Scale(SCALE, SCALE));
    int dark = 0;
    double farthest = 0;
    for (int y = 0; y < badge.Height(); ++y)
      for (int x = 0; x < badge.Width(); ++x) {
        const uint32_t p = badge.Pixel(x, y);
        const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        // Skips pixels that are not fully opaque, too bright (a channel above 192) or coloured
        // (red and blue more than 32 apart). A dark grey 0xFF303030 counts as text; 0xFF2060C0
        // passes the brightness test but not the second, with 32 against 192.
        if ((p >> 24) != 0xFF || std::max({r, g, b}) > 0xC0 || std::abs(r - b) > 0x20) continue;
        ++dark;
        // Measures from the pixel's middle to the badge's and turns the result back into badge
        // units. Pixel (279, 239) lies 39.5 and -0.5 pixels off, about 39.5 in all, so roughly 9.9
        // units.
        farthest = std::max(farthest, std::hypot(x + 0.5 - HALF * SCALE, y + 0.5 - HALF * SCALE) / SCALE);
      }
    // Without any dark pixel farthest would stay 0 and the ring check would pass on an empty
    // badge.
    EXPECT_GT(dark, 200) << "no words drawn";
    EXPECT_LT(farthest, SHARED_CHECKING_WORDS_R - 3);
  }
}

TEST_F(IncomingPanel, ALinkDuringLoadingOpensThePanelOverTheMenu) {
  Create();
  Advance(1000);
  // Sent while the game is loading, so no panel may open yet. The link has to be kept until the
  // menu is reached, where it opens its panel without being sent again.
  shell->invokeHandler({Link()});
  EXPECT_FALSE(shell->newLevelOutside());
  StartToMenu();
  Advance(FRAME_MS);
  ASSERT_TRUE(Panel());
  EXPECT_EQ(clipboard.GetText(), Link());
  UntilPlaying();
}

}  // namespace
}  // namespace tirvo::testing
