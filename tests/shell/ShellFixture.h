// The shell scenario tests' fixture: the whole AppShell on a virtual clock, real SQLite, doubles for the rest.
#pragma once

#include <functional>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/GameParts.h"
#include "desktop/SqliteStore.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/CameraRoll.h"
#include "platform/Clipboard.h"
#include "platform/PlayServices.h"
#include "platform/QrCodec.h"
#include "platform/RandomSource.h"
#include "platform/Sound.h"
#include "platform/Stage.h"
#include "platform/WebService.h"
#include "shell/AppShell.h"

namespace tirvo::testing {

// Passes everything to the real store and remembers which fields were written.
class RecordingStore final : public KeyValueStore {
 public:
  explicit RecordingStore(KeyValueStore& inner) : m_Inner(inner) {}
  StoredValue ReadValue(std::string_view store, std::string_view field) override {
    return m_Inner.ReadValue(store, field);
  }
  bool Write(std::string_view store, std::string_view field, std::string_view value) override {
    const bool ok = m_Inner.Write(store, field, value);
    writes.push_back({std::string(store), std::string(value), ok});
    return ok;
  }
  bool Update(std::string_view store, std::string_view field, const Merge& merge, std::string* written) override {
    std::string value;
    const bool ok = m_Inner.Update(store, field, [&](const StoredValue& stored) {
      std::optional<std::string> out = merge(stored);
      if (out) value = *out;
      return out;
    }, written);
    writes.push_back({std::string(store), value, ok});
    return ok;
  }
  bool SetAside(std::string_view store, std::string_view field) override { return m_Inner.SetAside(store, field); }
  StoreNotice TakeNotice() override { return m_Inner.TakeNotice(); }

  struct WriteRecord {
    std::string store;
    std::string value;
    bool ok;
  };
  int WritesTo(const std::string& store) const {
    int n = 0;
    for (const WriteRecord& w : writes) n += w.store == store;
    return n;
  }
  std::vector<WriteRecord> writes;

 private:
  KeyValueStore& m_Inner;
};

// A sign-in service whose account and answers the test decides.
class ScriptedSignIn final : public SignInService {
 public:
  void Initialise(const SignInOptions& o) override {
    initialised = true;
    options = o;
  }
  std::optional<PlayAccount> CurrentAccount() const override { return account; }
  void SignIn() override {
    ++signInCalls;
    if (signInSucceeds) {
      account = PlayAccount{accountName};
      m_Events.push_back({SignInEventKind::SignInSuccess, account});
    } else {
      m_Events.push_back({SignInEventKind::SignInFailure, std::nullopt});
    }
  }
  void SignOut() override {
    account.reset();
    m_Events.push_back({SignInEventKind::SignOutSuccess, std::nullopt});
  }
  std::vector<SignInEvent> TakeEvents() override {
    std::vector<SignInEvent> out;
    out.swap(m_Events);
    return out;
  }

  std::optional<PlayAccount> account;
  std::string accountName = "robin";
  bool signInSucceeds = false;
  bool initialised = false;
  SignInOptions options;
  int signInCalls = 0;

 private:
  std::vector<SignInEvent> m_Events;
};

class RecordingGames final : public GamesService {
 public:
  struct Score {
    std::string leaderboard;
    int64_t score;
    std::string tag;
    bool flag;
  };
  void Initialise() override { ++initialised; }
  void SubmitScore(const std::string& leaderboard, int64_t score, const std::string& tag, bool flag) override {
    scores.push_back({leaderboard, score, tag, flag});
  }
  void UnlockAchievement(const std::string& achievement, bool) override { unlocked.push_back(achievement); }
  void ShowAchievements() override { ++achievementWindows; }
  void ShowLeaderboards() override { ++leaderboardWindows; }

  int initialised = 0;
  std::vector<Score> scores;
  std::vector<std::string> unlocked;
  int achievementWindows = 0;
  int leaderboardWindows = 0;
};

// Always the same number, so the loading delay is known.
class FixedRandom final : public RandomSource {
 public:
  double Next() override { return value; }
  double value = 0.5;
};

// A screen that starts nothing: where the leaving tests go, so anything that still runs is the old one's.
class StillScreen final : public Screen {
 public:
  using Screen::Screen;
  ScreenId Id() const override { return ScreenId::CardReader; }
  void Enter() override {}
};

class ShellFixture : public ::testing::Test {
 public:
  static constexpr int64_t FRAME_MS = 1000 / Runtime::FRAME_RATE;

