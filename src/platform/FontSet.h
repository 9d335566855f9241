// The fonts one text style draws with: the family asked for (DejaVu Sans when it is missing)
// and, for each character it lacks, the font fontconfig falls back to. Found once, kept for the
// program's life.
#pragma once

#include <string>
#include <unordered_map>

typedef struct _FcPattern FcPattern;
typedef struct _FcCharSet FcCharSet;
typedef struct _cairo_font_face cairo_font_face_t;
typedef struct hb_font_t hb_font_t;

namespace tirvo {

// One font file as the shaper and cairo both see it, so glyph ids agree.
struct Font {
  FcPattern* pattern = nullptr;  // fontconfig's answer, with the rendering options it chose
  const FcCharSet* coverage = nullptr;
  hb_font_t* shaper = nullptr;  // in font units
  cairo_font_face_t* face = nullptr;
  double unitsPerEm = 1000;
  std::string family;
  bool Covers(char32_t c) const;
};

class FontSet final {
 public:
  static FontSet& For(const std::string& family, bool bold);

  // The style's own font; null only on a machine without any font.
  const Font* Primary() const { return m_Primary; }
  // The font to draw `c` with: the style's own when it has the character, else fontconfig's
  // first choice that has it, else the style's own (which draws its missing-glyph box).
  const Font* For(char32_t c, int script);

 private:
  FontSet(const std::string& family, bool bold);
  const Font* Fallback(char32_t c);

  std::string m_Family;
  bool m_Bold = false;
  const Font* m_Primary = nullptr;
  std::unordered_map<int, const Font*> m_ByScript;  // the last fallback found for a script
  std::unordered_map<char32_t, const Font*> m_ByCharacter;
};

}  // namespace tirvo
