// The level select screen: the scrolling list of the 120 levels, the unlock rule and the rate prompt.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "art/LevelSelectArt.h"
#include "platform/ScrollView.h"
#include "platform/WebService.h"
#include "shell/Screen.h"

namespace tirvo {

class LevelSelectScreen final : public Screen {
 public:
  static constexpr double LIST_TOP = 115;          // the touch area's and the window's top
  static constexpr double TOUCH_SHORTER = 130;     // the touch area is this much shorter than the screen
  static constexpr double LIST_HEIGHT = 3275;      // scrollable height, whatever the list draws
  static constexpr double ENTRY_SECONDS = 1;
  static constexpr double EXIT_SECONDS = 0.5;
  static constexpr double LEFT_X = -400;
  static constexpr double RIGHT_X = 420;
  static constexpr double RATE_NEVER = 2000;

  explicit LevelSelectScreen(AppShell& shell);
  ~LevelSelectScreen() override;

  ScreenId Id() const override { return ScreenId::LevelSelect; }
  void Enter() override;
  bool OnBack() override;
  void Leave() override;

  // A tap on level button `level` (1..120); it counts only while the list is still and the bar
  // of a drag or glide has gone (a click straight after the wheel counts).
  void selectLevel(int level);
  void levelSelected();
  void gotoGame();
  void backtoHome2();
  void backToMainMenu();
  void showRateMe();
  // button: "yesBtn", "maybeBtn" or "noBtn".
  void closeRateMe(const std::string& button);
  void removeScrll();

  const LevelSelectArt& Art() const { return m_Art; }
  ScrollView* Scroll() const { return m_Scroll.get(); }
  bool RateDialogShown() const { return m_Rate.has_value(); }
  const std::optional<RateDialogArt>& RateDialog() const { return m_Rate; }

 private:
  void SetUpScrollView();
  void StopProbe();
  void OnProbeReport(const WebEvent& event);

  LevelSelectArt m_Art;
  ContainerPtr m_TouchArea;
  std::unique_ptr<ScrollView> m_Scroll;
  std::optional<RateDialogArt> m_Rate;
  int m_Probe = 0;
  bool m_TapsLive = false;
};

}  // namespace tirvo
