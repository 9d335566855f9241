// Fuzzes the local play services' stored values: no crash, and what is kept reads back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Config.h"
#include "platform/MemoryStore.h"
#include "shell/PlayServicesLocal.h"

using namespace tirvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  MemoryStore store;
  store.Write(PLAY_GAMES_STORE, PLAY_TABLE_FIELD, input);
  store.Write(PLAY_GAMES_STORE, PLAY_ACCOUNT_FIELD, input);

  LocalSignInService signIn(store, input);
  signIn.Initialise({});
  signIn.TakeEvents();

  LocalGamesService games(store, [] { return int64_t(1); });
  games.Initialise();
  const auto achievements = games.Achievements();
  const auto boards = games.Leaderboards();
  // A new best writes the table back; read again it must hold the same entries.
  games.SubmitScore(std::string(config::LEADERBOARD_RANDOM_ID), INT64_MAX, "score", true);
  LocalGamesService again(store, [] { return int64_t(2); });
  again.Initialise();
  const auto achievementsAgain = again.Achievements();
  for (size_t i = 0; i < achievements.size(); ++i)
    if (achievements[i].unlockedAt != achievementsAgain[i].unlockedAt) __builtin_trap();
  if (again.Best(std::string(config::LEADERBOARD_LEVELS_ID)) != boards[0].best) __builtin_trap();
  if (again.Best(std::string(config::LEADERBOARD_RANDOM_ID)) != INT64_MAX) __builtin_trap();
  return 0;
}
