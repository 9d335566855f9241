// The demo level of the bare game window; the campaign table itself is BuiltinLevelTable.cpp.
#include "engine/BuiltinLevels.h"

#include "engine/BlockCodes.h"

namespace tirvo {

// An impossible triangle (its third side joins only on screen) with a bend, two junctions and
// a cross block in front of the goal. Solved by R F U R B.
const LevelRecord& DemoLevel() {
  static const LevelRecord demo = {
      "demo",
      {
          {n______, n______, n______, n______, nF_____},
          {n___R__, n__LR_D, nF_LR__, xLR_FB, n__L___},
          {n______, n_B_RU_, n_BL___, n______, n______},
      },
      {0, 1, "U"},
      {4, 0, "U"},
      {24, 0.5, -84, -5},
      std::nullopt,
  };
  return demo;
}

}  // namespace tirvo
