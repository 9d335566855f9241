// Level cards: making and saving one, a still read of a 4000 x 3000 phone photo of a card, and
// one live read of a 320 x 320 camera picture.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <random>
#include <string>

#include "codes/LevelCode.h"
#include "desktop/FolderCameraRoll.h"
#include "desktop/ZxingQrCodec.h"
#include "editor/LevelCard.h"
#include "platform/PictureDecoder.h"

namespace tirvo {
namespace {
namespace fs = std::filesystem;

// A fixed level text is encoded and drawn on a card, and the benches time making the card, saving
// it, and getting the same code back from pictures of it. The pictures are built on first use as a
// chain: the card is written as a PNG, then ImageMagick turns that file into a skewed photo or a
// camera crop, all in one scratch folder. What a read returns is compared with the encoded text,
// and the counters hold totals over the run.
const char* const LEVEL_TEXT = "32F41R1SOCwx@Cv^B>\\4BE=9!Ada Lovelace";

// Removed when the program ends.
struct Scratch {
  // The random suffix keeps two runs at the same time from sharing a folder, where the first to
  // end would delete the other's pictures.
  fs::path dir = fs::temp_directory_path() / ("tirvo-bench-cards-" + std::to_string(std::random_device{}()));
  Scratch() { fs::create_directories(dir); }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

const fs::path& ScratchDir() {
  static const Scratch scratch;
  return scratch.dir;
}

LevelRecord Level() {
  LevelRecord record = EmptyEditorRecord();
  std::string creator, message;
  ReadLevelCode(encode(LEVEL_TEXT), CodeReader::PlayByCode, record, creator, message);
  return record;
}

// The card as a file, and ImageMagick's pictures of it (made once, outside the timings).
const std::string& CardFile() {
  static const std::string path = [] {
    desktop::ZxingQrCodec qr;
    const std::string p = (ScratchDir() / "card.png").string();
    const std::vector<uint8_t> png = MakeLevelCard(HeadlessBoardPicture(Level()), "Ada Lovelace", encode(LEVEL_TEXT), qr).EncodePng();
    // The temporary stream closes at the end of this statement, so the file is written out before
    // convert opens it.
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return p;
  }();
  return path;
}

// Gives the path of the finished picture, or an empty string when the command fails. Callers keep
// the answer in a static, so a failed conversion is not tried again.
std::string Convert(const std::string& name, const std::string& arguments) {
  const std::string out = (ScratchDir() / name).string();
  if (!fs::exists(out)) {
    const std::string command = "convert " + arguments + " '" + out + "'";
    if (std::system(command.c_str()) != 0) return "";
  }
  return out;
}

// The card is enlarged five times with hard pixel edges, then skewed, turned and degraded. Turning
// by 4 degrees grows a 4000 x 3000 canvas to about 4200 x 3272, so the extent step cuts the middle
// back to size. The fixed seed repeats the same noise in each run.
const std::string& PhotoFile() {
  static const std::string path = Convert(
      "photo.jpg", "-seed 7 -size 4000x3000 xc:'#6b5e4f' \\( '" + CardFile() +
                       "' -filter point -resize 500% \\) -geometry +1200+150 -composite -virtual-pixel edge "
                       "-distort Perspective '0,0 150,100 4000,0 3850,250 0,3000 300,2900 4000,3000 3700,2850' "
                       "-rotate 4 -gravity center -extent 4000x3000 -blur 0x2 -attenuate 0.6 +noise Gaussian -quality 82");
  return path;
}

// The lower part of the card filling a camera's square picture, a little soft and noisy.
const std::string& CameraFile() {
  static const std::string path = Convert(
      "camera.png", "-seed 7 '" + CardFile() + "' -crop 320x320+0+220 +repage -blur 0x0.7 -attenuate 0.3 +noise Gaussian");
  return path;
}

Picture Load(const std::string& path) {
  std::string error;
  return path.empty() ? Picture() : DecodePictureFile(path, error);
}

void BM_MakeAndSaveCard(benchmark::State& state) {
  desktop::ZxingQrCodec qr;
  desktop::FolderCameraRoll roll(ScratchDir() / "roll", ScratchDir());
  const Picture board = HeadlessBoardPicture(Level());
  const std::string code = encode(LEVEL_TEXT);
  int failures = 0;
  for (auto _ : state) {
    roll.AddPicture(MakeLevelCard(board, "Ada Lovelace", code, qr));
    // Collecting the events and removing the file both happen inside the timed loop and are part
    // of the figure.
    for (const CameraRollEvent& e : roll.TakeEvents()) {
      if (e.kind != CameraRollEvent::Kind::Saved) ++failures;
      else fs::remove(e.detail);  // keeps the names from piling up within one second
    }
  }
  state.counters["failures"] = failures;
}
BENCHMARK(BM_MakeAndSaveCard)->Unit(benchmark::kMillisecond);

void BM_MakeCardOnly(benchmark::State& state) {
  desktop::ZxingQrCodec qr;
  const Picture board = HeadlessBoardPicture(Level());
  const std::string code = encode(LEVEL_TEXT);
  for (auto _ : state) benchmark::DoNotOptimize(MakeLevelCard(board, "Ada Lovelace", code, qr));
}
BENCHMARK(BM_MakeCardOnly)->Unit(benchmark::kMillisecond);

void StillRead(benchmark::State& state, bool decode) {
  desktop::ZxingQrCodec qr;
  // Loading here also makes the photo file, so ImageMagick's work stays out of the timed loop in
  // both modes.
  const Picture photo = Load(PhotoFile());
  if (photo.IsEmpty()) {
    state.SkipWithError("no photo (is ImageMagick installed?)");
    return;
  }
  const std::string expected = encode(LEVEL_TEXT);
  int misses = 0;
  for (auto _ : state) {
    // Without decode, the conditional copies photo into a temporary on each pass, so that copy is
    // timed too.
    const std::vector<std::string> texts = qr.ReadStill(decode ? Load(PhotoFile()) : photo);
    misses += texts.empty() || texts.front() != expected;
  }
  state.counters["misses"] = misses;
}

void BM_StillReadPhoto4000x3000(benchmark::State& state) { StillRead(state, false); }
BENCHMARK(BM_StillReadPhoto4000x3000)->Unit(benchmark::kMillisecond);

// What read-card does: the JPEG decoded, then read.
void BM_DecodeAndStillReadPhoto(benchmark::State& state) { StillRead(state, true); }
BENCHMARK(BM_DecodeAndStillReadPhoto)->Unit(benchmark::kMillisecond);

void BM_LiveRead320(benchmark::State& state) {
  desktop::ZxingQrCodec qr;
  const Picture picture = Load(CameraFile());
  if (picture.Width() != 320) {
    state.SkipWithError("no camera picture (is ImageMagick installed?)");
    return;
  }
  const std::string expected = encode(LEVEL_TEXT);
  int misses = 0;
  for (auto _ : state) {
    const std::vector<std::string> texts = qr.ReadLive(picture);
    // The empty test comes first because front() needs at least one element; a miss adds 1, a
    // match 0.
    misses += texts.empty() || texts.front() != expected;
  }
  state.counters["misses"] = misses;
}
BENCHMARK(BM_LiveRead320)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tirvo
