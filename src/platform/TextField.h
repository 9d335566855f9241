// A display object showing one or more lines of text in a box whose top-left is the origin.
//
// An input field is a TextField with a box width and SetEditable(true). Pressing it (or
// Stage::SetFocus) gives it the input focus: it shows a caret, typed and pasted text goes in
// at the caret, and the backend's editing keys reach it through the shell (Backspace, Delete,
// Left, Right, Home, End, Ctrl+V). While it has the focus the hex keys and digits type text and
// reach no key listener. The screen listens on the field itself:
//   FocusIn / FocusOut  - the focus came or went (pressing elsewhere, SetFocus(nullptr))
//   Change              - typing, erasing or pasting changed Text()
//   Submit              - Enter was pressed in it
// A text longer than the box scrolls inside it so the caret stays in view; nothing is drawn
// outside the box. A screen that leaves drops the focus with its controls (a field off the
// stage holds none).
#pragma once

#include <optional>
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
  // Where typing goes in: a byte offset into Text() on a character boundary. SetText puts it
  // at the end.
  size_t Caret() const { return m_Caret; }
  void SetCaret(size_t bytes);
  // The caret place nearest to x in the box's own coordinates (first line).
  size_t CaretAt(double x) const;

  Rect ContentBounds() const override;
  void DrawContent(Canvas& canvas, const Matrix& toTarget, double alpha, bool smoothing) const override;

 protected:
  bool AppliesAlpha() const override { return true; }

 private:
  friend class Stage;
  void SetFocused(bool focused);
  void Measure() const;
  // An editable field with a box keeps to it: clipped, scrolled to the caret.
  bool KeepsToBox() const { return m_Editable && m_Width > 0; }
  // Left edge of a line's text in box coordinates (alignment and scroll applied), from the
  // line's advance and where the caret stands in it.
  double LineStart(double advance, double caretX) const;

  bool m_Editable = false;
  int m_MaxChars = 0;
  bool m_Focused = false;
  size_t m_Caret = 0;
  mutable double m_Scroll = 0;
  mutable std::optional<double> m_DrawnStart;  // the first line's start as last drawn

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
