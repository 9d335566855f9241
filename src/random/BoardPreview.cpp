// Draws the generator's cell layers through a canvas.
#include "random/BoardPreview.h"

#include "random/Generator.h"

namespace tirvo {

namespace {

// Turns the cells' stored paths into canvas calls, shifting their centre-relative points by each
// cell's position. DrawBoardPreview walks the cells, and MakeBoardPreview gives it the generator's
// board on a canvas over a new picture. Unlinked cells may stay in the list, because their cleared
// layers draw nothing.
void DrawLayer(Canvas& canvas, const CellLayer& layer, double ox, double oy) {
  for (const CellPath& path : layer) {
    // One point makes no line, and an empty path has no points[0] to move to.
    if (path.points.size() < 2) continue;
    canvas.NewPath();
    canvas.MoveTo(ox + path.points[0].x, oy + path.points[0].y);
    for (std::size_t i = 1; i < path.points.size(); ++i) canvas.LineTo(ox + path.points[i].x, oy + path.points[i].y);
    const uint32_t argb = 0xFF000000u | path.colour;
    if (path.filled) {
      canvas.ClosePath();
      canvas.Fill(argb);
    } else {
      canvas.Stroke(argb, path.lineWidth);
    }
  }
}

}  // namespace

void DrawBoardPreview(Canvas& canvas, const std::vector<const HexCell*>& cells) {
  for (const HexCell* cell : cells) {
    if (cell == nullptr) continue;
    DrawLayer(canvas, cell->_G, cell->posX, cell->posY);
    DrawLayer(canvas, cell->_GLine, cell->posX, cell->posY);
  }
}

Picture MakeBoardPreview(const Generator& generator) {
  Picture picture(generator._width, generator._height);
  Canvas canvas(picture);
  DrawBoardPreview(canvas, generator.BoardCells());
  return picture;
}

}  // namespace tirvo
