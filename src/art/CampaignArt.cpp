// The campaign artwork: quiet isometric shapes in the ground's tones, a hexagon badge, tutorial cards.
#include "art/CampaignArt.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/IndicatorArt.h"
#include "art/UiStyle.h"
#include "platform/Shape.h"
#include "platform/ViewSize.h"

namespace tirvo {
namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double VIEW_W = APP_VIEW_W;
constexpr double VIEW_H = APP_VIEW_H;
constexpr uint32_t GROUND = 0xFFE0DFDF;
constexpr double COS30 = 0.86602540378;

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
double Smooth(double v) {
  v = Clamp01(v);
  return v * v * (3 - 2 * v);
}
uint32_t WithAlpha(uint32_t argb, double alpha) {
  const auto a = static_cast<uint32_t>(std::lround(((argb >> 24) & 0xFF) * Clamp01(alpha)));
  return (a << 24) | (argb & 0x00FFFFFF);
}

// An isometric cube of edge s with its top vertex at the origin's s above (cx, cy).
void IsoCube(Canvas& canvas, double cx, double cy, double s, uint32_t top, uint32_t left, uint32_t right) {
  const double w = s * COS30, h = s / 2;
  canvas.FillPolygon({{cx, cy - s}, {cx + w, cy - h}, {cx, cy}, {cx - w, cy - h}}, top);
  canvas.FillPolygon({{cx - w, cy - h}, {cx, cy}, {cx, cy + s}, {cx - w, cy + h}}, left);
  canvas.FillPolygon({{cx + w, cy - h}, {cx, cy}, {cx, cy + s}, {cx + w, cy + h}}, right);
}

// A flat-sided hexagon path (points left and right).
void HexPath(Canvas& canvas, double cx, double cy, double r) {
  std::vector<Point> points;
  for (int i = 0; i < 6; ++i) points.push_back({cx + r * std::cos(i * PI / 3), cy + r * std::sin(i * PI / 3)});
  canvas.Polygon(points);
}

// The background's shapes: where each rests, its size and the way it drifts.
struct Drifter {
  double x, y, size;
  int kind;        // 0 cube, 1 hexagon ring, 2 flat tile
  double angle;    // drift direction, one of the six screen directions
  double distance; // how far it has drifted by the last frame
};
constexpr Drifter DRIFTERS[] = {
    {34, 92, 16, 0, 30, 26},    {278, 70, 11, 1, 150, 20},  {248, 188, 22, 2, 210, 30},
    {58, 250, 9, 1, 330, 18},   {290, 300, 14, 0, 90, 22},  {24, 396, 20, 2, 30, 28},
    {210, 440, 10, 0, 270, 16}, {96, 500, 15, 1, 330, 24},  {300, 520, 24, 2, 150, 32},
    {150, 30, 9, 2, 90, 14},    {120, 160, 7, 0, 150, 12},  {186, 548, 8, 1, 210, 12},
};

void DrawDrifter(Canvas& canvas, const Drifter& d) {
  switch (d.kind) {
    case 0:
      IsoCube(canvas, 0, 0, d.size, 0xFFEAE9E9, 0xFFD6D5D5, 0xFFCFCECE);
      break;
    case 1:
      HexPath(canvas, 0, 0, d.size);
      canvas.Stroke(0xFFD3D2D2, 1.5);
      break;
    default: {
      const double w = d.size * COS30, h = d.size / 2;
      canvas.FillPolygon({{0, -h}, {w, 0}, {0, h}, {-w, 0}}, 0xFFE7E6E6);
      canvas.FillPolygon({{-w, 0}, {0, h}, {0, h + 3}, {-w, 3}}, 0xFFD5D4D4);
      canvas.FillPolygon({{w, 0}, {0, h}, {0, h + 3}, {w, 3}}, 0xFFCDCCCC);
      break;
    }
  }
}

// What a drifter's drawing covers around its own origin.
Rect DrifterBounds(const Drifter& d) {
  constexpr double EDGE = 1;  // half the ring's stroke, and antialiasing
  switch (d.kind) {
    case 0:
      return {-d.size * COS30 - EDGE, -d.size - EDGE, 2 * (d.size * COS30 + EDGE), d.size * 2 + 2 * EDGE};
    case 1:
      return {-d.size - EDGE, -d.size - EDGE, 2 * (d.size + EDGE), 2 * (d.size + EDGE)};
    default:
      return {-d.size * COS30 - EDGE, -d.size / 2 - EDGE, 2 * (d.size * COS30 + EDGE), d.size + 3 + 2 * EDGE};
  }
}

Point DrifterAt(const Drifter& d, int frame) {
  const double t = Smooth(double(frame - 1) / (BG_FRAMES - 1));
  const double a = d.angle * PI / 180;
  return {d.x + std::cos(a) * d.distance * t, d.y + std::sin(a) * d.distance * t};
}

// The ground's gradient never changes and each shape is an object of its own that the frame moves,
// so a drifting frame repaints only the shapes' old and new places.
void BuildBackground(Clip& bg) {
  auto ground = std::make_shared<Shape>(
      [](Canvas& canvas) {
        canvas.Rectangle(0, 0, VIEW_W, VIEW_H);
        canvas.FillLinearGradient(0, 0, 0, VIEW_H, {{0, 0xFFE4E3E3}, {1, 0xFFDCDBDB}});
      },
      Rect{0, 0, double(VIEW_W), double(VIEW_H)});
  ground->SetCached(true);
  bg.AddChild(ground);
  std::vector<ShapePtr> shapes;
  for (const Drifter& d : DRIFTERS) {
    auto shape = std::make_shared<Shape>([d](Canvas& canvas) { DrawDrifter(canvas, d); }, DrifterBounds(d));
    shape->SetCached(true);
    bg.AddChild(shape);
    shapes.push_back(shape);
  }
  bg.SetMouseChildren(false);  // a tap on the background is the background's, whatever it hits
  bg.SetFrameScript([shapes](Clip&, int frame) {
    for (size_t i = 0; i < shapes.size(); ++i) {
      const Point p = DrifterAt(DRIFTERS[i], frame);
      shapes[i]->SetPosition(p.x, p.y);
    }
  });
}

constexpr double BADGE_R = 50;
constexpr double CREATOR_LINE_GAP = 4;  // between the creator line's box and an indicator's

// The badge's intro begins and ends on the same look, a white tile with a small red cube, so one
// level's badge runs into the next one's without a jump: the cube gives way to the level number
// while a red line runs once round the rim, then the cube comes back.
void DrawBadge(Canvas& canvas, int frame) {
  const double f = frame;
  cairo_t* cr = canvas.Context();
  for (int i = 3; i >= 1; --i) {
    HexPath(canvas, 0, 1.2 * i, BADGE_R + i);
    canvas.Fill(0x0C000000);
  }
  HexPath(canvas, 0, 0, BADGE_R);
  canvas.Fill(art::TILE);
  HexPath(canvas, 0, 0, BADGE_R - 0.5);
  canvas.Stroke(0x22000000, 1);

  // The rim, traced corner by corner.
  const double traced = Smooth((f - 24) / 176) * 6;
  const double rim = 1 - Smooth((f - 206) / 24);
  if (traced > 0 && rim > 0) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    canvas.NewPath();
    for (int i = 0; i < 6; ++i) {
      const double part = std::min(1.0, traced - i);
      if (part <= 0) break;
      const double a0 = PI * (i * 60.0 + 240) / 180, a1 = PI * ((i + 1) * 60.0 + 240) / 180;
      const double x0 = BADGE_R * std::cos(a0), y0 = BADGE_R * std::sin(a0);
      const double x1 = BADGE_R * std::cos(a1), y1 = BADGE_R * std::sin(a1);
      if (i == 0) canvas.MoveTo(x0, y0);
      canvas.LineTo(x0 + (x1 - x0) * part, y0 + (y1 - y0) * part);
    }
    canvas.Stroke(WithAlpha(art::RED, rim), 2.5);
  }

