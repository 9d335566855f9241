// The warning dialog drawn in code: a veil, a soft panel, an exclamation mark, the text, the button.
#include "art/WarningDialogArt.h"

#include "platform/Shape.h"

namespace tirvo {
namespace {

constexpr uint32_t CARD = 0xFFF8F8F7, INK = 0xFF555555, SOFT_INK = 0xFF8A8A8A, RED = 0xFFE8483E;
constexpr uint32_t VEIL = 0x66303030;
constexpr double W = WARNING_DIALOG_W, H = WARNING_DIALOG_H;

void DrawPanel(Canvas& c) {
  // The shadow: a few widening translucent layers, offset downward.
  for (int i = 4; i >= 1; --i) {
    c.RoundedRectangle(-W / 2 - i, -H / 2 - i + 3, W + 2 * i, H + 2 * i, 14 + i);
    c.Fill(0x0C000000);
  }
  c.RoundedRectangle(-W / 2, -H / 2, W, H, 14);
  c.Fill(CARD);
  c.Circle(0, -H / 2 + 30, 14);
  c.Fill(RED);
  c.Line(0, -H / 2 + 22, 0, -H / 2 + 31, 0xFFFFFFFF, 3);
  c.Circle(0, -H / 2 + 37, 1.8);
  c.Fill(0xFFFFFFFF);
  TextStyle text;
  text.size = 13;
  text.colour = INK;
  text.align = TextAlign::Centre;
  c.Text("your progress could not be saved", 0, -H / 2 + 72, text);
  TextStyle small = text;
  small.size = 11;
  small.colour = SOFT_INK;
  c.Text("the game goes on; check the free space", 0, -H / 2 + 92, small);
  c.Text("on this device", 0, -H / 2 + 106, small);
}

void DrawOk(Canvas& c, int frame) {
  const bool pressed = frame == 2;
  c.RoundedRectangle(-60, -17, 120, 34, 17);
  c.Fill(pressed ? 0xFFC93D34 : RED);
  TextStyle label;
  label.size = 14;
  label.colour = 0xFFFFFFFF;
  label.align = TextAlign::Centre;
  c.Text("ok", 0, 5, label);
}

}  // namespace

WarningDialogArt MakeWarningDialogArt() {
  WarningDialogArt art;
  art.dialog = std::make_shared<Container>();
  art.dialog->SetName("warningMc");
  auto veil = std::make_shared<Shape>(
      [](Canvas& c) {
        c.Rectangle(-160, -284, 320, 568);
        c.Fill(VEIL);
      },
      Rect{-160, -284, 320, 568});
  veil->SetName("veil");
  art.dialog->AddChild(veil);
  auto panel = std::make_shared<Shape>(DrawPanel, Rect{-W / 2 - 6, -H / 2 - 6, W + 12, H + 14});
  panel->SetName("panel");
  art.dialog->AddChild(panel);
  art.okBtn = std::make_shared<Button>(2);
  art.okBtn->SetName("okBtn");
  art.okBtn->SetFrameDraw(DrawOk, Rect{-60, -17, 120, 34});
  art.okBtn->SetPressedFrame(2);
  art.okBtn->SetPosition(0, H / 2 - 36);
  art.dialog->AddChild(art.okBtn);
  return art;
}

}  // namespace tirvo
