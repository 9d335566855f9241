// Draws the play-by-code controls: a soft card with an inset code field, a ring that closes while a
// shared level is set up, and a small card asking whether the level was liked.
#include "art/PlayByCodeArt.h"

#include <cairo.h>

#include "art/CampaignArt.h"
#include "art/UiStyle.h"
#include "platform/Shape.h"

namespace tirvo {
namespace {

// Positions in the code box are relative to its own origin, with y growing downwards: the card
// runs from x -138 to 138 and from y -136 to 126.
constexpr double CARD_W = 276;
constexpr double CARD_H = 262;
constexpr double CARD_TOP = -136;
constexpr double TITLE_Y = -112;
constexpr double WELL_W = 236;
constexpr double WELL_H = 42;
constexpr double WELL_TOP = -46;
// Leaves 12 units between text and well on each side: 236 - 24 = 212.
constexpr double FIELD_W = WELL_W - 24;
constexpr double MESSAGE_Y = 8;
constexpr double PLAY_Y = 72;
constexpr double PILL_W = 200;
constexpr double PILL_H = 46;

constexpr double LIKE_W = 260;
constexpr double LIKE_H = 200;

// Builds the box from back to front and stores in `art` the parts that must be reached later; the
// card and the two headings are reachable only through the box.
ContainerPtr MakeCodeBox(PlayByCodeArt& art) {
  auto box = std::make_shared<Container>();
  box->SetName("levelCodeMc");
  box->SetPosition(CODE_BOX_AUTHORED_X, CODE_BOX_Y);
  box->AddChild(MakeCard(-CARD_W / 2, CARD_TOP, CARD_W, CARD_H, 22));
  box->AddChild(MakeLabel("codeTitleTxt", "play with a code", MakeStyle(20, art::INK), -120, TITLE_Y, 240));
  box->AddChild(MakeLabel("codeInfoTxt", "copy a level code, then press play", MakeStyle(10.5, art::SOFT_INK), -120,
                      TITLE_Y + 32, 240));

  art.codeWell = std::make_shared<Shape>(
      [](Canvas& c) {
        c.RoundedRectangle(-WELL_W / 2, WELL_TOP, WELL_W, WELL_H, 12);
        c.Fill(art::WELL);
        // The outline is pulled in by half its 1-unit width, and its radius with it, so the stroke
        // stays within the well's declared bounds.
        c.RoundedRectangle(-WELL_W / 2 + 0.5, WELL_TOP + 0.5, WELL_W - 1, WELL_H - 1, 11.5);
        c.Stroke(0x14000000, 1);
      },
      Rect{-WELL_W / 2, WELL_TOP, WELL_W, WELL_H});
  art.codeWell->SetName("codeWell");
  box->AddChild(art.codeWell);

  const TextStyle fieldStyle = MakeStyle(13, art::INK, TextAlign::Left);
  // Centres a line taken as 17 units high in the well: -46 + (42 - 17) / 2 = -33.5.
  const double fieldY = WELL_TOP + (WELL_H - 17) / 2;
  // The hint has the same place and width as the editable field, so the two texts overlap if both
  // show.
  art.codeHintTxt = MakeLabel("codeHintTxt", "tirvo://... or the code alone", MakeStyle(13, 0xFFAAAAAA, TextAlign::Left),
                          -FIELD_W / 2, fieldY, FIELD_W);
  box->AddChild(art.codeHintTxt);
  art.levelCodeTxt = std::make_shared<TextField>("", fieldStyle, FIELD_W);
  art.levelCodeTxt->SetName("levelCodeTxt");
  art.levelCodeTxt->SetPosition(-FIELD_W / 2, fieldY);
  art.levelCodeTxt->SetEditable(true);
  art.levelCodeTxt->SetMaxChars(CODE_FIELD_MAX_CHARS);
  box->AddChild(art.levelCodeTxt);

  art.messageTxt = MakeLabel("messageTxt", "", MakeStyle(11.5, art::RED), -130, MESSAGE_Y, 260);
  box->AddChild(art.messageTxt);
  art.playThisLevelBtn = MakeWideButton("playThisLevelBtn", "paste & play", true, 0, PLAY_Y, PILL_W, PILL_H);
  box->AddChild(art.playThisLevelBtn);
  return box;
}

// A card with a ring that closes over the run, the red cube and the words of a shared level; the
// line saying where it came from is a field, set by whoever shows the level.
ClipPtr MakeChecking(PlayByCodeArt& art) {
  auto clip = std::make_shared<Clip>(SHARED_CHECKING_FRAMES);
  clip->SetName("checking");
  clip->SetPosition(SHARED_CHECKING_X, SHARED_CHECKING_Y);
  clip->SetMouseEnabled(false);
  clip->SetLoop(false);
  // Sized to stay inside the progress ring (its chord is about 79 wide at the title's baseline).
  const TextStyle title = MakeStyle(11, art::INK);
  const TextStyle origin = MakeStyle(9, art::SOFT_INK);
  constexpr double RING_WIDTH = 3;
  // The stroke is centred on its radius: 40.5 + 1.5 = 42, so the ring covers 40.5 to 43.5 and its
  // inner edge meets the words' limit.
  constexpr double RING_R = SHARED_CHECKING_WORDS_R + RING_WIDTH / 2;
  // The style is captured by value because the draw function outlives this call.
  clip->SetFrameDraw(
      [title](Canvas& c, int frame) {
        const double r = RING_R + 6;
        c.Circle(0, 2, r + 1);
        c.Fill(0x1C000000);
        c.Circle(0, 0, r);
        c.Fill(art::TILE);
        // Runs from 0 on frame 1 to exactly 1 on the last frame; the cast prevents integer
        // division.
        const double t = static_cast<double>(frame - 1) / (SHARED_CHECKING_FRAMES - 1);
        c.Circle(0, 0, RING_R);
        c.Stroke(0xFFEDECEC, RING_WIDTH);
        // Nothing is drawn at 0, where round caps would leave a dot on a zero-length arc.
        if (t > 0) {
          c.NewPath();
          // Starts at the top and closes clockwise; at t = 0.5 the arc ends at 90 degrees, the
          // bottom.
          c.Arc(0, 0, RING_R, -90, -90 + 360 * t);
          cairo_set_line_cap(c.Context(), CAIRO_LINE_CAP_ROUND);
          c.Stroke(art::RED, RING_WIDTH);
        }
        DrawIsoCube(c, 0, -17, 9, art::RED_TOP, art::RED_LEFT, art::RED_RIGHT);
        c.Text("shared level", 0, 11, title);
      },
      {-52, -52, 104, 108});
  constexpr double ORIGIN_BASELINE = 25;
  constexpr double ORIGIN_W = 2 * SHARED_CHECKING_WORDS_R;
  // The label is placed by its top, so the font's ascent is subtracted to put the baseline at 25.
  art.originTxt = MakeLabel("originTxt", "from a code", origin, -ORIGIN_W / 2,
                            ORIGIN_BASELINE - Canvas::MeasureFont(origin).ascent, ORIGIN_W);
  clip->AddChild(art.originTxt);
  return clip;
}

ContainerPtr MakeLikePanel(PlayByCodeArt& art) {
  auto panel = std::make_shared<Container>();
  panel->SetName("likePanel");
  panel->SetPosition(160, 284);
  panel->AddChild(MakeCard(-LIKE_W / 2, -LIKE_H / 2, LIKE_W, LIKE_H, 22));
  panel->AddChild(MakeLabel("likeTitleTxt", "solved!", MakeStyle(22, art::INK), -120, -78, 240));
  panel->AddChild(MakeLabel("likeInfoTxt", "did you like this level?", MakeStyle(11, art::SOFT_INK), -120, -42, 240));
  art.likeBtn = MakeWideButton("likeBtn", "i liked it", true, 0, 10, 190, 42);
  art.dislikeBtn = MakeWideButton("dislikeBtn", "not really", false, 0, 62, 190, 42);
  panel->AddChild(art.likeBtn);
  panel->AddChild(art.dislikeBtn);
  return panel;
}

}  // namespace

// Each helper returns a root and fills in its inner controls. The roots are not joined under a
// common parent here, so the caller has to place them on the stage.
PlayByCodeArt MakePlayByCodeArt() {
  PlayByCodeArt art;
  art.levelCodeMc = MakeCodeBox(art);
  art.checking = MakeChecking(art);
  art.likePanel = MakeLikePanel(art);
  CampaignArt shared = MakeCampaignArt();
  art.bg = shared.bg;
  art.quitBtn = shared.quitBtn;
  art.nameTxt = shared.nameTxt;
  return art;
}

// Undoes a previous run's frame, scale and move, so the same clip can be shown again. It is left
// stopped on frame 1, and the caller starts it; the origin text is untouched.
void ShowCheckingAtStart(Clip& checking) {
  checking.GotoAndStop(1);
  checking.SetScaleX(1);
  checking.SetScaleY(1);
  checking.SetPosition(SHARED_CHECKING_X, SHARED_CHECKING_Y);
  checking.SetVisible(true);
}

}  // namespace tirvo
