// Picture on a cairo ARGB32 image surface: pixel loops for the hot paths, cairo for the rest.
#include "platform/Picture.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/PngChunks.h"

namespace tirvo {

namespace {

// Larger pictures than this are refused (treated as empty) rather than risking a huge allocation
// from a hostile PNG header or a bad size.
constexpr int MAX_SIDE = 16384;
constexpr int64_t MAX_PIXELS = int64_t(8192) * 8192;

bool SizeAcceptable(int width, int height) {
  return width > 0 && height > 0 && width <= MAX_SIDE && height <= MAX_SIDE &&
         int64_t(width) * height <= MAX_PIXELS;
}

// Exact round(x / 255) for x in 0 .. 255 * 255.
inline uint32_t Div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

uint32_t Premultiply(uint32_t argb) {
  uint32_t a = argb >> 24;
  if (a == 255) return argb;
  uint32_t r = Div255(((argb >> 16) & 0xFF) * a);
  uint32_t g = Div255(((argb >> 8) & 0xFF) * a);
  uint32_t b = Div255((argb & 0xFF) * a);
  return (a << 24) | (r << 16) | (g << 8) | b;
}

// Scales all four channels of a premultiplied pixel by m / 255.
inline uint32_t ScalePixel(uint32_t p, uint32_t m) {
  // Two channels at a time in 16-bit lanes.
  uint32_t rb = (p & 0x00FF00FF) * m + 0x00800080;
  rb = ((rb + ((rb >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
  uint32_t ag = ((p >> 8) & 0x00FF00FF) * m + 0x00800080;
  ag = (ag + ((ag >> 8) & 0x00FF00FF)) & 0xFF00FF00;
  return ag | rb;
}

inline uint32_t Over(uint32_t src, uint32_t dst) {
  uint32_t sa = src >> 24;
  if (sa == 255) return src;
  if (sa == 0 && src == 0) return dst;
  return src + ScalePixel(dst, 255 - sa);
}

struct ByteReader {
  const std::vector<uint8_t>* bytes;
  size_t pos;
};

cairo_status_t ReadBytes(void* closure, unsigned char* data, unsigned int length) {
  auto* r = static_cast<ByteReader*>(closure);
  if (r->pos + length > r->bytes->size()) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, r->bytes->data() + r->pos, length);
  r->pos += length;
  return CAIRO_STATUS_SUCCESS;
}

cairo_status_t WriteBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

// Reads the size from the IHDR chunk so oversized or truncated headers never reach the decoder.
bool PngHeaderAcceptable(const std::vector<uint8_t>& b) {
  static const uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (b.size() < 33 || std::memcmp(b.data(), SIGNATURE, 8) != 0) return false;
  if (std::memcmp(b.data() + 12, "IHDR", 4) != 0) return false;
  auto be32 = [&](size_t at) {
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3];
  };
  uint32_t w = be32(16), h = be32(20);
  if (w == 0 || h == 0 || w > uint32_t(MAX_SIDE) || h > uint32_t(MAX_SIDE)) return false;
  return SizeAcceptable(int(w), int(h));
}

// Rounded sum / window by one multiply, for every sum a window can hold (below 256 * window):
// exact because sum * window stays under 2^40 and sum * m under 2^64.
class WideDivider final {
 public:
  explicit WideDivider(int window) : m_Half(uint32_t(window) / 2), m_Mul((uint64_t(1) << 40) / uint32_t(window) + 1) {}
  int32_t operator()(int32_t sum) const { return int32_t((uint64_t(uint32_t(sum) + m_Half) * m_Mul) >> 40); }

 private:
  uint32_t m_Half;
  uint64_t m_Mul;
};

// The same in single precision, which vectorises. (sum + window / 2 + 0.5) / window lies at least
// 0.5 / window from a whole number, and the float error at quotients up to 256 stays under 2^-15,
// so truncation gives the exact result for windows up to FLOAT_WINDOW_MAX.
constexpr int FLOAT_WINDOW_MAX = 4095;
class FloatDivider final {
 public:
  explicit FloatDivider(int window) : m_Bias(float(window / 2) + 0.5f), m_Inv(1.0f / float(window)) {}
  int32_t operator()(int32_t sum) const { return int32_t((float(sum) + m_Bias) * m_Inv); }

 private:
  float m_Bias;
  float m_Inv;
};

// Box-blur passes run over STRIP neighbouring lines at once: columns walk down the rows reading
// one cache line per row instead of one line per pixel, and the per-channel sums of the strip
// form short fixed-length loops the compiler turns into vector code.
constexpr int STRIP = 16;

// One pass over `lines` lines (N of them when N > 0, else `n`) of `count` pixels each, zero outside.
// Pixel i of line j is base[i * along + j * across]; Contiguous says across is 1. The result goes to
// scratch first, because the pixels leaving the window must still be the input.
template <int N, bool Contiguous, class Divider>
void BoxLines(uint32_t* base, ptrdiff_t along, ptrdiff_t across, int count, int radius, const Divider& div, int n,
              uint32_t* scratch) {
  const int w = N > 0 ? N : n;
  int32_t sum[4][STRIP] = {};
  uint32_t gathered[STRIP];
  auto at = [&](int i) -> const uint32_t* {
    const uint32_t* p = base + i * along;
    if (Contiguous) return p;
    for (int j = 0; j < w; ++j) gathered[j] = p[j * across];
    return gathered;
  };
  auto add = [&](const uint32_t* px) {
    for (int c = 0; c < 4; ++c)
      for (int j = 0; j < w; ++j) sum[c][j] += int32_t((px[j] >> (8 * c)) & 0xFF);
  };
  auto sub = [&](const uint32_t* px) {
    for (int c = 0; c < 4; ++c)
      for (int j = 0; j < w; ++j) sum[c][j] -= int32_t((px[j] >> (8 * c)) & 0xFF);
  };
  for (int i = 0; i < std::min(radius, count); ++i) add(at(i));
  for (int i = 0; i < count; ++i) {
    if (i + radius < count) add(at(i + radius));
    if (i - radius - 1 >= 0) sub(at(i - radius - 1));
    uint32_t* o = scratch + size_t(i) * STRIP;
    for (int j = 0; j < w; ++j) o[j] = 0;
    for (int c = 0; c < 4; ++c)
      for (int j = 0; j < w; ++j) o[j] |= uint32_t(div(sum[c][j])) << (8 * c);
  }
  for (int i = 0; i < count; ++i) {
    uint32_t* p = base + i * along;
    const uint32_t* o = scratch + size_t(i) * STRIP;
    if (Contiguous)
      std::memcpy(p, o, size_t(w) * 4);
    else
      for (int j = 0; j < w; ++j) p[j * across] = o[j];
  }
}

// One pass over all `lines` lines, a strip at a time.
template <bool Contiguous, class Divider>
void BoxPass(uint32_t* base, ptrdiff_t along, ptrdiff_t across, int count, int lines, int radius, uint32_t* scratch) {
  const Divider div(2 * radius + 1);
  int j = 0;
  for (; j + STRIP <= lines; j += STRIP)
    BoxLines<STRIP, Contiguous>(base + j * across, along, across, count, radius, div, STRIP, scratch);
  if (j < lines) BoxLines<0, Contiguous>(base + j * across, along, across, count, radius, div, lines - j, scratch);
}

template <bool Contiguous>
void BoxPass(uint32_t* base, ptrdiff_t along, ptrdiff_t across, int count, int lines, int radius, uint32_t* scratch) {
  if (2 * radius + 1 <= FLOAT_WINDOW_MAX)
    BoxPass<Contiguous, FloatDivider>(base, along, across, count, lines, radius, scratch);
  else
    BoxPass<Contiguous, WideDivider>(base, along, across, count, lines, radius, scratch);
}

}  // namespace

Picture::Picture() = default;

Picture::Picture(int width, int height) {
  if (!SizeAcceptable(width, height)) return;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return;
  }
  m_Surface = s;
  m_Width = width;
  m_Height = height;
  MarkDirty();
}

Picture::Picture(const Picture& other) : Picture(other.m_Width, other.m_Height) {
  if (m_Surface) CopyPixels(other, {0, 0, m_Width, m_Height}, 0, 0);
}

Picture& Picture::operator=(const Picture& other) {
  if (this != &other) {
    Picture copy(other);
    *this = std::move(copy);
  }
  return *this;
}

Picture::Picture(Picture&& other) noexcept
    : m_Width(std::exchange(other.m_Width, 0)),
      m_Height(std::exchange(other.m_Height, 0)),
      m_Surface(std::exchange(other.m_Surface, nullptr)),
      m_Version(std::exchange(other.m_Version, 0)) {}

Picture& Picture::operator=(Picture&& other) noexcept {
  if (this != &other) {
    if (m_Surface) cairo_surface_destroy(m_Surface);
    m_Width = std::exchange(other.m_Width, 0);
    m_Height = std::exchange(other.m_Height, 0);
    m_Surface = std::exchange(other.m_Surface, nullptr);
    MarkDirty();
    other.MarkDirty();
  }
  return *this;
}

Picture::~Picture() {
  if (m_Surface) cairo_surface_destroy(m_Surface);
}

uint32_t* Picture::Data() {
  if (!m_Surface) return nullptr;
  cairo_surface_flush(m_Surface);
  return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(m_Surface));
}

const uint32_t* Picture::Data() const {
  if (!m_Surface) return nullptr;
  cairo_surface_flush(m_Surface);
  return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(m_Surface));
}

