// Rolling-cube frames: the resting picture, size and place of every frame, real rolls, WriteCube.
#include "art/CubeFrames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/Direction.h"

namespace tirvo {
namespace {

const double S30 = 15 * std::sqrt(3.0);  // s at block width 30

Picture Frame(int frame) {
  Picture picture(CUBE_ART_SIZE, CUBE_ART_SIZE);
  Canvas canvas(picture);
  DrawCubeFrame(canvas, frame);
  return picture;
}

int Alpha(uint32_t p) { return int(p >> 24); }
int Red(uint32_t p) { return int((p >> 16) & 0xFF); }
int Green(uint32_t p) { return int((p >> 8) & 0xFF); }
int Blue(uint32_t p) { return int(p & 0xFF); }
int Luma(uint32_t p) { return Red(p) * 3 + Green(p) * 6 + Blue(p); }

int OpaqueCount(const Picture& p) {
  int n = 0;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x) n += Alpha(p.Pixel(x, y)) > 128;
  return n;
}

// Share of differing coverage between two pictures of one size (0 same .. 1 disjoint).
double CoverageChange(const Picture& a, const Picture& b) {
  int both = 0, either = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      const bool inA = Alpha(a.Pixel(x, y)) > 128, inB = Alpha(b.Pixel(x, y)) > 128;
      both += inA && inB;
      either += inA || inB;
    }
  return either == 0 ? 0 : 1 - double(both) / either;
}

double MeanColourChange(const Picture& a, const Picture& b) {
  double sum = 0;
  int n = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      const uint32_t pa = a.Pixel(x, y), pb = b.Pixel(x, y);
      if (Alpha(pa) < 255 || Alpha(pb) < 255) continue;
      sum += std::abs(Red(pa) - Red(pb)) + std::abs(Green(pa) - Green(pb)) + std::abs(Blue(pa) - Blue(pb));
      ++n;
    }
  return n == 0 ? 0 : sum / n;
}

TEST(CubeFrames, RestingFrameIsTheAxisAlignedCubeShadedLikeTheBlocks) {
  const Picture rest = Frame(CUBE_RESTING_FRAME);
  // The silhouette is the blocks' hexagon: 2s wide, 2W high, centred at (45, 45).
  const IntRect box = rest.BoundsOfVisible();
  EXPECT_NEAR(box.x, 45 - S30, 1.5);
  EXPECT_NEAR(box.x + box.width, 45 + S30, 1.5);
  EXPECT_NEAR(box.y, 15, 1.5);
  EXPECT_NEAR(box.y + box.height, 75, 1.5);

  const uint32_t top = rest.Pixel(45, 30);
  const uint32_t faceF = rest.Pixel(int(45 - S30 / 2), 53);
  const uint32_t faceR = rest.Pixel(int(45 + S30 / 2), 53);
  for (uint32_t p : {top, faceF, faceR}) {
    EXPECT_EQ(Alpha(p), 255);
    EXPECT_GT(Red(p), 2 * Green(p)) << std::hex << p;  // the red player cube
    EXPECT_GT(Red(p), 2 * Blue(p)) << std::hex << p;
  }
  EXPECT_GT(Luma(top), Luma(faceR));
  EXPECT_GT(Luma(faceR), Luma(faceF));
  // Hexagon corners cut away: outside the cube stays transparent.
  EXPECT_EQ(Alpha(rest.Pixel(int(45 - S30) + 2, 18)), 0);
  EXPECT_EQ(Alpha(rest.Pixel(int(45 + S30) - 2, 72)), 0);
}

TEST(CubeFrames, EveryQuarterTurnEndsOnTheRestingPicture) {
  const Picture rest = Frame(CUBE_RESTING_FRAME);
  for (int seq = 0; seq < CUBE_SEQUENCES; ++seq) {
    const Picture last = Frame(seq * CUBE_FRAMES_PER_SEQUENCE + CUBE_FRAMES_PER_SEQUENCE);
    EXPECT_LT(CoverageChange(rest, last), 0.01) << "sequence " << seq;
    EXPECT_LT(MeanColourChange(rest, last), 3) << "sequence " << seq;
  }
}

