// The warning dialog drawn in code in the menus' style: a veil, a soft panel, a mark, the text, the button.
#include "art/WarningDialogArt.h"

#include "art/UiStyle.h"
#include "platform/Shape.h"

namespace tirvo {
namespace {

constexpr double W = WARNING_DIALOG_W, H = WARNING_DIALOG_H;

void DrawPanel(Canvas& c) {
  DrawSoftPanel(c, -W / 2, -H / 2, W, H, 18, art::CARD);
  const double markY = -H / 2 + 34;
  c.Circle(0, markY, 15);
  c.Fill(art::RED);
  c.RoundedRectangle(-1.6, markY - 9, 3.2, 11, 1.6);
  c.Fill(0xFFFFFFFF);
  c.Circle(0, markY + 6.5, 1.9);
  c.Fill(0xFFFFFFFF);
  TextStyle text;
  text.size = 14;
  text.colour = art::INK;
  text.align = TextAlign::Centre;
  c.Text("your progress could not be saved", 0, -H / 2 + 78, text);
  TextStyle small = text;
  small.size = 11.5;
  small.colour = art::SOFT_INK;
  c.Text("the game goes on; there may be", 0, -H / 2 + 101, small);
  c.Text("no free space on this device", 0, -H / 2 + 117, small);
}

}  // namespace

WarningDialogArt MakeWarningDialogArt() {
  WarningDialogArt art;
  art.dialog = std::make_shared<Container>();
  art.dialog->SetName("warningMc");
  auto veil = std::make_shared<Shape>(
      [](Canvas& c) {
        c.Rectangle(-160, -284, 320, 568);
        c.Fill(art::VEIL);
      },
      Rect{-160, -284, 320, 568});
  veil->SetName("veil");
  art.dialog->AddChild(veil);
  auto panel = std::make_shared<Shape>(DrawPanel, Rect{-W / 2 - 6, -H / 2 - 6, W + 12, H + 14});
  panel->SetName("panel");
  art.dialog->AddChild(panel);
  art.okBtn = MakeWideButton("okBtn", "ok", true, 0, H / 2 - 38, 132, 40);
  art.dialog->AddChild(art.okBtn);
  return art;
}

}  // namespace tirvo