int Picture::StridePixels() const { return m_Surface ? cairo_image_surface_get_stride(m_Surface) / 4 : 0; }

void Picture::MarkDirty() {
  // Versions are unique across pictures so a viewer switching pictures never sees a false match.
  static uint64_t s_NextVersion = 1;
  m_Version = s_NextVersion++;
  if (m_Surface) cairo_surface_mark_dirty(m_Surface);
}

uint32_t Picture::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return 0;
  return Data()[size_t(y) * StridePixels() + x];
}

void Picture::SetPixel(int x, int y, uint32_t argbPremultiplied) {
  if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return;
  Data()[size_t(y) * StridePixels() + x] = argbPremultiplied;
  MarkDirty();
}

void Picture::Clear() { FillRect({0, 0, m_Width, m_Height}, 0); }

void Picture::Fill(uint32_t argb) { FillRect({0, 0, m_Width, m_Height}, argb); }

void Picture::FillRect(const IntRect& rect, uint32_t argb) {
  int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
  int x1 = std::min(int64_t(rect.x) + rect.width, int64_t(m_Width));
  int y1 = std::min(int64_t(rect.y) + rect.height, int64_t(m_Height));
  if (x0 >= x1 || y0 >= y1) return;
  uint32_t p = Premultiply(argb);
  uint32_t* d = Data();
  int stride = StridePixels();
  for (int y = y0; y < y1; ++y) std::fill(d + size_t(y) * stride + x0, d + size_t(y) * stride + x1, p);
  MarkDirty();
}

