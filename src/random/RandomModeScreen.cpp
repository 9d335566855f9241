// The random mode screen: the panel's states, the level's intro and play on the shared stage, the
// eye button's replay, completion with the score, and the ways back.
#include "random/RandomModeScreen.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "engine/Connection.h"
#include "engine/Player.h"
#include "engine/PuzzleStage.h"
#include "random/BoardPreview.h"
#include "random/DifficultyMeter.h"
#include "random/PathSolver.h"
#include "shell/AppShell.h"
#include "shell/Tweens.h"

namespace tirvo {

namespace {

// A copy of the accepted shape's cells, drawn as vectors so the preview is sharp at any scale.
ShapePtr MakePreviewShape(const Generator& generator) {
  // The cells are copied into a vector that the draw callback shares, so the preview does not
  // depend on the generator's own cells once this function has returned. Null entries in the board
  // are skipped.
  auto cells = std::make_shared<std::vector<HexCell>>();
  for (const HexCell* cell : generator.BoardCells())
    if (cell) cells->push_back(*cell);
  auto shape = std::make_shared<Shape>(
      [cells](Canvas& canvas) {
        std::vector<const HexCell*> pointers;
        for (const HexCell& cell : *cells) pointers.push_back(&cell);
        DrawBoardPreview(canvas, pointers);
      },
      Rect{0, 0, static_cast<double>(generator._width), static_cast<double>(generator._height)});
  shape->SetName("boardPreview");
  shape->SetMouseEnabled(false);
  return shape;
}

}  // namespace

double BoundedRandomSource::Next() {
  // The check comes before the count and the inner draw, so exactly m_Limit numbers are handed out
  // and the next call throws without touching the inner source. It keeps throwing until Renew sets
  // the count back to zero.
  if (m_Used >= m_Limit) throw RandomSourceExhausted(m_Used);
  ++m_Used;
  return m_Inner.Next();
}

RandomModeScreen::RandomModeScreen(AppShell& shell) : Screen(shell), m_LevelIntro(shell.GetRuntime()) {}

RandomModeScreen::~RandomModeScreen() = default;

// ---- Entering ------------------------------------------------------------------------------------

void RandomModeScreen::Enter() {
  m_Art = MakeRandomModeArt([](Canvas& canvas) { DrawDifficultyBar(canvas); },
                            Rect{0, 0, DIFFICULTY_METER_WIDTH, DIFFICULTY_METER_HEIGHT},
                            [](Canvas& canvas) { DrawDifficultyIndicator(canvas, 0); }, Rect{-6, -10, 12, 10});
  m_PreviewLayer = std::make_shared<Container>();
  m_PreviewLayer->SetName("previewLayer");
  m_PreviewLayer->SetY(PREVIEW_LAYER_Y);
  m_PreviewLayer->SetMouseEnabled(false);
  m_Root->AddChild(m_Art.bg);
  m_Root->AddChild(m_Art.blackDot);
  m_Root->AddChild(m_PreviewLayer);
  m_Root->AddChild(m_Art.randomMenu);
  // Above the stage, which would otherwise take their taps.
  m_Shell.OverlayLayer().AddChild(m_Art.quitBtn8);
  m_Shell.OverlayLayer().AddChild(m_Art.eyeBtn);
  m_Shell.bg = m_Art.bg;

  // The end of this slide starts a chain: ready2Random fades the logo, startRandom opens the way
  // back, and createForMe makes the first level.
  m_Scope.Tween(m_Art.randomMenu, XTo(RANDOM_MENU_CENTRE_X), 1.0, Options(Ease::ExpoOut, 0, [this] { ready2Random(); }));

  for (const DisplayObjectPtr& o : std::initializer_list<DisplayObjectPtr>{
           m_Art.quitBtn8, m_Art.blackDot, m_Art.playBtn, m_Art.createBtn, m_Art.eyeBtn, m_Art.scoreTxt})
    o->SetVisible(false);
  m_Shell.Slot().HideAllIndicators();

  // The generator is built over the bounded source rather than the shell's own, which is what lets
  // createForMe catch a generation that uses up its numbers.
  m_Source = std::make_unique<BoundedRandomSource>(m_Shell.Services().random, DRAWS_PER_GENERATION);
  m_Generator = std::make_unique<Generator>(*m_Source);
  // The map holds exactly one record from here on, because playRandom takes the address of its
  // front.
  m_Shell.editorMap.assign(1, RandomLevelRecord());
  levelOpen = false;

  m_Art.createBtn->OnTap([this] { createForMe(); });
  m_Art.playBtn->OnTap([this] { playRandomLevel(); });
  m_Art.quitBtn8->OnTap([this] { backtoMenu8(); });
  m_Art.eyeBtn->OnTap([this] { calculateShortestPath(); });
  m_Shell.Slot().OnEyeButton([this](bool visible) { SetEyeBtnVisible(visible); });
  m_Shell.Slot().OnPlayButtonHidden([this] { HideRandomPlayBtn(); });

  m_Shell.submitScore();
}

void RandomModeScreen::ready2Random() {
  m_Art.quitBtn8->SetAlpha(0);
  m_Art.quitBtn8->SetVisible(true);
  // The logo fades from 0.5 s to 1.0 s and the quit button appears from 1.0 s to 1.5 s, so the
  // button shows only as startRandom makes it answer.
  m_Scope.Tween(m_Art.logo, AlphaTo(0), 0.5, Options(Ease::ExpoOut, 0.5, [this] { startRandom(); }));
  m_Scope.Tween(m_Art.quitBtn8, AlphaTo(1), 0.5, Options(Ease::ExpoOut, 1.0));
}

void RandomModeScreen::startRandom() {
  // Until this is set, OnBack returns false and a tap on the quit button does nothing.
  m_BackActive = true;
  m_Art.logo->SetVisible(false);
  createForMe();
}

// ---- The panel -----------------------------------------------------------------------------------

void RandomModeScreen::createForMe() {
  // The stage was given the address of editorMap's front, so no new record may be assigned there
  // while a level is in its intro, open or completing.
  if (levelOpen || m_LevelIntro.Running() || m_Completing || m_Leaving) return;
  for (const DisplayObjectPtr& o :
       std::initializer_list<DisplayObjectPtr>{m_Art.createBtn, m_Art.playBtn, m_Art.eyeBtn, m_Art.resultTxt})
    o->SetVisible(false);
  SetMeterVisible(false);
  // The old level is dropped before generating, so after a failure Level() gives null and
  // playRandomLevel refuses to start.
  m_HasLevel = false;
  m_Shell.editorMap.assign(1, RandomLevelRecord());
  m_PreviewLayer->RemoveAllChildren();

  // Each generation gets the full allowance; without this the draws of earlier levels would add up
  // until the limit was hit.
  m_Source->Renew();
  try {
    m_Level = m_Generator->Generate();
  } catch (const RandomSourceExhausted&) {
    // Only a broken source gets here; the player may ask again.
    Logln("no level after " + std::to_string(m_Source->Used()) + " random numbers");
    // The play button, meter and preview stay hidden, as there is no level behind them.
    m_Art.createBtn->SetVisible(true);
    m_Art.scoreTxt->SetVisible(true);
    return;
  }
  m_HasLevel = true;
  m_Shell.editorMap.assign(1, m_Level.record);
  Logln("level of difficulty " + std::to_string(m_Level.difficulty) + " after " + std::to_string(m_Level.shapes) +
        " shapes");
  m_PreviewLayer->AddChild(MakePreviewShape(*m_Generator));

  m_Art.playBtn->SetVisible(true);
  m_Art.createBtn->SetVisible(true);
  m_Art.scoreTxt->SetVisible(true);
  SetMeterVisible(true);
  // A marker still moving for the previous level is stopped first, so two tweens never pull it
  // towards different places.
  m_Scope.KillTween(m_MeterTween);
  m_MeterTween = m_Scope.Tween(m_Art.difficultyDisplayer, XTo(DifficultyIndicatorX(m_Level.difficulty)),
                       DIFFICULTY_TWEEN_SECONDS, Options(Ease::ExpoInOut));
}

// Brings the panel back after a level. With false, after LeaveLevel, the same level can be played
// again because m_HasLevel and editorMap were left as they were.
void RandomModeScreen::showRandomMenu(bool completed) {
  m_PreviewLayer->SetVisible(true);
  m_Art.quitBtn8->SetAlpha(1);
  m_Art.quitBtn8->SetVisible(true);
  m_Art.createBtn->SetVisible(true);
  m_Art.scoreTxt->SetVisible(true);
  SetMeterVisible(true);
  // A solved level is not played again: the player makes a new one.
  m_Art.playBtn->SetVisible(!completed && m_HasLevel);
  m_Art.resultTxt->SetVisible(completed);
}

// The card goes with the meter: together they are the panel's middle.
void RandomModeScreen::SetMeterVisible(bool visible) {
  m_Art.difficultyMC->SetVisible(visible);
  m_Art.scoreCard->SetVisible(visible);
}

// ---- Playing -------------------------------------------------------------------------------------

void RandomModeScreen::playRandomLevel() {
  // playRandom uses the stage without checking it, so a missing stage has to be refused here,
  // before the panel is hidden.
  if (!m_HasLevel || levelOpen || m_LevelIntro.Running() || m_Completing || m_Leaving || !m_Shell.sw) return;
  for (const DisplayObjectPtr& o : std::initializer_list<DisplayObjectPtr>{
           m_Art.createBtn, m_Art.playBtn, m_Art.eyeBtn, m_Art.scoreTxt, m_PreviewLayer, m_Art.quitBtn8,
           m_Art.resultTxt})
    o->SetVisible(false);
  SetMeterVisible(false);
  playRandom();
}

void RandomModeScreen::playRandom() {
  PuzzleStage& stage = *m_Shell.sw;
  m_Shell.Slot().MakeLevel(PuzzleStage::MODE_RANDOM, &m_Shell.editorMap.front(), 0,
                           [this](bool animated) { randomLevelCompleted(animated); });
  // The backdrop is made transparent before it is shown, so it does not cover the screen at once;
  // the intro brings it in.
  m_Art.blackDot->SetAlpha(0);
  m_Art.blackDot->SetVisible(true);
  // The intro's second step (the stage fading in once the backdrop is in) is this screen's
  // randomAnimationFinished.
  m_LevelIntro.Start(stage, {.backdrop = m_Art.blackDot, .shown = [this] { showRandomButtons(); }});
  m_Shell.FadeMusic(1, 4);
}

// The stage plays (the intro started its frame loop).
void RandomModeScreen::showRandomButtons() {
  // levelOpen is set only when the intro ends. During the intro only m_LevelIntro.Running() tells
  // that a level is under way, which is why the other guards test both.
  levelOpen = true;
  m_Art.quitBtn8->SetAlpha(1);
  m_Art.quitBtn8->SetVisible(true);
  m_Art.eyeBtn->SetVisible(true);
  m_EyeAnswers = true;
}

void RandomModeScreen::SetEyeBtnVisible(bool visible) {
  // Requests from the slot are dropped while the stage is animated or the level is completing, so
  // they cannot bring the button back in the middle of a replay.
  if (!levelOpen || m_Completing || !m_Shell.sw || m_Shell.sw->animated) return;
  m_Art.eyeBtn->SetVisible(visible);
}

void RandomModeScreen::HideRandomPlayBtn() { m_Art.playBtn->SetVisible(false); }

void RandomModeScreen::calculateShortestPath() {
  if (!m_EyeAnswers || !levelOpen || m_Completing || !m_Art.eyeBtn->Visible() || !m_Shell.sw) return;
  PuzzleStage& stage = *m_Shell.sw;
  // The cube must be at rest in a place: the place's centre gives the cell and lolo gives the face
  // the search starts from.
  if (!stage.m_Player || !stage.m_Player->m_Connection_Next || stage.m_Player->Rolling() || stage.animated) return;
  int shown = 0;
  // Each shown indicator adds one, so the count runs from 0 to 6; the search needs it to tell
  // apart the planes of a cube resting in a cross.
  for (int k = 1; k <= 6; ++k) shown += m_Shell.Slot().IsIndicatorShown(k);
  const Connection& place = *stage.m_Player->m_Connection_Next;
  m_Art.eyeBtn->SetVisible(false);
  // The namespace must be written out, because this member function has the same name and would
  // hide the free one.
  const std::optional<std::string> letters = tirvo::calculateShortestPath(
      stage.CurrentRecord(), stage.m_Player->lolo, place.m_CenterX, place.m_CenterY, shown);
  if (!letters) {
    // The button comes back when the cube's next run ends.
    Logln("there is a problem....");
    return;
  }
  // One replay at a time: the eye answers again only after replayStalled or when the next play
  // reaches showRandomButtons.
  m_EyeAnswers = false;
  Logln("showing the solution " + *letters);
  stage.animateSolution(*letters, [this] { replayStalled(); });
}

// The stage has ended a shown solution that could not go on and handed the cube back: the eye
// is offered again.
void RandomModeScreen::replayStalled() {
  // The level may have been left or completed before the stage reports, and then the button must
  // stay hidden.
  if (!levelOpen || m_Completing) return;
  Logln("the shown solution stalled");
  m_EyeAnswers = true;
  m_Art.eyeBtn->SetVisible(true);
}

// ---- Completion ----------------------------------------------------------------------------------

void RandomModeScreen::randomLevelCompleted(bool animated) {
  if (!levelOpen || m_Completing) return;
  // Set at once, so a second completion call returns above and the score cannot rise twice for one
  // level.
  m_Completing = true;
  m_EyeAnswers = false;
  m_Art.eyeBtn->SetVisible(false);
  // Only a level solved without the replay raises the score; after a replay the unchanged score is
  // still submitted and saved below.
  if (!animated) {
    ++m_Shell.userRandomScore;
    Logln("you solved");
  } else {
    Logln("ai solved");
  }
  m_Art.resultTxt->SetText(animated ? "solved by the eye: not counted" : "solved! one more for your score");
  m_Shell.Slot().HideAllIndicators();
  m_Art.blackDot->SetVisible(false);
  m_Shell.FadeMusic(0, 2);
  m_Shell.PlayEffect(SoundId::Dropped);
  m_Art.quitBtn8->SetVisible(false);
  TweenOptions back = Options(Ease::BackOut, 0, [this] { randomNextStep(); });
  // The solved level stays on the stage for this one-second tween. Its end calls randomNextStep,
  // and until then m_Completing makes backtoMenu8 ignore the player.
  m_Scope.TweenFrame(m_Art.bg, 1, 1.0, std::move(back));
  m_Shell.submitScore();
  m_Shell.savePlayerPref();
}

void RandomModeScreen::randomNextStep() {
  m_Shell.sw->Finish();
  m_Shell.sw->levelClear();
  // Both flags are cleared before the panel shows, so createForMe accepts a tap at once.
  // m_HasLevel stays true, so Level() still gives the solved level.
  levelOpen = false;
  m_Completing = false;
  showRandomMenu(true);
}

// ---- Back ----------------------------------------------------------------------------------------

bool RandomModeScreen::OnBack() {
  // Once back is active this returns true even if backtoMenu8 then ignores the request, as it does
  // during completion.
  if (!m_BackActive) return false;
  quitLevel8();
  return true;
}

void RandomModeScreen::quitLevel8() { backtoMenu8(); }

void RandomModeScreen::backtoMenu8() {
  // Back works in two steps: from a level it returns to the panel, and from the panel it leaves
  // for the main menu.
  if (!m_BackActive || m_Completing || m_Leaving) return;
  m_Shell.PlayEffect(SoundId::Close);
  // During the intro the level is left as from play, so nothing builds behind the main menu.
  if (levelOpen || m_LevelIntro.Running()) {
    LeaveLevel();
    return;
  }
  // Clearing m_BackActive stops a second back, while m_Leaving keeps the create and play buttons
  // from starting anything as the panel slides out.
  m_BackActive = false;
  m_Leaving = true;
  m_Scope.Tween(m_Art.quitBtn8, AlphaTo(0), 0.5);
  // With its 0.1 s delay this tween ends at 0.6 s, after the other two, so backFromRandom runs
  // once they have finished.
  m_Scope.Tween(m_Art.randomMenu, XTo(RANDOM_MENU_LEAVE_X), 0.5, Options(Ease::ExpoIn, 0.1, [this] { backFromRandom(); }));
  m_Scope.Tween(m_PreviewLayer, XTo(RANDOM_MENU_LEAVE_X), 0.5, Options(Ease::ExpoIn));
}

void RandomModeScreen::LeaveLevel() {
  // The intro is stopped before the flags are cleared, since its shown callback would set
  // levelOpen again.
  m_LevelIntro.Stop();
  levelOpen = false;
  m_EyeAnswers = false;
  m_Art.eyeBtn->SetVisible(false);
  m_Shell.FadeMusic(0, 2);
  m_Art.blackDot->SetVisible(false);
  m_Shell.Slot().ClearLevel();
  // An intro cut short can leave the stage partly faded in, so full opacity is restored for its
  // next use.
  m_Shell.sw->View()->SetAlpha(1);
  showRandomMenu(false);
}

void RandomModeScreen::backFromRandom() {
  m_PreviewLayer->RemoveFromParent();
  m_Shell.menuEntryX = MENU_LEFT_X;
  m_Shell.MoveTo(ScreenId::MainMenu);
}

void RandomModeScreen::Leave() {
  // Read before Stop, because afterwards the intro no longer tells whether it had been running.
  const bool inIntro = m_LevelIntro.Running();
  m_LevelIntro.Stop();
  if (m_Shell.sw && (levelOpen || inIntro)) {
    m_Shell.sw->Finish();
    m_Shell.sw->levelClear();
    m_Shell.sw->View()->SetAlpha(1);
  }
  // These two buttons hang on the shell's overlay layer, not under m_Root, so they have to be
  // taken off separately.
  m_Art.quitBtn8->RemoveFromParent();
  m_Art.eyeBtn->RemoveFromParent();
}

}  // namespace tirvo
