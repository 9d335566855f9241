// The path search as the game's rules state it, kept as the reference for the fast search.
#include "LiteralPathSolver.h"

#include <string_view>

#include "engine/Direction.h"

namespace tirvo::testing {
namespace {

using std::string_literals::operator""s;

// One connected route through a cross. For FBxU the places F,U and B,U say that it can be entered
// or left at side F or B while on plane U.
struct Network {
  std::string text;
  std::string places;  // side, plane letter pairs
};

// The six networks of each cross code, 64 to 69.
const std::vector<std::vector<Network>> CROSS = {
    {{"FBxU", "FUBU"}, {"xLU", "FLBLLU"}, {"xRU", "FRBRRU"}, {"xFD", "LFRFFD"}, {"xBD", "LBRBBD"}, {"LRxD", "LDRD"}},
    {{"FBxR", "FRBR"}, {"xDR", "FDBDDR"}, {"xRU", "FUBUUR"}, {"xFL", "UFDFFL"}, {"xBL", "UBDBBL"}, {"UDxL", "ULDL"}},
    {{"LRxU", "LURU"}, {"xBU", "LBRBBU"}, {"xFU", "LFRFFU"}, {"xDR", "FRBRRD"}, {"xLD", "FLBLLD"}, {"FBxD", "FDBD"}},
    {{"LRxF", "LFRF"}, {"xFD", "LDRDDF"}, {"xFU", "LURUUF"}, {"xBR", "URDRRB"}, {"xBL", "ULDLLB"}, {"UDxB", "UBDB"}},
    {{"UDxR", "URDR"}, {"xBR", "UBDBBR"}, {"xFR", "UFDFFR"}, {"xLU", "FUBUUL"}, {"xLD", "FDBDDL"}, {"FBxL", "FLBL"}},
    {{"UDxF", "UFDF"}, {"xFL", "ULDLLF"}, {"xFR", "URDRRF"}, {"xBU", "LURUUB"}, {"xBD", "LDRDDB"}, {"LRxB", "LBRB"}},
};
// The two bars of each cross code.
const std::vector<std::string> BARS = {"FBLR", "FBUD", "LRFB", "LRUD", "UDFB", "UDLR"};

const std::string LETTERS = "FBLRUD";

// The default stands for D, so callers must pass one of the six letters.
char Opposite(char d) {
  switch (d) {
    case 'F': return 'B';
    case 'B': return 'F';
    case 'L': return 'R';
    case 'R': return 'L';
    case 'U': return 'D';
    default: return 'U';
  }
}

bool SameAxis(char a, char b) { return a == b || a == Opposite(b); }

// Rows grow downwards. F goes left and down and B, the default, right and up, so opposite letters
// cancel out.
LiteralPathSolver::Point Step(LiteralPathSolver::Point p, char move) {
  switch (move) {
    case 'U': return {p.x, p.y - 1};
    case 'D': return {p.x, p.y + 1};
    case 'L': return {p.x - 1, p.y};
    case 'R': return {p.x + 1, p.y};
    case 'F': return {p.x - 1, p.y + 1};
    default: return {p.x + 1, p.y - 1};
  }
}

// Reads the text as base 2: 100001 is 33. std::stoul throws on text that does not start with a
// number.
unsigned CodeOf(const std::string& cellBinary) { return static_cast<unsigned>(std::stoul(cellBinary, nullptr, 2)); }

// Arms by the characters of cellBinary: B F R L D U for codes up to 63; the bars for crosses.
bool HasArm(const std::string& cellBinary, char dir) {
  // For ordinary codes the character position names the arm, so 100001 has arms B and U. Cross
  // codes need seven digits and are looked up in BARS instead.
  const unsigned code = CodeOf(cellBinary);
  if (code >= 64 && code <= 69) return BARS[code - 64].find(dir) != std::string::npos;
  if (code > 63 || cellBinary.size() != 6) return false;
  return cellBinary["BFRLDU"s.find(dir)] == '1';
}

bool InsideMap(const LevelRecord& r, LiteralPathSolver::Point p) {
  return p.y >= 0 && p.y < r.Rows() && p.x >= 0 && p.x < r.Columns();
}

// 0 where a short row has no entry.
unsigned CellCode(const LevelRecord& r, LiteralPathSolver::Point p) {
  return p.x < static_cast<int>(r.map[p.y].size()) ? r.map[p.y][p.x] : 0u;
}

// Row first, then column: row 3, column 0 gives 30. Each takes one digit because LiteralSolve()
// refuses maps larger than 10 by 10.
std::string Digits(LiteralPathSolver::Point p) { return std::to_string(p.y) + std::to_string(p.x); }

bool KnownPlaneText(const std::string& t) {
  if (t.size() == 1) return LETTERS.find(t[0]) != std::string::npos;
  if (t.size() == 2)
    return LETTERS.find(t[0]) != std::string::npos && LETTERS.find(t[1]) != std::string::npos && !SameAxis(t[0], t[1]);
  for (const auto& code : CROSS)
    for (const Network& n : code)
      if (n.text == t) return true;
  return false;
}

}  // namespace

// Leaves the current cell by each way its plane text allows and hands each step to
// send2Neightbour(), which calls back here on arrival. Together they walk depth first, so the
// order of the moves decides the order of the solutions.
void LiteralPathSolver::binary2Neighbour(const std::string& cellBinary, const std::string& currentPlane,
                                         Point currentPoint, Point prevPoint, const std::string& code) {
  const unsigned blockCode = CodeOf(cellBinary);
  const bool ordinary = blockCode >= 1 && blockCode <= 63;
  auto move = [&](char dir, char plane) {
    // A step in direction dir enters the next cell from the opposite side: going D arrives at side
    // U.
    send2Neightbour(Opposite(dir), plane, currentPoint, Step(currentPoint, dir), prevPoint, code, dir);
  };
  if (currentPlane.size() == 1) {
    if (!ordinary) return;
    const char p = currentPlane[0];
    // On a single plane the path can follow an arm that runs along it, not one on the plane's own
    // axis: from R the arms B, F, D and U are open.
    for (char arm : "BFRLDU"s)
      if (HasArm(cellBinary, arm) && !SameAxis(arm, p)) move(arm, p);
  } else if (currentPlane.size() == 2) {
    if (!ordinary) return;
    // Two letters mean a corner between two arms. The path leaves along one of them with the other
    // as its plane: UR goes up on R or right on U.
    if (HasArm(cellBinary, currentPlane[0])) move(currentPlane[0], currentPlane[1]);
    if (HasArm(cellBinary, currentPlane[1])) move(currentPlane[1], currentPlane[0]);
  } else if (blockCode >= 64 && blockCode <= 69) {
    for (const Network& n : CROSS[blockCode - 64]) {
      if (n.text != currentPlane) continue;
      if (currentPlane.size() == 4) {
        // In a four-letter text the first two letters are the ways out and the last is the plane;
        // the x between them is skipped.
        move(currentPlane[0], currentPlane[3]);
        move(currentPlane[1], currentPlane[3]);
      } else {
        for (std::size_t i = 0; i < n.places.size(); i += 2) move(n.places[i], n.places[i + 1]);
      }
    }
  }
}

void LiteralPathSolver::send2Neightbour(char side, char plane, Point from, Point to, Point prevOfFrom,
                                        const std::string& code, char move) {
  // The bounds check must come first, as CellCode() indexes the map without one.
  if (!InsideMap(m_Record, to)) return;
  const unsigned toCode = CellCode(m_Record, to);
  const std::string toBinary = cellBinary(toCode);
  if (!HasArm(toBinary, side)) return;
  // Turning straight back to the cell just left is refused, even on another plane.
  if (to == prevOfFrom) return;

  std::string arrival;
  if (toCode >= 64 && toCode <= 69) {
    // Within one cross a side and plane pair occurs in a single network, so at most one match sets
    // arrival.
    for (const Network& n : CROSS[toCode - 64])
      for (std::size_t i = 0; i < n.places.size(); i += 2)
        if (n.places[i] == side && n.places[i + 1] == plane) arrival = n.text;
  } else if (HasArm(toBinary, plane)) {
    // An arm on the plane's side stands in the way, so the path arrives in the corner between that
    // arm and the one it came along.
    arrival = std::string{plane, side};
  } else {
    arrival = std::string{plane};
  }
  if (arrival.empty()) return;

  const std::string k = Digits(to) + arrival;
  // code lists the places of this path, so a match means a return to one of them. Refusing it
  // keeps the recursion finite.
  if (code.find(k) != std::string::npos) return;
  // A new string per step keeps the visited places of sibling branches apart. Going D from 30Rx_
  // on plane R gives 30Rx_40RD_.
  const std::string next = code + k + move + "_";

  const LevelPoint& goal = m_Record.goal;
  const std::string goalPlane(1, DirLetter(DirFromLetter(goal.plane)));
  // A corner or network text does not count as reaching the goal. A path that does reach it ends
  // there and is not continued.
  if (arrival.size() == 1 && to == Point{goal.x, goal.y} && arrival == goalPlane) {
    solutionCodeArray.push_back(next);
    return;
  }
  binary2Neighbour(toBinary, arrival, to, from, next);
}

std::vector<std::string> LiteralSolve(const LevelRecord& record, const SolverPosition& from) {
  // Larger maps would need two digits per coordinate and make the keys in the path ambiguous.
  if (record.Rows() < 1 || record.Rows() > 10 || record.Columns() < 1 || record.Columns() > 10) return {};
  const LiteralPathSolver::Point start{from.x, from.y};
  if (!InsideMap(record, start) || !KnownPlaneText(from.plane)) return {};
  LiteralPathSolver solver(record);
  // The start has no cell before it, so (-1, -1) matches no cell inside the map, and x fills the
  // place of a move.
  solver.binary2Neighbour(cellBinary(from.code), from.plane, start, {-1, -1},
                          Digits(start) + from.plane + "x_");
  return solver.solutionCodeArray;
}

}  // namespace tirvo::testing
