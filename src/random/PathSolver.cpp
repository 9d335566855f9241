// The path solver's depth-first search on an explicit stack, with the repeat test answered from per-cell counts.
#include "random/PathSolver.h"

#include <algorithm>
#include <cstdint>

#include "engine/BlockCodes.h"
#include "engine/Direction.h"
#include "engine/Player.h"
#include "random/SolverTexts.h"

namespace tirvo {

using solver::TEXT_NONE;

namespace {

// Path codes carry one digit per row and column.
constexpr int MAX_SIDE = 10;
// A face text skips the two arms on its own axis, so at most four of six remain. AddMove appends
// without checking this limit.
constexpr int MAX_EXITS = 4;
// Order in which a face text tries the block's arms: the characters of cellBinary.
constexpr int ARM_ORDER[DIR_NUM] = {DIR_B, DIR_F, DIR_R, DIR_L, DIR_D, DIR_U};

// Opposite directions are numbered 2k and 2k + 1, so halving gives the axis: 4 and 5 both give 2.
bool SameAxis(int a, int b) { return (a >> 1) == (b >> 1); }
char MoveLetter(int move) { return move == DIR_NONE ? 'x' : DirLetter(move); }

// Places outside the record, and the missing end of a short row, read as 0.
unsigned CodeAt(const LevelRecord& record, int x, int y) {
  if (y < 0 || y >= record.Rows() || x < 0 || x >= record.Columns()) return 0;
  const auto& row = record.map[y];
  return x < static_cast<int>(row.size()) ? row[x] : 0u;
}

// One path segment: row digit, column digit, plane text, move letter, "_".
void AppendSegment(std::string& out, int x, int y, std::string_view text, int move) {
  // Eight bytes hold two digits, a text of up to four characters, the move letter and "_". The row
  // comes first: x = 2, y = 0, text "U" and no move give "02Ux_".
  char seg[8] = {static_cast<char>('0' + y), static_cast<char>('0' + x)};
  std::size_t n = 2;
  for (char c : text) seg[n++] = c;
  seg[n++] = MoveLetter(move);
  seg[n++] = '_';
  out.append(seg, n);
}

}  // namespace

// Searches over pairs of a cell and a plane text. Run loads the record, pushes the start and then
// keeps taking the next exit of the top frame, going deeper through Push or dropping the frame
// when its exits are used up. A frame owns three things that must be added and removed together:
// its stack entry, its segment at the end of m_Code and its marks in m_Count. The exit lists and
// buffers are kept between searches to be reused.
struct PathSolver::Impl {
  struct Exit {
    int to;
    int text;
    int move;
    bool goal;
  };
  struct ExitList {
    std::array<Exit, MAX_EXITS> exits;
    int count;
  };
  // next is the index of the first exit not yet tried, so the search resumes there when it returns
  // to this frame.
  struct Frame {
    int cell;
    int prev;
    int text;
    int move;
    const ExitList* exits;
    int next;
    std::size_t codeLength;  // of the path code before this frame's segment
  };

  int m_Cols = 0;
  int m_Rows = 0;
  int m_Texts = 0;
  int m_GoalCell = -1;
  int m_GoalText = TEXT_NONE;
  std::vector<unsigned> m_Codes;
  std::vector<ExitList> m_Exits;       // by cell * texts + text, filled on first use
  std::vector<std::uint32_t> m_Stamp;  // search number that filled each list
  std::uint32_t m_Search = 0;
  // m_Count[cell * texts + t]: segments on the current path that a search for (cell, t) would hit.
  std::vector<std::uint16_t> m_Count;
  std::vector<Frame> m_Stack;
  // The path code of the frames on the stack, grown and cut as they come and go.
  std::string m_Code;
  // Kept out of the shared lists because the start uses the code given in from, which need not
  // equal the record's code for that cell.
  ExitList m_StartExits{};
  const std::vector<solver::PlaneText>& m_TextNames = solver::PlaneTexts();
  // SegmentMatches by text * (DIR_NUM + 1) + move (DIR_NUM for "x").
  std::vector<const std::vector<int>*> m_Matches;

