// Decodes PNG and JPEG pictures from outside (gallery files, dropped files, photos of cards).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Picture.h"

namespace tirvo {

// Files and pictures above these limits are refused before anything is decoded.
constexpr size_t MAX_PICTURE_BYTES = size_t{64} * 1024 * 1024;
constexpr int MAX_PICTURE_SIDE = 8192;

// The picture in `bytes`; an empty picture and a one-line reason in `error` when the bytes are
// not a PNG or JPEG, are too large, or are damaged.
Picture DecodePicture(const uint8_t* bytes, size_t size, std::string& error);
// The same for a file; a file over the byte limit is refused before it is read.
Picture DecodePictureFile(const std::string& path, std::string& error);

}  // namespace tirvo