TEST(CubeFrames, EveryFrameKeepsItsSizeInsideThePicture) {
  const IntRect restBox = Frame(CUBE_RESTING_FRAME).BoundsOfVisible();
  const double restArea = double(restBox.width) * restBox.height;
  const int restCover = OpaqueCount(Frame(CUBE_RESTING_FRAME));
  for (int f = 1; f <= CUBE_FRAME_COUNT; ++f) {
    const Picture p = Frame(f);
    const IntRect box = p.BoundsOfVisible();
    ASSERT_FALSE(box.Empty()) << "frame " << f;
    EXPECT_GE(box.x, 1) << "frame " << f;
    EXPECT_GE(box.y, 1) << "frame " << f;
    EXPECT_LE(box.x + box.width, CUBE_ART_SIZE - 1) << "frame " << f;
    EXPECT_LE(box.y + box.height, CUBE_ART_SIZE - 1) << "frame " << f;
    const double area = double(box.width) * box.height;
    EXPECT_GT(area, 0.6 * restArea) << "frame " << f;
    EXPECT_LT(area, 1.4 * restArea) << "frame " << f;
    const int cover = OpaqueCount(p);
    EXPECT_GT(cover, 0.6 * restCover) << "frame " << f;
    EXPECT_LT(cover, 1.4 * restCover) << "frame " << f;
  }
}

TEST(CubeFrames, ConsecutiveFramesChangeSmoothly) {
  for (int seq = 0; seq < CUBE_SEQUENCES; ++seq) {
    // A roll starts from the resting picture.
    Picture prev = Frame(CUBE_RESTING_FRAME);
    for (int k = 0; k < CUBE_FRAMES_PER_SEQUENCE; ++k) {
      const Picture cur = Frame(seq * CUBE_FRAMES_PER_SEQUENCE + k + 1);
      EXPECT_LT(CoverageChange(prev, cur), 0.2) << "sequence " << seq << " frame " << k;
      EXPECT_LT(MeanColourChange(prev, cur), 40) << "sequence " << seq << " frame " << k;
      prev = cur;
    }
  }
}

// Each sequence's roll by the case table: move and plane of the visible-plane rolls, and the
// rotation's shared sequence for the hidden planes.
struct RollCase {
  int sequence;
  int move;
  int plane;
};
constexpr RollCase VISIBLE_ROLLS[] = {
    {6, DIR_F, DIR_U},  {7, DIR_B, DIR_U},  {8, DIR_D, DIR_F},  {9, DIR_U, DIR_F},
    {10, DIR_R, DIR_F}, {11, DIR_F, DIR_R}, {12, DIR_B, DIR_R}, {13, DIR_L, DIR_F},
    {14, DIR_L, DIR_U}, {15, DIR_R, DIR_U}, {16, DIR_U, DIR_R}, {17, DIR_D, DIR_R},
};

Point Step(int dir, double t) { return {StepX(dir, CUBE_ART_W) * t, StepY(dir, CUBE_ART_W) * t}; }
bool Has(int corner, int dir) {
  const int axisBit = dir == DIR_F || dir == DIR_B ? 1 : dir == DIR_R || dir == DIR_L ? 2 : 4;
  return bool(corner & axisBit) == IsFrontFacing(dir);
}

// Where corner i sits before the roll: half a step from the centre along its side of each axis.
Point StartCorner(int i) {
  Point p{CUBE_ART_SIZE / 2.0, CUBE_ART_SIZE / 2.0};
  for (int dir : {(i & 1) ? DIR_F : DIR_B, (i & 2) ? DIR_R : DIR_L, (i & 4) ? DIR_U : DIR_D}) {
    const Point half = Step(dir, 0.5);
    p = {p.x + half.x, p.y + half.y};
  }
  return p;
}

TEST(CubeFrames, VisibleRollsTurnAboutTheLeadingEdgeOnTheSurface) {
  for (const RollCase& roll : VISIBLE_ROLLS) {
    const Point forward = Step(roll.move, 1);
    for (int k = 0; k < CUBE_FRAMES_PER_SEQUENCE; ++k) {
      const double t = (k + 1) / double(CUBE_FRAMES_PER_SEQUENCE);  // the holder's share of the move
      const Point holder = Step(roll.move, t);
      const auto corners = CubeFrameCorners(roll.sequence * CUBE_FRAMES_PER_SEQUENCE + k + 1);
      for (int i = 0; i < 8; ++i) {
        const Point was = StartCorner(i);
        const Point now{corners[i].x + holder.x, corners[i].y + holder.y};
        if (Has(i, roll.move) && Has(i, OppositeDir(roll.plane))) {
          // On the pivot edge: the picture undoes the holder's motion exactly.
          EXPECT_NEAR(now.x, was.x, 1e-6) << "sequence " << roll.sequence << " corner " << i;
          EXPECT_NEAR(now.y, was.y, 1e-6) << "sequence " << roll.sequence << " corner " << i;
        } else if (Has(i, OppositeDir(roll.move)) && Has(i, roll.plane)) {
          // The top of the trailing edge goes over toward the move.
          EXPECT_GT((now.x - was.x) * forward.x + (now.y - was.y) * forward.y, 0)
              << "sequence " << roll.sequence << " corner " << i << " frame " << k;
        }
      }
    }
  }
}

