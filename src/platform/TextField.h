// A display object showing one or more lines of text in a box whose top-left is the origin.
#pragma once

#include <string>

#include "platform/DisplayObject.h"

namespace tirvo {

class TextField final : public DisplayObject {
 public:
  TextField() = default;
  // A width of 0 makes the box as wide as the longest line; the style's align places each
  // line inside the box.
  explicit TextField(std::string text, TextStyle style = {}, double width = 0);

  const std::string& Text() const { return m_Text; }
  void SetText(std::string text);  // "\n" breaks lines
  const TextStyle& Style() const { return m_Style; }
  void SetStyle(const TextStyle& style);
  double BoxWidth() const { return m_Width; }
  void SetBoxWidth(double width);
  // Width of the longest line as drawn.
  double TextWidth() const;

  // An editable field takes the input focus when pressed and gets typed text from the stage.
  bool Editable() const { return m_Editable; }
  void SetEditable(bool editable) { m_Editable = editable; }
  // Longest text typing may make, in characters; 0 = no limit.
  int MaxChars() const { return m_MaxChars; }
  void SetMaxChars(int chars) { m_MaxChars = chars < 0 ? 0 : chars; }
  bool Focused() const { return m_Focused; }

  Rect ContentBounds() const override;
  void DrawContent(Canvas& canvas, const Matrix& toTarget, double alpha, bool smoothing) const override;

 protected:
  bool AppliesAlpha() const override { return true; }

 private:
  friend class Stage;
  void SetFocused(bool focused);
  void Measure() const;

  bool m_Editable = false;
  int m_MaxChars = 0;
  bool m_Focused = false;

  std::string m_Text;
  TextStyle m_Style;
  double m_Width = 0;
  mutable bool m_Measured = false;
  mutable double m_TextWidth = 0;
  mutable double m_Ascent = 0;
  mutable double m_LineHeight = 0;
};

using TextFieldPtr = std::shared_ptr<TextField>;

}  // namespace tirvo
