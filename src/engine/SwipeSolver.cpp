// The swipe search: runs simulated with the cube's roll table and the stage's stop rule.
#include "engine/SwipeSolver.h"

#include <algorithm>

#include "engine/Player.h"
#include "engine/PuzzleStage.h"

namespace tirvo {

char SwipeSolver::IndicatorLetter(int k) { return k >= 1 && k <= 6 ? DirLetter(INDICATOR_DIR[k]) : '?'; }

int SwipeSolver::LetterIndicator(char letter) {
  for (int d = 0; d < DIR_NUM; ++d)
    if (DIR_LETTERS[d] == letter) return DIR_INDICATOR[d];
  return 0;
}

// Only the slots of shown indicators are written, so the caller must preset the rest. If rotations
// 1 and 4 both lead to one indicator, the later write leaves 4.
unsigned SwipeSolver::ShownIndicators(const Connection* place, std::array<int, 7>& btnAmount) {
  unsigned shown = 0;
  for (int rot = 0; rot < Player::ROT_NUM; ++rot) {
    Connection* found = nullptr;
    if (const RollCase* c = Player::FindCase(place, rot, found)) {
      shown |= 1u << c->indicator;
      btnAmount[static_cast<size_t>(c->indicator)] = rot;
    }
  }
  return shown;
}

// Follows one swipe roll by roll with the rotation fixed at the start, until the goal, the stop
// rule, a missing link or a loop ends it.
SwipeRun SwipeSolver::Run(const Connection* from, int k, const Connection* goal, std::vector<const Connection*>* rolled) {
  SwipeRun run;
  run.end = from;
  std::array<int, 7> amount{-1, -1, -1, -1, -1, -1, -1};
  if (k < 1 || k > 6 || !(ShownIndicators(from, amount) & (1u << k))) return run;
  const int rotation = amount[static_cast<size_t>(k)];
  // Places passed in this run; a repeat means the fixed rotation goes round for ever.
  std::vector<const Connection*> passed;
  const Connection* at = from;
  for (;;) {
    Connection* next = nullptr;
    // Cannot happen on the first roll, since the indicator was shown there. run.end is already the
    // last place reached.
    if (!Player::FindCase(at, rotation, next)) {
      run.stuck = true;
      return run;
    }
    at = next;
    ++run.rolls;
    run.end = at;
    if (rolled) rolled->push_back(at);
    // Tested before the stop rule, so the goal ends a run that would otherwise have rolled on.
    if (at == goal) {
      run.reachedGoal = true;
      return run;
    }
    // Receives rotations that are not used: the run keeps the one it began with.
    std::array<int, 7> scratch{};
    if (PuzzleStage::RunMustStop(k, ShownIndicators(at, scratch))) return run;
    // With a fixed rotation the next place depends only on the present one, so a repeat proves a
    // loop. The starting place is not recorded at first: from A to B and back, the repeat is seen
    // at B on the third roll.
    if (std::find(passed.begin(), passed.end(), at) != passed.end()) {
      run.endless = true;
      run.end = nullptr;
      return run;
    }
    passed.push_back(at);
  }
}

const Connection* SwipeSolver::FaceCentre(const BlockGrid& grid, const LevelPoint& point) {
  const HexBlock* block = grid.At(point.x, point.y);
  if (!block || block->m_MapVal < 1 || block->m_MapVal > 63) return nullptr;
  return block->m_BaseConnection[DirFromLetter(point.plane)];
}

std::optional<SwipeSolution> SwipeSolver::Solve(const LevelRecord& record) {
  // The connections in Places() come from this grid, so they belong to the record built last.
  m_Grid.Build(record, nullptr, nullptr);
  const Connection* start = FaceCentre(m_Grid, record.start);
  const Connection* goal = FaceCentre(m_Grid, record.goal);
  if (!start || !goal) return std::nullopt;
  return Solve(start, goal);
}

SwipeSolution SwipeSolver::Solve(const Connection* start, const Connection* goal) {
  m_Index.clear();
  m_Places.clear();
  m_Distance.clear();
  m_Parent.clear();
  m_ParentIndicator.clear();
  m_Edges.clear();

  SwipeSolution out;
  // Appends to all the lists at once, so index i means the same place in each of them.
  auto add = [&](const Connection* c, int distance, int parent, int k) {
    const int i = static_cast<int>(m_Places.size());
    m_Index.emplace(c, i);
    m_Places.push_back(c);
    m_Distance.push_back(distance);
    m_Parent.push_back(parent);
    m_ParentIndicator.push_back(k);
    m_Edges.emplace_back();
    return i;
  };
  add(start, 0, -1, 0);
  if (start == goal) {
    out.solved = true;
    out.swipes = 0;
    out.reachable = 1;
    return out;
  }

  int goalParent = -1;
  int goalIndicator = 0;
  // m_Places is also the queue and grows inside the loop, hence the index instead of iterators.
  // The search goes on after the goal is found, because the counts and edges cover every reachable
  // place.
  for (size_t head = 0; head < m_Places.size(); ++head) {
    const int from = static_cast<int>(head);
    for (int k = 1; k <= 6; ++k) {
      const SwipeRun run = Run(m_Places[head], k, goal);
      if (run.rolls == 0 && !run.endless) continue;
      if (run.endless) {
        ++out.endlessRuns;
        continue;
      }
      if (run.stuck) ++out.stuckRuns;
      if (run.reachedGoal) {
        m_Edges[head].push_back({-1, k});
        // Places come up in order of distance, so the first winning swipe belongs to a shortest
        // path; later ones are only recorded as edges.
        if (goalParent < 0) {
          goalParent = from;
          goalIndicator = k;
        }
        continue;
      }
      auto it = m_Index.find(run.end);
      // add also grows m_Edges, so the edge is pushed afterwards through the index, not through a
      // reference taken before.
      const int to = it != m_Index.end() ? it->second : add(run.end, m_Distance[head] + 1, from, k);
      if (to != from) m_Edges[head].push_back({to, k});
    }
  }
  out.reachable = static_cast<int>(m_Places.size());

  // Places that still lead to the goal: those with a winning swipe, then backwards along swipes.
  std::vector<std::vector<int>> into(m_Places.size());
  std::vector<char> live(m_Places.size(), 0);
  std::vector<int> todo;
  for (size_t i = 0; i < m_Edges.size(); ++i)
    for (const Edge& e : m_Edges[i]) {
      if (e.to < 0) {
        if (!live[i]) todo.push_back(static_cast<int>(i));
        live[i] = 1;
      } else {
        into[static_cast<size_t>(e.to)].push_back(static_cast<int>(i));
      }
    }
  while (!todo.empty()) {
    const int i = todo.back();
    todo.pop_back();
    for (int p : into[static_cast<size_t>(i)])
      if (!live[static_cast<size_t>(p)]) {
        live[static_cast<size_t>(p)] = 1;
        todo.push_back(p);
      }
  }
  // With a null goal nothing is live, and every place counts as dead.
  out.dead = static_cast<int>(std::count(live.begin(), live.end(), 0));

  if (goalParent >= 0) {
    out.solved = true;
    // One more for the winning swipe itself: a parent at distance 2 gives 3 swipes and a path of 3
    // letters.
    out.swipes = m_Distance[static_cast<size_t>(goalParent)] + 1;
    std::string path(1, IndicatorLetter(goalIndicator));
    // Walks from the last place back to the start, whose parent is -1, so the letters come out
    // last first and are reversed below.
    for (int i = goalParent; m_Parent[static_cast<size_t>(i)] >= 0; i = m_Parent[static_cast<size_t>(i)])
      path.push_back(IndicatorLetter(m_ParentIndicator[static_cast<size_t>(i)]));
    std::reverse(path.begin(), path.end());
    out.path = std::move(path);
  }
  return out;
}

}  // namespace tirvo
