#pragma once

#include <optional>
#include <string_view>

namespace zorvath {

// A decimal number as level authors write it: optional sign, digits, optional fraction and
// exponent, blanks around it allowed. Anything else, including inf, nan, hex and numbers too
// large for a double, is no number.
std::optional<double> readNumber(std::string_view text);

// A number that must be whole and fit an int (piece counts, split counts).
std::optional<int> readWholeNumber(std::string_view text);

}  // namespace zorvath
