// Draws the card reader: a soft card with a level card and its code, two pills, the camera's
// framed window with its finder corners, the two-state scan message and the gallery's chooser.
#include "art/CardReaderArt.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "art/CampaignArt.h"
#include "art/UiStyle.h"
#include "platform/ViewSize.h"

namespace tirvo {
namespace {

// Builds the controls of the card reader screen and of its gallery chooser, and returns them in
// plain structs. Fixed parts are drawing functions wrapped in shapes; parts with states are clips
// or buttons whose draw callback looks at the frame number. Children are added back to front, so
// the order of the AddChild calls decides what covers what. The chooser fills in stages:
// MakeGalleryArt gives an empty list, MakeGalleryTile makes a tile whose place follows from its
// index, and SetGalleryThumbnail adds the picture to that tile afterwards.
constexpr double CARD_W = 264;
constexpr double CARD_H = 330;
// Measured from the menu's own origin, as are the other offsets here: the card runs from -170 to
// 160, so both pills have to stay above 160.
constexpr double CARD_TOP = -170;
constexpr double MARK_Y = -100;
constexpr double TITLE_Y = -50;
constexpr double PILL_W = 210;
constexpr double PILL_H = 46;
constexpr double CAMERA_Y = 56;
constexpr double GALLERY_Y = 116;
// One lap of the busy ring: 48 frames at 7.5 degrees make 360, so the loop closes without a jump.
// Change this and the step in MakeBusyClip together.
constexpr double CHECKING_FRAMES = 48;

// A small level card: its banner, a board cell and the code's corner squares.
void DrawMark(Canvas& c) {
  // The shadow goes first, one unit wider on each side and lower than the card, so only its rim
  // shows once the card is painted over it.
  c.RoundedRectangle(-26, -36, 52, 76, 5);
  c.Fill(0x14000000);
  c.RoundedRectangle(-25, -38, 50, 74, 5);
  c.Fill(0xFFE0DFDF);
  c.Rectangle(-25, -38, 50, 10);
  c.Fill(art::SOFT_INK);
  DrawIsoCube(c, 0, -12, 8, art::RED_TOP, art::RED_LEFT, art::RED_RIGHT);
  for (const Point& p : {Point{-12, 8}, Point{4, 8}, Point{-12, 22}}) {
    c.Rectangle(p.x, p.y, 8, 8);
    c.Stroke(art::INK, 2);
  }
  // The fourth corner gets a small solid square instead of an outlined one.
  c.Rectangle(6, 24, 4, 4);
  c.Fill(art::INK);
}

// The camera's frame: an empty well where the picture goes.
void DrawWell(Canvas& c) {
  const double h = CAM_SIDE / 2;
  DrawSoftPanel(c, -h - 8, -h - 8, CAM_SIDE + 16, CAM_SIDE + 16, 20, art::CARD);
  c.RoundedRectangle(-h, -h, CAM_SIDE, CAM_SIDE, 12);
  c.Fill(0xFF3A3A3A);
}

// Over the picture: rounds its corners off and marks where the card's code should sit.
void DrawFinder(Canvas& c) {
  // The origin is the window's centre, so everything is laid out from half a side, 136, in each
  // direction.
  const double h = CAM_SIDE / 2;
  // The corners outside the rounded window, in the frame's colour.
  c.Rectangle(-h - 1, -h - 1, CAM_SIDE + 2, CAM_SIDE + 2);
  // Both outlines stay in one path. Under the even-odd rule the area inside both counts as
  // outside, so the fill colours just the four corners and a one-unit rim and leaves the picture
  // visible.
  c.RoundedRectangle(-h, -h, CAM_SIDE, CAM_SIDE, 12);
  cairo_set_fill_rule(c.Context(), CAIRO_FILL_RULE_EVEN_ODD);
  c.Fill(art::CARD);
  // The fill rule stays set on the context, so it is put back for whatever is drawn next.
  cairo_set_fill_rule(c.Context(), CAIRO_FILL_RULE_WINDING);
  cairo_set_line_cap(c.Context(), CAIRO_LINE_CAP_ROUND);
  // Each bracket turns at 78 from the centre and its arms run back to 56. For sx = sy = -1 the
  // path is (-78, -56), (-78, -78), (-56, -78).
  const double f = 78, arm = 22;
  for (int sx : {-1, 1})
    for (int sy : {-1, 1}) {
      c.MoveTo(sx * f, sy * (f - arm));
      c.LineTo(sx * f, sy * f);
      c.LineTo(sx * (f - arm), sy * f);
      c.Stroke(0xE6FFFFFF, 3.5);
    }
}

ClipPtr MakeScanMessage() {
  auto clip = std::make_shared<Clip>(2);
  clip->SetName("camMassage");
  // Follows the camera window: 250 + 136 + 46 puts it at y 432, below the frame.
  clip->SetPosition(CAM_X, CAM_Y + CAM_SIDE / 2 + 46);
  clip->SetMouseEnabled(false);
  clip->GotoAndStop(SCAN_WAITING);
  const TextStyle waiting = MakeStyle(13, art::INK);
  const TextStyle reading = MakeStyle(13, art::RED, TextAlign::Centre, true);
  // The styles are captured by value because the callback outlives this function. Any frame other
  // than SCAN_READING shows the waiting text.
  clip->SetFrameDraw(
      [waiting, reading](Canvas& c, int frame) {
        DrawSoftPanel(c, -130, -18, 260, 36, 18, art::CARD);
        if (frame == SCAN_READING) {
          c.Circle(-86, 0, 4);
          c.Fill(art::RED);
          c.Text("reading the card...", 8, 4.5, reading);
        } else {
          c.Text("hold a level card in the frame", 0, 4.5, waiting);
        }
      },
      {-136, -22, 272, 48});
  return clip;
}

// A ring of dots going round while a picture is read.
ClipPtr MakeBusyClip() {
  auto clip = std::make_shared<Clip>(static_cast<int>(CHECKING_FRAMES));
  clip->SetName("checking");
  clip->SetPosition(160, 284);
  clip->SetMouseEnabled(false);
  clip->SetLoop(true);
  const TextStyle label = MakeStyle(11, art::SOFT_INK);
  clip->SetFrameDraw(
      [label](Canvas& c, int frame) {
        DrawSoftPanel(c, -70, -60, 140, 120, 20, art::CARD);
        constexpr double PI = 3.14159265358979323846;
        for (int i = 0; i < 8; ++i) {
          // Dots sit 45 degrees apart and the whole ring advances with the frame. With y pointing
          // down, growing angles turn clockwise.
          const double a = (i * 45 + frame * 7.5) * PI / 180;
          // Grows from 1/8 to 1 along the ring, giving radii from 2.4 to 3.8, so the largest dot,
          // the red one, leads and the others trail behind it.
          const double lit = (i + 1) / 8.0;
          c.Circle(std::cos(a) * 20, -10 + std::sin(a) * 20, 2.2 + 1.6 * lit);
          c.Fill(i == 7 ? art::RED : (0xFF000000u | 0x9A9A9Au));
        }
        c.Text("reading the picture", 0, 40, label);
      },
      {-76, -64, 152, 132});
  return clip;
}

}  // namespace

CardReaderArt MakeCardReaderArt() {
  CardReaderArt art;
  art.cardMenu = std::make_shared<Container>();
  art.cardMenu->SetName("cardMenu");
  art.cardMenu->SetPosition(CARD_MENU_AUTHORED_X, CARD_MENU_Y);
  auto card = MakeCard(-CARD_W / 2, CARD_TOP, CARD_W, CARD_H, 22);
  card->SetName("cardMenuCard");
  art.cardMenu->AddChild(card);
  auto mark = std::make_shared<Shape>(DrawMark, Rect{-30, -42, 60, 84});
  mark->SetName("cardMenuMark");
  mark->SetY(MARK_Y);
  mark->SetMouseEnabled(false);
  art.cardMenu->AddChild(mark);
  art.cardMenu->AddChild(MakeLabel("cardMenuTxt", "read a card", MakeStyle(22, art::INK), -120, TITLE_Y, 240));
  art.cardMenu->AddChild(MakeLabel("cardMenuInfoTxt", "hold a card to the camera, or pick its picture",
                                   MakeStyle(10.5, art::SOFT_INK), -120, TITLE_Y + 34, 240));
  art.takePicButton = MakeWideButton("takePicButton", "camera", true, 0, CAMERA_Y, PILL_W, PILL_H);
  art.browseButton = MakeWideButton("browseButton", "gallery", false, 0, GALLERY_Y, PILL_W, PILL_H);
  art.cardMenu->AddChild(art.takePicButton);
  art.cardMenu->AddChild(art.browseButton);

  art.camMask = std::make_shared<Container>();
  art.camMask->SetName("camMask");
  art.camMask->SetPosition(CAM_X, CAM_Y);
  const double h = CAM_SIDE / 2;
  auto well = std::make_shared<Shape>(DrawWell, Rect{-h - 16, -h - 16, CAM_SIDE + 32, CAM_SIDE + 36});
  well->SetName("camWell");
  well->SetMouseEnabled(false);
  art.camMask->AddChild(well);
  auto finder = std::make_shared<Shape>(DrawFinder, Rect{-h - 2, -h - 2, CAM_SIDE + 4, CAM_SIDE + 4});
  finder->SetName("camFinder");
  finder->SetMouseEnabled(false);
  art.camMask->AddChild(finder);
  // The well is child 0 and the finder child 1. A view inserted at 1 pushes the finder up, so it
  // lies over the well and under the corner marks; adding another child before the finder would
  // change this index.
  art.camViewIndex = 1;

  art.camMassage = MakeScanMessage();
  art.closeCameraBtn = MakeRoundButton("closeCameraBtn", 22, DrawCloseIcon);
  art.closeCameraBtn->SetPosition(CAM_X, CAM_Y + CAM_SIDE / 2 + 100);
  art.checking = MakeBusyClip();

  // Makes the whole campaign set but keeps just the background and the quit button; the badge and
  // text fields are released with the local struct.
  CampaignArt shared = MakeCampaignArt();
  art.bg = shared.bg;
  art.quitBtn = shared.quitBtn;
  return art;
}

GalleryArt MakeGalleryArt() {
  GalleryArt art;
  art.panel = std::make_shared<Container>();
  art.panel->SetName("galleryPanel");
  // Takes every press, so nothing under the chooser answers while it shows.
  auto veil = std::make_shared<Shape>(
      [](Canvas& c) {
        c.Rectangle(0, 0, APP_VIEW_W, APP_VIEW_H);
        c.Fill(art::VEIL);
      },
      Rect{0, 0, double(APP_VIEW_W), double(APP_VIEW_H)});
  veil->SetName("galleryVeil");
  art.panel->AddChild(veil);
  auto card = MakeCard(14, 40, APP_VIEW_W - 28, APP_VIEW_H - 64, 22);
  card->SetName("galleryCard");
  art.panel->AddChild(card);
  art.list = std::make_shared<Container>();
  art.list->SetName("galleryList");
  art.panel->AddChild(art.list);
  // Header and footer over the list, so tiles scrolled out of the window go under them.
  auto covers = std::make_shared<Shape>(
      [](Canvas& c) {
        // Clear of the card's rounded corners (its top at 62 - 22, its bottom 22 below 522).
        c.Rectangle(14, GALLERY_LIST_TOP - 50, APP_VIEW_W - 28, 48);
        c.Rectangle(14, GALLERY_LIST_TOP + GALLERY_LIST_H + 2, APP_VIEW_W - 28, 52);
        c.Fill(art::CARD);
        c.Line(30, GALLERY_LIST_TOP - 4, APP_VIEW_W - 30, GALLERY_LIST_TOP - 4, 0x18000000, 1);
        c.Line(30, GALLERY_LIST_TOP + GALLERY_LIST_H + 4, APP_VIEW_W - 30, GALLERY_LIST_TOP + GALLERY_LIST_H + 4,
               0x18000000, 1);
      },
      Rect{14, GALLERY_LIST_TOP - 62, APP_VIEW_W - 28.0, GALLERY_LIST_H + 126});
  covers->SetName("galleryCovers");
  // Unlike the veil, the covers let presses through.
  covers->SetMouseEnabled(false);
  art.panel->AddChild(covers);
  // The labels and the cancel button are added after the covers, whose fill would otherwise hide
  // them.
  art.panel->AddChild(MakeLabel("galleryTxt", "choose a picture of a card", MakeStyle(17, art::INK), 20,
                                GALLERY_LIST_TOP - 50, APP_VIEW_W - 40));
  art.panel->AddChild(MakeLabel("galleryInfoTxt", "camera roll and pictures folder, newest first",
                                MakeStyle(10, art::SOFT_INK), 20, GALLERY_LIST_TOP - 24, APP_VIEW_W - 40));
  art.emptyTxt = MakeLabel("emptyTxt", "no pictures in the camera roll or the pictures folder",
                           MakeStyle(12, art::SOFT_INK), 40, GALLERY_LIST_TOP + 140, APP_VIEW_W - 80);
  // Starts hidden, and has to be shown when the list turns out to be empty.
  art.emptyTxt->SetVisible(false);
  art.panel->AddChild(art.emptyTxt);
  art.cancelBtn = MakeWideButton("cancelBtn", "cancel", false, 160, GALLERY_LIST_TOP + GALLERY_LIST_H + 40, 160, 42);
  art.panel->AddChild(art.cancelBtn);
  return art;
}

ButtonPtr MakeGalleryTile(int index, const std::string& caption) {
  auto tile = std::make_shared<Button>(2);
  tile->SetName("galleryTile" + std::to_string(index));
  tile->SetPressedFrame(2);
  const int column = index % GALLERY_COLUMNS, row = index / GALLERY_COLUMNS;
  // The x includes the list's left margin, while y counts from the list's own top. Index 4 is
  // column 1, row 1, which gives (118, 106).
  tile->SetPosition(GALLERY_LIST_X + column * (GALLERY_TILE + GALLERY_GAP),
                    row * GALLERY_ROW_H);
  const TextStyle style = MakeStyle(8, art::SOFT_INK);
  tile->SetFrameDraw(
      [label = FitToWidth(caption, style, GALLERY_TILE), style](Canvas& c, int frame) {
        c.RoundedRectangle(0, 0, GALLERY_TILE, GALLERY_TILE, 8);
        c.Fill(frame == 2 ? art::PRESSED : art::WELL);
        c.Text(label, GALLERY_TILE / 2, GALLERY_TILE + 10, style);
      },
      {0, 0, GALLERY_TILE, GALLERY_TILE + GALLERY_CAPTION_H});
  return tile;
}

void SetGalleryThumbnail(Button& tile, const Picture& picture) {
  // Also keeps the divisions below from meeting a zero size.
  if (picture.IsEmpty()) return;
  // Capped at 1, so a small picture is copied at its own size. A 4000 x 3000 picture gets 0.04 and
  // becomes 160 x 120.
  const double scale = std::min(1.0, double(GALLERY_THUMB_PIXELS) / std::max(picture.Width(), picture.Height()));
  // A very long, thin picture could round to zero on its short side, so each side keeps at least
  // one pixel.
  const int w = std::max(1, int(std::lround(picture.Width() * scale)));
  const int h = std::max(1, int(std::lround(picture.Height() * scale)));
  auto thumb = std::make_shared<Picture>(w, h);
  {
    // The inner scope ends the canvas before the bitmap takes the thumbnail.
    Canvas c(*thumb);
    c.DrawPicture(picture, Matrix::Scale(scale, scale), true);
  }
  auto bitmap = std::make_shared<Bitmap>(thumb, true);
  bitmap->SetName("thumbnail");
  bitmap->SetMouseEnabled(false);
  // Fits the longer side to 76, leaving a margin of 4, and enlarges small pictures too. For 160 x
  // 120 the fit is 0.475, so it shows at 76 x 57 and is placed at (4, 13.5).
  const double fit = (GALLERY_TILE - 8) / std::max(w, h);
  bitmap->SetScale(fit);
  bitmap->SetPosition((GALLERY_TILE - w * fit) / 2, (GALLERY_TILE - h * fit) / 2);
  // Each call adds another child, so call this once per tile.
  tile.AddChild(bitmap);
}

double GalleryListHeight(int count) {
  // Rounds up to whole rows: 0 tiles give 0 rows, 7 give 3 and a height of 318, and 10 give 4 and
  // 424, which is taller than the 356 window.
  const int rows = (count + GALLERY_COLUMNS - 1) / GALLERY_COLUMNS;
  return rows * GALLERY_ROW_H;
}

}  // namespace tirvo
