// zxing-cpp behind the QrCodec interface; pictures are read as grey levels over white.
#include "desktop/ZxingQrCodec.h"

#include <algorithm>
#include <exception>

#define ZX_USE_UTF8 1
#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/CharacterSet.h>
#include <ZXing/DecodeHints.h>
#include <ZXing/MultiFormatWriter.h>
#include <ZXing/ReadBarcode.h>

namespace tirvo::desktop {
namespace {

// Medium error correction: a printed or photographed card survives a smudge or a glare spot.
constexpr int ECC_LEVEL = 4;

struct GreyImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  ZXing::ImageView View() const { return {pixels.data(), width, height, ZXing::ImageFormat::Lum}; }
};

// Luma of the premultiplied pixels composited over white, so transparent parts read as paper.
GreyImage Grey(const Picture& picture) {
  GreyImage g;
  g.width = picture.Width();
  g.height = picture.Height();
  g.pixels.resize(static_cast<size_t>(g.width) * static_cast<size_t>(g.height));
  const uint32_t* data = picture.Data();
  const int stride = picture.StridePixels();
  for (int y = 0; y < g.height; ++y) {
    const uint32_t* row = data + static_cast<size_t>(y) * static_cast<size_t>(stride);
    uint8_t* out = g.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(g.width);
    for (int x = 0; x < g.width; ++x) {
      const uint32_t p = row[x];
      const uint32_t a = p >> 24;
      const uint32_t luma = (((p >> 16) & 0xFF) * 77 + ((p >> 8) & 0xFF) * 150 + (p & 0xFF) * 29) >> 8;
      out[x] = static_cast<uint8_t>(std::min<uint32_t>(255, luma + (255 - a)));
    }
  }
  return g;
}

// Box-filtered reduction by a whole factor.
GreyImage Shrink(const GreyImage& in, int factor) {
  GreyImage out;
  out.width = in.width / factor;
  out.height = in.height / factor;
  out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
  const int area = factor * factor;
  std::vector<uint32_t> sums(static_cast<size_t>(out.width));
  for (int y = 0; y < out.height; ++y) {
    std::fill(sums.begin(), sums.end(), 0u);
    for (int dy = 0; dy < factor; ++dy) {
      const uint8_t* row = in.pixels.data() + static_cast<size_t>(y * factor + dy) * static_cast<size_t>(in.width);
      for (int x = 0; x < out.width; ++x)
        for (int dx = 0; dx < factor; ++dx) sums[static_cast<size_t>(x)] += row[x * factor + dx];
    }
    uint8_t* o = out.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(out.width);
    for (int x = 0; x < out.width; ++x) o[x] = static_cast<uint8_t>(sums[static_cast<size_t>(x)] / area);
  }
  return out;
}

ZXing::DecodeHints Hints(bool harder) {
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::QRCode);
  hints.setTryHarder(harder);
  hints.setTryRotate(harder);
  hints.setTryDownscale(harder);
  return hints;
}

std::vector<std::string> Texts(const GreyImage& image, const ZXing::DecodeHints& hints) {
  std::vector<std::string> texts;
  if (image.width <= 0 || image.height <= 0) return texts;
  try {
    for (const ZXing::Result& r : ZXing::ReadBarcodes(image.View(), hints))
      if (r.isValid()) texts.push_back(r.text());
  } catch (const std::exception&) {
    // A reader fault on a strange picture is a picture without a code, never a crash.
    texts.clear();
  }
  return texts;
}

}  // namespace

QrMatrix ZxingQrCodec::Encode(const std::string& text) {
  QrMatrix m;
  const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  try {
    ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
    writer.setMargin(0).setEccLevel(ECC_LEVEL);
    if (!ascii) writer.setEncoding(ZXing::CharacterSet::UTF8);
    const ZXing::BitMatrix bits = writer.encode(text, 0, 0);
    if (bits.width() != bits.height() || bits.width() <= 0) return m;
    m.size = bits.width();
    m.dark.resize(static_cast<size_t>(m.size) * static_cast<size_t>(m.size));
    for (int y = 0; y < m.size; ++y)
      for (int x = 0; x < m.size; ++x)
        m.dark[static_cast<size_t>(y) * static_cast<size_t>(m.size) + static_cast<size_t>(x)] = bits.get(x, y) ? 1 : 0;
  } catch (const std::exception&) {
    return {};
  }
  return m;
}

std::vector<std::string> ZxingQrCodec::ReadLive(const Picture& picture) {
  if (picture.IsEmpty()) return {};
  return Texts(Grey(picture), Hints(false));
}

std::vector<std::string> ZxingQrCodec::ReadStill(const Picture& picture) {
  if (picture.IsEmpty()) return {};
  const GreyImage full = Grey(picture);
  const ZXing::DecodeHints hints = Hints(true);
  const int longSide = std::max(full.width, full.height);
  GreyImage reduced;
  if (longSide > STILL_PASS_SIDE * 3 / 2) {
    reduced = Shrink(full, (longSide + STILL_PASS_SIDE - 1) / STILL_PASS_SIDE);
    if (std::vector<std::string> texts = Texts(reduced, hints); !texts.empty()) return texts;
  }
  if (std::vector<std::string> texts = Texts(full, hints); !texts.empty()) return texts;
  // Light modules on a dark ground (a card on a dark-mode screen); the smaller copy is enough.
  GreyImage inverted = reduced.pixels.empty() ? full : std::move(reduced);
  for (uint8_t& p : inverted.pixels) p = static_cast<uint8_t>(255 - p);
  return Texts(inverted, hints);
}

}  // namespace tirvo::desktop
