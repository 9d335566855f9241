// Makes the campaign: grows candidate levels per plan row, scores them with the swipe solver, writes the table.
//
//   level_designer [--repo DIR] [--search [--tries N] [--from I] [--to I]] [--sheet PREFIX]
//
// Without --search it remakes every level from tools/levels/plan.tsv and the chosen seeds in
// tools/levels/seeds.tsv (hand-made records in tools/levels/edits.tsv win over both), checks
// each one, and writes src/engine/BuiltinLevelTable.cpp, docs/levels.md and docs/levels-curve.png.
// --search first looks for the best seed of each plan row in the range and rewrites seeds.tsv.
// --sheet writes contact sheets of the finished levels (PREFIX1.png ... PREFIX4.png).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "art/IndicatorArt.h"
#include "engine/BlockCodes.h"
#include "engine/StageHost.h"
#include "platform/ViewSize.h"
#include "engine/BlockGrid.h"
#include "engine/BuiltinLevels.h"
#include "engine/HexBlock.h"
#include "engine/LevelRecord.h"
#include "engine/PuzzleStage.h"
#include "engine/SwipeSolver.h"
#include "platform/Canvas.h"
#include "platform/Picture.h"
#include "shell/LevelWindowApp.h"

namespace tirvo {
namespace {

constexpr int SCREEN_W = APP_VIEW_W;
constexpr int SCREEN_H = APP_VIEW_H;

// ---------------------------------------------------------------------------------------------
// The plan: one row per campaign level, everything the table must hold except the map itself.

struct PlanRow {
  int index = 0;
  std::string label;
  int rows = 0, columns = 0, blockW = 20;
  bool cross = false;
  std::string start, goal;
  int minBlocks = 0, maxBlocks = 0;
  int swipes = 0;  // the difficulty aimed at
  std::optional<std::string> creator;
};

struct OffsetRange {
  int xMin, xMax, yMin, yMax;
};

OffsetRange SeriesOffsets(int index) {
  if (index < 50) return {-85, 25, -55, 120};
  if (index < 65) return {-90, -45, -50, 40};
  if (index < 85) return {-90, -55, -50, 20};
  if (index < 100) return {-70, -50, -70, -20};
  if (index < 111) return {-75, -50, -70, -50};
  return {-70, -60, -60, -40};
}

std::vector<PlanRow> ReadPlan(const std::string& path) {
  std::ifstream in(path);
  std::vector<PlanRow> plan;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream s(line);
    PlanRow r;
    int cross = 0;
    std::string creator;
    std::getline(s, line, '\t');
    r.index = std::stoi(line);
    std::getline(s, r.label, '\t');
    s >> r.rows >> r.columns >> r.blockW >> cross >> r.start >> r.goal >> r.minBlocks >> r.maxBlocks >> r.swipes;
    s.get();
    std::getline(s, creator);
    r.cross = cross != 0;
    if (creator != "-") r.creator = creator;
    plan.push_back(r);
  }
  return plan;
}

std::map<int, unsigned> ReadSeeds(const std::string& path) {
  std::ifstream in(path);
  std::map<int, unsigned> seeds;
  int index = 0;
  unsigned seed = 0;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream s(line);
    if (s >> index >> seed) seeds[index] = seed;
  }
  return seeds;
}

// Hand-made records: "index" then the map rows ("|" between rows, "," between codes as numbers),
// then start and goal as x,y,plane, tab separated.
std::map<int, LevelRecord> ReadEdits(const std::string& path) {
  std::ifstream in(path);
  std::map<int, LevelRecord> edits;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream s(line);
    std::string index, map, start, goal;
    std::getline(s, index, '\t');
    std::getline(s, map, '\t');
    std::getline(s, start, '\t');
    std::getline(s, goal, '\t');
    LevelRecord r;
    std::istringstream rows(map);
    std::string row;
    while (std::getline(rows, row, '|')) {
      std::vector<unsigned> codes;
      std::istringstream cells(row);
      std::string c;
      while (std::getline(cells, c, ',')) codes.push_back(static_cast<unsigned>(std::stoul(c)));
      r.map.push_back(codes);
    }
    auto point = [](const std::string& t) {
      LevelPoint p;
      char comma = 0;
      std::istringstream ps(t);
      ps >> p.x >> comma >> p.y >> comma >> p.plane;
      return p;
    };
    r.start = point(start);
    r.goal = point(goal);
    edits[std::stoi(index)] = r;
  }
  return edits;
}

// ---------------------------------------------------------------------------------------------
// Measures of a solved level.

struct Measures {
  int swipes = -1;
  std::string path;
  int reachable = 0;
  int dead = 0;
  double branching = 0;     // mean number of swipes that move the cube, over reachable places
  int illusionMoves = 0;    // swipes of the path whose run crosses a screen-only join
  int crossMoves = 0;       // swipes of the path whose run passes a cross block
  bool crossBothWays = false;  // the path runs along both bars of one cross block
  int cornerStops = 0;      // swipes of the path that start from an inner corner (a bend)
  double detour = 0;        // rolls of the path per block width of screen distance start-goal
  double randomChance = 0;  // chance that random swipes solve it within 3 x swipes
  int blocks = 0;
  int crossCells = 0;
  int stuckRuns = 0, endlessRuns = 0;

  std::string Ideas() const {
    std::string s;
    auto add = [&](const char* t) { s += s.empty() ? t : std::string(", ") + t; };
    if (illusionMoves > 0) add("screen-only join");
    if (crossBothWays) add("cross both ways");
    else if (crossMoves > 0) add("cross");
    if (cornerStops > 0) add("bend");
    if (detour >= 4) add("long detour");
    return s.empty() ? "-" : s;
  }
  bool HasIdea() const { return illusionMoves > 0 || crossMoves > 0 || cornerStops > 0 || detour >= 4; }
};

