// The two ways SDL offers to get pixels on screen, and the choice between them.
#include "desktop/FramePresenter.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

#include "shell/App.h"

namespace tirvo::desktop {
namespace {

// Two presenters share one interface: TexturePresenter uploads changed rectangles to a streaming
// texture and redraws the window from it, while SurfacePresenter copies them into the window
// surface and sends on just those. ChoosePresentPath picks a path from TIRVO_PRESENT or by looking
// for a GPU, and Create opens it, falling back from texture to surface. Both draw the frame at the
// viewport's offset with GROUND_COLOUR around it. TexturePresenter needs a successful Resize
// before its first Present, since that makes the texture.
struct SdlDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};

bool HaveGpu() {
#if defined(__linux__)
  // Mesa falls back to llvmpipe when no render node exists; that is no GPU for our purposes.
  std::error_code ec;
  // Render nodes have names such as renderD128. If the folder is missing or cannot be opened, the
  // loop has no entries and the answer is no GPU.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
#else
  return true;
#endif
}

class TexturePresenter final : public FramePresenter {
 public:
  explicit TexturePresenter(SDL_Window* window) : m_Window(window) {}

  bool Open() {
    m_Renderer.reset(SDL_CreateRenderer(m_Window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    SDL_RendererInfo info{};
    if (!m_Renderer || SDL_GetRendererInfo(m_Renderer.get(), &info) != 0 ||
        (info.flags & SDL_RENDERER_ACCELERATED) == 0) {
      // The renderer must be gone before Create tries the surface, as SDL does not allow a
      // renderer and a window surface on one window.
      m_Renderer.reset();
      return false;
    }
    // Vsync was only a request; what the renderer reports is what the loop gets to hear.
    m_Vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    return true;
  }

  PresentPath Path() const override { return PresentPath::Texture; }
  bool Vsync() const override { return m_Vsync; }
  void OutputSize(int& w, int& h) const override { SDL_GetRendererOutputSize(m_Renderer.get(), &w, &h); }

  bool Resize(const Viewport& v, std::string& error) override {
    if (m_Texture && v.frame.width == m_Width && v.frame.height == m_Height) return true;
    // A new texture has no defined pixels, so the next Present must come with all set;
    // FrameOutput::Layout raises its full-upload flag before it calls this. After a failure
    // m_Texture is empty, so another call tries again even at the same size.
    m_Texture.reset(SDL_CreateTexture(m_Renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                      v.frame.width, v.frame.height));
    if (!m_Texture) {
      error = std::string("cannot make the frame texture: ") + SDL_GetError();
      return false;
    }
    m_Width = v.frame.width;
    m_Height = v.frame.height;
    SDL_SetTextureBlendMode(m_Texture.get(), SDL_BLENDMODE_NONE);
    return true;
  }

  void Present(const Picture& frame, const Viewport& v, const DamageRegion& damage, bool all) override {
    const DamageRegion whole(IntRect{0, 0, frame.Width(), frame.Height()});
    for (const IntRect& d : (all ? whole : damage).Rects()) {
      const SDL_Rect r{d.x, d.y, d.width, d.height};
      // The rectangle's first pixel: with a stride of 800, one at x 10, y 2 starts 2 * 800 + 10 =
      // 1610 pixels in.
      const uint32_t* src = frame.Data() + static_cast<size_t>(d.y) * frame.StridePixels() + d.x;
      // The pitch is in bytes and belongs to the whole frame, not to the rectangle: rows lie a
      // full stride apart, at 4 bytes a pixel.
      SDL_UpdateTexture(m_Texture.get(), &r, src, frame.StridePixels() * 4);
    }
    // A GPU redraws the whole back buffer each present anyway; partial presents buy nothing here.
    SDL_SetRenderDrawColor(m_Renderer.get(), (GROUND_COLOUR >> 16) & 0xFF, (GROUND_COLOUR >> 8) & 0xFF,
                           GROUND_COLOUR & 0xFF, 0xFF);
    SDL_RenderClear(m_Renderer.get());
    const SDL_Rect dst{v.frame.x, v.frame.y, v.frame.width, v.frame.height};
    // The texture still holds what earlier presents uploaded, so the full frame can be drawn
    // although only the damage was sent.
    SDL_RenderCopy(m_Renderer.get(), m_Texture.get(), nullptr, &dst);
    SDL_RenderPresent(m_Renderer.get());
  }

 private:
  SDL_Window* m_Window;
  // Declared before the texture so that it is destroyed after it; destroying a renderer frees its
  // textures as well.
  std::unique_ptr<SDL_Renderer, SdlDeleter> m_Renderer;
  std::unique_ptr<SDL_Texture, SdlDeleter> m_Texture;
  int m_Width = 0;
  int m_Height = 0;
  bool m_Vsync = false;
};

class SurfacePresenter final : public FramePresenter {
 public:
  explicit SurfacePresenter(SDL_Window* window) : m_Window(window) {}

  bool Open(std::string& error) {
    // Else SDL itself would put the surface on a GL texture, software GL included.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Asking for the surface now makes an unusable window fail here, not at the first Present. SDL
    // reads the hint when it creates the surface, so the hint has to come first.
    if (!SDL_GetWindowSurface(m_Window)) {
      error = std::string("cannot draw into the window: ") + SDL_GetError();
      return false;
    }
    return true;
  }

  PresentPath Path() const override { return PresentPath::Surface; }
  bool Vsync() const override { return false; }
  void OutputSize(int& w, int& h) const override { SDL_GetWindowSizeInPixels(m_Window, &w, &h); }
  // Nothing of a fixed size is kept here, so there is nothing to remake.
  bool Resize(const Viewport&, std::string&) override { return true; }

  void Present(const Picture& frame, const Viewport& v, const DamageRegion& damage, bool all) override {
    SDL_Surface* s = SDL_GetWindowSurface(m_Window);  // made anew by SDL after a resize
    if (!s) return;
    if (all) {
      // The bars are painted only on this branch; partial updates leave them as they are.
      SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, (GROUND_COLOUR >> 16) & 0xFF, (GROUND_COLOUR >> 8) & 0xFF,
                                         GROUND_COLOUR & 0xFF));
      Copy(frame, v, {0, 0, frame.Width(), frame.Height()}, *s);
      SDL_UpdateWindowSurface(m_Window);
      return;
    }
    std::vector<SDL_Rect> rects;
    for (const IntRect& d : damage.Rects()) {
      Copy(frame, v, d, *s);
      // Damage is in frame pixels and the display wants window pixels: with a bar of 100 pixels on
      // the left, damage at x 10 is sent as x 110.
      rects.push_back({v.frame.x + d.x, v.frame.y + d.y, d.width, d.height});
    }
    if (!rects.empty()) SDL_UpdateWindowSurfaceRects(m_Window, rects.data(), static_cast<int>(rects.size()));
  }

