// Drawing of the difficulty meter and the indicator's resting place.
#include "random/DifficultyMeter.h"

#include <algorithm>

namespace tirvo {

namespace {
// Maps a difficulty to an x position and draws a gradient bar with a triangle above it. The bar
// starts at the origin and the triangle lies at negative y, so MakeDifficultyMeter has to move the
// origin by the margin before it draws either.
constexpr double INDICATOR_HALF_W = 5;
constexpr double INDICATOR_H = 8;
constexpr uint32_t INDICATOR_COLOUR = 0xFF333333;
}  // namespace

double DifficultyIndicatorX(int difficulty) {
  // A difficulty of 250 rests at 200 and one of -5 at 0.
  return std::clamp(static_cast<double>(difficulty), 0.0, DIFFICULTY_METER_WIDTH);
}

void DrawDifficultyBar(Canvas& canvas) {
  canvas.NewPath();
  canvas.RoundedRectangle(0, 0, DIFFICULTY_METER_WIDTH, DIFFICULTY_METER_HEIGHT, DIFFICULTY_METER_HEIGHT / 2);
  canvas.FillLinearGradient(0, 0, DIFFICULTY_METER_WIDTH, 0,
                            {{0.0, 0xFF8CC474}, {0.5, 0xFFF2D15C}, {1.0, 0xFFE0605A}});
}

void DrawDifficultyIndicator(Canvas& canvas, double indicatorX) {
  // The tip stays one unit above the bar and the top edge is at y = -9, which fits the margin of
  // 10.
  canvas.FillPolygon({{indicatorX - INDICATOR_HALF_W, -INDICATOR_H - 1},
                      {indicatorX + INDICATOR_HALF_W, -INDICATOR_H - 1},
                      {indicatorX, -1}},
                     INDICATOR_COLOUR);
}

Picture MakeDifficultyMeter(int difficulty) {
  const int m = DIFFICULTY_METER_MARGIN;
  // 200 + 2 x 10 by 10 + 2 x 10 gives 220 x 30.
  Picture picture(static_cast<int>(DIFFICULTY_METER_WIDTH) + 2 * m, static_cast<int>(DIFFICULTY_METER_HEIGHT) + 2 * m);
  Canvas canvas(picture);
  canvas.Transform(Matrix::Translate(m, m));
  DrawDifficultyBar(canvas);
  DrawDifficultyIndicator(canvas, DifficultyIndicatorX(difficulty));
  return picture;
}

}  // namespace tirvo
