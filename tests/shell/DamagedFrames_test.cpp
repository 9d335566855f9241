// The game's frames as the window gets them: each tick's damaged redraw must equal a full redraw
// of the same state, on the menu, under a tutorial card, while the cube rolls over the drifting
// background and through a level's intro.
#include "shell/ShellFixture.h"

#include <functional>

#include "engine/Player.h"
#include "engine/PuzzleStage.h"
#include "platform/Compositor.h"
#include "shell/App.h"
#include "support/PictureCompare.h"

namespace tirvo::testing {
namespace {

class DamagedFrames : public ShellFixture {
 protected:
  // Ticks `frames` times, `before` going first each time, and compares every frame with a full
  // redraw of the same tree; returns how many frames differed (the first one is reported).
  int CompareTicks(int frames, const std::function<void()>& before) {
    Compositor full;
    full.SetDamageTracking(false);
    int bad = 0;
    for (int i = 0; i < frames; ++i) {
      before();
      Advance(FRAME_MS);
      const Picture& tracked = shell->Frame();
      Picture reference(tracked.Width(), tracked.Height());
      full.Compose(reference, shell->GetRuntime().GetStage(), shell->PixelScale(), GROUND_COLOUR);
      const int off = Differences(tracked, reference);
      if (off > 0 && bad++ == 0) ADD_FAILURE() << off << " pixels differ at frame " << i;
    }
    return bad;
  }
  // Sends the hex keys in turn whenever the cube stands, so it keeps rolling.
  void KeepRolling() {
    if (!shell->sw || !shell->sw->m_Player) return;
    const Player& p = *shell->sw->m_Player;
    if (p.Rolling() || p.moving) return;
    shell->KeyDown(static_cast<AppKey>(static_cast<int>(AppKey::DirF) + (m_Next++) % 6));
  }
  void Play(unsigned level) {
    shell->selectedLevel = level;
    shell->MoveTo(ScreenId::Campaign);
  }
  int m_Next = 0;
};

TEST_F(DamagedFrames, EqualFullRedrawsWhereverThingsMove) {
  for (const auto& [width, height] : {std::pair{320, 568}, std::pair{640, 1136}}) {
    SCOPED_TRACE(width);
    shell.reset();
    Create();
    shell->Resize(width, height);
    StartToMenu();
    EXPECT_EQ(CompareTicks(90, [] {}), 0) << "the menu opening and at rest";
    Play(0);
    EXPECT_EQ(CompareTicks(240, [] {}), 0) << "level 1's intro and its tutorial card";
    shell->MoveTo(ScreenId::LevelSelect);
    Play(4);
    EXPECT_EQ(CompareTicks(200, [] {}), 0) << "level 5's intro";
    EXPECT_EQ(CompareTicks(150, [this] { KeepRolling(); }), 0) << "rolling over the drifting background";
  }
}

}  // namespace
}  // namespace tirvo::testing
