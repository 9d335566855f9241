// Reading and writing the stores' values; whatever a store hands back is taken apart without throwing.
#include "shell/PlayerPrefs.h"

#include <charconv>
#include <cmath>
#include <set>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "platform/DecimalText.h"

namespace tirvo::prefs {
namespace {

// Cuts at each '_' and keeps empty pieces: "a__b" gives three, and an empty text gives one empty
// piece. The result is therefore never empty, and f[0] can be read without a size check. The
// pieces are views into the text and are valid only as long as it is.
std::vector<std::string_view> Split(std::string_view text) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    const size_t at = text.find('_', start);
    if (at == std::string_view::npos) {
      out.push_back(text.substr(start));
      return out;
    }
    out.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

bool IsFlag(std::string_view s) { return s == "true" || s == "false"; }

// For integers the whole text has to be the number: "12x", an empty text or a value too large for
// T gives none, and from_chars accepts neither leading spaces nor a "+".
template <class T>
std::optional<T> ParseNumber(std::string_view s) {
  if constexpr (std::is_floating_point_v<T>) {
    return ParseDecimal(s);
  } else {
    T value{};
    if (s.empty()) return std::nullopt;
    const char* end = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(s.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
  }
}

// Whole numbers as plain integers ("5", "2000"); anything else in the shortest form that reads
// back to the same value.
std::string FormatNumber(double value) {
  // The 1e15 limit keeps the cast well inside long long and within the range where a double holds
  // whole numbers exactly. NaN and the infinities fail the first test and go to ShortestDecimal.
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
    return std::to_string(static_cast<long long>(value));
  return ShortestDecimal(value);
}

std::string Join(std::vector<std::string_view>::const_iterator begin, std::vector<std::string_view>::const_iterator end) {
  std::string out;
  for (auto it = begin; it != end; ++it) {
    if (it != begin) out += '_';
    out += *it;
  }
  return out;
}

}  // namespace

// A default record comes out as "true_true_5_false_anonymous_false_0".
std::string FormatPlayerPref(const PlayerPrefRecord& r) {
  return r.sndSituation + "_" + r.fxSituation + "_" + FormatNumber(r.rateSituation) + "_false_" +
         r.playerNameForEditor + "_" + r.signInSituation + "_" + std::to_string(r.userRandomScore);
}

namespace {

// Only ever sets `dropped`, never clears it, so the caller must start it at false. An empty text
// returns before touching it.
std::optional<PlayerPrefRecord> ReadPlayerPref(std::string_view text, bool& dropped) {
  if (text.empty()) return std::nullopt;
  PlayerPrefRecord r;
  const std::vector<std::string_view> f = Split(text);
  // Settings are compared as texts later; only a real flag replaces the default.
  if (IsFlag(f[0])) r.sndSituation = std::string(f[0]);
  else dropped = true;
  if (f.size() > 1 && IsFlag(f[1])) r.fxSituation = std::string(f[1]);
  else dropped = true;
  // A rate that parses as NaN or infinity is refused like an unreadable one and leaves the default
  // of 5.
  if (f.size() > 2) {
    if (auto rate = ParseNumber<double>(f[2]); rate && std::isfinite(*rate)) r.rateSituation = *rate;
    else dropped = true;
  }
  if (f.size() < 6) dropped = true;
  // Below five pieces there is no name piece to join from index 4, so the name keeps its default.
  // Exactly five go on: the tail is reported as dropped, but f[4] still becomes the name.
  if (f.size() < 5) return r;
  // Seven fields end in a flag and a number, six end in the flag alone; the name is the rest.
  size_t nameEnd = f.size();
  // "true_true_5_false_my_name_true_12" splits into eight pieces. The last two are a flag and a
  // number, so nameEnd is 6, and pieces 4 and 5 join back to "my_name".
  if (f.size() >= 7 && IsFlag(f[f.size() - 2]) && ParseNumber<int>(f.back())) {
    r.signInSituation = std::string(f[f.size() - 2]);
    r.userRandomScore = *ParseNumber<int>(f.back());
    nameEnd = f.size() - 2;
  } else if (f.size() >= 6 && IsFlag(f.back())) {
    r.signInSituation = std::string(f.back());
    nameEnd = f.size() - 1;
  } else {
    // With an unknown tail nothing is cut off: every piece from index 4 on becomes the name, and
    // the sign-in flag and score keep their defaults.
    dropped = true;
  }
  // nameEnd is at least 5 on every path here (7 - 2, 6 - 1, or five pieces), so the range holds at
  // least one piece. An empty name piece gives an empty name, not "anonymous".
  r.playerNameForEditor = Join(f.begin() + 4, f.begin() + static_cast<long>(nameEnd));
  return r;
}

}  // namespace

std::optional<PlayerPrefRecord> ParsePlayerPref(std::string_view text, bool* lossy) {
  bool dropped = false;
  std::optional<PlayerPrefRecord> r = ReadPlayerPref(text, dropped);
  if (lossy) *lossy = dropped;
  return r;
}

std::string FormatScoreList(const std::vector<double>& scores) {
  nlohmann::json list = nlohmann::json::array();
  for (double v : scores) {
    // Whole values go in as integers, so 1.0 and 0.0 are written as [1,0] and not [1.0,0.0]. The
    // library writes NaN and infinities as null.
    if (v == std::floor(v) && std::isfinite(v)) list.push_back(static_cast<long long>(v));
    else list.push_back(v);
  }
  return list.dump();
}

std::optional<std::vector<double>> ParseScoreList(std::string_view text, bool* repaired, bool* lossy) {
  // With exceptions turned off, a syntax error gives a discarded value, which is not an array and
  // so ends in none on the next line.
  const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
  if (!list.is_array()) return std::nullopt;
  // Three entries set only `changed`, since the rest is padding; 200 entries set both, since the
  // last 20 are lost.
  bool changed = list.size() != SCORE_ENTRIES;
  bool dropped = list.size() > SCORE_ENTRIES;
  std::vector<double> out(SCORE_ENTRIES, 0.0);
  const size_t n = std::min<size_t>(list.size(), SCORE_ENTRIES);
  for (size_t i = 0; i < n; ++i) {
    const nlohmann::json& e = list[i];
    // The type is tested first because get<double> throws on a string or null. A 2, a "1" or a
    // true leaves the 0 already in place and sets both flags.
    if (e.is_number() && e.get<double>() == 1.0) out[i] = 1.0;
    else if (!(e.is_number() && e.get<double>() == 0.0)) changed = dropped = true;
  }
  if (repaired) *repaired = changed;
  if (lossy) *lossy = dropped;
  return out;
}

std::string FormatLevelIdList(const std::vector<std::string>& ids) {
  nlohmann::json list = nlohmann::json::array();
  for (const std::string& id : ids) list.push_back(id);
  // Codes are plain ASCII; anything else is written with replacement rather than throwing.
  return list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<std::vector<std::string>> ParseLevelIdList(std::string_view text, bool* lossy) {
  const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
  if (!list.is_array()) return std::nullopt;
  std::vector<std::string> out;
  // ["A",5,"B"] yields two ids out of three entries, and that difference in count is what `lossy`
  // reports.
  for (const nlohmann::json& e : list)
    if (e.is_string()) out.push_back(e.get<std::string>());
  if (lossy) *lossy = out.size() != list.size();
  return out;
}

std::vector<double> MergeScoreLists(const std::vector<double>& a, const std::vector<double>& b) {
  // Starting from the longer list keeps every index of the shorter one in range: [1,0,0] and [0,1]
  // give [1,1,0].
  std::vector<double> out = a.size() >= b.size() ? a : b;
  const std::vector<double>& other = a.size() >= b.size() ? b : a;
  for (size_t i = 0; i < other.size(); ++i)
    if (other[i] == 1.0) out[i] = 1.0;
  return out;
}

std::vector<std::string> MergeLevelIdLists(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::vector<std::string> out = a;
  // Seeded with the first list, the set also catches repeats within the second: {A,B} and {B,C,C}
  // give {A,B,C}. Repeats already in the first list stay.
  std::set<std::string> seen(a.begin(), a.end());
  for (const std::string& id : b)
    if (seen.insert(id).second) out.push_back(id);
  return out;
}

}  // namespace tirvo::prefs
