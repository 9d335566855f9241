// The value forms of the three stores: the preference record, the score list and the played-level list.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tirvo::prefs {

inline constexpr int SCORE_ENTRIES = 180;

// The seven "_"-joined fields of the preference record (field 4 is always written "false").
struct PlayerPrefRecord {
  std::string sndSituation = "true";
  std::string fxSituation = "true";
  double rateSituation = 5;
  std::string playerNameForEditor = "anonymous";
  std::string signInSituation = "false";
  int userRandomScore = 0;
  bool operator==(const PlayerPrefRecord&) const = default;
};

// The fields joined by "_", no escaping, no trailing separator.
std::string FormatPlayerPref(const PlayerPrefRecord& record);

// None for an empty text. The name is free text and may itself hold "_": the four leading fields
// and the one or two trailing ones are taken from the ends and the name is whatever lies between,
// so records written with the plain format read back exactly and no escape is needed. A record
// with six fields (no random-mode score) reads a score of 0. Fields that are not what they should
// be keep their defaults; nothing here throws. `lossy` (optional) says whether any field could
// not be read as written (a bad flag or number, fewer than six fields, an unknown tail).
std::optional<PlayerPrefRecord> ParsePlayerPref(std::string_view text, bool* lossy = nullptr);

// A JSON array of SCORE_ENTRIES numbers.
std::string FormatScoreList(const std::vector<double>& scores);

// None when the text is not a JSON array. Otherwise exactly SCORE_ENTRIES entries: an entry that
// is not the number 0 or 1 counts as 0 (not completed), a short list is padded with 0 and a long
// one cut. `repaired` (optional) says whether anything had to be changed; `lossy` (optional)
// whether anything was dropped (an entry not 0 or 1, entries past the last), which padding is not.
std::optional<std::vector<double>> ParseScoreList(std::string_view text, bool* repaired = nullptr, bool* lossy = nullptr);

// A JSON array of strings.
std::string FormatLevelIdList(const std::vector<std::string>& ids);

// None when the text is not a JSON array; entries that are not strings are dropped, which
// `lossy` (optional) reports.
std::optional<std::vector<std::string>> ParseLevelIdList(std::string_view text, bool* lossy = nullptr);

// Progress only grows: the union of two score lists (an entry is 1 when either side's is), and
// of two played-level lists (the first's entries in order, then the second's that it lacks).
std::vector<double> MergeScoreLists(const std::vector<double>& a, const std::vector<double>& b);
std::vector<std::string> MergeLevelIdLists(const std::vector<std::string>& a, const std::vector<std::string>& b);

}  // namespace tirvo::prefs
