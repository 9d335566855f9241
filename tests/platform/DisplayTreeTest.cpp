// Display tree: structure, bounds, hit testing and event dispatch through the stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Button.h"
#include "platform/Compositor.h"
#include "platform/Container.h"
#include "platform/Runtime.h"
#include "platform/Shape.h"
#include "platform/Stage.h"
#include "platform/TextField.h"

namespace tirvo {
namespace {

// The drawing and the declared bounds are both built from the same w and h, so the painted area
// and the area used for hit testing and bounds agree. The lambda copies w and h, so it does not
// depend on this function's parameters once Box has returned.
ShapePtr Box(double w, double h, std::string name) {
  auto s = std::make_shared<Shape>([w, h](Canvas& c) { c.Rectangle(0, 0, w, h); c.Fill(0xFF000000); },
                                   Rect{0, 0, w, h});
  s->SetName(std::move(name));
  return s;
}

TEST(Container, ChildrenMoveBetweenParentsAndNeverFormCycles) {
  auto a = std::make_shared<Container>();
  auto b = std::make_shared<Container>();
  auto child = Box(1, 1, "c");
  a->AddChild(child);
  // Adding to a second parent is enough to move a child: it leaves a without an explicit
  // RemoveChild, so an object has one parent at a time.
  b->AddChild(child);
  EXPECT_EQ(a->NumChildren(), 0);
  EXPECT_EQ(child->Parent(), b.get());

  a->AddChild(b);
  // Refusing this call must leave both sides untouched: b keeps just "c", and a stays without a
  // parent.
  b->AddChild(a);  // a is b's ancestor
  EXPECT_EQ(b->NumChildren(), 1);
  EXPECT_EQ(a->Parent(), nullptr);
  EXPECT_TRUE(a->Contains(*child));

  auto top = Box(1, 1, "top");
  b->AddChildAt(top, 0);
  // The front is the highest index. top goes in at 0, before "c", and moves to 1, the last of two.
  b->BringToFront(*top);
  EXPECT_EQ(b->ChildAt(1), top);
  // A negative index is clamped to 0, while reading past the end with ChildAt gives null.
  b->SetChildIndex(*top, -5);
  EXPECT_EQ(b->ChildIndex(*top), 0);
  EXPECT_EQ(b->ChildAt(7), nullptr);
}

TEST(Container, FindChildSearchesNearestLevelsFirst) {
  auto root = std::make_shared<Container>();
  auto deep = std::make_shared<Container>();
  auto inner = Box(1, 1, "btn");
  deep->AddChild(inner);
  root->AddChild(deep);
  auto shallow = Box(1, 1, "btn");
  root->AddChild(shallow);
  // deep was added before shallow, so a depth-first search would meet inner first. Getting shallow
  // shows that a whole level is searched before the next one down.
  EXPECT_EQ(root->FindChild("btn"), shallow);
  root->RemoveChild(*shallow);
  EXPECT_EQ(root->FindChild("btn"), inner);
  EXPECT_EQ(root->FindChildAs<Shape>("btn"), inner);
  EXPECT_EQ(root->FindChild("none"), nullptr);
}

TEST(DisplayObject, StageCoordinatesThroughNestedTransforms) {
  auto outer = std::make_shared<Container>();
  outer->SetPosition(100, 50);
  outer->SetScale(2);
  auto inner = std::make_shared<Container>();
  inner->SetPosition(10, 0);
  inner->SetRotation(90);  // local +x points down the screen
  outer->AddChild(inner);
  auto box = Box(10, 5, "box");
  inner->AddChild(box);

  // Traced from the inside out: (4, 1) turned by 90 degrees is (-1, 4), inner's position makes it
  // (9, 4), outer's scale (18, 8), and outer's position (118, 58).
  const Point p = box->LocalToStage({4, 1});
  EXPECT_NEAR(p.x, 100 + 2 * (10 - 1), 1e-9);
  EXPECT_NEAR(p.y, 50 + 2 * 4, 1e-9);
  const Point back = box->StageToLocal(p);
  EXPECT_NEAR(back.x, 4, 1e-9);
  EXPECT_NEAR(back.y, 1, 1e-9);

  // Local bounds are in outer's own units, so its position and scale take no part. The 10 x 5 box
  // turned by 90 degrees spans x -5..0, and inner's offset of 10 makes that 5..10.
  const Rect b = outer->LocalBounds();
  EXPECT_NEAR(b.x, 5, 1e-9);  // inner's rotated box spans x 5..10, y 0..10 in outer's units
  EXPECT_NEAR(b.width, 5, 1e-9);
  EXPECT_NEAR(b.height, 10, 1e-9);

  // Undoing the transforms takes this point to (9.5, 0.5) in the box, just inside its 10 x 5. The
  // next point comes back as (4, 6), below the box's height of 5.
  EXPECT_TRUE(box->HitTest({100 + 2 * 9.5, 50 + 2 * 9.5}));
  EXPECT_FALSE(box->HitTest({100 + 2 * 4, 50 + 2 * 4}));
  // Hiding an ancestor is enough to make the box miss, though its own visible flag is not touched.
  outer->SetVisible(false);
  EXPECT_FALSE(box->HitTest({100 + 2 * 9.5, 50 + 2 * 9.5}));
}

TEST(DisplayObject, PixelExactBitmapHit) {
  auto pic = std::make_shared<Picture>(4, 4);
  pic->SetPixel(3, 3, 0xFF000000);
  auto bmp = std::make_shared<Bitmap>(pic);
  bmp->SetScale(10);
  // At scale 10 the 4 x 4 picture covers 40 x 40, so by bounds alone the point hits. With the
  // pixel test on, (5, 5) falls on pixel (0, 0), which is clear, and (35, 35) on pixel (3, 3), the
  // one that was set.
  EXPECT_TRUE(bmp->HitTest({5, 5}));
  bmp->SetPixelHitTest(true);
  EXPECT_FALSE(bmp->HitTest({5, 5}));
  EXPECT_TRUE(bmp->HitTest({35, 35}));
}

// A cell with a toggle inside, on a stage; records which objects hear what.
struct Scene {
  // Members are built in this order, so runtime must come before the stage reference taken from
  // it. Being first, it is also destroyed last.
  Runtime runtime;
  Stage& stage = runtime.GetStage();
  ContainerPtr cell = std::make_shared<Container>();
  ShapePtr base = Box(100, 100, "base");
  ShapePtr toggle = Box(20, 20, "toggle");
  std::vector<std::string> heard;

