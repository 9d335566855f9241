// `tirvo level generate`: not built yet; the owner of this command replaces this file.
#include <ostream>

#include "cli/LevelTool.h"

namespace tirvo::cli {

int LevelGenerate(const std::vector<std::string>&, std::ostream&, std::ostream& err) {
  err << "tirvo level generate: not available in this build\n";
  return 2;
}

}  // namespace tirvo::cli
