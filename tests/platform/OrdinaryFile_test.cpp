// Files named from outside are read only when ordinary and small enough; arguments print on one line.
#include "platform/OrdinaryFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace tirvo {
namespace {

namespace fs = std::filesystem;

// Sets up a folder holding a small file, a 2000-byte file and a FIFO, then asks the platform's
// checks which paths may be read or written and why the others are refused. SetUp makes the folder
// afresh for each test of the fixture and TearDown removes it with its contents. The Printable
// test needs no files and runs without the fixture.
class OrdinaryFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folder, where
    // mkfifo would fail on a name that already exists.
    m_Dir = fs::temp_directory_path() / ("tirvo-files-" + std::to_string(getpid()));
    fs::create_directories(m_Dir);
    // Each temporary stream closes at the end of its statement, so the bytes are on file before a
    // test reads them.
    std::ofstream(m_Dir / "small") << "0.5\n0.25\n";
    std::ofstream(m_Dir / "large") << std::string(2000, '7');
    ASSERT_EQ(mkfifo((m_Dir / "fifo").c_str(), 0600), 0);
  }
  void TearDown() override { fs::remove_all(m_Dir); }
  std::string At(const char* name) const { return (m_Dir / name).string(); }
  fs::path m_Dir;
};

TEST_F(OrdinaryFile, ReadsOnlyOrdinaryFilesWithinTheBound) {
  std::string error;
  EXPECT_EQ(ReadOrdinaryFile(At("small"), 100, error), "0.5\n0.25\n");
  // The bound is inclusive: 2000 bytes pass a limit of 2000, and the same file is refused below at
  // 1999.
  EXPECT_EQ(ReadOrdinaryFile(At("large"), 2000, error)->size(), 2000u);
  struct Case {
    std::string path;
    std::string reason;
  } cases[] = {
      {At("large"), "is larger than 1999 bytes"},
      {At("fifo"), "is a FIFO, not a file"},  // opening it would wait for a writer forever
      {"/dev/zero", "is a device, not a file"},  // reading it would never end
      {m_Dir.string(), "is a folder, not a file"},
      {At("missing"), "cannot read"},
  };
  for (const Case& c : cases) {
    // Cleared so that a reason left from the previous case cannot satisfy the search.
    error.clear();
    EXPECT_FALSE(ReadOrdinaryFile(c.path, 1999, error)) << c.path;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST_F(OrdinaryFile, WritesOnlyToOrdinaryOrMissingFiles) {
  std::string error;
  EXPECT_TRUE(WritableAsOrdinaryFile(At("small"), error));
  EXPECT_TRUE(WritableAsOrdinaryFile(At("new.png"), error));
  for (const std::string& path : {At("fifo"), std::string("/dev/null"), m_Dir.string()}) {
    EXPECT_FALSE(WritableAsOrdinaryFile(path, error)) << path;
    EXPECT_NE(error.find("not a file to write"), std::string::npos) << error;
  }
}

TEST(Printable, ControlCharactersAreEscapedAndLongArgumentsCut) {
  // The C1 literal is split in two because a hex escape takes every hex digit that follows, and
  // the 2 would join it.
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"plain-name.png", "plain-name.png"},
      {"two\nlines", "two\\x0alines"},
      {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
      {"back\\slash", "back\\\\slash"},
      {"caf\xc3\xa9", "caf\xc3\xa9"},              // UTF-8 stays as it is
      {"c1 \xc2\x9b" "2J", "c1 \\u009b2J"},          // the C1 control sequence introducer
      {"bad \xff byte", "bad ? byte"},
      {std::string(250, 'a'), std::string(200, 'a') + "..."},
  };
  for (const auto& c : cases) EXPECT_EQ(Printable(c.in), c.out);
}

}  // namespace
}  // namespace tirvo
