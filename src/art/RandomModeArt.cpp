// Draws the random mode screen's controls: soft white cards and pills on the light ground, grey ink, red play.
#include "art/RandomModeArt.h"

#include "art/CampaignArt.h"
#include "art/UiStyle.h"
#include "platform/Bitmap.h"

#include <cairo.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tirvo {

namespace {

// Builds the random mode controls as one movable panel plus separate pieces. The logo, score card,
// difficulty meter, texts and two pills are children of randomMenu and placed relative to it, so
// moving the panel carries them along. The background, round buttons and glow stay outside it, in
// screen positions, for the caller to add. The caller also supplies the drawing of the meter's bar
// and indicator, and this code only gives them their place.
constexpr double PI = 3.14159265358979323846;

using art::INK;
using art::RED;
constexpr uint32_t INK_SOFT = art::SOFT_INK;
constexpr uint32_t CARD = 0xD8FFFFFF;  // lets the ground show through a little
constexpr uint32_t HEX_GREY = 0xFFCCCCCC;
constexpr uint32_t WHITE = 0xFFFFFFFF;

constexpr double PILL_W = 180;
constexpr double PILL_H = 44;
constexpr double PLAY_Y = 150;  // pill centres in the panel
constexpr double CREATE_Y = 210;
constexpr double ROUND_R = 18;
constexpr double CARD_W = 250;
constexpr double CARD_H = 112;
constexpr double SCORE_Y = 76;
constexpr double LOGO_Y = -112;

// A round white button with an icon drawn around the origin.
void RoundCaps(Canvas& canvas) {
  // Cairo keeps these settings in its context and reads them when a stroke is made, so this has to
  // run before the strokes it is meant for.
  cairo_set_line_cap(canvas.Context(), CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(canvas.Context(), CAIRO_LINE_JOIN_ROUND);
}

void DrawEyeIcon(Canvas& canvas) {
  RoundCaps(canvas);
  cairo_t* cr = canvas.Context();
  canvas.NewPath();
  cairo_move_to(cr, -10.5, 0);
  // Two mirrored curves join the eye's corners. Such a curve reaches three quarters of its control
  // points' height, 8.5 * 0.75 = about 6.4, which leaves room for the pupil of radius 4.2 inside
  // the 2.2 wide outline.
  cairo_curve_to(cr, -5, -8.5, 5, -8.5, 10.5, 0);
  cairo_curve_to(cr, 5, 8.5, -5, 8.5, -10.5, 0);
  cairo_close_path(cr);
  canvas.Stroke(INK, 2.2);
  canvas.Circle(0, 0, 4.2);
  canvas.Fill(RED);
  canvas.Circle(-1.3, -1.3, 1.3);
  canvas.Fill(0xCCFFFFFF);
}

// A little isometric cube standing on the origin, in the player's red.
void DrawTinyCube(Canvas& canvas, double s) {
  // The origin is the corner where the three faces meet, not the cube's foot. With s = 7 the cube
  // runs from -7 to 7 vertically and about 6.1 to each side, 0.87 standing for the sine of 60
  // degrees.
  const double h = s * 0.5;
  const Point top{0, -2 * h}, left{-s * 0.87, -h}, right{s * 0.87, -h}, mid{0, 0};
  const Point leftLow{-s * 0.87, -h + s}, rightLow{s * 0.87, -h + s}, midLow{0, s};
  canvas.FillPolygon({top, right, mid, left}, 0xFFEE5A50);
  canvas.FillPolygon({left, mid, midLow, leftLow}, 0xFFB8352D);
  canvas.FillPolygon({mid, right, rightLow, midLow}, 0xFFD2433A);
}

// The logo: a flower of seven board hexagons, a few linked by spokes, the cube on the middle one,
// and the mode's name below.
ContainerPtr MakeLogo() {
  auto logo = std::make_shared<Container>();
  logo->SetName("logo");
  logo->SetY(LOGO_Y);
  constexpr double EDGE = 15;
  // The spacing at which flat-topped hexagons share edges: with an edge of 15, dx is 22.5 and dy
  // about 13, so each outer centre lies about 26 from the middle one.
  const double dx = 1.5 * EDGE, dy = std::sqrt(3.0) / 2 * EDGE;
  auto mark = std::make_shared<Shape>(
      [=](Canvas& canvas) {
        const Point cells[7] = {{0, 0}, {dx, -dy}, {dx, dy}, {0, 2 * dy}, {-dx, dy}, {-dx, -dy}, {0, -2 * dy}};
        for (const Point& c : cells) {
          canvas.FillPolygon(HexagonPoints(c.x, c.y + 2, EDGE + 1), 0x12000000);
          canvas.FillPolygon(HexagonPoints(c.x, c.y, EDGE), HEX_GREY);
          canvas.Polygon(HexagonPoints(c.x, c.y, EDGE));
          canvas.Stroke(WHITE, 1.2);
        }
        // Set after the cells so that their outlines keep the default caps and joins.
        RoundCaps(canvas);
        // Spokes between linked neighbours: a path through the flower.
        const int links[][2] = {{5, 0}, {0, 2}, {2, 3}, {6, 5}, {1, 2}};
        for (const auto& l : links) {
          const Point a = cells[l[0]], b = cells[l[1]];
          canvas.Line(a.x, a.y, b.x, b.y, 0xFF222222, 2);
        }
        // Drawn last so that it covers the spoke ends meeting at the middle cell.
        DrawTinyCube(canvas, 7);
      },
      Rect{-3 * EDGE, -3 * EDGE, 6 * EDGE, 6 * EDGE});
  mark->SetName("logoMark");
  logo->AddChild(mark);

  auto title = std::make_shared<TextField>("random", MakeStyle(26, INK), 240);
  // The mark's bounds end at 45, so the title starts 4 units below them. With the logo at -112,
  // title and subtitle begin at -63 and -27 in the panel, above the score card's top at 0.
  title->SetPosition(-120, 3 * EDGE + 4);
  logo->AddChild(title);
  auto subtitle = std::make_shared<TextField>("a new level whenever you like", MakeStyle(11, INK_SOFT), 240);
  subtitle->SetPosition(-120, 3 * EDGE + 40);
  logo->AddChild(subtitle);
  return logo;
}

}  // namespace

RandomModeArt MakeRandomModeArt(Shape::DrawFn drawBar, Rect barBounds, Shape::DrawFn drawIndicator,
                                Rect indicatorBounds) {
  RandomModeArt art;
  art.randomMenu = std::make_shared<Container>();
  art.randomMenu->SetName("randomMenu");
  art.randomMenu->SetPosition(RANDOM_MENU_AUTHORED_X, RANDOM_MENU_Y);

  art.scoreCard = std::make_shared<Shape>(
      [](Canvas& canvas) {
        DrawSoftPanel(canvas, -CARD_W / 2, 0, CARD_W, CARD_H, 16, CARD);
      },
      Rect{-CARD_W / 2 - 6, -6, CARD_W + 12, CARD_H + 14});
  art.scoreCard->SetName("scoreCard");
  art.scoreCard->SetMouseEnabled(false);
  art.randomMenu->AddChild(art.scoreCard);

  art.difficultyMC = std::make_shared<Container>();
  art.difficultyMC->SetName("difficultyMC");
  art.difficultyMC->SetPosition(RANDOM_METER_X, RANDOM_METER_Y);
  art.difficultyMC->SetMouseEnabled(false);
  auto label = std::make_shared<TextField>("difficulty", MakeStyle(11, INK_SOFT), 200);
  label->SetPosition(0, -27);
  art.difficultyMC->AddChild(label);
  // Both drawing functions work in difficultyMC's coordinates and are moved into their shapes. The
  // bounds are passed on as given, so the caller has to make them cover what is drawn.
  auto bar = std::make_shared<Shape>(std::move(drawBar), barBounds);
  bar->SetName("difficultyBar");
  art.difficultyMC->AddChild(bar);
  auto easy = std::make_shared<TextField>("easy", MakeStyle(10, INK_SOFT, TextAlign::Left), 60);
  easy->SetPosition(0, 15);
  art.difficultyMC->AddChild(easy);
  auto hard = std::make_shared<TextField>("hard", MakeStyle(10, INK_SOFT, TextAlign::Right), 60);
  // 140 + 60 = 200, so the word ends at the right edge of the 200 unit span that the "difficulty"
  // label is centred over.
  hard->SetPosition(140, 15);
  art.difficultyMC->AddChild(hard);
  // Added after the bar so that it lies on top, and kept in art so that the caller can reach it.
  art.difficultyDisplayer = std::make_shared<Shape>(std::move(drawIndicator), indicatorBounds);
  art.difficultyDisplayer->SetName("difficultyDisplayer");
  art.difficultyMC->AddChild(art.difficultyDisplayer);
  art.randomMenu->AddChild(art.difficultyMC);

  art.scoreTxt = std::make_shared<TextField>("your score: 0", MakeStyle(17, INK), 240);
  art.scoreTxt->SetName("scoreTxt");
  art.scoreTxt->SetPosition(-120, SCORE_Y);
  art.scoreTxt->SetMouseEnabled(false);
  art.randomMenu->AddChild(art.scoreTxt);

  art.resultTxt = std::make_shared<TextField>("", MakeStyle(15, INK_SOFT), 260);
  art.resultTxt->SetName("resultTxt");
  // Lies across the play pill's centre at 150, so the two share one spot and only one of them
  // should show at a time. It starts empty and hidden, with the pill visible.
  art.resultTxt->SetPosition(-130, PLAY_Y - 9);
  art.resultTxt->SetMouseEnabled(false);
  art.resultTxt->SetVisible(false);
  art.randomMenu->AddChild(art.resultTxt);

  art.playBtn = MakeWideButton("playBtn", "play", true, 0, PLAY_Y, PILL_W, PILL_H);
  art.randomMenu->AddChild(art.playBtn);
  art.createBtn = MakeWideButton("createBtn", "new level", false, 0, CREATE_Y, PILL_W, PILL_H);
  art.randomMenu->AddChild(art.createBtn);

  art.logo = MakeLogo();
  art.logo->SetMouseEnabled(false);
  art.randomMenu->AddChild(art.logo);

  CampaignArt shared = MakeCampaignArt();
  art.bg = shared.bg;
  art.quitBtn8 = shared.quitBtn;
  // The shared button gets this screen's name and place, so look it up here as quitBtn8.
  art.quitBtn8->SetName("quitBtn8");
  art.quitBtn8->SetPosition(QUIT_BTN8_X, ROUND_BTN_Y);
  art.eyeBtn = MakeRoundButton("eyeBtn", ROUND_R, DrawEyeIcon);
  art.eyeBtn->SetPosition(EYE_BTN_X, ROUND_BTN_Y);

  // A soft light glow behind the stage: it quiets whatever lies under the level. A small picture
  // scaled up, as a gradient this large would be worked out again on every frame.
  constexpr double GLOW_X = 160, GLOW_Y = 330, GLOW_R = 250;
  constexpr int GLOW_PIXELS = 128;
  auto glow = std::make_shared<Picture>(GLOW_PIXELS, GLOW_PIXELS);
  {
    // The inner scope ends the canvas, and with it the drawing, before the picture is handed to
    // the bitmap.
    Canvas canvas(*glow);
    constexpr double c = GLOW_PIXELS / 2.0;
    canvas.Circle(c, c, c);
    // White throughout, with only the opacity falling. It reaches zero at the circle's rim, which
    // touches the picture's edges, so no border shows when it is enlarged.
    canvas.FillRadialGradient(c, c, 0, c, {{0, 0xB0FFFFFF}, {0.55, 0x55FFFFFF}, {1, 0x00FFFFFF}});
  }
  art.blackDot = std::make_shared<Bitmap>(glow, true);
  // 500 / 128 = about 3.9, which stretches the picture to 500 units. GLOW_R is a double, so the
  // division keeps its fraction.
  art.blackDot->SetScale(2 * GLOW_R / GLOW_PIXELS);
  // The bitmap is placed by its top left corner: (-90, 80) puts the centre at (160, 330).
  art.blackDot->SetPosition(GLOW_X - GLOW_R, GLOW_Y - GLOW_R);
  art.blackDot->SetName("blackDot");
  art.blackDot->SetMouseEnabled(false);
  return art;
}

}  // namespace tirvo
