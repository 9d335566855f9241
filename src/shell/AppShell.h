// The application's one controller: screens, settings and progress, the three stores, sounds,
// sign-in state and the one puzzle stage every playing screen shares.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "art/WarningDialogArt.h"
#include "engine/LevelRecord.h"
#include "engine/PuzzleStage.h"
#include "engine/StageHost.h"
#include "platform/Bitmap.h"
#include "platform/Clip.h"
#include "platform/Compositor.h"
#include "platform/Runtime.h"
#include "shell/App.h"
#include "shell/AppServices.h"
#include "shell/KeyFocus.h"
#include "shell/Panel.h"
#include "shell/Screen.h"
#include "shell/StageSlot.h"

namespace tirvo {

class MusicPlayer;
class PlayGamesWindows;

// Where the level link being opened came from.
enum class LevelSource {
  Link,  // handed over by the system
  Card,  // read from a level card by the card reader
};

class AppShell final : public App, public StageApplication {
 public:
  static constexpr int SCORE_ENTRIES = 180;
  static constexpr double PANEL_FADE_SECONDS = 0.5;

  // Store keys and fields.
  static constexpr const char* LEVEL_STORE = "tirvoMorvecLevelData";
  static constexpr const char* LEVEL_FIELD = "storage";
  static constexpr const char* USER_STORE = "tirvoMorvecUserDataV5";
  static constexpr const char* USER_FIELD = "playerInfo";
  static constexpr const char* LEVEL_ID_STORE = "tirvoMorvecLevelIdData";
  static constexpr const char* LEVEL_ID_FIELD = "storedArray";

  // Registers how the screens are made: the composition root's list (placeholders stand in
  // for any screen it leaves out). Called once, before the start-up screen enters.
  using ShellParts = std::function<void(AppShell&)>;
  AppShell(AppServices services, const ShellParts& parts);
  ~AppShell() override;

  // App
  void Resize(int pixelWidth, int pixelHeight) override;
  void tick(int64_t nowMs) override;
  void PointerDown(double x, double y) override;
  void PointerMove(double x, double y) override;
  void PointerUp(double x, double y) override;
  void PointerHover() override { m_KeyFocus->HideRing(); }
  // Goes to the scroll view under the pointer, if any.
  void Wheel(double dx, double dy, double x, double y) override;
  // With an input field focused, the editing keys and Ctrl+V edit it, Enter submits it and the
  // keys that type (hex keys, digits, space) go nowhere else; every other key goes to the
  // stage's key listeners, and the hex keys also swipe while the shared stage plays. Enter and
  // Space press the control the focus ring shows on; Tab, Shift+Tab and the arrows that no
  // listener used move the ring (KeyFocus).
  void KeyDown(AppKey key) override;
  void TextInput(const std::string& utf8) override;
  bool WantsTextInput() const override;
  bool TakesTextAt(double x, double y) override;
  void DropFile(const std::string& path) override;
  void SetActive(bool active) override;
  void SetShown(bool shown) override;
  int64_t NextDueMs() const override;
  const Picture& Frame() const override { return m_Frame; }
  DamageRegion TakeDamage() override;
  bool WantsQuit() const override { return m_Quit; }

  // Level links handed over by the operating system (first argument, or none).
  void invokeHandler(const std::vector<std::string>& arguments);

  // The incoming-level panel. addFromOutside opens one for copiedLevelInfo (the clipboard gets
  // the link first), over whatever screen shows; with one open already, that one closes unrecorded
  // and a new one opens once it has gone.
  void addFromOutside();
  // Closes the open panel: `record` adds the link's code to the played-level list and writes it at
  // once; `reopen` runs addFromOutside once the panel is gone. Asked again while a close is under
  // way, it adds its flags to that close.
  void removeClikedLevel(bool record, bool reopen);
  void removeClikedLevelNow(bool reopen);
  // The open panel, or null.
  Panel* newLevelOutside() const { return m_Panel.get(); }

  // Screens.
  ScreenId CurrentScreen() const { return m_ScreenId; }
  // The screen shown before the current one (the start-up screen at first).
  ScreenId PreviousScreen() const { return m_PreviousId; }
  Screen* CurrentScreenObject() const { return m_Screen.get(); }
  // Leaves the current screen (its controls are removed) and enters `id` with fresh controls.
  void MoveTo(ScreenId id);
  // Registers how a screen is made (the later screens register themselves as they are built).
  using ScreenFactory = std::function<std::unique_ptr<Screen>(AppShell&)>;
  void SetScreenFactory(ScreenId id, ScreenFactory factory);

