// Fuzzes the reader of what a second process sends the running game, and the link clean-up after it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "codes/IncomingLink.h"
#include "desktop/LinkHandoff.h"

using namespace tirvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::string why;
  const auto message = desktop::DecodeHandoffMessage(input, why);
  // The form is strict: what reads writes back byte for byte, and a refusal always says why.
  if (message) {
    const auto again = desktop::EncodeHandoffMessage(*message);
    if (!again || *again != input) __builtin_trap();
  } else if (why.empty()) {
    __builtin_trap();
  }
  // Cleaning a link up twice changes nothing more than once.
  const std::string link = NormaliseIncomingLink(message ? message->link : input);
  if (NormaliseIncomingLink(link) != link) __builtin_trap();
  return 0;
}
