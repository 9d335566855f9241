// The path search written out plainly: string path codes, recursion and the repeat test as a text search.
#pragma once

#include <string>
#include <vector>

#include "engine/LevelRecord.h"
#include "random/PathSolver.h"

namespace tirvo::testing {

class LiteralPathSolver final {
 public:
  struct Point {
    int x;
    int y;
    bool operator==(const Point&) const = default;
  };

  explicit LiteralPathSolver(const LevelRecord& record) : m_Record(record) {}

  void binary2Neighbour(const std::string& cellBinary, const std::string& currentPlane, Point currentPoint,
                        Point prevPoint, const std::string& code);
  void send2Neightbour(char side, char plane, Point from, Point to, Point prevOfFrom, const std::string& code,
                       char move);

  std::vector<std::string> solutionCodeArray;

 private:
  const LevelRecord& m_Record;
};

// Every solution from a position, in the order found.
std::vector<std::string> LiteralSolve(const LevelRecord& record, const SolverPosition& from);

}  // namespace tirvo::testing