// Both hidden-plane rolls that share each of sequences 0..5.
constexpr RollCase HIDDEN_ROLLS[] = {
    {0, DIR_U, DIR_B}, {0, DIR_B, DIR_D}, {1, DIR_D, DIR_B}, {1, DIR_F, DIR_D}, {2, DIR_F, DIR_L}, {2, DIR_L, DIR_B},
    {3, DIR_B, DIR_L}, {3, DIR_R, DIR_B}, {4, DIR_R, DIR_D}, {4, DIR_D, DIR_L}, {5, DIR_L, DIR_D}, {5, DIR_U, DIR_L},
};

TEST(CubeFrames, HiddenPlaneRollsTurnAboutTheCubeCentreTowardTheMove) {
  for (const RollCase& roll : HIDDEN_ROLLS) {
    const Point forward = Step(roll.move, 1);
    for (int k = 0; k < CUBE_FRAMES_PER_SEQUENCE; ++k) {
      const auto c = CubeFrameCorners(roll.sequence * CUBE_FRAMES_PER_SEQUENCE + k + 1);
      for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(c[i].x + c[7 - i].x, CUBE_ART_SIZE, 1e-6) << roll.sequence << "/" << k;
        EXPECT_NEAR(c[i].y + c[7 - i].y, CUBE_ART_SIZE, 1e-6) << roll.sequence << "/" << k;
        if (Has(i, OppositeDir(roll.move)) && Has(i, roll.plane)) {
          const Point was = StartCorner(i);
          EXPECT_GT((c[i].x - was.x) * forward.x + (c[i].y - was.y) * forward.y, 0)
              << "sequence " << roll.sequence << " corner " << i << " frame " << k;
        }
      }
    }
  }
}

TEST(CubeFrames, FrameNumbersOutsideTheRangeDrawNothing) {
  for (int f : {0, -3, CUBE_FRAME_COUNT + 1}) EXPECT_TRUE(Frame(f).BoundsOfVisible().Empty()) << f;
}

TEST(CubeFrames, WriteCubeLaysOutSixWidthsOf180Frames) {
  const std::vector<PicturePtr> all = WriteCube();
  ASSERT_EQ(all.size(), 6u * CUBE_FRAME_COUNT);
  for (int w : BLOCK_WIDTHS) {
    const int start = 90 * (w - 20);
    for (int f = 0; f < CUBE_FRAME_COUNT; ++f) {
      ASSERT_TRUE(all[start + f]);
      ASSERT_EQ(all[start + f]->Width(), 3 * w);
      ASSERT_EQ(all[start + f]->Height(), 3 * w);
    }
    // The resting picture scaled by w / 30: a hexagon centred in the picture.
    const IntRect box = all[start + CUBE_RESTING_FRAME - 1]->BoundsOfVisible();
    EXPECT_NEAR(box.x + box.width / 2.0, 1.5 * w, 1.0) << w;
    EXPECT_NEAR(box.y + box.height / 2.0, 1.5 * w, 1.0) << w;
    EXPECT_NEAR(box.height, 2 * w, 3.0) << w;
    EXPECT_NEAR(box.width, w * std::sqrt(3.0), 3.0) << w;  // outline and smoothing add a pixel or so
  }
  // The width-30 run is exactly the frames at scale 1, in order.
  for (int f : {1, 37, 95, 180}) {
    const Picture direct = Frame(f);
    const Picture& written = *all[900 + f - 1];
    EXPECT_LT(CoverageChange(direct, written), 1e-9) << f;
    EXPECT_LT(MeanColourChange(direct, written), 1e-9) << f;
  }
}

}  // namespace
}  // namespace tirvo
