// TextField: measured once per change, drawn line by line with the style's alignment.
#include "platform/TextField.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

namespace tirvo {

namespace {

// Room either side of an input box for a caret at its very edge.
constexpr double CARET_ROOM = 2;

// Splitting keeps empty pieces, so the result holds one entry more than there are breaks: "a\n"
// gives "a" and "", and an empty text gives one empty line. ContentBounds and DrawContent count
// '\n' plus one for their heights and rely on the same number.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    const size_t nl = text.find('\n', start);
    lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

// The x of the caret place at `byte` (the nearest place before it when it falls between).
double CaretX(const std::vector<CaretPlace>& places, size_t byte) {
  double x = 0;
  for (const CaretPlace& p : places) {
    // Stopping early needs the places in byte order; their x may fall as the bytes rise in
    // right-to-left text.
    if (p.byte > byte) break;
    x = p.x;
  }
  return x;
}

}  // namespace

// m_Caret is declared before m_Text, so it reads the length before the string is moved away.
// Swapping the two members would break that.
TextField::TextField(std::string text, TextStyle style, double width)
    : m_Caret(text.size()), m_Text(std::move(text)), m_Style(std::move(style)), m_Width(std::max(0.0, width)) {}

void TextField::SetText(std::string text) {
  // Setting the same text again leaves the caret where it stands instead of sending it to the end.
  if (text == m_Text) return;
  m_Text = std::move(text);
  m_Caret = m_Text.size();
  m_Measured = false;
  m_DrawnStart.reset();
  Invalidate();
}

void TextField::SetCaret(size_t bytes) {
  // Past the end counts as the end. An offset inside a UTF-8 character backs up over the
  // continuation bytes (10xxxxxx) to its first byte: in "é", two bytes long, 1 becomes 0.
  bytes = std::min(bytes, m_Text.size());
  while (bytes > 0 && bytes < m_Text.size() && (static_cast<unsigned char>(m_Text[bytes]) & 0xC0) == 0x80) --bytes;
  if (bytes == m_Caret) return;
  m_Caret = bytes;
  m_DrawnStart.reset();
  Invalidate();
}

void TextField::SetStyle(const TextStyle& style) {
  m_Style = style;
  m_Measured = false;
  m_DrawnStart.reset();
  Invalidate();
}

void TextField::SetBoxWidth(double width) {
  // The measurements stay valid here, since they depend on the text and style but not on the box.
  m_Width = std::max(0.0, width);
  m_DrawnStart.reset();
  Invalidate();
}

void TextField::SetFocused(bool focused) {
  if (focused == m_Focused) return;
  m_Focused = focused;
  m_DrawnStart.reset();
  Invalidate();  // the caret, and the scroll
}

double TextField::TextWidth() const {
  Measure();
  return m_TextWidth;
}

void TextField::Measure() const {
  // Whatever changes m_Text or m_Style has to clear m_Measured, or the old widths and heights stay
  // in use.
  if (m_Measured) return;
  const FontMetrics f = Canvas::MeasureFont(m_Style);
  m_Ascent = f.ascent;
  m_LineHeight = std::max(f.height, f.ascent + f.descent);
  m_TextWidth = 0;
  for (const std::string& line : Lines(m_Text)) m_TextWidth = std::max(m_TextWidth, Canvas::MeasureText(line, m_Style));
  m_Measured = true;
}

Rect TextField::ContentBounds() const {
  if (m_Text.empty() && m_Width <= 0 && !m_Editable) return {};
  Measure();
  const double width = m_Width > 0 ? m_Width : m_TextWidth;
  const auto lines = static_cast<double>(std::count(m_Text.begin(), m_Text.end(), '\n') + 1);
  // The same rectangle DrawContent clips to, so neither a long text nor the caret needs a further
  // margin.
  if (KeepsToBox()) return {-CARET_ROOM, 0, width + 2 * CARET_ROOM, lines * m_LineHeight};
  // Glyphs may reach a little past their advance (and past a too narrow box); the margin keeps
  // them inside the area that is repainted when the text changes.
  const double margin = m_Style.size * 0.25;
  // A text wider than its box hangs out on the side its alignment leaves free. With a box of 100
  // and a text of 140, centred gives left -20 and right 120, right-aligned gives -40 and 100.
  const double left = std::min(0.0, m_Width > 0 && m_Style.align == TextAlign::Centre ? (m_Width - m_TextWidth) / 2
                                    : m_Width > 0 && m_Style.align == TextAlign::Right  ? m_Width - m_TextWidth
                                                                                        : 0.0);
  const double right = std::max(width, left + m_TextWidth);
  return {left - margin, -margin, right - left + 2 * margin, lines * m_LineHeight + 2 * margin};
}

double TextField::LineStart(double advance, double caretX) const {
  const double width = m_Width > 0 ? m_Width : m_TextWidth;
  if (KeepsToBox() && advance > width) {
    // Scroll as little as keeps the caret in view; without the focus the start shows.
    if (!m_Focused) {
      m_Scroll = 0;
    } else {
      // Starts from the scroll of the call before, so the text moves only when the caret would
      // leave the box. With width 100, advance 150, caret at 130 and scroll 0, the scroll becomes
      // 32 and the caret shows at 98.
      m_Scroll = std::clamp(m_Scroll, caretX - width + CARET_ROOM, caretX);
      // Then no gap opens before the text, and after it no more than the caret's room.
      m_Scroll = std::clamp(m_Scroll, 0.0, advance - width + CARET_ROOM);
    }
    return -m_Scroll;
  }
  m_Scroll = 0;
  return m_Style.align == TextAlign::Centre ? (width - advance) / 2 : m_Style.align == TextAlign::Right ? width - advance : 0;
}

size_t TextField::CaretAt(double x) const {
  const std::string line = m_Text.substr(0, m_Text.find('\n'));
  const std::vector<CaretPlace> places = Canvas::MeasureCarets(line, m_Style);
  // The start as last drawn matches what the user sees. Every setter that could move the line
  // clears it, and then LineStart works it out afresh.
  const double target =
      x - (m_DrawnStart ? *m_DrawnStart : LineStart(Canvas::MeasureText(line, m_Style), CaretX(places, m_Caret)));
  // Nearest by distance, not by order: in a right-to-left name the first place is on the right.
  size_t best = 0;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (const CaretPlace& p : places) {
    // Strictly less, so of two places equally near the earlier one in the list wins.
    if (std::abs(p.x - target) < bestDistance) {
      bestDistance = std::abs(p.x - target);
      best = p.byte;
    }
  }
  return best;
}

void TextField::DrawContent(Canvas& canvas, const Matrix& toTarget, double alpha, bool) const {
  // Cleared first so that the first line of this pass sets it again; an early return leaves it
  // empty for CaretAt to handle.
  m_DrawnStart.reset();
  if (m_Text.empty() && !m_Focused) return;
  Measure();
  TextStyle style = m_Style;
  // Scales only the alpha byte, rounding to nearest: 255 at half alpha gives 128.
  const uint32_t a = static_cast<uint32_t>((style.colour >> 24) * std::clamp(alpha, 0.0, 1.0) + 0.5);
  style.colour = (style.colour & 0x00FFFFFF) | (a << 24);
  const double width = m_Width > 0 ? m_Width : m_TextWidth;
  const double anchor = style.align == TextAlign::Centre ? width / 2 : style.align == TextAlign::Right ? width : 0;
  canvas.Save();
  canvas.Transform(toTarget);
  if (KeepsToBox()) {
    const auto lines = static_cast<double>(std::count(m_Text.begin(), m_Text.end(), '\n') + 1);
    canvas.Rectangle(-CARET_ROOM, 0, m_Width + 2 * CARET_ROOM, lines * m_LineHeight);
    canvas.Clip();
  }
  double baseline = m_Ascent;
  size_t lineBegin = 0;
  for (const std::string& line : Lines(m_Text)) {
    // Both ends count, yet no two lines claim the caret, because the break lies between them: in
    // "ab\ncd" the first line takes 0 to 2 and the second 3 to 5.
    const bool caretHere = m_Focused && m_Caret >= lineBegin && m_Caret <= lineBegin + line.size();
    const double advance = KeepsToBox() ? canvas.TextAdvance(line, m_Style) : 0;
    const bool keepsToBox = KeepsToBox() && advance > width;
    const double caretX = caretHere ? CaretX(canvas.CaretPlaces(line, m_Style), m_Caret - lineBegin) : 0;
    double left;
    if (keepsToBox) {
      TextStyle scrolled = style;
      // LineStart returns a left edge, so the style's own alignment must not shift the line a
      // second time.
      scrolled.align = TextAlign::Left;
      left = LineStart(advance, caretX);
      canvas.Text(line, left, baseline, scrolled);
    } else {
      const double drawn = canvas.Text(line, anchor, baseline, style);
      // Works back from the anchor to the left edge, which the caret and CaretAt measure from.
      left = style.align == TextAlign::Centre ? anchor - drawn / 2 : style.align == TextAlign::Right ? anchor - drawn : anchor;
    }
    if (!m_DrawnStart) m_DrawnStart = left;
    if (caretHere) {
      const double caret = left + caretX;
      const double top = baseline - m_Ascent;
      canvas.Line(caret + 0.5, top + m_LineHeight * 0.1, caret + 0.5, top + m_LineHeight * 0.9, style.colour, 1);
    }
    // One more than the line's length, to step over its '\n'.
    lineBegin += line.size() + 1;
    baseline += m_LineHeight;
  }
  canvas.Restore();
}

}  // namespace tirvo