bool HasArm(unsigned code, int dir) {
  if (IsOrdinaryBlock(code)) return (code & DIR_FLAG[dir]) != 0;
  if (!IsCrossCode(code)) return false;
  // Cross codes name two bars; each bar is an axis.
  static constexpr int AXES[6][2] = {{0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}};
  const int axis = dir / 2;
  return AXES[code - xFB_LR][0] == axis || AXES[code - xFB_LR][1] == axis;
}

// Depth of a cross block's back bar below its front bar, in steps toward the viewer: it runs one
// step toward the far ends of the other two axes.
int BarDepth(unsigned code, int dir) {
  if (!IsCrossCode(code)) return 0;
  static constexpr int FRONT_AXIS[6] = {0, 0, 1, 1, 2, 2};
  return FRONT_AXIS[code - xFB_LR] == dir / 2 ? 0 : -2;
}

// Joins between neighbouring cells that no arrangement of the blocks in space can make: give
// every cell a depth along the view diagonal, breadth first from the start over its arm joins
// (a join toward F, R or U brings the neighbour six steps nearer); a join whose two ends then
// disagree exists only on screen. Returned as pairs of cell numbers (y * columns + x).
std::set<std::pair<int, int>> ScreenOnlyJoins(const LevelRecord& r) {
  const int cols = r.Columns();
  std::vector<int> depth(static_cast<size_t>(r.Rows() * cols), INT32_MIN);
  std::set<std::pair<int, int>> out;
  std::vector<int> queue{r.start.y * cols + r.start.x};
  depth[static_cast<size_t>(queue[0])] = 0;
  for (size_t head = 0; head < queue.size(); ++head) {
    const int cell = queue[head], x = cell % cols, y = cell / cols;
    const unsigned code = r.At(x, y);
    for (int d = 0; d < DIR_NUM; ++d) {
      const int nx = x + DIR_GRID_STEP[d].dx, ny = y + DIR_GRID_STEP[d].dy;
      if (!r.Inside(nx, ny) || !HasArm(code, d) || !HasArm(r.At(nx, ny), OppositeDir(d))) continue;
      const int other = ny * cols + nx;
      const int want = depth[static_cast<size_t>(cell)] + BarDepth(code, d) + (IsFrontFacing(d) ? 6 : -6) -
                       BarDepth(r.At(nx, ny), OppositeDir(d));
      int& have = depth[static_cast<size_t>(other)];
      if (have == INT32_MIN) {
        have = want;
        queue.push_back(other);
      } else if (have != want) {
        out.insert({std::min(cell, other), std::max(cell, other)});
      }
    }
  }
  return out;
}

int CellOf(const Connection* c, int cols) { return c->m_HexMap->posY * cols + c->m_HexMap->posX; }

Measures Measure(const LevelRecord& r, SwipeSolver& solver, const SwipeSolution& s) {
  Measures m;
  m.swipes = s.swipes;
  m.path = s.path;
  m.reachable = s.reachable;
  m.dead = s.dead;
  m.stuckRuns = s.stuckRuns;
  m.endlessRuns = s.endlessRuns;
  for (const auto& row : r.map)
    for (unsigned c : row) {
      m.blocks += c != 0;
      m.crossCells += IsCrossCode(c);
    }
  size_t moves = 0;
  for (const auto& e : solver.Edges()) moves += e.size();
  m.branching = solver.Places().empty() ? 0 : static_cast<double>(moves) / solver.Places().size();

  const int cols = r.Columns();
  const BlockGrid& grid = solver.Grid();
  const Connection* at = SwipeSolver::FaceCentre(grid, r.start);
  const Connection* goal = SwipeSolver::FaceCentre(grid, r.goal);
  const auto screenOnly = ScreenOnlyJoins(r);
  std::map<int, std::set<int>> crossAxes;
  int rolls = 0;
  for (char letter : s.path) {
    if (at->m_BaseDir < 0 && at->m_PlaneDir < 0) {
      int n = 0;
      for (auto v : at->m_Steps) n += v;
      m.cornerStops += n == 2;
    }
    std::vector<const Connection*> passed;
    const SwipeRun run = SwipeSolver::Run(at, SwipeSolver::LetterIndicator(letter), goal, &passed);
    rolls += run.rolls;
    bool illusion = false, cross = false;
    const Connection* prev = at;
    for (const Connection* c : passed) {
      const int a = CellOf(prev, cols), b = CellOf(c, cols);
      if (a != b && screenOnly.count({std::min(a, b), std::max(a, b)})) illusion = true;
      if (IsCrossCode(c->m_HexMap->m_MapVal)) {
        cross = true;
        // The axis of the roll's own screen move tells which bar it runs along.
        const double dx = c->m_CenterX - prev->m_CenterX, dy = c->m_CenterY - prev->m_CenterY;
        const int axis = std::abs(dx) < 0.5 ? 2 : (dx * dy > 0 ? 1 : 0);
        if (a == b) crossAxes[b].insert(axis);
      }
      prev = c;
    }
    m.illusionMoves += illusion;
    m.crossMoves += cross;
    at = run.end;
  }
  for (const auto& [cell, axes] : crossAxes) m.crossBothWays |= axes.size() >= 2;
  const Connection* start = SwipeSolver::FaceCentre(grid, r.start);
  const double dist = std::hypot(goal->m_CenterX - start->m_CenterX, goal->m_CenterY - start->m_CenterY) / r.properties.block_w;
  m.detour = rolls / std::max(1.0, dist);

  // Random play: each swipe uniform over the ones that move the cube.
  const auto& edges = solver.Edges();
  std::vector<double> p(solver.Places().size(), 0.0), q(p.size());
  p[0] = 1;
  const int horizon = 3 * std::max(1, s.swipes);
  for (int step = 0; step < horizon; ++step) {
    std::fill(q.begin(), q.end(), 0.0);
    for (size_t i = 0; i < p.size(); ++i) {
      if (p[i] == 0) continue;
      if (edges[i].empty()) {
        q[i] += p[i];
        continue;
      }
      const double share = p[i] / edges[i].size();
      for (const auto& e : edges[i]) {
        if (e.to < 0)
          m.randomChance += share;
        else
          q[static_cast<size_t>(e.to)] += share;
      }
    }
    p.swap(q);
  }
  return m;
}

