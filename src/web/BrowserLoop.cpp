// SDL's emscripten video and events drive the canvas; the frame goes up as a WebGL texture.
#include "web/BrowserLoop.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "desktop/FrameOutput.h"
#include "desktop/FramePresenter.h"
#include "desktop/KeyMap.h"
#include "desktop/SdlPointer.h"
#include "web/PageBridge.h"

namespace tirvo::web {
namespace {

// A tab in the background gets no frames; coming back it resumes rather than racing ahead.
constexpr int64_t MAX_TICK_STEP_MS = 250;

struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

}  // namespace

// Each Frame passes on SDL events, then the page's back presses and typing, and only then ticks
// and presents, so input acts on the tick of the same frame. The page's touch question comes
// between frames through s_Current.
class BrowserLoop::Impl final {
 public:
  Impl(App& app, LoopHooks hooks) : m_App(app), m_Hooks(std::move(hooks)) { s_Current = this; }
  ~Impl() { s_Current = nullptr; }

  // Asked by the page within a touch, at (x, y) in CSS pixels of the canvas.
  bool TakesTextAt(double x, double y) {
    // While text is already wanted, a touch anywhere answers yes, even before there is an output
    // to map it.
    if (m_App.WantsTextInput()) return true;
    if (!m_Output) return false;
    const Point p = m_Output->ToView(x, y);
    return m_App.TakesTextAt(p.x, p.y);
  }

  void Frame() {
    // The canvas opens on the first frame; a failed Open has already cancelled the main loop.
    if (!m_Output && !Open()) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
    if (m_Output->LayoutDue() && !Layout()) return;
    if (m_Hooks.beforeTick) m_Hooks.beforeTick();
    for (AppKey key : TakeBackPresses()) m_App.KeyDown(key);
    for (const PageTyped& typed : TakePageTyping()) {
      // This typing bypasses Handle, so it has to ask for the tick itself.
      m_Input = true;
      if (typed.backspace) m_App.KeyDown(AppKey::Backspace);
      else m_App.TextInput(typed.text);
    }

    const double now = emscripten_get_now();
    // A 16 ms gap adds 16, a 5000 ms one only 250, and a clock that stepped back adds 0, so game
    // time never runs backwards.
    m_GameMs += std::clamp<int64_t>(static_cast<int64_t>(now - m_LastWall), 0, MAX_TICK_STEP_MS);
    m_LastWall = now;
    // At rest nothing is due and nothing is drawn: the frame costs one comparison.
    if (!m_Ticked || m_Input || m_GameMs >= m_App.NextDueMs()) {
      const double before = emscripten_get_now();
      m_App.tick(m_GameMs);
      const double ticked = emscripten_get_now();
      m_Ticked = true;
      m_Input = false;
      if (m_Output->Present()) ReportFrameCost(ticked - before, emscripten_get_now() - ticked);
    }
    // Asked after the tick, so a text field it opened or closed reaches the page in the same
    // frame.
    KeepPageTextInput(m_App.WantsTextInput());
    if (m_App.WantsQuit()) emscripten_cancel_main_loop();
  }

 private:
  bool Open() {
    // Without these hints SDL would also report a touch as a mouse event and the reverse, and one
    // tap could count twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return Fail(std::string("cannot start the canvas: ") + SDL_GetError());
    int w = 0, h = 0;
    PageCssSize(w, h);
    m_Window.reset(SDL_CreateWindow("Tirvo", 0, 0, w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!m_Window) return Fail(std::string("cannot open the canvas: ") + SDL_GetError());
    std::string error;
    std::unique_ptr<desktop::FramePresenter> presenter =
        desktop::FramePresenter::Create(m_Window.get(), desktop::PresentPath::Texture, error);
    if (!presenter) return Fail(error);
    m_Output = std::make_unique<desktop::FrameOutput>(m_App, m_Window.get(), std::move(presenter));
    // Starts the clock here; measured from 0, the first step would come out as the full 250 ms.
    m_LastWall = emscripten_get_now();
    return Layout();
  }

  // Returns false so that callers can report and leave in one statement.
  bool Fail(const std::string& error) {
    ShowPageError(error);
    emscripten_cancel_main_loop();
    return false;
  }

  bool Layout() {
    std::string error;
    if (!m_Output->Layout(error)) return Fail(error);
    m_Input = true;  // the app composes at the new size at once
    return true;
  }


  void Handle(const SDL_Event& e) {
    m_Input = true;
    switch (e.type) {
      case SDL_WINDOWEVENT:
        // Frame lays out once the queue is empty, so a burst of size events costs one layout.
        if (e.window.event == SDL_WINDOWEVENT_RESIZED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) m_Output->SizeChanged();
        if (e.window.event == SDL_WINDOWEVENT_HIDDEN) m_App.SetShown(false);
        if (e.window.event == SDL_WINDOWEVENT_SHOWN) {
          m_App.SetShown(true);
          m_Output->SetFullUpload(true);
        }
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) m_App.SetActive(true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          // The release may never arrive once focus is gone, so a press under way is dropped
          // first.
          m_Pointer.Cancel();
          m_App.SetActive(false);
        }
        break;
      case SDL_KEYDOWN:
        // A held key counts once unless KeyRepeats lets it repeat.
        if (auto key = desktop::KeyFromScancode(e.key.keysym.scancode, e.key.keysym.mod);
            key && (!e.key.repeat || desktop::KeyRepeats(*key)))
          m_App.KeyDown(*key);
        break;
      case SDL_TEXTINPUT:
        m_App.TextInput(e.text.text);
        break;
      default:
        m_Pointer.Handle(e, [this](double x, double y) { return m_Output->ToView(x, y); }, m_Output->WindowW(),
                         m_Output->WindowH());
        break;
    }
  }


  App& m_App;
  LoopHooks m_Hooks;
  std::unique_ptr<SDL_Window, WindowDeleter> m_Window;
  // Declared after m_Window so that it is destroyed first: its presenter was created on that
  // window.
  std::unique_ptr<desktop::FrameOutput> m_Output;
  double m_LastWall = 0;
  int64_t m_GameMs = 0;
  bool m_Ticked = false;
  bool m_Input = false;
  desktop::SdlPointer m_Pointer{m_App};
};

BrowserLoop::Impl* BrowserLoop::s_Current = nullptr;

bool BrowserLoop::TouchTakesText(double x, double y) { return s_Current && s_Current->TakesTextAt(x, y); }

// Unmangled and kept by the linker, so the page's script can call it by this name.
extern "C" EMSCRIPTEN_KEEPALIVE int tirvo_web_takes_text(double x, double y) {
  return BrowserLoop::TouchTakesText(x, y) ? 1 : 0;
}

BrowserLoop::BrowserLoop(App& app, LoopHooks hooks) : m_Impl(std::make_unique<Impl>(app, std::move(hooks))) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
BrowserLoop::~BrowserLoop() = default;
void BrowserLoop::Frame() { m_Impl->Frame(); }

}  // namespace tirvo::web
