// A premultiplied ARGB32 image on a cairo image surface, with the pixel operations the game uses.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace tirvo {

struct IntRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool Empty() const { return width <= 0 || height <= 0; }
  bool operator==(const IntRect&) const = default;
};

class Picture final {
 public:
  Picture();                  // 0 x 0
  Picture(int width, int height);  // fully transparent
  Picture(const Picture& other);   // deep copy
  Picture& operator=(const Picture& other);
  Picture(Picture&& other) noexcept;
  Picture& operator=(Picture&& other) noexcept;
  ~Picture();

  int Width() const { return m_Width; }
  int Height() const { return m_Height; }
  bool IsEmpty() const { return m_Width == 0 || m_Height == 0; }

  // Raw premultiplied ARGB32 rows; call MarkDirty() after writing through Data().
  uint32_t* Data();
  const uint32_t* Data() const;
  int StridePixels() const;
  cairo_surface_t* Surface() const { return m_Surface; }
  void MarkDirty();
  // Changes on every MarkDirty (and every pixel operation), so viewers notice in-place redraws.
  uint64_t Version() const { return m_Version; }

  // Premultiplied ARGB value (0xAARRGGBB); out of range gives 0.
  uint32_t Pixel(int x, int y) const;
  void SetPixel(int x, int y, uint32_t argbPremultiplied);

  void Clear();                                   // all transparent
  void Fill(uint32_t argb);                       // straight (non-premultiplied) colour
  void FillRect(const IntRect& rect, uint32_t argb);  // replaces pixels

  // Replace the pixels of dest rect at (dx, dy) with src's rect (no blending).
  void CopyPixels(const Picture& src, const IntRect& srcRect, int dx, int dy);

  // Blend the whole of src over this picture at (dx, dy) after multiplying src by the alpha of
  // mask, where mask's top-left corner lies at (maskX, maskY) in this picture's coordinates.
  // Pixels outside the mask count as transparent. Whole-pixel offsets only (fast path).
  void CopyMasked(const Picture& src, int dx, int dy, const Picture& mask, int maskX, int maskY);

  // Blend src over this picture at (dx, dy).
  void DrawOver(const Picture& src, int dx, int dy);

  // Smallest rectangle holding every pixel whose alpha is not 0; empty rect when none.
  IntRect BoundsOfVisible() const;

  // Box blur, radius in pixels along x and y, repeated `quality` times (3 = high).
  void Blur(double blurX, double blurY, int quality);

  // PNG bytes of this picture (non-premultiplied on the way out, as PNG wants).
  std::vector<uint8_t> EncodePng() const;
  // Decodes PNG bytes; an empty picture when they are not a PNG.
  static Picture DecodePng(const std::vector<uint8_t>& bytes);
  // Wraps straight RGBA8 pixels (as image decoders give them) into a picture.
  static Picture FromRgba(const uint8_t* rgba, int width, int height);

 private:
  int m_Width = 0;
  int m_Height = 0;
  cairo_surface_t* m_Surface = nullptr;
  uint64_t m_Version = 0;
};

using PicturePtr = std::shared_ptr<Picture>;

}  // namespace tirvo
