/*
 * Turns typed text into a double or an int, or into nothing when it is not wholly a number.
 * readNumber trims the text, vets its first characters and leaves the conversion to from_chars.
 * readWholeNumber takes that double and adds the tests for wholeness and range.
 */
#include "level/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace zorvath {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}
}  // namespace

std::optional<double> readNumber(std::string_view text) {
    text = trimmed(text);
    // from_chars takes no '+', so drop it here; it would also read "inf" and "nan", so the
    // mantissa must start with a digit or a point.
    std::string_view body = (!text.empty() && text.front() == '+') ? text.substr(1) : text;
    // A minus is stepped over only when no plus was dropped, so "+-5" keeps "-5" as its mantissa
    // and is refused.
    std::string_view mantissa = (!body.empty() && body.front() == '-' && text.front() != '+')
                                    ? body.substr(1)
                                    : body;
    if (mantissa.empty() || !(isDigit(mantissa.front()) || mantissa.front() == '.')) return std::nullopt;

    double value = 0;
    auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value,
                                     std::chars_format::general);
    if (ec != std::errc() || end != body.data() + body.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> readWholeNumber(std::string_view text) {
    std::optional<double> value = readNumber(text);
    // Tested on the double, so "1e3" passes as 1000. The range must hold before the cast, which is
    // undefined outside int.
    if (!value || *value != std::floor(*value) || *value < std::numeric_limits<int>::min() ||
        *value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

}  // namespace zorvath