  // "level" over the number while it shows.
  const double label = Smooth((f - 30) / 30) * (1 - Smooth((f - 196) / 24));
  if (label > 0) {
    TextStyle style;
    style.size = 11;
    style.colour = WithAlpha(art::SOFT_INK, label);
    style.align = TextAlign::Centre;
    canvas.Text("level", 0, -18, style);
  }
  const double cube = std::max(1 - Smooth((f - 1) / 22), Smooth((f - 208) / 28));
  if (cube > 0) {
    const double s = 15 * (0.6 + 0.4 * cube);
    IsoCube(canvas, 0, s / 2, s, WithAlpha(0xFFF0766C, cube), WithAlpha(0xFFE8483E, cube), WithAlpha(0xFFB8342C, cube));
  }
}

ButtonPtr MakeQuitButton() {
  auto button = MakeRoundButton("quitBtn", 18, DrawBackIcon);
  button->SetPosition(32, 38);
  return button;
}

// Tutorial cards: a diagram on the left that moves, two short lines on the right.
constexpr double CARD_W = 288, CARD_H = 58;
constexpr double CARD_X = (VIEW_W - CARD_W) / 2, CARD_Y = 146;  // under the indicators above, over the first levels
constexpr double DIAGRAM_X = CARD_X + 46, DIAGRAM_Y = CARD_Y + CARD_H / 2;

