// The built-in level table (to be replaced by the generated campaign table).
#include "engine/BuiltinLevels.h"

#include "engine/BlockCodes.h"

namespace tirvo {

const std::vector<LevelRecord>& BuiltinLevels() {
  static const std::vector<LevelRecord> table = {
      {"lvl1", {{n___R__, n__L___}}, {0, 0, "U"}, {1, 0, "U"}, {30, 0.5, 0, 0}, std::nullopt},
  };
  return table;
}

const LevelRecord& DemoLevel() {
  static const LevelRecord demo = BuiltinLevels().front();
  return demo;
}

}  // namespace tirvo
