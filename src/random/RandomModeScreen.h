// The random mode screen: generated levels on a panel, played on the shared stage, the eye button's
// replay and the score of the levels the player solved alone.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "art/RandomModeArt.h"
#include "platform/RandomSource.h"
#include "platform/Runtime.h"
#include "random/Generator.h"
#include "shell/LevelIntro.h"
#include "shell/Screen.h"

namespace tirvo {

// Hands out the shell's numbers but only so many per generation: a source that never lets a shape
// pass (a constant one, say) ends the generation instead of hanging the game.
class BoundedRandomSource final : public RandomSource {
 public:
  BoundedRandomSource(RandomSource& inner, std::size_t limit) : m_Inner(inner), m_Limit(limit) {}
  double Next() override;
  void Renew() { m_Used = 0; }
  std::size_t Used() const { return m_Used; }

 private:
  RandomSource& m_Inner;
  std::size_t m_Limit;
  std::size_t m_Used = 0;
};

class RandomModeScreen final : public Screen {
 public:
  // Far above what a generation draws from a sound source (about 180 on average, at most about
  // 1 500 over 20 000 seeds); a constant source reaches it in a few tens of milliseconds.
  static constexpr std::size_t DRAWS_PER_GENERATION = 200'000;
  static constexpr double MENU_LEFT_X = -400;  // where the main menu's panel starts from

  explicit RandomModeScreen(AppShell& shell);
  ~RandomModeScreen() override;

  ScreenId Id() const override { return ScreenId::RandomMode; }
  void Enter() override;
  bool OnBack() override;
  void Leave() override;

  void randomLevelCompleted(bool animated);
  void SetEyeBtnVisible(bool visible);
  void HideRandomPlayBtn();

  // The steps and handlers, named as the player's actions.
  void ready2Random();
  void startRandom();
  void createForMe();
  void playRandomLevel();
  void playRandom();
  void showRandomButtons();
  void calculateShortestPath();
  void randomNextStep();
  void showRandomMenu(bool completed);
  void backtoMenu8();
  void quitLevel8();
  void backFromRandom();

  bool levelOpen = false;

  // For tests and tools.
  const RandomModeArt& Art() const { return m_Art; }
  // The accepted level shown on the panel; none before the first or after a failed generation.
  const GeneratedLevel* Level() const { return m_HasLevel ? &m_Level : nullptr; }
  bool InIntro() const { return m_LevelIntro.Running(); }
  bool EyeAnswers() const { return m_EyeAnswers; }
  const std::vector<std::string>& Log() const { return m_Log; }

 private:
  void LeaveLevel();
  void replayStalled();
  void SetMeterVisible(bool visible);
  void Logln(std::string line) { m_Log.push_back(std::move(line)); }

  RandomModeArt m_Art;
  ContainerPtr m_PreviewLayer;
  std::unique_ptr<BoundedRandomSource> m_Source;
  std::unique_ptr<Generator> m_Generator;
  GeneratedLevel m_Level;
  bool m_HasLevel = false;

  bool m_BackActive = false;   // quitBtn8 and the back key answer
  bool m_EyeAnswers = false;   // eyeBtn answers taps
  bool m_Completing = false;   // from the stage's completion call until the panel is back
  bool m_Leaving = false;

  LevelIntro m_LevelIntro;     // from play until the level's controls show
  TweenId m_MeterTween = 0;
  std::vector<std::string> m_Log;
};

}  // namespace tirvo
