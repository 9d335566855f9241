// The caption under a gallery tile: the part of a picture's file name that tells it apart.
#pragma once

#include <string>

namespace tirvo {

// The game's own cards are named tirvo-card-YYYYMMDD-HHMMSS.png (-N before .png when several
// share a second); they all begin alike, so their caption is the day and time they were saved,
// "24 dec 16:39:05" (with " (N)" for the N-th of a second). Any other name, or one whose date
// cannot be, is its own caption (the tile cuts it to fit).
std::string GalleryCaption(const std::string& fileName);

}  // namespace tirvo
