// The play area: builds a level in timed steps, runs the frame loop, turns touches into rolls,
// keeps the host's direction indicators current, replays solutions and reports completion.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/BlockGrid.h"
#include "engine/Goal.h"
#include "engine/LevelRecord.h"
#include "engine/Player.h"
#include "engine/StageHost.h"
#include "platform/Bitmap.h"
#include "platform/Container.h"
#include "platform/Runtime.h"
#include "platform/ViewSize.h"

namespace tirvo {

class PuzzleStage final : public PlayerStage {
 public:
  static constexpr int VIEW_W = 400;
  static constexpr int VIEW_H = APP_VIEW_H;
  static constexpr int BUILD_TICK_MS = 500;
  static constexpr int COMPLETION_DELAY_MS = 100;
  static constexpr int SNAPSHOT_SIZE = 1000;
  static constexpr int BACKDROP_MARGIN = 20;
  static constexpr double BACKDROP_BLUR = 2;
  static constexpr int BACKDROP_BLUR_QUALITY = 3;
  // Touches closer than this (stage pixels) to the cube are no move; press and release this
  // close together are a tap.
  static constexpr double TOUCH_DEAD_ZONE = 10;
  static constexpr double FRAME_DT = 1.0 / 30.0;
  // Frames a replay may rest, its cube waiting on a letter that moves nothing, before it stalls.
  static constexpr int REPLAY_STALL_FRAMES = 3;

  // What makeLevel's mode says asked for the level; 3 is unused, and any other number builds and
  // plays with no completion call.
  static constexpr int MODE_CAMPAIGN = 0;
  static constexpr int MODE_EDITOR = 1;
  static constexpr int MODE_SHARED = 2;
  static constexpr int MODE_RANDOM = 4;

  // drawPictures false builds the graph and plays by the same rules with nothing drawn (tools,
  // solvers, tests): the cube, the blocks and the snapshots stay empty.
  PuzzleStage(Runtime& runtime, StageHost& host, StageApplication& app, bool drawPictures = true);
  ~PuzzleStage() override;
  PuzzleStage(const PuzzleStage&) = delete;
  PuzzleStage& operator=(const PuzzleStage&) = delete;

  // What the host puts on screen (it places it 50 pixels below the top).
  const ContainerPtr& View() const { return m_View; }

  // MODE_CAMPAIGN: record ignored, index picks a built-in level (an index outside the table
  // builds nothing); other modes: record appended to MAP, index ignored.
  void makeLevel(int mode, const LevelRecord* record, int index);
  void showButtons();
  void Finish();
  // Holds the level where it is while something else is played over it: the frame loop stops,
  // presses and releases are not heard and a pending completion waits. Resuming puts back the
  // loop (if it ran, or was started meanwhile) and the completion, 100 ms later.
  void Pause(bool paused);
  bool Paused() const { return m_Paused; }
  // Also cancels a build in progress: nothing of it runs later.
  void levelClear();
  void animateSolution(const std::string& path);
  // The same replay, guarded: should it stall (the cube resting off the goal with no letter left
  // that moves it), the stage ends it, hands the cube back to the player and calls stalled.
  void animateSolution(const std::string& path, std::function<void()> stalled);

  // Pointer input in the stage's own coordinates. The stage also listens by itself (presses
  // anywhere, releases over its root); calling these as well does no harm.
  void OnMouseDown(double x, double y);
  void OnMouseUp(double x, double y);
  // A swipe at this screen angle (degrees from +x toward +y), as a release that is neither a
  // tap nor on the cube; ignored during a replay. Keys use it with their sector's middle.
  void Swipe(double angle);

  void Update(double dt);
  void Update_RotButton();
  // The stop rule after a roll: the run ends when an indicator off the chosen one's axis is shown
  // or the chosen one is hidden. shownMask has bit k set for each shown indicator k (1..6).
  static bool RunMustStop(int currentButton, unsigned shownMask);
  void OnGoal();
  void playCube();
  void code2Step();

  // The neighbour of cell (x, y) in direction dir, or nullptr at the border.
  HexBlock* GetMap(int x, int y, int dir) const { return m_Grid.GetMap(x, y, dir); }
  void Refresh_Connection() { m_Grid.Refresh_Connection(); }

  const LevelRecord& CurrentRecord() const { return MAP[static_cast<size_t>(s_MapIter)]; }
  bool Built() const { return m_Player != nullptr && !m_Building; }
  bool FrameLoopRunning() const { return m_FrameListener != 0; }
  bool BuildRunning() const { return m_BuildTimer != 0 && m_Runtime.TimerRunning(m_BuildTimer); }
  // The cube's position in stage coordinates.
  Point CubeStagePosition() const;

  // PlayerStage
  Container& CubeLayer(BlockLayer layer) override;
  void SetOverlayVisible(bool visible) override;
  void SetBtnAmount(int indicator, int rotation) override;
  void startStopMove(bool moving) override;
  void playStepSound() override;

  std::vector<LevelRecord> MAP;
  // Per stage, though named like a class-wide value: two stages may be alive at once.
  int s_MapIter = 0;
  int editorLevel = MODE_CAMPAIGN;
  bool fromMyList = false;
  bool animated = false;
  std::array<int, 7> btnAmount{-1, -1, -1, -1, -1, -1, -1};  // [1..6]
  int currentButton = 0;
  int touchX = 0;
  int touchY = 0;
  std::string animatePath;
  int animateStep = -1;
  TimerId myInterval = 0;

  BlockGrid m_Grid;  // m_Map[y][x] lives here
  std::unique_ptr<Player> m_Player;
  std::unique_ptr<Goal> m_Goal;
  PicturePtr m_Picture_BackGroundB;
  PicturePtr m_Picture_BackGroundF;

  ContainerPtr m_Layer_Root;
  ContainerPtr m_Layer_Game;
  ContainerPtr m_Layer_BlockB;
  ContainerPtr m_Layer_BlockC;
  ContainerPtr m_Layer_BlockF;
  ContainerPtr m_Layer_BackGroundB;
  ContainerPtr m_Layer_BackGroundF;
  ContainerPtr sprGL2;
  ContainerPtr sprGL3;

 private:
  void Init();
  void BuildTick();
  void CancelBuild();
  void WatchReplay();
  void Reset();
  void MakeSnapshots();
  void WatchPresses();
  bool ChooseDirection(double angle);

  Runtime& m_Runtime;
  StageHost& m_Host;
  StageApplication& m_App;
  bool m_DrawPictures;
  ContainerPtr m_View;
  ContainerPtr m_OldRoot;
  TimerId m_BuildTimer = 0;
  int m_BuildTicks = 0;
  bool m_Building = false;
  ListenerId m_FrameListener = 0;
  ListenerId m_PressListener = 0;
  ListenerId m_ReleaseListener = 0;
  bool m_PressHeld = false;  // the pointer went down on the play area and is still down
  bool m_Paused = false;
  bool m_LoopHeld = false;        // paused with the frame loop running (or asked for)
  bool m_CompletionHeld = false;  // paused when the completion was due
  std::function<void()> m_ReplayStalled;
  int m_StallFrames = 0;
};

}  // namespace tirvo
