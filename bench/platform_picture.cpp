// Speed of the picture paths a frame uses, against a plain memcpy of one frame.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <cstring>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Compositor.h"
#include "platform/Container.h"
#include "platform/Picture.h"
#include "platform/Shape.h"
#include "platform/TextField.h"

namespace tirvo {
namespace {

constexpr int FRAME_W = 640;
constexpr int FRAME_H = 1136;

// Fills a picture from a fixed-seed generator, so calls with the same size and mask give identical
// pixels and runs stay comparable. The mask picks the alpha levels: 0xFF allows 0 to 255, while
// 0x80 leaves only 0 or 128.
Picture Noise(int w, int h, uint32_t alphaMask) {
  Picture p(w, h);
  uint32_t* d = p.Data();
  uint32_t s = 12345;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      s = s * 1664525 + 1013904223;
      const uint32_t a = (s >> 24) & alphaMask;
      // Rows lie StridePixels() apart, which need not equal w. With a = 128 the pixel becomes
      // 0x80004000: green 64 stays within alpha, as premultiplied colour requires.
      d[size_t(y) * p.StridePixels() + x] = (a << 24) | ((a / 2) << 8);  // green no brighter than alpha
    }
  p.MarkDirty();
  return p;
}

void BM_MemcpyFrame(benchmark::State& state) {
  std::vector<uint32_t> a(size_t(FRAME_W) * FRAME_H, 0xFF808080), b(a.size());
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size() * 4);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  // Widened before multiplying: at 2,908,160 bytes a frame, a 32-bit int would overflow by the
  // 739th iteration.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(a.size()) * 4);
}
BENCHMARK(BM_MemcpyFrame);

