// The scroll view on a virtual clock: drags and glides move the content, the bar shows and fades.
#include <gtest/gtest.h>

#include <memory>

#include "platform/Container.h"
#include "platform/Runtime.h"
#include "platform/ScrollView.h"
#include "platform/Shape.h"
#include "platform/Stage.h"

namespace tirvo {
namespace {

constexpr double TOP = 100;       // the touch area's place on the stage
constexpr double WINDOW_H = 400;
constexpr double CONTENT_H = 2000;

class ScrollViewTest : public ::testing::Test {
 protected:
  ScrollViewTest() {
    m_Area = std::make_shared<Container>();
    m_Area->SetY(TOP);
    m_Runtime.GetStage().AddChild(m_Area);
    // Drawn much shorter than it scrolls: the given height is what counts.
    m_Content = std::make_shared<Shape>([](Canvas&) {}, Rect{0, 0, 320, 300});
    m_View = std::make_unique<ScrollView>(m_Runtime, m_Area, m_Content, Rect{0, 0, 320, 380},
                                          Rect{0, 0, 320, WINDOW_H}, CONTENT_H);
  }

  // Pointer moves 10 ms apart along the stage's y, then up.
  void Drag(double y0, double y1, int steps = 5) {
    Stage& stage = m_Runtime.GetStage();
    stage.PointerDown(100, y0);
    for (int i = 1; i <= steps; ++i) {
      m_Runtime.AdvanceBy(10);
      stage.PointerMove(100, y0 + (y1 - y0) * i / steps);
    }
    stage.PointerUp(100, y1);
  }
  void Settle() {
    for (int i = 0; i < 300 && !m_View->BarFadedOut(); ++i) m_Runtime.AdvanceBy(50);
  }

  Runtime m_Runtime;
  ContainerPtr m_Area;
  ShapePtr m_Content;
  std::unique_ptr<ScrollView> m_View;
};

TEST_F(ScrollViewTest, FlingGlidesThenTheBarFadesOut) {
  EXPECT_TRUE(m_View->BarFadedOut());
  Drag(400, 250);
  EXPECT_TRUE(m_View->IsMoving());
  EXPECT_FALSE(m_View->BarFadedOut());
  EXPECT_GT(m_View->BarAlpha(), 0.9);
  const double released = m_View->Position().y;
  m_Runtime.AdvanceBy(200);
  EXPECT_GT(m_View->Position().y, released) << "the list glides on after the release";
  EXPECT_DOUBLE_EQ(m_Content->Y(), -m_View->Position().y);
  EXPECT_TRUE(m_View->Bar()->Visible());

  // At rest the bar lingers, so the list is not yet ready for taps.
  while (m_View->IsMoving()) m_Runtime.AdvanceBy(20);
  EXPECT_FALSE(m_View->BarFadedOut());
  Settle();
  EXPECT_TRUE(m_View->BarFadedOut());
  EXPECT_FALSE(m_View->Bar()->Visible());
  EXPECT_EQ(m_View->Position().x, 0);
}

TEST_F(ScrollViewTest, TapsAndShakyPressesNeitherScrollNorShowTheBar) {
  for (double wobble : {0.0, 3.0}) {
    Stage& stage = m_Runtime.GetStage();
    stage.PointerDown(100, 300);
    stage.PointerMove(100, 300 + wobble);
    stage.PointerUp(100, 300 + wobble);
    EXPECT_EQ(m_View->Position().y, 0) << wobble;
    EXPECT_TRUE(m_View->BarFadedOut()) << wobble;
  }
}

TEST_F(ScrollViewTest, PressCatchingAGlideStopsItButKeepsTheBar) {
  Drag(400, 250);
  m_Runtime.AdvanceBy(100);
  Stage& stage = m_Runtime.GetStage();
  stage.PointerDown(100, 300);
  const double caught = m_View->Position().y;
  m_Runtime.AdvanceBy(300);
  EXPECT_DOUBLE_EQ(m_View->Position().y, caught);
  stage.PointerUp(100, 300);
  EXPECT_FALSE(m_View->BarFadedOut());
}

TEST_F(ScrollViewTest, EndsBounceBackIntoRange) {
  Drag(200, 450);  // pulled down past the top
  EXPECT_LT(m_View->Position().y, 0);
  Settle();
  EXPECT_EQ(m_View->Position().y, 0);

  m_View->ScrollTo({0, m_View->MaxPosition()});
  Drag(450, 100);  // hard past the bottom
  Settle();
  EXPECT_DOUBLE_EQ(m_View->Position().y, CONTENT_H - WINDOW_H);
}

TEST_F(ScrollViewTest, ScrollToJumpsQuietlyAndClamps) {
  struct Case {
    double to, at;
  };
  for (const Case c : {Case{750, 750}, Case{-40, 0}, Case{1e9, CONTENT_H - WINDOW_H}}) {
    m_View->ScrollTo({5, c.to});
    EXPECT_DOUBLE_EQ(m_View->Position().y, c.at);
    EXPECT_DOUBLE_EQ(m_Content->Y(), -c.at);
    EXPECT_TRUE(m_View->BarFadedOut()) << "no bar for a jump";
  }
}

TEST_F(ScrollViewTest, WheelOverTheViewScrollsAStepAndAClickAfterItCounts) {
  Stage& stage = m_Runtime.GetStage();
  m_View->SetWheelStep(70);
  stage.Wheel(100, 300, 0, -2);  // two notches toward the player: further down the content
  EXPECT_TRUE(m_View->IsMoving());
  while (m_View->IsMoving()) m_Runtime.AdvanceBy(20);
  EXPECT_EQ(m_View->Position().y, 140);
  EXPECT_DOUBLE_EQ(m_Content->Y(), -140);
  EXPECT_TRUE(m_View->Bar()->Visible());
  EXPECT_FALSE(m_View->BarFadedOut());
  EXPECT_TRUE(m_View->TakesTaps()) << "a click straight after the wheel is meant";
  stage.Wheel(100, 300, 0, 0.5);  // a touchpad's half notch back
  while (m_View->IsMoving()) m_Runtime.AdvanceBy(20);
  EXPECT_EQ(m_View->Position().y, 105);

  // Below the touch area, and sideways only, nothing moves.
  stage.Wheel(100, TOP + 390, 0, -3);
  stage.Wheel(100, 300, 4, 0);
  m_Runtime.AdvanceBy(500);
  EXPECT_EQ(m_View->Position().y, 105);

  // A drag after the wheel brings back the rule for taps.
  Drag(400, 300);
  while (m_View->IsMoving()) m_Runtime.AdvanceBy(20);
  EXPECT_FALSE(m_View->TakesTaps());
  Settle();
  EXPECT_TRUE(m_View->TakesTaps());
}

TEST_F(ScrollViewTest, DetachedViewIgnoresInput) {
  m_View->Detach();
  Drag(400, 250);
  m_Runtime.GetStage().Wheel(100, 300, 0, -3);
  m_Runtime.AdvanceBy(500);
  EXPECT_EQ(m_View->Position().y, 0);
  EXPECT_EQ(m_Content->Y(), 0);
  EXPECT_EQ(m_Area->FindChild("scrollBar"), nullptr);
}

}  // namespace
}  // namespace tirvo
