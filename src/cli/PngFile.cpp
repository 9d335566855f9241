// PNG files of the level tools.
#include "cli/PngFile.h"

namespace tirvo::cli {

bool WritePng(const Picture& picture, std::ofstream& file) {
  const std::vector<uint8_t> png = picture.EncodePng();
  return !png.empty() && file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size())) &&
         file.flush();
}

}  // namespace tirvo::cli
