// Sign-in and games services (leaderboards, achievements, their own windows) as the game uses them.
// Answers arrive as events on a later tick, on the game's thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tirvo {

struct SignInOptions {
  bool gamesSignIn = true;
  bool requestIdToken = false;
  bool requestProfile = false;
  bool requestEmail = false;
  std::string iosClientId = "noid";
};

struct PlayAccount {
  std::string displayName;  // may be empty
};

enum class SignInEventKind {
  SilentSignInSuccess,
  SilentSignInFailure,
  SignInSuccess,
  SignInFailure,
  SignOutSuccess,
  SignOutFailure
};

struct SignInEvent {
  SignInEventKind kind;
  std::optional<PlayAccount> account;  // with the success events
};

class SignInService {
 public:
  virtual ~SignInService() = default;
  virtual void Initialise(const SignInOptions& options) = 0;
  virtual std::optional<PlayAccount> CurrentAccount() const = 0;
  // Starts the interactive sign-in (the service shows its own window).
  virtual void SignIn() = 0;
  virtual void SignOut() = 0;
  virtual std::vector<SignInEvent> TakeEvents() = 0;
};

class GamesService {
 public:
  virtual ~GamesService() = default;
  virtual void Initialise() = 0;
  virtual void SubmitScore(const std::string& leaderboard, int64_t score, const std::string& tag, bool flag) = 0;
  virtual void UnlockAchievement(const std::string& achievement, bool flag) = 0;
  virtual void ShowAchievements() = 0;
  virtual void ShowLeaderboards() = 0;
};

}  // namespace tirvo
