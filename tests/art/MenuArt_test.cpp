// Main menu artwork by pixel probes: the panel's frames, where its animations stop, toggles, the cube.
#include "art/MenuArt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "art/UiStyle.h"
#include "platform/Compositor.h"

namespace tirvo {
namespace {

constexpr double SCALE = 2;

// The object drawn with its origin at the middle of a 400 x 600 unit picture.
Picture Draw(const DisplayObject& object) {
  Picture picture(int(400 * SCALE), int(600 * SCALE));
  Compositor::DrawInto(picture, object, Matrix::Scale(SCALE, SCALE) * Matrix::Translate(200, 300));
  return picture;
}

uint32_t At(const Picture& p, double x, double y) { return p.Pixel(int((x + 200) * SCALE), int((y + 300) * SCALE)); }

bool Reddish(uint32_t argb) {
  const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  return (argb >> 24) > 0xC0 && r > 150 && g < 110 && b < 110;
}

TEST(MenuArt, PanelOpensWiderAndGrowsItsPageArea) {
  MainMenuArt art = MakeMainMenuArt();
  art.menu->RemoveAllChildren();  // the card alone
  struct Case {
    int frame;
    bool wide;
    bool pageArea;
    bool top;  // the card's top, where the cube sits: given up while a page shows
  } cases[] = {{1, false, false, true},
               {MENU_OPEN_FRAME, true, false, true},
               {MENU_PAGE_OPEN_FRAME, true, true, false}};
  for (const Case& c : cases) {
    art.menu->GotoAndStop(c.frame);
    const Picture p = Draw(*art.menu);
    SCOPED_TRACE(c.frame);
    EXPECT_EQ(At(p, 0, -240) == art::CARD, c.top);
    EXPECT_EQ(At(p, 132, 150) == art::CARD, c.wide);
    EXPECT_EQ(At(p, 0, 100) == art::WELL, c.pageArea);
  }
}

TEST(MenuArt, OpeningAndPageAnimationsStopOnTheirLastFrame) {
  MainMenuArt art = MakeMainMenuArt();
  for (auto [from, stop] : {std::pair{2, MENU_OPEN_FRAME}, std::pair{MENU_PAGE_FRAME, MENU_PAGE_OPEN_FRAME}}) {
    art.menu->GotoAndPlay(from);
    for (int i = 0; i < 200; ++i) art.menu->AdvanceFrame();
    EXPECT_EQ(art.menu->CurrentFrame(), stop);
    EXPECT_FALSE(art.menu->IsPlaying());
  }
}

TEST(MenuArt, TogglesShowOnAndOff) {
  MainMenuArt art = MakeMainMenuArt();
  art.soundBtn->SetPosition(0, 0);
  art.soundBtn->GotoAndStop(TOGGLE_ON);
  const Picture on = Draw(*art.soundBtn);
  art.soundBtn->GotoAndStop(TOGGLE_OFF);
  const Picture off = Draw(*art.soundBtn);
  // The track's left end: red when on; the knob covers it when off.
  EXPECT_TRUE(Reddish(At(on, -18, 0)));
  EXPECT_FALSE(Reddish(At(off, -18, 0)));
  EXPECT_EQ(At(off, -11, 0), 0xFFFFFFFF) << "knob on the left";
  EXPECT_EQ(At(on, 11, 0), 0xFFFFFFFF) << "knob on the right";
}

// A seam is a thin line inside one flat face: a pixel clearly off the face's grey while the
// pixels two steps away on both sides have it.
int SeamPixels(const Picture& p, uint32_t face) {
  auto grey = [](uint32_t c) { return int(c & 0xFF); };
  const int want = grey(face);
  int seams = 0;
  for (int y = 2; y + 2 < p.Height(); ++y)
    for (int x = 2; x + 2 < p.Width(); ++x) {
      const uint32_t c = p.Pixel(x, y);
      if ((c >> 24) != 0xFF) continue;
      for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
        const uint32_t a = p.Pixel(x - 2 * dx, y - 2 * dy), b = p.Pixel(x + 2 * dx, y + 2 * dy);
        if (std::abs(grey(a) - want) <= 2 && std::abs(grey(b) - want) <= 2 && std::abs(grey(c) - want) > 6) {
          ++seams;
          break;
        }
      }
    }
  return seams;
}

TEST(MenuArt, IllusionCubeFacesShowNoSeamsBetweenItsUnitCubes) {
  for (double scale : {1.0, 2.5, 3.0}) {
    SCOPED_TRACE(scale);
    Picture p(int(140 * scale), int(150 * scale));
    {
      Canvas canvas(p);
      canvas.Transform(Matrix::Scale(scale, scale) * Matrix::Translate(70, 75));
      DrawIllusionCube(canvas, 1);
    }
    // Only the short edge where the beams cross in the impossible part may show.
    for (uint32_t face : {art::CUBE_TOP, art::CUBE_LEFT, art::CUBE_RIGHT})
      EXPECT_LE(SeamPixels(p, face), 14 * scale) << std::hex << face;
  }
}

TEST(MenuArt, RedCubeGoesRoundTheIllusionCube) {
  auto centroid = [](int frame) {
    Picture p(240, 260);
    {
      Canvas canvas(p);
      canvas.Transform(Matrix::Scale(2, 2) * Matrix::Translate(60, 65));
      DrawIllusionCube(canvas, frame);
    }
    double sx = 0, sy = 0, n = 0;
    for (int y = 0; y < p.Height(); ++y)
      for (int x = 0; x < p.Width(); ++x)
        if (Reddish(p.Pixel(x, y))) sx += x, sy += y, ++n;
    EXPECT_GT(n, 50) << "frame " << frame;
    return Point{sx / n, sy / n};
  };
  // The four corners of the top ring, a quarter of the loop apart, and back again.
  const int quarter = ILLUSION_CUBE_FRAMES / 4;
  Point corner[4];
  for (int i = 0; i < 4; ++i) corner[i] = centroid(1 + i * quarter);
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j)
      EXPECT_GT(std::hypot(corner[i].x - corner[j].x, corner[i].y - corner[j].y), 20) << i << " " << j;
  const Point last = centroid(ILLUSION_CUBE_FRAMES);
  EXPECT_LT(std::hypot(last.x - corner[0].x, last.y - corner[0].y), 3) << "the loop closes";
}

