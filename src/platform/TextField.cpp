// TextField: measured once per change, drawn line by line with the style's alignment.
#include "platform/TextField.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace tirvo {

namespace {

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

}  // namespace

TextField::TextField(std::string text, TextStyle style, double width)
    : m_Text(std::move(text)), m_Style(std::move(style)), m_Width(std::max(0.0, width)) {}

void TextField::SetText(std::string text) {
  if (text == m_Text) return;
  m_Text = std::move(text);
  m_Measured = false;
  Invalidate();
}

void TextField::SetStyle(const TextStyle& style) {
  m_Style = style;
  m_Measured = false;
  Invalidate();
}

void TextField::SetBoxWidth(double width) {
  m_Width = std::max(0.0, width);
  Invalidate();
}

void TextField::SetFocused(bool focused) {
  if (focused == m_Focused) return;
  m_Focused = focused;
  Invalidate();  // the caret
}

double TextField::TextWidth() const {
  Measure();
  return m_TextWidth;
}

void TextField::Measure() const {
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
  // Glyphs may reach a little past their advance (and past a too narrow box); the margin keeps
  // them inside the area that is repainted when the text changes.
  const double margin = m_Style.size * 0.25;
  const double left = std::min(0.0, m_Width > 0 && m_Style.align == TextAlign::Centre ? (m_Width - m_TextWidth) / 2
                                    : m_Width > 0 && m_Style.align == TextAlign::Right  ? m_Width - m_TextWidth
                                                                                        : 0.0);
  const double right = std::max(width, left + m_TextWidth);
  return {left - margin, -margin, right - left + 2 * margin, lines * m_LineHeight + 2 * margin};
}

void TextField::DrawContent(Canvas& canvas, const Matrix& toTarget, double alpha, bool) const {
  if (m_Text.empty() && !m_Focused) return;
  Measure();
  TextStyle style = m_Style;
  const uint32_t a = static_cast<uint32_t>((style.colour >> 24) * std::clamp(alpha, 0.0, 1.0) + 0.5);
  style.colour = (style.colour & 0x00FFFFFF) | (a << 24);
  const double width = m_Width > 0 ? m_Width : m_TextWidth;
  const double x = style.align == TextAlign::Centre ? width / 2 : style.align == TextAlign::Right ? width : 0;
  canvas.Save();
  canvas.Transform(toTarget);
  double baseline = m_Ascent;
  double end = x;
  for (const std::string& line : Lines(m_Text)) {
    const double advance = canvas.Text(line, x, baseline, style);
    end = style.align == TextAlign::Centre ? x + advance / 2 : style.align == TextAlign::Right ? x : x + advance;
    baseline += m_LineHeight;
  }
  if (m_Focused) {  // a caret after the last character
    const double top = baseline - m_LineHeight;
    canvas.Line(end + 1, top + m_LineHeight * 0.1, end + 1, top + m_LineHeight * 0.9, style.colour, 1);
  }
  canvas.Restore();
}

}  // namespace tirvo
