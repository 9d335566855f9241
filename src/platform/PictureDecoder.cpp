// PNG and JPEG decoding through stb_image, with the size limits checked from the header first.
#include "platform/PictureDecoder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/OrdinaryFile.h"
#include "platform/PngChunks.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_FAILURE_USERMSG
// Zeroed allocations: a damaged JPEG that uses a Huffman table it never defined then reads
// zeros and is refused, instead of indexing with whatever the memory held before.
#define STBI_MALLOC(size) std::calloc(1, size)
#define STBI_REALLOC(p, size) std::realloc(p, size)
#define STBI_FREE(p) std::free(p)
#include <stb/stb_image.h>

namespace tirvo {

Picture DecodePicture(const uint8_t* bytes, size_t size, std::string& error) {
  error.clear();
  if (size == 0) {
    error = "the file is empty";
    return {};
  }
  if (size > MAX_PICTURE_BYTES) {
    error = "the file is larger than 64 MB";
    return {};
  }
  const int length = static_cast<int>(size);  // below 64 MB, so it fits
  int width = 0;
  int height = 0;
  int channels = 0;
  if (!stbi_info_from_memory(bytes, length, &width, &height, &channels)) {
    error = "not a PNG or JPEG picture";
    return {};
  }
  if (width <= 0 || height <= 0 || width > MAX_PICTURE_SIDE || height > MAX_PICTURE_SIDE) {
    error = "the picture is larger than 8192 pixels a side";
    return {};
  }
  // stb_image sizes its buffers by the declared chunk lengths before it reads them.
  static const uint8_t PNG_SIGNATURE[4] = {0x89, 'P', 'N', 'G'};
  if (std::memcmp(bytes, PNG_SIGNATURE, std::min<size_t>(size, 4)) == 0 && !CheckPngChunks(bytes, size)) {
    error = "the picture cannot be read: its chunks run past its end";
    return {};
  }
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load_from_memory(bytes, length, &width, &height, &channels, 4), stbi_image_free);
  if (!pixels) {
    error = std::string("the picture cannot be read: ") + stbi_failure_reason();
    return {};
  }
  return Picture::FromRgba(pixels.get(), width, height);
}

Picture DecodePictureFile(const std::string& path, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "cannot read '" + Printable(path) + "'";
    return {};
  }
  const uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) {
    error = "cannot read '" + Printable(path) + "'";
    return {};
  }
  if (size > MAX_PICTURE_BYTES) {
    error = "the file is larger than 64 MB";
    return {};
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  std::ifstream file(path, std::ios::binary);
  if (!file || !file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    error = "cannot read '" + Printable(path) + "'";
    return {};
  }
  return DecodePicture(bytes.data(), bytes.size(), error);
}

}  // namespace tirvo
