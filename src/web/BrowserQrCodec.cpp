// The symbol's modules come back from qrcode-generator as one byte each; jsQR reads RGBA.
#include "web/BrowserQrCodec.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>


namespace tirvo::web {
namespace {

// Encoding has the page's generator write a symbol into a buffer sized for the largest one, then
// trims it to the modules really written. Reading flattens a picture over white into RGBA bytes,
// hands them to the page and returns at most one text. Both directions pass pointers into the
// program's own memory and finish before they return. What JavaScript throws is caught there and
// comes back as size 0 or an empty list.
constexpr int MAX_MODULES = 177;  // version 40

EM_JS(int, PageQrEncode, (const char* text, int medium, unsigned char* out, int capacity), {
  try {
    // The library's default keeps only the low byte of each character, which would spoil text
    // outside Latin-1.
    qrcode.stringToBytes = qrcode.stringToBytesFuncs["UTF-8"];
    // Type number 0 lets the library choose the smallest version that holds the text.
    const q = qrcode(0, medium ? "M" : "L");
    q.addData(UTF8ToString(text), "Byte");
    q.make();
    const n = q.getModuleCount();
    if (n * n > capacity) return 0;
    // Rows are packed n apart, not 177, so Encode can simply cut the buffer to n * n. With n = 21,
    // row 2, column 3 lands at 45.
    for (let r = 0; r < n; r++)
      for (let c = 0; c < n; c++) HEAPU8[out + r * n + c] = q.isDark(r, c) ? 1 : 0;
    return n;
  } catch (e) {
    return 0;  // too long for any version
  }
});

// The text of the symbol jsQR finds, in malloc'd memory; 0 when it finds none.
EM_JS(char*, PageQrRead, (const unsigned char* rgba, int width, int height, int harder), {
  try {
    const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    const code = jsQR(pixels, width, height, {inversionAttempts: harder ? "attemptBoth" : "dontInvert"});
    return code && code.data ? stringToNewUTF8(code.data) : 0;
  } catch (e) {
    return 0;
  }
});

// Premultiplied pixels composited over white, so transparent parts read as paper.
std::vector<uint8_t> OverWhite(const Picture& picture) {
  const int w = picture.Width();
  const int h = picture.Height();
  std::vector<uint8_t> out(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  uint8_t* o = out.data();
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = picture.Data() + static_cast<size_t>(y) * static_cast<size_t>(picture.StridePixels());
    for (int x = 0; x < w; ++x, o += 4) {
      const uint32_t p = row[x];
      // White adds whatever the alpha leaves over: alpha 128 gives paper 127, so a stored red of
      // 64 becomes 191.
      const uint32_t paper = 255 - (p >> 24);
      for (int c = 0; c < 3; ++c) o[c] = static_cast<uint8_t>(std::min<uint32_t>(255, ((p >> (16 - 8 * c)) & 0xFF) + paper));
      o[3] = 255;
    }
  }
  return out;
}

std::vector<std::string> Read(const Picture& picture, bool harder) {
  if (picture.IsEmpty()) return {};
  const std::vector<uint8_t> rgba = OverWhite(picture);
  char* text = PageQrRead(rgba.data(), picture.Width(), picture.Height(), harder ? 1 : 0);
  if (!text) return {};
  std::vector<std::string> out{text};
  std::free(text);
  return out;
}

}  // namespace

QrMatrix BrowserQrCodec::Encode(const std::string& text, QrCorrection correction) {
  QrMatrix m;
  m.dark.resize(MAX_MODULES * MAX_MODULES);
  m.size = PageQrEncode(text.c_str(), correction == QrCorrection::Medium, m.dark.data(), static_cast<int>(m.dark.size()));
  m.dark.resize(static_cast<size_t>(m.size) * static_cast<size_t>(m.size));
  return m;
}

std::vector<std::string> BrowserQrCodec::ReadLive(const Picture& picture) { return Read(picture, false); }
std::vector<std::string> BrowserQrCodec::ReadStill(const Picture& picture) { return Read(picture, true); }

}  // namespace tirvo::web
