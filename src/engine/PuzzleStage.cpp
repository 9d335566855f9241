// The play area: staged build, frame loop, stop rules, touch rules, replay and completion.
#include "engine/PuzzleStage.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/BuiltinLevels.h"
#include "engine/Direction.h"
#include "platform/Compositor.h"
#include "platform/Shape.h"
#include "platform/Stage.h"

namespace tirvo {

namespace {

// Swipe sectors in the order they are tried: upper bound of the angle, indicator.
struct Sector {
  double below;
  int indicator;
};
// Tried top to bottom, and an entry has no lower bound, so a hidden indicator passes the swipe on
// to the next shown one. At 30 degrees indicator 4 is taken if shown, otherwise the first shown of
// 5, 6, 1 and 2.
constexpr Sector SECTORS[] = {{61, 4}, {121, 5}, {181, 6}, {241, 1}, {301, 2}};
// Overlaps the entry before it by one degree: at 300.5 indicator 2 wins if shown, otherwise 3 gets
// its turn. Indicator 3 is never a fallback for smaller angles.
constexpr double LAST_SECTOR_ABOVE = 300;
constexpr int LAST_SECTOR_INDICATOR = 3;

// Indicator of a replay letter, 0 for anything else.
int LetterIndicator(char c) {
  switch (c) {
    case 'R': return 4;
    case 'D': return 5;
    case 'F': return 6;
    case 'L': return 1;
    case 'U': return 2;
    case 'B': return 3;
    default: return 0;
  }
}

Connection* FaceCentre(const BlockGrid& grid, const LevelPoint& p) {
  const HexBlock* block = grid.At(p.x, p.y);
  return block ? block->m_BaseConnection[DirFromLetter(p.plane)] : nullptr;
}

}  // namespace

PuzzleStage::PuzzleStage(Runtime& runtime, StageHost& host, StageApplication& app, bool drawPictures)
    : MAP(BuiltinLevels()),
      m_Runtime(runtime),
      m_Host(host),
      m_App(app),
      m_DrawPictures(drawPictures),
      m_View(std::make_shared<Container>()) {
  m_Picture_BackGroundB = std::make_shared<Picture>(2 * VIEW_W, 2 * VIEW_H);
  m_Picture_BackGroundF = std::make_shared<Picture>(2 * VIEW_W, 2 * VIEW_H);
  m_View->SetName("puzzleStage");
}

// The timers, the frame listener and the two stage listeners all hold callbacks that capture this,
// so each must be detached before the members go.
PuzzleStage::~PuzzleStage() {
  Finish();
  m_Runtime.StopTimer(m_BuildTimer);
  m_Runtime.StopTimer(myInterval);
  for (ListenerId id : {m_PressListener, m_ReleaseListener})
    if (id) m_Runtime.GetStage().Off(id);
  // Members are destroyed in reverse order of declaration, which would take the layers before the
  // player and the goal. Resetting both here ends them while the layers still exist.
  m_Player.reset();
  m_Goal.reset();
  m_View->RemoveFromParent();
}

// The checks come before any change, so a refused call leaves the current level running. The index
// is tested against the built-in table and not MAP, which also holds the records appended by other
// modes.
void PuzzleStage::makeLevel(int mode, const LevelRecord* record, int index) {
  if (mode == MODE_CAMPAIGN) {
    if (index < 0 || index >= static_cast<int>(BuiltinLevels().size())) return;
  } else if (!record) {
    return;
  }
  animated = false;
  m_ReplayStalled = nullptr;
  editorLevel = mode;
  if (mode == MODE_CAMPAIGN) {
    s_MapIter = index;
    fromMyList = true;
  } else {
    fromMyList = false;
    // Appending behind the built-in levels keeps campaign indices valid. It may also reallocate
    // MAP, so a reference from CurrentRecord() must not be kept across this call.
    MAP.push_back(*record);
    s_MapIter = static_cast<int>(MAP.size()) - 1;
  }
  Init();
}

// Prepares a fresh layer tree off screen and starts the build timer. The old root stays in the
// view until the second tick puts the new one in its place.
void PuzzleStage::Init() {
  // A level started over one still building or finishing replaces it outright.
  m_Runtime.StopTimer(m_BuildTimer);
  m_Runtime.StopTimer(myInterval);
  m_CompletionHeld = false;
  // If Init runs again before the second tick, m_Layer_Root is a tree that was never shown and
  // m_OldRoot is still the one on screen. Overwriting it would leave the old level in the view
  // with nothing to remove it.
  if (m_Layer_Root && !m_OldRoot) m_OldRoot = m_Layer_Root;

  m_Layer_Root = std::make_shared<Container>();
  m_Layer_Game = std::make_shared<Container>();
  m_Layer_BlockB = std::make_shared<Container>();
  m_Layer_BlockC = std::make_shared<Container>();
  m_Layer_BlockF = std::make_shared<Container>();
  m_Layer_BackGroundB = std::make_shared<Container>();
  m_Layer_BackGroundF = std::make_shared<Container>();
  sprGL2 = std::make_shared<Container>();
  sprGL3 = std::make_shared<Container>();
  m_Layer_Root->SetName("m_Layer_Root");
  m_Layer_Game->SetName("m_Layer_Game");
  sprGL2->SetName("sprGL2");
  sprGL3->SetName("sprGL3");
  sprGL3->SetVisible(false);
  for (const ContainerPtr& c : {m_Layer_BlockB, m_Layer_BlockC, m_Layer_BlockF, sprGL2, sprGL3})
    c->SetMouseEnabled(false);

  // Makes Built() false although the previous player still exists, so Update and releases are
  // ignored until the new level is ready.
  m_Building = true;
  m_BuildTicks = 0;
  m_BuildTimer = m_Runtime.Every(BUILD_TICK_MS, [this] { BuildTick(); });
}

// Runs three times, BUILD_TICK_MS apart: geometry at 500 ms, the playable level at 1000 ms, the
// snapshots at 1500 ms. Play is possible from the second tick on, while the timer is still
// running.
void PuzzleStage::BuildTick() {
  ++m_BuildTicks;
  const LevelRecord& record = CurrentRecord();
  // Geometry comes first because the second tick hands it to the player and builds the grid with
  // it.
  if (m_BuildTicks == 1) {
    if (m_DrawPictures)
      m_Grid.Geometry().StaticInit(record.properties.block_w);
    else
      m_Grid.Geometry().StaticInitGeometry(record.properties.block_w);
    return;
  }
  if (m_BuildTicks == 2) {
    m_Player.reset();
    m_Goal.reset();
    if (m_DrawPictures)
      Player::StaticInit(m_Grid.Geometry(), m_App.CubePictures());
    else
      Player::StaticInit(m_Grid.Geometry(), {});
    if (m_OldRoot) {
      m_OldRoot->RemoveFromParent();
      m_OldRoot.reset();
    }
    m_View->AddChild(m_Layer_Root);
    // The play area is the whole view, wherever the level's offset puts its pictures: a long
    // swipe that ends above a low-lying structure still counts.
    m_Layer_Root->AddChild(std::make_shared<Shape>([](Canvas&) {}, Rect{0, 0, double(VIEW_W), double(VIEW_H)}));
    m_Layer_Root->AddChild(m_Layer_Game);
    // Added from back to front: the blurred backdrop lowest, the three cube layers interleaved
    // with the two background pictures, and the overlay last.
    for (const ContainerPtr& c : {sprGL2, m_Layer_BlockB, m_Layer_BackGroundB, m_Layer_BlockC, m_Layer_BackGroundF,
                                  m_Layer_BlockF, sprGL3})
      m_Layer_Game->AddChild(c);
    m_Layer_BackGroundB->AddChild(std::make_shared<Bitmap>(m_Picture_BackGroundB));
    m_Layer_BackGroundF->AddChild(std::make_shared<Bitmap>(m_Picture_BackGroundF));
    m_Goal = std::make_unique<Goal>(*this, m_DrawPictures);
    m_Layer_BackGroundB->AddChild(m_Goal->ani());
    m_Player = std::make_unique<Player>(*this, m_Grid.Geometry());
    WatchPresses();
    // Reset uses both m_Player and m_Goal without a check, so it has to follow their creation.
    // Built() turns true only after it.
    Reset();
    m_Building = false;
    return;
  }
  if (m_DrawPictures) MakeSnapshots();
  sprGL3->SetVisible(false);
  m_Runtime.StopTimer(m_BuildTimer);
  // Zero tells levelClear that no build is running. With a stale id it would call CancelBuild and
  // throw away the player and goal of a finished level.
  m_BuildTimer = 0;
}

void PuzzleStage::Reset() {
  const LevelRecord& record = CurrentRecord();
  if (m_DrawPictures) {
    // The same two pictures serve every level, so the previous blocks are wiped before the grid
    // draws.
    m_Picture_BackGroundB->Clear();
    m_Picture_BackGroundF->Clear();
    m_Grid.Build(record, m_Picture_BackGroundB.get(), m_Picture_BackGroundF.get());
  } else {
    // Never drawn into, so still transparent; they only give releases something to land on.
    m_Grid.Build(record, nullptr, nullptr);
  }
  // CubeStagePosition repeats this scale and offset by hand, so the two must change together.
  m_Layer_Game->SetScaleX(record.properties.scale);
  m_Layer_Game->SetScaleY(record.properties.scale);
  m_Layer_Game->SetPosition(record.properties.x, record.properties.y);
  if (editorLevel == MODE_CAMPAIGN) m_App.writeCreatorName(record.creator);
  // Build has linked neighbouring cells already.
  m_Player->Reset(FaceCentre(m_Grid, record.start));
  m_Goal->InitConnection(FaceCentre(m_Grid, record.goal), DirFromLetter(record.goal.plane), record.properties.block_w,
                         record.properties.x, record.properties.y);
}

// Flattens both background layers into one picture and cuts two bitmaps from it: a blurred one for
// sprGL2 and a sharp one for sprGL3, which stays hidden until SetOverlayVisible. It relies on
// Reset having drawn the blocks in the tick before.
void PuzzleStage::MakeSnapshots() {
  Picture blocks(SNAPSHOT_SIZE, SNAPSHOT_SIZE);
  Compositor::DrawInto(blocks, *m_Layer_BackGroundB, Matrix{}, true);
  Compositor::DrawInto(blocks, *m_Layer_BackGroundF, Matrix{}, true);
  // Both pictures keep only the part around the blocks, placed where it lay: the rest is
  // transparent, and the blur leaves it so.
  const IntRect drawn = blocks.BoundsOfVisible();
  // Room for the blur to run out on each side: ceil(2) * 3 + 1 = 7 pixels. Blocks spanning x 100
  // to 300 give a backdrop from 93 to 307; without the extra the soft edge would be cut off.
  const int spread = drawn.Empty() ? 0 : static_cast<int>(std::ceil(BACKDROP_BLUR)) * BACKDROP_BLUR_QUALITY + 1;
  const int x0 = std::max(drawn.x - spread, 0), y0 = std::max(drawn.y - spread, 0);
  // The backdrop may reach BACKDROP_MARGIN past the snapshot: blocks touching x = 1000 give 1007.
  const int x1 = std::min(drawn.x + drawn.width + spread, SNAPSHOT_SIZE + BACKDROP_MARGIN);
  const int y1 = std::min(drawn.y + drawn.height + spread, SNAPSHOT_SIZE + BACKDROP_MARGIN);
  auto backdrop = std::make_shared<Picture>(std::max(x1 - x0, 0), std::max(y1 - y0, 0));
  // The source rectangle ends at the snapshot's edge, since there are no pixels beyond it to copy.
  // The strip past it stays transparent until the blur spreads into it.
  backdrop->CopyPixels(blocks, {x0, y0, std::min(x1, SNAPSHOT_SIZE) - x0, std::min(y1, SNAPSHOT_SIZE) - y0}, 0, 0);
  backdrop->Blur(BACKDROP_BLUR, BACKDROP_BLUR, BACKDROP_BLUR_QUALITY);
  auto blurred = std::make_shared<Bitmap>(backdrop, true);
  blurred->SetPosition(x0, y0);
  sprGL2->RemoveAllChildren();
  sprGL2->AddChild(blurred);

  // The overlay is the same snapshot, unblurred.
  auto overlay = std::make_shared<Picture>(drawn.width, drawn.height);
  overlay->CopyPixels(blocks, drawn, 0, 0);
  auto sharp = std::make_shared<Bitmap>(overlay);
  sharp->SetPosition(drawn.x, drawn.y);
  sprGL3->RemoveAllChildren();
  sprGL3->AddChild(sharp);
}

// Runs for every level, but the ids keep each listener from being registered twice.
void PuzzleStage::WatchPresses() {
  // A press on the play area holds the pointer: its release counts wherever it comes, over a
  // button, the top band or past the window's edge, with its real position.
  if (!m_PressListener)
    m_PressListener = m_Runtime.GetStage().On(EventType::Press, [this](PointerEvent& e) {
      if (m_Paused) return;
      // The start point is recorded for a press anywhere, but only one on the view holds the
      // pointer. After a press elsewhere the release must land on the view to count.
      m_PressHeld = e.target && m_View->Contains(*e.target);
      const Point p = m_View->StageToLocal(e.StagePoint());
      OnMouseDown(p.x, p.y);
    });
  if (!m_ReleaseListener)
    m_ReleaseListener = m_Runtime.GetStage().On(EventType::Release, [this](PointerEvent& e) {
      if (m_Paused) return;
      // Cleared as it is read, so one press vouches for one release at most.
      const bool held = std::exchange(m_PressHeld, false);
      const Point p = m_View->StageToLocal(e.StagePoint());
      // The bounds are tested as well as the target because the background pictures are twice the
      // view's size and can be hit outside it.
      const bool over = e.target && m_View->Contains(*e.target) && p.x >= 0 && p.y >= 0 && p.x < VIEW_W && p.y < VIEW_H;
      if (held || over) OnMouseUp(p.x, p.y);
    });
}

// Starts the frame loop; a second call changes nothing. While paused it only notes the wish, which
// Pause(false) then carries out. Each frame advances by the fixed FRAME_DT, whatever time really
// passed.
void PuzzleStage::showButtons() {
  if (m_Paused) {
    m_LoopHeld = true;
    return;
  }
  if (!m_FrameListener) m_FrameListener = m_Runtime.OnFrame([this] { Update(FRAME_DT); });
}

void PuzzleStage::Finish() {
  // Without this a loop ended during a pause would start again on resuming.
  m_LoopHeld = false;
  if (m_FrameListener) m_Runtime.OffFrame(m_FrameListener);
  m_FrameListener = 0;
}

void PuzzleStage::Pause(bool paused) {
  if (paused == m_Paused) return;
  if (paused) {
    // Read before Finish, which clears both the listener and m_LoopHeld.
    const bool running = FrameLoopRunning();
    Finish();
    m_LoopHeld = running;
    m_PressHeld = false;
    m_Paused = true;
    return;
  }
  // Must precede showButtons, which would otherwise just set m_LoopHeld again.
  m_Paused = false;
  if (std::exchange(m_LoopHeld, false)) showButtons();
  // Set only if the completion timer fired during the pause. If the pause ends sooner, that timer
  // is still running and completes the level by itself.
  if (std::exchange(m_CompletionHeld, false)) {
    m_Runtime.StopTimer(myInterval);
    myInterval = m_Runtime.After(COMPLETION_DELAY_MS, [this] { playCube(); });
  }
}

// Outside a build the player and the grid survive; OnMouseUp then refuses releases because the
// root has no parent.
void PuzzleStage::levelClear() {
  if (m_Layer_Root) m_Layer_Root->RemoveFromParent();
  m_ReplayStalled = nullptr;
  m_CompletionHeld = false;
  if (m_BuildTimer) CancelBuild();
}

void PuzzleStage::CancelBuild() {
  // Its later ticks would put the level back on screen and snapshot it.
  m_Runtime.StopTimer(m_BuildTimer);
  m_BuildTimer = 0;
  if (m_OldRoot) {
    m_OldRoot->RemoveFromParent();
    m_OldRoot.reset();
  }
  // Neither the level being replaced nor a half-built one is played.
  m_Player.reset();
  m_Goal.reset();
  // Built() stays false all the same, since there is no player any more.
  m_Building = false;
}

void PuzzleStage::animateSolution(const std::string& path) { animateSolution(path, nullptr); }

void PuzzleStage::animateSolution(const std::string& path, std::function<void()> stalled) {
  animatePath = path;
  // Update increments the step before reading it, so -1 makes the first letter number 0.
  animateStep = -1;
  animated = true;
  m_ReplayStalled = std::move(stalled);
  m_StallFrames = 0;
}

// The order matters: the player moves, the indicators and the stop rule follow its new place, then
// the goal is checked, and only then may a replay letter go out.
void PuzzleStage::Update(double dt) {
  if (!Built()) return;
  m_Player->Update(dt);
  Update_RotButton();
  m_Goal->Update();
  // The goal stops the loop; no letter goes out after it.
  if (!FrameLoopRunning()) return;
  if (animated && m_Player->commandable) {
    // Lowered before the letter is sent, so one rest uses up one letter. After the last letter the
    // step runs past the path and nothing is sent, which leaves the cube resting for WatchReplay
    // to count.
    m_Player->commandable = false;
    ++animateStep;
    code2Step();
  }
  WatchReplay();
}

void PuzzleStage::WatchReplay() {
  if (!animated || !m_ReplayStalled) return;
  const bool resting = !m_Player->Rolling() && !m_Player->moving && !m_Player->commandable;
  // Only consecutive resting frames count: two at rest and then a roll bring it back to 0, and the
  // third in a row ends the replay.
  m_StallFrames = resting ? m_StallFrames + 1 : 0;
  if (m_StallFrames < REPLAY_STALL_FRAMES) return;
  // Taken first: the handler may start another replay.
  std::function<void()> stalled = std::move(m_ReplayStalled);
  m_ReplayStalled = nullptr;
  m_StallFrames = 0;
  // The replay is fully ended before the handler runs; doing this afterwards would undo a replay
  // the handler had started.
  animated = false;
  m_Player->SetTarget(-1);
  m_Player->commandable = true;
  stalled();
}

void PuzzleStage::Update_RotButton() {
  if (!m_Player || m_Player->Rolling()) return;
  // All six are hidden first, as the loop below only ever shows. A leftover indicator would enter
  // the mask and could stop the run.
  for (int k = 1; k <= 6; ++k) m_Host.HideIndicator(k);
  for (int rot = 0; rot < Player::ROT_NUM; ++rot)
    if (const Connection* c = m_Player->GetNextConnectionConverted(m_Player->m_Connection_Next, rot))
      m_Host.ShowIndicator(c->convertedDir);
  // The mask is read back from the host, so the stop rule follows what the host reports as shown.
  unsigned shown = 0;
  for (int k = 1; k <= 6; ++k)
    if (m_Host.IsIndicatorShown(k)) shown |= 1u << k;
  if (RunMustStop(currentButton, shown)) m_Player->SetTarget(-1);
}

bool PuzzleStage::RunMustStop(int currentButton, unsigned shownMask) {
  if (currentButton < 1 || currentButton > 6) return false;
  // k and k + 3 share a screen axis; any indicator on the other two axes is a rival.
  const int k = currentButton;
  // (k + 2) % 6 + 1 is k + 3 wrapped into 1..6: 4 gives 1, and 3 gives 6.
  const unsigned axis = (1u << k) | (1u << ((k + 2) % 6 + 1));
  // For k = 4 the axis is {1, 4}. Shown {1, 4} lets the run go on, {1, 4, 5} stops it because of
  // 5, and {1} stops it because 4 is gone. 0x7E keeps bits 1 to 6.
  return (shownMask & ~axis & 0x7Eu) != 0 || (shownMask & (1u << k)) == 0;
}

Point PuzzleStage::CubeStagePosition() const {
  if (!m_Player) return {};
  const LevelProperties& p = CurrentRecord().properties;
  return {m_Player->m_Holder_Next->X() * p.scale + p.x, m_Player->m_Holder_Next->Y() * p.scale + p.y};
}

void PuzzleStage::OnMouseDown(double x, double y) {
  touchX = static_cast<int>(x);
  touchY = static_cast<int>(y);
}

void PuzzleStage::OnMouseUp(double x, double y) {
  if (!Built() || !m_Layer_Root->Parent() || animated) return;
  const Point cube = CubeStagePosition();
  // Tested before the tap rule, so a release on the cube is no move even at the end of a long
  // swipe.
  if (std::abs(x - cube.x) < TOUCH_DEAD_ZONE && std::abs(y - cube.y) < TOUCH_DEAD_ZONE) return;
  double fromX = touchX;
  double fromY = touchY;
  // A press at (200, 300) released at (204, 295) is a tap. With the cube at (150, 245) the
  // direction is then (54, 50), about 43 degrees, instead of the few pixels of jitter.
  if (std::abs(x - fromX) < TOUCH_DEAD_ZONE && std::abs(y - fromY) < TOUCH_DEAD_ZONE) {
    // A tap points from the cube toward the tapped spot.
    fromX = cube.x;
    fromY = cube.y;
  }
  // Screen y grows downward, so angles grow clockwise. atan2 gives negative values for the upper
  // half: (10, -10) is -45 and becomes 315.
  double angle = std::atan2(y - fromY, x - fromX) * 180.0 / std::numbers::pi;
  if (angle < 0) angle += 360;
  ChooseDirection(angle);
  if (editorLevel == MODE_RANDOM) m_Host.HideRandomPlayBtn();
}

void PuzzleStage::Swipe(double angle) {
  if (!Built() || animated) return;
  ChooseDirection(angle);
  if (editorLevel == MODE_RANDOM) m_Host.HideRandomPlayBtn();
}

// Picks a shown indicator for the angle and starts the roll. When none fits, currentButton and the
// player's target keep their values.
bool PuzzleStage::ChooseDirection(double angle) {
  int chosen = 0;
  for (const Sector& s : SECTORS)
    if (angle < s.below && m_Host.IsIndicatorShown(s.indicator)) {
      chosen = s.indicator;
      break;
    }
  if (!chosen && angle > LAST_SECTOR_ABOVE && m_Host.IsIndicatorShown(LAST_SECTOR_INDICATOR))
    chosen = LAST_SECTOR_INDICATOR;
  if (!chosen) return false;
  // Remembered for RunMustStop, which judges every later place of the run against this choice.
  currentButton = chosen;
  m_Player->SetTarget(btnAmount[chosen]);
  return true;
}

// Sends the current replay letter without asking whether its indicator is shown. A step past the
// end or an unknown letter sends nothing.
void PuzzleStage::code2Step() {
  if (animateStep < 0 || animateStep >= static_cast<int>(animatePath.size())) return;
  const int k = LetterIndicator(animatePath[static_cast<size_t>(animateStep)]);
  if (!k) return;
  currentButton = k;
  m_Player->SetTarget(btnAmount[k]);
}

void PuzzleStage::OnGoal() {
  Finish();
  // Replaces a completion already waiting, so the host is told once.
  m_Runtime.StopTimer(myInterval);
  myInterval = m_Runtime.After(COMPLETION_DELAY_MS, [this] { playCube(); });
}

void PuzzleStage::playCube() {
  m_Runtime.StopTimer(myInterval);
  myInterval = 0;
  if (m_Paused) {
    m_CompletionHeld = true;
    return;
  }
  // Takes the cube off the finished level while the backgrounds stay. Nothing has to put these
  // layers back, because Init creates new ones.
  for (const ContainerPtr& c : {m_Layer_BlockB, m_Layer_BlockC, m_Layer_BlockF}) m_Layer_Game->RemoveChild(*c);
  switch (editorLevel) {
    case MODE_CAMPAIGN: m_Host.levelCompleted(); break;
    case MODE_EDITOR: m_Host.editorLevelCompleted(); break;
    case MODE_SHARED: m_Host.codeLevelCompleted(); break;
    // The flag lets the host tell a replayed solution from one the player found.
    case MODE_RANDOM: m_Host.randomLevelCompleted(animated); break;
    default: break;
  }
}

Container& PuzzleStage::CubeLayer(BlockLayer layer) {
  switch (layer) {
    case BlockLayer::Back: return *m_Layer_BlockB;
    case BlockLayer::Centre: return *m_Layer_BlockC;
    case BlockLayer::Front: break;
  }
  return *m_Layer_BlockF;
}

void PuzzleStage::SetOverlayVisible(bool visible) {
  if (sprGL3) sprGL3->SetVisible(visible);
}

void PuzzleStage::SetBtnAmount(int indicator, int rotation) {
  // btnAmount has seven slots with 0 unused; other numbers are ignored and never reach the array.
  if (indicator >= 1 && indicator <= 6) btnAmount[static_cast<size_t>(indicator)] = rotation;
}

void PuzzleStage::startStopMove(bool moving) {
  // In random mode the button is hidden while the player's own move runs; a replay leaves it as it
  // is.
  if (editorLevel == MODE_RANDOM && !animated) m_Host.SetEyeBtnVisible(!moving);
  m_App.startStopMove(moving);
}

void PuzzleStage::playStepSound() { m_App.playStepSound(); }

}  // namespace tirvo
