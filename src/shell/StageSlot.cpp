// The stage slot: the holder, the indicators and the host calls routed to whoever handed them in.
#include "shell/StageSlot.h"

#include "art/IndicatorArt.h"
#include "engine/Direction.h"
#include "shell/DirectionIndicators.h"

namespace tirvo {

// No stage exists yet after construction, so the methods that need one test m_Stage first.
StageSlot::StageSlot(Runtime& runtime, StageApplication& app, Container& stageLayer, Container& indicatorLayer)
    : m_Runtime(runtime), m_App(app), m_Holder(std::make_shared<Container>()) {
  m_Holder->SetName("stageHolder");
  m_Holder->SetY(STAGE_TOP);
  stageLayer.AddChild(m_Holder);
  m_Indicators = std::make_unique<DirectionIndicators>(indicatorLayer);
}

// The clearing watch goes first because its handler captures this slot. The stage is destroyed
// here, ahead of the members, so the indicators and handlers it calls as its host still exist
// while it goes.
StageSlot::~StageSlot() {
  StopClearing();
  m_Holder->RemoveFromParent();
  m_Stage.reset();
}

PuzzleStage& StageSlot::CreateStage(bool drawPictures) {
  if (!m_Stage) {
    // The slot passes itself in twice, once as the host and once as the application.
    // `drawPictures` counts only on the call that makes the stage.
    m_Stage = std::make_unique<PuzzleStage>(m_Runtime, static_cast<StageHost&>(*this),
                                            static_cast<StageApplication&>(*this), drawPictures);
    m_Holder->AddChild(m_Stage->View());
  }
  return *m_Stage;
}

// A clearing watch left running would wipe the new level on the next frame and keep its view
// hidden, so it is ended first. The completion handler is stored before makeLevel, so a call made
// during it reaches the new level's handler.
void StageSlot::MakeLevel(int mode, const LevelRecord* record, int index, Completed completed, int top) {
  StopClearing();
  m_Holder->SetY(top);
  m_Completed = std::move(completed);
  if (m_Stage) m_Stage->makeLevel(mode, record, index);
}

void StageSlot::ClearLevel() {
  HideAllIndicators();
  if (!m_Stage) return;
  m_Stage->Finish();
  m_Stage->levelClear();
  // A second ClearLevel during the same build must not register another frame handler, as only one
  // id is kept.
  if (!m_Stage->BuildRunning() || m_ClearWatch) return;
  m_Stage->View()->SetVisible(false);
  // Clears again on each frame while the build runs. Once it is over, StopClearing removes this
  // very handler and shows the view again.
  m_ClearWatch = m_Runtime.OnFrame([this] {
    m_Stage->levelClear();
    if (!m_Stage->BuildRunning()) StopClearing();
  });
}

// An id of 0 means no watch is running, which makes this free to call from anywhere.
void StageSlot::StopClearing() {
  if (!m_ClearWatch) return;
  m_Runtime.OffFrame(m_ClearWatch);
  m_ClearWatch = 0;
  if (m_Stage) m_Stage->View()->SetVisible(true);
}

// The stage may still call the slot afterwards; each forwarding method tests its handler and drops
// the call when it is empty.
void StageSlot::ClearCalls() {
  m_Completed = nullptr;
  m_CreatorName = nullptr;
  m_EyeButton = nullptr;
  m_PlayButtonHidden = nullptr;
}

void StageSlot::Complete(bool animated) {
  // Copied first: the handler may make the next level, which hands in a new one.
  if (auto completed = m_Completed) completed(animated);
}

void StageSlot::writeCreatorName(const std::optional<std::string>& creator) {
  if (m_CreatorName) m_CreatorName(creator);
}

void StageSlot::SetEyeBtnVisible(bool visible) {
  if (m_EyeButton) m_EyeButton(visible);
}

void StageSlot::HideRandomPlayBtn() {
  if (m_PlayButtonHidden) m_PlayButtonHidden();
}

// The range test guards the lookup, which goes from direction to indicator number to that
// indicator's angle. True means the key was handed to the stage, even if the stage then ignores
// the swipe.
bool StageSlot::HexKey(AppKey key) {
  const int dir = AppKeyDir(key);
  if (!m_Stage || !m_Stage->FrameLoopRunning() || dir < 0 || dir >= DIR_NUM) return false;
  // The stage's own rules ignore it during a replay.
  m_Stage->Swipe(INDICATOR_ANGLE[DIR_INDICATOR[dir]]);
  return true;
}

void StageSlot::ShowIndicator(int k) { m_Indicators->Show(k); }
void StageSlot::HideIndicator(int k) { m_Indicators->Hide(k); }
bool StageSlot::IsIndicatorShown(int k) const { return m_Indicators->IsShown(k); }
bool StageSlot::IndicatorOnScreen(int k) const { return m_Indicators->OnScreen(k); }

// Syncing right after takes them off the screen now instead of at the next Sync.
void StageSlot::HideAllIndicators() {
  m_Indicators->HideAll();
  m_Indicators->Sync();
}

void StageSlot::Redraw(double pixelScale) { m_Indicators->Redraw(pixelScale); }
void StageSlot::Sync(bool allowed) { m_Indicators->Sync(allowed); }

}  // namespace tirvo