// ---------------------------------------------------------------------------------------------
// Placement: where the drawn blocks lie, and offsets that centre them in the play area.

IntRect DrawnRect(unsigned code, int blockW) {
  static std::map<std::pair<unsigned, int>, IntRect> cache;
  auto key = std::make_pair(code, blockW);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  BlockGeometry geometry;
  geometry.StaticInit(blockW);
  Picture back(HexBlock::BMD_W, HexBlock::BMD_H), front(HexBlock::BMD_W, HexBlock::BMD_H);
  HexBlock block(geometry);
  block.Reset(0, 0, code, &back, &front);
  back.DrawOver(front, 0, 0);
  return cache[key] = back.BoundsOfVisible();
}

struct Placement {
  int x = 0, y = 0;
  bool fits = false;
  double left = 0, top = 0, right = 0, bottom = 0;  // drawn box in the unscaled play layer
  double offCentre = 0;  // stage pixels between the centred offsets and the ones in range
};

Placement Place(const LevelRecord& r, const OffsetRange& range) {
  Placement p;
  const int w = r.properties.block_w;
  const int offsetX = static_cast<int>(6 * (w * std::sqrt(3.0) / 2.0));
  bool any = false;
  for (int y = 0; y < r.Rows(); ++y)
    for (int x = 0; x < r.Columns(); ++x) {
      const unsigned code = r.At(x, y);
      if (!code) continue;
      const IntRect b = DrawnRect(code, w);
      const double ox = x * offsetX, oy = x * 3.0 * w + y * 6.0 * w;
      const double l = ox + b.x, t = oy + b.y, rr = l + b.width, bb = t + b.height;
      if (!any) {
        p.left = l, p.top = t, p.right = rr, p.bottom = bb;
        any = true;
      }
      p.left = std::min(p.left, l), p.top = std::min(p.top, t), p.right = std::max(p.right, rr),
      p.bottom = std::max(p.bottom, bb);
    }
  const Point centre = IndicatorPosition(0);
  const double scale = r.properties.scale;
  const double wantX = centre.x - scale * (p.left + p.right) / 2;
  const double wantY = centre.y - STAGE_TOP - scale * (p.top + p.bottom) / 2;
  p.x = std::clamp(static_cast<int>(std::lround(wantX)), range.xMin, range.xMax);
  p.y = std::clamp(static_cast<int>(std::lround(wantY)), range.yMin, range.yMax);
  p.offCentre = std::hypot(p.x - wantX, p.y - wantY);
  const bool inPictures =
      p.left >= 0 && p.top >= 0 && p.right <= 2 * PuzzleStage::VIEW_W && p.bottom <= 2 * PuzzleStage::VIEW_H;
  const double sl = p.x + scale * p.left, sr = p.x + scale * p.right;
  const double st = STAGE_TOP + p.y + scale * p.top, sb = STAGE_TOP + p.y + scale * p.bottom;
  p.fits = any && inPictures && sl >= 0 && sr <= SCREEN_W && st >= 0 && sb <= SCREEN_H;
  return p;
}

// ---------------------------------------------------------------------------------------------
// Growing a structure.

class Rng {
 public:
  explicit Rng(unsigned seed) : m_Engine(seed) {}
  // mt19937's output is fixed by the standard; taking it modulo n keeps every platform alike.
  int Below(int n) { return n <= 1 ? 0 : static_cast<int>(m_Engine() % static_cast<unsigned>(n)); }
  bool Chance(int percent) { return Below(100) < percent; }

 private:
  std::mt19937 m_Engine;
};

struct Grower {
  const PlanRow& plan;
  Rng& rng;
  std::vector<std::vector<unsigned>> map;