  // Keeps the addresses of the match lists, so the lists behind SegmentMatches must outlive this
  // object. The last slot of each text, DIR_NUM, stands for the start segment without a move.
  Impl() {
    for (int t = 0; t < solver::TextCount(); ++t)
      for (int m = 0; m <= DIR_NUM; ++m) m_Matches.push_back(&solver::SegmentMatches(t, m == DIR_NUM ? DIR_NONE : m));
  }

  // Appends an exit only if the neighbour is on the board, has an arm back and offers a text to
  // arrive on; otherwise the list is left as it was.
  void AddMove(ExitList& list, int cell, int move, int plane) const {
    const int x = cell % m_Cols + DIR_GRID_STEP[move].dx;
    const int y = cell / m_Cols + DIR_GRID_STEP[move].dy;
    if (x < 0 || x >= m_Cols || y < 0 || y >= m_Rows) return;
    const int to = y * m_Cols + x;
    const int side = OppositeDir(move);
    // A surface only continues into a neighbour that reaches back.
    if (!solver::HasArm(m_Codes[to], side)) return;
    const int text = solver::ArrivalText(m_Codes[to], side, plane);
    if (text == TEXT_NONE) return;
    // Only a single-face text can be the goal. Reaching the goal's cell on a corner or junction
    // text is an ordinary move.
    list.exits[list.count++] = {to, text, move, text < solver::FACE_TEXTS && to == m_GoalCell && text == m_GoalText};
  }

  void BuildExits(ExitList& list, int cell, unsigned code, int text) const {
    list.count = 0;
    const solver::PlaneText& pt = solver::PlaneTexts()[text];
    switch (pt.form) {
      case solver::TextForm::Face:
        if (!IsOrdinaryBlock(code)) return;
        // A face text's number is also its direction, so it can be compared with an arm. The arm
        // order decides the order in which ways are found, and the generator rates a level by the
        // last of them.
        for (int arm : ARM_ORDER)
          if (solver::HasArm(code, arm) && !SameAxis(arm, text)) AddMove(list, cell, arm, text);
        return;
      case solver::TextForm::Corner: {
        if (!IsOrdinaryBlock(code)) return;
        const int a = DirFromLetter(pt.text.substr(0, 1));
        const int b = DirFromLetter(pt.text.substr(1, 1));
        // Leaving along one letter's arm keeps the cube on the other letter's plane: "UF" leaves
        // by U on plane F and by F on plane U.
        if (solver::HasArm(code, a)) AddMove(list, cell, a, b);
        if (solver::HasArm(code, b)) AddMove(list, cell, b, a);
        return;
      }
      case solver::TextForm::Junction:
      case solver::TextForm::Through:
        // A code without a network of this text leaves the list empty, which makes the position a
        // dead end.
        for (const solver::CrossNetwork& net : solver::CrossNetworks(code))
          if (net.text == text)
            for (int i = 0; i < net.count; ++i) AddMove(list, cell, net.places[i].side, net.places[i].plane);
        return;
    }
  }

  // Builds a list once per search, on the first visit. Frames keep the returned pointer, which
  // holds because m_Exits is resized only before the walk begins.
  const ExitList* ExitsOf(int cell, int text) {
    const std::size_t i = static_cast<std::size_t>(cell) * m_Texts + text;
    if (m_Stamp[i] != m_Search) {
      BuildExits(m_Exits[i], cell, m_Codes[cell], text);
      m_Stamp[i] = m_Search;
    }
    return &m_Exits[i];
  }

  // Counts a segment in or out for each text it would match in its cell. The call with -1 must see
  // the same frame values as the call with +1, or a count would stay raised and block the cell.
  void Mark(const Frame& f, int delta) {
    std::uint16_t* row = &m_Count[static_cast<std::size_t>(f.cell) * m_Texts];
    const int m = f.move == DIR_NONE ? DIR_NUM : f.move;
    for (int t : *m_Matches[static_cast<std::size_t>(f.text) * (DIR_NUM + 1) + m])
      row[t] = static_cast<std::uint16_t>(row[t] + delta);
  }

