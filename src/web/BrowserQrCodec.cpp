// The symbol's modules come back from the library as one byte each.
#include "web/BrowserQrCodec.h"

#include <emscripten.h>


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

}  // namespace

QrMatrix BrowserQrCodec::Encode(const std::string& text, QrCorrection correction) {
  QrMatrix m;
  m.dark.resize(MAX_MODULES * MAX_MODULES);
  m.size = PageQrEncode(text.c_str(), correction == QrCorrection::Medium, m.dark.data(), static_cast<int>(m.dark.size()));
  m.dark.resize(static_cast<size_t>(m.size) * static_cast<size_t>(m.size));
  return m;
}

std::vector<std::string> BrowserQrCodec::ReadLive(const Picture&) { return {}; }
std::vector<std::string> BrowserQrCodec::ReadStill(const Picture&) { return {}; }

}  // namespace tirvo::web
