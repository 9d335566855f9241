// The cube: which link each rotation takes, roll timing, and the two masked copies at cell borders.
#include "engine/Player.h"

#include <gtest/gtest.h>

#include "engine/BlockGrid.h"
#include "engine/HexBlock.h"
#include "engine/HeadlessStage.h"
#include "engine/PuzzleStage.h"
#include "platform/Container.h"
#include "PuzzleStageFixture.h"

namespace tirvo {
namespace {

using testing::Level;

// Drives the cube both through a whole headless stage and alone on a grid, where this fake stage
// records what the cube reports. Setting a target rotation and running frames makes the cube look
// up the next connection, roll to it and sound a step on arrival. With pictures enabled, the cube
// is also drawn into two copies, masked at cell borders, and these are compared with an
// independent drawing. Rotation -1 cancels the target, but a roll under way still runs to its end.
class FakeStage final : public PlayerStage {
 public:
  Container& CubeLayer(BlockLayer layer) override { return *layers[static_cast<int>(layer)]; }
  // Keeps the last state and also each call in order, so a test can tell a repeated call with the
  // same value from no call at all.
  void SetOverlayVisible(bool visible) override {
    overlay = visible;
    overlayCalls.push_back(visible);
  }
  void SetBtnAmount(int indicator, int rotation) override { amounts[indicator] = rotation; }
  void startStopMove(bool m) override { moves.push_back(m); }
  void playStepSound() override { ++steps; }

  ContainerPtr layers[3] = {std::make_shared<Container>(), std::make_shared<Container>(), std::make_shared<Container>()};
  bool overlay = false;
  std::vector<bool> overlayCalls;
  // Indexed directly by indicator; the roll table below expects 1 to 6, so slot 0 stays spare. -1
  // marks a slot that has had no report.
  int amounts[7] = {-1, -1, -1, -1, -1, -1, -1};
  std::vector<bool> moves;
  int steps = 0;
};

// A cube on a built grid, driven frame by frame without a stage.
struct CubeOnGrid {
  // The grid is built first because the player's static setup and constructor both take its
  // geometry. Without pictures the grid gets null targets and the player an empty picture list,
  // which suits tests of movement alone. Reset comes last and puts the cube on the record's start
  // face.
  CubeOnGrid(const LevelRecord& record, bool pictures)
      : back(2 * PuzzleStage::VIEW_W, 2 * PuzzleStage::VIEW_H), front(back) {
    grid.Build(record, pictures ? &back : nullptr, pictures ? &front : nullptr);
    Player::StaticInit(grid.Geometry(), pictures ? HeadlessStage::SharedCubePictures() : std::vector<PicturePtr>{});
    player = std::make_unique<Player>(stage, grid.Geometry());
    player->Reset(Face(record.start));
  }
  Connection* Face(const LevelPoint& p) const {
    return grid.At(p.x, p.y)->m_BaseConnection[DirFromLetter(p.plane)];
  }
  // Each update stands for 1/30 second; at this step a roll takes ten frames.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) player->Update(1.0 / 30);
  }
  // Clearing the target prevents another roll, but the current one has to finish first. The extra
  // frame lets the cube be updated once in its resting state before a test looks at it.
  void StopAndSettle() {
    player->SetTarget(-1);
    while (player->Rolling()) Frames(1);
    Frames(1);
  }

