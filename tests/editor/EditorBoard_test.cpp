// The board's rules without a screen: the crossing table, arm changes dropping a crossing, the
// faces a cell offers, undo, and the block codes a board converts into.
#include "editor/EditorBoard.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/BlockCodes.h"

namespace tirvo {
namespace {

// A board with the centre cell selected and these arms set.
EditorBoard WithArms(const std::vector<int>& sides, int index = 14) {
  // The cell is selected first because openCloseDir acts on the selected cell. It flips the arm,
  // so a side listed twice would end up closed. The cell stays selected, which lets the tests read
  // the result through Selected().
  EditorBoard board;
  board.Select(index);
  for (int k : sides) board.openCloseDir(k);
  return board;
}

// Only positions on the board have an index: the first is at row 0, column 2, and a grid position
// outside the board, such as the corner (0, 0), gives -1.
TEST(EditorBoard, BoardOrderNamesEveryCellOnce) {
  EXPECT_EQ(EditorBoard::IndexOf(0, 2), 0);
  EXPECT_EQ(EditorBoard::IndexOf(1, 1), 3);
  EXPECT_EQ(EditorBoard::IndexOf(6, 2), 28);
  EXPECT_EQ(EditorBoard::IndexOf(0, 0), -1);
  EXPECT_EQ(EditorBoard::IndexOf(3, 5), -1);
}

TEST(EditorBoard, CrossingChoicesFollowTheTableInOrder) {
  struct Case {
    std::vector<int> arms;
    bool offers;
    std::array<unsigned, 3> choices;
  };
  // Sides 1 to 6 are U, B, R, D, F, L. A crossing needs exactly two opposite pairs: {1, 2, 4, 5}
  // is U-D with B-F, while {1, 2, 3, 4} has only U-D complete and a fifth arm spoils the match.
  // The third choice is the plain sum of the four arms.
  const Case cases[] = {
      {{1, 2, 4, 5}, true, {xFB_UD, xUD_FB, 51}},
      {{1, 3, 4, 6}, true, {xLR_UD, xUD_LR, 15}},
      {{2, 3, 5, 6}, true, {xLR_FB, xFB_LR, 60}},
      {{1, 2, 3, 4}, false, {}},
      {{1, 2, 4, 5, 3}, false, {}},
      {{1, 4}, false, {}},
  };
  for (const Case& c : cases) {
    const EditorBoard board = WithArms(c.arms);
    const CrossingRow* row = board.Selected()->Alternatives();
    ASSERT_EQ(row != nullptr, c.offers) << ::testing::PrintToString(c.arms);
    // Rows that offer nothing pass the assertion with a null row, so their empty choices are never
    // compared.
    if (row) {
      EXPECT_EQ(row->choices, c.choices);
    }
  }
}

TEST(EditorBoard, CrossingButtonsGiveCrossCodesOrThePlainJunction) {
  struct Case {
    std::vector<int> arms;
    int button;
    unsigned code;
  };
  const Case cases[] = {
      {{1, 2, 4, 5}, 1, xFB_UD}, {{1, 2, 4, 5}, 2, xUD_FB}, {{1, 2, 4, 5}, 3, 51},
      {{1, 3, 4, 6}, 1, xLR_UD}, {{1, 3, 4, 6}, 2, xUD_LR}, {{1, 3, 4, 6}, 3, 15},
      {{2, 3, 5, 6}, 1, xLR_FB}, {{2, 3, 5, 6}, 2, xFB_LR}, {{2, 3, 5, 6}, 3, 60},
  };
  for (const Case& c : cases) {
    EditorBoard board = WithArms(c.arms);
    // The plain junction after a crossing removes it.
    board.ChooseCrossing(c.button == 3 ? 1 : 3);
    // The choice before this one is always a different one, so button 3 has a real crossing to
    // remove and buttons 1 and 2 start from the plain junction.
    board.ChooseCrossing(c.button);
    EXPECT_EQ(board.Selected()->Code(), c.code) << c.button;
  }
}

TEST(EditorBoard, AnyArmChangeDropsTheCrossingAndFlippingBackOffersItAgain) {
  // Sides 1, 2, 4 and 5 close an arm and leave three, sides 3 and 6 open a fifth. Both kinds of
  // change must drop the crossing.
  for (int k = 1; k <= EDITOR_SIDES; ++k) {
    EditorBoard board = WithArms({1, 2, 4, 5});
    ASSERT_TRUE(board.ChooseCrossing(2));
    board.openCloseDir(k);
    EXPECT_EQ(board.Selected()->crossing, 0u) << k;
    board.openCloseDir(k);
    // Flipping back restores the arms but not the crossing: the cell reads as the plain 51 until a
    // crossing is chosen again.
    EXPECT_EQ(board.Selected()->crossing, 0u) << k;
    EXPECT_NE(board.Selected()->Alternatives(), nullptr) << k;
    EXPECT_EQ(board.Selected()->Code(), 51u) << k;
  }
}

TEST(EditorBoard, ArmCodesAreTheSumOfTheirFlags) {
  EXPECT_EQ(WithArms({}).Selected()->Code(), 0u);
  EXPECT_EQ(WithArms({1, 2, 3, 4, 5, 6}).Selected()->Code(), 63u);
  EXPECT_EQ(WithArms({3, 4}).Selected()->Code(), 10u);     // R + D
  EXPECT_EQ(WithArms({2, 6, 1}).Selected()->Code(), 37u);  // B + L + U
}

TEST(EditorBoard, FacesOfferedForTheStartAndTheGoal) {
  struct Case {
    std::vector<int> arms;
    bool crossing;
    std::vector<int> starts;
    std::vector<int> goals;
  };
  // Starts are side numbers, but goals are choice numbers: 1 is U, 2 is R, 3 is F. With only arm 3
  // (R) open, the starts lose 3 and the goals lose choice 2, which leaves {1, 3}.
  const Case cases[] = {
      {{1, 3, 5}, false, {2, 4, 6}, {}},         // starts B, D, L; no goal face
      {{2, 4, 6}, false, {1, 3, 5}, {1, 2, 3}},  // U, R, F both ways
      {{}, false, {}, {}},                       // an empty cell offers nothing
      {{1, 2, 4, 5}, true, {}, {}},              // nor does a crossing
      {{1, 2, 3, 4, 5, 6}, false, {}, {}},
      {{3}, false, {1, 2, 4, 5, 6}, {1, 3}},
  };
  for (const Case& c : cases) {
    EditorBoard board = WithArms(c.arms);
    if (c.crossing) board.ChooseCrossing(1);
    EXPECT_EQ(board.Selected()->StartFaces(), c.starts) << ::testing::PrintToString(c.arms);
    EXPECT_EQ(board.Selected()->GoalChoices(), c.goals) << ::testing::PrintToString(c.arms);
  }
}

TEST(EditorBoard, UndoPutsBackArmsAndCrossingsInReverseOrderAndSelectsTheCell) {
  EditorBoard board;
  board.Select(3);
  board.openCloseDir(1);
  board.Select(14);
  for (int k : {1, 2, 4, 5}) board.openCloseDir(k);
  board.ChooseCrossing(1);
  // Selecting is not a change to undo. It only moves the selection away, so that the first undo
  // has to bring it back to cell 14.
  board.Select(0);

  ASSERT_TRUE(board.Undo());
  EXPECT_EQ(board.clickIndexNum, 14);
  EXPECT_EQ(board.Cell(14).Code(), 51u);
  // The crossing went first and left the plain 51. These four undos take the arms off one at a
  // time, and the sixth undo reaches cell 3.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(board.Undo());
  EXPECT_EQ(board.Cell(14).Code(), 0u);
  ASSERT_TRUE(board.Undo());
  EXPECT_EQ(board.clickIndexNum, 3);
  EXPECT_EQ(board.Cell(3).Code(), 0u);
  EXPECT_FALSE(board.Undo());
  // A choice that changes nothing is no change to undo.
  board.Select(14);
  EXPECT_FALSE(board.ChooseCrossing(1));
  EXPECT_FALSE(board.CanUndo());
}

TEST(EditorBoard, ConversionWritesEveryCellSoAnEmptiedCellReadsZero) {
  LevelRecord record = EmptyEditorRecord();
  record.map[0][5] = 0;
  EditorBoard board = WithArms({1, 2, 4, 5}, EditorBoard::IndexOf(2, 2));
  board.ChooseCrossing(1);
  board.Select(EditorBoard::IndexOf(4, 1));
  board.openCloseDir(2);
  board.ConvertInto(record);
  EXPECT_EQ(record.map[2][2], xFB_UD);
  EXPECT_EQ(record.map[4][1], FLAG_B);

  // Cell (4, 1) is still selected, so this closes its only arm. Converting into the same record
  // must overwrite the old FLAG_B with 0, since skipping empty cells would leave the stale block
  // in the level.
  board.openCloseDir(2);
  board.ConvertInto(record);
  EXPECT_EQ(record.map[4][1], 0u);
  EXPECT_EQ(record.map[2][2], xFB_UD);
  // Positions off the board stay 0.
  for (int y = 0; y < BOARD_ROWS; ++y) EXPECT_EQ(record.map[y][5], 0u);
}

}  // namespace
}  // namespace tirvo
