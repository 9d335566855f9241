// The random board generator: shape statistics, pair acceptance, retries and new shapes, determinism, validity.
#include "random/Generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/BlockCodes.h"
#include "engine/LevelValidation.h"

namespace tirvo {
namespace {

// The 19 board cells in the order the generator draws for them.
std::vector<std::array<int, 3>> BoardTriples() {
  // Nesting x, then y, then z fixes the order: index 0 is (-2, 0, 2), index 1 is (-2, 1, 1) and
  // index 18 is (2, 0, -2). The index sets given to Choose() rest on it, so swapping the loops
  // would make the scripted shapes choose other cells.
  std::vector<std::array<int, 3>> t;
  for (int x = -2; x <= 2; ++x)
    for (int y = -2; y <= 2; ++y)
      for (int z = -2; z <= 2; ++z)
        if (x + y + z == 0) t.push_back({x, y, z});
  return t;
}

// Draws that choose exactly the board cells with these indices (into BoardTriples()).
std::vector<double> Choose(const std::set<int>& chosen) {
  // One number per cell, chosen or not. Seeded shapes keep about 0.7 of the cells, so 0.0 falls on
  // the choosing side and 0.9 on the other.
  std::vector<double> v;
  for (int i = 0; i < 19; ++i) v.push_back(chosen.count(i) ? 0.0 : 0.9);
  return v;
}

void Append(std::vector<double>& to, const std::vector<double>& more) { to.insert(to.end(), more.begin(), more.end()); }

// Cells 0 (-2, 0, 2) = column 0 row 4 and 1 (-2, 1, 1) = column 0 row 3, linked U-D, no crosses.
std::vector<double> TwoCellShape() {
  // 19 choice draws, one link draw and two code draws make 22 numbers; one too many or too few
  // would shift the meaning of each number after it.
  std::vector<double> v = Choose({0, 1});
  Append(v, {0.0});       // the one link draw, on cell 0's turn
  Append(v, {0.0, 0.0});  // the code draw of each linked cell
  return v;
}
// Goal on cell 0 face R, start on cell 1 face R.
const std::vector<double> TWO_CELL_PAIR = {0.0, 0.0, 0.6, 0.0};

std::string PathOf(int moves) {
  // The first entry is the start, with x where later entries carry their move, so PathOf(6) has
  // seven entries but counts as six moves.
  std::string p = "30Rx_";
  for (int i = 0; i < moves; ++i) p += "40RD_";
  return p;
}

struct Call {
  LevelPoint start;
  LevelPoint goal;
};

// A search that answers from a script and remembers what it was asked.
struct ScriptedSearch {
  // One solution list per call, in call order; calls also records the requests made after the
  // script has run out.
  std::vector<std::vector<std::string>> answers;
  std::vector<Call> calls;
  Generator::Search Bind() {
    // The lambda holds a pointer to this object, so the object must stay alive and in place while
    // the generator can search.
    return [this](const LevelRecord& r, const SolverPosition&) {
      calls.push_back({r.start, r.goal});
      // The call was recorded just above, so its own index is calls.size() - 1. Past the end of
      // the script the answer is an empty list, meaning no solution.
      return calls.size() <= answers.size() ? answers[calls.size() - 1] : std::vector<std::string>{};
    };
  }
};

int Count(const std::vector<std::string>& log, const std::string& line) {
  return static_cast<int>(std::count(log.begin(), log.end(), line));
}

int CountStartingWith(const std::vector<std::string>& log, const std::string& prefix) {
  // Searching backwards from position 0 can match at the start of the line only, so a prefix found
  // further in is not counted.
  return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

unsigned PlainCode(const HexCell& c) {
  // Builds the code from the links alone, one flag per linked direction. The stored code can
  // differ from it where two bars meet and the generator puts a cross there.
  unsigned code = 0;
  for (int d = 0; d < 6; ++d)
    if (c.lines[d]) code |= GRID_DIRECTIONS[d].flag;
  return code;
}

TEST(GeneratorShapeTest, ChoiceLinkAndCrossFrequenciesOverSeededShapes) {
  const auto triples = BoardTriples();
  int chosen = 0, adjacentPairs = 0, linkedPairs = 0;
  std::map<unsigned, std::map<unsigned, int>> crossTally;  // plain code -> stored code -> count
  // The seeds are fixed, so the measured shares are the same on each run.
  for (uint64_t seed = 1; seed <= 20000; ++seed) {
    SeededRandomSource source(seed);
    Generator g(source);
    g.test();
    // The set of chosen cells lets the loop below skip a neighbour that was not chosen.
    std::set<const HexCell*> board;
    for (const HexCell* c : g.BoardCells()) board.insert(c);
    chosen += static_cast<int>(board.size());
    for (const HexCell* c : board) {
      for (int d = 0; d < 3; ++d) {  // each neighbouring pair once
        const GridDirection& s = GRID_DIRECTIONS[d];
        const HexCell* n = g.Cell(c->_x + s.dx, c->_y + s.dy, c->_z + s.dz);
        if (!board.count(n)) continue;
        ++adjacentPairs;
        linkedPairs += c->lines[d];
      }
      // Adding 2 turns cube x and z into map column and row: cell (-2, 0, 2) is column 0, row 4.
      const unsigned stored = g.editorMap.At(c->_x + 2, c->_z + 2);
      const unsigned plain = PlainCode(*c);
      // These three arm sets are the ones made of two full bars, so they can become a cross. For
      // other sets the stored code must equal the flags, and FAIL() leaves the test at the first
      // mismatch.
      if (plain == nFBLR__ || plain == nFB__UD || plain == n__LRUD)
        ++crossTally[plain][stored];
      else if (stored != plain)
        FAIL() << "seed " << seed << ": code " << stored << " for arms " << plain;
    }
  }
  // 380000 choice draws give a standard deviation near 0.0007, so 0.005 leaves room for noise yet
  // shows a changed probability.
  EXPECT_NEAR(chosen / (19.0 * 20000), 0.7, 0.005);
  EXPECT_NEAR(static_cast<double>(linkedPairs) / adjacentPairs, 0.75, 0.01);

  // The order inside each array matters, because codes[k] is compared with expected[k]: 0.3 for
  // the plain code, then 0.3 and 0.4 for the two crosses.
  const std::map<unsigned, std::array<unsigned, 3>> outcomes = {
      {nFBLR__, {nFBLR__, xFB_LR, xLR_FB}}, {nFB__UD, {nFB__UD, xFB_UD, xUD_FB}}, {n__LRUD, {n__LRUD, xLR_UD, xUD_LR}}};
  for (const auto& [plain, codes] : outcomes) {
    SCOPED_TRACE(plain);
    int total = 0;
    for (const auto& [code, n] : crossTally[plain]) total += n;
    // Keeps the divisions below away from zero and the sample large: with 1500 cells a share of
    // 0.4 has a standard deviation of about 0.013, a third of the tolerance.
    ASSERT_GT(total, 1500);
    const double expected[3] = {0.3, 0.3, 0.4};
    int seen = 0;
    for (int k = 0; k < 3; ++k) {
      seen += crossTally[plain][codes[k]];
      EXPECT_NEAR(static_cast<double>(crossTally[plain][codes[k]]) / total, expected[k], 0.04);
    }
    EXPECT_EQ(seen, total) << "a two-bar cell got a code outside its three";
  }
}

TEST(GeneratorShapeTest, LinksAreMutualAndUnlinkedCellsLeaveNoTrace) {
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE(seed);
    SeededRandomSource source(seed);
    Generator g(source);
    g.test();
    int linked = 0;
    for (const HexCell* c : g.BoardCells()) {
      const unsigned code = g.editorMap.At(c->_x + 2, c->_z + 2);
      // A chosen cell without links is switched off, with no drawing and no map code; the checks
      // after this block are for linked cells.
      if (c->LinkCount() == 0) {
        EXPECT_FALSE(c->_enable);
        EXPECT_TRUE(c->_G.empty() && c->_GLine.empty());
        EXPECT_EQ(code, 0u);
        continue;
      }
      ++linked;
      EXPECT_TRUE(c->_enable);
      EXPECT_EQ(c->_G.size(), 1u + static_cast<std::size_t>(c->LinkCount()));  // the hexagon and one spoke per link
      // For cell (-2, 0, 2) this gives x = 160 - 62 = 98 and, on the next line, y = 250 + 18 * 2 =
      // 286.
      EXPECT_NEAR(c->posX, 160 + 31 * c->_x, 1e-9);
      EXPECT_NEAR(c->posY, 250 + 18 * (c->_z - c->_y), 1e-9);
      for (int d = 0; d < 6; ++d) {
        const GridDirection& s = GRID_DIRECTIONS[d];
        const HexCell* n = g.Cell(c->_x + s.dx, c->_y + s.dy, c->_z + s.dz);
        if (c->lines[d]) {
          EXPECT_TRUE(n && n->_enable && n->lines[OppositeGridDir(d)]);
        }
      }
    }
    // Chosen cells without a link are left out of this total, which feeds the difficulty.
    EXPECT_EQ(g.totalCellNum, linked);
    // The map is larger than the board. With x = col - 2 and z = row - 2, y is 4 - col - row, so y
    // stays within -2 to 2 just where col + row lies between 2 and 6. Column 0, row 0 would need y
    // = 4 and must stay empty.
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 6; ++col)
        if (col > 4 || row > 4 || col + row < 2 || col + row > 6) {
          EXPECT_EQ(g.editorMap.At(col, row), 0u);
        }
  }
}

TEST(GeneratorTest, DifficultyCountsCellsAndMovesUpTo200) {
  struct Case {
    int cells, moves, difficulty;
  };
  // Four points per cell and per move: 4 * (14 + 9) = 92 and 4 * (19 + 30) = 196, while 4 * (19 +
  // 40) = 236 is capped at 200.
  for (const Case& c : {Case{14, 9, 92}, Case{19, 40, 200}, Case{19, 30, 196}}) {
    SCOPED_TRACE(c.cells);
    EXPECT_EQ(Difficulty(c.cells, PathOf(c.moves)), c.difficulty);
  }
}

TEST(GeneratorTest, PickIndexStaysInsideTheList) {
  struct Case {
    double r;
    std::size_t count, index;
  };
  // 0.34 * 3 = 1.02 is cut down to index 1. A number of 1.0 or more would land past the end and is
  // held at the last index; a negative number and NaN give 0.
  for (const Case& c : {Case{0.0, 3, 0}, Case{0.34, 3, 1}, Case{0.999999, 3, 2}, Case{1.0, 3, 2}, Case{-0.5, 3, 0},
                        Case{5.0, 1, 0}, Case{std::nan("1"), 4, 0}})
    EXPECT_EQ(PickIndex(c.r, c.count), c.index) << c.r;
}

// Acceptance goes by the shortest solution; the difficulty by the last one found.
TEST(GeneratorTest, PairIsKeptOnlyWhenItsShortestSolutionHasSixMoves) {
  struct Case {
    const char* name;
    std::vector<std::string> first;
    bool replaced;
  };
  const std::vector<Case> cases = {
      {"shortest 5", {PathOf(5)}, true},
      {"shortest 6", {PathOf(6)}, false},
      {"a 7 and a 4", {PathOf(7), PathOf(4)}, true},
      {"7, 6, 9", {PathOf(7), PathOf(6), PathOf(9)}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SeededRandomSource source(7);
    Generator g(source);
    // The second answer has six moves, so a refused first pair is followed by an accepted one and
    // a case needs at most two searches.
    ScriptedSearch search{{c.first, {PathOf(6)}}, {}};
    g.SetSearch(search.Bind());
    const GeneratedLevel level = g.Generate();
    EXPECT_EQ(search.calls.size(), c.replaced ? 2u : 1u);
    EXPECT_EQ(level.tests, c.replaced ? 2 : 1);
    EXPECT_EQ(CountStartingWith(g.Log(), "to short to play...."), c.replaced ? 1 : 0);
    // The accepted search's list is kept whole and in order, including solutions longer than the
    // shortest.
    EXPECT_EQ(level.solutions, c.replaced ? std::vector<std::string>{PathOf(6)} : c.first);
    int cells = 0;
    for (const auto& row : level.record.map)
      for (unsigned code : row) cells += code != 0;
    // For 7, 6, 9 the pair passes because of the 6, yet the last path counts here, so the
    // difficulty is 4 * (cells + 9) up to the cap.
    EXPECT_EQ(level.difficulty, std::min(200, 4 * (cells + MoveCount(level.solutions.back()))));
  }
}

TEST(GeneratorTest, EleventhTestWithoutSolutionMakesANewShape) {
  std::vector<double> numbers = TwoCellShape();
  // The same pair is drawn each time: a pair without a solution may come again and still counts as
  // a test.
  for (int t = 0; t < 11; ++t) Append(numbers, TWO_CELL_PAIR);
  Append(numbers, TwoCellShape());
  Append(numbers, TWO_CELL_PAIR);
  ListRandomSource source(numbers);
  Generator g(source);
  ScriptedSearch search;
  // Eleven empty answers use up the first shape; the twelfth search belongs to the second.
  search.answers.assign(11, {});
  search.answers.push_back({PathOf(6)});
  g.SetSearch(search.Bind());

  const GeneratedLevel level = g.Generate();
  // Nothing left over shows that the generator made just the scripted draws, so each number had
  // the meaning given to it above.
  EXPECT_EQ(source.Remaining(), 0u);
  EXPECT_EQ(search.calls.size(), 12u);
  EXPECT_EQ(Count(g.Log(), "determine new points for this shape"), 10);
  EXPECT_EQ(Count(g.Log(), "to much test.. make a new shape"), 1);
  EXPECT_EQ(level.shapes, 2);
  // The test counter starts again with a new shape, so the twelfth search is test 1 of shape 2.
  EXPECT_EQ(level.tests, 1);
  EXPECT_EQ(level.record.goal, (LevelPoint{0, 4, "R"}));
  EXPECT_EQ(level.record.start, (LevelPoint{0, 3, "R"}));
  // The lower cell keeps just its arm up and the upper one just its arm down, since they are
  // linked to each other and to nothing else.
  EXPECT_EQ(level.record.At(0, 4), n____U_);
  EXPECT_EQ(level.record.At(0, 3), n_____D);
}

TEST(GeneratorTest, UnlinkedCellIsInvisibleAndSameFaceIsDrawnAgain) {
  // Cells 0 and 1 linked, cell 18 (2, 0, -2) alone.
  std::vector<double> numbers = Choose({0, 1, 18});
  // The link draw and the two code draws belong to cells 0 and 1; cell 18 has no chosen neighbour
  // and takes none.
  Append(numbers, {0.0, 0.0, 0.0});
  // With three cells listed, 0.9 picks index 2 and 0.0 index 0. An invisible cell is refused
  // before its face is drawn, so it uses one number where a visible cell uses two.
  Append(numbers, {0.9, 0.0, 0.0});            // goal: cell 18, then cell 0 face R
  // 0.4 * 3 = 1.2 picks index 1. A start equal to the goal costs two numbers and both cell and
  // face are drawn anew.
  Append(numbers, {0.9, 0.0, 0.0, 0.4, 0.0});  // start: cell 18, cell 0 face R again, cell 1 face R
  ListRandomSource source(numbers);
  Generator g(source);
  ScriptedSearch search{{{PathOf(6)}}, {}};
  g.SetSearch(search.Bind());
  const GeneratedLevel level = g.Generate();

  EXPECT_EQ(source.Remaining(), 0u);
  const std::vector<std::string> expected = {"invisible for goal..", "invisible for start..", "they are same...",
                                             "GREAT!!!!...solutions: " + PathOf(6)};
  EXPECT_EQ(g.Log(), expected);
  EXPECT_EQ(level.record.goal, (LevelPoint{0, 4, "R"}));
  EXPECT_EQ(level.record.start, (LevelPoint{0, 3, "R"}));
  // The lone cell stays in gameBoard, which is how it can be picked and refused, although
  // totalCellNum leaves it out.
  ASSERT_EQ(g.gameBoard.size(), 3u);
  const HexCell* lone = g.Cell(2, 0, -2);
  EXPECT_FALSE(lone->_enable);
  EXPECT_EQ(level.record.At(4, 0), 0u);
  EXPECT_EQ(level.totalCellNum, 2);
}

TEST(GeneratorTest, ShapeWithNoPlaceForTheGoalIsReplaced) {
  // No cell at all, or two cells that do not touch: neither shape has a link, and both must be
  // dropped before a goal is drawn or a search is made.
  for (const std::set<int>& cellsChosen : {std::set<int>{}, std::set<int>{0, 18}}) {
    SCOPED_TRACE(cellsChosen.size());
    std::vector<double> numbers = Choose(cellsChosen);  // nothing linked: no draws after the choice
    Append(numbers, TwoCellShape());
    Append(numbers, TWO_CELL_PAIR);
    ListRandomSource source(numbers);
    Generator g(source);
    ScriptedSearch search{{{PathOf(6)}}, {}};
    g.SetSearch(search.Bind());
    const GeneratedLevel level = g.Generate();
    EXPECT_EQ(source.Remaining(), 0u);
    EXPECT_EQ(level.shapes, 2);
    EXPECT_EQ(search.calls.size(), 1u);
  }
}

// A search that calls every pair of a shape too short would otherwise keep the generator there for good.
TEST(GeneratorTest, ShapeWhosePairsAreAllTooShortIsReplacedOnceEveryPairIsSeen) {
  // Hands out a fixed first shape, then seeded numbers without end, as the number of draws needed
  // to meet each pair is not known beforehand.
  struct PrefixSource final : RandomSource {
    std::vector<double> prefix;
    std::size_t next = 0;
    SeededRandomSource rest{99};
    double Next() override { return next < prefix.size() ? prefix[next++] : rest.Next(); }
  } source;
  source.prefix = TwoCellShape();
  Generator g(source);
  std::set<std::string> pairsOnFirstShape;
  g.SetSearch([&](const LevelRecord& r, const SolverPosition&) {
    // The short answers stop with the first shape; without this the next shapes would be refused
    // in the same way and Generate() would not return.
    if (g.shapesMade > 1) return std::vector<std::string>{PathOf(6)};
    // The key joins both faces with their cells, and the set drops pairs drawn more than once. Two
    // cells with five faces each make ten, so each of the five goals leaves nine starts: 45 pairs.
    pairsOnFirstShape.insert(r.start.plane + std::to_string(r.start.x * 10 + r.start.y) + r.goal.plane +
                             std::to_string(r.goal.x * 10 + r.goal.y));
    return std::vector<std::string>{PathOf(1)};
  });
  const GeneratedLevel level = g.Generate();
  // Goals: R, F on the lower cell, R, U, F on the upper; starts: five faces on each.
  EXPECT_EQ(pairsOnFirstShape.size(), 5u * 9u);
  EXPECT_EQ(Count(g.Log(), "every pair is too short.. make a new shape"), 1);
  // The second shape comes from seeded numbers and may itself be replaced, so 2 is a lower bound.
  EXPECT_GE(level.shapes, 2);
}

TEST(GeneratorTest, ExhaustedListStopsTheGeneration) {
  std::vector<double> numbers = TwoCellShape();
  // Goal cell, goal face and start cell are supplied, but the list ends before the start's face.
  // The exception must reach the caller.
  Append(numbers, {0.0, 0.0, 0.6});
  ListRandomSource source(numbers);
  Generator g(source);
  EXPECT_THROW(g.Generate(), RandomSourceExhausted);
}

// Records every number it hands out.
struct RecordingSource final : RandomSource {
  explicit RecordingSource(uint64_t seed) : inner(seed) {}
  // emplace_back returns the stored element, so the number handed out is the number recorded.
  double Next() override { return drawn.emplace_back(inner.Next()); }
  SeededRandomSource inner;
  std::vector<double> drawn;
};

TEST(GeneratorTest, SameNumbersGiveTheSameLevel) {
  for (uint64_t seed : {3u, 41u, 2026u}) {
    SCOPED_TRACE(seed);
    RecordingSource recording(seed);
    Generator first(recording);
    const GeneratedLevel a = first.Generate();

    // The replay holds exactly the first run's numbers: an extra draw would throw, and a missing
    // one would show in Remaining().
    ListRandomSource replay(recording.drawn);
    Generator second(replay);
    const GeneratedLevel b = second.Generate();
    EXPECT_EQ(replay.Remaining(), 0u);
    EXPECT_EQ(a.record, b.record);
    EXPECT_EQ(a.solutions, b.solutions);
    EXPECT_EQ(a.difficulty, b.difficulty);
    EXPECT_EQ(first.Log(), second.Log());

    // A fresh source with the same seed must do as well as the recorded list.
    SeededRandomSource again(seed);
    Generator third(again);
    EXPECT_EQ(third.Generate().record, a.record);
  }
}

TEST(GeneratorTest, AcceptedLevelsArePlayableBoardLevels) {
  std::set<std::vector<std::vector<unsigned>>> distinctMaps;
  SeededRandomSource source(12345);
  Generator g(source);  // one generator for many levels, as the random screen uses it
  for (int n = 0; n < 300; ++n) {
    SCOPED_TRACE(n);
    const GeneratedLevel level = g.Generate();
    const LevelRecord& r = level.record;
    EXPECT_EQ(RefusalReason(r), std::nullopt);
    EXPECT_EQ(r.properties, (LevelProperties{20, 0.5, -60, -25}));
    EXPECT_EQ(r.name, "");
    // ASSERT stops here on a wrong size, because the loops below read seven rows of six columns.
    ASSERT_EQ(r.Rows(), 7);
    ASSERT_EQ(r.Columns(), 6);
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 6; ++col)
        if (r.At(col, row) != 0) {
          EXPECT_TRUE(IsBoardCell(col, row)) << col << "," << row;
        }
    EXPECT_NE(r.start, r.goal);
    EXPECT_TRUE(r.goal.plane == "R" || r.goal.plane == "U" || r.goal.plane == "F");

    // Solves the finished record from scratch, which shows that the stored solutions belong to
    // this map, start and goal. Their order is compared too, since the difficulty depends on the
    // last one.
    const std::vector<std::string> again = SolvePaths(r, StartPosition(r));
    EXPECT_EQ(again, level.solutions);
    const auto shortest = ShortestIndex(again);
    ASSERT_TRUE(shortest.has_value());
    EXPECT_GE(MoveCount(again[*shortest]), 6);
    EXPECT_EQ(level.difficulty, Difficulty(level.totalCellNum, again.back()));
    distinctMaps.insert(r.map);
  }
  // Repeated maps are allowed but rare; a generator that kept its old shape between calls would
  // fail here.
  EXPECT_GT(distinctMaps.size(), 290u);
}

TEST(RandomSourceTest, SeededNumbersAreRepeatableAndUniform) {
  // a and b share a seed and must agree on each number; c has another seed and must differ at
  // least once.
  SeededRandomSource a(5), b(5), c(6);
  double sum = 0;
  bool differs = false;
  for (int i = 0; i < 100000; ++i) {
    const double x = a.Next();
    ASSERT_GE(x, 0.0);
    ASSERT_LT(x, 1.0);
    ASSERT_EQ(x, b.Next());
    differs |= x != c.Next();
    sum += x;
  }
  EXPECT_TRUE(differs);
  // The mean of 100000 uniform numbers has a standard deviation of about 0.0009, well inside the
  // tolerance.
  EXPECT_NEAR(sum / 100000, 0.5, 0.005);
}

}  // namespace
}  // namespace tirvo
