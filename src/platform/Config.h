// Build-time configuration: the level-code key, web addresses and play-service identifiers.
// The desktop backend may override the addresses from the environment (TIRVO_NEWS_URL,
// TIRVO_PROBE_URL, TIRVO_STORE_URL) so tests can point them at a local server.
#pragma once

#include <string_view>

namespace tirvo::config {

// Same in every copy of the game, so codes move between players. Exactly 10 ASCII characters.
inline constexpr std::string_view LEVEL_CODE_KEY = "m0rv3cT1rv";
static_assert(LEVEL_CODE_KEY.size() == 10);

inline constexpr std::string_view LINK_PREFIX = "tirvo://";

// The release, as `tirvo --version` prints it; CMake reads it from here for the package.
inline constexpr std::string_view VERSION = "1.0.0";
// The desktop's name for the app: its .desktop and metainfo files, and the window's class, so
// the desktop groups the window with its launcher. CMake reads it from here too.
inline constexpr std::string_view APP_ID = "org.example.Tirvo";

inline constexpr std::string_view NEWS_SERVER = "https://tirvo.example.org";
inline constexpr std::string_view NEWS_PATH = "/tirvo/news.txt";
inline constexpr std::string_view PROBE_URL = "https://www.example.com/";
inline constexpr std::string_view STORE_PAGE_URL = "https://tirvo.example.org/store";
inline constexpr std::string_view PROMO_PAGE_URL = "https://tirvo.example.org/more";

inline constexpr std::string_view LEADERBOARD_LEVELS_ID = "tirvo.leaderboard.levels";
inline constexpr std::string_view LEADERBOARD_RANDOM_ID = "tirvo.leaderboard.random";
inline constexpr std::string_view ACHIEVEMENT_ID_PREFIX = "tirvo.achievement.levels_";  // + 10, 20, ... 100

}  // namespace tirvo::config
