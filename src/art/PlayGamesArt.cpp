// Play services windows: a veiled card with a title, rows, and pill buttons in the menus' style.
#include "art/PlayGamesArt.h"

#include <chrono>
#include <cmath>

#include "art/UiStyle.h"
#include "platform/Shape.h"
#include "platform/TextField.h"
#include "platform/Utf8.h"
#include "platform/ViewSize.h"

namespace tirvo {

namespace {

// Builds three windows in view coordinates. Each starts from MakeWindow's veil and titled card,
// and its builder then adds texts, shapes and pill buttons on top. The two list windows size the
// card from the number of lines and walk down it with a running y, while the close button is
// placed from the card's lower edge. Contents are fixed when a window is built, so changed data
// needs a new window. Only the container is returned, so callers reach the buttons by name.
constexpr double VIEW_W = APP_VIEW_W, VIEW_H = APP_VIEW_H, CX = VIEW_W / 2, CY = VIEW_H / 2, CARD_W = 276;
constexpr size_t NAME_CHARS = 16;

// The veil takes every tap so nothing under the window answers.
ContainerPtr MakeWindow(const std::string& name, const std::string& title, double cardH) {
  auto window = std::make_shared<Container>();
  window->SetName(name);
  window->SetMouseChildren(true);
  auto veil = std::make_shared<Shape>(
      [](Canvas& canvas) {
        canvas.Rectangle(0, 0, VIEW_W, VIEW_H);
        canvas.Fill(art::VEIL);
      },
      Rect{0, 0, VIEW_W, VIEW_H});
  veil->SetName("veil");
  window->AddChild(veil);
  auto card = std::make_shared<Shape>(
      [cardH, title](Canvas& canvas) {
        DrawSoftPanel(canvas, CX - CARD_W / 2, CY - cardH / 2, CARD_W, cardH, 20, art::CARD);
        TextStyle style;
        style.size = 18;
        style.colour = art::INK;
        style.align = TextAlign::Centre;
        canvas.Text(title, CX, CY - cardH / 2 + 36, style);
      },
      Rect{CX - CARD_W / 2 - 6, CY - cardH / 2 - 6, CARD_W + 12, cardH + 14});
  card->SetName("card");
  window->AddChild(card);
  return window;
}

void AddText(Container& window, const std::string& text, double x, double y, double size, uint32_t colour,
             TextAlign align, double width = 0) {
  TextStyle style;
  style.size = size;
  style.colour = colour;
  style.align = align;
  // Alignment works within the width: right-aligned text ends at x + width. The default of 0 is
  // used here only for left-aligned text.
  auto field = std::make_shared<TextField>(text, style, width);
  field->SetPosition(x, y);
  field->SetMouseEnabled(false);
  window.AddChild(field);
}

// A small hexagon badge: red and filled when earned, an outline when not.
DisplayObjectPtr Badge(double x, double y, bool earned) {
  auto badge = std::make_shared<Shape>(
      [earned](Canvas& canvas) {
        std::vector<Point> hex;
        for (int i = 0; i < 6; ++i) {
          // Starting at 30 degrees puts corners straight up and down, so the badge is 15 high and
          // about 13 wide. Half of the 1.5 stroke adds 0.75, still inside the 18 unit bounds.
          const double a = (30 + 60 * i) * 3.14159265358979 / 180;
          hex.push_back({7.5 * std::cos(a), 7.5 * std::sin(a)});
        }
        canvas.Polygon(hex);
        if (earned) {
          canvas.Fill(art::RED);
        } else {
          canvas.Stroke(0xFFB0B0B0, 1.5);
        }
      },
      Rect{-9, -9, 18, 18});
  badge->SetPosition(x, y);
  badge->SetMouseEnabled(false);
  return badge;
}

}  // namespace

std::string SignInLabel(const std::string& displayName) {
  // Cleaned first, since the counting and cutting below work on whole characters. A name left
  // empty by this gives the plain label.
  std::string name = ValidUtf8(displayName);
  if (name.empty()) return "sign in";
  // A name of exactly 16 characters is kept whole. A longer one keeps at most 15 and gains an
  // ellipsis, so 20 plain letters become 15 and the mark.
  if (Utf8Length(name) > NAME_CHARS) {
    // Cut between whole characters: a conjunct or a letter with its marks stays whole.
    size_t cut = 0;
    // The last whole place under the limit wins. Only byte offsets are read, not widths, so the
    // default style will do. If no place fits, cut stays 0 and just the ellipsis remains.
    for (const CaretPlace& place : Canvas::MeasureCarets(name, TextStyle{}))
      if (place.whole && Utf8Length(name.substr(0, place.byte)) < NAME_CHARS) cut = place.byte;
    name = name.substr(0, cut) + "\u2026";
  }
  return "sign in as " + name;
}

std::string ShortDate(int64_t secondsSince1970) {
  using namespace std::chrono;
  static constexpr const char* MONTHS[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                           "jul", "aug", "sep", "oct", "nov", "dec"};
  int64_t days = secondsSince1970 / 86400;
  // Integer division rounds towards zero, so a time before 1970 that is not a whole number of days
  // needs one day less: -1 gives day -1, "31 dec 1969", while -86400 divides evenly and is already
  // right.
  if (secondsSince1970 < 0 && secondsSince1970 % 86400) --days;
  const year_month_day ymd{sys_days{std::chrono::days{days}}};
  return std::to_string(unsigned(ymd.day())) + " " + MONTHS[unsigned(ymd.month()) - 1] + " " +
         std::to_string(int(ymd.year()));
}

ContainerPtr MakeSignInWindowArt(const std::string& displayName) {
  // As a constant, H can be used inside the emblem's drawing without being captured.
  constexpr double H = 250;
  ContainerPtr window = MakeWindow("signInWindow", "play games", H);
  // The player's red cube, sitting on the card's top edge.
  auto emblem = std::make_shared<Shape>(
      [](Canvas& canvas) {
        // 284 - 125 - 8 = 151, so the disc of radius 24 covers 127 to 175 and straddles the card's
        // top edge at 159.
        constexpr double Y = CY - H / 2 - 8;
        canvas.Circle(CX, Y + 1.5, 24);
        canvas.Fill(0x14000000);
        canvas.Circle(CX, Y, 24);
        canvas.Fill(art::CARD);
        DrawIsoCube(canvas, CX, Y, 13, art::RED_TOP, art::RED_LEFT, art::RED_RIGHT);
      },
      Rect{CX - 26, CY - H / 2 - 34, 52, 54});
  emblem->SetMouseEnabled(false);
  window->AddChild(emblem);
  AddText(*window, "keep your levels and scores\non the leaderboards", CX - CARD_W / 2, CY - 62, 13, art::SOFT_INK,
          TextAlign::Centre, CARD_W);
  window->AddChild(MakeWideButton("signInAsBtn", SignInLabel(displayName), true, CX, CY + 24, 232));
  window->AddChild(MakeWideButton("notNowBtn", "not now", false, CX, CY + 80, 232));
  return window;
}

ContainerPtr MakeAchievementsWindowArt(const std::vector<AchievementLine>& lines) {
  // 62 units above the rows and 68 below for the button. Five lines give 280: the card runs from
  // 144 to 424 and the rows from 206 to 356. Nothing scrolls, so the card fits the 568 unit view
  // up to 14 lines.
  const double rowH = 30, h = 130 + rowH * double(lines.size());
  ContainerPtr window = MakeWindow("achievementsWindow", "achievements", h);
  double y = CY - h / 2 + 62;
  for (const AchievementLine& line : lines) {
    const bool earned = line.unlockedAt.has_value();
    // Level with the middle of the title's ink, which starts 7 units down the row.
    window->AddChild(Badge(CX - CARD_W / 2 + 30, y + rowH / 2 + 0.5, earned));
    AddText(*window, line.title, CX - CARD_W / 2 + 48, y + 7, 13, earned ? art::INK : art::SOFT_INK,
            TextAlign::Left);
    // The date is read only when earned is true, which guarantees that it holds a value. The right
    // edge is 160 + 116 = 276, 22 units inside the card.
    AddText(*window, earned ? ShortDate(*line.unlockedAt) : "locked", CX, y + 8, 11, art::SOFT_INK, TextAlign::Right,
            CARD_W / 2 - 22);
    y += rowH;
  }
  window->AddChild(MakeWideButton("closeWindowBtn", "close", false, CX, CY + h / 2 - 36, 160, 40));
  return window;
}

ContainerPtr MakeLeaderboardsWindowArt(const std::string& player, const std::vector<LeaderboardLine>& lines) {
  // 64 units above the rows and 86 below, for the note and the button. Two lines give 294. The
  // card outgrows the view from six lines on.
  const double rowH = 72, h = 150 + rowH * double(lines.size());
  ContainerPtr window = MakeWindow("leaderboardsWindow", "leaderboards", h);
  const std::string who = ValidUtf8(player).empty() ? "you" : ValidUtf8(player);
  double y = CY - h / 2 + 64;
  for (const LeaderboardLine& line : lines) {
    auto well = std::make_shared<Shape>(
        [y, rowH](Canvas& canvas) {
          canvas.RoundedRectangle(CX - CARD_W / 2 + 18, y, CARD_W - 36, rowH - 10, 12);
          canvas.Fill(art::WELL);
        },
        Rect{CX - CARD_W / 2 + 18, y, CARD_W - 36, rowH - 10});
    well->SetMouseEnabled(false);
    window->AddChild(well);
    AddText(*window, line.title, CX - CARD_W / 2 + 32, y + 10, 13, art::SOFT_INK, TextAlign::Left);
    // The name takes what the score leaves of the row.
    const std::string score = line.best ? std::to_string(*line.best) : "-";
    TextStyle scoreStyle, nameStyle;
    scoreStyle.size = 24;
    nameStyle.size = 14;
    const double nameX = CX - CARD_W / 2 + 32, scoreRight = CX + CARD_W / 2 - 34;
    // The row offers 264 - 54 = 210 units, less a 12 unit gap and the score's width. Both texts
    // are drawn at the sizes measured here, otherwise they could overlap.
    const double nameWidth = scoreRight - Canvas::MeasureText(score, scoreStyle) - 12 - nameX;
    AddText(*window, FitToWidth(who, nameStyle, nameWidth), nameX, y + 32, nameStyle.size, art::INK, TextAlign::Left);
    AddText(*window, score, CX, y + 22, scoreStyle.size, line.best ? art::RED : art::SOFT_INK, TextAlign::Right,
            CARD_W / 2 - 34);
    y += rowH;
  }
  // y now stands at the end of the last row, so the note follows the list whatever its length.
  AddText(*window, "best scores on this device", CX - CARD_W / 2, y + 6, 11, art::SOFT_INK, TextAlign::Centre,
          CARD_W);
  window->AddChild(MakeWideButton("closeWindowBtn", "close", false, CX, CY + h / 2 - 36, 160, 40));
  return window;
}

}  // namespace tirvo
