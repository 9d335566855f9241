// Play services with no account to be had: every sign-in fails, scores and unlocks go nowhere.
// For headless runs and benchmarks; the game treats them as a player who never signs in.
#pragma once

#include <vector>

#include "platform/PlayServices.h"

namespace tirvo {

class OfflineSignInService final : public SignInService {
 public:
  void Initialise(const SignInOptions&) override {}
  std::optional<PlayAccount> CurrentAccount() const override { return std::nullopt; }
  void SignIn() override { m_Events.push_back({SignInEventKind::SignInFailure, std::nullopt}); }
  void SignOut() override { m_Events.push_back({SignInEventKind::SignOutFailure, std::nullopt}); }
  std::vector<SignInEvent> TakeEvents() override {
    std::vector<SignInEvent> out;
    out.swap(m_Events);
    return out;
  }

 private:
  std::vector<SignInEvent> m_Events;
};

class OfflineGamesService final : public GamesService {
 public:
  void Initialise() override {}
  void SubmitScore(const std::string&, int64_t, const std::string&, bool) override {}
  void UnlockAchievement(const std::string&, bool) override {}
  void ShowAchievements() override {}
  void ShowLeaderboards() override {}
};

}  // namespace tirvo
