// The hand-off message: what a second process may send the running game, and nothing more.
#include "desktop/LinkHandoff.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tirvo::desktop {
namespace {

// Sends one message through encode and decode, then gives both directions input they must refuse.
// The encoder answers bad links with an empty optional; the decoder does the same for bad bytes
// and also fills the caller's reason string.
TEST(HandoffMessage, RoundTripsAndRefusesAnythingElse) {
  const HandoffMessage m{"tirvo://QUI=", "launcher-1_TIME42", "tok"};
  const std::optional<std::string> bytes = EncodeHandoffMessage(m);
  ASSERT_TRUE(bytes);
  std::string why;
  EXPECT_EQ(DecodeHandoffMessage(*bytes, why), m);
  EXPECT_EQ(DecodeHandoffMessage(*EncodeHandoffMessage({}), why), HandoffMessage{});

  EXPECT_FALSE(EncodeHandoffMessage({"tirvo://a\nb", "", ""}));
  EXPECT_FALSE(EncodeHandoffMessage({std::string("tirvo://a\0b", 11), "", ""}));
  EXPECT_FALSE(EncodeHandoffMessage({"tirvo://" + std::string(HANDOFF_MESSAGE_MAX, 'a'), "", ""}));

  const std::string good = *bytes;
  for (const std::string& bad : {std::string(), std::string("tirvo-handoff 2\nlink=x\nstartup-id=\nactivation-token=\n"),
                                 good.substr(0, good.size() - 1), good + "more\n", good + good,
                                 std::string("tirvo-handoff 1\nstartup-id=\nlink=x\nactivation-token=\n"),
                                 std::string("tirvo-handoff 1\r\nlink=x\nstartup-id=\nactivation-token=\n"),
                                 good + std::string(1, '\0'),
                                 good + std::string(HANDOFF_MESSAGE_MAX, 'x')}) {
    // Cleared on each pass, so a reason left by the previous bad input cannot satisfy the check
    // below.
    why.clear();
    EXPECT_FALSE(DecodeHandoffMessage(bad, why)) << bad;
    EXPECT_FALSE(why.empty()) << bad;
  }
}

}  // namespace
}  // namespace tirvo::desktop
