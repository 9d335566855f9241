// The symbol's modules come back as one byte each; a picture goes to the detector as RGBA.
#include "web/BrowserQrCodec.h"

#include <emscripten.h>

#include <cstdlib>

namespace tirvo::web {
namespace {

constexpr int MAX_MODULES = 177;  // version 40

EM_JS(int, PageQrEncode, (const char* text, int medium, unsigned char* out, int capacity), {
  try {
    qrcode.stringToBytes = qrcode.stringToBytesFuncs["UTF-8"];
    const q = qrcode(0, medium ? "M" : "L");
    q.addData(UTF8ToString(text), "Byte");
    q.make();
    const n = q.getModuleCount();
    if (n * n > capacity) return 0;
    for (let r = 0; r < n; r++)
      for (let c = 0; c < n; c++) HEAPU8[out + r * n + c] = q.isDark(r, c) ? 1 : 0;
    return n;
  } catch (e) {
    return 0;  // too long for any version
  }
});

// The texts found, joined by "\n" (a level link holds none), in malloc'd memory; 0 for none.
EM_ASYNC_JS(char*, PageQrRead, (const unsigned char* rgba, int width, int height), {
  if (typeof BarcodeDetector === "undefined") return 0;
  try {
    const image = new ImageData(new Uint8ClampedArray(HEAPU8.slice(rgba, rgba + width * height * 4).buffer), width, height);
    const found = await new BarcodeDetector({formats: ["qr_code"]}).detect(image);
    return found.length ? stringToNewUTF8(found.map((f) => f.rawValue).join("\n")) : 0;
  } catch (e) {
    return 0;
  }
});

std::vector<std::string> Read(const Picture& picture) {
  if (picture.Width() <= 0 || picture.Height() <= 0) return {};
  std::vector<unsigned char> rgba(static_cast<size_t>(picture.Width()) * static_cast<size_t>(picture.Height()) * 4);
  size_t i = 0;
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) {
      const uint32_t p = picture.Pixel(x, y);
      rgba[i++] = static_cast<unsigned char>(p >> 16);
      rgba[i++] = static_cast<unsigned char>(p >> 8);
      rgba[i++] = static_cast<unsigned char>(p);
      rgba[i++] = static_cast<unsigned char>(p >> 24);
    }
  char* texts = PageQrRead(rgba.data(), picture.Width(), picture.Height());
  if (!texts) return {};
  std::vector<std::string> out;
  std::string all = texts;
  std::free(texts);
  for (size_t start = 0;;) {
    const size_t end = all.find('\n', start);
    out.push_back(all.substr(start, end - start));
    if (end == std::string::npos) return out;
    start = end + 1;
  }
}

}  // namespace

QrMatrix BrowserQrCodec::Encode(const std::string& text, QrCorrection correction) {
  QrMatrix m;
  m.dark.resize(MAX_MODULES * MAX_MODULES);
  m.size = PageQrEncode(text.c_str(), correction == QrCorrection::Medium, m.dark.data(), static_cast<int>(m.dark.size()));
  m.dark.resize(static_cast<size_t>(m.size) * static_cast<size_t>(m.size));
  return m;
}

std::vector<std::string> BrowserQrCodec::ReadLive(const Picture& picture) { return Read(picture); }
std::vector<std::string> BrowserQrCodec::ReadStill(const Picture& picture) { return Read(picture); }

}  // namespace tirvo::web
