// SDL2 window, renderer and event loop; all OS input becomes the app's view-unit events here.
#include "desktop/DesktopWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "desktop/FrameOutput.h"
#include "desktop/FramePresenter.h"
#include "desktop/KeyMap.h"
#include "desktop/SdlPointer.h"

namespace tirvo::desktop {
namespace {

// A stalled process (suspend, debugger, a window drag on some systems) must not make the game
// run seconds of frames in one tick; it simply resumes.
constexpr int64_t MAX_TICK_STEP_MS = 250;
// The longest sleep between ticks, so the clock never falls far behind the wall.
constexpr int64_t MAX_SLEEP_MS = 100;

struct SdlDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

class SdlSession final {
 public:
  bool Start(std::string& error) {
    m_Started = StartVideo(error);
    return m_Started;
  }
  ~SdlSession() {
    if (m_Started) SDL_Quit();
  }

 private:
  bool m_Started = false;
};

class WindowLoop final {
 public:
  WindowLoop(App& app, const WindowOptions& options) : m_App(app), m_Options(options) {}

  bool Open(std::string& error) {
    // As large as fits the screen comfortably, in half steps of the view, never below 1:1.
    int units = 2;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
      const double fit = std::min(usable.h * 0.9 / APP_VIEW_H, usable.w * 0.9 / APP_VIEW_W);
      units = std::max(2, static_cast<int>(fit * 2));
    }
    const int w = APP_VIEW_W * units / 2;
    const int h = APP_VIEW_H * units / 2;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (m_Options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    m_Window.reset(SDL_CreateWindow(m_Options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags));
    if (!m_Window) {
      error = std::string("cannot open the window: ") + SDL_GetError();
      return false;
    }
    SDL_SetWindowMinimumSize(m_Window.get(), APP_VIEW_W / 2, APP_VIEW_H / 2);
    SetWindowIcon(m_Window.get());
    EndLaunchFeedback(m_Window.get());
    std::unique_ptr<FramePresenter> presenter = FramePresenter::Create(m_Window.get(), ChoosePresentPath(), error);
    if (!presenter) return false;
    if (std::getenv("TIRVO_TRACE_PRESENT"))
      SDL_Log("tirvo: presenting through the %s", PresentPathName(presenter->Path()));
    m_Output = std::make_unique<FrameOutput>(m_App, m_Window.get(), std::move(presenter));
    // SDL starts with text input on; it is turned on only while an input field has the focus,
    // so no input method pops up over play.
    SDL_StopTextInput();
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) m_RefreshHz = mode.refresh_rate;
    return m_Output->Layout(error);
  }

  bool Run(std::string& error) {
    const Uint64 start = SDL_GetTicks64();
    Uint64 last = start;
    int64_t gameMs = 0;
    m_App.tick(gameMs);  // the app's clock starts at zero, whenever the window opened
    while (!m_Quit && !m_App.WantsQuit()) {
      const Uint64 frameStart = SDL_GetTicks64();
      SDL_Event e;
      while (SDL_PollEvent(&e)) Handle(e);
      if (m_Quit) break;
      if (!m_Output->LayoutIfDue(error)) return false;

      const Uint64 now = SDL_GetTicks64();
      gameMs += std::min<int64_t>(static_cast<int64_t>(now - last), MAX_TICK_STEP_MS);
      last = now;
      if (m_Options.exitAfterMs && gameMs >= *m_Options.exitAfterMs) break;
      m_App.tick(gameMs);
      SyncTextInput();
      if (m_Options.takeRaiseRequest)
        if (const std::optional<RaiseRequest> raise = m_Options.takeRaiseRequest()) RaiseWindow(m_Window.get(), *raise);
      const bool presented = m_Shown && m_Output->Present();

      // Sleep until the app has something due or input comes, but never draw faster than the
      // display refreshes (vsync paces a present only where the presenter has it).
      const int64_t spent = static_cast<int64_t>(SDL_GetTicks64() - frameStart);
      const int64_t budget = 1000 / m_RefreshHz;
      int64_t due = m_App.NextDueMs();
      if (m_Options.exitAfterMs) due = std::min(due, *m_Options.exitAfterMs);
      int64_t wait = std::min(due - gameMs, MAX_SLEEP_MS) - spent;
      if (!(presented && m_Output->Presenter().Vsync())) wait = std::max(wait, budget - spent - 1);
      if (wait > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(wait));
    }
    return true;
  }

