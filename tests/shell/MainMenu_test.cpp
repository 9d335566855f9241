// Main menu scenarios: the opening, taps on the panel and its buttons, pages, settings, the news flag.
#include <chrono>
#include <thread>

#include "app/GameParts.h"
#include "desktop/CurlWebService.h"
#include "shell/MenuFixture.h"
#include "support/LocalHttpServer.h"

namespace tirvo::testing {
namespace {

using MainMenuTest = MenuFixture;

TEST_F(MainMenuTest, TapsCountOnlyOnceTheLastButtonHasFadedIn) {
  StartToMenu();
  const int64_t entered = now;
  Advance(1500);  // slid in, buttons still fading
  TapNamed("btn5");
  TapNamed("menu");
  Advance(1500);
  EXPECT_FALSE(Menu().PageOpen());
  EXPECT_TRUE(Played(SoundId::Close).empty());
  EXPECT_EQ(shell->CurrentScreen(), ScreenId::MainMenu);

  while (!Menu().MenuTapsLive() && now - entered < 5000) Advance(FRAME_MS);
  EXPECT_NEAR(double(now - entered), double(OPENING_MS), 2.0 * FRAME_MS);
  TapNamed("btn5");
  Advance(1600);
  EXPECT_TRUE(Menu().PageOpen());
  EXPECT_EQ(Played(SoundId::Close).size(), 1u);
}

TEST_F(MainMenuTest, EachButtonAndThePanelLeadToTheirScreen) {
  struct Case {
    const char* tapped;
    ScreenId screen;
  } cases[] = {{"btn3", ScreenId::LevelSelect},
               {"menu", ScreenId::LevelSelect},
               {"btn2", ScreenId::RandomMode},
               {"btn6", ScreenId::EditorMenu}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tapped);
    Fresh();
    OpenMenu();
    if (std::string(c.tapped) == "menu") {
      // The word mark under the cube: on the panel, on none of the five buttons.
      const Point p = Find("menu")->LocalToStage({0, -80});
      Tap(p.x, p.y);
    } else {
      TapNamed(c.tapped);
    }
    Advance(1250);
    EXPECT_EQ(shell->CurrentScreen(), ScreenId::MainMenu) << "still sliding away";
    EXPECT_LT(Find("menu")->X(), 160.0);
    Advance(LEAVING_MS - 1250);
    EXPECT_EQ(shell->CurrentScreen(), c.screen);
  }
}

TEST_F(MainMenuTest, BackKeyLeavesTheAppUnlessAPageIsOpen) {
  OpenMenu();
  OpenPage("btn4");
  Back();
  EXPECT_FALSE(shell->WantsQuit());
  EXPECT_FALSE(Menu().PageOpen());
  EXPECT_FALSE(shell->GPSPageOpen);
  Advance(OPENING_MS);  // the panel reopens
  EXPECT_TRUE(Menu().MenuTapsLive());
  Back();
  EXPECT_TRUE(shell->WantsQuit());
}

TEST_F(MainMenuTest, SettingsReachTheStoreWhenThePageClosesByButtonOrBackKey) {
  for (bool byBackKey : {false, true}) {
    SCOPED_TRACE(byBackKey ? "back key" : "close button");
    Fresh();
    OpenMenu();
    OpenPage("btn5");
    const std::string before = StoredPrefs();
    ASSERT_EQ(before.rfind("true_true_", 0), 0u) << before;
    TapNamed("soundBtn");
    TapNamed("fxBtn");
    EXPECT_EQ(shell->sndSituation, "false");
    EXPECT_EQ(shell->fxSituation, "false");
    EXPECT_EQ(StoredPrefs(), before) << "stored only when the page closes";
    if (byBackKey) Back(); else TapNamed("closeBtn");
    EXPECT_FALSE(shell->WantsQuit());
    EXPECT_EQ(StoredPrefs().rfind("false_false_", 0), 0u) << StoredPrefs();
    Advance(OPENING_MS);
    // Opened again, the toggles show the stored state (look 2 = off), and a tap turns one back on.
    OpenPage("btn5");
    EXPECT_EQ(Find("soundBtn")->Visible(), true);
    EXPECT_EQ(std::dynamic_pointer_cast<Clip>(Find("soundBtn"))->CurrentFrame(), TOGGLE_OFF);
    TapNamed("soundBtn");
    Back();
    EXPECT_EQ(StoredPrefs().rfind("true_false_", 0), 0u) << StoredPrefs();
  }
}

// The menu at rest redraws only the turning emblem: each step's damage lies inside its picture.
TEST_F(MainMenuTest, AtRestOnlyTheEmblemIsRedrawn) {
  OpenMenu();
  Advance(1000);
  shell->TakeDamage();
  DisplayObjectPtr cube = Find("illisionCube");
  ASSERT_TRUE(cube);
  const Rect b = cube->LocalBounds().Transformed(cube->StageMatrix());
  const double scale = shell->Frame().Width() / double(APP_VIEW_W);
  constexpr int MARGIN = 3;  // antialiased edges reach a little past the bounds
  int steps = 0;
  for (int i = 0; i < 60; ++i) {
    Advance(FRAME_MS);
    const IntRect d = shell->TakeDamage().Bounds();
    if (d.Empty()) continue;
    ++steps;
    EXPECT_GE(d.x, b.x * scale - MARGIN);
    EXPECT_GE(d.y, b.y * scale - MARGIN);
    EXPECT_LE(d.x + d.width, (b.x + b.width) * scale + MARGIN);
    EXPECT_LE(d.y + d.height, (b.y + b.height) * scale + MARGIN);
  }
  EXPECT_GT(steps, 20) << "the emblem turns";
}

TEST_F(MainMenuTest, ReducedMotionHoldsTheEmblemStill) {
  Create();
  shell->reducedMotion = true;
  OpenMenu();
  Advance(2000);
  auto cube = std::dynamic_pointer_cast<Clip>(Find("illisionCube"));
  ASSERT_TRUE(cube);
  EXPECT_EQ(cube->CurrentFrame(), 50);
  EXPECT_FALSE(cube->IsPlaying());
  EXPECT_TRUE(Menu().MenuTapsLive()) << "the menu works as ever";
}

TEST_F(MainMenuTest, CubeResumesWhereItStopped) {
  StartToMenu();
  auto cube = [&] { return std::dynamic_pointer_cast<Clip>(Find("illisionCube")); };
  Advance(OPENING_MS - 200);
  EXPECT_EQ(cube()->CurrentFrame(), 50) << "held at frame 50 through the opening";
  Advance(300);
  Advance(1000);
  const int running = cube()->CurrentFrame();
  EXPECT_GT(running, 50);
  TapNamed("btn5");
  const int stopped = cube()->CurrentFrame();
  EXPECT_EQ(shell->illisionCubeFrame, stopped);
  Advance(1600);
  EXPECT_EQ(cube()->CurrentFrame(), stopped) << "still while the page shows";
  TapNamed("closeBtn");
  auto untilLive = [&] {
    for (int i = 0; i < 200 && !Menu().MenuTapsLive(); ++i) Advance(FRAME_MS);
  };
  untilLive();
  EXPECT_TRUE(cube()->IsPlaying());
  EXPECT_LE(cube()->CurrentFrame() - stopped, 1) << "plays on from where it stopped";

  // Out to the level select and back: the new menu's cube starts where this one stopped.
  TapNamed("btn3");
  const int left = shell->illisionCubeFrame;
  Advance(LEAVING_MS);
  ASSERT_EQ(shell->CurrentScreen(), ScreenId::LevelSelect);
  shell->menuEntryX = -400;
  shell->MoveTo(ScreenId::MainMenu);
  EXPECT_EQ(Find("menu")->X(), -400);
  EXPECT_EQ(cube()->CurrentFrame(), left);
  untilLive();
  EXPECT_EQ(Find("menu")->X(), 160);
  EXPECT_LE(cube()->CurrentFrame() - left, 1);
}

// The news flag against a real HTTP server on 127.0.0.1, through the real web service.
class NewsTest : public MainMenuTest {
 protected:
  void StartWith(desktop::CurlWebService& curl, const std::string& probe, const std::string& news) {
    Prefill(AppShell::LEVEL_ID_STORE, AppShell::LEVEL_ID_FIELD, "[]");  // opens the database
    shell = std::make_unique<AppShell>(AppServices{*recording, sound, curl, clipboard, signIn, games, random, qr, cameraRoll}, PlugGameParts);
    shell->probeUrl = probe;
    shell->newsUrl = news;
    StartToMenu();
    // Real requests on real threads: tick until the check has its answer (bounded by real time).
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Menu().NewsChecked() && std::chrono::steady_clock::now() < give_up) {
      Advance(FRAME_MS);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(Menu().NewsChecked());
    Advance(2100);  // the slide would be over: 1 s delay + 1 s
  }
};

TEST_F(NewsTest, OnlyExactlyTrueBringsThePromotionalButton) {
  struct Case {
    const char* name;
    int status;
    const char* body;
    bool shown;
  } cases[] = {{"true", 200, "true", true},
               {"true and a line break", 200, "true\n", false},
               {"false", 200, "false", false},
               {"missing", 404, "true", false},
               {"empty", 200, "", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LocalHttpServer server({{"/", {200, "up"}}, {"/tirvo/news.txt", {c.status, c.body}}});
    std::vector<std::string> opened;
    desktop::CurlWebService curl([&](const std::string& url) { opened.push_back(url); });
    Fresh();
    StartWith(curl, server.Url("/"), server.Url("/tirvo/news.txt"));
    EXPECT_EQ(Find("promoBtn")->Y(), c.shown ? PROMO_SHOWN_Y : PROMO_HIDDEN_Y);
    if (c.shown) {
      shell->promoUrl = "https://example.org/more";
      TapNamed("promoBtn");
      EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/more"});
      // Leaving the menu takes it down again with the panel.
      Advance(OPENING_MS);
      const DisplayObjectPtr promo = Find("promoBtn");
      TapNamed("btn3");
      Advance(LEAVING_MS);
      EXPECT_EQ(shell->CurrentScreen(), ScreenId::LevelSelect);
      EXPECT_EQ(promo->Y(), PROMO_HIDDEN_Y);
    }
    shell.reset();
  }
}

TEST_F(NewsTest, NoServerShowsNothing) {
  // A port nobody listens on: the probe fails, no file is asked for.
  int port;
  { LocalHttpServer gone({}); port = std::stoi(gone.Url("").substr(std::string("http://127.0.0.1:").size())); }
  desktop::CurlWebService curl;
  const std::string base = "http://127.0.0.1:" + std::to_string(port);
  StartWith(curl, base + "/", base + "/tirvo/news.txt");
  EXPECT_EQ(Find("promoBtn")->Y(), PROMO_HIDDEN_Y);
}

}  // namespace
}  // namespace tirvo::testing
