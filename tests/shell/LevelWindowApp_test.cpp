// The level window app on a virtual clock: fade-in, indicators, keys and drags as swipes, solve and restart.
#include "shell/LevelWindowApp.h"

#include <gtest/gtest.h>

#include "art/CubeFrames.h"
#include "art/IndicatorArt.h"
#include "engine/BlockCodes.h"
#include "engine/HexBlock.h"
#include "engine/PuzzleStage.h"
#include "platform/Stage.h"
#include "platform/TextField.h"

namespace tirvo {
namespace {

const CubePictureSet& Cubes() {
  static const CubePictureSet cubes = std::make_shared<const std::vector<PicturePtr>>(WriteCube());
  return cubes;
}

// Three blocks in a row joined along R on row 3; the cube starts on top of the first.
LevelRecord Corridor(LevelPoint goal) {
  LevelRecord r = EmptyEditorRecord();
  r.map[3][1] = n___R__;
  r.map[3][2] = n__LR__;
  r.map[3][3] = n__L___;
  r.map[6][0] = n___R__;  // a goal block the corridor never reaches
  r.start = {1, 3, "U"};
  r.goal = goal;
  return r;
}
const LevelPoint UNREACHED_GOAL{0, 6, "U"};
const LevelPoint CORRIDOR_END{3, 3, "U"};

constexpr int64_t FRAME_MS = 1000 / Runtime::FRAME_RATE;

class LevelWindow : public ::testing::Test {
 protected:
  void Make(const LevelRecord& record) { m_App = std::make_unique<LevelWindowApp>(record, Cubes()); }
  void Run(int64_t ms) {
    for (int64_t end = m_Now + ms; m_Now < end;) m_App->tick(m_Now += FRAME_MS);
  }
  void RunUntilPlaying() {
    for (int i = 0; i < 300 && !m_App->Playing(); ++i) Run(FRAME_MS);
    ASSERT_TRUE(m_App->Playing());
    Run(2 * FRAME_MS);  // the frame loop sets the indicators
  }
  // The cell the cube stands in (or rolls toward).
  std::pair<int, int> CubeCell() {
    const Connection* c = m_App->Stage().m_Player->m_Connection_Next;
    return {c->m_HexMap->posX, c->m_HexMap->posY};
  }
  void RunUntilRest() {
    for (int i = 0; i < 300; ++i) {
      Run(FRAME_MS);
      const Player& p = *m_App->Stage().m_Player;
      if (!p.Rolling() && !p.moving) return;
    }
    FAIL() << "the cube never came to rest";
  }

  // Where the frame shows the level's blocks, in view units (the frame at one pixel per unit),
  // looked for between the two rows of indicators, clear of the buttons and texts.
  Rect LevelInk() {
    const Picture& f = m_App->Frame();
    const int top = int(IndicatorPosition(2).y) + INDICATOR_ART_SIZE / 2;
    const int bottom = int(IndicatorPosition(6).y) - INDICATOR_ART_SIZE / 2;
    int x0 = f.Width(), y0 = f.Height(), x1 = -1, y1 = -1;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < f.Width(); ++x) {
        const uint32_t p = f.Pixel(x, y);
        const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        // Block greys are far darker than the ground (the cube and the marker are not grey).
        if (r < 0xB0 && std::abs(r - g) < 12 && std::abs(g - b) < 12)
          x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
    return x1 < 0 ? Rect{} : Rect{double(x0), double(y0 + 0.0), double(x1 - x0 + 1), double(y1 - y0 + 1)};
  }

