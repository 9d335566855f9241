// The campaign game screen: the level badge and its intro, play on the shared stage, solved levels
// recorded and followed by the next one, quitting back to the list.
#pragma once

#include <optional>
#include <string>

#include "art/CampaignArt.h"
#include "shell/LevelIntro.h"
#include "shell/Screen.h"

namespace tirvo {

class CampaignScreen final : public Screen {
 public:
  static constexpr double BADGE_X = 160;
  static constexpr double BADGE_TOP_Y = 43;
  static constexpr double LEFT_X = -400;

  explicit CampaignScreen(AppShell& shell);
  ~CampaignScreen() override;

  ScreenId Id() const override { return ScreenId::Campaign; }
  void Enter() override;
  bool OnBack() override;
  void Leave() override;

  void setupLevel(bool start);
  void animationFinished();
  void showButtons();
  void writeCreatorName(const std::optional<std::string>& creator);
  void levelCompleted();
  void updateLevelScore();
  void loadNewLevel();
  void quitLevel();
  void backToLevelMenu();

  const CampaignArt& Art() const { return m_Art; }
  // The tutorial card showing, if any.
  const ClipPtr& Tutorial() const { return m_Tutorial; }
  // Whether the quit button and the back key quit the level now.
  bool QuitLive() const { return m_QuitLive; }
  const LevelIntro& Intro() const { return m_Intro; }

 private:
  void RemoveTutorial();
  void FadeMusicIfActive(double target, double seconds);

  CampaignArt m_Art;
  LevelIntro m_Intro;
  ClipPtr m_Tutorial;
  bool m_QuitLive = false;
};

}  // namespace tirvo
