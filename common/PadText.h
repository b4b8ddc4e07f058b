#pragma once

#include <string>

namespace zorvath {

// The decimal text of value, filled on the left to `width` characters; longer texts come back unchanged.
std::string padzero(long long value, int width);
std::string padspace(long long value, int width);

}  // namespace zorvath
