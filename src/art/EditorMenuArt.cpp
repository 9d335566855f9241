// Draws the editor menu: a soft card with a small board being built, three pills, the round back button.
#include "art/EditorMenuArt.h"

#include <cmath>
#include <vector>

#include "art/CampaignArt.h"
#include "art/UiStyle.h"

namespace tirvo {
namespace {

// Puts together the editor menu as one movable container and returns it with its buttons and the
// shared background. The card goes in first, then the mark, the texts and the three pills, so each
// lies above the card. Positions inside are relative to the container's origin, so sliding the
// menu means changing only its x. The background and back button stay outside it and do not move
// along.
constexpr double CARD_W = 264;
constexpr double CARD_H = 368;
constexpr double CARD_TOP = -180;
constexpr double MARK_Y = -114;
constexpr double TITLE_Y = -72;
constexpr double PILL_W = 210;
constexpr double PILL_H = 46;
constexpr double CREATE_Y = 20;
constexpr double CODE_Y = 80;
// The pills are 60 apart and 46 high, leaving gaps of 14; the card spans y from -180 to 188.
constexpr double CARD_BTN_Y = 140;

// Three board cells, one with its arms drawn in, the cube waiting on it, a fourth still dashed:
// a level in the making.
void DrawMark(Canvas& canvas) {
  constexpr double EDGE = 16;
  // Centre-to-centre steps of touching flat-topped hexagons: an edge of 16 gives dx = 24 and dy of
  // about 13.9.
  const double dx = 1.5 * EDGE, dy = std::sqrt(3.0) / 2 * EDGE;
  const Point cells[3] = {{-dx, dy}, {0, 0}, {dx, dy}};
  for (const Point& c : cells) {
    canvas.FillPolygon(HexagonPoints(c.x, c.y + 2, EDGE + 1), 0x12000000);
    canvas.FillPolygon(HexagonPoints(c.x, c.y, EDGE), 0xFFCCCCCC);
    canvas.Polygon(HexagonPoints(c.x, c.y, EDGE));
    canvas.Stroke(0xFFFFFFFF, 1.2);
  }
  // Lies directly below the middle cell, two half heights down, and is only outlined.
  canvas.Polygon(HexagonPoints(0, 2 * dy, EDGE - 1));
  canvas.Stroke(art::SOFT_INK, 1);
  // The arms come after all cells, since a later cell's fill would cover them.
  canvas.Line(cells[0].x, cells[0].y, cells[1].x, cells[1].y, 0xFF222222, 2);
  canvas.Line(cells[1].x, cells[1].y, cells[2].x, cells[2].y, 0xFF222222, 2);
  DrawIsoCube(canvas, 0, -4, 9, art::RED_TOP, art::RED_LEFT, art::RED_RIGHT);
}

}  // namespace

EditorMenuArt MakeEditorMenuArt() {
  EditorMenuArt art;
  art.editorMenu = std::make_shared<Container>();
  art.editorMenu->SetName("editorMenu");
  // Starts off to the right; the caller brings it to EDITOR_MENU_CENTRE_X.
  art.editorMenu->SetPosition(EDITOR_MENU_AUTHORED_X, EDITOR_MENU_Y);

  auto card = MakeCard(-CARD_W / 2, CARD_TOP, CARD_W, CARD_H, 22);
  card->SetName("editorMenuCard");
  art.editorMenu->AddChild(card);

  auto mark = std::make_shared<Shape>(DrawMark, Rect{-48, -30, 96, 76});
  mark->SetName("editorMenuMark");
  mark->SetY(MARK_Y);
  mark->SetMouseEnabled(false);
  art.editorMenu->AddChild(mark);

  art.editorMenu->AddChild(MakeLabel("editorMenuTxt", "make & share", MakeStyle(22, art::INK), -120, TITLE_Y, 240));
  art.editorMenu->AddChild(MakeLabel("editorMenuInfoTxt", "build a level, or play one made by a friend",
                                     MakeStyle(10.5, art::SOFT_INK), -120, TITLE_Y + 34, 240));

  art.createLevelBtn = MakeWideButton("createLevelBtn", "create a level", true, 0, CREATE_Y, PILL_W, PILL_H);
  art.playWithCodeBtn = MakeWideButton("playWithCodeBtn", "play with a code", false, 0, CODE_Y, PILL_W, PILL_H);
  art.playWithCardBtn = MakeWideButton("playWithCardBtn", "play with a card", false, 0, CARD_BTN_Y, PILL_W, PILL_H);
  for (const ButtonPtr& b : {art.createLevelBtn, art.playWithCodeBtn, art.playWithCardBtn}) art.editorMenu->AddChild(b);

  // Builds the whole campaign artwork but keeps only these two pieces.
  CampaignArt shared = MakeCampaignArt();
  art.bg = shared.bg;
  art.quitBtn = shared.quitBtn;
  return art;
}

}  // namespace tirvo
