// Runs a level tool in-process and keeps what it printed.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/LevelTool.h"

namespace tirvo::cli {

struct ToolRun {
  int code;
  std::string out;
  std::string err;
};

inline ToolRun RunTool(LevelCommand command, const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = command(args, out, err);
  return {code, out.str(), err.str()};
}

// The contract for bad input: nothing on stdout, one line on stderr, exit 2.
inline void ExpectOneLineRefusal(const ToolRun& run) {
  EXPECT_EQ(run.code, 2) << run.out;
  EXPECT_EQ(run.out, "");
  ASSERT_FALSE(run.err.empty());
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

}  // namespace tirvo::cli
