// The warning dialog drawn in code in the menus' style: a veil, a soft panel, a mark, the text, the button.
#include "art/WarningDialogArt.h"

#include "art/UiStyle.h"
#include "platform/Shape.h"
#include "platform/ViewSize.h"

namespace tirvo {
namespace {

// Builds the warning window as one container with three children: the veil, the panel and the OK
// button. They are added from back to front, so the order of the AddChild calls matters. The
// reason is turned into words once, when the panel is made, and the panel's draw callback keeps
// its own copy of them. Positions are relative to the container's centre, so moving the container
// moves everything together.
constexpr double W = WARNING_DIALOG_W, H = WARNING_DIALOG_H;

// The pointers refer to string literals, which live as long as the program, so copying this into a
// draw callback is enough.
struct WarningText {
  const char* title;
  const char* line1;
  const char* line2;
};

// WriteFailed leaves the switch for the last return, which also gives any value outside the enum a
// usable text.
WarningText TextFor(WarningReason reason) {
  switch (reason) {
    case WarningReason::SaveRepaired:
      return {"a damaged save was repaired", "what could be read is kept; a copy", "of the damaged file was set aside"};
    case WarningReason::SaveSetAside:
      return {"a damaged save was set aside", "it could not be read, so play starts", "afresh; a copy of it was kept"};
    case WarningReason::WriteFailed:
      break;
  }
  return {"your progress could not be saved", "the game goes on; there may be", "no free space on this device"};
}

void DrawPanel(Canvas& c, const WarningText& words) {
  DrawSoftPanel(c, -W / 2, -H / 2, W, H, 18, art::CARD);
  // Contents are placed down from the top edge at -95: the mark's centre falls at -61, the title
  // at -17 and the two small lines at 6 and 22.
  const double markY = -H / 2 + 34;
  c.Circle(0, markY, 15);
  c.Fill(art::RED);
  // The exclamation mark: a bar from 9 above the mark's centre to 2 below it, then a dot starting
  // 4.6 below, so a gap of 2.6 parts them.
  c.RoundedRectangle(-1.6, markY - 9, 3.2, 11, 1.6);
  c.Fill(0xFFFFFFFF);
  c.Circle(0, markY + 6.5, 1.9);
  c.Fill(0xFFFFFFFF);
  TextStyle text;
  text.size = 14;
  text.colour = art::INK;
  text.align = TextAlign::Centre;
  c.Text(words.title, 0, -H / 2 + 78, text);
  TextStyle small = text;
  small.size = 11.5;
  small.colour = art::SOFT_INK;
  c.Text(words.line1, 0, -H / 2 + 101, small);
  c.Text(words.line2, 0, -H / 2 + 117, small);
}

}  // namespace

WarningDialogArt MakeWarningDialogArt(WarningReason reason) {
  WarningDialogArt art;
  art.dialog = std::make_shared<Container>();
  art.dialog->SetName("warningMc");
  // Input is left on here, unlike the shapes from MakeCard, because the veil has to catch taps
  // meant for what lies behind.
  auto veil = std::make_shared<Shape>(
      [](Canvas& c) {
        c.Rectangle(-APP_VIEW_W / 2.0, -APP_VIEW_H / 2.0, APP_VIEW_W, APP_VIEW_H);
        c.Fill(art::VEIL);
      },
      Rect{-APP_VIEW_W / 2.0, -APP_VIEW_H / 2.0, APP_VIEW_W, APP_VIEW_H});
  veil->SetName("veil");
  art.dialog->AddChild(veil);
  auto panel = std::make_shared<Shape>([words = TextFor(reason)](Canvas& c) { DrawPanel(c, words); }, Rect{-W / 2 - 6, -H / 2 - 6, W + 12, H + 14});
  panel->SetName("panel");
  art.dialog->AddChild(panel);
  // The centre lies at 95 - 38 = 57, so the button spans 37 to 77: 15 under the last line's y and
  // 18 above the panel's bottom edge.
  art.okBtn = MakeWideButton("okBtn", "ok", true, 0, H / 2 - 38, 132, 40);
  art.dialog->AddChild(art.okBtn);
  return art;
}

}  // namespace tirvo