 private:
  static void Copy(const Picture& frame, const Viewport& v, const IntRect& d, SDL_Surface& s) {
    // The frame may be a pixel larger than the window's part for it while a resize is on its way.
    const int x = v.frame.x + d.x, y = v.frame.y + d.y;
    // Cuts the rectangle at the right and bottom edges: on a surface 1280 wide, 100 pixels from x
    // 1200 become 80.
    const int w = std::min(d.width, s.w - x), h = std::min(d.height, s.h - y);
    // A rectangle starting left of or above the surface is skipped whole, not cut, so the pointers
    // below start inside the pixels.
    if (w <= 0 || h <= 0 || x < 0 || y < 0) return;
    if (SDL_MUSTLOCK(&s) && SDL_LockSurface(&s) != 0) return;
    const uint32_t* src = frame.Data() + static_cast<size_t>(d.y) * frame.StridePixels() + d.x;
    // This counts 4 bytes a pixel and serves only the plain copy of 32-bit rows; the conversion
    // works out its own start from the surface's BytesPerPixel.
    auto* dst = static_cast<uint8_t*>(s.pixels) + static_cast<size_t>(y) * s.pitch + static_cast<size_t>(x) * 4;
    const Uint32 format = s.format->format;
    if (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888) {
      // The frame is opaque ARGB: the same bytes either way.
      for (int row = 0; row < h; ++row)
        std::memcpy(dst + static_cast<size_t>(row) * s.pitch, src + static_cast<size_t>(row) * frame.StridePixels(),
                    static_cast<size_t>(w) * 4);
    } else {
      SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ARGB8888, src, frame.StridePixels() * 4, format,
                        static_cast<uint8_t*>(s.pixels) + static_cast<size_t>(y) * s.pitch +
                            static_cast<size_t>(x) * s.format->BytesPerPixel,
                        s.pitch);
    }
    if (SDL_MUSTLOCK(&s)) SDL_UnlockSurface(&s);
  }

  SDL_Window* m_Window;
};

}  // namespace

// The value must match exactly; anything else, like an unset variable, leaves the choice to
// HaveGpu.
PresentPath ChoosePresentPath() {
  const char* asked = std::getenv("TIRVO_PRESENT");
  if (asked && std::string_view(asked) == "texture") return PresentPath::Texture;
  if (asked && std::string_view(asked) == "surface") return PresentPath::Surface;
  return HaveGpu() ? PresentPath::Texture : PresentPath::Surface;
}

const char* PresentPathName(PresentPath path) { return path == PresentPath::Texture ? "texture" : "surface"; }

// path is only where to begin, so ask the result's Path() which one is in use. A failed texture
// attempt leaves error untouched; error is set only when the surface fails too, and then the
// result is null.
std::unique_ptr<FramePresenter> FramePresenter::Create(SDL_Window* window, PresentPath path, std::string& error) {
  if (path == PresentPath::Texture) {
    auto texture = std::make_unique<TexturePresenter>(window);
    if (texture->Open()) return texture;
  }
  auto surface = std::make_unique<SurfacePresenter>(window);
  if (surface->Open(error)) return surface;
  return nullptr;
}

}  // namespace tirvo::desktop
