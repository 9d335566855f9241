// The play services' own windows drawn in code: sign-in, achievements and leaderboards.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Container.h"

namespace tirvo {

// Each window is a container covering the 320 x 568 view: a veil and a card centred at (160, 284).
// Buttons: the sign-in window has `signInAsBtn` ("sign in as <name>") and `notNowBtn`; the other two
// have `closeWindowBtn`.
ContainerPtr MakeSignInWindowArt(const std::string& displayName);

struct AchievementLine {
  std::string title;
  std::optional<int64_t> unlockedAt;  // seconds since 1970
};
ContainerPtr MakeAchievementsWindowArt(const std::vector<AchievementLine>& lines);

struct LeaderboardLine {
  std::string title;
  std::optional<int64_t> best;
};
ContainerPtr MakeLeaderboardsWindowArt(const std::string& player, const std::vector<LeaderboardLine>& lines);

// "sign in as <name>", the name shortened to fit; "sign in" when the name is empty.
std::string SignInLabel(const std::string& displayName);
// A day as "23 dec 2026" (UTC).
std::string ShortDate(int64_t secondsSince1970);

}  // namespace tirvo