  bool Allowed(int x, int y) const {
    if (x < 0 || y < 0 || x >= plan.columns || y >= plan.rows) return false;
    return plan.rows != BOARD_ROWS || plan.columns != BOARD_COLUMNS || IsBoardCell(x, y);
  }
  int Count() const {
    int n = 0;
    for (const auto& row : map)
      for (unsigned c : row) n += c != 0;
    return n;
  }
  void Join(int x, int y, int d) {
    map[y][x] |= DIR_FLAG[d];
    map[y + DIR_GRID_STEP[d].dy][x + DIR_GRID_STEP[d].dx] |= DIR_FLAG[OppositeDir(d)];
  }
  std::vector<std::pair<int, int>> Cells() const {
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < plan.rows; ++y)
      for (int x = 0; x < plan.columns; ++x)
        if (map[y][x]) out.push_back({x, y});
    return out;
  }

  void Grow(int target, int loopPercent) {
    int x0, y0;
    do {
      x0 = rng.Below(plan.columns);
      y0 = rng.Below(plan.rows);
    } while (!Allowed(x0, y0));
    // The first arm goes anywhere that stays on the board.
    for (int tries = 0; tries < 50; ++tries) {
      const int d = rng.Below(DIR_NUM);
      if (Allowed(x0 + DIR_GRID_STEP[d].dx, y0 + DIR_GRID_STEP[d].dy)) {
        Join(x0, y0, d);
        break;
      }
    }
    for (int attempt = 0; attempt < 400 && Count() < target; ++attempt) {
      const auto cells = Cells();
      auto [x, y] = cells[static_cast<size_t>(rng.Below(static_cast<int>(cells.size())))];
      const int d = rng.Below(DIR_NUM);
      const int length = 1 + rng.Below(3);
      for (int i = 0; i < length && Count() < target; ++i) {
        const int nx = x + DIR_GRID_STEP[d].dx, ny = y + DIR_GRID_STEP[d].dy;
        if (!Allowed(nx, ny)) break;
        if (map[ny][nx] && !rng.Chance(loopPercent)) break;
        Join(x, y, d);
        x = nx, y = ny;
      }
    }
  }

  // Cells whose arms are exactly two whole axes: a straight crossing.
  std::vector<std::pair<int, int>> Crossings() const {
    std::vector<std::pair<int, int>> out;
    for (auto [x, y] : Cells()) {
      const unsigned c = map[y][x];
      int axes = 0, arms = 0;
      for (int a = 0; a < 3; ++a) {
        const bool one = c & DIR_FLAG[2 * a], two = c & DIR_FLAG[2 * a + 1];
        axes += one && two;
        arms += one + two;
      }
      if (axes == 2 && arms == 4) out.push_back({x, y});
    }
    return out;
  }

  // Lays a bar across a straight corridor so that a crossing exists.
  bool MakeCrossing() {
    auto cells = Cells();
    for (int tries = 0; tries < 40; ++tries) {
      auto [x, y] = cells[static_cast<size_t>(rng.Below(static_cast<int>(cells.size())))];
      const unsigned c = map[y][x];
      for (int a = 0; a < 3; ++a) {
        if (c != (DIR_FLAG[2 * a] | DIR_FLAG[2 * a + 1])) continue;
        const int b = (a + 1 + rng.Below(2)) % 3;
        const int d1 = 2 * b, d2 = 2 * b + 1;
        if (!Allowed(x + DIR_GRID_STEP[d1].dx, y + DIR_GRID_STEP[d1].dy) ||
            !Allowed(x + DIR_GRID_STEP[d2].dx, y + DIR_GRID_STEP[d2].dy))
          continue;
        Join(x, y, d1);
        Join(x, y, d2);
        return true;
      }
    }
    return false;
  }
};

unsigned CrossCodeFor(unsigned code, bool firstFront) {
  const unsigned FB = FLAG_F | FLAG_B, LR = FLAG_L | FLAG_R, UD = FLAG_U | FLAG_D;
  if (code == (FB | LR)) return firstFront ? xFB_LR : xLR_FB;
  if (code == (FB | UD)) return firstFront ? xFB_UD : xUD_FB;
  return firstFront ? xLR_UD : xUD_LR;
}

struct Candidate {
  LevelRecord record;
  Measures m;
  double score = -1e9;
  unsigned seed = 0;
};

bool SwipesAccepted(const PlanRow& plan, int swipes) {
  if (plan.index < 5) return swipes == plan.swipes;
  if (plan.index >= 111) return swipes >= 10 && swipes <= plan.swipes + 1;
  return std::abs(swipes - plan.swipes) <= 1;
}

double RandomLimit(int index) {
  if (index < 10) return 1.0;
  if (index < 50) return 0.5;
  if (index < 85) return 0.35;
  return 0.25;
}

double Score(const PlanRow& plan, const Measures& m) {
  const double later = std::min(1.0, plan.index / 60.0);
  return -4.0 * std::abs(m.swipes - plan.swipes) + (1 + 2 * later) * std::min(m.illusionMoves, 4) +
         (plan.cross ? std::min(m.crossMoves, 3) + 2.0 * m.crossBothWays : 0.0) + 0.7 * std::min(m.cornerStops, 3) +
         0.3 * std::min(m.detour, 6.0) + 0.4 * std::min(m.branching, 4.0) - 8.0 * m.randomChance -
         0.02 * m.dead;
}

// Finishes a record: the plan's fixed entries and centred offsets. False when it does not fit.
// A structure off to one side of a free-form map is moved over it first, to the shift that
// needs the least clamping (board maps keep their cells where the editor has them).
constexpr double MAX_OFF_CENTRE = 40;

LevelRecord Shifted(const LevelRecord& r, int dx, int dy) {
  LevelRecord s = r;
  for (auto& row : s.map) std::fill(row.begin(), row.end(), 0u);
  for (int y = 0; y < r.Rows(); ++y)
    for (int x = 0; x < r.Columns(); ++x)
      if (r.At(x, y)) s.map[y + dy][x + dx] = r.At(x, y);
  s.start.x += dx, s.start.y += dy, s.goal.x += dx, s.goal.y += dy;
  return s;
}

bool Finish(const PlanRow& plan, LevelRecord& r) {
  r.name = plan.label;
  r.properties.block_w = plan.blockW;
  r.properties.scale = 0.5;
  r.creator = plan.creator;
  const OffsetRange range = SeriesOffsets(plan.index);
  const bool board = r.Rows() == BOARD_ROWS && r.Columns() == BOARD_COLUMNS;
  int x0 = r.Columns(), x1 = -1, y0 = r.Rows(), y1 = -1;
  for (int y = 0; y < r.Rows(); ++y)
    for (int x = 0; x < r.Columns(); ++x)
      if (r.At(x, y)) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  if (x1 < 0) return false;
  std::optional<std::pair<LevelRecord, Placement>> best;
  for (int dy = board ? 0 : -y0; dy <= (board ? 0 : r.Rows() - 1 - y1); ++dy)
    for (int dx = board ? 0 : -x0; dx <= (board ? 0 : r.Columns() - 1 - x1); ++dx) {
      LevelRecord s = Shifted(r, dx, dy);
      const Placement p = Place(s, range);
      if (p.fits && (!best || p.offCentre < best->second.offCentre)) best.emplace(std::move(s), p);
    }
  if (!best || best->second.offCentre > MAX_OFF_CENTRE) return false;
  r = std::move(best->first);
  r.properties.x = best->second.x;
  r.properties.y = best->second.y;
  return true;
}

