// Files named from outside (tool arguments, screenshots): only ordinary files, read with a bound.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tirvo {

// The whole text of the ordinary file at path when it holds at most maxBytes; otherwise none and
// a one-line reason. A FIFO, a device or a folder is refused before it is opened (it could block
// or never end).
std::optional<std::string> ReadOrdinaryFile(const std::string& path, size_t maxBytes, std::string& error);

// Whether path may be written as an ordinary file: one that is missing or ordinary. A FIFO, a
// device, a folder or a socket is refused with a one-line reason before anything opens it.
bool WritableAsOrdinaryFile(const std::string& path, std::string& error);

// An argument as a one-line message shows it: control characters as \xNN (\u00NN for the C1
// ones), backslashes doubled, bytes that are no UTF-8 as '?', cut to 200 characters.
std::string Printable(std::string_view argument);

}  // namespace tirvo
