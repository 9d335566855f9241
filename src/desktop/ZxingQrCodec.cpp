// zxing-cpp behind the QrCodec interface; pictures are read as grey levels over white.
#include "desktop/ZxingQrCodec.h"

#include <algorithm>
#include <exception>

// Must stand before the ZXing headers: it makes Result::text() return UTF-8 in a std::string,
// which the code below relies on.
#define ZX_USE_UTF8 1
#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/CharacterSet.h>
#include <ZXing/DecodeHints.h>
#include <ZXing/MultiFormatWriter.h>
#include <ZXing/ReadBarcode.h>

#include "platform/QrStillPasses.h"

namespace tirvo::desktop {
namespace {

// The writer's levels run 0..8 over L, M, Q, H.
constexpr int ECC_LOW = 1;
constexpr int ECC_MEDIUM = 4;

// The view only points into g's pixels, so g must outlive the read that uses it.
ZXing::ImageView View(const GreyPicture& g) { return {g.pixels.data(), g.width, g.height, ZXing::ImageFormat::Lum}; }

// harder switches on the slower searches together, rotation and downscaling included; only QR
// codes are looked for either way.
ZXing::DecodeHints Hints(bool harder, ZXing::Binarizer binarizer = ZXing::Binarizer::LocalAverage) {
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::QRCode);
  hints.setTryHarder(harder);
  hints.setTryRotate(harder);
  hints.setTryDownscale(harder);
  hints.setBinarizer(binarizer);
  return hints;
}

std::vector<std::string> Texts(const GreyPicture& image, const ZXing::DecodeHints& hints) {
  if (image.Empty()) return {};
  std::vector<FoundSymbol> found;
  try {
    for (const ZXing::Result& r : ZXing::ReadBarcodes(View(image), hints)) {
      if (!r.isValid()) continue;
      const ZXing::Position& p = r.position();
      // x and y become the mean of the four corners, top and bottom the extremes, so a tilted
      // symbol is still placed properly. Corner heights 10, 12, 50 and 52 give y 31, top 10 and
      // bottom 52.
      double x = 0, y = 0, top = p[0].y, bottom = p[0].y;
      for (const auto& corner : p) {
        x += corner.x / 4.0;
        y += corner.y / 4.0;
        top = std::min<double>(top, corner.y);
        bottom = std::max<double>(bottom, corner.y);
      }
      found.push_back({r.text(), x, y, top, bottom});
    }
  } catch (const std::exception&) {
    // A reader fault on a strange picture is a picture without a code, never a crash.
    return {};
  }
  return InReadingOrder(std::move(found));
}

}  // namespace

QrMatrix ZxingQrCodec::Encode(const std::string& text, QrCorrection correction) {
  QrMatrix m;
  // The cast matters where char is signed: a byte such as 0xC3 would be negative and pass as
  // ASCII. Pure ASCII has the same bytes in UTF-8, so the encoding is named only for other text.
  const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  try {
    ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
    writer.setMargin(0).setEccLevel(correction == QrCorrection::Low ? ECC_LOW : ECC_MEDIUM);
    if (!ascii) writer.setEncoding(ZXing::CharacterSet::UTF8);
    // Asking for size 0 x 0 with no margin yields one cell per module and no quiet zone, so
    // whoever draws the matrix has to add the light border. The smallest symbol is 21 x 21, which
    // makes 441 entries in dark, row by row.
    const ZXing::BitMatrix bits = writer.encode(text, 0, 0);
    if (bits.width() != bits.height() || bits.width() <= 0) return m;
    m.size = bits.width();
    m.dark.resize(static_cast<size_t>(m.size) * static_cast<size_t>(m.size));
    for (int y = 0; y < m.size; ++y)
      for (int x = 0; x < m.size; ++x)
        m.dark[static_cast<size_t>(y) * static_cast<size_t>(m.size) + static_cast<size_t>(x)] = bits.get(x, y) ? 1 : 0;
  } catch (const std::exception&) {
    // Text too long for a QR code ends here as an empty matrix with no exception passed on, so
    // callers have to check the size.
    return {};
  }
  return m;
}

// One pass without the harder searches keeps this quick enough for camera frames.
std::vector<std::string> ZxingQrCodec::ReadLive(const Picture& picture) {
  if (picture.IsEmpty()) return {};
  return Texts(Grey(picture), Hints(false));
}

// ReadStillPasses calls the lambda with the pictures it prepares. For one that isn't inverted, the
// fixed threshold runs only when the local one found no text, and an empty list reports that
// neither did.
std::vector<std::string> ZxingQrCodec::ReadStill(const Picture& picture) {
  return ReadStillPasses(picture, [](const GreyPicture& image, bool inverted) {
    if (inverted) return Texts(image, Hints(true));
    // A local threshold for uneven light, and a fixed one for a symbol so soft that local
    // thresholds break its modules up.
    for (const ZXing::Binarizer binarizer : {ZXing::Binarizer::LocalAverage, ZXing::Binarizer::FixedThreshold})
      if (std::vector<std::string> texts = Texts(image, Hints(true, binarizer)); !texts.empty()) return texts;
    return std::vector<std::string>{};
  });
}

}  // namespace tirvo::desktop
