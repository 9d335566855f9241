// What a puzzle stage needs from the screen that hosts it and from the application around it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Picture.h"

namespace tirvo {

// A host places the stage's view this far below the top of the view.
inline constexpr int STAGE_TOP = 50;
// Levels of the editor's 29-cell board (its test play, shared levels) sit higher: at STAGE_TOP
// the board's lowest cell would hang 28 units below the 568-unit view.
inline constexpr int BOARD_STAGE_TOP = STAGE_TOP - 29;

// The screen holding the stage: its six direction indicators and the completion calls.
class StageHost {
 public:
  virtual ~StageHost() = default;

  // Indicators btn_1 .. btn_6 (k = 1..6); the stage reads their shown state back in its rules.
  virtual void ShowIndicator(int k) = 0;
  virtual void HideIndicator(int k) = 0;
  virtual bool IsIndicatorShown(int k) const = 0;

  virtual void levelCompleted() {}
  virtual void editorLevelCompleted() {}
  virtual void codeLevelCompleted() {}
  virtual void randomLevelCompleted(bool animated) {}

  // Random mode only: the show-solution button (eyeBtn) and randomMenu.playBtn.
  virtual void SetEyeBtnVisible(bool visible) {}
  virtual void HideRandomPlayBtn() {}
};

// The application (whichever screen hosts the stage).
class StageApplication {
 public:
  virtual ~StageApplication() = default;

  virtual void writeCreatorName(const std::optional<std::string>& creator) {}
  virtual void startStopMove(bool moving) {}
  virtual void playStepSound() {}

  // The 6 x 180 pre-rendered cube pictures (widths 20, 22, ... 30, 180 each); may be empty
  // when nothing is drawn (headless runs).
  virtual const std::vector<PicturePtr>& CubePictures() const = 0;
};

}  // namespace tirvo
