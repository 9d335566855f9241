// Headless stage runs: the recording host and the virtual-clock frame driver.
#include "engine/HeadlessStage.h"

#include "art/CubeFrames.h"
#include "platform/Stage.h"

namespace tirvo {

std::vector<int> RecordingHost::ShownIndicators() const {
  // Indicator numbers start at 1, so slot 0 of the host's array stays unused.
  std::vector<int> out;
  for (int k = 1; k <= 6; ++k)
    if (IsIndicatorShown(k)) out.push_back(k);
  return out;
}

const std::vector<PicturePtr>& HeadlessStage::SharedCubePictures() {
  static const std::vector<PicturePtr> pictures = WriteCube();
  return pictures;
}

HeadlessStage::HeadlessStage(bool drawPictures)
    : m_Runtime(std::make_unique<Runtime>()), m_Host(std::make_unique<RecordingHost>(*m_Runtime)) {
  // Filled before the stage is made, so the host can already hand the pictures out during its
  // construction.
  if (drawPictures) m_Host->pictures = SharedCubePictures();
  m_Stage = std::make_unique<PuzzleStage>(*m_Runtime, *m_Host, *m_Host, drawPictures);
  m_Stage->View()->SetY(STAGE_TOP);
  m_Runtime->GetStage().AddChild(m_Stage->View());
}

HeadlessStage::~HeadlessStage() {
  // The stage holds references to the runtime and the host, so it goes first, while both still
  // exist.
  m_Stage.reset();
  m_Runtime->KillAll();
}

bool HeadlessStage::Build(int mode, const LevelRecord* record, int index) {
  m_Stage->makeLevel(mode, record, index);
  // The build runs on timer ticks, so its result can be read only once the virtual clock has
  // passed them.
  m_Runtime->AdvanceBy(BUILD_MS);
  return m_Stage->Built();
}

bool HeadlessStage::Play(const LevelRecord& record, int mode) {
  if (!Build(mode, &record)) return false;
  m_Stage->showButtons();
  return true;
}

void HeadlessStage::Frame() {
  // Display frame n falls due at n * 1000 / 30 ms; step to the first millisecond past it.
  const int64_t next = m_Runtime->FrameCount() + 1;
  // Rounds up to whole milliseconds: frame 1 is due at 34 and frame 3 at exactly 100.
  const int64_t due = (next * 1000 + Runtime::FRAME_RATE - 1) / Runtime::FRAME_RATE;
  // The clock may already be past the due time, and the max keeps it from being sent backwards.
  m_Runtime->AdvanceTo(std::max(due, m_Runtime->NowMs()));
  while (m_Runtime->FrameCount() < next) m_Runtime->AdvanceBy(1);
}

void HeadlessStage::RunFrames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

int HeadlessStage::RunUntil(const std::function<bool()>& done, int cap) {
  int frames = 0;
  // With a positive cap at least one frame runs, even if done() held beforehand; a return equal to
  // cap doesn't tell whether it was met.
  while (frames < cap) {
    Frame();
    ++frames;
    if (done()) break;
  }
  return frames;
}

int HeadlessStage::RunUntilIdle(int cap) {
  return RunUntil(
      [this] {
        const Player* p = m_Stage->m_Player.get();
        // Completions stay recorded, so after one every later call returns after a single frame.
        return Completed() || !m_Stage->FrameLoopRunning() ||
               (p && !p->Rolling() && p->Target() < 0 && !p->moving);
      },
      cap);
}

void HeadlessStage::Press(double x, double y) { m_Runtime->GetStage().PointerDown(x, y); }

void HeadlessStage::Release(double x, double y) { m_Runtime->GetStage().PointerUp(x, y); }

}  // namespace tirvo
