// Runs a real PuzzleStage with no window: a recording host on a virtual clock, frame by frame.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/PuzzleStage.h"
#include "engine/StageHost.h"
#include "platform/Runtime.h"

namespace tirvo {

// Keeps everything the stage tells its host and its application, in order.
class RecordingHost final : public StageHost, public StageApplication {
 public:
  explicit RecordingHost(const Runtime& clock) : m_Clock(clock) {}

  void ShowIndicator(int k) override { Set(k, true); }
  void HideIndicator(int k) override { Set(k, false); }
  bool IsIndicatorShown(int k) const override { return k >= 1 && k <= 6 && m_Shown[static_cast<size_t>(k)]; }

  void levelCompleted() override { Complete("levelCompleted"); }
  void editorLevelCompleted() override { Complete("editorLevelCompleted"); }
  void codeLevelCompleted() override { Complete("codeLevelCompleted"); }
  void randomLevelCompleted(bool animated) override {
    Complete(animated ? "randomLevelCompleted(true)" : "randomLevelCompleted(false)");
  }
  void SetEyeBtnVisible(bool visible) override { eyeBtn.push_back(visible); }
  void HideRandomPlayBtn() override { ++playBtnHides; }

  void writeCreatorName(const std::optional<std::string>& creator) override { creatorNames.push_back(creator); }
  void startStopMove(bool moving) override {
    startStopMoves.push_back(moving);
    startStopMoveFrames.push_back(m_Clock.FrameCount());
  }
  void playStepSound() override {
    ++stepSounds;
    lastStepMs = m_Clock.NowMs();
  }
  const std::vector<PicturePtr>& CubePictures() const override { return pictures; }

  // Indicators shown now, as numbers 1..6 in order.
  std::vector<int> ShownIndicators() const;

  std::vector<std::string> completions;
  int64_t completionMs = -1;
  std::vector<bool> startStopMoves;
  std::vector<int64_t> startStopMoveFrames;
  int stepSounds = 0;
  int64_t lastStepMs = -1;
  std::vector<std::optional<std::string>> creatorNames;
  std::vector<bool> eyeBtn;
  int playBtnHides = 0;
  std::vector<PicturePtr> pictures;

 private:
  void Set(int k, bool shown) {
    if (k >= 1 && k <= 6) m_Shown[static_cast<size_t>(k)] = shown;
  }
  void Complete(const char* call) {
    completions.emplace_back(call);
    completionMs = m_Clock.NowMs();
  }

  const Runtime& m_Clock;
  std::array<bool, 7> m_Shown{};
};

class HeadlessStage final {
 public:
  // The whole staged build, timer ticks included.
  static constexpr int BUILD_MS = 3 * PuzzleStage::BUILD_TICK_MS;

  // drawPictures also renders blocks, cube (the 1080 pictures, made once per process) and snapshots.
  explicit HeadlessStage(bool drawPictures = false);
  ~HeadlessStage();

  Runtime& Clock() { return *m_Runtime; }
  PuzzleStage& Stage() { return *m_Stage; }
  RecordingHost& Host() { return *m_Host; }
  Player& Cube() { return *m_Stage->m_Player; }

  // makeLevel, then the clock runs through the whole build. False when nothing was built.
  bool Build(int mode, const LevelRecord* record, int index = 0);
  // Build and start the frame loop.
  bool Play(const LevelRecord& record, int mode = PuzzleStage::MODE_SHARED);

  // Advances the clock to the next display frame.
  void Frame();
  void RunFrames(int count);
  // Frames until done() holds (checked after each frame) or cap frames ran; returns frames run.
  int RunUntil(const std::function<bool()>& done, int cap);
  // Frames until the cube is at rest with no target, the level completed or cap.
  int RunUntilIdle(int cap = 10000);
  bool Completed() const { return !m_Host->completions.empty(); }

  // Pointer input in view coordinates (the stage's own y plus STAGE_TOP), through the real
  // event dispatch.
  void Press(double x, double y);
  void Release(double x, double y);

  static const std::vector<PicturePtr>& SharedCubePictures();

 private:
  std::unique_ptr<Runtime> m_Runtime;
  std::unique_ptr<RecordingHost> m_Host;
  std::unique_ptr<PuzzleStage> m_Stage;
};

}  // namespace tirvo
