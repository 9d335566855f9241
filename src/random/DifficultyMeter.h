// The difficulty meter of the random screen: a bar from easy to hard and the indicator's target on it.
#pragma once

#include "platform/Canvas.h"
#include "platform/Picture.h"

namespace tirvo {

inline constexpr double DIFFICULTY_METER_WIDTH = 200;  // one pixel per point of difficulty
inline constexpr double DIFFICULTY_METER_HEIGHT = 10;
inline constexpr double DIFFICULTY_TWEEN_SECONDS = 1.0;  // exponential ease in and out

// The indicator's x inside the meter for a difficulty: the difficulty itself, kept on the bar.
double DifficultyIndicatorX(int difficulty);

// The bar with its left end at (0, 0) and the indicator (`difficultyDisplayer`), a small triangle
// pointing down at the bar, at indicatorX; all in the canvas's current coordinates.
void DrawDifficultyBar(Canvas& canvas);
void DrawDifficultyIndicator(Canvas& canvas, double indicatorX);

// The meter with its indicator resting at a difficulty, as one picture with a margin of
// DIFFICULTY_METER_MARGIN around the bar's left end at the top-left.
inline constexpr int DIFFICULTY_METER_MARGIN = 10;
Picture MakeDifficultyMeter(int difficulty);

}  // namespace tirvo