std::optional<Candidate> Evaluate(const PlanRow& plan, LevelRecord r, SwipeSolver& solver) {
  if (!Finish(plan, r)) return std::nullopt;
  const auto s = solver.Solve(r);
  if (!s || !s->solved || s->swipes < 1 || s->stuckRuns || s->endlessRuns) return std::nullopt;
  Candidate c;
  c.m = Measure(r, solver, *s);
  c.record = std::move(r);
  c.score = Score(plan, c.m);
  return c;
}

std::optional<Candidate> Generate(const PlanRow& plan, unsigned seed, SwipeSolver& solver) {
  Rng rng(seed * 2654435761u + static_cast<unsigned>(plan.index));
  Grower g{plan, rng, std::vector<std::vector<unsigned>>(plan.rows, std::vector<unsigned>(plan.columns, 0u))};
  const int target = plan.minBlocks + rng.Below(plan.maxBlocks - plan.minBlocks + 1);
  g.Grow(target, 15 + rng.Below(45));
  if (plan.cross && g.Crossings().empty() && !g.MakeCrossing()) return std::nullopt;
  if (plan.cross) {
    auto crossings = g.Crossings();
    if (crossings.empty()) return std::nullopt;
    bool any = false;
    for (auto [x, y] : crossings)
      if (!any || rng.Chance(50)) {
        g.map[y][x] = CrossCodeFor(g.map[y][x], rng.Chance(50));
        any = true;
      }
  }
  const int blocks = g.Count();
  if (blocks < plan.minBlocks || blocks > plan.maxBlocks) return std::nullopt;

  LevelRecord r;
  r.map = g.map;
  const int startDir = DirFromLetter(plan.start), goalDir = DirFromLetter(plan.goal);
  std::vector<std::pair<int, int>> starts, goals;
  for (auto [x, y] : g.Cells()) {
    const unsigned c = g.map[y][x];
    if (!IsOrdinaryBlock(c)) continue;
    if (!(c & DIR_FLAG[startDir])) starts.push_back({x, y});
    if (!(c & DIR_FLAG[goalDir])) goals.push_back({x, y});
  }
  if (starts.empty() || goals.empty()) return std::nullopt;
  auto [sx, sy] = starts[static_cast<size_t>(rng.Below(static_cast<int>(starts.size())))];
  r.start = {sx, sy, plan.start};
  std::optional<Candidate> best;
  for (auto [gx, gy] : goals) {
    if (gx == sx && gy == sy && plan.start == plan.goal) continue;
    LevelRecord t = r;
    t.goal = {gx, gy, plan.goal};
    auto c = Evaluate(plan, t, solver);
    if (!c || !SwipesAccepted(plan, c->m.swipes) || c->m.randomChance > RandomLimit(plan.index)) continue;
    if (plan.index >= 5 && !c->m.HasIdea()) continue;
    if (plan.cross && c->m.crossMoves == 0 && plan.index >= 5) continue;
    if (!best || c->score > best->score) best = std::move(c);
  }
  if (best) best->seed = seed;
  return best;
}

// Two levels are one level twice when, shifted over each other in any way, most of their used
// cells hold the same code, or when they are solved by the same swipes (three or more).
bool NearCopy(const Candidate& a, const Candidate& b) {
  if (a.m.swipes >= 3 && a.m.path == b.m.path) return true;
  const LevelRecord& ra = a.record;
  const LevelRecord& rb = b.record;
  int usedA = 0, usedB = 0;
  for (const auto& row : ra.map) usedA += static_cast<int>(std::count_if(row.begin(), row.end(), [](unsigned c) { return c; }));
  for (const auto& row : rb.map) usedB += static_cast<int>(std::count_if(row.begin(), row.end(), [](unsigned c) { return c; }));
  const int used = std::max(usedA, usedB);
  for (int dy = -rb.Rows(); dy <= ra.Rows(); ++dy)
    for (int dx = -rb.Columns(); dx <= ra.Columns(); ++dx) {
      int same = 0;
      for (int y = 0; y < rb.Rows(); ++y)
        for (int x = 0; x < rb.Columns(); ++x)
          same += rb.At(x, y) && ra.Inside(x + dx, y + dy) && ra.At(x + dx, y + dy) == rb.At(x, y);
      if (used > 0 && same * 10 >= used * 8) return true;
    }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Output.

std::string CodeName(unsigned code) {
  static const char* CROSS[] = {"xFB_LR", "xFB_UD", "xLR_FB", "xLR_UD", "xUD_FB", "xUD_LR"};
  if (IsCrossCode(code)) return CROSS[code - xFB_LR];
  std::string s = "n";
  const unsigned order[6] = {FLAG_F, FLAG_B, FLAG_L, FLAG_R, FLAG_U, FLAG_D};
  const char letters[6] = {'F', 'B', 'L', 'R', 'U', 'D'};
  for (int i = 0; i < 6; ++i) s += (code & order[i]) ? letters[i] : '_';
  return s;
}

std::string Quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string TableSource(const std::vector<Candidate>& levels) {
  std::ostringstream o;
  o << "// The campaign's 120 records as data; written by tools/level_designer from tools/levels/, not by hand.\n"
       "#include \"engine/BuiltinLevels.h\"\n\n#include \"engine/BlockCodes.h\"\n\nnamespace tirvo {\n\n"
       "const std::vector<LevelRecord>& BuiltinLevels() {\n"
       "  static const std::vector<LevelRecord> table = {\n";
  for (const Candidate& c : levels) {
    const LevelRecord& r = c.record;
    o << "      // " << (&c - levels.data()) + 1 << ": " << c.m.swipes << " swipes, " << c.m.path << "\n";
    o << "      {" << Quoted(r.name) << ",\n       {\n";
    for (const auto& row : r.map) {
      o << "           {";
      for (size_t i = 0; i < row.size(); ++i) o << (i ? ", " : "") << CodeName(row[i]);
      o << "},\n";
    }
    o << "       },\n";
    o << "       {" << r.start.x << ", " << r.start.y << ", " << Quoted(r.start.plane) << "},\n";
    o << "       {" << r.goal.x << ", " << r.goal.y << ", " << Quoted(r.goal.plane) << "},\n";
    o << "       {" << r.properties.block_w << ", 0.5, " << r.properties.x << ", " << r.properties.y << "},\n";
    o << "       " << (r.creator ? "std::optional<std::string>(" + Quoted(*r.creator) + ")" : "std::nullopt") << "},\n";
  }
  o << "  };\n  return table;\n}\n\n}  // namespace tirvo\n";
  return o.str();
}

std::string Fixed(double v, int digits) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", digits, v);
  return buf;
}

