// The random board generator's steps, run as a loop of steps so that retries never pile up.
#include "random/Generator.h"

#include <algorithm>
#include <cmath>

#include "engine/BlockCodes.h"

namespace tirvo {

namespace {

// Builds a random level by running steps that each name the next, until a start and goal pair
// passes the search. createForMe makes a shape, determineFinishPoint and then determineStartPoint
// choose faces on it, and checkTwoPoints accepts the pair, asks for another or asks for a new
// shape. The steps share the cells, gameBoard and editorMap, so each relies on what the one before
// it left there. The choices draw from m_Source, so changing the number or order of draws changes
// the level a given source produces.
constexpr int GRID_SPAN = 21;  // -10..10

// The face letters a goal can take: the three the goal marker has pictures for.
constexpr char GOAL_FACES[3] = {'R', 'U', 'F'};
// Parallel to GOAL_FACES: the indices of R, U and F in GRID_DIRECTIONS, and so in a cell's lines.
constexpr int GOAL_FACE_DIRS[3] = {0, 2, 4};
// Start faces in order, with the grid direction whose link would open them.
constexpr char START_FACES[6] = {'R', 'B', 'U', 'L', 'F', 'D'};

// A face is free while no link leaves the cell through it. The result can be empty, so it must be
// checked before a face is picked from it.
std::vector<char> GoalFaces(const HexCell& cell) {
  std::vector<char> faces;
  for (int k = 0; k < 3; ++k)
    if (cell.lines[GOAL_FACE_DIRS[k]] == 0) faces.push_back(GOAL_FACES[k]);
  return faces;
}

// Packs a cell and a face into one number: column 2, row 0, face U gives (0 + 2) * 6 + 2 = 14. A
// letter outside START_FACES would yield f = 6, the first slot of the next cell.
unsigned FaceSlot(int column, int row, char face) {
  int f = 0;
  while (f < 6 && START_FACES[f] != face) ++f;
  return static_cast<unsigned>((row * BOARD_COLUMNS + column) * 6 + f);
}

std::string JoinSolutions(const std::vector<std::string>& solutions) {
  std::string s;
  for (const std::string& p : solutions) {
    s += ' ';
    s += p;
  }
  return s;
}

}  // namespace

LevelRecord RandomLevelRecord() {
  LevelRecord r;
  r.map.assign(BOARD_ROWS, std::vector<unsigned>(BOARD_COLUMNS, n______));
  r.start = {0, 2, "U"};
  r.goal = {2, 0, "U"};
  r.properties = {RANDOM_BLOCK_W, 0.5, RANDOM_LEVEL_X, RANDOM_LEVEL_Y};
  return r;
}

int Difficulty(int cellCount, const std::string& lastPathCode) {
  // 19 cells and 8 moves give 4 * 27 = 108; a sum of 50 or more reaches the cap.
  return std::min(DIFFICULTY_MAX, 4 * (cellCount + MoveCount(lastPathCode)));
}

std::size_t PickIndex(double r, std::size_t count) {
  if (!(r > 0)) return 0;  // also NaN
  const double i = std::floor(r * static_cast<double>(count));
  // The comparison is made in double, before the cast, so a huge r cannot overflow the index. For
  // count 3, r = 0.5 gives 1 and r = 1 gives 2.
  return i >= static_cast<double>(count) ? count - 1 : static_cast<std::size_t>(i);
}

Generator::Generator(RandomSource& source) : m_Source(source) {
  map2.assign(GRID_SPAN * GRID_SPAN * GRID_SPAN, -1);
}

// Returns -1 off the grid, which Cell turns into null. The stride is fixed at GRID_SPAN, so
// mapSize must not exceed 10. With mapSize 10, (0, 0, 0) maps to (10 * 21 + 10) * 21 + 10 = 4630.
int Generator::Map2Index(int x, int y, int z) const {
  if (x < -mapSize || x > mapSize || y < -mapSize || y > mapSize || z < -mapSize || z > mapSize) return -1;
  return ((x + mapSize) * GRID_SPAN + (y + mapSize)) * GRID_SPAN + (z + mapSize);
}

// The pointer leads into cells, so it is valid only until initMap rebuilds them.
HexCell* Generator::Cell(int x, int y, int z) {
  const int i = Map2Index(x, y, z);
  return i < 0 || map2[i] < 0 ? nullptr : &cells[map2[i]];
}

const HexCell* Generator::Cell(int x, int y, int z) const {
  const int i = Map2Index(x, y, z);
  return i < 0 || map2[i] < 0 ? nullptr : &cells[map2[i]];
}

std::vector<const HexCell*> Generator::BoardCells() const {
  std::vector<const HexCell*> out;
  for (int i : gameBoard) out.push_back(&cells[i]);
  return out;
}

GeneratedLevel Generator::Generate() {
  m_Log.clear();
  shapesMade = 0;
  Step step = Step::NewShape;
  while (step != Step::Accepted) {
    switch (step) {
      case Step::NewShape: step = createForMe(); break;
      case Step::Goal: step = determineFinishPoint(); break;
      case Step::Start: step = determineStartPoint(); break;
      case Step::PairTest: step = checkTwoPoints(); break;
      case Step::Accepted: break;
    }
  }
  GeneratedLevel out;
  out.record = editorMap;
  out.solutions = solutionCodeArray;
  out.difficulty = difficulty;
  out.totalCellNum = totalCellNum;
  out.tests = testNumForThisShape;
  out.shapes = shapesMade;
  return out;
}

Generator::Step Generator::createForMe() {
  // The screen hides its buttons and swaps the preview layer; here that is the fresh state below.
  ++shapesMade;
  solutionCodeArray.clear();
  // transformInformation writes only the linked cells, so without this reset the codes of the
  // previous shape would remain in the others.
  editorMap = RandomLevelRecord();
  difficulty = 0;
  return test();
}

Generator::Step Generator::test() {
  testNumForThisShape = 0;
  // The set is compared with PossiblePairs of the current shape; pairs left from an earlier one
  // would make checkTwoPoints give up too soon.
  m_ShortPairs.clear();
  // makeGameBoard finds its cells through map2, so the grid has to exist first.
  initMap();
  makeGameBoard();
  return Step::Goal;
}

void Generator::initMap() {
  cells.clear();
  // A hexagon of radius 10 has 3 * 10 * 11 + 1 = 331 cells.
  cells.reserve(331);
  mapSerialArray.clear();
  std::fill(map2.begin(), map2.end(), -1);
  for (int x = -mapSize; x <= mapSize; ++x)
    for (int y = -mapSize; y <= mapSize; ++y)
      for (int z = -mapSize; z <= mapSize; ++z) {
        if (x + y + z != 0) continue;
        map2[Map2Index(x, y, z)] = static_cast<int>(cells.size());
        cells.emplace_back(x, y, z, edgeLength);
        mapSerialArray.push_back({x, y, z});
      }
}

void Generator::makeGameBoard() {
  const int radius = RANDOM_BOARD_RADIUS;
  totalCellNum = 0;
  gameBoard.clear();
  // With mapSize 10 this is 21, so edgeW becomes 31 and edgeH 18 after truncation. The cells were
  // created with the earlier edge length, so the chosen ones are given this one below, before they
  // are drawn.
  edgeLength = 13 + (mapSize - radius);
  edgeW = static_cast<int>(1.5 * edgeLength);
  edgeH = static_cast<int>(std::sqrt(3.0) / 2.0 * edgeLength);

  for (const auto& p : mapSerialArray) {
    HexCell& c = *Cell(p[0], p[1], p[2]);
    c._enable = false;
    c.ClearLayers();
  }

  for (int x = -radius; x <= radius; ++x)
    for (int y = -radius; y <= radius; ++y)
      for (int z = -radius; z <= radius; ++z) {
        if (x + y + z != 0) continue;
        // Each of the 19 places takes one draw, whether or not it joins the board.
        if (m_Source.Next() >= CELL_CHOICE_BELOW) continue;
        HexCell& c = *Cell(x, y, z);
        c.lines.fill(0);
        c._enable = true;
        c.edgeLength = edgeLength;
        c.rot = 0;
        c.rotation = 0;
        c.drawCell(c._G, HEX_FILL_COLOUR, true);
        c.drawCell(c._GLine, HEX_LINE_COLOUR, false);
        c.posX = _width / 2 + edgeW * x;
        // Cell (1, -1, 0) lands at 160 + 31 = 191 and 250 + 18 = 268, down and to the right of the
        // centre.
        c.posY = _height / 2 + edgeH * (z - y);
        gameBoard.push_back(map2[Map2Index(x, y, z)]);
      }

  for (int i : gameBoard) {
    HexCell& c = cells[i];
    for (int d = 0; d < 6; ++d) {
      // A link made from the neighbour's side is already set here and takes no second draw. With
      // uniform draws a pair ends up linked with chance 1 - 0.5 * 0.5 = 0.75.
      if (c.lines[d] != 0) continue;
      const GridDirection& g = GRID_DIRECTIONS[d];
      HexCell* n = Cell(c._x + g.dx, c._y + g.dy, c._z + g.dz);
      if (n == nullptr || !n->_enable) continue;
      // A failed draw leaves both sides unlinked, so the neighbour draws for the pair again.
      if (m_Source.Next() < LINK_BELOW) {
        c.lines[d] = 1;
        n->lines[OppositeGridDir(d)] = 1;
      }
    }
  }

  // Runs after all links are settled, since a cell may still gain one from a later neighbour.
  for (int i : gameBoard) {
    HexCell& c = cells[i];
    if (c.LinkCount() > 0) {
      for (int d = 0; d < 6; ++d)
        if (c.lines[d] != 0) c.AddSpoke(d, edgeW / 2.0);
      ++totalCellNum;
      transformInformation(c);
    } else {
      c.ClearLayers();
      // The cell stays in gameBoard, so whoever picks from that list must test _enable.
      c._enable = false;
    }
  }
}

void Generator::transformInformation(HexCell& cell) {
  unsigned code = 0;
  for (int d = 0; d < 6; ++d)
    if (cell.lines[d] != 0) code += GRID_DIRECTIONS[d].flag;
  // Drawn for every linked cell, even when its code has no cross form, so the number of draws does
  // not depend on the code.
  const double r = m_Source.Next();
  // Two straight bars and nothing else may become a cross, either bar in front.
  if (r >= 0.3) {
    // Below 0.3 the block stays ordinary, from 0.3 up to 0.6 the first bar is in front, and from
    // 0.6 the second.
    const bool front = r < 0.6;
    if (code == nFBLR__) code = front ? xFB_LR : xLR_FB;
    else if (code == nFB__UD) code = front ? xFB_UD : xUD_FB;
    else if (code == n__LRUD) code = front ? xLR_UD : xUD_LR;
  }
  // z gives the row and x the column, both shifted by 2: cell (0, -2, 2) is written to row 4,
  // column 2.
  editorMap.map[cell._z + RANDOM_BOARD_RADIUS][cell._x + RANDOM_BOARD_RADIUS] = code;
}

// Applies the same tests as the loop in determineFinishPoint; if the two differed, that loop could
// run without end.
bool Generator::CanTakeGoal(const HexCell& cell) const {
  return cell._enable && !IsCrossCode(editorMap.At(cell._x + 2, cell._z + 2)) && !GoalFaces(cell).empty();
}

std::vector<char> Generator::StartFaces(const HexCell& cell) const {
  std::vector<char> faces;
  for (int d = 0; d < 6; ++d)
    if (cell.lines[d] == 0) faces.push_back(START_FACES[d]);
  return faces;
}

// Needs editorMap.goal to be set already. The goal's own cell counts too, as long as another of
// its faces is free.
bool Generator::AnyStartBesideGoal() const {
  for (int i : gameBoard) {
    const HexCell& c = cells[i];
    if (!c._enable || IsCrossCode(editorMap.At(c._x + 2, c._z + 2))) continue;
    for (char f : StartFaces(c))
      if (LevelPoint{c._x + 2, c._z + 2, std::string(1, f)} != editorMap.goal) return true;
  }
  return false;
}

std::size_t Generator::PossiblePairs() const {
  std::size_t goals = 0, starts = 0;
  for (int i : gameBoard) {
    const HexCell& c = cells[i];
    if (!c._enable || IsCrossCode(editorMap.At(c._x + 2, c._z + 2))) continue;
    goals += GoalFaces(c).size();
    starts += StartFaces(c).size();
  }
  // Every goal face is also a start face, and a pair never has both on the same face.
  return goals * (starts - 1);
}

Generator::Step Generator::determineFinishPoint() {
  // The loop below redraws until a cell fits, so one must exist. An empty board also stops here,
  // which keeps a count of 0 from PickIndex.
  if (std::none_of(gameBoard.begin(), gameBoard.end(), [&](int i) { return CanTakeGoal(cells[i]); })) {
    Logln("no cell for goal.. make a new shape");
    return Step::NewShape;
  }
  for (;;) {
    const HexCell& c = cells[gameBoard[PickIndex(m_Source.Next(), gameBoard.size())]];
    const std::vector<char> faces = GoalFaces(c);
    if (faces.empty()) {
      Logln("no empty direction for goal..");
    } else if (!c._enable) {
      Logln("invisible for goal..");
    } else if (IsCrossCode(editorMap.At(c._x + 2, c._z + 2))) {
      Logln("cross for goal..");
    } else {
      const char face = faces[PickIndex(m_Source.Next(), faces.size())];
      editorMap.goal = {c._x + 2, c._z + 2, std::string(1, face)};
      return Step::Start;
    }
  }
}

Generator::Step Generator::determineStartPoint() {
  if (!AnyStartBesideGoal()) {
    Logln("no cell for start.. make a new shape");
    return Step::NewShape;
  }
  for (;;) {
    const HexCell& c = cells[gameBoard[PickIndex(m_Source.Next(), gameBoard.size())]];
    const std::vector<char> faces = StartFaces(c);
    if (faces.empty()) {
      Logln("no empty direction for start..");
    } else if (!c._enable) {
      Logln("invisible for start..");
    } else if (IsCrossCode(editorMap.At(c._x + 2, c._z + 2))) {
      Logln("cross for start..");
    } else {
      const char face = faces[PickIndex(m_Source.Next(), faces.size())];
      const LevelPoint start{c._x + 2, c._z + 2, std::string(1, face)};
      // Only the same face of the same cell is refused; start and goal may share a cell.
      if (start == editorMap.goal) {
        Logln("they are same...");
        continue;
      }
      editorMap.start = start;
      return Step::PairTest;
    }
  }
}

Generator::Step Generator::checkTwoPoints() {
  ++testNumForThisShape;
  solutionCodeArray.clear();
  const SolverPosition from = StartPosition(editorMap);
  if (m_Search)
    solutionCodeArray = m_Search(editorMap, from);
  else
    solutionCodeArray = m_Solver.Search(editorMap, from);

  if (const auto shortest = ShortestIndex(solutionCodeArray)) {
    // The shortest way decides, so one way of 5 moves rejects the pair even if others are longer.
    if (MoveCount(solutionCodeArray[*shortest]) < MIN_SOLUTION_MOVES) {
      Logln("to short to play...." + JoinSolutions(solutionCodeArray));
      const LevelPoint& s = editorMap.start;
      const LevelPoint& g = editorMap.goal;
      // Slots of a 7 x 6 board end at 251, so goal * 256 + start is unique for each pair. A pair
      // drawn again adds nothing to the set.
      m_ShortPairs.insert(FaceSlot(g.x, g.y, g.plane[0]) * 256u + FaceSlot(s.x, s.y, s.plane[0]));
      // Every pair of this shape is too short and none lacks a way: it could never be accepted or given up.
      if (m_ShortPairs.size() >= PossiblePairs()) {
        Logln("every pair is too short.. make a new shape");
        return Step::NewShape;
      }
      return Step::Goal;
    }
    Logln("GREAT!!!!...solutions:" + JoinSolutions(solutionCodeArray));
    // Rated by the last way found, not by the shortest one tested above.
    difficulty = Difficulty(totalCellNum, solutionCodeArray.back());
    return Step::Accepted;
  }
  // Reached only when no way was found. Pairs that were too short have raised the counter as well,
  // so any such failure from the eleventh test on ends the shape.
  if (testNumForThisShape > MAX_TESTS_PER_SHAPE) {
    Logln("to much test.. make a new shape");
    return Step::NewShape;
  }
  Logln("determine new points for this shape");
  return Step::Goal;
}

}  // namespace tirvo
