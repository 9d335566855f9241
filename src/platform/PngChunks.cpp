// Walks a PNG's chunks by their declared lengths, within the bytes that are really there.
#include "platform/PngChunks.h"

#include <cstring>

namespace tirvo {

// Succeeds only on reaching IEND, ignoring whatever follows it, and copies the wanted chunks whole
// as it goes, so after a failure `essential` may hold part of a PNG. Chunk checksums are not
// compared.
bool CheckPngChunks(const uint8_t* bytes, size_t size, std::vector<uint8_t>* essential) {
  static const uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (size < 8 || std::memcmp(bytes, SIGNATURE, 8) != 0) return false;
  if (essential) essential->assign(bytes, bytes + 8);
  size_t pos = 8;
  while (size - pos >= 12) {
    const uint32_t length = (uint32_t(bytes[pos]) << 24) | (uint32_t(bytes[pos + 1]) << 16) |
                            (uint32_t(bytes[pos + 2]) << 8) | bytes[pos + 3];
    // The loop guarantees 12 bytes for length, type and CRC, so the subtraction cannot wrap: with
    // 20 bytes left, a length of 8 passes and 9 fails.
    if (length > 0x7fffffffu || length > size - pos - 12) return false;
    const uint8_t* type = bytes + pos + 4;
    const size_t whole = size_t(length) + 12;
    if (essential) {
      for (const char* keep : {"IHDR", "PLTE", "tRNS", "gAMA", "sRGB", "IDAT", "IEND"})
        if (std::memcmp(type, keep, 4) == 0) essential->insert(essential->end(), bytes + pos, bytes + pos + whole);
    }
    pos += whole;
    if (std::memcmp(type, "IEND", 4) == 0) return true;
  }
  return false;
}

}  // namespace tirvo
