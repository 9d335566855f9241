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
#include "platform/Camera.h"
#include "platform/OfflinePlayServices.h"
#include "shell/AppShell.h"
#include "shell/PlayServicesLocal.h"
#include "web/BrowserLoop.h"
#include "web/BrowserServices.h"
#include "web/PageBridge.h"

namespace tirvo::web {
namespace {

// web/pre.js mounts the browser's IndexedDB here and fills it before main runs.
constexpr const char* DATABASE_PATH = "/data/tirvo.db";
constexpr const char* PLAYER_NAME = "player";

// A page address brings a bare code (index.html#CODE) or a whole link (#tirvo://CODE).
std::string LinkFromPageAddress(const std::string& fragment) {
  return NormaliseIncomingLink(HasLinkScheme(fragment) ? fragment : "tirvo://" + fragment);
}

}  // namespace

int StartWebGame() {
  desktop::SqliteStoreOptions options;
  options.journalMode = "delete";  // the browser's file system has no shared memory for WAL
  static desktop::SqliteStore sqlite(DATABASE_PATH, options);
  if (!sqlite.Report().empty()) emscripten_log(EM_LOG_WARN, "tirvo: %s", sqlite.Report().c_str());
  static SyncedStore store(sqlite);
  // The browser opens audio only after the player's first tap (web/pre.js resumes it then).
  static std::unique_ptr<desktop::SdlSoundDevice> sdlSound = desktop::SdlSoundDevice::Open();
  static QuietSoundDevice quietSound;
  SoundDevice& sound = sdlSound ? static_cast<SoundDevice&>(*sdlSound) : quietSound;
  static FetchWebService web;
  static BrowserClipboard clipboard;
  static LocalSignInService signIn(store, PLAYER_NAME);
  static LocalGamesService games(store, [] { return static_cast<int64_t>(std::time(nullptr)); });
  static SeededRandomSource random(static_cast<uint64_t>(std::random_device{}()) << 32 ^
                                   static_cast<uint64_t>(emscripten_get_now() * 1000));
  static NoQrCodec qr;
  static DownloadCameraRoll cameraRoll;
  static AppShell shell(AppServices{store, sound, web, clipboard, signIn, games, random, qr, cameraRoll, nullptr},
                        PlugGameParts);
  RunBrowserLoop(shell, LoopHooks{[] {
                   for (const std::string& fragment : TakePageLinks()) shell.invokeHandler({LinkFromPageAddress(fragment)});
                 }});
  return 1;
}

}  // namespace tirvo::web