void Picture::CopyPixels(const Picture& src, const IntRect& srcRect, int dx, int dy) {
  if (&src == this) {
    Picture copy(src);
    CopyPixels(copy, srcRect, dx, dy);
    return;
  }
  // Clip against the source, then against this picture.
  int sx = srcRect.x, sy = srcRect.y;
  int64_t w = srcRect.width, h = srcRect.height;
  if (sx < 0) { w += sx; dx -= sx; sx = 0; }
  if (sy < 0) { h += sy; dy -= sy; sy = 0; }
  w = std::min(w, int64_t(src.m_Width) - sx);
  h = std::min(h, int64_t(src.m_Height) - sy);
  if (dx < 0) { w += dx; sx -= dx; dx = 0; }
  if (dy < 0) { h += dy; sy -= dy; dy = 0; }
  w = std::min(w, int64_t(m_Width) - dx);
  h = std::min(h, int64_t(m_Height) - dy);
  if (w <= 0 || h <= 0) return;
  const uint32_t* s = src.Data();
  uint32_t* d = Data();
  int ss = src.StridePixels(), ds = StridePixels();
  for (int64_t y = 0; y < h; ++y)
    std::memcpy(d + size_t(dy + y) * ds + dx, s + size_t(sy + y) * ss + sx, size_t(w) * 4);
  MarkDirty();
}

void Picture::CopyMasked(const Picture& src, int dx, int dy, const Picture& mask, int maskX, int maskY) {
  if (&src == this || &mask == this) {
    Picture s(src), m(mask);
    CopyMasked(s, dx, dy, m, maskX, maskY);
    return;
  }
  // Intersection of this picture, src placed at (dx, dy) and mask placed at (maskX, maskY).
  int64_t x0 = std::max<int64_t>({0, dx, maskX});
  int64_t y0 = std::max<int64_t>({0, dy, maskY});
  int64_t x1 = std::min<int64_t>({m_Width, int64_t(dx) + src.m_Width, int64_t(maskX) + mask.m_Width});
  int64_t y1 = std::min<int64_t>({m_Height, int64_t(dy) + src.m_Height, int64_t(maskY) + mask.m_Height});
  if (x0 >= x1 || y0 >= y1) return;
  const uint32_t* s = src.Data();
  const uint32_t* m = mask.Data();
  uint32_t* d = Data();
  const int ss = src.StridePixels(), ms = mask.StridePixels(), ds = StridePixels();
  const int64_t w = x1 - x0;
  for (int64_t y = y0; y < y1; ++y) {
    const uint32_t* sRow = s + size_t(y - dy) * ss + (x0 - dx);
    const uint32_t* mRow = m + size_t(y - maskY) * ms + (x0 - maskX);
    uint32_t* dRow = d + size_t(y) * ds + x0;
    // Pieces and masks are mostly long runs of clear or opaque pixels, so the skips and the
    // plain copy are well predicted.
    for (int64_t i = 0; i < w; ++i) {
      // Clear stretches of the piece are passed over eight pixels at a time.
      if ((i & 7) == 0 && i + 8 <= w) {
        uint32_t any = 0;
        for (int k = 0; k < 8; ++k) any |= sRow[i + k];
        if (any == 0) {
          i += 7;
          continue;
        }
      }
      uint32_t sp = sRow[i];
      if (sp == 0) continue;
      const uint32_t ma = mRow[i] >> 24;
      if (ma == 0) continue;
      if (ma != 255) sp = ScalePixel(sp, ma);
      dRow[i] = Over(sp, dRow[i]);
    }
  }
  MarkDirty();
}

