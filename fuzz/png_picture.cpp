// Fuzzes the PNG reader that card pictures and gallery images go through.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Picture.h"

using namespace tirvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  Picture p = Picture::DecodePng(bytes);
  if (!p.IsEmpty()) {
    // Whatever decodes must be usable: measured and written back out.
    (void)p.BoundsOfVisible();
    if (Picture::DecodePng(p.EncodePng()).Width() != p.Width()) __builtin_trap();
  }
  return 0;
}
