// Exact search over the cube's resting places, one move per player swipe, under the stage's own rules.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/BlockGrid.h"
#include "engine/Connection.h"
#include "engine/LevelRecord.h"

namespace tirvo {

// What one swipe does from a resting place.
struct SwipeRun {
  const Connection* end = nullptr;  // where the cube rests afterwards; nullptr for an endless run
  int rolls = 0;
  bool reachedGoal = false;  // the run ended on the goal (it may have passed other places first)
  // The chosen rotation found no link while the stop rule still let the cube go on. The player
  // can swipe again from there, but a replay waits for the run to end and never does.
  bool stuck = false;
  // The run came back to a place it had already passed with the same rotation: it would roll
  // forever. Such a swipe leads nowhere the player could rest, so the search drops it.
  bool endless = false;
};

struct SwipeSolution {
  bool solved = false;
  int swipes = -1;   // minimal number of swipes; -1 when unsolvable
  std::string path;  // one minimal path, one letter ("R", "D", "F", "L", "U", "B") per swipe
  int reachable = 0;  // resting places reachable from the start (the start included, the goal not)
  int dead = 0;       // reachable places from which the goal can no longer be reached
  int stuckRuns = 0;  // swipes out of reachable places that end stuck
  int endlessRuns = 0;
};

class SwipeSolver final {
 public:
  // Letter of indicator k (1..6) and back; 0 / '?' for anything else.
  static char IndicatorLetter(int k);
  static int LetterIndicator(char letter);

  // The indicators the stage shows with the cube resting on place (bit k for indicator k), and in
  // btnAmount[k] the rotation a swipe toward k uses: the last rotation, 0..5, that leads in k.
  static unsigned ShownIndicators(const Connection* place, std::array<int, 7>& btnAmount);

  // One swipe toward indicator k from a resting place. No roll at all (end == from) when k is not
  // shown there. rolled, when given, receives every place passed, the end included.
  static SwipeRun Run(const Connection* from, int k, const Connection* goal,
                      std::vector<const Connection*>* rolled = nullptr);

  // Breadth-first search from start (swipes tried in indicator order 1..6, so the path found is
  // the same on every run). goal may be nullptr to explore only.
  SwipeSolution Solve(const Connection* start, const Connection* goal);
  // Builds a graph-only grid of the record and solves from its start to its goal; none when the
  // start or goal is not a face centre of the map.
  std::optional<SwipeSolution> Solve(const LevelRecord& record);

  // After a Solve: every reachable resting place with its fewest swipes from the start.
  const std::vector<const Connection*>& Places() const { return m_Places; }
  const std::vector<int>& Distances() const { return m_Distance; }
  // Swipes out of place i of Places(): target index (-1 for the goal), indicator.
  struct Edge {
    int to;
    int indicator;
  };
  const std::vector<std::vector<Edge>>& Edges() const { return m_Edges; }
  const BlockGrid& Grid() const { return m_Grid; }

  // The face-centre place of a level point in a built grid, or nullptr.
  static const Connection* FaceCentre(const BlockGrid& grid, const LevelPoint& point);

 private:
  BlockGrid m_Grid;
  std::unordered_map<const Connection*, int> m_Index;
  std::vector<const Connection*> m_Places;
  std::vector<int> m_Distance;
  std::vector<int> m_Parent;
  std::vector<int> m_ParentIndicator;
  std::vector<std::vector<Edge>> m_Edges;
};

}  // namespace tirvo
