// The symbol's modules come back from qrcode-generator as one byte each. jsQR reads RGBA and one
// symbol a call: the page keeps the picture it reads, and each symbol found is covered with
// white so that the next read finds another.
#include "web/BrowserQrCodec.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/QrStillPasses.h"

namespace tirvo::web {
namespace {

constexpr int MAX_MODULES = 177;  // version 40
// Symbols read from one still picture; each costs one more jsQR pass.
constexpr int MAX_SYMBOLS = 4;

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

// Grey widened to opaque RGBA in the page: the copy jsQR needs then lives in the page's memory,
// which the browser takes back, not in the program's, which only grows.
EM_JS(void, PageQrTake, (const unsigned char* grey, int width, int height), {
  const n = width * height;
  const rgba = new Uint8ClampedArray(n * 4);
  const words = new Uint32Array(rgba.buffer);
  const levels = HEAPU8.subarray(grey, grey + n);
  for (let i = 0; i < n; i++) words[i] = 0xFF000000 | (levels[i] * 0x010101);
  Module.tirvoQrPicture = {rgba: rgba, width: width, height: height};
});

EM_JS(void, PageQrRelease, (), { Module.tirvoQrPicture = null; });

// The text of the next symbol jsQR finds in the kept picture, in malloc'd memory (0 when it finds
// none), its centre and its top and bottom in `place`; the symbol is then covered with white.
// jsQR takes its three finder patterns from one symbol only when it sees one: with `halves`, a
// picture where it finds none is read again by its left, right, top and bottom parts.
EM_JS(char*, PageQrReadNext, (int* place, int halves), {
  const picture = Module.tirvoQrPicture;
  const w = picture.width, h = picture.height;
  const readPart = (x, y, pw, ph) => {
    let rgba = picture.rgba;
    if (pw !== w || ph !== h) {
      rgba = new Uint8ClampedArray(pw * ph * 4);
      for (let r = 0; r < ph; r++) rgba.set(picture.rgba.subarray(((y + r) * w + x) * 4, ((y + r) * w + x + pw) * 4), r * pw * 4);
    }
    try {
      const code = jsQR(rgba, pw, ph, {inversionAttempts: "dontInvert"});
      if (!code) return null;
      const l = code.location;
      code.corners = [l.topLeftCorner, l.topRightCorner, l.bottomRightCorner, l.bottomLeftCorner]
                       .map((p) => ({x: p.x + x, y: p.y + y}));
      return code;
    } catch (e) {
      return null;
    }
  };
  // The parts overlap, so a symbol across the middle lies whole in one of them.
  const near = (n) => Math.ceil(n * 0.6), far = (n) => Math.floor(n * 0.4);
  const parts = [[0, 0, w, h]];
  if (halves) parts.push([0, 0, near(w), h], [far(w), 0, w - far(w), h], [0, 0, w, near(h)], [0, far(h), w, h - far(h)]);
  let code = null;
  // No destructuring: this emscripten's minifier drops it.
  for (const p of parts)
    if ((code = readPart(p[0], p[1], p[2], p[3]))) break;
  if (!code) return 0;
  const corners = code.corners;
  const cx = corners.reduce((s, p) => s + p.x, 0) / 4, cy = corners.reduce((s, p) => s + p.y, 0) / 4;
  // Two modules past the corners, so no edge of the symbol is left to be found again.
  const grow = 1 + 4 / (17 + 4 * code.version);
  const quad = corners.map((p) => ({x: cx + (p.x - cx) * grow, y: cy + (p.y - cy) * grow}));
  const x0 = Math.max(0, Math.floor(Math.min(...quad.map((p) => p.x))));
  const x1 = Math.min(w - 1, Math.ceil(Math.max(...quad.map((p) => p.x))));
  const y0 = Math.max(0, Math.floor(Math.min(...quad.map((p) => p.y))));
  const y1 = Math.min(h - 1, Math.ceil(Math.max(...quad.map((p) => p.y))));
  // Inside a convex quadrilateral: on the same side of each of its edges.
  const side = (a, b, x, y) => (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
  const words = new Uint32Array(picture.rgba.buffer);
  for (let y = y0; y <= y1; y++)
    for (let x = x0; x <= x1; x++) {
      let inside = 0;
      for (let k = 0; k < 4; k++) inside += side(quad[k], quad[(k + 1) % 4], x, y) >= 0 ? 1 : -1;
      if (inside === 4 || inside === -4) words[y * w + x] = 0xFFFFFFFF;
    }
  HEAP32[(place >> 2) + 0] = Math.round(cx);
  HEAP32[(place >> 2) + 1] = Math.round(cy);
  HEAP32[(place >> 2) + 2] = y0;
  HEAP32[(place >> 2) + 3] = y1;
  return stringToNewUTF8(code.data || "");
});

// Kept by the page for whoever measures: the read's milliseconds and its texts, one a line.
EM_JS(void, PageStillRead, (double ms, const char* texts), {
  Module.tirvoStillReads.push({ms: ms, texts: UTF8ToString(texts).split("\n").filter((t) => t)});
});

// Up to `most` symbols, in reading order. The halves are read only while none is found: with
// one covered, the few left are read whole.
std::vector<std::string> Read(const GreyPicture& image, int most) {
  if (image.Empty()) return {};
  PageQrTake(image.pixels.data(), image.width, image.height);
  std::vector<FoundSymbol> found;
  for (int i = 0; i < most; ++i) {
    int place[4] = {};
    char* text = PageQrReadNext(place, most > 1 && found.empty() ? 1 : 0);
    if (!text) break;
    found.push_back({text, double(place[0]), double(place[1]), double(place[2]), double(place[3])});
    std::free(text);
  }
  PageQrRelease();
  return InReadingOrder(std::move(found));
}

}  // namespace

QrMatrix BrowserQrCodec::Encode(const std::string& text, QrCorrection correction) {
  QrMatrix m;
  m.dark.resize(MAX_MODULES * MAX_MODULES);
  m.size = PageQrEncode(text.c_str(), correction == QrCorrection::Medium, m.dark.data(), static_cast<int>(m.dark.size()));
  m.dark.resize(static_cast<size_t>(m.size) * static_cast<size_t>(m.size));
  return m;
}

std::vector<std::string> BrowserQrCodec::ReadLive(const Picture& picture) {
  if (picture.IsEmpty()) return {};
  return Read(Grey(picture), 1);
}

std::vector<std::string> BrowserQrCodec::ReadStill(const Picture& picture) {
  const double start = emscripten_get_now();
  std::vector<std::string> texts = ReadStillPasses(picture, [](const GreyPicture& image, bool) { return Read(image, MAX_SYMBOLS); });
  std::string lines;
  for (const std::string& t : texts) lines += t + "\n";
  PageStillRead(emscripten_get_now() - start, lines.c_str());
  return texts;
}

}  // namespace tirvo::web
