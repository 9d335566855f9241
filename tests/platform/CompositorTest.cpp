// Compositor: scale, opacity and damage tracking (a damaged redraw must equal a full one).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/Bitmap.h"
#include "platform/Clip.h"
#include "platform/Compositor.h"
#include "platform/Container.h"
#include "platform/Shape.h"
#include "platform/TextField.h"
#include "support/PictureCompare.h"

namespace tirvo {
namespace {

// Opaque ground passed to Compose; its channels (red 0xE0, green and blue 0xDF) enter the expected
// mixes below, so changing it changes those sums.
constexpr uint32_t GROUND = 0xFFE0DFDF;

// The colour is ARGB with the alpha in the top byte. Every call makes a new picture, so a test
// that keeps the pointer can repaint it without touching another object's pixels.
PicturePtr Solid(int w, int h, uint32_t argb) {
  auto p = std::make_shared<Picture>(w, h);
  p->Fill(argb);
  return p;
}

using testing::Differences;

// At scale 2 the faded square at (20, 0) covers pixels 40 .. 59 across and 0 .. 19 down, which is
// why (45, 5) samples it alone.
TEST(Compositor, DrawsAtThePixelScaleHonouringAlphaAndVisibility) {
  auto root = std::make_shared<Container>();
  auto square = std::make_shared<Bitmap>(Solid(10, 10, 0xFF0000FF));
  square->SetPosition(5, 5);
  auto faded = std::make_shared<Bitmap>(Solid(10, 10, 0xFFFF0000));
  faded->SetPosition(20, 0);
  faded->SetAlpha(0.5);
  auto hidden = std::make_shared<Bitmap>(Solid(10, 10, 0xFF00FF00));
  hidden->SetVisible(false);
  root->AddChild(square);
  root->AddChild(faded);
  root->AddChild(hidden);

  Picture frame(80, 40);
  Compositor c;
  c.Compose(frame, *root, 2.0, GROUND);
  // This pixel is one short of the blue square and inside the 0 .. 19 that the hidden green one
  // would cover, so ground here proves both the edge and the invisibility.
  EXPECT_EQ(frame.Pixel(9, 9), 0xFFE0DFDFu);
  EXPECT_EQ(frame.Pixel(10, 10), 0xFF0000FFu);  // the 10 x 10 square covers pixels 10 .. 29
  EXPECT_EQ(frame.Pixel(29, 29), 0xFF0000FFu);
  EXPECT_EQ(frame.Pixel(30, 30), 0xFFE0DFDFu);
  const uint32_t mix = frame.Pixel(45, 5);  // half red over the ground
  // Half of red 255 over 224 gives 239, and half of blue 0 over 223 gives 111; the tolerance of 1
  // allows for rounding either way.
  EXPECT_NEAR(int((mix >> 16) & 0xFF), (0xFF + 0xE0) / 2, 1);
  EXPECT_NEAR(int(mix & 0xFF), 0xDF / 2, 1);
}

TEST(Compositor, GroupOpacityFadesOverlappingChildrenAsOne) {
  auto group = std::make_shared<Container>();
  // Fading each child on its own would give 0.5 + 0.5 * 0.5 = 0.75, an alpha near 191. Fading the
  // finished group gives 128, whatever number of opaque children overlap.
  group->SetAlpha(0.5);
  for (int i = 0; i < 2; ++i) group->AddChild(std::make_shared<Bitmap>(Solid(4, 4, 0xFF000000)));
  Picture frame(4, 4);
  // No ground is passed, so the alpha left in the frame is that of the group itself.
  Compositor().Compose(frame, *group, 1.0);
  EXPECT_NEAR(int(frame.Pixel(1, 1) >> 24), 128, 1) << "two overlapping halves must not add up";
}

// A faded group is drawn through a picture of its own; whatever its children reach (turned,
// blurred, past the group's own content) must come through as if that picture were the frame's size.
TEST(Compositor, FadedGroupKeepsEverythingItsChildrenDraw) {
  auto group = std::make_shared<Container>();
  group->SetAlpha(0.5);
  auto turned = std::make_shared<Bitmap>(Solid(20, 6, 0xFF2255AA));
  turned->SetPosition(30, 10);
  // Turned about its own origin, the bar reaches left of x 30 and well below its unrotated 6 units
  // of height, so a layer sized from unrotated boxes would clip it.
  turned->SetRotation(40);
  auto blurred = std::make_shared<Container>();
  blurred->AddChild(std::make_shared<Bitmap>(Solid(10, 10, 0xFF000000)));
  blurred->SetPosition(8, 30);
  // The blur paints outside the 10 x 10 square it belongs to, and differently across and down, so
  // the layer has to leave room for more than the content's own bounds.
  blurred->SetBlur({.x = 4, .y = 3, .quality = 3});
  auto disc = std::make_shared<Shape>(
      [](Canvas& c) {
        c.Circle(6, 6, 5.5);
        c.Fill(0xFFCC2222);
      },
      Rect{0, 0, 12, 12});
  disc->SetPosition(44, 36);
  for (const DisplayObjectPtr& o : std::initializer_list<DisplayObjectPtr>{turned, blurred, disc}) group->AddChild(o);

  for (double scale : {1.0, 2.0}) {
    const int w = int(64 * scale), h = int(56 * scale);
    Picture frame(w, h);
    Compositor().Compose(frame, *group, scale, GROUND);
    Picture layer(w, h), expected(w, h);
    // DrawInto leaves out the group's own alpha, so the frame-sized layer holds the children at
    // full strength and the 0.5 is applied exactly once, when the layer is drawn over the ground.
    Compositor::DrawInto(layer, *group, Matrix::Scale(scale, scale));
    expected.Fill(GROUND);
    Canvas(expected).DrawPicture(layer, Matrix{}, false, 0.5);
    EXPECT_EQ(Differences(frame, expected), 0) << "at scale " << scale;
  }
}

// A cached clip looks as drawn directly and draws again only for another frame, scale or a move
// by a fraction of a pixel.
TEST(Compositor, CachedClipLooksAsDrawnAndDrawsOnlyWhatChanged) {
  // Only the cached clip's drawing code counts here; the plain clip calls the same art without the
  // counter, so its redraws don't disturb the expected numbers.
  int runs = 0;
  auto art = [](Canvas& c, int frame) {
    // The radius follows the frame, 5 on frame 1 and 9 on frame 3, so a stale cached picture would
    // show as differing pixels. Both discs fit the declared 20 x 20 bounds.
    c.Circle(10, 10, 3.0 + 2 * frame);
    c.Fill(0xC0336699);
    c.FillPolygon({{2, 2}, {18, 4}, {6, 16}}, 0x80CC2222);
  };
  auto plain = std::make_shared<Clip>(3), cached = std::make_shared<Clip>(3);
  plain->SetFrameDraw(art, Rect{0, 0, 20, 20});
  cached->SetFrameDraw([&runs, art](Canvas& c, int frame) { ++runs, art(c, frame); }, Rect{0, 0, 20, 20});
  cached->SetCached(true);
  // Two trees with equal backgrounds are needed because an object has one parent at a time; the
  // clips are the only intended difference between them.
  Container root, direct;
  root.AddChild(std::make_shared<Bitmap>(Solid(40, 30, 0xFF999999)));
  root.AddChild(cached);
  direct.AddChild(std::make_shared<Bitmap>(Solid(40, 30, 0xFF999999)));
  direct.AddChild(plain);
  Picture frame(80, 60), reference(80, 60);
  Compositor tracked, untracked;
  // The reference repaints its whole frame each time, so it can't inherit a stale pixel that the
  // tracked compositor failed to repaint.
  untracked.SetDamageTracking(false);

  const struct {
    const char* change;
    std::function<void(Clip&)> apply;
    double scale;
    // Draws expected in this step alone, not a running total.
    int runs;
  } steps[] = {
      {"first", [](Clip&) {}, 2, 1},
      {"rest", [](Clip&) {}, 2, 0},
      {"another frame", [](Clip& c) { c.GotoAndStop(3); }, 2, 1},
      {"half a unit, a whole pixel", [](Clip& c) { c.SetPosition(1.5, 2); }, 2, 0},
      {"whole pixels on", [](Clip& c) { c.SetPosition(3.5, 4); }, 2, 0},
      {"a fraction of a pixel", [](Clip& c) { c.SetX(3.6); }, 2, 1},
      {"fade", [](Clip& c) { c.SetAlpha(0.5); }, 2, 0},
      {"another scale", [](Clip&) {}, 1.5, 1},
  };
  // The steps build on each other, so their order matters. At scale 2, x 1.5 lands on pixel 3 and
  // x 3.5 on pixel 7, and the cached picture is reused; x 3.6 lands on 7.2, and the art must be
  // drawn again for the new fraction. The fade needs no drawing, since opacity is applied to the
  // finished picture.
  for (const auto& step : steps) {
    step.apply(*cached);
    step.apply(*plain);
    // Reset after the change and before composing, so only draws caused by this step's compose are
    // counted.
    runs = 0;
    tracked.Compose(frame, root, step.scale, GROUND);
    untracked.Compose(reference, direct, step.scale, GROUND);
    EXPECT_EQ(Differences(frame, reference), 0) << step.change;
    EXPECT_EQ(runs, step.runs) << step.change;
  }
}

TEST(Compositor, BlurSpreadsAnObjectAndScalesWithTheFrame) {
  auto root = std::make_shared<Container>();
  auto dot = std::make_shared<Bitmap>(Solid(4, 4, 0xFF000000));
  dot->SetPosition(20, 20);
  dot->SetBlur({.x = 2, .y = 2, .quality = 1});
  root->AddChild(dot);
  for (double scale : {1.0, 2.0}) {
    Picture frame(int(50 * scale), int(50 * scale));
    Compositor().Compose(frame, *root, scale);
    // The 4-unit dot at 20 grows by 2 units on each side, giving 18 .. 25 at scale 1. At scale 2
    // the blur doubles with everything else: the box starts at 36 and is 16 pixels wide.
    const IntRect seen = frame.BoundsOfVisible();
    EXPECT_EQ(seen, (IntRect{int(18 * scale), int(18 * scale), int(8 * scale), int(8 * scale)})) << scale;
    // A point inside the dot itself: the blur mixes in clear surroundings, so even the middle is
    // no longer fully opaque.
    EXPECT_LT(frame.Pixel(int(21 * scale), int(21 * scale)) >> 24, 255u);
  }
}

TEST(Compositor, DrawIntoIgnoresTheLayersOwnPlacement) {
  auto layer = std::make_shared<Container>();
  layer->SetPosition(50, 50);
  layer->SetAlpha(0.1);
  auto child = std::make_shared<Bitmap>(Solid(2, 2, 0xFF112233));
  child->SetPosition(1, 0);
  layer->AddChild(child);
  Picture target(8, 8);
  // Only the matrix passed in places the content: the child at (1, 0) lands on pixel 2 at scale 2.
  // Had the layer's position of 50 counted, the child would fall outside the 8 x 8 target, and its
  // alpha of 0.1 would have thinned the colour checked below.
  Compositor::DrawInto(target, *layer, Matrix::Scale(2, 2));
  EXPECT_EQ(target.BoundsOfVisible(), (IntRect{2, 0, 4, 4}));
  EXPECT_EQ(target.Pixel(3, 3), 0xFF112233u);
}

// A small scene of every kind of object; each step changes it one way, then the damaged
// compose must give the very pixels of a full compose.
TEST(Compositor, DamagedRedrawEqualsFullRedraw) {
  auto root = std::make_shared<Container>();
  auto back = std::make_shared<Bitmap>(Solid(120, 90, 0xFF999999));
  auto layer = std::make_shared<Container>();
  layer->SetPosition(10, 8);
  // The picture is kept apart from its bitmap so that one step can paint into it directly. The
  // compositor then has to notice changed pixels under a display object that was not itself
  // touched.
  auto cubePic = Solid(12, 12, 0xFFCC2222);
  auto cube = std::make_shared<Bitmap>(cubePic);
  cube->SetPosition(20, 20);
  auto shape = std::make_shared<Shape>(
      [](Canvas& c) {
        c.Circle(8, 8, 7.5);
        c.Fill(0xC0336699);
      },
      Rect{0, 0, 16, 16});
  shape->SetPosition(60, 30);
  auto text = std::make_shared<TextField>("tap", TextStyle{.size = 12});
  text->SetPosition(5, 60);
  auto clip = std::make_shared<Clip>(3);
  clip->SetFrameDraw([](Canvas& c, int f) { c.FillPolygon({{0, 0}, {6.0 * f, 0}, {0, 6.0 * f}}, 0xFF000000); },
                     Rect{0, 0, 18, 18});
  clip->SetPosition(90, 5);
  root->AddChild(back);
  root->AddChild(layer);
  layer->AddChild(cube);
  layer->AddChild(shape);
  root->AddChild(text);
  root->AddChild(clip);

  // Each step starts from the scene the previous one left, for instance the shape is removed
  // before it is added under the root. Reordering or dropping a step changes what the later ones
  // test.
  const std::pair<std::string, std::function<void()>> steps[] = {
      {"nothing", [] {}},
      {"move by whole units", [&] { cube->SetX(23); }},
      {"move by a fraction", [&] { cube->SetPosition(24.4, 19.7); }},
      {"redraw a picture in place", [&] { cubePic->FillRect({2, 2, 4, 4}, 0xFF00FF00); }},
      {"scale and rotate", [&] { shape->SetScale(1.5); shape->SetRotation(30); }},
      {"fade", [&] { shape->SetAlpha(0.4); }},
      {"move a parent", [&] { layer->SetPosition(4, 15); }},
      {"hide", [&] { cube->SetVisible(false); }},
      {"show", [&] { cube->SetVisible(true); }},
      {"restack", [&] { layer->BringToFront(*cube); root->BringToFront(*back); }},
      {"restack back", [&] { root->SetChildIndex(*back, 0); }},
      {"remove", [&] { shape->RemoveFromParent(); }},
      {"re-add elsewhere", [&] { root->AddChild(shape); }},
      {"text", [&] { text->SetText("tapped"); }},
      {"clip frame", [&] { clip->GotoAndStop(3); }},
      {"off the edge", [&] { clip->SetPosition(150, -10); }},
      {"blur a layer", [&] { layer->SetBlur({.x = 2, .y = 1, .quality = 3}); }},
      {"scale the blurred layer", [&] { layer->SetScale(1.6); }},
      {"move inside a blurred layer", [&] { cube->SetY(40); }},
      {"unblur", [&] { layer->SetBlur({}); }},
  };

  // The scene is not rebuilt for the second scale: it starts where the last step of the first pass
  // left it. The comparison still holds, because both compositors draw the same tree.
  for (double scale : {1.0, 2.0}) {
    const int w = int(130 * scale), h = int(100 * scale);
    Picture tracked(w, h), full(w, h);
    Compositor damaged, reference;
    reference.SetDamageTracking(false);
    // This first compose gives the tracker a complete frame to start from; without it the step
    // that changes nothing would report damage.
    damaged.Compose(tracked, *root, scale, GROUND);
    for (const auto& [name, change] : steps) {
      change();
      // The tracked picture keeps its pixels from step to step, so an area the tracker misses
      // leaves old pixels behind and shows up as a difference.
      const IntRect area = damaged.Compose(tracked, *root, scale, GROUND);
      reference.Compose(full, *root, scale, GROUND);
      EXPECT_EQ(Differences(tracked, full), 0) << name << " at scale " << scale;
      if (name == "nothing") {
        // Equal pixels alone would also come from repainting everything each time. The empty area
        // shows that an unchanged scene is really skipped.
        EXPECT_TRUE(area.Empty());
      }
    }
  }
}

TEST(Compositor, MovingASmallBitmapRedrawsOnlyAroundIt) {
  auto root = std::make_shared<Container>();
  root->AddChild(std::make_shared<Bitmap>(Solid(320, 568, 0xFF999999)));
  auto cube = std::make_shared<Bitmap>(Solid(30, 30, 0xFFCC2222));
  cube->SetPosition(100, 100);
  root->AddChild(cube);
  Picture frame(640, 1136);
  Compositor c;
  // A compositor's first compose has nothing to compare with and reports the whole frame, 320 x
  // 568 units at scale 2.
  EXPECT_EQ(c.Compose(frame, *root, 2.0), (IntRect{0, 0, 640, 1136}));
  cube->SetX(103);
  const IntRect area = c.Compose(frame, *root, 2.0);
  // Moving from 100 to 103 takes the cube from pixels 200 .. 259 to 206 .. 265. Old and new places
  // together span 66 pixels across and 60 down, and the rest of the limit is a small margin around
  // them.
  EXPECT_LE(area.width, 66 + 2 * 2 + 6);
  EXPECT_LE(area.height, 60 + 2 * 2);
  // Column 200 belonged only to the old place, while 206 is the first column of the new one, so
  // the pair shows the trail erased and the cube's left edge correct.
  EXPECT_EQ(frame.Pixel(200, 230), 0xFF999999u) << "old place repainted";
  EXPECT_EQ(frame.Pixel(206, 230), 0xFFCC2222u);
  // The new place starts at pixel 400 and the old one ended at 265, so merging them would repaint
  // more than 130 columns that did not change.
  cube->SetX(200);  // far apart: two small areas, not one spanning both
  c.Compose(frame, *root, 2.0);
  EXPECT_EQ(c.LastDamage().Rects().size(), 2u);
}

}  // namespace
}  // namespace tirvo

