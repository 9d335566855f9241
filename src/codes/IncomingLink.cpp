// Undoes what link handlers do to a level link on its way in; the code itself is never judged here.
#include "codes/IncomingLink.h"

#include <cctype>

#include "platform/Config.h"

namespace tirvo {
namespace {

// Recognises a level link whatever the case of its prefix and rewrites it with the configured
// prefix and a cleaned code. SCHEME is that prefix cut after its colon, so HasLinkScheme asks for
// less than NormaliseIncomingLink, which needs the whole prefix and otherwise returns the text
// unchanged.
constexpr std::string_view SCHEME = config::LINK_PREFIX.substr(0, config::LINK_PREFIX.find(':') + 1);

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

}  // namespace

bool HasLinkScheme(std::string_view text) { return StartsWithNoCase(text, SCHEME); }

std::string NormaliseIncomingLink(std::string_view text) {
  if (!StartsWithNoCase(text, config::LINK_PREFIX)) return std::string(text);
  std::string code;
  const std::string_view rest = text.substr(config::LINK_PREFIX.size());
  code.reserve(rest.size());
  for (size_t i = 0; i < rest.size(); ++i) {
    // Both hex digits must lie inside the text, so a cut-off escape at the end is copied as it
    // stands, as are escapes other than these two.
    if (rest[i] == '%' && i + 2 < rest.size()) {
      const std::string_view hex = rest.substr(i + 1, 2);
      if (StartsWithNoCase(hex, "3d")) {
        code += '=';
        i += 2;
        continue;
      }
      if (StartsWithNoCase(hex, "2b")) {
        code += '+';
        i += 2;
        continue;
      }
    }
    code += rest[i];
  }
  // Runs after unescaping, because "%3D" would count as three characters instead of one. "TWFu/"
  // has five and loses its slash; "TWF/" has four and keeps it. A remainder of 1 also means the
  // code is not empty, so back() is valid.
  if (code.size() % 4 == 1 && code.back() == '/') code.pop_back();
  return std::string(config::LINK_PREFIX) + code;
}

}  // namespace tirvo
