// Bidi levels from FriBidi, scripts from HarfBuzz's Unicode data, fonts from the style's set.
#include "platform/TextRuns.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>

#include "platform/FontSet.h"

namespace tirvo {

namespace {

struct Character {
  char32_t code;
  size_t begin;
};

std::vector<Character> Decode(const std::string& s) {
  std::vector<Character> out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t code = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
    for (size_t k = 1; k < len && i + k < s.size(); ++k) code = (code << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back({code, i});
    i += len;
  }
  return out;
}

bool StaysWithBase(hb_unicode_funcs_t* u, char32_t c) {
  const hb_unicode_general_category_t cat = hb_unicode_general_category(u, c);
  return cat == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK || cat == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
         cat == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK || c == 0x200C || c == 0x200D ||
         (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF);
}

bool Neutral(hb_script_t s) { return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN; }

std::vector<FriBidiLevel> BidiLevels(const std::vector<Character>& chars) {
  const auto n = static_cast<FriBidiStrIndex>(chars.size());
  std::vector<FriBidiChar> codes(chars.size());
  for (size_t i = 0; i < chars.size(); ++i) codes[i] = chars[i].code;
  std::vector<FriBidiCharType> types(chars.size());
  std::vector<FriBidiBracketType> brackets(chars.size());
  std::vector<FriBidiLevel> levels(chars.size(), 0);
  fribidi_get_bidi_types(codes.data(), n, types.data());
  fribidi_get_bracket_types(codes.data(), n, types.data(), brackets.data());
  // A line takes its direction from its first strong letter: an Arabic name is a right-to-left line.
  FriBidiParType base = FRIBIDI_PAR_ON;
  if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data()))
    return std::vector<FriBidiLevel>(chars.size(), 0);
  // Spaces at the line's end go back to the line's own direction (the bidi rule L1 leaves to the line).
  const FriBidiLevel baseLevel = FRIBIDI_DIR_TO_LEVEL(base);
  for (size_t i = chars.size(); i > 0 && FRIBIDI_IS_EXPLICIT_OR_BN_OR_WS(types[i - 1]); --i) levels[i - 1] = baseLevel;
  return levels;
}

}  // namespace

std::vector<TextRun> SplitIntoRuns(const std::string& utf8, FontSet& fonts) {
  const std::vector<Character> chars = Decode(utf8);
  if (chars.empty()) return {};
  const std::vector<FriBidiLevel> levels = BidiLevels(chars);
  hb_unicode_funcs_t* u = hb_unicode_funcs_get_default();

  // Spaces, digits and marks take the script around them: the one before, or at the start the first after.
  std::vector<hb_script_t> scripts(chars.size());
  for (size_t i = 0; i < chars.size(); ++i) scripts[i] = hb_unicode_script(u, chars[i].code);
  hb_script_t last = HB_SCRIPT_COMMON;
  for (hb_script_t& s : scripts) s = Neutral(s) ? last : (last = s);
  const auto firstReal = std::find_if(scripts.begin(), scripts.end(), [](hb_script_t s) { return !Neutral(s); });
  if (firstReal != scripts.end()) std::fill(scripts.begin(), firstReal, *firstReal);

  std::vector<TextRun> runs;
  const Font* previous = nullptr;
  for (size_t i = 0; i < chars.size(); ++i) {
    const char32_t c = chars[i].code;
    const Font* font;
    if (previous && StaysWithBase(u, c)) font = previous;
    else if (previous && Neutral(hb_unicode_script(u, c)) && previous->Covers(c)) font = previous;
    else font = fonts.For(c, scripts[i]);
    previous = font;
    const size_t end = i + 1 < chars.size() ? chars[i + 1].begin : utf8.size();
    if (!runs.empty() && runs.back().level == levels[i] && runs.back().script == scripts[i] && runs.back().font == font) {
      runs.back().end = end;
    } else {
      runs.push_back({chars[i].begin, end, levels[i], static_cast<int>(scripts[i]), font});
    }
  }
  return runs;
}

std::vector<TextRun> VisualOrder(std::vector<TextRun> runs) {
  // From the highest level down to the lowest odd one, reverse each stretch at that level or above.
  int highest = 0, lowestOdd = 255;
  for (const TextRun& r : runs) {
    highest = std::max(highest, r.level);
    if (r.level % 2) lowestOdd = std::min(lowestOdd, r.level);
  }
  for (int level = highest; level >= lowestOdd; --level) {
    for (size_t i = 0; i < runs.size();) {
      if (runs[i].level < level) {
        ++i;
        continue;
      }
      size_t j = i;
      while (j < runs.size() && runs[j].level >= level) ++j;
      std::reverse(runs.begin() + static_cast<long>(i), runs.begin() + static_cast<long>(j));
      i = j;
    }
  }
  return runs;
}

}  // namespace tirvo
