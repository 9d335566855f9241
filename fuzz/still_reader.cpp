// Fuzzes the still QR reader on arbitrary pictures: the first byte sets the width, the rest are
// grey pixels row by row; whatever it reads must go through the level code readers unharmed.
#include <cstddef>
#include <cstdint>
#include <string>

#include "codes/LevelCode.h"
#include "desktop/ZxingQrCodec.h"

using namespace tirvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2 || size > 1 << 16) return 0;
  const int width = 8 + data[0];
  const int height = static_cast<int>((size - 1) / static_cast<std::size_t>(width));
  if (height < 8) return 0;
  Picture picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint32_t g = data[1 + static_cast<std::size_t>(y) * width + x];
      picture.SetPixel(x, y, 0xFF000000u | (g << 16) | (g << 8) | g);
    }
  picture.MarkDirty();
  static desktop::ZxingQrCodec qr;
  for (const std::string& text : qr.ReadStill(picture)) {
    LevelRecord record = EmptyEditorRecord();
    std::string creator, message;
    (void)ReadLevelCode("tirvo://" + text, CodeReader::IncomingPanel, record, creator, message);
  }
  (void)qr.ReadLive(picture);
  return 0;
}
