// The editor artwork: quiet panels and round buttons in the menus' look, the red start cube, the
// amber goal face and the test play's ring.
#include "art/EditorArt.h"

#include <cairo.h>

#include <cmath>
#include <vector>

#include "art/CampaignArt.h"
#include "art/UiStyle.h"
#include "platform/Shape.h"

namespace tirvo {
namespace {

// Builds the editor screen's display objects from drawn shapes and labels and hands them back in
// one struct. MakeEditorArt assembles them from small private makers that draw around their own
// origin, so setting one position moves a whole group. The top-level pieces come back without a
// parent, and only the address line is hidden here, so the caller attaches them and decides what
// shows at each step. The step display and the test play's clip take their look from the frame
// number alone. BreakToWidth, DrawCellHexagon and the arm toggles are not used by MakeEditorArt
// and work on their own.
constexpr double PI = 3.14159265358979323846;
// Ratio of a regular hexagon's inner radius to its corner radius, and of a cube's half width on
// screen to its edge.
constexpr double COS30 = 0.86602540378;
// The goal marker's accent in GoalMarkerArt.cpp (1.0, 0.62, 0.12) rounded to bytes; change both
// together or the icon and the goal on the stage drift apart.
constexpr uint32_t AMBER = 0xFFFF9E1F;
constexpr uint32_t SAVED_GREEN = 0xFF3E8E5A;

// Screen angle of side k (1..6): U, B, R, D, F, L clockwise from the top.
double SideAngle(int k) { return 270 + 60 * (k - 1); }
// The y axis points down, so 270 degrees is straight up and growing angles run clockwise. With r =
// 33, side 1 lies at (0, -33), side 3 at about (28.6, 16.5) and side 5 at about (-28.6, 16.5).
Point SidePoint(int k, double r) {
  const double a = SideAngle(k) * PI / 180;
  return {r * std::cos(a), r * std::sin(a)};
}

// Labels here give the box width before the place.
TextFieldPtr Label(const std::string& name, const std::string& text, const TextStyle& style, double width, double x,
                   double y) {
  // MakeLabel takes the place first and the width last. All of these are doubles, so a mixed-up
  // order would still compile.
  return MakeLabel(name, text, style, x, y, width);
}

// A card centred on its own origin, which lets a caller place children symmetrically around (0,
// 0). Its bounds reach 6 units past the card at the sides and top and 10 below. It must be added
// before the content it carries, which would otherwise be covered.
ShapePtr Panel(double w, double h, double radius = 18) {
  auto p = std::make_shared<Shape>([w, h, radius](Canvas& c) { DrawSoftPanel(c, -w / 2, -h / 2, w, h, radius, art::CARD); },
                                   Rect{-w / 2 - 6, -h / 2 - 6, w + 12, h + 16});
  // The backdrop itself takes no mouse input; only the controls laid over it should.
  p->SetMouseEnabled(false);
  return p;
}

void DrawNextIcon(Canvas& canvas) {
  canvas.MoveTo(-2.5, -6.5);
  canvas.LineTo(4, 0);
  canvas.LineTo(-2.5, 6.5);
  canvas.Stroke(art::INK, 2.4);
}

// A grey cube with the red one resting on side k; hidden sides put the red one behind.
void DrawStartFaceIcon(Canvas& canvas, int k) {
  // In this projection a neighbouring cube's centre is one edge length away on screen, so the same
  // value serves as the cube's size and as the offset.
  const double edge = 5.5;
  const Point off = SidePoint(k, edge);
  const bool behind = k == 2 || k == 4 || k == 6;
  // Sides 2, 4 and 6 face away from the viewer, so the red cube is painted first and the grey one
  // covers part of it. For the visible sides 1, 3 and 5 the order is reversed. The factor 0.85
  // keeps the red cube smaller than the grey one.
  if (behind) DrawStartCube(canvas, off.x, off.y, edge * 0.85);
  DrawIsoCube(canvas, 0, 0, edge, art::CUBE_TOP, art::CUBE_LEFT, art::CUBE_RIGHT);
  if (!behind) DrawStartCube(canvas, off.x, off.y, edge * 0.85);
}

// A grey cube whose face of choice 1 (top), 2 (right) or 3 (front) is the goal's amber.
void DrawGoalFaceIcon(Canvas& canvas, int choice) {
  // With e = 8 the cube is about 6.9 wide to each side and h is 4. The three faces share the
  // corner at (0, 0), and the whole icon spans y from -8 to 8.
  const double e = 8, w = e * COS30, h = e / 2;
  const uint32_t top = choice == 1 ? AMBER : art::CUBE_TOP;
  const uint32_t left = choice == 3 ? AMBER : art::CUBE_LEFT;
  const uint32_t right = choice == 2 ? AMBER : art::CUBE_RIGHT;
  // Centred on the cube's middle: the top vertex is e above.
  FillSeamless(canvas, {{0, -e}, {w, -h}, {0, 0}, {-w, -h}}, top);
  FillSeamless(canvas, {{-w, -h}, {0, 0}, {0, e}, {-w, h}}, left);
  FillSeamless(canvas, {{w, -h}, {0, 0}, {0, e}, {w, h}}, right);
}

// The frame number is the step: moving the clip to frame 3 makes the frame script write the third
// title, hint and "3 / 6". The labels start with the texts of frame 1, so they are right even
// before the script has run.
ClipPtr MakeStepDisplayer() {
  auto clip = std::make_shared<Clip>(EDITOR_STEPS);
  clip->SetName("stepDisplayer");
  clip->SetPosition(160, STEP_DISPLAY_Y);
  clip->SetMouseEnabled(false);
  auto title = Label("stepTitleTxt", EditorStepTitle(1), MakeStyle(15, art::INK, TextAlign::Centre, true), 200, -100, -6);
  auto hint = Label("stepHintTxt", EditorStepHint(1), MakeStyle(10.5, art::SOFT_INK), 200, -100, 14);
  auto counter = Label("stepCountTxt", "1 / 6", MakeStyle(9.5, art::SOFT_INK), 200, -100, -20);
  clip->AddChild(counter);
  clip->AddChild(title);
  clip->AddChild(hint);
  // The script holds its own shared pointers to the labels, so they stay alive as long as it does.
  clip->SetFrameScript([title, hint, counter](Clip&, int frame) {
    title->SetText(EditorStepTitle(frame));
    hint->SetText(EditorStepHint(frame));
    counter->SetText(std::to_string(frame) + " / " + std::to_string(EDITOR_STEPS));
  });
  return clip;
}

// Frame 2 is the pressed look and differs from frame 1 only in the panel's colour. The tile is
// centred on its origin, and the empty "picture" child is where the caller puts the crossing's
// drawing.
ButtonPtr MakeTile(const std::string& name, const std::string& caption) {
  auto b = std::make_shared<Button>(2);
  b->SetName(name);
  b->SetPressedFrame(2);
  const double w = CROSSING_TILE_W, h = CROSSING_TILE_H;
  const TextStyle style = MakeStyle(9.5, art::SOFT_INK);
  // Size, caption and style are captured by value because the drawing function outlives this call.
  b->SetFrameDraw(
      [w, h, caption, style](Canvas& c, int frame) {
        DrawSoftPanel(c, -w / 2, -h / 2, w, h, 12, frame == 2 ? art::PRESSED : art::TILE);
        c.Text(caption, 0, h / 2 - 6, style);
      },
      {-w / 2 - 4, -h / 2 - 4, w + 8, h + 10});
  auto picture = std::make_shared<Container>();
  picture->SetName("picture");
  picture->SetMouseEnabled(false);
  b->AddChild(picture);
  return b;
}

// Makes the panel and the grey cube in the middle; the caller adds the face buttons afterwards so
// that they lie above the panel. The height of 96 leaves room for them: ring radius 33 plus button
// radius 12 is 45, within the half height of 48.
ContainerPtr MakeFaceRing(const std::string& name) {
  auto group = std::make_shared<Container>();
  group->SetName(name);
  group->AddChild(Panel(112, 96));
  auto centre = std::make_shared<Shape>(
      [](Canvas& c) { DrawIsoCube(c, 0, 6, 12, art::CUBE_TOP, art::CUBE_LEFT, art::CUBE_RIGHT); },
      Rect{-12, -8, 24, 28});
  centre->SetMouseEnabled(false);
  group->AddChild(centre);
  return group;
}

ClipPtr MakeChecking() {
  auto clip = std::make_shared<Clip>(CHECKING_FRAMES);
  clip->SetName("checking");
  clip->SetPosition(160, CHECKING_Y);
  clip->SetMouseEnabled(false);
  // Without looping the clip stays on its last frame, where the ring is closed.
  clip->SetLoop(false);
  const TextStyle title = MakeStyle(15, art::INK, TextAlign::Centre, true);
  const TextStyle hint = MakeStyle(8, art::SOFT_INK);
  clip->SetFrameDraw(
      [title, hint](Canvas& c, int frame) {
        const double r = 46;
        c.Circle(0, 2, r + 1);
        c.Fill(0x1C000000);
        c.Circle(0, 0, r);
        c.Fill(art::CARD);
        // The ring closes as the intro runs.
        const double t = static_cast<double>(frame - 1) / (CHECKING_FRAMES - 1);
        c.Arc(0, 0, r - 5, -90, -90 + 360 * t);
        cairo_set_line_cap(c.Context(), CAIRO_LINE_CAP_ROUND);
        c.Stroke(art::RED, 3);
        DrawStartCube(c, 0, -17, 9);
        c.Text("test play", 0, 6, title);
        c.Text("solve to publish", 0, 18, hint);
      },
      {-50, -50, 100, 104});
  return clip;
}

}  // namespace

// A step outside 1..6 gives an empty string rather than null, so the result can be turned into a
// std::string without a check. A new step needs a case here and in EditorStepHint, and a higher
// EDITOR_STEPS.
const char* EditorStepTitle(int step) {
  switch (step) {
    case 1: return "build";
    case 2: return "start";
    case 3: return "goal";
    case 4: return "your name";
    case 5: return "test play";
    case 6: return "publish";
    default: return "";
  }
}

const char* EditorStepHint(int step) {
  switch (step) {
    case 1: return "tap a cell, then the sides it reaches";
    case 2: return "tap a block, then the face to start on";
    case 3: return "tap a block, then the goal's face";
    case 4: return "who made this level?";
    case 5: return "roll the cube onto the goal";
    case 6: return "share the code or save the card";
    default: return "";
  }
}

// Fills lines greedily, one character at a time. If ten characters fit, 25 characters become lines
// of 10, 10 and 5; with maxLines 2 the third is dropped. A maxLines of 0 or less means no limit,
// and empty text gives an empty string.
std::string BreakToWidth(const std::string& text, const TextStyle& style, double width, int maxLines) {
  std::vector<std::string> lines(1);
  size_t from = 0;
  for (const CaretPlace& place : Canvas::MeasureCarets(text, style)) {
    // Carets inside a character are skipped, as cutting there would split its bytes. Text after
    // the last whole caret is not copied, so the loop relies on a caret at the end.
    if (!place.whole || place.byte == 0) continue;
    const std::string ch = text.substr(from, place.byte - from);  // whole characters only
    // The candidate line is measured as a whole. A character wider than the limit still goes on an
    // empty line, so no line is left blank because of it.
    if (!lines.back().empty() && Canvas::MeasureText(lines.back() + ch, style) > width) lines.emplace_back();
    lines.back() += ch;
    from = place.byte;
  }
  if (maxLines > 0 && static_cast<int>(lines.size()) > maxLines) {
    lines.resize(static_cast<size_t>(maxLines));
    lines.back() = CutWithEllipsis(lines.back(), style, width);
  }
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
  return out;
}

void DrawStartCube(Canvas& canvas, double cx, double cy, double edge) {
  // DrawIsoCube is centred on the cube's middle point on screen.
  DrawIsoCube(canvas, cx, cy, edge, art::RED_TOP, art::RED_LEFT, art::RED_RIGHT);
}

void DrawCellHexagon(Canvas& canvas, double r, bool selected) {
  // r reaches the middle of a side, while the corners lie further out: r = 8.66 gives R = 10. The
  // corners start at 0 degrees, which puts the flat sides at top and bottom.
  const double R = r / COS30;
  std::vector<Point> corners;
  for (int i = 0; i < 6; ++i) corners.push_back({R * std::cos(i * PI / 3), R * std::sin(i * PI / 3)});
  canvas.Polygon(corners);
  if (selected) {
    // The fill must keep the path, because the stroke after it uses the same outline.
    canvas.FillPreserve(0x66FFFFFF);
    canvas.Stroke(art::RED, 1.6);
  } else {
    canvas.FillPreserve(0x14FFFFFF);
    canvas.Stroke(0x22000000, 0.8);
  }
}

// The two frames stand for the arm's state, not for a press: frame 1 is a white disc with a plus,
// frame 2 a red disc with a white dot.
ButtonPtr MakeArmToggle(const std::string& name, double r, bool armPresent) {
  auto b = std::make_shared<Button>(2);
  b->SetName(name);
  b->SetFrameDraw(
      [r](Canvas& c, int frame) {
        c.Circle(0, 0.8, r);
        c.Fill(0x22000000);
        c.Circle(0, 0, r);
        if (frame == 2) {
          c.Fill(art::RED);
          c.Circle(0, 0, r * 0.35);
          c.Fill(0xFFFFFFFF);
        } else {
          c.FillPreserve(0xF2FFFFFF);
          c.Stroke(art::INK, 1);
          c.Line(-r * 0.45, 0, r * 0.45, 0, art::INK, 1.2);
          c.Line(0, -r * 0.45, 0, r * 0.45, art::INK, 1.2);
        }
      },
      {-r - 1, -r - 1, 2 * r + 2, 2 * r + 3});
  SetArmToggleLook(*b, armPresent);
  return b;
}

// Changes the look only; the level's own record of the arm has to be updated by the caller.
void SetArmToggleLook(Button& toggle, bool armPresent) { toggle.GotoAndStop(armPresent ? 2 : 1); }

EditorArt MakeEditorArt() {
  // This local shares its name with the namespace, but before :: only namespaces and types are
  // looked up, so art::INK still finds the colour.
  EditorArt art;
  art.bg = MakeCampaignArt().bg;

  art.quitBtn = MakeRoundButton("quitBtn", 18, DrawBackIcon);
  art.quitBtn->SetPosition(EDITOR_QUIT_X, EDITOR_ROUND_BTN_Y);
  art.nextBtn = MakeRoundButton("nextBtn", 18, DrawNextIcon);
  art.nextBtn->SetPosition(EDITOR_NEXT_X, EDITOR_ROUND_BTN_Y);
  art.refreshBtn = MakeWideButton("refreshBtn", "change the level", false, 160, 500, 200, 40);

  art.stepDisplayer = MakeStepDisplayer();
  art.readoutTxt = Label("readoutTxt", "", MakeStyle(10.5, art::SOFT_INK), 240, 40, READOUT_Y);

  art.alternativesContainer = std::make_shared<Container>();
  art.alternativesContainer->SetName("alternativesContainer");
  art.alternativesContainer->SetPosition(160, CHOICES_Y);

  art.crossingChoices = std::make_shared<Container>();
  art.crossingChoices->SetName("crossingChoices");
  const char* captions[3] = {"1  crossing", "2  crossing", "3  junction"};
  for (int i = 0; i < 3; ++i) {
    art.piecesAlternatives[i] = MakeTile("piecesAlternatives_" + std::to_string(i + 1), captions[i]);
    // Puts the tile centres at -94, 0 and 94, leaving gaps of 10 between them.
    art.piecesAlternatives[i]->SetPosition((i - 1) * (CROSSING_TILE_W + 10), 0);
    art.crossingChoices->AddChild(art.piecesAlternatives[i]);
  }

  art.startChoices = MakeFaceRing("startChoices");
  for (int k = 1; k <= 6; ++k) {
    auto b = MakeRoundButton("s_" + std::to_string(k), FACE_BTN_R, [k](Canvas& c) { DrawStartFaceIcon(c, k); });
    const Point p = SidePoint(k, FACE_RING_R);
    b->SetPosition(p.x, p.y);
    // Faces count from 1 in names and drawing, while the array counts from 0.
    art.s[k - 1] = b;
    art.startChoices->AddChild(b);
  }
  art.goalChoices = MakeFaceRing("goalChoices");
  for (int choice = 1; choice <= 3; ++choice) {
    auto b = MakeRoundButton("d_" + std::to_string(choice), FACE_BTN_R,
                             [choice](Canvas& c) { DrawGoalFaceIcon(c, choice); });
    // Choices 1, 2 and 3 land on sides 1, 3 and 5, the three visible faces, matching the amber
    // face in DrawGoalFaceIcon.
    const Point p = SidePoint(2 * choice - 1, FACE_RING_R);
    b->SetPosition(p.x, p.y);
    art.d[choice - 1] = b;
    art.goalChoices->AddChild(b);
  }
  // All three groups sit at the same origin and start visible, so the caller must hide two of
  // them.
  for (const ContainerPtr& group : {art.crossingChoices, art.startChoices, art.goalChoices})
    art.alternativesContainer->AddChild(group);

  // The name box.
  art.infoMc = std::make_shared<Container>();
  art.infoMc->SetName("infoMc");
  art.infoMc->SetPosition(160, 250);
  art.infoMc->AddChild(Panel(260, 130));
  art.infoMc->AddChild(Label("nameTitleTxt", "creator name", MakeStyle(15, art::INK, TextAlign::Centre, true), 260, -130, -48));
  auto well = std::make_shared<Shape>(
      [](Canvas& c) {
        c.RoundedRectangle(-115, -18, 230, 36, 10);
        c.Fill(art::WELL);
      },
      Rect{-116, -19, 232, 38});
  well->SetMouseEnabled(false);
  art.infoMc->AddChild(well);
  art.nameTxt = std::make_shared<TextField>("", MakeStyle(16, art::INK), 210);
  art.nameTxt->SetName("nameTxt");
  // The field of 210 is centred in the well of 230, which leaves 10 units at each end.
  art.nameTxt->SetPosition(-105, -10);
  art.nameTxt->SetEditable(true);
  art.infoMc->AddChild(art.nameTxt);
  art.infoMc->AddChild(
      Label("nameHintTxt", "shown with your level and on its card", MakeStyle(9.5, art::SOFT_INK), 260, -130, 30));

  // The publish panel.
  art.publishMc = std::make_shared<Container>();
  art.publishMc->SetName("publishMc");
  art.publishMc->SetPosition(160, 270);
  art.publishMc->AddChild(Panel(284, 300));
  art.publishMc->AddChild(
      Label("publishTitleTxt", "your level is ready", MakeStyle(16, art::INK, TextAlign::Centre, true), 284, -142, -132));
  auto codeWell = std::make_shared<Shape>(
      [](Canvas& c) {
        c.RoundedRectangle(-126, -102, 252, 72, 10);
        c.Fill(art::WELL);
      },
      Rect{-127, -103, 254, 74});
  codeWell->SetMouseEnabled(false);
  art.publishMc->AddChild(codeWell);
  art.levelCodeTxt = Label("levelCodeTxt", "", MakeStyle(11, art::INK), LEVEL_CODE_WIDTH, -LEVEL_CODE_WIDTH / 2, -94);
  art.publishMc->AddChild(art.levelCodeTxt);
  art.levelAddressTxt = Label("levelAddressTxt", "", MakeStyle(8, art::SOFT_INK, TextAlign::Centre),
                              LEVEL_ADDRESS_WIDTH, -LEVEL_ADDRESS_WIDTH / 2, -30);
  // Starts hidden because it lies in the narrow space between the code well and the line below.
  art.levelAddressTxt->SetVisible(false);
  art.publishMc->AddChild(art.levelAddressTxt);
  art.copiedTxt = Label("copiedTxt", "the code is on your clipboard", MakeStyle(9.5, art::SOFT_INK), 284, -142, -18);
  art.publishMc->AddChild(art.copiedTxt);
  art.downloadCardBtn = MakeWideButton("downloadCardBtn", "save level card", true, 0, 22, 210, 40);
  art.sendMeBtn = MakeWideButton("sendMeBtn", "copy the code again", false, 0, 72, 210, 40);
  art.publishMc->AddChild(art.downloadCardBtn);
  art.publishMc->AddChild(art.sendMeBtn);
  art.levelDownloadSign = Label("levelDownloadSign", "card saved to your pictures", MakeStyle(10.5, SAVED_GREEN), 284, -142, 106);
  art.levelDownloadErrorSign = Label("levelDownloadErrorSign", "the card could not be saved", MakeStyle(10.5, art::RED), 284, -142, 106);
  // Has the same name as the test play's clip, so a search by name must start from the right
  // parent. It starts empty, as does levelSentErrorSign.
  art.publishChecking = Label("checking", "", MakeStyle(10.5, art::SOFT_INK), 284, -142, 124);
  art.levelSentSign = Label("levelSentSign", "code copied", MakeStyle(10.5, SAVED_GREEN), 284, -142, 124);
  art.levelSentErrorSign = Label("levelSentErrorSign", "", MakeStyle(10.5, art::RED), 284, -142, 124);
  // The two download signs share one place and the other three share another, so at most one of
  // each set should be visible at a time.
  for (const DisplayObjectPtr& o : {art.levelDownloadSign, art.levelDownloadErrorSign, art.publishChecking,
                                    art.levelSentSign, art.levelSentErrorSign})
    art.publishMc->AddChild(o);

  art.checking = MakeChecking();
  return art;
}

}  // namespace tirvo