  void Push(int cell, int prev, int text, int move, const ExitList* exits) {
    // The length is taken before the segment is appended, so cutting m_Code back to it removes
    // exactly this segment.
    m_Stack.push_back({cell, prev, text, move, exits, 0, m_Code.size()});
    AppendSegment(m_Code, cell % m_Cols, cell / m_Cols, m_TextNames[text].text, move);
    Mark(m_Stack.back(), +1);
  }

  // Adds the goal's segment to a copy, leaving m_Code as it is for the rest of the search.
  std::string Materialise(const Exit& last) const {
    std::string code;
    code.reserve(m_Code.size() + 8);
    code = m_Code;
    AppendSegment(code, last.to % m_Cols, last.to / m_Cols, m_TextNames[last.text].text, last.move);
    return code;
  }

  void Run(const LevelRecord& record, const SolverPosition& from, std::vector<std::string>& out) {
    m_Rows = record.Rows();
    m_Cols = record.Columns();
    // Here and below, input that cannot be searched simply leaves out empty.
    if (m_Rows < 1 || m_Cols < 1 || m_Rows > MAX_SIDE || m_Cols > MAX_SIDE) return;
    if (from.x < 0 || from.x >= m_Cols || from.y < 0 || from.y >= m_Rows) return;
    const int startText = solver::TextId(from.plane);
    if (startText == TEXT_NONE) return;

    m_Texts = solver::TextCount();
    const std::size_t cells = static_cast<std::size_t>(m_Rows) * m_Cols;
    m_Codes.resize(cells);
    for (int y = 0; y < m_Rows; ++y)
      for (int x = 0; x < m_Cols; ++x) m_Codes[y * m_Cols + x] = CodeAt(record, x, y);
    const bool goalInside = record.Inside(record.goal.x, record.goal.y);
    // No cell has index -1, so a goal off the board is never reached.
    m_GoalCell = goalInside ? record.goal.y * m_Cols + record.goal.x : -1;
    m_GoalText = DirFromLetter(record.goal.plane);

    // The buffers only grow. A fresh stamp of 0 matches no search, because the step below never
    // leaves m_Search at 0.
    if (m_Exits.size() < cells * m_Texts) {
      m_Exits.resize(cells * m_Texts);
      m_Stamp.assign(cells * m_Texts, 0);
    }
    if (++m_Search == 0) {  // wrapped: every stamp is stale again
      std::fill(m_Stamp.begin(), m_Stamp.end(), 0);
      m_Search = 1;
    }
    m_Count.assign(cells * m_Texts, 0);
    m_Stack.clear();
    m_Code.clear();

    const int startCell = from.y * m_Cols + from.x;
    BuildExits(m_StartExits, startCell, from.code, startText);
    Push(startCell, -1, startText, DIR_NONE, &m_StartExits);

    while (!m_Stack.empty()) {
      Frame& f = m_Stack.back();
      // The marks are removed while f still refers to the top frame; after pop_back it would
      // dangle.
      if (f.next == f.exits->count) {
        Mark(f, -1);
        m_Code.resize(f.codeLength);
        m_Stack.pop_back();
        continue;
      }
      const Exit& e = f.exits->exits[f.next++];
      // Rolling straight back to the previous cell is refused whatever text it would arrive on.
      if (e.to == f.prev) continue;
      // A count above zero means the current path already has a matching segment in that cell, so
      // going on would loop.
      if (m_Count[static_cast<std::size_t>(e.to) * m_Texts + e.text] != 0) continue;
      if (e.goal) {
        out.push_back(Materialise(e));
        // The goal is never pushed: the way ends there and the search continues with this frame's
        // next exit.
        continue;
      }
      // Push can move the frames in memory, so f must not be used after it.
      const int cell = f.cell;
      Push(e.to, cell, e.text, e.move, ExitsOf(e.to, e.text));
    }
  }
};

PathSolver::PathSolver() : m_Impl(std::make_unique<Impl>()) {}
// Placed after Impl because deleting it needs the complete type.
PathSolver::~PathSolver() = default;

// The result refers to a member that the next Search on this object overwrites, so copy it to keep
// it.
const std::vector<std::string>& PathSolver::Search(const LevelRecord& record, const SolverPosition& from) {
  solutionCodeArray.clear();
  m_Impl->Run(record, from, solutionCodeArray);
  return solutionCodeArray;
}

std::vector<std::string> SolvePaths(const LevelRecord& record, const SolverPosition& from) {
  PathSolver solver;
  return solver.Search(record, from);
}

SolverPosition PositionAt(const LevelRecord& record, int x, int y, const std::string& plane) {
  return {x, y, plane, CodeAt(record, x, y)};
}

SolverPosition StartPosition(const LevelRecord& record) {
  return PositionAt(record, record.start.x, record.start.y, record.start.plane);
}

bool IsPlaneText(std::string_view plane) { return solver::TextId(plane) != TEXT_NONE; }

// Pads to six digits: 5 becomes "000101" and 0 becomes "000000". Codes above 63 keep all their
// digits.
std::string cellBinary(unsigned code) {
  std::string bits;
  for (unsigned v = code; v != 0; v >>= 1) bits.insert(bits.begin(), static_cast<char>('0' + (v & 1u)));
  if (bits.size() < 6) bits.insert(0, 6 - bits.size(), '0');
  return bits;
}

int patternOccurrences(std::string_view pattern, std::string_view text) {
  // An empty pattern would match at the same place forever.
  if (pattern.empty()) return 0;
  int n = 0;
  for (std::size_t at = text.find(pattern); at != std::string_view::npos; at = text.find(pattern, at + pattern.size()))
    ++n;
  return n;
}

// Each segment ends in "_" and the first is the start, so "02Ux_12UF_" is one move. An empty code
// gives -1.
int MoveCount(std::string_view pathCode) { return patternOccurrences("_", pathCode) - 1; }

std::optional<std::size_t> ShortestIndex(const std::vector<std::string>& solutions) {
  std::optional<std::size_t> best;
  int bestMoves = 0;
  for (std::size_t i = 0; i < solutions.size(); ++i) {
    const int moves = MoveCount(solutions[i]);
    // The strict comparison keeps the first of several equally short ways.
    if (!best || moves < bestMoves) {
      best = i;
      bestMoves = moves;
    }
  }
  return best;
}

namespace {

// After this move the cube rolls on: a straight line of two opposite arms, alone or with one more
// arm on the far side of the face it stands on, crossed along the line.
bool IsPassThrough(unsigned code, int face, int move) {
  // A bare bar lets the cube through whatever the face and move.
  if (code == n____UD || code == nFB____ || code == n__LR__) return true;
  if (!IsOrdinaryBlock(code)) return false;
  for (int a = 0; a < DIR_NUM; a += 2) {
    if (!solver::HasArm(code, a) || !solver::HasArm(code, a + 1)) continue;
    int others = 0;
    int extra = DIR_NONE;
    for (int d = 0; d < DIR_NUM; ++d)
      if (!SameAxis(d, a) && solver::HasArm(code, d)) {
        ++others;
        extra = d;
      }
    // The block has exactly three arms here, so no other axis can be complete and the answer is
    // final. With arms F, B and D, a cube on face U moving along F or B passes; on any other face
    // it stops.
    if (others == 1) return face == OppositeDir(extra) && SameAxis(move, a);
  }
  return false;
}

}  // namespace

// Reduces a path code to the letters of the moves a player has to make, leaving out those that
// lead into a cell the cube rolls through. If the middle cell of "02Ux_12UF_22UF_" is such a cell,
// the result is "F" instead of "FF".
std::string minimisePath(const LevelRecord& record, std::string_view path) {
  // Without this the split would end in an empty segment, and the last move would be lost.
  if (!path.empty() && path.back() == '_') path.remove_suffix(1);
  std::vector<std::string_view> segments;
  for (std::size_t begin = 0;;) {
    const std::size_t end = path.find('_', begin);
    segments.push_back(path.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
    if (end == std::string_view::npos) break;
    begin = end + 1;
  }
  std::string letters;
  if (segments.size() < 2) return letters;
  // The start has no move, and the last segment is added after the loop because the cube stops
  // there in any case.
  for (std::size_t i = 1; i + 1 < segments.size(); ++i) {
    const std::string_view seg = segments[i];
    if (seg.size() < 4) continue;  // not a move segment
    const char move = seg.back();
    if (seg.size() == 7) continue;  // straight through a cross block's bar
    if (seg.size() == 4) {
      // The row digit comes first in a segment, so x is read from seg[1] and y from seg[0].
      const unsigned code = CodeAt(record, seg[1] - '0', seg[0] - '0');
      if (IsPassThrough(code, DirFromLetter(seg.substr(2, 1)), DirFromLetter(seg.substr(3, 1)))) continue;
    }
    letters += move;
  }
  if (segments.back().size() >= 4) letters += segments.back().back();
  return letters;
}

// Takes the roll case numbered lolo and names the text the cube now stands on. Case 0 and numbers
// outside the table give an empty string.
std::string arrow2Face(const LevelRecord& record, int x, int y, int lolo, int visibleIndicators) {
  if (lolo < 1 || lolo >= static_cast<int>(Player::s_RollCases.size())) return "";
  const RollCase& rc = Player::s_RollCases[lolo];
  const int plane = rc.plane;
  // The side the cube came from is opposite to its move.
  const int came = OppositeDir(rc.move);
  const unsigned code = CodeAt(record, x, y);
  if (IsCrossCode(code)) {
    const int text = solver::ArrivalText(code, came, plane);
    return text == TEXT_NONE ? std::string() : solver::PlaneTexts()[text].text;
  }
  // The plane's letter comes first: plane U entered from F gives "UF".
  if (visibleIndicators == 2 && solver::HasArm(code, plane)) return std::string{DirLetter(plane), DirLetter(came)};
  return std::string(1, DirLetter(plane));
}

// Centres indexed as [row][column]; one row down adds 120 to y. CubeCell measures the {0, 0}
// entries like the rest.
const std::array<std::array<SolverPoint, 6>, 7> pointArray = {{
    {{{0, 0}, {0, 0}, {446, 360}, {550, 420}, {650, 480}, {0, 0}}},
    {{{0, 0}, {340, 420}, {446, 480}, {550, 540}, {650, 600}, {0, 0}}},
    {{{240, 480}, {340, 540}, {446, 600}, {550, 660}, {650, 720}, {0, 0}}},
    {{{240, 600}, {340, 660}, {446, 720}, {550, 780}, {0, 0}, {0, 0}}},
    {{{240, 720}, {340, 780}, {446, 840}, {0, 0}, {0, 0}, {0, 0}}},
    {{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
    {{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
}};

// Picks the nearest centre less than 100 away: (450, 470) is about 11 from (446, 480), which gives
// column 2, row 1. If none is that near, the result is column 0, row 0.
SolverCell CubeCell(double centerX, double centerY) {
  constexpr double NEAR = 100.0;
  SolverCell cell{0, 0};
  double best = NEAR;
  for (int row = 0; row < 7; ++row)
    for (int col = 0; col < 6; ++col) {
      const double dx = pointArray[row][col].x - centerX;
      const double dy = pointArray[row][col].y - centerY;
      const double d = std::sqrt(dx * dx + dy * dy);
      if (d < best) {
        best = d;
        cell = {col, row};
      }
    }
  return cell;
}

std::optional<std::string> calculateShortestPath(const LevelRecord& record, int lolo, double centerX,
                                                 double centerY, int visibleIndicators) {
  const SolverCell cell = CubeCell(centerX, centerY);
  // A lolo of -1 takes the face from the record's start, while the cell still comes from the given
  // centre.
  const std::string plane =
      lolo == -1 ? record.start.plane : arrow2Face(record, cell.x, cell.y, lolo, visibleIndicators);
  PathSolver solver;
  // The list belongs to the local solver, so the chosen way is reduced to a new string before
  // returning.
  const std::vector<std::string>& solutions = solver.Search(record, PositionAt(record, cell.x, cell.y, plane));
  const std::optional<std::size_t> shortest = ShortestIndex(solutions);
  if (!shortest) return std::nullopt;
  return minimisePath(record, solutions[*shortest]);
}

}  // namespace tirvo