  // Stores and settings.
  void savePlayerPref();
  void saveLevelId();
  // Writes the score list; false (and the warning is due) when the write failed.
  bool SaveScores();
  void showWarning();
  void closeWarning();

  // Start-up and the foreground.
  void writeCube();
  void lunchTheGame();
  void handleDeactivate();
  void handleActivate();
  // The app-wide back-key rule; returns true when the default (leaving the app) is suppressed.
  bool emptyB();

  // Sounds (effects play only with effects on; music fades only with music on).
  void PlayEffect(SoundId id);
  // Fades the music channel to target in seconds (quadratic ease-out unless given).
  void FadeMusic(double target, double seconds, Ease ease = Ease::QuadOut);
  void SoundLoop();
  void stopSounds();

  // Play services.
  void checkAchivementAndScore();
  void submitScore();
  bool checkSignedIn() const;
  int totalOpenedLevelNum() const;
  void initGames();
  void onSigninSuccess(const SignInEvent& event);
  void onSilentSigninSuccess(const SignInEvent& event);
  void onSignoutSuccess(const SignInEvent& event);
  void onSignedIn();
  void onSignedOut();
  // The last start-up step: initialise the sign-in service, then games or the interactive sign-in.
  void StartPlayServices();
  // Sign-in service events, as they arrive.
  void HandleSignInEvent(const SignInEvent& event);
  // The local play services' windows (none when the services draw their own).
  std::shared_ptr<PlayGamesWindows> playWindows;

  // StageApplication: what every stage, whoever hosts it, takes from the shell.
  void startStopMove(bool moving) override;
  void playStepSound() override;
  const std::vector<PicturePtr>& CubePictures() const override { return sss; }

  // The key focus and its ring.
  KeyFocus& Focus() { return *m_KeyFocus; }
  // What takes the keys now: the dialog or panel on top, else the screen's own scope, else
  // everything.
  DisplayObject& KeyScope();

  // The shared stage's slot: its holder, indicators and host calls (the stage itself is `sw`).
  StageSlot& Slot() { return *m_Slot; }
  const StageSlot& Slot() const { return *m_Slot; }
  // The hex keys reach the stage of `slot` (a panel's, while it plays); null gives them back to
  // the shared stage.
  void SendHexKeysTo(StageSlot* slot) { m_KeySlot = slot; }
  // The frame's pixels per view unit.
  double PixelScale() const { return m_PixelScale; }

  Runtime& GetRuntime() { return m_Runtime; }
  AppServices& Services() { return m_Services; }
  // The default camera (one that never opens on a machine without one).
  Camera& GetCamera() { return m_Services.camera ? *m_Services.camera : m_NoCamera; }
  // The layer screens put their controls in (below the stage, the indicators and dialogs).
  Container& ScreenLayer() { return *m_ScreenLayer; }
  // Above everything: dialogs and panels.
  Container& DialogLayer() { return *m_DialogLayer; }
  Container& StageLayer() { return *m_StageLayer; }
  // Above the stage and its indicators, below dialogs: a screen's controls that must cover the
  // play area. Emptied whenever a screen is left.
  Container& OverlayLayer() { return *m_OverlayLayer; }
  bool WarningShown() const { return m_Warning != nullptr; }
  // What the warning dialog tells (or will, while anyWraning is set).
  WarningReason WarningText() const { return m_WarningReason; }

  // Web requests whose answers come back to `handler` on a later tick. A request made while a
  // screen shows belongs to it: its answer is dropped once that screen has been left.
  using WebHandler = std::function<void(const WebEvent&)>;
  int Probe(const std::string& url, WebHandler handler);
  int RequestText(const std::string& url, WebHandler handler);
  // Camera roll requests (add, load, permission): the handler gets the request's event on a
  // later tick, unless the screen that asked has left by then. Returns the request.
  using CameraRollHandler = std::function<void(const CameraRollEvent&)>;
  int TrackCameraRoll(int request, CameraRollHandler handler);

  // Parts built in other files plug in here (see app/GameParts.cpp). Each may stay empty.
  std::function<void()> startSignIn;                          // last step of start-up
  std::function<void(const SignInEvent&)> onSignInEvent;      // every sign-in service event
  std::function<void()> openIncomingLevel;                    // a waiting link (arg, copiedLevelInfo)
  std::function<std::unique_ptr<Panel>(AppShell&)> makeIncomingPanel;  // for addFromOutside