  Picture back, front;
  BlockGrid grid;
  FakeStage stage;
  // Declared after the grid and the stage it is constructed with, so it is destroyed before them.
  std::unique_ptr<Player> player;
};

struct RollCaseRow {
  unsigned code;
  const char* plane;
  int rotation;
  // Expected roll case number; -1 means that no case has been chosen.
  int lolo;
  int indicator;
};

TEST(PlayerRollCases, OnlyTheRotationAlongTheArmLeavesAOneArmFace) {
  const RollCaseRow rows[] = {
      {n_B____, "U", Player::ROT_X_M, 8, 3},   {n___R__, "U", Player::ROT_Z_M, 23, 4},
      {nF_____, "U", Player::ROT_X_P, 2, 6},   {n__L___, "U", Player::ROT_Z_P, 17, 1},
      {n___R__, "F", Player::ROT_Y_P, 10, 4},  {n____U_, "R", Player::ROT_Z_P, 18, 2},
      {n___R__, "D", Player::ROT_Z_P, 19, 4},  {n_B____, "L", Player::ROT_Y_M, 13, 3},
  };
  for (const RollCaseRow& row : rows) {
    SCOPED_TRACE(std::to_string(row.code) + row.plane);
    // The block in the middle of a 3 x 3 map, so every arm has a neighbour cell.
    CubeOnGrid cube(Level({{0, 0, 0}, {0, row.code, 0}, {0, 0, 0}}, {1, 1, row.plane}, {1, 1, row.plane}), false);
    Connection* face = cube.player->m_Connection_Next;
    ASSERT_NE(face, nullptr);
    for (int rot = 0; rot < Player::ROT_NUM; ++rot) {
      // Cleared before each rotation, so a case number left by the previous lookup can't pass for
      // a result of this one. A rotation that finds nothing must leave it at -1.
      cube.player->lolo = -1;
      Connection* found = cube.player->GetNextConnection(face, rot);
      if (rot != row.rotation) {
        EXPECT_EQ(found, nullptr) << "rotation " << rot;
        EXPECT_EQ(cube.player->lolo, -1);
        continue;
      }
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(cube.player->lolo, row.lolo);
      EXPECT_EQ(found, cube.player->GetNextConnectionConverted(face, rot));
      // The connection found carries the indicator number in convertedDir, and the lookup itself
      // reports the rotation to the stage under that number. For arm R seen from face U, that is
      // rotation ROT_Z_M in slot 4.
      EXPECT_EQ(found->convertedDir, row.indicator);
      EXPECT_EQ(cube.stage.amounts[row.indicator], rot);
    }
  }
}

// The hidden cases are the third to sixth of each group of eight: 3 to 6, then 11 to 14, then 19
// to 22. Case 19, a roll on face D along arm R, is therefore hidden, while case 23, the same arm
// on face U, is not. -1, with no case chosen, must count as visible.
TEST(PlayerRollCases, BackPlaneCasesAreThoseOnTheHiddenPlanes) {
  std::vector<int> back;
  for (int c = 1; c <= 24; ++c)
    if (Player::IsBackPlaneCase(c)) back.push_back(c);
  EXPECT_EQ(back, (std::vector<int>{3, 4, 5, 6, 11, 12, 13, 14, 19, 20, 21, 22}));
  EXPECT_FALSE(Player::IsBackPlaneCase(-1));
}

TEST(PlayerMovement, ARunOfSixRollsAlongAnArm) {
  HeadlessStage run;
  ASSERT_TRUE(run.Play(testing::TwoCellsAlongR()));
  run.Frame();
  Player& cube = run.Cube();
  EXPECT_EQ(cube.lolo, -1);
  RecordingHost& host = run.Host();
  const int64_t swipeFrame = run.Clock().FrameCount();
  run.Stage().Swipe(testing::ANGLE_R);

  // Six rolls of ten frames bring the cube from one face centre to the next, so the sixth step
  // sounds on frame 60.
  const int rollFrames = run.RunUntil([&] { return host.stepSounds == 6; }, 200);
  EXPECT_EQ(rollFrames, 60);
  run.RunUntilIdle();
  // Two more rolls would fit in these frames, so an unchanged step count shows that the cube
  // really stopped at the dead end.
  run.RunFrames(20);
  EXPECT_EQ(host.stepSounds, 6);
  EXPECT_EQ(cube.lolo, 23);
  ASSERT_EQ(host.startStopMoves, (std::vector<bool>{true, false}));
  // Reported on the run's second frame, and on the frame after the dead end cancels the target.
  EXPECT_EQ(host.startStopMoveFrames[0], swipeFrame + 2);
  EXPECT_EQ(host.startStopMoveFrames[1], swipeFrame + 61);
  EXPECT_EQ(cube.m_Connection_Next, run.Stage().m_Grid.At(1, 0)->m_BaseConnection[DIR_U]);
  EXPECT_TRUE(cube.commandable);
}

TEST(PlayerMovement, ATargetChangedMidRollTakesEffectAtTheNextRoll) {
  CubeOnGrid cube(testing::TwoCellsAlongR(), false);
  Player& p = *cube.player;
  Connection* start = p.m_Connection_Next;
  p.SetTarget(Player::ROT_Z_M);  // R along the top
  // Four frames into a ten-frame roll, m_Connection_Next already names the destination, although
  // the cube has not arrived.
  cube.Frames(4);
  Connection* first = start->m_Link[DIR_R][DIR_U];
  ASSERT_EQ(p.m_Connection_Next, first);
  p.SetTarget(Player::ROT_Z_P);  // back L
  // Nine frames have now passed, so the reversed target must neither cut the roll short nor turn
  // it back. The tenth frame lands on the first destination, and the next ten return to the start.
  cube.Frames(5);
  EXPECT_TRUE(p.Rolling());
  EXPECT_EQ(cube.stage.steps, 0);
  cube.Frames(1);
  EXPECT_EQ(cube.stage.steps, 1);
  // The holder sits on whole pixels, so the connection's centre is truncated before comparing.
  EXPECT_EQ(p.HolderX(), static_cast<int>(first->m_CenterX));
  EXPECT_EQ(p.HolderY(), static_cast<int>(first->m_CenterY));
  cube.Frames(10);
  EXPECT_EQ(p.m_Connection_Next, start);
  EXPECT_EQ(cube.stage.steps, 2);
}

TEST(PlayerMovement, AStuckTargetWaitsWithoutMoving) {
  CubeOnGrid cube(testing::TwoCellsAlongR(), false);
  Connection* start = cube.player->m_Connection_Next;
  cube.player->SetTarget(Player::ROT_X_P);  // F: no arm that way
  // Longer than one roll, so a cube that could move would have done so. The target stays set, and
  // no start or stop is reported because no roll began.
  cube.Frames(15);
  EXPECT_EQ(cube.player->m_Connection_Next, start);
  EXPECT_FALSE(cube.player->Rolling());
  EXPECT_EQ(cube.player->Target(), Player::ROT_X_P);
  EXPECT_TRUE(cube.stage.moves.empty());
}

TEST(PlayerCopies, AfterResetThePreviousCopyHoldsTheWholeCubeAlone) {
  CubeOnGrid cube(testing::TwoCellsAlongR(), true);
  Player& p = *cube.player;
  EXPECT_EQ(p.m_Holder_Next->Parent(), nullptr);
  EXPECT_EQ(p.m_Holder_Prev->Parent(), cube.stage.layers[static_cast<int>(BlockLayer::Front)].get());
  const IntRect whole = p.m_Picture->BoundsOfVisible();
  ASSERT_FALSE(whole.Empty());
  EXPECT_EQ(p.m_Picture_Prev->BoundsOfVisible(), whole);
  EXPECT_TRUE(p.m_Picture_Next->BoundsOfVisible().Empty());
  EXPECT_FALSE(cube.stage.overlay);
}

TEST(PlayerCopies, ACubeRestingAcrossACellBorderShowsWhollyInBothCopies) {
  struct Row {
    const char* plane;
    int rotation;
    bool overlay;  // rolling on a hidden plane needs the all-blocks overlay
  };
  // Both rows follow the same arm. On U the roll is case 23, on a visible plane; on D it is case
  // 19, on a hidden one, and so the overlay is expected.
  for (const Row& row : {Row{"U", Player::ROT_Z_M, false}, Row{"D", Player::ROT_Z_P, true}}) {
    SCOPED_TRACE(row.plane);
    CubeOnGrid cube(Level({{n___R__, n__L___}}, {0, 0, row.plane}, {0, 0, "F"}), true);
    Player& p = *cube.player;
    const Connection* border = cube.grid.At(0, 0)->m_EdgeConnection[DIR_R][DirFromLetter(row.plane)];
    ASSERT_NE(border, nullptr);
    p.SetTarget(row.rotation);
    // Bounds the wait, so a cube that misses the border fails the assertion instead of looping
    // forever. The count carries on into the way back, whose limit of 300 covers both legs.
    int frames = 0;
    while (p.m_Connection_Next != border && frames < 100) cube.Frames(1), ++frames;
    // The loop above ends as soon as the border becomes the destination, while the roll towards it
    // is still running. Cancelling here completes that roll and prevents the one after it.
    cube.StopAndSettle();
    ASSERT_EQ(p.m_Connection_Next, border);
    EXPECT_NE(p.m_Holder_Next->Parent(), nullptr);
    const IntRect whole = p.m_Picture->BoundsOfVisible();
    ASSERT_FALSE(whole.Empty());
    EXPECT_EQ(p.m_Picture_Prev->BoundsOfVisible(), whole);
    EXPECT_EQ(p.m_Picture_Next->BoundsOfVisible(), whole);
    EXPECT_EQ(cube.stage.overlay, row.overlay);

    // Back at the face centre, inside one cell: one copy again and no overlay.
    p.SetTarget(row.rotation ^ 1);
    while (p.m_Connection_Next != cube.Face({0, 0, row.plane}) && frames < 300) cube.Frames(1), ++frames;
    cube.StopAndSettle();
    EXPECT_EQ(p.m_Picture_Prev->BoundsOfVisible(), whole);
    // A thin sliver past the border may remain in the next copy; below STRADDLE_MIN the cube
    // counts as being inside one cell.
    EXPECT_LT(p.m_Picture_Next->BoundsOfVisible().width, Player::STRADDLE_MIN);
    EXPECT_FALSE(cube.stage.overlay);
  }
}

// The two copies drawn plainly from the cube's state as it stands, with the overlay call that
// goes with them: none, or the visibility asked for.
struct FreshCopies {
  Picture prev, next;
  std::vector<bool> overlayCalls;
};

// Redraws both copies from scratch in the order the player's result must match: mask first, then
// decide from the visible bounds whether the cube straddles a border. If either part is narrow,
// the masked copies stand and the overlay is hidden. Otherwise both copies receive the whole cube,
// and the overlay is requested only for a roll on a hidden plane.
FreshCopies DrawFresh(const Player& p, const BlockGeometry& geometry) {
  const int w = geometry.BITMAP_W;
  const Picture& mask = geometry.Pieces().s_HexNegaMask;
  FreshCopies f{Picture(w, w), Picture(w, w), {}};
  const Picture& cube = *p.m_Picture;
  // Top-left corner of the cube picture in level coordinates. Subtracting it turns a mask position
  // into an offset within that picture: with the corner at 190, a mask at 200 is applied at 10.
  const int ox = p.HolderX() - w / 2, oy = p.HolderY() - w / 2;
  if (p.m_Holder_Next->Parent()) {
    // The negative mask is opaque outside the hexagon, so each copy keeps the part of the cube
    // lying outside the hexagon placed at its own mask position.
    f.prev.CopyMasked(cube, 0, 0, mask, p.m_Mask_PrevX - ox, p.m_Mask_PrevY - oy);
    f.next.CopyMasked(cube, 0, 0, mask, p.m_Mask_NextX - ox, p.m_Mask_NextY - oy);
  } else {
    // With the next holder off its layer, the previous copy takes the whole cube and the next
    // stays empty. The empty bounds then count as narrow below, which gives the call that hides
    // the overlay.
    f.prev.CopyPixels(cube, {0, 0, cube.Width(), cube.Height()}, 0, 0);
  }
  auto narrow = [](const IntRect& r) { return r.width < Player::STRADDLE_MIN || r.height < Player::STRADDLE_MIN; };
  if (narrow(f.prev.BoundsOfVisible()) || narrow(f.next.BoundsOfVisible())) {
    f.overlayCalls = {false};
    return f;
  }
  if (Player::IsBackPlaneCase(p.lolo)) f.overlayCalls = {true};
  // The masked parts are wiped before the whole cube is copied in. With no roll case chosen, both
  // copies stay empty.
  f.prev.Clear();
  f.next.Clear();
  if (p.lolo >= 1) {
    // The cube pictures for block width 20 are the first run of 180.
    const int sequence = Player::s_RollCases[static_cast<size_t>(p.lolo)].sequence;
    // Each sequence occupies TOTAL_ROT_FRAME consecutive pictures, so the index is the start of
    // the sequence plus the frame within the roll. It is used only while rolling; at rest the
    // cube's current picture is taken.
    const size_t frame = static_cast<size_t>(sequence * Player::TOTAL_ROT_FRAME + p.m_RotFrame);
    const Picture& whole = p.Rolling() ? *HeadlessStage::SharedCubePictures()[frame] : cube;
    f.prev.CopyPixels(whole, {0, 0, whole.Width(), whole.Height()}, 0, 0);
    f.next.CopyPixels(whole, {0, 0, whole.Width(), whole.Height()}, 0, 0);
  }
  return f;
}

bool SamePixels(const Picture& a, const Picture& b) {
  // Sizes are compared first, so the loops never read outside either picture.
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
  return true;
}

// Frames that skip the drawing leave exactly what a fresh drawing makes, and repeat its overlay
// call, through rolls, rests across a border, a stage hiding the overlay, an outside write to a
// copy and the next copy's holder taken off its layer.
TEST(PlayerCopies, EveryFrameMatchesAFreshDrawing) {
  for (const auto& [plane, rotation] : {std::pair{"U", Player::ROT_Z_M}, std::pair{"D", Player::ROT_Z_P}}) {
    SCOPED_TRACE(plane);
    CubeOnGrid cube(Level({{n___R__, n__L___}}, {0, 0, plane}, {0, 0, "F"}), true);
    Player& p = *cube.player;
    int frame = 0;
    auto check = [&](int frames) {
      for (int i = 0; i < frames; ++i, ++frame) {
        // Emptied before every frame, so the comparison sees only the calls made by that frame.
        // The frame counter lives outside the lambda and keeps counting across calls, for the
        // messages and for the limit on the way to the border.
        cube.stage.overlayCalls.clear();
        cube.Frames(1);
        const FreshCopies fresh = DrawFresh(p, cube.grid.Geometry());
        ASSERT_TRUE(SamePixels(*p.m_Picture_Prev, fresh.prev)) << "frame " << frame;
        ASSERT_TRUE(SamePixels(*p.m_Picture_Next, fresh.next)) << "frame " << frame;
        ASSERT_EQ(cube.stage.overlayCalls, fresh.overlayCalls) << "frame " << frame;
      }
    };
    const Connection* border = cube.grid.At(0, 0)->m_EdgeConnection[DIR_R][DirFromLetter(plane)];
    ASSERT_NE(border, nullptr);
    p.SetTarget(rotation);
    while (p.m_Connection_Next != border && frame < 100) check(1);
    p.SetTarget(-1);
    check(15);  // the roll ends, then a rest across the border
    // Changes the flag without going through the cube. On the hidden plane the following frames
    // must still repeat their request to show the overlay, even though the cube itself has not
    // changed.
    cube.stage.overlay = false;
    check(2);
    // Alters the copy behind the cube's back. A frame that decided to skip from the cube's state
    // alone would leave this white pixel in place and fail the comparison.
    p.m_Picture_Prev->SetPixel(0, 0, 0xFFFFFFFF);
    check(2);
    // Moves the expected drawing to its unmasked branch: whole cube in the previous copy, nothing
    // in the next, overlay hidden.
    p.m_Holder_Next->RemoveFromParent();
    check(2);
    // Flipping the lowest bit gives the opposite rotation about the same axis.
    p.SetTarget(rotation ^ 1);  // back into the first cell
    check(4);
    // Cancels four frames into the roll; the next 15 cover its remaining six and then a rest.
    p.SetTarget(-1);
    check(15);
    p.SetTarget(rotation);  // over to the second cell
    check(40);
    p.SetTarget(-1);
    check(5);
  }
}

TEST(PlayerCopies, ACubeAtRestLeavesItsCopiesUntouched) {
  CubeOnGrid cube(testing::TwoCellsAlongR(), true);
  Player& p = *cube.player;
  p.SetTarget(Player::ROT_Z_M);
  for (int i = 0; i < 3; ++i) {
    // The version number changes when a picture is written, so it reveals a redraw even if the
    // pixels come out the same.
    const uint64_t before = p.m_Picture_Prev->Version();
    cube.Frames(1);
    EXPECT_NE(p.m_Picture_Prev->Version(), before) << "a rolling cube is redrawn every frame";
  }
  // The settling frame matters here: the last drawing for the resting cube must be done before the
  // versions are noted, or it would look like a needless redraw.
  cube.StopAndSettle();
  const uint64_t prev = p.m_Picture_Prev->Version(), next = p.m_Picture_Next->Version();
  cube.Frames(5);
  EXPECT_EQ(p.m_Picture_Prev->Version(), prev);
  EXPECT_EQ(p.m_Picture_Next->Version(), next);
}

}  // namespace
}  // namespace tirvo
