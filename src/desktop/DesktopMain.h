// The whole desktop program behind main(): command line, level loading, the window.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tirvo::desktop {

// args are argv[1..]. Returns the process exit code.
int RunTirvo(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tirvo::desktop