// The card's drawing, which never changes, and the diagram's part of it, which moves.
struct TutorialCard {
  const char* head;
  const char* line;
  void (*diagram)(Canvas&, int frame);
};
constexpr Rect DIAGRAM_AREA{CARD_X, CARD_Y, 92, CARD_H};

void DrawCard(Canvas& canvas, const char* head, const char* line) {
  DrawSoftPanel(canvas, CARD_X, CARD_Y, CARD_W, CARD_H, 16, WithAlpha(art::CARD, 0.94));
  canvas.Line(CARD_X + 92, CARD_Y + 14, CARD_X + 92, CARD_Y + CARD_H - 14, 0x22000000, 1);
  TextStyle style;
  style.size = 14;
  style.colour = art::INK;
  canvas.Text(head, CARD_X + 104, CARD_Y + 26, style);
  style.size = 11;
  style.colour = art::SOFT_INK;
  canvas.Text(line, CARD_X + 104, CARD_Y + 43, style);
}

// The diagrams are drawn at a comfortable size and shrunk to the card.
void BeginDiagram(Canvas& canvas) {
  constexpr double S = 0.8;
  canvas.Save();
  canvas.Transform(Matrix::Translate(DIAGRAM_X, DIAGRAM_Y) * Matrix::Scale(S, S) * Matrix::Translate(-DIAGRAM_X, -DIAGRAM_Y));
}

void SmallCube(Canvas& canvas, double x, double y, double s = 8) {
  IsoCube(canvas, x, y + s / 2, s, 0xFFF0766C, 0xFFE8483E, 0xFFB8342C);
}

// An isometric bar along screen angle `deg` from (x, y), `len` long.
void Bar(Canvas& canvas, double x, double y, double deg, double len, uint32_t colour) {
  cairo_set_line_cap(canvas.Context(), CAIRO_LINE_CAP_ROUND);
  const double a = deg * PI / 180;
  canvas.Line(x, y, x + std::cos(a) * len, y + std::sin(a) * len, colour, 7);
}

