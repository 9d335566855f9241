// Fuzzes the PNG and JPEG decoder that gallery pictures, dropped files and card photos go through.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/PictureDecoder.h"

using namespace tirvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const Picture p = DecodePicture(data, size, error);
  // Either a picture within the limits and no reason, or a reason and nothing.
  if (p.IsEmpty() == error.empty()) __builtin_trap();
  if (!p.IsEmpty() && (p.Width() > MAX_PICTURE_SIDE || p.Height() > MAX_PICTURE_SIDE)) __builtin_trap();
  if (!p.IsEmpty()) (void)p.BoundsOfVisible();
  return 0;
}
