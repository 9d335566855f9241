// `tirvo level render`: not built yet; the owner of this command replaces this file.
#include <ostream>

#include "cli/LevelTool.h"

namespace tirvo::cli {

int LevelRender(const std::vector<std::string>&, std::ostream&, std::ostream& err) {
  err << "tirvo level render: not available in this build\n";
  return 2;
}

}  // namespace tirvo::cli
