// Builds the app shell from the browser's services and hands it to the page's animation frames.
#include "web/WebGame.h"

#include <emscripten.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <random>

#include "app/GameParts.h"
#include "codes/IncomingLink.h"
#include "desktop/SdlSoundDevice.h"
#include "desktop/SqliteStore.h"
#include "platform/OfflinePlayServices.h"
#include "shell/AppShell.h"
#include "shell/PlayServicesLocal.h"
#include "web/BrowserCamera.h"
#include "web/BrowserLoop.h"
#include "web/BrowserQrCodec.h"
#include "web/BrowserServices.h"
#include "web/PageBridge.h"

namespace tirvo::web {
namespace {

// web/pre.js puts the kept file back here before main runs.
constexpr const char* DATABASE_PATH = "/data/tirvo.db";
constexpr const char* PLAYER_NAME = "player";

// A page address brings a bare code (index.html#CODE) or a whole link (#tirvo://CODE).
std::string LinkFromPageAddress(const std::string& fragment) {
  return NormaliseIncomingLink(HasLinkScheme(fragment) ? fragment : "tirvo://" + fragment);
}

// The page's query (?news=URL&probe=URL&store=URL) points the game's addresses elsewhere, as the
// desktop's environment variables do, so a test can serve them on 127.0.0.1.
void ApplyPageSettings(AppShell& shell) {
  if (std::string v = PageSetting("news"); !v.empty()) shell.newsUrl = v;
  if (std::string v = PageSetting("probe"); !v.empty()) shell.probeUrl = v;
  if (std::string v = PageSetting("store"); !v.empty()) shell.storeUrl = v;
}

// Everything the game runs on, built together and never torn down while the page lives.
struct WebGame {
  static desktop::SqliteStoreOptions StoreOptions() {
    desktop::SqliteStoreOptions options;
    options.journalMode = "delete";  // the browser's file system has no shared memory for WAL
    return options;
  }

  WebGame()
      : sqlite(DATABASE_PATH, StoreOptions()),
        store(sqlite, DATABASE_PATH),
        sdlSound(desktop::SdlSoundDevice::Open()),
        signIn(store, PLAYER_NAME),
        games(store, [] { return static_cast<int64_t>(std::time(nullptr)); }),
        random(static_cast<uint64_t>(std::random_device{}()) << 32 ^ static_cast<uint64_t>(emscripten_get_now() * 1000)),
        shell(AppServices{store, Sound(), web, clipboard, signIn, games, random, qr, cameraRoll, &camera, PageAddressFor},
              PlugGameParts),
        loop(shell, LoopHooks{[this] { TakeLinks(); }}) {
    if (!sqlite.Report().empty()) emscripten_log(EM_LOG_WARN, "tirvo: %s", sqlite.Report().c_str());
    ApplyPageSettings(shell);
  }

  // The browser opens audio only after the player's first tap (web/pre.js resumes it then).
  SoundDevice& Sound() { return sdlSound ? static_cast<SoundDevice&>(*sdlSound) : quietSound; }

  void TakeLinks() {
    for (const std::string& fragment : TakePageLinks()) shell.invokeHandler({LinkFromPageAddress(fragment)});
  }

  desktop::SqliteStore sqlite;
  SyncedStore store;
  std::unique_ptr<desktop::SdlSoundDevice> sdlSound;
  QuietSoundDevice quietSound;
  FetchWebService web;
  BrowserClipboard clipboard;
  LocalSignInService signIn;
  LocalGamesService games;
  SeededRandomSource random;
  BrowserQrCodec qr;
  DownloadCameraRoll cameraRoll;
  BrowserCamera camera;
  AppShell shell;
  BrowserLoop loop;
};

}  // namespace

int StartWebGame() {
  // The game is built inside the first animation frame, so SDL opens the canvas and its vsync
  // with the browser's loop already there.
  emscripten_set_main_loop(
      [] {
        static WebGame* game = new WebGame();
        game->loop.Frame();
      },
      0, true);
  return 1;
}

}  // namespace tirvo::web
