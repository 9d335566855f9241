// Writes the app's icon theme files from the game's emblem: an SVG and the hicolor PNG sizes.
//
//   app_icons OUTDIR
//
// OUTDIR/hicolor/scalable/apps/APP_ID.svg and OUTDIR/hicolor/NxN/apps/APP_ID.png for each size.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "art/AppIcon.h"
#include "platform/Config.h"

namespace {

// Edge lengths in pixels. The usage text in main repeats them by hand, so change both together.
constexpr int SIZES[] = {48, 64, 128, 256, 512};

// Replaces any file already at path. A failed folder creation is not reported through ec; it shows
// when the stream cannot open and the write fails. Empty bytes count as failure, though the file
// has by then been created or truncated.
bool Write(const std::filesystem::path& path, const std::string& bytes) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream file(path, std::ios::binary);
  // The flush pushes buffered bytes out before the result is taken, so a full disk gives false
  // here instead of passing unnoticed in the destructor.
  return !bytes.empty() && file.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) && file.flush();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string usage = "usage: app_icons OUTDIR\n"
                            "writes OUTDIR/hicolor/scalable/apps/ID.svg and OUTDIR/hicolor/NxN/apps/ID.png\n"
                            "(N = 48, 64, 128, 256, 512; ID the app id) and prints each path written\n";
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::cout << usage;
    return 0;
  }
  // A leading dash is refused so that a mistyped option does not become a folder name.
  if (argc != 2 || argv[1][0] == '-') {
    std::cerr << "app_icons: give one output folder (see app_icons --help)\n";
    return 2;
  }
  const std::filesystem::path root = std::filesystem::path(argv[1]) / "hicolor";
  const std::string name = std::string(tirvo::config::APP_ID);
  const std::filesystem::path svg = root / "scalable" / "apps" / (name + ".svg");
  // The first failure ends the run with 2; files written earlier stay.
  if (!Write(svg, tirvo::AppIconSvg())) {
    std::cerr << "app_icons: cannot write " << svg.string() << "\n";
    return 2;
  }
  std::cout << svg.string() << "\n";
  for (int size : SIZES) {
    const std::vector<uint8_t> png = tirvo::RenderAppIcon(size).EncodePng();
    const std::string dir = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path path = root / dir / "apps" / (name + ".png");
    // The iterator range keeps the PNG's zero bytes, which a C string would cut at.
    if (!Write(path, std::string(png.begin(), png.end()))) {
      std::cerr << "app_icons: cannot write " << path.string() << "\n";
      return 2;
    }
    std::cout << path.string() << "\n";
  }
  return 0;
}
