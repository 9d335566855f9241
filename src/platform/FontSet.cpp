// Fonts found through fontconfig, opened once for HarfBuzz (from the file) and cairo (from
// fontconfig's pattern, so hinting and antialiasing follow the system's settings as before).
#include "platform/FontSet.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <hb.h>

#include <map>
#include <memory>

namespace tirvo {

namespace {

constexpr const char* FALLBACK_FAMILY = "DejaVu Sans";

const FcChar8* Fc(const std::string& s) { return reinterpret_cast<const FcChar8*>(s.c_str()); }

FcPattern* Query(const std::string& family, bool bold) {
  FcPattern* pat = FcPatternCreate();
  FcPatternAddString(pat, FC_FAMILY, Fc(family));
  FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_MEDIUM);
  FcPatternAddInteger(pat, FC_SLANT, FC_SLANT_ROMAN);
  return pat;
}

// fontconfig's answer to a query (which it takes), as cairo's own font lookup asks it.
FcPattern* Match(FcPattern* query) {
  FcConfigSubstitute(nullptr, query, FcMatchPattern);
  FcDefaultSubstitute(query);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, query, &result);
  FcPatternDestroy(query);
  return match;
}

// fontconfig always answers with some font, so ask whether the answer really is the family asked
// for; if not, the house fallback is used instead of whatever fontconfig would substitute.
std::string ResolveFamily(const std::string& family) {
  if (!FcInit()) return FALLBACK_FAMILY;
  FcPattern* match = Match(Query(family, false));
  std::string chosen = FALLBACK_FAMILY;
  FcChar8* got = nullptr;
  if (match && FcPatternGetString(match, FC_FAMILY, 0, &got) == FcResultMatch && got &&
      FcStrCmpIgnoreCase(got, Fc(family)) == 0)
    chosen = family;
  if (match) FcPatternDestroy(match);
  return chosen;
}

// Opens a matched font (taking the pattern), or null when its file cannot be read; keyed by file
// and index so every style and fallback shares one copy.
const Font* Open(FcPattern* match) {
  // Kept for the program's life, never torn down (fonts may be drawn until the very end).
  static auto& opened = *new std::map<std::pair<std::string, int>, std::unique_ptr<Font>>;
  FcChar8* file = nullptr;
  int index = 0;
  if (!match || FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch || !file) {
    if (match) FcPatternDestroy(match);
    return nullptr;
  }
  FcPatternGetInteger(match, FC_INDEX, 0, &index);
  const std::pair<std::string, int> key{reinterpret_cast<const char*>(file), index};
  if (auto it = opened.find(key); it != opened.end()) {
    FcPatternDestroy(match);
    return it->second.get();
  }
  hb_blob_t* blob = hb_blob_create_from_file_or_fail(key.first.c_str());
  cairo_font_face_t* face = blob ? cairo_ft_font_face_create_for_pattern(match) : nullptr;
  if (!blob || cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
    if (face) cairo_font_face_destroy(face);
    hb_blob_destroy(blob);
    FcPatternDestroy(match);
    opened.emplace(key, nullptr);
    return nullptr;
  }
  auto font = std::make_unique<Font>();
  hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(index));
  hb_blob_destroy(blob);
  font->shaper = hb_font_create(hbFace);
  font->unitsPerEm = hb_face_get_upem(hbFace);
  hb_face_destroy(hbFace);
  font->face = face;
  font->pattern = match;
  FcCharSet* coverage = nullptr;
  if (FcPatternGetCharSet(match, FC_CHARSET, 0, &coverage) == FcResultMatch) font->coverage = coverage;
  FcChar8* family = nullptr;
  if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch && family)
    font->family = reinterpret_cast<const char*>(family);
  return opened.emplace(key, std::move(font)).first->second.get();
}

}  // namespace

bool Font::Covers(char32_t c) const { return coverage && FcCharSetHasChar(coverage, c); }

FontSet& FontSet::For(const std::string& family, bool bold) {
  static auto& sets = *new std::map<std::pair<std::string, bool>, std::unique_ptr<FontSet>>;
  auto& slot = sets[{family, bold}];
  if (!slot) slot.reset(new FontSet(family, bold));
  return *slot;
}

FontSet::FontSet(const std::string& family, bool bold) : m_Family(ResolveFamily(family)), m_Bold(bold) {
  if (FcInit()) m_Primary = Open(Match(Query(m_Family, bold)));
}

const Font* FontSet::For(char32_t c, int script) {
  if (!m_Primary || m_Primary->Covers(c)) return m_Primary;
  if (auto it = m_ByScript.find(script); it != m_ByScript.end() && it->second->Covers(c)) return it->second;
  auto it = m_ByCharacter.find(c);
  if (it == m_ByCharacter.end()) it = m_ByCharacter.emplace(c, Fallback(c)).first;
  if (it->second != m_Primary) m_ByScript[script] = it->second;
  return it->second;
}

const Font* FontSet::Fallback(char32_t c) {
  FcPattern* query = Query(m_Family, m_Bold);
  FcCharSet* wanted = FcCharSetCreate();
  FcCharSetAddChar(wanted, c);
  FcPatternAddCharSet(query, FC_CHARSET, wanted);
  FcCharSetDestroy(wanted);
  const Font* font = Open(Match(query));
  return font && font->Covers(c) ? font : m_Primary;
}

}  // namespace tirvo
