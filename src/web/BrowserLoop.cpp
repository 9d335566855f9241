// SDL's emscripten video and events drive the canvas; the frame goes up as a WebGL texture.
#include "web/BrowserLoop.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "desktop/FramePresenter.h"
#include "desktop/KeyMap.h"
#include "desktop/SdlPointer.h"
#include "desktop/Viewport.h"
#include "web/PageBridge.h"

namespace tirvo::web {
namespace {

// A tab in the background gets no frames; coming back it resumes rather than racing ahead.
constexpr int64_t MAX_TICK_STEP_MS = 250;

struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

}  // namespace

class BrowserLoop::Impl final {
 public:
  Impl(App& app, LoopHooks hooks) : m_App(app), m_Hooks(std::move(hooks)) {}

  void Frame() {
    if (!m_Window && !Open()) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
    if (m_LayoutDirty) Layout();
    if (m_Hooks.beforeTick) m_Hooks.beforeTick();
    for (AppKey key : TakeBackPresses()) m_App.KeyDown(key);

    const double now = emscripten_get_now();
    m_GameMs += std::clamp<int64_t>(static_cast<int64_t>(now - m_LastWall), 0, MAX_TICK_STEP_MS);
    m_LastWall = now;
    // At rest nothing is due and nothing is drawn: the frame costs one comparison.
    if (!m_Ticked || m_Input || m_GameMs >= m_App.NextDueMs()) {
      const double before = emscripten_get_now();
      m_App.tick(m_GameMs);
      const double ticked = emscripten_get_now();
      m_Ticked = true;
      m_Input = false;
      if (Present()) ReportFrameCost(ticked - before, emscripten_get_now() - ticked);
    }
    if (m_App.WantsQuit()) emscripten_cancel_main_loop();
  }

 private:
  bool Open() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return Fail(std::string("cannot start the canvas: ") + SDL_GetError());
    int w = 0, h = 0;
    PageCssSize(w, h);
    m_Window.reset(SDL_CreateWindow("Tirvo", 0, 0, w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!m_Window) return Fail(std::string("cannot open the canvas: ") + SDL_GetError());
    std::string error;
    m_Presenter = desktop::FramePresenter::Create(m_Window.get(), desktop::PresentPath::Texture, error);
    if (!m_Presenter) return Fail(error);
    m_LastWall = emscripten_get_now();
    Layout();
    return true;
  }

  bool Fail(const std::string& error) {
    ShowPageError(error);
    emscripten_cancel_main_loop();
    return false;
  }

  void Layout() {
    m_LayoutDirty = false;
    int pw = 0, ph = 0;
    m_Presenter->OutputSize(pw, ph);
    SDL_GetWindowSize(m_Window.get(), &m_WindowW, &m_WindowH);
    m_PointScale = m_WindowW > 0 ? static_cast<double>(pw) / m_WindowW : 1.0;
    const desktop::Viewport v = desktop::Viewport::Fit(pw, ph);
    const bool sizeChanged = !m_Sized || v.frame.width != m_View.frame.width || v.frame.height != m_View.frame.height;
    m_View = v;
    m_FullUpload = true;
    if (!sizeChanged) return;
    std::string error;
    if (!m_Presenter->Resize(v, error)) {
      Fail(error);
      return;
    }
    m_Sized = true;
    m_App.Resize(v.frame.width, v.frame.height);
    m_Input = true;
  }

  bool Present() {
    const Picture& frame = m_App.Frame();
    const DamageRegion damage = m_App.TakeDamage();
    if (frame.Width() != m_View.frame.width || frame.Height() != m_View.frame.height) return false;
    if (damage.Empty() && !m_FullUpload) return false;
    m_Presenter->Present(frame, m_View, damage, m_FullUpload);
    m_FullUpload = false;
    return true;
  }

  Point ToView(double cssX, double cssY) const { return m_View.ToView(cssX * m_PointScale, cssY * m_PointScale); }

  void Handle(const SDL_Event& e) {
    m_Input = true;
    switch (e.type) {
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_RESIZED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) m_LayoutDirty = true;
        if (e.window.event == SDL_WINDOWEVENT_HIDDEN) m_App.SetShown(false);
        if (e.window.event == SDL_WINDOWEVENT_SHOWN) {
          m_App.SetShown(true);
          m_FullUpload = true;
        }
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) m_App.SetActive(true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          m_Pointer.Cancel();
          m_App.SetActive(false);
        }
        break;
      case SDL_KEYDOWN:
        if (auto key = desktop::KeyFromScancode(e.key.keysym.scancode, e.key.keysym.mod);
            key && (!e.key.repeat || desktop::KeyRepeats(*key)))
          m_App.KeyDown(*key);
        break;
      case SDL_TEXTINPUT:
        m_App.TextInput(e.text.text);
        break;
      default:
        m_Pointer.Handle(e, [this](double x, double y) { return ToView(x, y); }, m_WindowW, m_WindowH);
        break;
    }
  }


  App& m_App;
  LoopHooks m_Hooks;
  std::unique_ptr<SDL_Window, WindowDeleter> m_Window;
  std::unique_ptr<desktop::FramePresenter> m_Presenter;
  desktop::Viewport m_View;
  double m_PointScale = 1;
  int m_WindowW = 0;
  int m_WindowH = 0;
  double m_LastWall = 0;
  int64_t m_GameMs = 0;
  bool m_Ticked = false;
  bool m_Input = false;
  bool m_LayoutDirty = false;
  bool m_FullUpload = true;
  bool m_Sized = false;
  desktop::SdlPointer m_Pointer{m_App};
};

BrowserLoop::BrowserLoop(App& app, LoopHooks hooks) : m_Impl(std::make_unique<Impl>(app, std::move(hooks))) {}
BrowserLoop::~BrowserLoop() = default;
void BrowserLoop::Frame() { m_Impl->Frame(); }

}  // namespace tirvo::web
