// Floating-point numbers as text, read and written the way std::from_chars / std::to_chars do,
// for the standard libraries (the browser's) that lack their floating-point forms.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tirvo {

// The whole of text as a decimal number: an optional '-', digits with an optional point, an
// optional exponent, or inf / infinity / nan. No sign '+', no spaces, no hex. None otherwise.
std::optional<double> ParseDecimal(std::string_view text);

// The shortest decimal text that ParseDecimal reads back to exactly value.
std::string ShortestDecimal(double value);

}  // namespace tirvo
