// Builds the app shell from the desktop's own services and runs it in the window or headless.
#include "app/GameParts.h"
#include "desktop/GameMain.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "cli/PngFile.h"
#include "desktop/CurlWebService.h"
#include "desktop/DesktopWindow.h"
#include "desktop/FolderCamera.h"
#include "desktop/FolderCameraRoll.h"
#include "desktop/LinkHandoff.h"
#include "desktop/LocalAccount.h"
#include "desktop/ReducedMotion.h"
#include "desktop/SdlSoundDevice.h"
#include "desktop/SqliteStore.h"
#include "desktop/V4l2Camera.h"
#include "desktop/ZxingQrCodec.h"
#include "platform/CameraRoll.h"
#include "platform/Clipboard.h"
#include "platform/OfflinePlayServices.h"
#include "platform/QrCodec.h"
#include "shell/AppShell.h"
#include "shell/PlayServicesLocal.h"

namespace tirvo::desktop {
namespace {

class SdlClipboard final : public Clipboard {
 public:
  std::string GetText() override {
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
  }
  void SetText(const std::string& text) override { SDL_SetClipboardText(text.c_str()); }
};

// The headless driver signs nobody in and keeps no results.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The data folder is made if missing; when it cannot be, the store works from memory and every
// write fails, which the game reports with its warning dialog.
std::filesystem::path DatabasePath(const GameOptions& options, std::ostream& err) {
  std::error_code ec;
  std::filesystem::create_directories(options.dataDir, ec);
  if (ec) err << "tirvo: cannot make the data folder '" << options.dataDir << "': " << ec.message() << "\n";
  return std::filesystem::path(options.dataDir) / "tirvo.db";
}

uint64_t Seed() {
  return static_cast<uint64_t>(std::random_device{}()) << 32 ^
         static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

int64_t WallMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// A game that holds the data folder's lock but has not begun to listen yet gets this long.
constexpr int HANDOFF_PATIENCE_MS = 3000;
// A game still starting up (cube pictures, stores) reads its socket from its first frame on.
constexpr int HANDOFF_ANSWER_MS = 15000;

std::string TraceLinks() { return Env("TIRVO_TRACE_LINKS"); }

// Becomes the one game on the data folder (listener set), or hands the link to the game that
// is (returns the exit code). Without a usable socket folder the game runs on its own.
std::optional<int> ClaimOrHandOver(const GameOptions& options, std::unique_ptr<LinkListener>& listener,
                                   std::ostream& out, std::ostream& err) {
  std::string error;
  const std::optional<std::string> folder = HandoffFolder(error);
  if (!folder) {
    err << "tirvo: level links cannot reach this game: " << error << "\n";
    return std::nullopt;
  }
  const HandoffMessage message{options.link.value_or(""), Env("DESKTOP_STARTUP_ID"), Env("XDG_ACTIVATION_TOKEN")};
  if (!EncodeHandoffMessage(message)) {
    err << "tirvo: a level link is one line of at most " << HANDOFF_MESSAGE_MAX - 64 << " characters\n";
    return 2;
  }
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(HANDOFF_PATIENCE_MS);
  for (;;) {
    listener = LinkListener::Claim(*folder, options.dataDir, error);
    if (listener) {
      if (!TraceLinks().empty()) out << "links listening" << std::endl;
      return std::nullopt;
    }
    if (!error.empty()) {
      err << "tirvo: level links cannot reach this game: " << error << "\n";
      return std::nullopt;
    }
    switch (HandOff(*folder, options.dataDir, message, HANDOFF_ANSWER_MS, error)) {
      case HandoffResult::Delivered:
        return 0;
      case HandoffResult::Refused:
        err << "tirvo: the running game did not take the link: " << error << "\n";
        return 1;
      case HandoffResult::NoGame:
        break;
    }
    if (std::chrono::steady_clock::now() >= until) {
      err << "tirvo: another game holds the data folder '" << options.dataDir << "' but does not answer\n";
      return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// Forwards everything to the shell and hands it the links that other processes pass on, as
// invokes on the next tick. With TIRVO_TRACE_STARTUP set it also reports, in wall-clock
// milliseconds, when the first frame was handed to the window and when start-up had its cube
// pictures and loading fade, so a script can compare them with the time it started the process.
class TracedApp final : public App {
 public:
  TracedApp(AppShell& shell, LinkListener* links, std::ostream* trace, std::ostream* linkTrace)
      : m_Shell(shell), m_Links(links), m_Trace(trace), m_LinkTrace(linkTrace) {}
  void Resize(int w, int h) override { m_Shell.Resize(w, h); }
  void tick(int64_t nowMs) override {
    if (m_Links) TakeLinks();
    m_Shell.tick(nowMs);
    if (!m_Trace) return;
    ++m_Ticks;
    // The window composes one frame before its loop and presents from the second on.
    if (m_Ticks == 2) *m_Trace << "startup first-frame " << WallMs() << std::endl;
    if (!m_CubesSeen && m_Shell.sss.size() == 1080) {
      m_CubesSeen = true;
      *m_Trace << "startup cubes-ready " << WallMs() << std::endl;
    }
    if (!m_MenuSeen && m_Shell.CurrentScreen() == ScreenId::MainMenu) {
      m_MenuSeen = true;
      *m_Trace << "startup main-menu " << WallMs() << std::endl;
    }
  }
  void PointerDown(double x, double y) override { m_Shell.PointerDown(x, y); }
  void PointerMove(double x, double y) override { m_Shell.PointerMove(x, y); }
  void PointerUp(double x, double y) override { m_Shell.PointerUp(x, y); }
  void PointerHover() override { m_Shell.PointerHover(); }
  void Wheel(double dx, double dy, double x, double y) override { m_Shell.Wheel(dx, dy, x, y); }
  void KeyDown(AppKey key) override { m_Shell.KeyDown(key); }
  void TextInput(const std::string& utf8) override { m_Shell.TextInput(utf8); }
  void DropFile(const std::string& path) override { m_Shell.DropFile(path); }
  bool WantsTextInput() const override { return m_Shell.WantsTextInput(); }
  void SetActive(bool active) override { m_Shell.SetActive(active); }
  void SetShown(bool shown) override { m_Shell.SetShown(shown); }
  int64_t NextDueMs() const override { return m_Shell.NextDueMs(); }
  const Picture& Frame() const override { return m_Shell.Frame(); }
  DamageRegion TakeDamage() override { return m_Shell.TakeDamage(); }
  bool WantsQuit() const override { return m_Shell.WantsQuit(); }

  std::optional<RaiseRequest> TakeRaiseRequest() { return std::exchange(m_Raise, std::nullopt); }

 private:
  void TakeLinks() {
    for (const HandoffMessage& m : m_Links->Poll()) {
      m_Shell.invokeHandler(m.link.empty() ? std::vector<std::string>{} : std::vector<std::string>{m.link});
      if (m_LinkTrace) *m_LinkTrace << "link " << (m.link.empty() ? "" : m_Shell.copiedLevelInfo) << std::endl;
      m_Raise = RaiseRequest{m.startupId, m.activationToken};
    }
    if (m_LinkTrace && !m_Links->LastRefusal().empty() && m_Links->LastRefusal() != m_LastRefusal)
      *m_LinkTrace << "link refused " << m_Links->LastRefusal() << std::endl;
    m_LastRefusal = m_Links->LastRefusal();
  }

  AppShell& m_Shell;
  LinkListener* m_Links;
  std::ostream* m_Trace;
  std::ostream* m_LinkTrace;
  std::optional<RaiseRequest> m_Raise;
  std::string m_LastRefusal;
  int m_Ticks = 0;
  bool m_CubesSeen = false;
  bool m_MenuSeen = false;
};


}  // namespace

int RunGame(const GameOptions& options, std::ostream& out, std::ostream& err) {
  // A second game on the same data folder would overwrite the first one's progress: it hands
  // its link over instead, before it touches the display or the stores.
  std::unique_ptr<LinkListener> listener;
  if (const std::optional<int> handedOver = ClaimOrHandOver(options, listener, out, err)) return *handedOver;
  // Without a display nothing else is worth starting (nor a data folder worth making).
  if (std::string error; !StartVideo(error)) {
    err << "tirvo: " << error << "\n";
    return 1;
  }
  struct SdlQuit {
    ~SdlQuit() { SDL_Quit(); }
  } quitLast;  // declared first, so it runs after the sound device has closed
  SqliteStore store(DatabasePath(options, err));
  if (!store.Report().empty()) err << "tirvo: " << store.Report() << "\n";
  // No audio device is no error: the game then plays by the same rules in silence.
  std::unique_ptr<SdlSoundDevice> sdlSound = SdlSoundDevice::Open();
  QuietSoundDevice quietSound;
  SoundDevice& sound = sdlSound ? static_cast<SoundDevice&>(*sdlSound) : quietSound;
  CurlWebService web([](const std::string& url) { SDL_OpenURL(url.c_str()); });
  SdlClipboard clipboard;
  LocalSignInService signIn(store, LocalAccountName());
  LocalGamesService games(store, [] { return static_cast<int64_t>(std::time(nullptr)); });
  SeededRandomSource random(Seed());
  ZxingQrCodec qr;
  const std::filesystem::path pictures = PicturesFolderFromEnvironment();
  FolderCameraRoll cameraRoll(pictures / "Tirvo", pictures);
  // A folder of pictures stands in for the camera where there is none (and in tests).
  std::unique_ptr<Camera> camera;
  if (const std::string folder = Env("TIRVO_CAMERA_FOLDER"); !folder.empty())
    camera = std::make_unique<FolderCamera>(folder);
  else
    camera = std::make_unique<V4l2Camera>();

  AppShell shell(AppServices{store, sound, web, clipboard, signIn, games, random, qr, cameraRoll, camera.get()},
                 PlugGameParts);
  shell.reducedMotion = DesktopWantsReducedMotion();
  if (const std::string v = Env("TIRVO_NEWS_URL"); !v.empty()) shell.newsUrl = v;
  if (const std::string v = Env("TIRVO_PROBE_URL"); !v.empty()) shell.probeUrl = v;
  if (const std::string v = Env("TIRVO_STORE_URL"); !v.empty()) shell.storeUrl = v;

  TracedApp app(shell, listener.get(), Env("TIRVO_TRACE_STARTUP").empty() ? nullptr : &out,
                TraceLinks().empty() ? nullptr : &out);
  // The link this game was started with is an invoke like any other: held until the menu shows.
  if (options.link) {
    shell.invokeHandler({*options.link});
    if (!TraceLinks().empty()) out << "link " << shell.copiedLevelInfo << std::endl;
  }
  WindowOptions window;
  window.fullscreen = options.fullscreen;
  window.exitAfterMs = options.exitAfterMs;
  window.takeRaiseRequest = [&app] { return app.TakeRaiseRequest(); };
  std::string error;
  if (!RunWindow(app, window, error)) {
    err << "tirvo: " << error << "\n";
    return 1;
  }
  if (options.screenshotOnExit && !cli::WritePngFile(shell.Frame(), *options.screenshotOnExit, error)) {
    err << "tirvo: the screenshot: " << error << "\n";
    return 1;
  }
  return 0;
}

int RunScriptedCompletions(const GameOptions& options, int count, std::ostream& out, std::ostream& err) {
  SqliteStore store(DatabasePath(options, err));
  if (!store.Report().empty()) out << "save: " << store.Report() << std::endl;
  QuietSoundDevice sound;
  OfflineWebService web;
  MemoryClipboard clipboard;
  OfflineSignInService signIn;
  OfflineGamesService games;
  SeededRandomSource random(Seed());
  ScriptedQrCodec qr;
  MemoryCameraRoll cameraRoll;
  AppShell shell(AppServices{store, sound, web, clipboard, signIn, games, random, qr, cameraRoll}, PlugGameParts);

  constexpr int64_t FRAME_MS = 1000 / Runtime::FRAME_RATE;
  int64_t now = 0;
  shell.tick(now);
  while (shell.CurrentScreen() == ScreenId::Startup && now < 10000) shell.tick(now += FRAME_MS);
  if (shell.CurrentScreen() == ScreenId::Startup) {
    err << "tirvo: start-up did not end\n";
    return 1;
  }
  int done = 0;
  for (unsigned k = 0; k < shell.totalLevel && done < count; ++k) {
    const unsigned i = (static_cast<unsigned>(options.scriptFirstLevel) - 1 + k) % shell.totalLevel;
    if (shell.scoreArray[i] != 0) continue;
    shell.scoreArray[i] = 1;
    if (shell.SaveScores()) out << "completed " << i + 1 << std::endl;
    else out << "write failed " << i + 1 << std::endl;
    ++done;
    shell.tick(now += FRAME_MS);
  }
  out << "done" << std::endl;
  return 0;
}

}  // namespace tirvo::desktop
