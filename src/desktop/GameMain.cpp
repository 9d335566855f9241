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
#include <random>

#include "cli/PngFile.h"
#include "desktop/CurlWebService.h"
#include "desktop/DesktopWindow.h"
#include "desktop/FolderCameraRoll.h"
#include "desktop/LocalAccount.h"
#include "desktop/SdlSoundDevice.h"
#include "desktop/SqliteStore.h"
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

// Forwards everything to the shell; with TIRVO_TRACE_STARTUP set it also reports, in wall-clock
// milliseconds, when the first frame was handed to the window and when start-up had its cube
// pictures and loading fade, so a script can compare them with the time it started the process.
class TracedApp final : public App {
 public:
  TracedApp(AppShell& shell, std::ostream* trace) : m_Shell(shell), m_Trace(trace) {}
  void Resize(int w, int h) override { m_Shell.Resize(w, h); }
  void tick(int64_t nowMs) override {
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
  void KeyDown(AppKey key) override { m_Shell.KeyDown(key); }
  void TextInput(const std::string& utf8) override { m_Shell.TextInput(utf8); }
  bool WantsTextInput() const override { return m_Shell.WantsTextInput(); }
  void SetActive(bool active) override { m_Shell.SetActive(active); }
  void SetShown(bool shown) override { m_Shell.SetShown(shown); }
  int64_t NextDueMs() const override { return m_Shell.NextDueMs(); }
  const Picture& Frame() const override { return m_Shell.Frame(); }
  IntRect TakeDamage() override { return m_Shell.TakeDamage(); }
  bool WantsQuit() const override { return m_Shell.WantsQuit(); }

 private:
  AppShell& m_Shell;
  std::ostream* m_Trace;
  int m_Ticks = 0;
  bool m_CubesSeen = false;
  bool m_MenuSeen = false;
};


}  // namespace

int RunGame(const GameOptions& options, std::ostream& out, std::ostream& err) {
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

  AppShell shell(AppServices{store, sound, web, clipboard, signIn, games, random, qr, cameraRoll}, PlugGameParts);
  if (const std::string v = Env("TIRVO_NEWS_URL"); !v.empty()) shell.newsUrl = v;
  if (const std::string v = Env("TIRVO_PROBE_URL"); !v.empty()) shell.probeUrl = v;
  if (const std::string v = Env("TIRVO_STORE_URL"); !v.empty()) shell.storeUrl = v;

  TracedApp app(shell, Env("TIRVO_TRACE_STARTUP").empty() ? nullptr : &out);
  WindowOptions window;
  window.fullscreen = options.fullscreen;
  window.exitAfterMs = options.exitAfterMs;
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
