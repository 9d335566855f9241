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

// The writer's levels run 0..8 over L, M, Q, H.
constexpr int ECC_LOW = 1;
constexpr int ECC_MEDIUM = 4;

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

ZXing::DecodeHints Hints(bool harder, ZXing::Binarizer binarizer = ZXing::Binarizer::LocalAverage) {
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::QRCode);
  hints.setTryHarder(harder);
  hints.setTryRotate(harder);
  hints.setTryDownscale(harder);
  hints.setBinarizer(binarizer);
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

QrMatrix ZxingQrCodec::Encode(const std::string& text, QrCorrection correction) {
  QrMatrix m;
  const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  try {
    ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
    writer.setMargin(0).setEccLevel(correction == QrCorrection::Low ? ECC_LOW : ECC_MEDIUM);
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
  // Smallest copy first: a photo's symbol is large, and a pass there is many times quicker.
  // Two reductions and the whole picture; each read with a local threshold (uneven light)
  // and with a fixed one (a symbol so soft that local thresholds break its modules up).
  const int longSide = std::max(full.width, full.height);
  std::vector<int> factors;
  if (longSide > STILL_PASS_SIDE * 3 / 2) factors.push_back((longSide + STILL_PASS_SIDE - 1) / STILL_PASS_SIDE);
  if (longSide > STILL_PASS_SIDE && (factors.empty() || factors.back() > 2)) factors.push_back(2);
  factors.push_back(1);
  GreyImage smallest;
  for (const int factor : factors) {
    GreyImage reduced = factor == 1 ? GreyImage{} : Shrink(full, factor);
    const GreyImage& image = factor == 1 ? full : reduced;
    for (const ZXing::Binarizer binarizer : {ZXing::Binarizer::LocalAverage, ZXing::Binarizer::FixedThreshold})
      if (std::vector<std::string> texts = Texts(image, Hints(true, binarizer)); !texts.empty()) return texts;
    if (smallest.pixels.empty()) smallest = factor == 1 ? full : std::move(reduced);
  }
  // Light modules on a dark ground (a card on a dark-mode screen); the smallest copy is enough.
  for (uint8_t& p : smallest.pixels) p = static_cast<uint8_t>(255 - p);
  return Texts(smallest, Hints(true));
}

}  // namespace tirvo::desktop