TEST(MenuArt, CubeClipDrawsWhatTheCubeDrawingDraws) {
  // The clip keeps its grey frame as a picture; it must match the drawing at any scale and
  // sub-pixel placement, and follow a change of either.
  MainMenuArt art = MakeMainMenuArt();
  for (auto [scale, shift] : {std::pair{2.0, 0.0}, std::pair{2.25, 0.3}, std::pair{1.5, 0.7}, std::pair{2.0, 0.0}}) {
    SCOPED_TRACE(scale);
    art.illisionCube->GotoAndStop(37);
    const Matrix m = Matrix::Translate(shift, shift) * Matrix::Scale(scale, scale) * Matrix::Translate(70, 70);
    Picture viaClip(int(140 * scale) + 2, int(140 * scale) + 2), drawn(viaClip.Width(), viaClip.Height());
    Compositor::DrawInto(viaClip, *art.illisionCube, m);
    {
      Canvas canvas(drawn);
      canvas.Transform(m);
      DrawIllusionCube(canvas, 37);
    }
    int differing = 0;
    for (int y = 0; y < drawn.Height(); ++y)
      for (int x = 0; x < drawn.Width(); ++x) {
        const uint32_t a = viaClip.Pixel(x, y), b = drawn.Pixel(x, y);
        for (int shiftBits = 0; shiftBits < 32; shiftBits += 8)
          if (std::abs(int((a >> shiftBits) & 0xFF) - int((b >> shiftBits) & 0xFF)) > 8) {
            ++differing;
            break;
          }
      }
    EXPECT_LT(differing, 20);
  }
}

}  // namespace
}  // namespace tirvo
