// The key focus's walk: which objects are stops, their reading order, the nearest one each way, and the keyboard's click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/FocusChain.h"
#include "platform/Runtime.h"
#include "platform/Shape.h"
#include "platform/Stage.h"
#include "platform/TextField.h"

namespace tirvo {
namespace {

// Builds small display trees, asks CollectFocusChain which objects in them can take the focus
// inside VIEW, and compares names rather than pointers so that a failure can be read. The step
// from one stop to the next is checked apart from any tree, on bare rectangles and their indices.
// The last test goes through a Runtime's Stage and records the events that Click sends. Tile
// supplies the buttons for both the tree tests and the click test.
constexpr Rect VIEW{0, 0, 320, 568};

// The empty tap handler matters: a button that nobody listens to is no stop, so without it these
// tiles would drop out of the chain. The shape draws nothing and is there to give the button its w
// by h extent.
ButtonPtr Tile(const std::string& name, double x, double y, double w = 40, double h = 40) {
  auto b = std::make_shared<Button>(2);
  b->SetName(name);
  b->AddChild(std::make_shared<Shape>([](Canvas&) {}, Rect{0, 0, w, h}));
  b->SetPosition(x, y);
  b->OnTap([] {});
  return b;
}

std::vector<std::string> Names(const std::vector<DisplayObject*>& chain) {
  std::vector<std::string> out;
  for (const DisplayObject* o : chain) out.push_back(o->Name());
  return out;
}

TEST(FocusChain, ReadingOrderWhateverTheOrderInTheTree) {
  auto root = std::make_shared<Container>();
  // Added out of order; "tall" spans two rows and starts the first, "low" sits a little lower in
  // the first row but its middle is inside it.
  for (const ButtonPtr& b : {Tile("c2", 200, 100), Tile("low", 100, 12), Tile("c1", 20, 100), Tile("tall", 10, 0, 40, 80),
                             Tile("right", 250, 5)})
    root->AddChild(b);
  // Rows come first, then x within a row. "tall" covers y 0 to 80, and the middles of "low" (32)
  // and "right" (25) fall inside that, so the three share a row and sort by x as 10, 100, 250. The
  // middle of "c1" is at 120, which starts the next row.
  EXPECT_EQ(Names(CollectFocusChain(*root, VIEW, {})), (std::vector<std::string>{"tall", "low", "right", "c1", "c2"}));
}

TEST(FocusChain, OnlyShownEnabledReachableControlsAreStops) {
  // Each case spoils one condition, on the button itself or on its holder, to show that the state
  // of a parent counts too. The lambdas capture nothing, which lets them convert to plain function
  // pointers.
  struct Case {
    const char* what;
    void (*spoil)(Button& button, Container& holder);
  } cases[] = {
      {"hidden", [](Button& b, Container&) { b.SetVisible(false); }},
      {"holder hidden", [](Button&, Container& h) { h.SetVisible(false); }},
      {"faded out", [](Button&, Container& h) { h.SetAlpha(0); }},
      {"disabled", [](Button& b, Container&) { b.SetEnabled(false); }},
      {"pointer off", [](Button& b, Container&) { b.SetMouseEnabled(false); }},
      {"holder takes the taps", [](Button&, Container& h) { h.SetMouseChildren(false); }},
      {"out of view", [](Button& b, Container&) { b.SetY(700); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto root = std::make_shared<Container>();
    auto holder = std::make_shared<Container>();
    root->AddChild(holder);
    ButtonPtr spoilt = Tile("spoilt", 10, 10);
    holder->AddChild(spoilt);
    root->AddChild(Tile("kept", 100, 10));
    // Both tiles must be stops before the spoiling, or the check below could pass for the wrong
    // reason.
    ASSERT_EQ(CollectFocusChain(*root, VIEW, {}).size(), 2u);
    c.spoil(*spoilt, *holder);
    EXPECT_EQ(Names(CollectFocusChain(*root, VIEW, {})), std::vector<std::string>{"kept"});
  }
  // A button nobody listens to is decoration; one under a listening holder is a stop; so is an
  // editable field, and a field that only shows text is not.
  auto root = std::make_shared<Container>();
  auto silent = std::make_shared<Button>(1);
  silent->AddChild(std::make_shared<Shape>([](Canvas&) {}, Rect{0, 0, 40, 40}));
  auto panel = std::make_shared<Container>();
  panel->On(EventType::Tap, [](PointerEvent&) {});
  auto heard = std::make_shared<Button>(1);
  heard->SetName("heard");
  heard->AddChild(std::make_shared<Shape>([](Canvas&) {}, Rect{0, 0, 40, 40}));
  // The x positions 50, 100 and 200 keep the controls apart, so the expected order follows from
  // the layout and not from the order of adding.
  heard->SetX(50);
  panel->AddChild(heard);
  auto field = std::make_shared<TextField>("", TextStyle{}, 100);
  field->SetName("field");
  field->SetEditable(true);
  field->SetX(100);
  auto label = std::make_shared<TextField>("words", TextStyle{}, 100);
  label->SetX(200);
  for (const DisplayObjectPtr& o : std::vector<DisplayObjectPtr>{silent, panel, field, label}) root->AddChild(o);
  EXPECT_EQ(Names(CollectFocusChain(*root, VIEW, {})), (std::vector<std::string>{"heard", "field"}));
}

TEST(FocusChain, ScrolledContentCountsWhereverItIsScrolledTo) {
  auto root = std::make_shared<Container>();
  auto content = std::make_shared<Container>();
  root->AddChild(content);
  content->AddChild(Tile("far", 10, 2000));
  root->AddChild(Tile("away", 10, 2000));
  // Both tiles sit at y 2000, far below the view's bottom edge at 568. Naming the content
  // container in the next call lifts the view test for what is inside it, while "away", at the
  // same place but outside that container, stays out.
  EXPECT_TRUE(CollectFocusChain(*root, VIEW, {}).empty());
  EXPECT_EQ(Names(CollectFocusChain(*root, VIEW, {content.get()})), std::vector<std::string>{"far"});
}

TEST(FocusChain, NearestInEachDirection) {
  // A 3 x 2 grid with a wide bar below:   0 1 2
  //                                        3 4 5
  //                                        [ 6  ]
  const std::vector<Rect> r = {{0, 0, 40, 40},   {60, 0, 40, 40},   {120, 0, 40, 40}, {0, 60, 40, 40},
                               {60, 60, 40, 40}, {120, 60, 40, 40}, {0, 120, 160, 40}};
  // The numbers index r, and -1 means there is nowhere to go: a step right from 2 does not wrap to
  // the next row. From the bar, up gives 4, whose middle x of 80 is also the bar's. A start of 9
  // lies past the end of r and must give -1 too.
  struct Case {
    int from;
    FocusStep step;
    int to;
  } cases[] = {{0, FocusStep::Right, 1}, {1, FocusStep::Right, 2}, {2, FocusStep::Right, -1}, {2, FocusStep::Left, 1},
               {0, FocusStep::Left, -1}, {1, FocusStep::Down, 4},  {4, FocusStep::Up, 1},     {0, FocusStep::Up, -1},
               {5, FocusStep::Down, 6},  {6, FocusStep::Up, 4},    {3, FocusStep::Right, 4},  {6, FocusStep::Down, -1},
               {9, FocusStep::Down, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(NearestInDirection(r, c.from, c.step), c.to) << c.from << " step " << static_cast<int>(c.step);
}

TEST(Stage, ClickSendsWhatAPointerWouldAndBubbles) {
  Runtime rt;
  Stage& stage = rt.GetStage();
  auto panel = std::make_shared<Container>();
  ButtonPtr button = Tile("b", 100, 100);
  button->SetPressedFrame(2);
  panel->AddChild(button);
  stage.AddChild(panel);
  std::vector<std::string> heard;
  // The listeners are on the panel, so whatever they hear has bubbled up from the button, which
  // remains the event's target. The type is captured by value because the loop variable is gone by
  // the time the events arrive.
  for (EventType type : {EventType::Press, EventType::Release, EventType::Tap})
    panel->On(type, [&heard, type](PointerEvent& e) {
      heard.push_back(std::to_string(static_cast<int>(type)) + ":" + e.target->Name() + "@" +
                      std::to_string(static_cast<int>(e.stageX)) + "," + std::to_string(static_cast<int>(e.stageY)));
    });
  int taps = 0;
  button->OnTap([&] { ++taps; });
  // Parks the pointer away from the button, so that 120,120 in the events can only come from the
  // button's own middle (100 + 40 / 2).
  stage.PointerMove(5, 5);
  stage.Click(*button);
  // The leading digits are the enum values of Press, Release and Tap, so renumbering EventType
  // changes these strings.
  EXPECT_EQ(heard, (std::vector<std::string>{"0:b@120,120", "1:b@120,120", "3:b@120,120"}));
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(button->CurrentFrame(), 1) << "the pressed look does not stay";
  EXPECT_EQ(stage.PointerPosition().x, 5) << "the pointer stays where it is";
  // A press that takes the button away ends the click there.
  button->On(EventType::Press, [&](PointerEvent&) { panel->RemoveChild(*button); });
  // The local pointer still owns the button after the panel lets go of it, so the reference passed
  // here stays valid. The count remains at 1 from the first click.
  stage.Click(*button);
  EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace tirvo
