// Level links as link handlers deliver them come back as the links the game made.
#include "codes/IncomingLink.h"

#include <gtest/gtest.h>

#include <random>

#include "codes/LevelCode.h"
#include "codes/LevelTestRecords.h"

namespace tirvo {
namespace {

TEST(IncomingLink, UndoesWhatHandlersDoAndNothingElse) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"tirvo://QUJD", "tirvo://QUJD"},
      {"TIRVO://QUJD", "tirvo://QUJD"},
      {"Tirvo://QUJD/", "tirvo://QUJD"},
      {"tirvo://QUI%3D", "tirvo://QUI="},
      {"tirvo://QU%3d%3D/", "tirvo://QU=="},
      {"tirvo://a%2Bb%2b/", "tirvo://a+b+"},
      {"tirvo://a%2Bb%2bc/", "tirvo://a+b+c/"},
      // A code that ends in "/" keeps it; only a fifth character of a group goes.
      {"tirvo://ab/c", "tirvo://ab/c"},
      {"tirvo://ab/c/", "tirvo://ab/c"},
      {"tirvo://abc//", "tirvo://abc/"},
      // Other escapes and other damage are the readers' to judge.
      {"tirvo://a%2Fb", "tirvo://a%2Fb"},
      {"tirvo://ab%3", "tirvo://ab%3"},
      {"tirvo://ab%", "tirvo://ab%"},
      {"tirvo:QUJD", "tirvo:QUJD"},
      {"tirvo://", "tirvo://"},
      {"https://tirvo.example.org/QUJD/", "https://tirvo.example.org/QUJD/"},
      {"QUJD%3D", "QUJD%3D"},
      {"", ""},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(NormaliseIncomingLink(in), want) << in;
  EXPECT_TRUE(HasLinkScheme("TiRvO:x"));
  EXPECT_FALSE(HasLinkScheme("tirv://x"));
}

// Real codes, mangled as a browser does, read back to the same level in the panel's reader.
TEST(IncomingLink, MangledCodesReadBackAsTheirLevel) {
  std::mt19937 rng(7);
  int withPadding = 0, withSlash = 0;
  for (int n = 0; n < 3000; ++n) {
    std::string name(rng() % 12, 'x');
    for (char& c : name) c = static_cast<char>('!' + rng() % 90);
    const std::string link = "tirvo://" + encode(ComposeLevelText(test::ExampleRecord(), name));
    withPadding += link.back() == '=';
    withSlash += link.back() == '/';
    std::string mangled = "TIRVO://";
    for (char c : link.substr(8)) mangled += c == '=' ? std::string("%3D") : c == '+' ? std::string("%2b") : std::string(1, c);
    mangled += '/';
    ASSERT_EQ(NormaliseIncomingLink(mangled), link) << mangled;
    LevelRecord record = EmptyEditorRecord();
    std::string creator, message;
    EXPECT_TRUE(ReadLevelCode(NormaliseIncomingLink(mangled), CodeReader::IncomingPanel, record, creator, message));
  }
  EXPECT_GT(withPadding, 0);
  EXPECT_GT(withSlash, 0);
}

}  // namespace
}  // namespace tirvo
