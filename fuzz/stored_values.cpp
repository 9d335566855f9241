// Fuzzes the stores' value readers: no crash, and whatever they accept reads the same once written back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "shell/PlayerPrefs.h"

using namespace tirvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);

  // Compares records, not text: the input may be written differently from what FormatPlayerPref
  // produces, as long as the value survives the round trip.
  if (const auto record = prefs::ParsePlayerPref(input)) {
    const auto again = prefs::ParsePlayerPref(prefs::FormatPlayerPref(*record));
    if (!again || !(*again == *record)) __builtin_trap();
  }

  bool repaired = false;
  if (const auto scores = prefs::ParseScoreList(input, &repaired)) {
    if (scores->size() != prefs::SCORE_ENTRIES) __builtin_trap();
    for (double v : *scores)
      if (v != 0.0 && v != 1.0) __builtin_trap();
    // Starts as true so that the parser has to clear it: text the formatter wrote must read back
    // without repair. A refusal traps too, since an empty optional never equals the filled
    // `scores`.
    bool again = true;
    if (prefs::ParseScoreList(prefs::FormatScoreList(*scores), &again) != scores || again) __builtin_trap();
  }

  if (const auto ids = prefs::ParseLevelIdList(input)) {
    // Both sides are optionals, so a list that no longer parses fails here just like one with
    // different ids.
    if (prefs::ParseLevelIdList(prefs::FormatLevelIdList(*ids)) != ids) __builtin_trap();
  }
  return 0;
}
