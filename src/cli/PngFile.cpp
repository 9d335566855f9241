// PNG files of the level tools.
#include "cli/PngFile.h"

#include "platform/OrdinaryFile.h"

namespace tirvo::cli {

// Opens a file for a picture, encodes the picture as PNG and writes the bytes, with a one-line
// reason for a failed path. The path check has to run before the open, since opening with trunc
// already empties an existing file. WritePngFile joins the two steps for callers that don't need
// them apart.
bool OpenPngFile(const std::string& path, std::ofstream& file, std::string& error) {
  if (!WritableAsOrdinaryFile(path, error)) return false;
  file.open(path, std::ios::binary | std::ios::trunc);
  if (file) return true;
  error = "cannot write '" + Printable(path) + "'";
  return false;
}

bool WritePng(const Picture& picture, std::ofstream& file) {
  const std::vector<uint8_t> png = picture.EncodePng();
  // An empty encoding counts as failure. The flush forces buffered bytes out now, so a full disk
  // shows up in the result instead of going unnoticed when the stream closes.
  return !png.empty() && file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size())) &&
         file.flush();
}

bool WritePngFile(const Picture& picture, const std::string& path, std::string& error) {
  std::ofstream file;
  if (!OpenPngFile(path, file, error)) return false;
  if (WritePng(picture, file)) return true;
  error = "cannot write '" + Printable(path) + "'";
  return false;
}

}  // namespace tirvo::cli
