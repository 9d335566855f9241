// The chunk layout of a PNG, checked before any decoder sees the bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tirvo {

// True when, from the signature to IEND, every chunk's declared length lies within the bytes, so
// no decoder allocates for data that is not there. `essential` (optional) receives the same PNG
// with only the chunks a picture needs (IHDR, PLTE, tRNS, gAMA, sRGB, IDAT, IEND): text and other
// extra chunks, compressed or not, never reach the decoder.
bool CheckPngChunks(const uint8_t* bytes, size_t size, std::vector<uint8_t>* essential = nullptr);

}  // namespace tirvo
