// Our own sign-in and games services: the local player's account, results kept in their own store.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/KeyValueStore.h"
#include "platform/PlayServices.h"

namespace tirvo {

inline constexpr const char* PLAY_GAMES_STORE = "tirvoPlayGames";
inline constexpr const char* PLAY_ACCOUNT_FIELD = "account";
inline constexpr const char* PLAY_TABLE_FIELD = "games";
inline constexpr int ACHIEVEMENT_COUNT = 10;

// The configured identifier of achievement k (1..10), the one for 10 * k levels opened.
std::string AchievementId(int k);

struct AchievementRow {
  std::string title;                      // "10 levels opened"
  std::optional<int64_t> unlockedAt;      // seconds since 1970, when unlocked
};

struct LeaderboardRow {
  std::string title;                      // "levels opened", "random score"
  std::optional<int64_t> best;
};

// Where the services' windows appear; the shell supplies it once its display exists.
class PlayWindowPresenter {
 public:
  virtual ~PlayWindowPresenter() = default;
  // `done(true)` when the player signs in, `done(false)` for "not now" or the back key.
  virtual void ShowSignInWindow(const std::string& displayName, std::function<void(bool)> done) = 0;
  virtual void ShowAchievementsWindow(const std::vector<AchievementRow>& rows) = 0;
  virtual void ShowLeaderboardsWindow(const std::string& player, const std::vector<LeaderboardRow>& rows) = 0;
};

class LocalSignInService final : public SignInService {
 public:
  // displayName: the local player's name (may be empty).
  LocalSignInService(KeyValueStore& store, std::string displayName);

  // Weak: the windows go with the shell, the services may outlive it.
  void SetPresenter(std::weak_ptr<PlayWindowPresenter> presenter) { m_Presenter = std::move(presenter); }

  // Remembers whether the player signed in last time; a remembered account signs in silently.
  void Initialise(const SignInOptions& options) override;
  std::optional<PlayAccount> CurrentAccount() const override;
  // Shows the sign-in window (failure at once when nothing can show it, or while it shows).
  void SignIn() override;
  void SignOut() override;
  std::vector<SignInEvent> TakeEvents() override;

 private:
  void Remember(bool signedIn);

  KeyValueStore& m_Store;
  std::string m_Name;
  std::weak_ptr<PlayWindowPresenter> m_Presenter;
  bool m_Initialised = false;
  bool m_SignedIn = false;
  bool m_WindowOpen = false;
  std::vector<SignInEvent> m_Events;
};

class LocalGamesService final : public GamesService {
 public:
  // clock: seconds since 1970, for the time an achievement was unlocked.
  LocalGamesService(KeyValueStore& store, std::function<int64_t()> clock);

  void SetPresenter(std::weak_ptr<PlayWindowPresenter> presenter) { m_Presenter = std::move(presenter); }
  // The player named on the leaderboards window.
  void SetPlayerName(std::string name) { m_Player = std::move(name); }

  // Reads the table; submissions and unlocks before it are dropped, as with a service not connected.
  void Initialise() override;
  // Keeps the best score of each leaderboard; scores of unknown leaderboards are dropped.
  void SubmitScore(const std::string& leaderboard, int64_t score, const std::string& tag, bool flag) override;
  // An achievement is unlocked once; the first time is kept.
  void UnlockAchievement(const std::string& achievement, bool flag) override;
  void ShowAchievements() override;
  void ShowLeaderboards() override;

  bool Initialised() const { return m_Initialised; }
  std::optional<int64_t> Best(const std::string& leaderboard) const;
  std::optional<int64_t> UnlockedAt(const std::string& achievement) const;
  std::vector<AchievementRow> Achievements() const;
  std::vector<LeaderboardRow> Leaderboards() const;

 private:
  void Load();
  void Save();

  KeyValueStore& m_Store;
  std::function<int64_t()> m_Clock;
  std::weak_ptr<PlayWindowPresenter> m_Presenter;
  std::string m_Player;
  bool m_Initialised = false;
  std::map<std::string, int64_t> m_Best;
  std::map<std::string, int64_t> m_Unlocked;
};

}  // namespace tirvo