  std::unique_ptr<LevelWindowApp> m_App;
  int64_t m_Now = 0;
};

TEST_F(LevelWindow, PlayStartsOnlyAfterTheFadeAndShowsTheOpenDirections) {
  Make(Corridor(UNREACHED_GOAL));
  // Input before the cube exists is harmless.
  m_App->PointerDown(100, 300);
  m_App->PointerUp(180, 350);
  m_App->KeyDown(AppKey::DirR);
  Run(LevelWindowApp::FADE_START_MS);
  EXPECT_FALSE(m_App->Playing());
  EXPECT_FALSE(m_App->Stage().FrameLoopRunning());
  for (int k = 1; k <= 6; ++k) EXPECT_FALSE(m_App->IndicatorOnScreen(k)) << k;
  m_App->KeyDown(AppKey::DirR);  // too early: no move
  RunUntilPlaying();
  EXPECT_TRUE(m_App->Stage().FrameLoopRunning());
  EXPECT_EQ(CubeCell(), std::make_pair(1, 3));
  // Only R (indicator 4) leads anywhere from the corridor's first block.
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(m_App->IndicatorOnScreen(k), k == 4) << k;
}

TEST_F(LevelWindow, HexKeysAreSwipesInTheirDirection) {
  struct Case {
    AppKey key;
    bool moves;  // only R is open: every other key's swipe finds no shown indicator
  };
  const Case cases[] = {{AppKey::DirL, false}, {AppKey::DirU, false}, {AppKey::DirB, false},
                        {AppKey::DirF, false}, {AppKey::DirD, false}, {AppKey::DirR, true}};
  for (const Case& c : cases) {
    Make(Corridor(UNREACHED_GOAL));
    m_Now = 0;
    RunUntilPlaying();
    m_App->KeyDown(c.key);
    Run(FRAME_MS * 3);
    RunUntilRest();
    EXPECT_EQ(CubeCell(), c.moves ? std::make_pair(3, 3) : std::make_pair(1, 3)) << AppKeyDir(c.key);
  }
}

TEST_F(LevelWindow, DragInViewUnitsReachesTheStageBelowItsOffset) {
  Make(Corridor(UNREACHED_GOAL));
  RunUntilPlaying();
  const Point cube = m_App->Stage().View()->LocalToStage(m_App->Stage().CubeStagePosition());
  const double x = cube.x, y = cube.y;
  // A release right on the cube is no move, however long the drag ...
  m_App->PointerDown(x + 80, y + 40);
  m_App->PointerMove(x + 40, y + 20);
  m_App->PointerUp(x + 3, y + 3);
  Run(FRAME_MS * 6);
  EXPECT_EQ(CubeCell(), std::make_pair(1, 3));
  // ... a drag from the cube toward down-right rolls it along R to the end.
  m_App->PointerDown(x, y);
  m_App->PointerMove(x + 26, y + 15);
  m_App->PointerUp(x + 52, y + 30);
  Run(FRAME_MS * 3);
  RunUntilRest();
  EXPECT_EQ(CubeCell(), std::make_pair(3, 3));
}

TEST_F(LevelWindow, SolvingShowsTheBannerThenRestartsTheLevel) {
  Make(Corridor(CORRIDOR_END));
  RunUntilPlaying();
  m_App->KeyDown(AppKey::DirR);
  for (int i = 0; i < 300 && !m_App->BannerShown(); ++i) Run(FRAME_MS);
  ASSERT_TRUE(m_App->BannerShown());
  EXPECT_FALSE(m_App->Playing());
  for (int k = 1; k <= 6; ++k) EXPECT_FALSE(m_App->IndicatorOnScreen(k)) << k;
  EXPECT_EQ(m_App->LevelStarts(), 1);
  // Input while solved (the cube has left the stage) does nothing and breaks nothing.
  m_App->KeyDown(AppKey::DirR);
  m_App->PointerDown(100, 300);
  m_App->PointerUp(180, 350);

  Run(LevelWindowApp::SOLVED_SHOW_MS + 500);
  EXPECT_EQ(m_App->LevelStarts(), 2);
  EXPECT_FALSE(m_App->BannerShown());
  RunUntilPlaying();
  EXPECT_EQ(CubeCell(), std::make_pair(1, 3));
  EXPECT_TRUE(m_App->IndicatorOnScreen(4));
}

// Pixels near a view point that are not ground, in a frame at `scale` pixels per unit.
int DrawnNear(const Picture& frame, Point view, double scale, int radius) {
  int n = 0;
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx)
      n += frame.Pixel(static_cast<int>(view.x * scale) + dx, static_cast<int>(view.y * scale) + dy) != GROUND_COLOUR;
  return n;
}

TEST_F(LevelWindow, ResizeWhilePlayingRedrawsSharpAtTheNewSize) {
  Make(Corridor(UNREACHED_GOAL));
  RunUntilPlaying();
  const Point cube = m_App->Stage().View()->LocalToStage(m_App->Stage().CubeStagePosition());
  for (const auto& [w, h] : {std::pair{640, 1136}, std::pair{428, 760}, std::pair{320, 568}}) {
    m_App->Resize(w, h);
    Run(FRAME_MS);
    const double s = w / 320.0;
    ASSERT_EQ(m_App->Frame().Width(), w);
    EXPECT_NEAR(m_App->PixelScale(), s, 1e-9);
    EXPECT_GT(DrawnNear(m_App->Frame(), IndicatorPosition(4), s, 8), 10) << w;
    EXPECT_EQ(DrawnNear(m_App->Frame(), IndicatorPosition(1), s, 8), 0) << w;
    EXPECT_GT(DrawnNear(m_App->Frame(), cube, s, 4), 30) << w;
  }
}

// The window dresses the level as the shell does: the quit button (live once playing), the
// creator line (none for a level without a creator, as a built-in one), the structure in the
// middle of the play area and the banner clear of it.
TEST_F(LevelWindow, QuitButtonCreatorLineAndALevelInTheMiddle) {
  struct Row {
    std::optional<std::string> creator;
    const char* line;
  };
  for (const Row& row : {Row{"mia", "by mia"}, Row{"", "anonymous"}, Row{std::nullopt, ""}}) {
    SCOPED_TRACE(row.line);
    LevelRecord level = Corridor(CORRIDOR_END);
    level.creator = row.creator;
    level.properties.x = -150;  // far off to the left as recorded
    Make(level);
    auto name = std::dynamic_pointer_cast<TextField>(m_App->GetRuntime().GetStage().FindChild("nameTxt"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->Text(), row.line);
    RunUntilPlaying();

    const Rect s = LevelInk();
    const Point middle = IndicatorPosition(0);
    constexpr double SHADOW = 4;  // the blocks' soft shadow is part of what is centred
    EXPECT_NEAR(s.x + s.width / 2, middle.x, SHADOW);
    EXPECT_NEAR(s.y + s.height / 2, middle.y, SHADOW);
    EXPECT_FALSE(m_App->BannerBounds().Intersects(s)) << "the banner would cover the structure";

    auto quit = m_App->GetRuntime().GetStage().FindChild("quitBtn");
    ASSERT_TRUE(quit);
    Run(1000);
    const Rect q = quit->LocalBounds().Transformed(quit->StageMatrix());
    m_App->PointerDown(q.x + q.width / 2, q.y + q.height / 2);
    m_App->PointerUp(q.x + q.width / 2, q.y + q.height / 2);
    EXPECT_TRUE(m_App->WantsQuit());
  }
}

TEST_F(LevelWindow, BackKeyAsksToQuit) {
  Make(Corridor(UNREACHED_GOAL));
  EXPECT_FALSE(m_App->WantsQuit());
  m_App->KeyDown(AppKey::Back);
  EXPECT_TRUE(m_App->WantsQuit());
}

TEST_F(LevelWindow, DamageCoversOnlyWhatChangesAfterTheFirstFrame) {
  Make(Corridor(UNREACHED_GOAL));
  m_App->Resize(640, 1136);
  EXPECT_EQ(m_App->TakeDamage().Rects(), (std::vector<IntRect>{{0, 0, 640, 1136}}));
  RunUntilPlaying();
  Run(FRAME_MS * 10);
  m_App->TakeDamage();
  Run(FRAME_MS * 2);
  const IntRect rest = m_App->TakeDamage().Bounds();
  EXPECT_LT(rest.width * rest.height, 640 * 1136 / 16) << "a level at rest repaints at most the cube";
  m_App->KeyDown(AppKey::DirR);
  Run(FRAME_MS * 4);
  const IntRect rolling = m_App->TakeDamage().Bounds();
  EXPECT_FALSE(rolling.Empty());
  EXPECT_LT(rolling.width * rolling.height, 640 * 1136 / 4) << "a roll repaints around the cube only";
}

}  // namespace
}  // namespace tirvo
