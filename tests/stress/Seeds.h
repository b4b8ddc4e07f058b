#pragma once

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace zorvath::testing {

// The seeds a stress run covers: ZORVATH_SEEDS as "FIRST-LAST" (or one number), 1 to `fallbackLast` when unset.
inline auto SeedsFromEnvironment(int fallbackLast) {
    int first = 1, last = fallbackLast;
    if (const char* text = std::getenv("ZORVATH_SEEDS"); text && *text) {
        const std::string range = text;
        const auto dash = range.find('-');
        first = std::atoi(range.substr(0, dash).c_str());
        last = dash == std::string::npos ? first : std::atoi(range.substr(dash + 1).c_str());
    }
    return ::testing::Range(first, last + 1);
}

}  // namespace zorvath::testing