 protected:
  ShellFixture() {
    m_Dir = std::filesystem::temp_directory_path() / ("tirvo-shell-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(m_Dir);
  }
  ~ShellFixture() override {
    shell.reset();
    recording.reset();
    sqlite.reset();
    std::error_code ec;
    std::filesystem::remove_all(m_Dir, ec);
  }

  std::filesystem::path DatabasePath() const { return m_Dir / "tirvo.db"; }

  // Opens the stores (if not open) and builds the shell; nothing has ticked yet.
  void Create() {
    if (!sqlite) {
      sqlite = std::make_unique<desktop::SqliteStore>(DatabasePath());
      recording = std::make_unique<RecordingStore>(*sqlite);
    }
    shell = std::make_unique<AppShell>(
        AppServices{*recording, sound, webOverride ? *webOverride : web, clipboard, signIn, games, random, qrOverride ? *qrOverride : qr, cameraRoll,
                    cameraOverride ? cameraOverride : &camera, levelPageAddress}, PlugGameParts);
  }

  // Writes a field straight into the database before the shell starts.
  void Prefill(const std::string& store, const std::string& field, const std::string& value) {
    if (!sqlite) {
      sqlite = std::make_unique<desktop::SqliteStore>(DatabasePath());
      recording = std::make_unique<RecordingStore>(*sqlite);
    }
    ASSERT_TRUE(sqlite->Write(store, field, value));
  }

  std::optional<std::string> Stored(const std::string& store, const std::string& field) {
    return sqlite->Read(store, field);
  }

  // Ticks like a 30 Hz display until `ms` more have passed.
  void Advance(int64_t ms) {
    const int64_t end = now + ms;
    while (now < end) {
      now = std::min(end, now + FRAME_MS);
      shell->tick(now);
    }
  }

  // Builds the shell and runs start-up until the main menu shows (fails the test if it never does).
  void StartToMenu() {
    if (!shell) Create();
    for (int i = 0; i < 400 && shell->CurrentScreen() == ScreenId::Startup; ++i) Advance(FRAME_MS);
    ASSERT_EQ(shell->CurrentScreen(), ScreenId::MainMenu);
  }

  // Closes the shell and the database and opens both again, as a new run of the program would.
  void Restart() {
    shell.reset();
    recording.reset();
    sqlite.reset();
    sound = QuietSoundDevice();
    Create();
  }

  void Tap(double x, double y) {
    shell->PointerDown(x, y);
    shell->PointerUp(x, y);
  }

  // Taps the middle of the named control, wherever it is in the tree.
  void TapNamed(const std::string& name) {
    DisplayObjectPtr object = Find(name);
    ASSERT_TRUE(object) << "no control named " << name;
    const Rect b = object->LocalBounds();
    const Point p = object->LocalToStage({b.x + b.width / 2, b.y + b.height / 2});
    Tap(p.x, p.y);
  }

  DisplayObjectPtr Find(const std::string& name) { return shell->GetRuntime().GetStage().FindChild(name); }

  // Leaving tests: with the music off (so no fade of the shell's own is under way) and the card
  // reader replaced by a screen that starts nothing, LeaveAndCheck leaves whatever shows and checks
  // that nothing of it runs afterwards: no tween, timer or frame listener is left, no sound plays,
  // no screen comes, the shared stage stays as it was left, empty, with its indicators off.
  void PrepareLeaving() {
    shell->sndSituation = "false";
    shell->SetScreenFactory(ScreenId::CardReader, [](AppShell& s) { return std::make_unique<StillScreen>(s); });
    shell->MoveTo(ScreenId::CardReader);
    Advance(FRAME_MS);
    m_StillListeners = shell->GetRuntime().FrameListenerCount();
  }
  void LeaveAndCheck(const std::string& when) {
    SCOPED_TRACE(when);
    shell->MoveTo(ScreenId::CardReader);
    Runtime& rt = shell->GetRuntime();
    const size_t effects = Effects();
    const double stageAlpha = shell->sw->View()->Alpha();
    const double menuX = shell->menuEntryX, listX = shell->levelMenuEntryX;
    Advance(6000);
    EXPECT_EQ(shell->CurrentScreen(), ScreenId::CardReader);
    EXPECT_EQ(rt.TweenCount(), 0u) << "tweens";
    EXPECT_EQ(rt.TimerCount(), 0u) << "timers";
    EXPECT_EQ(rt.FrameListenerCount(), m_StillListeners);
    EXPECT_EQ(Effects(), effects) << "effects";
    EXPECT_EQ(shell->sw->View()->Alpha(), stageAlpha);
    EXPECT_FALSE(shell->sw->m_Layer_Root && shell->sw->m_Layer_Root->Parent()) << "a level is on the stage";
    EXPECT_FALSE(shell->sw->FrameLoopRunning());
    for (int k = 1; k <= 6; ++k) EXPECT_FALSE(shell->Slot().IndicatorOnScreen(k)) << k;
    EXPECT_EQ(shell->OverlayLayer().NumChildren(), 0);
    EXPECT_EQ(shell->menuEntryX, menuX);
    EXPECT_EQ(shell->levelMenuEntryX, listX);
  }

  void Back() { shell->KeyDown(AppKey::Back); }

  // The sounds of one kind played so far.
  std::vector<QuietSoundDevice::PlayRecord> Played(SoundId id) const {
    std::vector<QuietSoundDevice::PlayRecord> out;
    for (const auto& r : sound.Log())
      if (r.id == id) out.push_back(r);
    return out;
  }
  // Sounds played so far other than the music (whose loop the shell restarts by itself).
  size_t Effects() const {
    size_t n = 0;
    for (const auto& r : sound.Log()) n += r.id != SoundId::Music;
    return n;
  }
  double MusicVolume() const { return sound.Volume(shell->sndChannel); }

  std::filesystem::path m_Dir;
  std::unique_ptr<desktop::SqliteStore> sqlite;
  std::unique_ptr<RecordingStore> recording;
  QuietSoundDevice sound;
  OfflineWebService web;
  // A test that needs answers of its own (a probe that succeeds, a real server) sets this first.
  WebService* webOverride = nullptr;
  std::function<std::string(const std::string&)> levelPageAddress;  // set before Create: a web page's
  MemoryClipboard clipboard;
  ScriptedQrCodec qr;
  MemoryCameraRoll cameraRoll;
  ScriptedCamera camera;
  // Tests of the real readers and cameras set these before Create.
  QrCodec* qrOverride = nullptr;
  Camera* cameraOverride = nullptr;
  ScriptedSignIn signIn;
  RecordingGames games;
  FixedRandom random;
  std::unique_ptr<AppShell> shell;
  int64_t now = 0;

 private:
  size_t m_StillListeners = 0;
};

}  // namespace tirvo::testing
