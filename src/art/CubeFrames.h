// The player cube's 180 rolling frames, drawn in code from a 3-D cube and the blocks' isometric steps.
#pragma once

#include <array>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Picture.h"

namespace tirvo {

inline constexpr int CUBE_SEQUENCES = 18;
inline constexpr int CUBE_FRAMES_PER_SEQUENCE = 10;
inline constexpr int CUBE_FRAME_COUNT = 180;  // picture index = sequence * 10 + frame (0-based)
inline constexpr int CUBE_ART_W = 30;         // block width the frames are drawn for
inline constexpr int CUBE_ART_SIZE = 90;      // picture side at block width 30, cube centred
inline constexpr int CUBE_RESTING_FRAME = 10; // 1-based: sequence 0, frame 9

// The block widths a level may have; the cube pictures are made for each, in this order.
inline constexpr std::array<int, 6> BLOCK_WIDTHS = {20, 22, 24, 26, 28, 30};

// Draws frame 1..CUBE_FRAME_COUNT (picture index + 1) at block width 30 into the
// canvas' current transform; the cube is centred at (45, 45). Other frame numbers draw nothing.
void DrawCubeFrame(Canvas& canvas, int frame);

// The cube's eight corners in frame 1..CUBE_FRAME_COUNT, in picture pixels at block width 30.
// Corner i is the one at +W/2 along F, R and U for bits 0, 1 and 2 of i when the roll begins;
// a corner keeps its number through the roll. Other frame numbers give the resting corners.
std::array<Point, 8> CubeFrameCorners(int frame);

// For each width w of BLOCK_WIDTHS and each frame 1..180: a transparent 3w x 3w picture holding
// that frame scaled by w/30. 1080 pictures; width w's run starts at 90 * (w - 20).
std::vector<PicturePtr> WriteCube();

}  // namespace tirvo
