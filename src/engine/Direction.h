// The six directions of the hex grid: values, letters, screen steps, indicators and grid neighbours.
#pragma once

#include <array>
#include <cmath>
#include <string_view>

namespace tirvo {

// Values are the order used everywhere (opposite = value XOR 1).
inline constexpr int DIR_F = 0;
inline constexpr int DIR_B = 1;
inline constexpr int DIR_L = 2;
inline constexpr int DIR_R = 3;
inline constexpr int DIR_U = 4;
inline constexpr int DIR_D = 5;
inline constexpr int DIR_NUM = 6;
inline constexpr int DIR_NONE = -1;

inline constexpr std::array<char, DIR_NUM> DIR_LETTERS = {'F', 'B', 'L', 'R', 'U', 'D'};

inline constexpr int OppositeDir(int dir) { return dir ^ 1; }
inline constexpr bool IsFrontFacing(int dir) { return dir == DIR_F || dir == DIR_R || dir == DIR_U; }
inline constexpr char DirLetter(int dir) { return dir >= 0 && dir < DIR_NUM ? DIR_LETTERS[dir] : '?'; }

// Exact one-letter match; anything else is F.
inline constexpr int DirFromLetter(std::string_view letter) {
  if (letter.size() != 1) return DIR_F;
  for (int d = 0; d < DIR_NUM; ++d)
    if (DIR_LETTERS[d] == letter[0]) return d;
  return DIR_F;
}

// Indicator numbers 1..6 (btn_1..btn_6): 1 L, 2 U, 3 B, 4 R, 5 D, 6 F.
inline constexpr std::array<int, DIR_NUM> DIR_INDICATOR = {6, 3, 1, 4, 2, 5};
inline constexpr std::array<int, 7> INDICATOR_DIR = {DIR_NONE, DIR_L, DIR_U, DIR_B, DIR_R, DIR_D, DIR_F};

// Screen step of one block width W, in units of (s, W) where s = W*sqrt(3)/2.
struct ScreenStep {
  int sx;  // multiple of s
  int hw;  // multiple of W/2
};
inline constexpr std::array<ScreenStep, DIR_NUM> DIR_SCREEN_STEP = {{
    {-1, +1},  // F
    {+1, -1},  // B
    {-1, -1},  // L
    {+1, +1},  // R
    {0, -2},   // U
    {0, +2},   // D
}};

inline double StepS(double blockW) { return blockW * std::sqrt(3.0) / 2.0; }
inline double StepX(int dir, double blockW) { return DIR_SCREEN_STEP[dir].sx * StepS(blockW); }
inline double StepY(int dir, double blockW) { return DIR_SCREEN_STEP[dir].hw * blockW / 2.0; }

// Grid neighbour offsets (column change, row change).
struct GridStep {
  int dx;
  int dy;
};
inline constexpr std::array<GridStep, DIR_NUM> DIR_GRID_STEP = {{
    {-1, +1},  // F
    {+1, -1},  // B
    {-1, 0},   // L
    {+1, 0},   // R
    {0, -1},   // U
    {0, +1},   // D
}};

}  // namespace tirvo
