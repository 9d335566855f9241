// Main menu artwork: a soft card that opens around an impossible cube, tile buttons with icons, two pages.
#include "art/MenuArt.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/UiStyle.h"
#include "platform/TextField.h"

namespace tirvo {

namespace {

constexpr double COS30 = 0.86602540378;

// The closed card holds the cube and the word mark; the open card adds the buttons below.
constexpr double CARD_TOP = -250;
constexpr double CARD_CLOSED_W = 170, CARD_CLOSED_H = 196;
constexpr double CARD_OPEN_W = 280, CARD_OPEN_H = 468;
constexpr double CARD_RADIUS = 20;
constexpr double CUBE_Y = -172;

// The page area, inside the open card below the word mark.
constexpr double PAGE_TOP = -52, PAGE_BOTTOM = 204, PAGE_HALF_W = 124;

double Smooth(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

double EaseOut(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return 1 - std::pow(1 - t, 3);
}

double Lerp(double a, double b, double t) { return a * (1 - t) + b * t; }

// How far the card is open (0 closed .. 1 open) and how far the page area has grown.
double OpenAmount(int frame) {
  if (frame <= 1) return 0;
  if (frame >= MENU_OPEN_FRAME) return 1;
  // Steep: run backwards while the buttons fade out, the card still holds them until they are faint.
  return 1 - std::pow(1 - double(frame - 1) / (MENU_OPEN_FRAME - 1), 5);
}

double PageAmount(int frame) {
  if (frame < MENU_PAGE_FRAME) return 0;
  return EaseOut(double(frame - MENU_PAGE_FRAME) / (MENU_PAGE_OPEN_FRAME - MENU_PAGE_FRAME));
}

void DrawCard(Canvas& canvas, int frame) {
  const double open = OpenAmount(frame);
  const double page = PageAmount(frame);
  const double w = Lerp(CARD_CLOSED_W, CARD_OPEN_W, open);
  // With a page the cube is away, so the card gives up its top and wraps the page area.
  const double top = Lerp(CARD_TOP, PAGE_TOP - 14, page);
  const double h = Lerp(CARD_CLOSED_H, CARD_OPEN_H, open) - (top - CARD_TOP);
  DrawSoftPanel(canvas, -w / 2, top, w, h, CARD_RADIUS, art::CARD);

  if (page < 1) {
    // A soft hexagon where the cube stands, so the card reads whole while the cube is faded out.
    const uint32_t ghost = (uint32_t(0xFF * (1 - page)) << 24) | (art::WELL & 0xFFFFFF);
    std::vector<Point> hex;
    for (Point v : {Point{0, -1}, Point{COS30, -0.5}, Point{COS30, 0.5}, Point{0, 1}, Point{-COS30, 0.5},
                    Point{-COS30, -0.5}})
      hex.push_back({v.x * 60, CUBE_Y + v.y * 60});
    canvas.Polygon(hex);
    canvas.Fill(ghost);
    TextStyle mark;
    mark.size = 24;
    mark.colour = (uint32_t(0xFF * (1 - page)) << 24) | (art::INK & 0xFFFFFF);
    mark.align = TextAlign::Centre;
    canvas.Text("tirvo", 0, CARD_TOP + 172 + (top - CARD_TOP) * 0.5, mark);
  }

  if (page > 0) {
    const double mid = (PAGE_TOP + PAGE_BOTTOM) / 2, half = (PAGE_BOTTOM - PAGE_TOP) / 2 * page;
    canvas.RoundedRectangle(-PAGE_HALF_W, mid - half, 2 * PAGE_HALF_W, 2 * half, std::min(14.0, half));
    canvas.Fill(art::WELL);
  }
}

// --- the illusion cube -------------------------------------------------------------------

constexpr int RING = 5;            // unit cubes along a level edge of the frame
constexpr int RISE = 4;            // unit cubes up an upright: a little lower, so beams cross on screen
constexpr double UNIT = 10.5;      // screen size of a unit cube's edge
using art::RED_LEFT, art::RED_RIGHT, art::RED_TOP;
constexpr uint32_t TOP = art::CUBE_TOP, LEFT = art::CUBE_LEFT, RIGHT = art::CUBE_RIGHT;

struct Cell {
  double x, y, z;
};

Point Project(double x, double y, double z) {
  // Centred so the frame's screen middle (where two corners meet) is the origin.
  // Centred on the middle of the frame's outline.
  const double mid = (RING - RISE) / 2.0;
  return {(x - y) * COS30 * UNIT, ((x + y) / 2 - z - mid) * UNIT};
}


// The faces a unit cube shows; a face against a neighbouring cube is left out.
struct Faces {
  bool top = true, left = true, right = true;
};

void DrawUnitCube(Canvas& canvas, const Cell& c, uint32_t top, uint32_t left, uint32_t right, Faces faces = {}) {
  auto P = [&](double dx, double dy, double dz) { return Project(c.x + dx, c.y + dy, c.z + dz); };
  if (faces.top) FillSeamless(canvas, {P(0, 0, 1), P(1, 0, 1), P(1, 1, 1), P(0, 1, 1)}, top);
  if (faces.left) FillSeamless(canvas, {P(0, 1, 1), P(1, 1, 1), P(1, 1, 0), P(0, 1, 0)}, left);
  if (faces.right) FillSeamless(canvas, {P(1, 0, 1), P(1, 1, 1), P(1, 1, 0), P(1, 0, 0)}, right);
}

std::vector<Cell> FrameCells() {
  std::vector<Cell> cells;
  const int n = RING - 1, top = RISE - 1;
  for (int x = 0; x <= n; ++x)
    for (int y = 0; y <= n; ++y)
      for (int z = 0; z <= top; ++z) {
        const int ends = (x == 0 || x == n) + (y == 0 || y == n) + (z == 0 || z == top);
        if (ends >= 2) cells.push_back({double(x), double(y), double(z)});
      }
  std::stable_sort(cells.begin(), cells.end(),
                   [](const Cell& a, const Cell& b) { return a.x + a.y + a.z < b.x + b.y + b.z; });
  return cells;
}

// The red cube's place on the top ring: it glides along one edge, rests a moment at the corner.
Cell RedCubeAt(int frame) {
  const int n = RING - 1;
  const int perEdge = ILLUSION_CUBE_FRAMES / 4;
  const int f = (std::clamp(frame, 1, ILLUSION_CUBE_FRAMES) - 1) % ILLUSION_CUBE_FRAMES;
  const int edge = f / perEdge;
  const double t = Smooth(std::min(1.0, double(f % perEdge) / (perEdge * 0.75))) * n;
  switch (edge) {
    case 0: return {t, 0, double(RISE)};
    case 1: return {double(n), t, double(RISE)};
    case 2: return {n - t, double(n), double(RISE)};
    default: return {0, n - t, double(RISE)};
  }
}

}  // namespace

namespace {

// Inner faces are left out: their hairlines would lie over the next cube's visible faces, where
// nothing covers them, and the beams would show seams between their cubes.
Faces OuterFaces(const std::vector<Cell>& cells, const Cell& c) {
  auto has = [&](double x, double y, double z) {
    return std::any_of(cells.begin(), cells.end(), [&](const Cell& o) { return o.x == x && o.y == y && o.z == z; });
  };
  return {!has(c.x, c.y, c.z + 1), !has(c.x, c.y + 1, c.z), !has(c.x + 1, c.y, c.z)};
}

// Nothing in front of the red cube ever covers it (it rides on top of the ring, and whatever is
// nearer lies lower on screen), so the grey frame can be drawn whole first and kept as a picture.
void DrawGreyFrame(Canvas& canvas) {
  static const std::vector<Cell> cells = FrameCells();
  static const std::vector<Faces> faces = [] {
    std::vector<Faces> out;
    for (const Cell& c : cells) out.push_back(OuterFaces(cells, c));
    return out;
  }();
  for (size_t i = 0; i < cells.size(); ++i) DrawUnitCube(canvas, cells[i], TOP, LEFT, RIGHT, faces[i]);
  // The impossible part: where the far bottom beam on the left crosses the near top beam on
  // screen it is drawn again on top, while on the right the near beam stays in front.
  for (int y = 1; y <= 2; ++y) {
    const Cell c{0, double(y), 0};
    DrawUnitCube(canvas, c, TOP, LEFT, RIGHT, OuterFaces(cells, c));
  }
}

constexpr Rect CUBE_BOUNDS{-56, -66, 112, 126};

// The grey frame as last drawn: for one pixel scale and one sub-pixel placement.
struct GreyFrameCache {
  Picture picture;
  double scale = 0, fracX = -1, fracY = -1;
};

// Draws the frame from the cache when the canvas maps units to pixels by a plain scale and shift.
void DrawCachedIllusionCube(Canvas& canvas, int frame) {
  static GreyFrameCache cache;
  cairo_t* cr = canvas.Context();
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  const double s = m.xx;
  if (std::abs(m.xy) > 1e-9 || std::abs(m.yx) > 1e-9 || !(s > 0) || std::abs(m.yy - s) > 1e-9 || s > 16) {
    DrawIllusionCube(canvas, frame);
    return;
  }
  const double px = m.x0 + s * CUBE_BOUNDS.x, py = m.y0 + s * CUBE_BOUNDS.y;
  const double ix = std::floor(px), iy = std::floor(py), fx = px - ix, fy = py - iy;
  if (cache.scale != s || std::abs(cache.fracX - fx) > 1e-6 || std::abs(cache.fracY - fy) > 1e-6) {
    cache.picture = Picture(int(std::ceil(CUBE_BOUNDS.width * s)) + 2, int(std::ceil(CUBE_BOUNDS.height * s)) + 2);
    Canvas draw(cache.picture);
    draw.Transform(Matrix::Translate(fx, fy) * Matrix::Scale(s, s) * Matrix::Translate(-CUBE_BOUNDS.x, -CUBE_BOUNDS.y));
    DrawGreyFrame(draw);
    cache.scale = s, cache.fracX = fx, cache.fracY = fy;
  }
  canvas.Save();
  cairo_identity_matrix(cr);
  canvas.DrawPicture(cache.picture, Matrix::Translate(ix, iy), false);
  canvas.Restore();
  DrawUnitCube(canvas, RedCubeAt(frame), RED_TOP, RED_LEFT, RED_RIGHT);
}

}  // namespace

void DrawIllusionCube(Canvas& canvas, int frame) {
  DrawGreyFrame(canvas);
  DrawUnitCube(canvas, RedCubeAt(frame), RED_TOP, RED_LEFT, RED_RIGHT);
}

namespace {

// --- icons, about 30 units across, centred on (cx, cy) -----------------------------------------


void IconLevels(Canvas& canvas, double cx, double cy) {
  DrawIsoCube(canvas, cx - 7.8, cy + 6.5, 9, TOP, LEFT, RIGHT);
  DrawIsoCube(canvas, cx + 7.8, cy + 6.5, 9, TOP, LEFT, RIGHT);
  DrawIsoCube(canvas, cx, cy - 6.5, 9, RED_TOP, RED_LEFT, RED_RIGHT);
}

void IconRandom(Canvas& canvas, double cx, double cy) {
  const double s = 13;
  DrawIsoCube(canvas, cx, cy, s, 0xFFBDBDBD, 0xFF7A7A7A, 0xFF9A9A9A);
  // Pips, placed in each face's own coordinates.
  auto pip = [&](Point o, Point u, Point v, double a, double b, uint32_t colour) {
    const Point p{o.x + u.x * a + v.x * b, o.y + u.y * a + v.y * b};
    canvas.Save();
    canvas.Transform(Matrix::Translate(p.x, p.y) * Matrix{u.x, u.y, v.x, v.y, 0, 0});
    canvas.Circle(0, 0, 0.12);
    canvas.Fill(colour);
    canvas.Restore();
  };
  const Point top{cx, cy - s}, c{cx, cy};
  const Point ux{s * COS30, s / 2}, uy{-s * COS30, s / 2}, down{0, s}, uxr{s * COS30, -s / 2};
  pip(top, ux, uy, 0.5, 0.5, RED_TOP);
  pip(c, uxr, down, 0.3, 0.3, 0xFFFFFFFF);
  pip(c, uxr, down, 0.7, 0.7, 0xFFFFFFFF);
  const Point uxl{-s * COS30, -s / 2};
  pip(c, uxl, down, 0.25, 0.75, 0xFFFFFFFF);
  pip(c, uxl, down, 0.5, 0.5, 0xFFFFFFFF);
  pip(c, uxl, down, 0.75, 0.25, 0xFFFFFFFF);
}

void IconPlayGames(Canvas& canvas, double cx, double cy) {
  const uint32_t metal = 0xFF7A7A7A;
  // Cup.
  canvas.MoveTo(cx - 10, cy - 12);
  canvas.LineTo(cx + 10, cy - 12);
  canvas.LineTo(cx + 9, cy - 3);
  cairo_curve_to(canvas.Context(), cx + 8, cy + 3, cx + 4, cy + 5, cx, cy + 5);
  cairo_curve_to(canvas.Context(), cx - 4, cy + 5, cx - 8, cy + 3, cx - 9, cy - 3);
  canvas.ClosePath();
  canvas.Fill(metal);
  // Handles.
  cairo_set_line_cap(canvas.Context(), CAIRO_LINE_CAP_ROUND);
  canvas.Arc(cx - 10.5, cy - 6.5, 4, 90, 270);
  canvas.Stroke(metal, 2);
  canvas.Arc(cx + 10.5, cy - 6.5, 4, -90, 90);
  canvas.Stroke(metal, 2);
  // Stem and base.
  canvas.Rectangle(cx - 1.8, cy + 4, 3.6, 6);
  canvas.Fill(metal);
  canvas.RoundedRectangle(cx - 7, cy + 9.5, 14, 4, 1.5);
  canvas.Fill(LEFT);
  // A red star on the cup.
  std::vector<Point> star;
  for (int i = 0; i < 10; ++i) {
    const double a = (-90 + 36 * i) * 3.14159265358979 / 180, r = i % 2 ? 2.2 : 5;
    star.push_back({cx + r * std::cos(a), cy - 4.5 + r * std::sin(a)});
  }
  canvas.FillPolygon(star, RED_TOP);
}

void IconEditor(Canvas& canvas, double cx, double cy) {
  // A hexagon outline: the board.
  std::vector<Point> hex;
  for (int i = 0; i < 6; ++i) {
    const double a = (30 + 60 * i) * 3.14159265358979 / 180;
    hex.push_back({cx - 3 + 11 * std::cos(a), cy + 2 + 11 * std::sin(a)});
  }
  canvas.Polygon(hex);
  canvas.Stroke(0xFF9A9A9A, 2);
  // A pencil across it.
  canvas.Save();
  canvas.Transform(Matrix::Translate(cx + 3, cy - 3) * Matrix::Rotate(-45));
  canvas.Rectangle(-9, -3, 16, 6);
  canvas.Fill(LEFT);
  canvas.Rectangle(-12, -3, 3, 6);
  canvas.Fill(RED_TOP);
  canvas.FillPolygon({{7, -3}, {12, 0}, {7, 3}}, 0xFFD9C7A3);
  canvas.FillPolygon({{10.3, -1}, {12, 0}, {10.3, 1}}, LEFT);
  canvas.Restore();
}

void IconSettings(Canvas& canvas, double cx, double cy) {
  std::vector<Point> gear;
  constexpr int TEETH = 8;
  for (int i = 0; i < TEETH * 4; ++i) {
    const double a = (360.0 / (TEETH * 4) * i - 5.6) * 3.14159265358979 / 180;
    const double r = (i % 4 == 0 || i % 4 == 1) ? 12.5 : 9.5;
    gear.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  canvas.Polygon(gear);
  canvas.Circle(cx, cy, 4.5);
  cairo_set_fill_rule(canvas.Context(), CAIRO_FILL_RULE_EVEN_ODD);
  canvas.Fill(0xFF7A7A7A);
  cairo_set_fill_rule(canvas.Context(), CAIRO_FILL_RULE_WINDING);
  canvas.Circle(cx, cy, 2);
  canvas.Fill(RED_TOP);
}

using IconFn = void (*)(Canvas&, double, double);

ButtonPtr MakeTile(const char* name, const char* label, IconFn icon, double x, double y) {
  constexpr double W = 114, H = 76;
  auto button = std::make_shared<Button>(2);
  button->SetName(name);
  button->SetPosition(x, y);
  button->SetPressedFrame(2);
  const std::string text = label;
  button->SetFrameDraw(
      [text, icon](Canvas& canvas, int frame) {
        DrawSoftPanel(canvas, -W / 2, -H / 2, W, H, 14, frame == 2 ? art::PRESSED : art::TILE);
        icon(canvas, 0, -10);
        TextStyle style;
        style.size = 12.5;
        style.colour = art::INK;
        style.align = TextAlign::Centre;
        canvas.Text(text, 0, H / 2 - 12, style);
      },
      {-W / 2 - 4, -H / 2 - 4, W + 8, H + 10});
  return button;
}

ButtonPtr MakeLevelsButton() {
  constexpr double W = 236, H = 60;
  auto button = std::make_shared<Button>(2);
  button->SetName("btn3");
  button->SetPosition(0, -12);
  button->SetPressedFrame(2);
  button->SetFrameDraw(
      [](Canvas& canvas, int frame) {
        DrawSoftPanel(canvas, -W / 2, -H / 2, W, H, H / 2, frame == 2 ? art::PRESSED : art::TILE);
        IconLevels(canvas, -W / 2 + 38, 0);
        TextStyle style;
        style.size = 19;
        style.colour = art::INK;
        style.align = TextAlign::Centre;
        canvas.Text("levels", 10, 7, style);
        // A small chevron: this is the way on.
        cairo_set_line_cap(canvas.Context(), CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(canvas.Context(), CAIRO_LINE_JOIN_ROUND);
        canvas.MoveTo(W / 2 - 32, -6);
        canvas.LineTo(W / 2 - 26, 0);
        canvas.LineTo(W / 2 - 32, 6);
        canvas.Stroke(art::RED, 2.5);
      },
      {-W / 2 - 4, -H / 2 - 4, W + 8, H + 10});
  return button;
}

ButtonPtr MakeToggle(const char* name, double x, double y) {
  constexpr double W = 52, H = 30;
  auto button = std::make_shared<Button>(2);
  button->SetName(name);
  button->SetPosition(x, y);
  button->SetFrameDraw(
      [](Canvas& canvas, int frame) {
        const bool on = frame == TOGGLE_ON;
        canvas.RoundedRectangle(-W / 2, -H / 2, W, H, H / 2);
        canvas.Fill(on ? art::RED : 0xFFC4C4C4);
        const double kx = on ? W / 2 - H / 2 : -W / 2 + H / 2;
        canvas.Circle(kx, 1, H / 2 - 3);
        canvas.Fill(0x26000000);
        canvas.Circle(kx, 0, H / 2 - 3.5);
        canvas.Fill(0xFFFFFFFF);
      },
      {-W / 2 - 2, -H / 2 - 2, W + 4, H + 4});
  return button;
}

ButtonPtr MakeCloseButton() {
  auto button = MakeRoundButton("closeBtn", 17, DrawCloseIcon);
  button->SetPosition(0, PAGE_BOTTOM - 26);
  return button;
}

DisplayObjectPtr MakeLabel(const std::string& text, double x, double y, double size, TextAlign align,
                           double width = 0) {
  TextStyle style;
  style.size = size;
  style.colour = art::INK;
  style.align = align;
  auto field = std::make_shared<TextField>(text, style, width);
  field->SetPosition(x, y);
  field->SetMouseEnabled(false);
  return field;
}

ContainerPtr MakeSettingsPage(MainMenuArt& art) {
  auto page = std::make_shared<Container>();
  page->SetName("settingsPage");
  page->AddChild(MakeLabel("settings", -PAGE_HALF_W, PAGE_TOP + 18, 18, TextAlign::Centre, 2 * PAGE_HALF_W));
  page->AddChild(MakeLabel("music", -PAGE_HALF_W + 26, 34, 15, TextAlign::Left));
  page->AddChild(MakeLabel("sound effects", -PAGE_HALF_W + 26, 94, 15, TextAlign::Left));
  art.soundBtn = MakeToggle("soundBtn", PAGE_HALF_W - 48, 44);
  art.fxBtn = MakeToggle("fxBtn", PAGE_HALF_W - 48, 104);
  page->AddChild(art.soundBtn);
  page->AddChild(art.fxBtn);
  return page;
}

ContainerPtr MakePlayGamesPage(MainMenuArt& art) {
  auto page = std::make_shared<Container>();
  page->SetName("playGamesPage");
  page->AddChild(MakeLabel("play games", -PAGE_HALF_W, PAGE_TOP + 18, 18, TextAlign::Centre, 2 * PAGE_HALF_W));
  art.intConError = std::make_shared<Clip>(2);
  art.intConError->SetName("intConError");
  art.intConError->SetPosition(0, PAGE_TOP + 58);
  art.intConError->SetFrameDraw(
      [](Canvas& canvas, int frame) {
        if (frame != 2) return;
        TextStyle style;
        style.size = 12;
        style.colour = art::RED;
        style.align = TextAlign::Centre;
        canvas.Text("no connection", 0, 4, style);
      },
      {-80, -12, 160, 22});
  art.intConError->SetMouseEnabled(false);
  page->AddChild(art.intConError);
  art.showAchivementBtn = MakeWideButton("showAchivementBtn", "achievements", false, 0, 22);
  art.showLeaderBtn = MakeWideButton("showLeaderBtn", "leaderboards", false, 0, 74);
  art.signInBtn = MakeWideButton("signInBtn", "sign in", true, 0, 74);
  art.signOutBtn = MakeWideButton("signOutBtn", "sign out", false, 0, 126);
  for (const ButtonPtr& b : {art.showAchivementBtn, art.showLeaderBtn, art.signInBtn, art.signOutBtn})
    page->AddChild(b);
  return page;
}

ButtonPtr MakePromoButton() {
  constexpr double W = 210, H = 42;
  auto button = std::make_shared<Button>(2);
  button->SetName("promoBtn");
  button->SetPosition(MENU_CENTRE_X, PROMO_HIDDEN_Y);
  button->SetPressedFrame(2);
  button->SetFrameDraw(
      [](Canvas& canvas, int frame) {
        DrawSoftPanel(canvas, -W / 2, -H, W, H, H / 2, frame == 2 ? art::PRESSED : art::TILE);
        DrawIsoCube(canvas, -W / 2 + 24, -H / 2, 7.5, RED_TOP, RED_LEFT, RED_RIGHT);
        TextStyle style;
        style.size = 14;
        style.colour = art::INK;
        style.align = TextAlign::Centre;
        canvas.Text("new from tirvo", 8, -H / 2 + 5, style);
      },
      {-W / 2 - 4, -H - 4, W + 8, H + 10});
  return button;
}

}  // namespace

MainMenuArt MakeMainMenuArt() {
  MainMenuArt art;
  art.menu = std::make_shared<Clip>(MENU_FRAMES);
  art.menu->SetName("menu");
  art.menu->SetPosition(MENU_AUTHORED_X, MENU_Y);
  art.menu->SetFrameDraw(DrawCard, {-CARD_OPEN_W / 2 - 8, CARD_TOP - 6, CARD_OPEN_W + 16, CARD_OPEN_H + 16});
  art.menu->SetCached(true);
  // The opening and the page animation each stop on their last frame.
  art.menu->OnFrameReached(MENU_OPEN_FRAME, [m = art.menu.get()] { m->Stop(); });
  art.menu->OnFrameReached(MENU_PAGE_OPEN_FRAME, [m = art.menu.get()] { m->Stop(); });

  art.illisionCube = std::make_shared<Clip>(ILLUSION_CUBE_FRAMES);
  art.illisionCube->SetName("illisionCube");
  art.illisionCube->SetPosition(0, CUBE_Y);
  art.illisionCube->SetFrameDraw(DrawCachedIllusionCube, CUBE_BOUNDS);
  art.illisionCube->GotoAndStop(50);
  art.illisionCube->SetMouseEnabled(false);
  art.menu->AddChild(art.illisionCube);

  art.buttons = {MakeLevelsButton(), MakeTile("btn2", "random", IconRandom, -60, 72),
                 MakeTile("btn4", "play games", IconPlayGames, 60, 72),
                 MakeTile("btn6", "editor", IconEditor, -60, 156),
                 MakeTile("btn5", "settings", IconSettings, 60, 156)};
  for (const ButtonPtr& b : art.buttons) art.menu->AddChild(b);

  art.pageContainer = std::make_shared<Container>();
  art.pageContainer->SetName("pageContainer");
  art.settingsPage = MakeSettingsPage(art);
  art.playGamesPage = MakePlayGamesPage(art);
  art.settingsPage->SetVisible(false);
  art.playGamesPage->SetVisible(false);
  art.closeBtn = MakeCloseButton();
  art.pageContainer->AddChild(art.settingsPage);
  art.pageContainer->AddChild(art.playGamesPage);
  art.pageContainer->AddChild(art.closeBtn);
  art.pageContainer->SetVisible(false);
  art.menu->AddChild(art.pageContainer);

  art.promoBtn = MakePromoButton();
  return art;
}

}  // namespace tirvo
