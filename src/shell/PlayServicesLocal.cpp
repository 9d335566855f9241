// Local sign-in and games services: a remembered sign-in flag and a table of bests and unlocks as JSON.
#include "shell/PlayServicesLocal.h"

#include <nlohmann/json.hpp>

#include "platform/Config.h"

namespace tirvo {

namespace {

using nlohmann::json;

// A stored value that is not the expected JSON reads as nothing stored.
json ReadJson(KeyValueStore& store, const char* field) {
  const std::optional<std::string> text = store.Read(PLAY_GAMES_STORE, field);
  if (!text) return json::object();
  // With exceptions turned off, malformed text gives a discarded value, which is not an object and
  // so becomes an empty one, as does valid JSON of another kind such as an array.
  json value = json::parse(*text, nullptr, false);
  return value.is_object() ? value : json::object();
}

std::vector<std::string> LeaderboardIds() {
  return {std::string(config::LEADERBOARD_LEVELS_ID), std::string(config::LEADERBOARD_RANDOM_ID)};
}

// Guards both new unlocks and the stored table, so an identifier that is no longer configured is
// dropped on loading.
bool KnownAchievement(const std::string& id) {
  for (int k = 1; k <= ACHIEVEMENT_COUNT; ++k)
    if (AchievementId(k) == id) return true;
  return false;
}

bool KnownLeaderboard(const std::string& id) {
  for (const std::string& known : LeaderboardIds())
    if (known == id) return true;
  return false;
}

// The parser keeps non-negative integers as unsigned, so those are checked against the signed
// limit first: 9223372036854775808 is one too large and is refused, where a conversion would
// change its value. Negative integers pass the second test; fractions such as 2.5 fail it.
bool FitsInt64(const json& value) {
  if (value.is_number_unsigned()) return value.get<uint64_t>() <= uint64_t(INT64_MAX);
  return value.is_number_integer();
}

// Entries of an object whose key passes `known` and whose value is an integer.
std::map<std::string, int64_t> ReadTable(const json& object, bool (*known)(const std::string&)) {
  std::map<std::string, int64_t> out;
  // The stored member may be of any kind, for example a number under "best"; that reads as an
  // empty table.
  if (!object.is_object()) return out;
  for (auto it = object.begin(); it != object.end(); ++it)
    if (known(it.key()) && FitsInt64(it.value())) out[it.key()] = it.value().get<int64_t>();
  return out;
}

}  // namespace

// k = 1 ends in "10" and k = 10 in "100". The range is not checked here, so callers keep k within
// 1 to ACHIEVEMENT_COUNT.
std::string AchievementId(int k) { return std::string(config::ACHIEVEMENT_ID_PREFIX) + std::to_string(10 * k); }

// --- sign-in ---------------------------------------------------------------------------------

LocalSignInService::LocalSignInService(KeyValueStore& store, std::string displayName)
    : m_Store(store), m_Name(std::move(displayName)) {}

// Only the first call reads the store and queues an event, so there is one silent result however
// often this is called. The event waits in m_Events until TakeEvents collects it.
void LocalSignInService::Initialise(const SignInOptions&) {
  if (m_Initialised) return;
  m_Initialised = true;
  const json account = ReadJson(m_Store, PLAY_ACCOUNT_FIELD);
  // The order of the tests matters: the member must exist and be a boolean before it is read,
  // since get<bool> throws on another type. Anything unexpected counts as signed out.
  m_SignedIn = account.contains("signedIn") && account["signedIn"].is_boolean() && account["signedIn"].get<bool>();
  if (m_SignedIn)
    m_Events.push_back({SignInEventKind::SilentSignInSuccess, PlayAccount{m_Name}});
  else
    m_Events.push_back({SignInEventKind::SilentSignInFailure, std::nullopt});
}

std::optional<PlayAccount> LocalSignInService::CurrentAccount() const {
  if (!m_Initialised || !m_SignedIn) return std::nullopt;
  return PlayAccount{m_Name};
}

// Results are queued, not returned. A player already signed in gets a success without a window,
// even if no presenter is left; otherwise a service not initialised, or one without a presenter,
// queues a failure.
void LocalSignInService::SignIn() {
  // Holding the locked pointer for the whole call keeps the presenter alive from the checks to the
  // showing of the window.
  const std::shared_ptr<PlayWindowPresenter> presenter = m_Presenter.lock();
  // A window that went away with its presenter never answers; it no longer counts as open.
  if (m_WindowOpen && presenter) return;
  m_WindowOpen = false;
  if (m_SignedIn) {
    m_Events.push_back({SignInEventKind::SignInSuccess, PlayAccount{m_Name}});
    return;
  }
  if (!m_Initialised || !presenter) {
    m_Events.push_back({SignInEventKind::SignInFailure, std::nullopt});
    return;
  }
  // Set before the window is shown, because the answer clears it; set afterwards, it would stay
  // true if the presenter answered within the call.
  m_WindowOpen = true;
  // The callback holds a plain `this`, so the service has to exist for as long as the window can
  // still answer.
  presenter->ShowSignInWindow(m_Name, [this](bool accepted) {
    m_WindowOpen = false;
    if (!accepted) {
      m_Events.push_back({SignInEventKind::SignInFailure, std::nullopt});
      return;
    }
    m_SignedIn = true;
    Remember(true);
    m_Events.push_back({SignInEventKind::SignInSuccess, PlayAccount{m_Name}});
  });
}

// Signing out while signed out queues a failure and leaves the store untouched.
void LocalSignInService::SignOut() {
  if (!m_SignedIn) {
    m_Events.push_back({SignInEventKind::SignOutFailure, std::nullopt});
    return;
  }
  m_SignedIn = false;
  Remember(false);
  m_Events.push_back({SignInEventKind::SignOutSuccess, std::nullopt});
}

// The swap empties the queue as it hands it over, so each event is delivered once, in the order it
// was queued.
std::vector<SignInEvent> LocalSignInService::TakeEvents() {
  std::vector<SignInEvent> out;
  out.swap(m_Events);
  return out;
}

void LocalSignInService::Remember(bool signedIn) {
  // A failed write only means the next start asks again.
  m_Store.Write(PLAY_GAMES_STORE, PLAY_ACCOUNT_FIELD, json{{"signedIn", signedIn}}.dump());
}

// --- games -----------------------------------------------------------------------------------

LocalGamesService::LocalGamesService(KeyValueStore& store, std::function<int64_t()> clock)
    : m_Store(store), m_Clock(std::move(clock)) {}

void LocalGamesService::Initialise() {
  if (m_Initialised) return;
  m_Initialised = true;
  Load();
}

// ReadJson always gives an object, which value() needs, and a missing table falls back to an empty
// one.
void LocalGamesService::Load() {
  const json table = ReadJson(m_Store, PLAY_TABLE_FIELD);
  m_Best = ReadTable(table.value("best", json::object()), KnownLeaderboard);
  m_Unlocked = ReadTable(table.value("unlocked", json::object()), KnownAchievement);
}

// Both tables share one stored field, so a change to either rewrites the two together.
void LocalGamesService::Save() {
  json best = json::object(), unlocked = json::object();
  for (const auto& [id, score] : m_Best) best[id] = score;
  for (const auto& [id, at] : m_Unlocked) unlocked[id] = at;
  m_Store.Write(PLAY_GAMES_STORE, PLAY_TABLE_FIELD, json{{"best", best}, {"unlocked", unlocked}}.dump());
}

// Only a strictly higher score replaces the best and causes a write: after 120, neither 120 nor 90
// changes anything. The first score is kept whatever its value, even 0 or a negative one.
void LocalGamesService::SubmitScore(const std::string& leaderboard, int64_t score, const std::string&, bool) {
  if (!m_Initialised || !KnownLeaderboard(leaderboard)) return;
  auto it = m_Best.find(leaderboard);
  if (it != m_Best.end() && it->second >= score) return;
  m_Best[leaderboard] = score;
  Save();
}

void LocalGamesService::UnlockAchievement(const std::string& achievement, bool) {
  if (!m_Initialised || !KnownAchievement(achievement) || m_Unlocked.count(achievement)) return;
  // Without a clock the time is 0, which still counts as unlocked, because presence in the map
  // decides that and not the value.
  m_Unlocked[achievement] = m_Clock ? m_Clock() : 0;
  Save();
}

// No value means no score yet, which differs from a best of 0.
std::optional<int64_t> LocalGamesService::Best(const std::string& leaderboard) const {
  auto it = m_Best.find(leaderboard);
  return it == m_Best.end() ? std::nullopt : std::optional<int64_t>(it->second);
}

std::optional<int64_t> LocalGamesService::UnlockedAt(const std::string& achievement) const {
  auto it = m_Unlocked.find(achievement);
  return it == m_Unlocked.end() ? std::nullopt : std::optional<int64_t>(it->second);
}

// Gives a row for every achievement, from 10 to 100 levels; locked ones have no time. Before
// Initialise all of them read as locked.
std::vector<AchievementRow> LocalGamesService::Achievements() const {
  std::vector<AchievementRow> rows;
  for (int k = 1; k <= ACHIEVEMENT_COUNT; ++k)
    rows.push_back({std::to_string(10 * k) + " levels opened", UnlockedAt(AchievementId(k))});
  return rows;
}

// Names the same two identifiers as LeaderboardIds; a leaderboard added there needs a row here to
// be shown.
std::vector<LeaderboardRow> LocalGamesService::Leaderboards() const {
  return {{"levels opened", Best(std::string(config::LEADERBOARD_LEVELS_ID))},
          {"random score", Best(std::string(config::LEADERBOARD_RANDOM_ID))}};
}

// The window gets rows built at this moment, so later unlocks do not alter them. Without a
// presenter the call does nothing.
void LocalGamesService::ShowAchievements() {
  if (auto presenter = m_Presenter.lock()) presenter->ShowAchievementsWindow(Achievements());
}

void LocalGamesService::ShowLeaderboards() {
  if (auto presenter = m_Presenter.lock()) presenter->ShowLeaderboardsWindow(m_Player, Leaderboards());
}

}  // namespace tirvo
