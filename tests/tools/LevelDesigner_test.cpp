// The built-in level table is the level designer's output: remade from tools/levels/ it is the same, byte for byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace tirvo {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The designer writes into a repository of its own: a copy of the level files in a temporary
// folder, so the source tree is never touched.
TEST(LevelDesigner, RemakesTheBuiltinLevelTableByteForByte) {
  const fs::path source = TIRVO_SOURCE_DIR;
  const fs::path repo = fs::temp_directory_path() / ("tirvo-designer-" + std::to_string(std::random_device{}()));
  fs::create_directories(repo / "tools");
  fs::copy(source / "tools" / "levels", repo / "tools" / "levels", fs::copy_options::recursive);
  const std::string command = std::string("'") + TIRVO_LEVEL_DESIGNER + "' --repo '" + repo.string() + "' > '" +
                              (repo / "out.txt").string() + "' 2>&1";
  const int status = std::system(command.c_str());
  const std::string made = Slurp(repo / "src" / "engine" / "BuiltinLevelTable.cpp");
  const std::string output = Slurp(repo / "out.txt");
  std::error_code ec;
  fs::remove_all(repo, ec);
  ASSERT_EQ(status, 0) << output;
  const std::string kept = Slurp(source / "src" / "engine" / "BuiltinLevelTable.cpp");
  ASSERT_FALSE(kept.empty());
  EXPECT_TRUE(made == kept) << "src/engine/BuiltinLevelTable.cpp is not what tools/levels/ makes: run "
                               "level_designer and commit the table with the level files";
}

}  // namespace
}  // namespace tirvo