void Picture::DrawOver(const Picture& src, int dx, int dy) {
  if (!m_Surface || !src.m_Surface) return;
  if (&src == this) {
    Picture copy(src);
    DrawOver(copy, dx, dy);
    return;
  }
  cairo_t* cr = cairo_create(m_Surface);
  cairo_set_source_surface(cr, src.m_Surface, dx, dy);
  cairo_rectangle(cr, dx, dy, src.m_Width, src.m_Height);
  cairo_fill(cr);
  cairo_destroy(cr);
  MarkDirty();
}

IntRect Picture::BoundsOfVisible() const {
  if (!m_Surface) return {};
  const uint32_t* d = Data();
  const int stride = StridePixels();
  int minX = m_Width, minY = m_Height, maxX = -1, maxY = -1;
  for (int y = 0; y < m_Height; ++y) {
    const uint32_t* row = d + size_t(y) * stride;
    int first = -1;
    for (int x = 0; x < m_Width; ++x)
      if (row[x] >> 24) { first = x; break; }
    if (first < 0) continue;
    int last = first;
    for (int x = m_Width - 1; x > first; --x)
      if (row[x] >> 24) { last = x; break; }
    minX = std::min(minX, first);
    maxX = std::max(maxX, last);
    if (minY == m_Height) minY = y;
    maxY = y;
  }
  if (maxX < 0) return {};
  return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

void Picture::Blur(double blurX, double blurY, int quality) {
  if (!m_Surface) return;
  // Non-finite or absurd radii from callers are clamped to the picture's size.
  auto radius = [](double r, int side) {
    if (!(r > 0)) return 0;
    return int(std::min<double>(std::lround(std::min(r, 1e6)), side));
  };
  const int rx = radius(blurX, m_Width), ry = radius(blurY, m_Height);
  const int passes = std::clamp(quality, 0, 15);
  if ((rx == 0 && ry == 0) || passes == 0) return;
  uint32_t* d = Data();
  const int stride = StridePixels();
  std::vector<uint32_t> scratch(size_t(STRIP) * size_t(std::max(m_Width, m_Height)));
  for (int pass = 0; pass < passes; ++pass) {
    // Rows: pixels one apart, lines a stride apart. Columns: the other way round.
    if (rx > 0) BoxPass<false>(d, 1, stride, m_Width, m_Height, rx, scratch.data());
    if (ry > 0) BoxPass<true>(d, stride, 1, m_Height, m_Width, ry, scratch.data());
  }
  MarkDirty();
}

std::vector<uint8_t> Picture::EncodePng() const {
  std::vector<uint8_t> out;
  if (!m_Surface) {
    // cairo cannot write a 0 x 0 surface; a 1 x 1 transparent PNG stands for nothing.
    Picture one(1, 1);
    return one.EncodePng();
  }
  cairo_surface_flush(m_Surface);
  if (cairo_surface_write_to_png_stream(m_Surface, WriteBytes, &out) != CAIRO_STATUS_SUCCESS) out.clear();
  return out;
}

Picture Picture::DecodePng(const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> essential;
  if (!PngHeaderAcceptable(bytes) || !CheckPngChunks(bytes.data(), bytes.size(), &essential)) return {};
  ByteReader reader{&essential, 0};
  cairo_surface_t* s = cairo_image_surface_create_from_png_stream(ReadBytes, &reader);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return {};
  }
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  Picture out(w, h);
  if (out.m_Surface) {
    // cairo may hand back RGB24 or other formats; painting converts to premultiplied ARGB32.
    cairo_t* cr = cairo_create(out.m_Surface);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
  }
  cairo_surface_destroy(s);
  return out;
}

Picture Picture::FromRgba(const uint8_t* rgba, int width, int height) {
  if (!rgba) return {};
  Picture out(width, height);
  if (!out.m_Surface) return out;
  uint32_t* d = out.Data();
  const int stride = out.StridePixels();
  for (int y = 0; y < height; ++y) {
    const uint8_t* in = rgba + size_t(y) * width * 4;
    for (int x = 0; x < width; ++x, in += 4) {
      uint32_t argb = (uint32_t(in[3]) << 24) | (uint32_t(in[0]) << 16) | (uint32_t(in[1]) << 8) | in[2];
      d[size_t(y) * stride + x] = Premultiply(argb);
    }
  }
  out.MarkDirty();
  return out;
}

}  // namespace tirvo
