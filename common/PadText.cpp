/*
 * Pads numbers on the left, so 7 at width 3 becomes "007".
 */
#include "common/PadText.h"

namespace zorvath {

namespace {

std::string padded(long long value, int width, char fill) {
    std::string text = std::to_string(value);
    // Comparing before subtracting matters: the unsigned difference would wrap for a text longer
    // than width.
    if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), fill);
    return text;
}

}  // namespace

std::string padzero(long long value, int width) { return padded(value, width, '0'); }
std::string padspace(long long value, int width) { return padded(value, width, ' '); }

}  // namespace zorvath