 private:
  void SetShown(bool shown) {
    if (shown == m_Shown) return;
    m_Shown = shown;
    m_App.SetShown(shown);
    m_Output->SetFullUpload(shown);
  }

  void SyncTextInput() {
    const bool wanted = m_App.WantsTextInput();
    if (wanted == m_TextInput) return;
    m_TextInput = wanted;
    if (wanted) SDL_StartTextInput();
    else SDL_StopTextInput();
  }

  void Handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        m_Quit = true;
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
          case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            m_Output->SizeChanged();
            break;
          case SDL_WINDOWEVENT_EXPOSED:
            m_Output->SetFullUpload(true);
            SetShown(true);
            break;
          case SDL_WINDOWEVENT_HIDDEN:
          case SDL_WINDOWEVENT_MINIMIZED:
            SetShown(false);
            break;
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
            SetShown(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            m_App.SetActive(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            // A drag cut short by another window is dropped, not finished as a swipe.
            m_Pointer.Cancel();
            m_App.SetActive(false);
            break;
          default:
            break;
        }
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat) {
          const bool full = (SDL_GetWindowFlags(m_Window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
          SDL_SetWindowFullscreen(m_Window.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
          m_Output->SizeChanged();
        } else if (auto key = KeyFromScancode(e.key.keysym.scancode, e.key.keysym.mod);
                   key && (!e.key.repeat || KeyRepeats(*key))) {
          m_App.KeyDown(*key);
        }
        break;
      case SDL_TEXTINPUT:
        m_App.TextInput(e.text.text);
        break;
      case SDL_DROPFILE:
        if (e.drop.file) {
          m_App.DropFile(e.drop.file);
          SDL_free(e.drop.file);
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        // The mouse's back button is the back key; the left button is the pointer.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button != SDL_BUTTON_LEFT)
          if (auto key = KeyFromMouseButton(e.button.button)) m_App.KeyDown(*key);
        [[fallthrough]];
      default:
        m_Pointer.Handle(e, [this](double x, double y) { return m_Output->ToView(x, y); }, m_Output->WindowW(),
                         m_Output->WindowH());
        break;
    }
  }


  App& m_App;
  const WindowOptions& m_Options;
  bool m_TextInput = false;
  std::unique_ptr<SDL_Window, SdlDeleter> m_Window;
  std::unique_ptr<FrameOutput> m_Output;  // declared after the window: it goes first
  int m_RefreshHz = 60;
  bool m_Quit = false;
  bool m_Shown = true;
  SdlPointer m_Pointer{m_App};
};

}  // namespace

bool StartVideo(std::string& error) {
  // Touch is handled as touch; without this SDL would also send a copy as mouse events.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
  // A puzzle waits for the player; it is no video, so the desktop may lock and blank as usual,
  // and a window goes through the compositor like every other.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  PrepareWindowIdentity();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const bool chosen = asked && *asked;
#if defined(__linux__)
  // Without this SDL would try X11 first (XWayland is blurry on a scaled desktop) and, with no
  // display at all, fall back to its invisible offscreen driver. Wayland is tried only when the
  // session names a compositor, so a plain X11 session hears nothing from the Wayland library.
  if (!chosen) {
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland && *wayland ? "wayland,x11" : "x11");
  }
#endif
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = chosen ? std::string("cannot start the display: ") + SDL_GetError()
                   : "cannot start the display: no Wayland or X11 display to open a window on";
    return false;
  }
  return true;
}

bool RunWindow(App& app, const WindowOptions& options, std::string& error) {
  SdlSession sdl;
  if (!sdl.Start(error)) return false;
  // The loop (and its textures) must go before SDL_Quit.
  WindowLoop loop(app, options);
  if (!loop.Open(error)) return false;
  return loop.Run(error);
}

}  // namespace tirvo::desktop