// 1: a finger drags down-right and the cube rolls after it.
void DrawSwipeTutorial(Canvas& canvas, int frame) {
  BeginDiagram(canvas);
  const double a = 30 * PI / 180;
  const double x0 = DIAGRAM_X - 26, y0 = DIAGRAM_Y - 15;
  Bar(canvas, x0, y0, 30, 60, 0xFFC9C8C8);
  const double drag = Smooth((frame - 10) / 25.0);
  const double roll = Smooth((frame - 30) / 30.0);
  const double fade = 1 - Smooth((frame - 75) / 12.0);
  SmallCube(canvas, x0 + std::cos(a) * 52 * roll, y0 + std::sin(a) * 52 * roll - 3);
  if (drag > 0 && fade > 0) {
    // The trail, then the fingertip with its soft halo.
    const double fx = x0 + 6 + std::cos(a) * 50 * drag, fy = y0 + 12 + std::sin(a) * 50 * drag;
    cairo_set_line_cap(canvas.Context(), CAIRO_LINE_CAP_ROUND);
    canvas.Line(x0 + 6, y0 + 12, fx, fy, WithAlpha(0x66E8483E, fade), 3);
    canvas.Circle(fx, fy, 9);
    canvas.Fill(WithAlpha(0x33555555, fade));
    canvas.Circle(fx, fy, 5);
    canvas.Fill(WithAlpha(0xCC555555, fade));
  }
  canvas.Restore();
}

// 2: the cube rolls along a bar and stops where a branch meets it.
void DrawJunctionTutorial(Canvas& canvas, int frame) {
  BeginDiagram(canvas);
  const double a = 30 * PI / 180;
  const double x0 = DIAGRAM_X - 32, y0 = DIAGRAM_Y - 14;
  const double jx = x0 + std::cos(a) * 38, jy = y0 + std::sin(a) * 38;
  Bar(canvas, x0, y0, 30, 62, 0xFFC9C8C8);
  Bar(canvas, jx, jy, 270, 22, 0xFFC9C8C8);
  const double pulse = frame > 40 && frame < 80 ? 0.5 + 0.5 * std::sin((frame - 40) * PI / 10) : 0;
  if (pulse > 0) {
    canvas.Circle(jx, jy, 9);
    canvas.Fill(WithAlpha(0x55E8483E, pulse));
  }
  const double roll = Smooth((frame - 8) / 30.0) * 38;
  SmallCube(canvas, x0 + std::cos(a) * roll, y0 + std::sin(a) * roll - 3);
  canvas.Restore();
}

// 3: a near bar and a far one that only meet on screen; the cube rolls from one onto the other.
void DrawJoinTutorial(Canvas& canvas, int frame) {
  BeginDiagram(canvas);
  const double a = 30 * PI / 180;
  const double x0 = DIAGRAM_X - 34, y0 = DIAGRAM_Y - 4;
  const double mx = x0 + std::cos(a) * 34, my = y0 + std::sin(a) * 34;
  // The far bar goes up and away; a soft shade under it says it lies deeper.
  Bar(canvas, mx + 2, my + 3, 330, 34, 0x22000000);
  Bar(canvas, mx, my, 330, 34, 0xFFDCDBDB);
  Bar(canvas, x0, y0, 30, 34, 0xFFBDBCBC);
  const double glow = 0.5 + 0.5 * std::sin(frame * PI / 15);
  canvas.Circle(mx, my, 5 + 2 * glow);
  canvas.Fill(WithAlpha(0x55E8483E, 0.3 + 0.7 * glow));
  const double t = Smooth((frame - 6) / 60.0);
  const double b = -30 * PI / 180;
  const double cx = t < 0.5 ? x0 + std::cos(a) * 34 * t * 2 : mx + std::cos(b) * 30 * (t - 0.5) * 2;
  const double cy = t < 0.5 ? y0 + std::sin(a) * 34 * t * 2 : my + std::sin(b) * 30 * (t - 0.5) * 2;
  SmallCube(canvas, cx, cy - 3);
  canvas.Restore();
}

}  // namespace

