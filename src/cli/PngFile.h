// Writing a picture as a PNG file for the level tools.
#pragma once

#include <fstream>

#include "platform/Picture.h"

namespace tirvo::cli {

// Writes picture as PNG into the open file; false when encoding or writing failed.
bool WritePng(const Picture& picture, std::ofstream& file);

}  // namespace tirvo::cli
