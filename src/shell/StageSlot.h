// A puzzle stage in its place on screen: the stage, its holder at STAGE_TOP, its six direction
// indicators btn_1 .. btn_6, the host calls the stage makes, and the hex keys it takes.
//
// How a screen uses it (the shell's slot is AppShell::Slot(), the stage in it `sw`; a panel with a
// stage of its own keeps a slot of its own, over its own layers, and hands it the hex keys with
// AppShell::SendHexKeysTo while it plays, giving them back with SendHexKeysTo(nullptr)):
//   - build a level with MakeLevel(mode, record, index, completed): `completed` is the one
//     completion call of that level (its argument: solved by the shown solution); nothing else
//     of the screen is called when the level is solved; `top` places the holder (STAGE_TOP, or
//     BOARD_STAGE_TOP for levels of the editor's board);
//   - set the creator line with OnCreatorName, and in random mode the eye and play buttons with
//     OnEyeButton and OnPlayButtonHidden; the shell clears all of them when it leaves the screen;
//   - HideAllIndicators when the level goes; Finish and levelClear on the stage itself (a screen's
//     Leave does both if a level is still up; the shell hides the indicators after it).
// The holder and the indicators live as long as the slot; the stage from CreateStage on.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/LevelRecord.h"
#include "engine/PuzzleStage.h"
#include "engine/StageHost.h"
#include "platform/Container.h"
#include "platform/Runtime.h"
#include "shell/App.h"

namespace tirvo {

class DirectionIndicators;

class StageSlot final : public StageHost, public StageApplication {
 public:
  using Completed = std::function<void(bool animated)>;
  using CreatorName = std::function<void(const std::optional<std::string>&)>;

  // The holder goes into `stageLayer` and the indicators into `indicatorLayer` (which may be the
  // same container). `app` takes the stage's sounds and music calls and lends it the cube pictures.
  StageSlot(Runtime& runtime, StageApplication& app, Container& stageLayer, Container& indicatorLayer);
  ~StageSlot() override;
  StageSlot(const StageSlot&) = delete;
  StageSlot& operator=(const StageSlot&) = delete;

  // Makes the stage, once (later calls return the same one).
  PuzzleStage& CreateStage(bool drawPictures = true);
  // The stage, once made.
  PuzzleStage* Stage() const { return m_Stage.get(); }

  void MakeLevel(int mode, const LevelRecord* record, int index, Completed completed, int top = STAGE_TOP);
  void OnCreatorName(CreatorName handler) { m_CreatorName = std::move(handler); }
  void OnEyeButton(std::function<void(bool visible)> handler) { m_EyeButton = std::move(handler); }
  void OnPlayButtonHidden(std::function<void()> handler) { m_PlayButtonHidden = std::move(handler); }
  // Forgets every call a screen handed in.
  void ClearCalls();
  // Leaves the level at any moment, the intro's included: stops play, empties the stage and hides
  // the indicators. A build still running would put the level back on its next tick (and its
  // view would take taps meant for the next screen); the slot keeps it cleared and out of
  // sight until the build is over, or until the next level is made.
  void ClearLevel();

  // A hex key (AppKey::DirF .. DirD) is a swipe while the stage plays; false when it was not used.
  bool HexKey(AppKey key);

  // The indicators.
  bool IsIndicatorShown(int k) const override;
  bool IndicatorOnScreen(int k) const;
  void HideAllIndicators();
  // Draws them for the frame's pixel size.
  void Redraw(double pixelScale);
  // Puts what the stage asked for on screen; with `allowed` false all six stay off it.
  void Sync(bool allowed = true);

  const ContainerPtr& Holder() const { return m_Holder; }

  // StageHost: what the stage asks for.
  void ShowIndicator(int k) override;
  void HideIndicator(int k) override;
  void levelCompleted() override { Complete(false); }
  void editorLevelCompleted() override { Complete(false); }
  void codeLevelCompleted() override { Complete(false); }
  void randomLevelCompleted(bool animated) override { Complete(animated); }
  void SetEyeBtnVisible(bool visible) override;
  void HideRandomPlayBtn() override;
  // StageApplication: the creator line goes to the screen, the rest to the app.
  void writeCreatorName(const std::optional<std::string>& creator) override;
  void startStopMove(bool moving) override { m_App.startStopMove(moving); }
  void playStepSound() override { m_App.playStepSound(); }
  const std::vector<PicturePtr>& CubePictures() const override { return m_App.CubePictures(); }

 private:
  void Complete(bool animated);
  void StopClearing();

  Runtime& m_Runtime;
  StageApplication& m_App;
  ContainerPtr m_Holder;
  std::unique_ptr<DirectionIndicators> m_Indicators;
  std::unique_ptr<PuzzleStage> m_Stage;
  Completed m_Completed;
  CreatorName m_CreatorName;
  std::function<void(bool)> m_EyeButton;
  std::function<void()> m_PlayButtonHidden;
  ListenerId m_ClearWatch = 0;
};

}  // namespace tirvo
