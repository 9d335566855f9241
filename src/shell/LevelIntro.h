// The level intro of every playing screen: the clip's run, then the stage fading in while the clip
// settles at the top, then play.
//
// How a screen uses it: keep one LevelIntro; build the level on the stage (StageSlot::MakeLevel),
// then Start it with the clip (the `checking` clip, or the campaign's badge) and what to do at
// its two ends:
//   m_Intro.Start(stage, {.clip = checking, .topY = ..., .shown = [this] { show quitBtn }});
// Start makes the stage transparent; the clip runs from its current frame to frame 240 in 3 s;
// then `settling` runs, the stage fades in over 0.5 s after 0.5 s and the clip shrinks to 0.7
// and rises to topY in 1 s; when the fade ends the stage's frame loop starts (showButtons) and
// `shown` runs. Stop() (on quitting, or in the screen's Leave) ends it where it is: none of its
// remaining steps runs. A screen with a backdrop in place of the clip (random mode) gives
// `backdrop` instead, which fades in over 1 s as the first step.
#pragma once

#include <functional>
#include <memory>

#include "art/IntroClip.h"
#include "platform/Clip.h"
#include "shell/ScreenScope.h"

namespace tirvo {

class PuzzleStage;

class LevelIntro final {
 public:
  static constexpr int CLIP_FRAMES = INTRO_CLIP_FRAMES;
  static constexpr double CLIP_SECONDS = 3;
  static constexpr double BACKDROP_SECONDS = 1;
  static constexpr double FADE_DELAY_SECONDS = 0.5;
  static constexpr double FADE_SECONDS = 0.5;
  static constexpr double SETTLE_SECONDS = 1;
  static constexpr double SETTLED_SCALE = 0.7;

  struct Steps {
    ClipPtr clip = {};                    // runs, then settles at (its x, topY)
    double topY = 0;
    DisplayObjectPtr backdrop = {};       // without a clip: fades in as the first step
    std::function<void()> settling = {};  // the first step has ended; the stage starts fading in
    std::function<void()> shown = {};     // the stage shows and plays
  };

  enum class Step { Idle, Running, Fading, Done };

  explicit LevelIntro(Runtime& runtime) : m_Scope(runtime) {}
  ~LevelIntro() { Stop(); }
  LevelIntro(const LevelIntro&) = delete;
  LevelIntro& operator=(const LevelIntro&) = delete;

  // Starts over (a running intro is stopped first). The stage must outlive the intro or be stopped
  // with it.
  void Start(PuzzleStage& stage, Steps steps);
  void Stop();

  Step CurrentStep() const { return m_Step; }
  bool Running() const { return m_Step == Step::Running || m_Step == Step::Fading; }

 private:
  void Settle();
  void Show();

  ScreenScope m_Scope;
  PuzzleStage* m_Stage = nullptr;
  Steps m_Steps;
  Step m_Step = Step::Idle;
};

}  // namespace tirvo
