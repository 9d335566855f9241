// Writing a picture as a PNG file for the level tools.
#pragma once

#include <fstream>
#include <string>

#include "platform/Picture.h"

namespace tirvo::cli {

// Opens path for a PNG, refusing a FIFO, a device or a folder before anything opens it (which
// could block, or write into it); false with a one-line reason in error.
bool OpenPngFile(const std::string& path, std::ofstream& file, std::string& error);

// Writes picture as PNG into the open file; false when encoding or writing failed.
bool WritePng(const Picture& picture, std::ofstream& file);

// Both at once: the picture as a PNG file at path, or false with a one-line reason.
bool WritePngFile(const Picture& picture, const std::string& path, std::string& error);

}  // namespace tirvo::cli