void WriteCurve(const std::vector<Candidate>& levels, const std::string& path) {
  const int W = 1200, H = 520, L = 60, R = 20, T = 40, B = 60;
  Picture pic(W, H);
  pic.FillRect({0, 0, W, H}, 0xFFE0DFDF);
  Canvas cv(pic);
  int maxY = 2;
  for (const auto& c : levels) maxY = std::max({maxY, c.m.swipes + 1, c.m.illusionMoves + 1});
  const double dx = static_cast<double>(W - L - R) / levels.size(), dy = static_cast<double>(H - T - B) / maxY;
  auto px = [&](double i) { return L + (i + 0.5) * dx; };
  auto py = [&](double v) { return H - B - v * dy; };
  TextStyle small;
  small.family = "DejaVu Sans";
  small.size = 12;
  small.colour = 0xFF333333;
  for (int v = 0; v <= maxY; ++v) {
    cv.Line(L, py(v), W - R, py(v), 0xFFC8C8C8, 1);
    cv.Text(std::to_string(v), L - 24, py(v) + 4, small);
  }
  const int seriesStart[] = {0, 50, 65, 85, 100, 111, 120};
  const char* seriesName[] = {"lvl", "v2_", "v3_", "v4_", "v5_", "v6_"};
  for (int s = 0; s < 6; ++s) {
    cv.Line(px(seriesStart[s] - 0.5), T, px(seriesStart[s] - 0.5), H - B, 0xFF999999, 1);
    cv.Text(seriesName[s], px((seriesStart[s] + seriesStart[s + 1]) / 2.0 - 1), H - B + 20, small);
  }
  for (size_t i = 0; i < levels.size(); ++i) {
    const double h = levels[i].m.illusionMoves * dy;
    cv.Rectangle(px(static_cast<double>(i)) - dx * 0.35, py(0) - h, dx * 0.7, h);
    cv.Fill(0xFF9DB7D5);
  }
  for (size_t i = 0; i < levels.size(); ++i) {
    const double x = px(static_cast<double>(i)), y = py(levels[i].m.swipes);
    if (i == 0)
      cv.MoveTo(x, y);
    else
      cv.LineTo(x, y);
  }
  cv.Stroke(0xFFC0392B, 2.5);
  TextStyle title = small;
  title.size = 15;
  title.colour = 0xFF222222;
  cv.Text("minimal swipes per level (red line) and swipes through a screen-only join (blue bars)", L, 24, title);
  cv.Text("level", W / 2, H - 12, small);
  const auto png = pic.EncodePng();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

std::string Docs(const std::vector<Candidate>& levels) {
  std::ostringstream o;
  o << "# The campaign levels\n\n"
       "The 120 built-in levels live in `src/engine/BuiltinLevelTable.cpp`. That file is written by\n"
       "`tools/level_designer`; do not edit it by hand. Everything it is made from is in `tools/levels/`:\n\n"
       "- `plan.tsv`: one row per level: label, map size, block width, whether it holds a cross block,\n"
       "  start and goal planes, the range of block counts, the minimal swipes aimed at, the creator.\n"
       "- `seeds.tsv`: the seed chosen for each level by the search.\n"
       "- `edits.tsv`: hand-made records that replace a generated one (index, map rows as numbers with\n"
       "  `|` between rows, start and goal as `x,y,plane`).\n\n"
       "Remake the table, this page and the curve with one command (from the repository root):\n\n"
       "    cmake --build build/release --target level_designer && build/release/level_designer\n\n"
       "(any build directory will do; the tool reads and writes paths below the current directory,\n"
       "or below `--repo DIR`). A full search takes about a hundred seconds, a remake from the chosen\n"
       "seeds under one.\n\n"
       "`level_designer --search [--from I] [--to I] [--tries N]` looks for new seeds (then remakes\n"
       "everything); `--sheet PREFIX` also writes contact sheets of all levels. The same search\n"
       "answers in the game's own tools: `tirvo level list --json` prints every built-in record with\n"
       "its minimal swipes and path, `tirvo level solve LEVEL` any level's.\n\n"
       "## How a level is grown\n\n"
       "From a random cell the tool lays straight runs of one to three arms in random directions,\n"
       "staying on the map (the 29 editor cells for 7 x 6 maps); a run may join a cell already in the\n"
       "structure, which closes a loop. Where the plan wants a cross block, straight four-arm crossings\n"
       "become cross codes (the bar in front chosen at random); if there is none, a bar is laid across a\n"
       "straight corridor first. The start goes on a random closed face of the planned plane; every\n"
       "closed face of the goal's plane is tried as the goal and scored, and the best one is kept.\n"
       "Levels whose runs can stick (a rotation with no way on while the stop rule lets it go) or roll\n"
       "for ever are refused, so every minimal path also replays on the stage.\n\n"
       "## Measures\n\n"
       "All come from the swipe solver (`engine/SwipeSolver.h`), which plays by the stage's own rules.\n\n"
       "- **swipes**: the fewest swipes from the start to the goal; **path** is the minimal path found\n"
       "  first (swipes tried in indicator order L, U, B, R, D, F).\n"
       "- **reach**: resting places reachable from the start (start included, goal not).\n"
       "- **dead**: reachable places from which the goal can no longer be reached.\n"
       "- **branch**: the mean number of swipes that move the cube, over reachable places.\n"
       "- **screen**: swipes of the path whose run crosses a *screen-only join*. Every cell gets a\n"
       "  depth along the view diagonal, breadth first from the start cell over its arm joins (a join\n"
       "  toward F, R or U brings the neighbour six steps nearer; a cross block's back bar lies two\n"
       "  steps behind its front bar). A join whose two cells then disagree cannot exist in space:\n"
       "  the blocks only meet on the screen.\n"
       "- **cross**: swipes of the path whose run passes a cross block; *both ways* when the path runs\n"
       "  along both bars of one cross block.\n"
       "- **bend**: swipes of the path that start from an inner corner, where an earlier run stopped\n"
       "  at a bend.\n"
       "- **detour**: rolls of the whole path per block width of screen distance from start to goal;\n"
       "  4 or more counts as a long detour.\n"
       "- **random**: the chance that a player who swipes at random (uniform over the swipes that\n"
       "  move the cube) solves the level within three times its minimal swipes. From level 11 on it\n"
       "  must stay under 0.5, from level 51 under 0.35 and from level 86 under 0.25.\n\n"
       "A level is kept only when its swipes are within one of the plan's aim (exactly the aim for\n"
       "the first five, at least 10 in the last series), it holds at least one idea (from level 6 on),\n"
       "a planned cross block is on the path, it is no near copy of an earlier level (80 % of its\n"
       "used cells equal under some shift of one over the other, or the same path of three or more\n"
       "swipes), and it fits: every block inside the 800 x 1136 block pictures and the\n"
       "320 x 568 screen, centred on the play area's centre (160, 325) as far as the series' offset\n"
       "ranges allow (a structure on a free-form map is first moved over the map to the place that\n"
       "needs the least; no level may end up more than 40 stage pixels off that centre).\n\n"
       "Among the seeds tried the search keeps the best score: closeness to the aim first, then screen\n"
       "joins (weighted more as the campaign goes on), cross moves, bends, detour and branching, less\n"
       "eight times the random chance.\n\n"
       "## Curve\n\n![difficulty curve](levels-curve.png)\n\n"
       "What each series teaches: the first levels give one swipe, then two, then a run that crosses a\n"
       "cross block (level 3) and the first screen-only join (level 4); from there the first series\n"
       "mixes the two with bends and the first detours on maps growing from 2 x 3 to 7 x 6. `v2_` makes\n"
       "a screen-only join part of every solution and uses both bars of a cross block; `v3_` brings\n"
       "the editor's 6-column maps and longer detours; `v4_` to `v6_` are editor-shaped boards where\n"
       "several illusions chain in one solution and random swiping almost never wins.\n\n"
       "| series | levels | swipes (mean) | screen (mean) | cross both ways | bend | long detour | random (mean) | reach (mean) |\n"
       "|---|---|---|---|---|---|---|---|---|\n";
  const int seriesStart[] = {0, 50, 65, 85, 100, 111, 120};
  const char* seriesName[] = {"lvl", "v2_", "v3_", "v4_", "v5_", "v6_"};
  for (int k = 0; k < 6; ++k) {
    int lo = 99, hi = 0, both = 0, bends = 0, detours = 0;
    double swipes = 0, screen = 0, random = 0, reach = 0;
    const int n = seriesStart[k + 1] - seriesStart[k];
    for (int i = seriesStart[k]; i < seriesStart[k + 1] && i < static_cast<int>(levels.size()); ++i) {
      const Measures& m = levels[static_cast<size_t>(i)].m;
      lo = std::min(lo, m.swipes), hi = std::max(hi, m.swipes);
      swipes += m.swipes, screen += m.illusionMoves, random += m.randomChance, reach += m.reachable;
      both += m.crossBothWays, bends += m.cornerStops > 0, detours += m.detour >= 4;
    }
    o << "| " << seriesName[k] << " | " << seriesStart[k] + 1 << "-" << seriesStart[k + 1] << " | " << lo << "-" << hi
      << " (" << Fixed(swipes / n, 1) << ") | " << Fixed(screen / n, 1) << " | " << both << " | " << bends << " | "
      << detours << " | " << Fixed(random / n, 2) << " | " << Fixed(reach / n, 0) << " |\n";
  }
  o << "\n## The table\n\n"
       "| # | label | size | W | blocks | x | swipes | path | reach | dead | branch | screen | cross | bend | detour | random | ideas |\n"
       "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
  for (size_t i = 0; i < levels.size(); ++i) {
    const auto& c = levels[i];
    const auto& r = c.record;
    o << "| " << i + 1 << " | " << r.name << " | " << r.Rows() << "x" << r.Columns() << " | " << r.properties.block_w
      << " | " << c.m.blocks << " | " << c.m.crossCells << " | " << c.m.swipes << " | " << c.m.path << " | "
      << c.m.reachable << " | " << c.m.dead << " | " << Fixed(c.m.branching, 1) << " | " << c.m.illusionMoves << " | "
      << c.m.crossMoves << (c.m.crossBothWays ? "*" : "") << " | " << c.m.cornerStops << " | " << Fixed(c.m.detour, 1)
      << " | " << Fixed(c.m.randomChance, 2) << " | " << c.m.Ideas() << " |\n";
  }
  o << "\n(x: cross blocks in the map; a * after the cross count: both bars of one cross block used.)\n";
  return o.str();
}

void WriteSheets(const std::vector<Candidate>& levels, const std::string& prefix) {
  constexpr int PER_SHEET = 30, COLS = 6;
  constexpr double SCALE = 0.5;
  const int cw = static_cast<int>(SCREEN_W * SCALE), ch = static_cast<int>(SCREEN_H * SCALE);
  for (size_t first = 0; first < levels.size(); first += PER_SHEET) {
    const int n = static_cast<int>(std::min<size_t>(PER_SHEET, levels.size() - first));
    const int rows = (n + COLS - 1) / COLS;
    Picture sheet(COLS * cw, rows * ch);
    sheet.FillRect({0, 0, sheet.Width(), sheet.Height()}, 0xFFFFFFFF);
    for (int i = 0; i < n; ++i) {
      const Picture shot = RenderLevelAtRest(levels[first + static_cast<size_t>(i)].record, SCALE);
      sheet.DrawOver(shot, (i % COLS) * cw, (i / COLS) * ch);
      Canvas cv(sheet);
      TextStyle st;
      st.family = "DejaVu Sans";
      st.size = 13;
      st.colour = 0xFFB00000;
      cv.Text(std::to_string(first + static_cast<size_t>(i) + 1), (i % COLS) * cw + 4, (i / COLS) * ch + 14, st);
      cv.Rectangle((i % COLS) * cw, (i / COLS) * ch, cw, ch);
      cv.Stroke(0xFF808080, 1);
    }
    const auto png = sheet.EncodePng();
    std::ofstream(prefix + std::to_string(first / PER_SHEET + 1) + ".png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }
}

int Main(int argc, char** argv) {
  std::string repo = ".", sheet;
  bool search = false;
  int tries = 3000, from = 0, to = 119;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--repo") repo = next();
    else if (a == "--search") search = true;
    else if (a == "--tries") tries = std::stoi(next());
    else if (a == "--from") from = std::stoi(next());
    else if (a == "--to") to = std::stoi(next());
    else if (a == "--sheet") sheet = next();
    else {
      std::cerr << "usage: level_designer [--repo DIR] [--search [--tries N] [--from I] [--to I]] [--sheet PREFIX]\n";
      return 2;
    }
  }
  const auto began = std::chrono::steady_clock::now();
  const std::string dir = repo + "/tools/levels/";
  const auto plan = ReadPlan(dir + "plan.tsv");
  if (plan.size() != static_cast<size_t>(CAMPAIGN_LEVEL_COUNT)) {
    std::cerr << "level_designer: " << dir << "plan.tsv must have " << CAMPAIGN_LEVEL_COUNT << " rows\n";
    return 2;
  }
  auto seeds = ReadSeeds(dir + "seeds.tsv");
  const auto edits = ReadEdits(dir + "edits.tsv");
  SwipeSolver solver;
  std::vector<Candidate> levels;
  bool ok = true;
  for (const PlanRow& row : plan) {
    std::optional<Candidate> chosen;
    if (auto e = edits.find(row.index); e != edits.end()) {
      chosen = Evaluate(row, e->second, solver);
      if (!chosen) std::cerr << "level " << row.index + 1 << ": the hand-made record does not fit or solve\n";
    } else if (search && row.index >= from && row.index <= to) {
      for (unsigned seed = 1; seed <= static_cast<unsigned>(tries); ++seed) {
        auto c = Generate(row, seed, solver);
        if (!c) continue;
        bool copy = false;
        for (const auto& l : levels) copy |= NearCopy(l, *c);
        if (!copy && (!chosen || c->score > chosen->score)) chosen = std::move(c);
      }
      if (chosen) seeds[row.index] = chosen->seed;
      std::cerr << "level " << row.index + 1 << ": "
                << (chosen ? std::to_string(chosen->m.swipes) + " swipes, " + chosen->m.Ideas() : "nothing found")
                << "\n";
    } else if (auto s = seeds.find(row.index); s != seeds.end()) {
      chosen = Generate(row, s->second, solver);
      if (!chosen) std::cerr << "level " << row.index + 1 << ": seed " << s->second << " no longer makes a level\n";
    } else {
      std::cerr << "level " << row.index + 1 << ": no seed\n";
    }
    if (!chosen) {
      ok = false;
      continue;
    }
    for (const auto& l : levels)
      if (NearCopy(l, *chosen))
        std::cerr << "level " << row.index + 1 << ": a near copy of level " << (&l - levels.data()) + 1 << "\n";
    levels.push_back(std::move(*chosen));
  }
  if (search) {
    std::ofstream out(dir + "seeds.tsv");
    out << "# index\tseed (chosen by level_designer --search)\n";
    for (const auto& [i, s] : seeds) out << i << "\t" << s << "\n";
  }
  if (!ok) {
    std::cerr << "level_designer: not every level could be made; nothing written\n";
    return 1;
  }
  std::filesystem::create_directories(repo + "/docs");
  std::filesystem::create_directories(repo + "/src/engine");
  const std::string table = repo + "/src/engine/BuiltinLevelTable.cpp";
  if (!(std::ofstream(table) << TableSource(levels))) {
    std::cerr << "level_designer: cannot write " << table << "\n";
    return 1;
  }
  WriteCurve(levels, repo + "/docs/levels-curve.png");
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::ofstream(repo + "/docs/levels.md") << Docs(levels);
  if (!sheet.empty()) WriteSheets(levels, sheet);
  std::cout << "wrote " << levels.size() << " levels in " << Fixed(seconds, 2) << " s\n";
  return 0;
}

}  // namespace
}  // namespace tirvo

int main(int argc, char** argv) {
  // The plan files are edited by hand; a malformed number ends the run with a message, not a crash.
  try {
    return tirvo::Main(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "level_designer: cannot read the plan files (" << e.what() << ")\n";
    return 2;
  }
}
