// How a still picture is read for QR symbols, whichever reader does the reading: as grey levels
// over white paper, first at a reduced size when it is a large photo, then larger, then inverted.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Picture.h"

namespace tirvo {

// Still pictures larger than this on their long side are first read at about this size.
constexpr int STILL_PASS_SIDE = 1200;

// One byte a pixel, row by row; 0 is black.
struct GreyPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  bool Empty() const { return width <= 0 || height <= 0; }
};

// Luma of the premultiplied pixels composited over white, so transparent parts read as paper.
GreyPicture Grey(const Picture& picture);

// Box-filtered reduction by a whole factor; the last columns and rows that fill no box are dropped.
GreyPicture Shrink(const GreyPicture& in, int factor);

// The reduction factors a still picture is read at, smallest copy first, the whole picture (1) last.
std::vector<int> StillPassFactors(int width, int height);

// Reads `picture` at each of its factors until `read` finds texts, then the smallest copy inverted
// (light modules on a dark ground); what the first pass that finds any found, none otherwise.
using GreyReader = std::function<std::vector<std::string>(const GreyPicture& image, bool inverted)>;
std::vector<std::string> ReadStillPasses(const Picture& picture, const GreyReader& read);

// A symbol a reader found: its text, its centre and its top and bottom, in the picture's pixels.
struct FoundSymbol {
  std::string text;
  double x = 0, y = 0, top = 0, bottom = 0;
};

// The texts in reading order, so every reader names the same card first: of two symbols side by
// side (their heights overlap) the left one, else the upper. Empty texts and repeats (the same
// card twice is one level) are left out.
std::vector<std::string> InReadingOrder(std::vector<FoundSymbol> found);

}  // namespace tirvo
