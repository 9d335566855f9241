// Fuzzes the text layout with names as anyone may send them: any bytes draw, measure and cut to
// a width without harm, and the caret places stay in order on the text's own boundaries.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "art/UiStyle.h"
#include "platform/Canvas.h"
#include "platform/Picture.h"

using namespace tirvo;

// fontconfig keeps its patterns' parts by offset rather than by pointer, and its configuration
// parser's buffers for good, so the leak checker takes them for lost.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libexpat.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  TextStyle style;
  style.size = 15;
  static Picture picture(128, 32);
  Canvas canvas(picture);
  const double advance = canvas.Text(input, 4, 20, style);
  if (!std::isfinite(advance) || advance != Canvas::MeasureText(input, style)) __builtin_trap();
  const auto places = Canvas::MeasureCarets(input, style);
  if (places.empty() || places.front().byte != 0 || places.back().byte != input.size()) __builtin_trap();
  for (size_t i = 1; i < places.size(); ++i)
    if (places[i].byte <= places[i - 1].byte || !std::isfinite(places[i].x)) __builtin_trap();
  // A cut text is its own start and an ellipsis, or all of it.
  const std::string shown = FitToWidth(input, style, 60);
  const size_t at = shown.rfind("\u2026");
  if (shown != input && (at == std::string::npos || input.compare(0, at, shown, 0, at) != 0)) __builtin_trap();
  return 0;
}
