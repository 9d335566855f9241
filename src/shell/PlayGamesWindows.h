// The play services' windows shown over the game: one at a time, closed by their buttons or the back key.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Container.h"
#include "platform/Runtime.h"
#include "platform/Stage.h"
#include "shell/PlayServicesLocal.h"

namespace tirvo {

class PlayGamesWindows final : public PlayWindowPresenter {
 public:
  // Windows go into `layer` (above everything else) and take the back key of the runtime's stage.
  PlayGamesWindows(Container& layer, Runtime& runtime);
  ~PlayGamesWindows() override;
  PlayGamesWindows(const PlayGamesWindows&) = delete;
  PlayGamesWindows& operator=(const PlayGamesWindows&) = delete;

  void ShowSignInWindow(const std::string& displayName, std::function<void(bool)> done) override;
  void ShowAchievementsWindow(const std::vector<AchievementRow>& rows) override;
  void ShowLeaderboardsWindow(const std::string& player, const std::vector<LeaderboardRow>& rows) override;

  // The window showing, or null.
  const ContainerPtr& Current() const { return m_Window; }
  // Closes the window showing as its back key would ("not now" for the sign-in window).
  void Close();

 private:
  void Open(ContainerPtr window, std::function<void(bool)> done);
  // A tap on one of the window's buttons; answered once the window has faded in.
  void Answer(bool accepted);
  void Finish(bool accepted);

  Container& m_Layer;
  Runtime& m_Runtime;
  // Weak: the shell may drop its runtime (and stage) before these windows.
  std::weak_ptr<Stage> m_Stage;
  ContainerPtr m_Window;
  std::function<void(bool)> m_Done;
  ListenerId m_BackKey = 0;
};

}  // namespace tirvo