  // The background clip of the screen that has one (the campaign game screen sets it on entry);
  // startStopMove runs it. Cleared whenever a screen is left.
  std::weak_ptr<Clip> bg;

  // Addresses from the build configuration; the desktop may override them from the environment.
  std::string newsUrl;
  std::string probeUrl;
  std::string storeUrl;
  std::string promoUrl;

  // Where the main menu panel starts its slide on the next entry: the screens that return to the
  // menu set -400 so it comes in from the left; each entry puts the authored place back.
  double menuEntryX = 480;
  // The same for the level select panel: the campaign sets -400 when it returns to the list.
  double levelMenuEntryX = 420;

  // Shell state, with its defaults.
  std::string sndSituation = "true";
  std::string fxSituation = "true";
  double rateSituation = 5;
  std::string playerNameForEditor = "anonymous";
  std::string signInSituation = "false";
  int userRandomScore = 0;
  unsigned totalLevel = 120;
  std::vector<double> scoreArray = std::vector<double>(SCORE_ENTRIES, 0.0);
  unsigned totalScore = 0;
  unsigned selectedLevel = 0;
  Point lastScrollPosition{0, 0};
  bool anyWraning = false;
  bool active = true;
  bool arg = false;
  std::string copiedLevelInfo;
  LevelSource copiedLevelSource = LevelSource::Link;
  bool addd = false;
  int illisionCubeFrame = 50;
  // The desktop asked for less motion: decorations (the menu's turning emblem, the background's
  // drift) stand still; the game's own timings are unchanged.
  bool reducedMotion = false;
  bool GPSPageOpen = false;
  std::vector<PicturePtr> sss;
  // The shared stage, made by start-up; it lives in the slot.
  PuzzleStage* sw = nullptr;
  std::string key;
  std::vector<std::string> userPlayLevelIdArray;
  std::vector<LevelRecord> editorMap;
  double volumeAdjust = 0;
  int sndChannel = 0;  // the music channel

 private:
  friend class StartupScreen;
  void Startup();
  void FinishStartup();
  int TrackRequest(int request, WebHandler handler);
  void ReadStores();
  void PumpPlatformEvents();
  void DeliverPlatformEvents();
  void MoveNow(ScreenId id);
  void KeyDownNow(AppKey key);
  void OnBackKey(KeyEvent& event);

  AppServices m_Services;
  NoCamera m_NoCamera;
  Runtime m_Runtime;
  Compositor m_Compositor;
  Picture m_Frame;
  double m_PixelScale = 1;
  bool m_Quit = false;

  ContainerPtr m_ScreenLayer;
  ContainerPtr m_StageLayer;
  ContainerPtr m_IndicatorLayer;
  ContainerPtr m_OverlayLayer;
  ContainerPtr m_DialogLayer;
  std::unique_ptr<KeyFocus> m_KeyFocus;
  DamageRegion m_Damage;
  bool m_StartupPending = false;
  int64_t m_FramesComposed = 0;
  bool m_Shown = true;
  int m_ScreenGeneration = 0;
  struct PendingRequest {
    WebHandler handler;
    int generation;
  };
  std::map<int, PendingRequest> m_Requests;
  struct PendingCameraRoll {
    CameraRollHandler handler;
    int generation;
  };
  std::map<int, PendingCameraRoll> m_CameraRollRequests;
  ListenerId m_BackListener = 0;
  ListenerId m_WarningBackListener = 0;
  int m_MusicFadeTag = 0;  // owner of the music channel's fade
  std::unique_ptr<StageSlot> m_Slot;
  StageSlot* m_KeySlot = nullptr;
  std::unique_ptr<Panel> m_Panel;
  bool m_PanelClosing = false;
  bool m_PanelRecord = false;  // the close under way records the link
  bool m_PanelReopen = false;  // ... and opens a new panel after
  DisplayObjectPtr m_Warning;
  WarningReason m_WarningReason = WarningReason::WriteFailed;

  ScreenId m_ScreenId = ScreenId::Startup;
  ScreenId m_PreviousId = ScreenId::Startup;
  std::unique_ptr<Screen> m_Screen;
  std::array<ScreenFactory, 10> m_Factories{};
};

}  // namespace tirvo
