// The board preview of a generated shape: grey hexagons with white outlines and black spokes.
#pragma once

#include <vector>

#include "platform/Canvas.h"
#include "platform/Picture.h"
#include "random/HexCell.h"

namespace tirvo {

class Generator;

// Draws the cells' layers (_G, then _GLine above it, cell by cell) at their preview positions,
// in the canvas's current coordinates: those of the preview layer, whose centre is (160, 250).
void DrawBoardPreview(Canvas& canvas, const std::vector<const HexCell*>& cells);

// The generator's current shape as a picture of the preview layer (_width x _height, transparent
// around the board). The screen shows it with its top-left corner at (0, PREVIEW_LAYER_Y).
Picture MakeBoardPreview(const Generator& generator);

}  // namespace tirvo
