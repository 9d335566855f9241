// The level intro's three steps on the clock, each started by the end of the one before.
#include "shell/LevelIntro.h"

#include "engine/PuzzleStage.h"
#include "shell/Tweens.h"

namespace tirvo {

void LevelIntro::Start(PuzzleStage& stage, Steps steps) {
  Stop();
  m_Stage = &stage;
  m_Steps = std::move(steps);
  m_Step = Step::Running;
  stage.View()->SetAlpha(0);
  if (m_Steps.clip) {
    m_Scope.TweenFrame(m_Steps.clip, CLIP_FRAMES, CLIP_SECONDS, Options(Ease::QuadOut, 0, [this] { Settle(); }));
  } else if (m_Steps.backdrop) {
    DisplayProps opaque;
    opaque.alpha = 1;
    m_Scope.Tween(m_Steps.backdrop, opaque, BACKDROP_SECONDS, Options(Ease::QuadOut, 0, [this] { Settle(); }));
  } else {
    Settle();
  }
}

void LevelIntro::Settle() {
  m_Step = Step::Fading;
  DisplayProps opaque;
  opaque.alpha = 1;
  m_Scope.Tween(m_Stage->View(), opaque, FADE_SECONDS, Options(Ease::ExpoOut, FADE_DELAY_SECONDS, [this] { Show(); }));
  if (m_Steps.clip) {
    DisplayProps top;
    top.y = m_Steps.topY;
    top.scaleX = top.scaleY = SETTLED_SCALE;
    m_Scope.Tween(m_Steps.clip, top, SETTLE_SECONDS, Options(Ease::ExpoOut, 0, {}));
  }
  if (m_Steps.settling) m_Steps.settling();
}

void LevelIntro::Show() {
  m_Step = Step::Done;
  m_Stage->showButtons();
  // Copied first: `shown` may start the next intro, which replaces the steps.
  if (auto shown = m_Steps.shown) shown();
}

void LevelIntro::Stop() {
  m_Scope.End();
  if (Running()) m_Step = Step::Idle;
}

}  // namespace tirvo