  Scene() {
    cell->SetName("cell");
    // Position and scale together put base at 50..100 on the stage and toggle at 50 + 60 * 0.5 =
    // 80 up to 90. The press points in the tests rely on these numbers.
    cell->SetPosition(50, 50);
    cell->SetScale(0.5);
    toggle->SetPosition(60, 60);
    cell->AddChild(base);
    cell->AddChild(toggle);
    stage.AddChild(cell);
    // The listeners capture this, so a Scene has to stay where it was built. They are registered
    // before a test adds its own, and so log first on the same object.
    for (DisplayObject* o : std::initializer_list<DisplayObject*>{&stage, cell.get(), base.get(), toggle.get()})
      for (EventType t : {EventType::Press, EventType::Release, EventType::Tap})
        o->On(t, [this, o, t](PointerEvent& e) {
          // Indexed by the value of the EventType, so the order must follow the enum. "outside"
          // and "move" fill their slots although no listener is registered for them here.
          static const char* NAMES[] = {"press", "release", "outside", "tap", "move"};
          // The name before "<" is the object that hears the event, the one after it is the
          // target: "press:cell<toggle" is the cell hearing a press on the toggle.
          heard.push_back(std::string(NAMES[int(t)]) + ":" + o->Name() + "<" + e.target->Name());
        });
  }
  // Time moves through the runtime's clock, not the real one. The 100 ms must stay within
  // Stage::TAP_TIME_MS, or the tests that expect a tap would get none.
  void Tap(double x, double y) {
    stage.PointerDown(x, y);
    runtime.AdvanceBy(100);
    stage.PointerUp(x, y);
  }
};

TEST(Stage, EventsGoToTheTopmostHitAndBubbleToTheStage) {
  Scene s;
  // In the cell's units this is (70, 70), which lies in base as well as in toggle. toggle was
  // added later, so it is on top and wins.
  s.Tap(85, 85);  // toggle spans 80..90 on the stage
  // Each event finishes its climb to the stage before the next begins, and the release comes
  // before the tap.
  const std::vector<std::string> want = {
      "press:toggle<toggle", "press:cell<toggle", "press:stage<toggle",  //
      "release:toggle<toggle", "release:cell<toggle", "release:stage<toggle",
      "tap:toggle<toggle", "tap:cell<toggle", "tap:stage<toggle"};
  EXPECT_EQ(s.heard, want);

  s.heard.clear();
  s.Tap(300, 300);  // nothing there: the stage itself is the target
  EXPECT_EQ(s.heard, (std::vector<std::string>{"press:stage<stage", "release:stage<stage", "tap:stage<stage"}));
}

TEST(Stage, MouseFlagsAndStopPropagation) {
  Scene s;
  // An object with the mouse disabled is skipped by the search for a target and does not block
  // what lies beneath it.
  s.toggle->SetMouseEnabled(false);  // the base under it gets the press
  s.stage.PointerDown(85, 85);
  EXPECT_EQ(s.heard.front(), "press:base<base");

  s.heard.clear();
  s.cell->SetMouseChildren(false);  // the cell answers for everything inside it
  // This runs after the scene's own logger on the cell, so the cell's release is still recorded
  // and just the stage's is missing. The tap is a separate event and climbs to the stage as usual.
  s.cell->On(EventType::Release, [](PointerEvent& e) { e.StopPropagation(); });
  s.Tap(85, 85);
  EXPECT_EQ(s.heard, (std::vector<std::string>{"press:cell<cell", "press:stage<cell", "release:cell<cell",
                                               "tap:cell<cell", "tap:stage<cell"}));
}

TEST(Stage, TapNeedsACloseAndQuickRelease) {
  struct Case {
    double dx, dy;
    int64_t ms;
    bool tap;
  };
  // Both limits are inclusive. The second case moves the full distance on both axes at once and
  // still taps, so the distance is judged per axis and not along the diagonal.
  const Case cases[] = {
      {0, 0, 0, true},
      {Stage::TAP_DISTANCE, -Stage::TAP_DISTANCE, Stage::TAP_TIME_MS, true},
      {Stage::TAP_DISTANCE + 1, 0, 0, false},  // a drag
      {0, 0, Stage::TAP_TIME_MS + 1, false},   // a long press
  };
  for (const Case& c : cases) {
    // A fresh scene per case keeps the clock and the press state of one case out of the next.
    Scene s;
    int taps = 0, outside = 0;
    s.base->On(EventType::Tap, [&](PointerEvent&) { ++taps; });
    s.base->On(EventType::ReleaseOutside, [&](PointerEvent&) { ++outside; });
    // This is (20, 20) in the cell: on base and clear of toggle.
    s.stage.PointerDown(60, 60);
    s.runtime.AdvanceBy(c.ms);
    s.stage.PointerUp(60 + c.dx, 60 + c.dy);
    EXPECT_EQ(taps, c.tap ? 1 : 0) << c.dx << " " << c.ms;
    // No outside release means the pointer came up over base in every case, so a missing tap is
    // due to the distance or the time alone.
    EXPECT_EQ(outside, 0);
  }
}

TEST(Stage, ListenersRemovedOrObjectsDetachedDuringDispatch) {
  Scene s;
  // Declared ahead of the first listener, which captures it by reference. The id is filled in
  // below, before the press makes that listener read it.
  ListenerId late = 0;
  s.toggle->On(EventType::Press, [&](PointerEvent&) {
    // Removal takes effect within the running dispatch: late sits on the same object for the same
    // event, next in line, and must no longer be called.
    s.toggle->Off(late);
    s.cell->RemoveFromParent();
  });
  late = s.toggle->On(EventType::Press, [&](PointerEvent&) { s.heard.push_back("late"); });
  s.stage.PointerDown(85, 85);
  // The path was fixed at the press: the cell and stage still hear it; the removed one does not.
  EXPECT_EQ(std::count(s.heard.begin(), s.heard.end(), "late"), 0);
  // The stage hears the press last and the target is still the toggle, although the cell holding
  // it has already been detached.
  EXPECT_EQ(s.heard.back(), "press:stage<toggle");
  s.heard.clear();
  s.stage.PointerUp(85, 85);  // the toggle left the stage: no tap for it
  EXPECT_EQ(s.heard, (std::vector<std::string>{"release:stage<stage"}));
}

TEST(Button, TapsReachItWhateverChildIsHitAndShowThePressedLook) {
  Runtime rt;
  auto button = std::make_shared<Button>(2);
  button->SetPressedFrame(2);
  // The press lands on this child, yet the button itself must change frame and report the tap.
  button->AddChild(Box(30, 30, "look"));
  rt.GetStage().AddChild(button);
  int taps = 0;
  button->OnTap([&] { ++taps; });

  rt.GetStage().PointerDown(10, 10);
  // Frames count from 1: 1 is the normal look here and 2 the pressed one set above.
  EXPECT_EQ(button->CurrentFrame(), 2);
  rt.GetStage().PointerUp(10, 10);
  EXPECT_EQ(button->CurrentFrame(), 1);
  EXPECT_EQ(taps, 1);

  rt.GetStage().PointerDown(10, 10);
  rt.GetStage().PointerUp(200, 10);  // slid off: back to the normal look, no tap
  EXPECT_EQ(button->CurrentFrame(), 1);
  button->SetEnabled(false);
  rt.GetStage().PointerDown(10, 10);
  rt.GetStage().PointerUp(10, 10);
  // Still the one tap from the first press: this single check covers both the slide off and the
  // disabled button.
  EXPECT_EQ(taps, 1);
}

TEST(Stage, EditableFieldsTakeTheFocusAndTypedText) {
  Runtime rt;
  Stage& stage = rt.GetStage();
  auto name = std::make_shared<TextField>("", TextStyle{}, 100);
  name->SetEditable(true);
  // The limit counts characters, not bytes: the longest text below has five characters in six
  // bytes.
  name->SetMaxChars(5);
  stage.AddChild(name);
  auto other = Box(50, 50, "other");
  other->SetY(100);
  stage.AddChild(other);
  std::string log;
  name->On(EventType::FocusIn, [&](PointerEvent&) { log += "in "; });
  name->On(EventType::FocusOut, [&](PointerEvent&) { log += "out "; });
  name->On(EventType::Change, [&](PointerEvent&) { log += "change "; });

  EXPECT_TRUE(stage.TakesTextAt(5, 5));
  EXPECT_FALSE(stage.TakesTextAt(10, 110)) << "not a field";
  EXPECT_FALSE(stage.TakesTextAt(300, 300)) << "the bare stage";
  stage.TextInput("lost");  // nothing focused yet
  stage.PointerDown(5, 5);
  // The press alone gives the focus, before any release.
  EXPECT_EQ(stage.FocusedField(), name.get());
  stage.PointerUp(5, 5);
  // The edits run in order on the same field, so each expected text builds on the one before.
  const std::pair<std::function<void()>, std::string> edits[] = {
      {[&] { stage.TextInput("a\n\x01" "b\xFF"); }, "ab?"},  // controls dropped, bad byte marked
      {[&] { stage.TextInput("\xC3\xA9xyz"); }, "ab?\xC3\xA9x"},  // cut at five characters
      {[&] { stage.TextBackspace(); }, "ab?\xC3\xA9"},
      {[&] { stage.TextBackspace(); }, "ab?"},  // a two-byte character goes whole
  };
  for (const auto& [edit, want] : edits) {
    edit();
    EXPECT_EQ(name->Text(), want);
  }
  // Pressing something that is not an editable field takes the focus away, and text typed after
  // that is dropped.
  stage.PointerDown(10, 110);
  EXPECT_EQ(stage.FocusedField(), nullptr);
  stage.TextInput("z");
  EXPECT_EQ(name->Text(), "ab?");
  // One change for each of the four edits. "lost" and "z", typed without a focused field, cause
  // none.
  EXPECT_EQ(log, "in change change change change out ");
  name->SetEditable(false);
  EXPECT_FALSE(stage.TakesTextAt(5, 5)) << "a field that only shows text";
}

TEST(Stage, FocusedFieldEditsAtTheCaretOnWholeCharacters) {
  Runtime rt;
  Stage& stage = rt.GetStage();
  auto field = std::make_shared<TextField>("", TextStyle{}, 200);
  field->SetEditable(true);
  stage.AddChild(field);
  int changes = 0, submits = 0;
  field->On(EventType::Change, [&](PointerEvent&) { ++changes; });
  field->On(EventType::Submit, [&](PointerEvent&) { ++submits; });
  stage.SetFocus(field.get());
  using Move = Stage::CaretMove;
  // "é" is two bytes and "€" three: every step must keep the caret on a character boundary.
  const struct {
    std::function<void()> edit;
    std::string text;
    // A byte offset into the UTF-8 text, not a character count: after "a", "é" and "€" it is 1 + 2
    // + 3 = 6.
    size_t caret;
  } steps[] = {
      {[&] { stage.TextInput("a\xC3\xA9\xE2\x82\xAC"); }, "a\xC3\xA9\xE2\x82\xAC", 6},
      {[&] { stage.MoveCaret(Move::Left); }, "a\xC3\xA9\xE2\x82\xAC", 3},
      {[&] { stage.MoveCaret(Move::Left); }, "a\xC3\xA9\xE2\x82\xAC", 1},
      {[&] { stage.TextInput("xy"); }, "axy\xC3\xA9\xE2\x82\xAC", 3},
      {[&] { stage.TextDelete(); }, "axy\xE2\x82\xAC", 3},  // the two-byte character after the caret
      {[&] { stage.TextBackspace(); }, "ax\xE2\x82\xAC", 2},
      {[&] { stage.MoveCaret(Move::Home); }, "ax\xE2\x82\xAC", 0},
      {[&] { stage.TextBackspace(); }, "ax\xE2\x82\xAC", 0},  // nothing before the caret
      {[&] { stage.MoveCaret(Move::Left); }, "ax\xE2\x82\xAC", 0},
      {[&] { stage.MoveCaret(Move::End); }, "ax\xE2\x82\xAC", 5},
      {[&] { stage.TextDelete(); }, "ax\xE2\x82\xAC", 5},  // nothing after it
      {[&] { stage.MoveCaret(Move::Right); }, "ax\xE2\x82\xAC", 5},
      {[&] { stage.TextBackspace(); }, "ax", 2},  // the three-byte character goes whole
      {[&] { stage.SubmitField(); }, "ax", 2},
      // A letter with a combining mark and a conjunct are stepped over and deleted whole, while
      // Backspace takes back one typed mark at a time.
      {[&] { stage.TextInput("e\u0301\u0915\u094D\u0937"); }, "axe\u0301\u0915\u094D\u0937", 14},
      {[&] { stage.MoveCaret(Move::Left); }, "axe\u0301\u0915\u094D\u0937", 5},
      {[&] { stage.MoveCaret(Move::Left); }, "axe\u0301\u0915\u094D\u0937", 2},
      {[&] { stage.TextDelete(); }, "ax\u0915\u094D\u0937", 2},
      {[&] { stage.MoveCaret(Move::Right); }, "ax\u0915\u094D\u0937", 11},
      {[&] { stage.TextBackspace(); }, "ax\u0915\u094D", 8},
  };
  // Steps depend on the text and caret left by the previous one, so inserting or reordering a row
  // changes what the later rows must expect.
  for (size_t i = 0; i < std::size(steps); ++i) {
    steps[i].edit();
    EXPECT_EQ(field->Text(), steps[i].text) << "step " << i;
    EXPECT_EQ(field->Caret(), steps[i].caret) << "step " << i;
  }
  // Three inserts, two deletes and three backspaces. The Backspace at the start, the Delete at the
  // end, the caret moves and the submit add nothing.
  EXPECT_EQ(changes, 8);  // only the edits that changed the text
  EXPECT_EQ(submits, 1);
  field->SetText("replaced");
  EXPECT_EQ(field->Caret(), 8u);
}

TEST(Stage, PressingAFieldPutsTheCaretNearestThePress) {
  Runtime rt;
  Stage& stage = rt.GetStage();
  auto field = std::make_shared<TextField>("wide words", TextStyle{}, 200);
  field->SetEditable(true);
  field->SetPosition(10, 10);
  stage.AddChild(field);
  const double after = Canvas::MeasureText("wide", field->Style());
  // The field starts at x 10, so this is one unit past the end of "wide", and the nearest gap
  // between characters is offset 4.
  stage.PointerDown(10 + after + 1, 15);
  EXPECT_EQ(field->Caret(), 4u);
  stage.PointerDown(12, 15);
  EXPECT_EQ(field->Caret(), 0u);
  // Inside the box, which ends at 210, but beyond the text: the caret goes to the end.
  stage.PointerDown(205, 15);
  EXPECT_EQ(field->Caret(), field->Text().size());
}

TEST(Stage, TheCaretOfARightToLeftNameStandsWhereItsLettersAre) {
  Runtime rt;
  Stage& stage = rt.GetStage();
  const std::string name = "\u0631\u0646\u0627 \u0639\u0644\u064A";  // Arabic: read from the right
  auto field = std::make_shared<TextField>(name, TextStyle{}, 200);
  field->SetEditable(true);
  field->SetPosition(10, 10);
  stage.AddChild(field);
  const double width = Canvas::MeasureText(name, field->Style());
  // The box's left holds the name's end, its first letter is at the right of the text.
  stage.PointerDown(11, 15);
  // The caret is an offset in reading order, so the left edge of a right-to-left text is its end
  // and the right edge is offset 0.
  EXPECT_EQ(field->Caret(), name.size());
  stage.PointerDown(10 + width - 1, 15);
  EXPECT_EQ(field->Caret(), 0u);
  stage.PointerDown(10 + width + 40, 15);
  EXPECT_EQ(field->Caret(), 0u);

  // Typed to its end, the caret is drawn at the text's left end.
  auto draw = [&] {
    Picture frame(240, 40);
    Compositor().Compose(frame, stage, 1.0, 0xFFFFFFFF);
    return frame;
  };
  stage.SetFocus(nullptr);
  // Drawn without focus, hence without a caret. Comparing it with the focused frame leaves the
  // caret as the sole difference, wherever the letters are.
  const Picture without = draw();
  stage.SetFocus(field.get());
  field->SetCaret(name.size());
  const Picture with = draw();
  // Starting values for an empty range: if no pixel differs, right stays at -1 and the assertion
  // below stops the test before the range is used.
  int left = 240, right = -1;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 240; ++x)
      if (with.Pixel(x, y) != without.Pixel(x, y)) left = std::min(left, x), right = std::max(right, x);
  ASSERT_GE(right, 0) << "no caret drawn";
  // At most three columns differ, so focusing has not shifted or redrawn the text itself.
  EXPECT_LE(right - left, 2);
  EXPECT_NEAR(left, 10, 2);
}

// Frame columns at or beyond x hold only the ground.
bool EmptyFrom(const Picture& frame, int x) {
  // The ground is opaque white, the colour the test's draw helper passes to Compose. Drawing on
  // another ground would make this return false throughout.
  for (int y = 0; y < frame.Height(); ++y)
    for (int px = x; px < frame.Width(); ++px)
      if (frame.Pixel(px, y) != 0xFFFFFFFFu) return false;
  return true;
}

TEST(TextField, LongInputKeepsInsideItsBoxAndScrollsToTheCaret) {
  Runtime rt;
  Stage& stage = rt.GetStage();
  const std::string text = "a long level code that cannot fit its box MMMMWWWW";
  auto field = std::make_shared<TextField>(text, TextStyle{}, 60);
  field->SetEditable(true);
  field->SetPosition(4, 4);
  stage.AddChild(field);
  auto draw = [&] {
    Picture frame(200, 30);
    Compositor().Compose(frame, stage, 1.0, 0xFFFFFFFF);
    return frame;
  };
  const Picture start = draw();
  // The box ends at 4 + 60 = 64, and three more columns are allowed before the frame must be
  // empty.
  EXPECT_TRUE(EmptyFrom(start, 4 + 60 + 3)) << "text drawn past the box";
  // Without this, a field that drew nothing at all would pass the check above.
  EXPECT_FALSE(EmptyFrom(start, 4));

  stage.SetFocus(field.get());  // the caret at the end: the end of the text shows
  const Picture end = draw();
  EXPECT_TRUE(EmptyFrom(end, 4 + 60 + 3));
  int differ = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 64; ++x) differ += start.Pixel(x, y) != end.Pixel(x, y);
  EXPECT_GT(differ, 50) << "the shown part did not follow the caret";
  // The position is in the field's own units and takes the scrolling into account: the same 60
  // would name an earlier character in an unscrolled field.
  EXPECT_EQ(field->CaretAt(60), text.size());  // the box's right edge is the text's end now
}

TEST(Stage, BackKeyRunsNewestListenersFirstAndReportsPrevention) {
  Runtime rt;
  Stage& stage = rt.GetStage();
  // The result tells whether a listener prevented the default action, so with no listeners it is
  // false.
  EXPECT_FALSE(stage.BackKey());
  std::string order;
  const ListenerId a = stage.OnBackKey([&](KeyEvent&) { order += "a"; });
  // Preventing the default does not stop the other listeners: a, registered earlier, still runs
  // after this one.
  stage.OnBackKey([&](KeyEvent& e) { order += "b"; e.PreventDefault(); });
  int key = -1;
  stage.OnKeyDown([&](KeyEvent& e) { key = e.code; });
  EXPECT_TRUE(stage.BackKey());
  EXPECT_EQ(order, "ba");
  stage.OffKey(a);
  stage.KeyDown(4);
  EXPECT_EQ(key, 4);
  EXPECT_TRUE(stage.BackKey());
  // One more "b" and no "a": a was taken off by its id, and KeyDown(4) reached the key listener
  // without running the back listeners.
  EXPECT_EQ(order, "bab");
}

}  // namespace
}  // namespace tirvo