void BM_CairoOverFullFrame(benchmark::State& state) {
  Picture dest(FRAME_W, FRAME_H);
  dest.Fill(0xFFE0DFDF);
  const Picture src = Noise(FRAME_W, FRAME_H, 0xFF);
  for (auto _ : state) {
    dest.DrawOver(src, 0, 0);
    benchmark::DoNotOptimize(dest.Data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * FRAME_W * FRAME_H * 4);
}
BENCHMARK(BM_CairoOverFullFrame);

// A block piece as the engine makes them: mostly clear, an opaque cube and a thin line, copied
// through a hexagon.
void BM_CopyMasked480(benchmark::State& state) {
  Picture dest(800, 1136);
  Picture piece(480, 480), mask(480, 480);
  {
    Canvas c(piece);
    c.FillPolygon({{240, 210}, {214, 225}, {214, 255}, {240, 270}, {266, 255}, {266, 225}}, 0xFF999999);
    c.Line(240, 240, 40, 355, 0xFF000000, 1);
    Canvas m(mask);
    m.FillPolygon({{188, 150}, {292, 150}, {344, 240}, {292, 330}, {188, 330}, {136, 240}}, 0xFF000000);
  }
  int i = 0;
  for (auto _ : state) {
    // x runs over 100 to 107 and y over 200 to 203, so the copy starts at varying pixel alignments
    // yet stays inside the 800 x 1136 destination. Piece and mask share the offset, which keeps
    // them in register.
    const int x = 100 + (i & 7), y = 200 + (i & 3);
    dest.CopyMasked(piece, x, y, mask, x, y);
    ++i;
    benchmark::DoNotOptimize(dest.Data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * 480 * 480);
}
BENCHMARK(BM_CopyMasked480);

// Worst case: every pixel of piece and mask half transparent at random.
void BM_CopyMasked480Noise(benchmark::State& state) {
  Picture dest(800, 1136);
  const Picture piece = Noise(480, 480, 0xFF), mask = Noise(480, 480, 0xFF);
  for (auto _ : state) {
    dest.CopyMasked(piece, 100, 200, mask, 100, 200);
    benchmark::DoNotOptimize(dest.Data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * 480 * 480);
}
BENCHMARK(BM_CopyMasked480Noise);


// The backdrop's blur: a block snapshot with its margin, radius and quality as the stage uses them.
void BM_Blur1020(benchmark::State& state) {
  const Picture source = Noise(1020, 1020, 0xFF);
  const double radius = static_cast<double>(state.range(0));
  const int quality = static_cast<int>(state.range(1));
  for (auto _ : state) {
    // Blur changes p in place, so each pass needs a new one made from source, or it would blur an
    // already blurred picture. Making it is kept out of the measured time.
    state.PauseTiming();
    Picture p = source;
    state.ResumeTiming();
    p.Blur(radius, radius, quality);
    benchmark::DoNotOptimize(p.Data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * 1020 * 1020);
}
BENCHMARK(BM_Blur1020)->Args({2, 3})->Args({8, 1})->Unit(benchmark::kMillisecond);

// A play screen: the two block pictures at half scale, a backdrop, texts, buttons and a cube.
struct Screen {
  std::shared_ptr<Container> root = std::make_shared<Container>();
  std::shared_ptr<Bitmap> cube;
  Picture frame{FRAME_W, FRAME_H};
  Compositor compositor;

  Screen() {
    auto ground = std::make_shared<Shape>([](Canvas& c) { c.Rectangle(0, 0, 320, 568); c.Fill(0xFFE0DFDF); },
                                          Rect{0, 0, 320, 568});
    root->AddChild(ground);
    auto play = std::make_shared<Container>();
    play->SetPosition(-40, 50);
    // Half scale cancels the 2.0 passed to Compose, so the 800 x 1136 pictures map one to one onto
    // frame pixels. They span -40 to 360 across a 320-wide view, overhanging it by 40 on each
    // side.
    play->SetScale(0.5);
    for (int i = 0; i < 2; ++i) play->AddChild(std::make_shared<Bitmap>(std::make_shared<Picture>(Noise(800, 1136, 0x80)), true));
    cube = std::make_shared<Bitmap>(std::make_shared<Picture>(Noise(60, 60, 0xFF)));
    cube->SetPosition(300, 400);
    play->AddChild(cube);
    root->AddChild(play);
    for (int i = 0; i < 6; ++i) {
      auto b = std::make_shared<Shape>([](Canvas& c) { c.Circle(15, 15, 14); c.Fill(0xFF666666); }, Rect{0, 0, 30, 30});
      b->SetPosition(20 + i * 48, 510);
      root->AddChild(b);
    }
    auto title = std::make_shared<TextField>("level 7", TextStyle{.size = 18}, 320);
    title->SetY(10);
    root->AddChild(title);
    // The first compose happens here, so the timed loops start with a frame already drawn.
    compositor.Compose(frame, *root, 2.0, 0xFFE0DFDF);
  }
};

void BM_ComposeFullFrame(benchmark::State& state) {
  Screen s;
  for (auto _ : state) {
    // Nothing in the scene changes between passes, so the whole frame has to be marked stale to
    // make each Compose a full redraw.
    s.compositor.InvalidateAll();
    s.compositor.Compose(s.frame, *s.root, 2.0, 0xFFE0DFDF);
    benchmark::DoNotOptimize(s.frame.Data());
  }
}
BENCHMARK(BM_ComposeFullFrame)->Unit(benchmark::kMicrosecond);

void BM_ComposeCubeMoved(benchmark::State& state) {
  Screen s;
  int i = 0;
  for (auto _ : state) {
    // Positions cycle through 300 to 319. One step is 1 x 0.5 x 2.0 = 1 frame pixel, and the wrap
    // jumps back 19. There is no InvalidateAll here, so what gets redrawn is left to the
    // compositor.
    s.cube->SetX(300 + (i++ % 20));
    s.compositor.Compose(s.frame, *s.root, 2.0, 0xFFE0DFDF);
    benchmark::DoNotOptimize(s.frame.Data());
  }
}
BENCHMARK(BM_ComposeCubeMoved)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tirvo
