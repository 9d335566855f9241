// The app's icon: the main menu's illusion cube on a tile of the game's ground colour.
#pragma once

#include <string>

#include "platform/Canvas.h"
#include "platform/Picture.h"

namespace tirvo {

// Draws the icon into the square (0, 0) to (size, size) of the canvas.
void DrawAppIcon(Canvas& canvas, double size);

// The icon as a size x size picture, and as an SVG document.
Picture RenderAppIcon(int size);
std::string AppIconSvg();

}  // namespace tirvo