CampaignArt MakeCampaignArt() {
  CampaignArt art;
  art.bg = std::make_shared<Clip>(BG_FRAMES);
  art.bg->SetName("bg");
  BuildBackground(*art.bg);
  art.bg->SetMouseEnabled(false);

  art.btnHexagon = std::make_shared<Clip>(BADGE_FRAMES);
  art.btnHexagon->SetName("btnHexagon");
  art.btnHexagon->SetLoop(false);
  art.btnHexagon->SetFrameDraw(DrawBadge, {-BADGE_R - 20, -BADGE_R - 20, 2 * BADGE_R + 40, 2 * BADGE_R + 40});
  art.btnHexagon->SetCached(true);
  art.btnHexagon->SetPosition(BADGE_AUTHORED_X, BADGE_Y);
  art.btnHexagon->SetMouseEnabled(false);
  TextStyle number;
  number.size = 34;
  number.colour = art::INK;
  number.align = TextAlign::Centre;
  art.levelTxt = std::make_shared<TextField>("", number, 2 * BADGE_R);
  art.levelTxt->SetName("levelTxt");
  art.levelTxt->SetPosition(-BADGE_R, -12);
  art.btnHexagon->AddChild(art.levelTxt);
  // The number comes in with the tile and gives way to the emblem at the end.
  art.btnHexagon->SetFrameScript([text = art.levelTxt](Clip&, int frame) {
    text->SetAlpha(Smooth((frame - 30) / 30.0) * (1 - Smooth((frame - 196) / 24.0)));
  });

  art.quitBtn = MakeQuitButton();

  TextStyle name;
  name.size = 12;
  name.colour = art::GROUND_SOFT_INK;
  name.align = TextAlign::Centre;
  // Centred between the discs of indicators 1 and 3, which sit beside it on the same line.
  const double clear = std::min(IndicatorPosition(3).x - INDICATOR_ART_SIZE / 2.0 - VIEW_W / 2.0,
                                VIEW_W / 2.0 - IndicatorPosition(1).x - INDICATOR_ART_SIZE / 2.0) -
                       CREATOR_LINE_GAP;
  art.nameTxt = std::make_shared<TextField>("", name, 2 * clear);
  art.nameTxt->SetName("nameTxt");
  art.nameTxt->SetPosition(VIEW_W / 2.0 - clear, 84);
  art.nameTxt->SetMouseEnabled(false);
  return art;
}

void SetCreatorLine(TextField& nameTxt, const std::string& line) {
  nameTxt.SetText(FitToWidth(line, nameTxt.Style(), nameTxt.BoxWidth()));
}

ClipPtr MakeTutorial(int n) {
  if (n < 1 || n > 3) return nullptr;
  static constexpr TutorialCard CARDS[] = {
      {"swipe to roll", "drag the way it should go", DrawSwipeTutorial},
      {"it stops at junctions", "then swipe to pick a way", DrawJunctionTutorial},
      {"touching edges join", "meeting on screen is enough", DrawJoinTutorial},
  };
  const TutorialCard& card = CARDS[n - 1];
  auto clip = std::make_shared<Clip>(TUTORIAL_FRAMES);
  clip->SetName("tut" + std::to_string(n));
  // Only the diagram moves, so a frame repaints its corner of the card and no more.
  auto panel = std::make_shared<Shape>([card](Canvas& canvas) { DrawCard(canvas, card.head, card.line); },
                                       Rect{CARD_X - 6, CARD_Y - 6, CARD_W + 12, CARD_H + 14});
  panel->SetCached(true);
  clip->AddChild(panel);
  auto diagram = std::make_shared<Shape>();
  clip->AddChild(diagram);
  clip->SetFrameScript([card, diagram](Clip&, int frame) {
    diagram->SetDraw([card, frame](Canvas& canvas) { card.diagram(canvas, frame); }, DIAGRAM_AREA);
  });
  clip->SetMouseChildren(false);
  clip->SetMouseEnabled(false);
  clip->SetLoop(true);
  clip->GotoAndPlay(1);
  return clip;
}

}  // namespace tirvo
