// What browsers, chats and terminals hand over for a level link, turned back into the link itself.
#pragma once

#include <string>
#include <string_view>

namespace tirvo {

// True when text starts with the link scheme "tirvo:" in any case.
bool HasLinkScheme(std::string_view text);

// A text with the link scheme in any case gets the prefix in lower case, "%3D" and "%2B" (any
// case of hex) back as "=" and "+", and loses the one "/" a browser adds after a code (a code is
// Base64, a multiple of four characters, so such a slash is the fifth of a group). Every other
// text, and everything else in a link, is handed on untouched: the readers' checks judge it.
std::string NormaliseIncomingLink(std::string_view text);

}  // namespace tirvo