namespace tirvo {
namespace {

// A cached shape looks as it does drawn directly, and its drawing code runs again only when the
// scale or the drawing changes, not when it moves.
TEST(Compositor, CachedShapeDrawsOnceAndLooksTheSame) {
  // Both shapes share this counter, so a compose that draws the two of them adds 2.
  int runs = 0;
  auto disc = [&runs](Canvas& c) {
    ++runs;
    c.Circle(10, 10, 8);
    c.Fill(0xFFCC2222);
  };
  Container root;
  auto direct = std::make_shared<Shape>(disc, Rect{0, 0, 20, 20});
  auto cached = std::make_shared<Shape>(disc, Rect{0, 0, 20, 20});
  cached->SetCached(true);
  direct->SetPosition(10, 10);
  cached->SetPosition(40, 10);
  root.AddChild(direct);
  root.AddChild(cached);
  Picture frame(160, 80);
  Compositor c;
  c.Compose(frame, root, 2.0, 0xFFFFFFFF);
  // The shapes stand 30 units apart, which is 60 pixels at scale 2, so each pixel of the direct
  // disc is compared with its twin 60 columns to the right.
  for (int y = 20; y < 60; ++y)
    for (int x = 20; x < 60; ++x) ASSERT_EQ(frame.Pixel(x, y), frame.Pixel(x + 60, y)) << x << "," << y;

  runs = 0;
  cached->SetPosition(45, 12);
  c.Compose(frame, root, 2.0, 0xFFFFFFFF);
  // The disc's centre after the move: (45 + 10) * 2 across and (12 + 10) * 2 down.
  EXPECT_EQ(frame.Pixel(110, 44), 0xFFCC2222u) << "drawn at its new place";
  // Zero also means the direct disc was left alone: it lies outside the damaged area, and drawing
  // it would have raised the same counter.
  EXPECT_EQ(runs, 0) << "a move reuses the picture";
  c.Compose(frame, root, 3.0, 0xFFFFFFFF);
  EXPECT_EQ(runs, 2) << "a new scale draws both again";
  // Setting the drawing drops the cached picture even though the code and the bounds are the same
  // as before. The direct disc is unchanged and outside the damage, so the count rises by one,
  // from 2 to 3.
  cached->SetDraw(disc, Rect{0, 0, 20, 20});
  c.Compose(frame, root, 3.0, 0xFFFFFFFF);
  EXPECT_EQ(runs, 3);
}

}  // namespace
}  // namespace tirvo
