/*
 * Checks the text-to-number readers on accepted forms and on text that must give no value at all.
 */
#include "level/NumberText.h"

#include <gtest/gtest.h>

#include <optional>

namespace zorvath {
namespace {

// Surrounding white space is accepted, but the rest must be one decimal number: "1x" and "1 2" are
// refused whole rather than read as 1, and "1e999" is too large for a double.
TEST(NumberText, ReadsDecimalNumbersOnly) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"12", 12},         {"-5.5", -5.5},   {"+7", 7},       {" 3 ", 3},         {"\n4\t", 4},
        {"1e2", 100},       {"2.5E-1", 0.25}, {".5", 0.5},     {"5.", 5},          {"-0", 0},
        {"", std::nullopt}, {" ", std::nullopt}, {"abc", std::nullopt}, {"1x", std::nullopt},
        {"1 2", std::nullopt}, {"+-1", std::nullopt}, {"--1", std::nullopt}, {"0x10", std::nullopt},
        {"inf", std::nullopt}, {"-nan", std::nullopt}, {"1e999", std::nullopt}, {"1e", std::nullopt},
        {".", std::nullopt}, {"-", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(readNumber(c.text), c.value) << '"' << c.text << '"';
}

// The value decides, not the spelling: "3e1" is 30, while 3000000000 is whole but above
// 2147483647.
TEST(NumberText, WholeNumbersFitAnInt) {
    EXPECT_EQ(readWholeNumber("12"), 12);
    EXPECT_EQ(readWholeNumber("-1"), -1);
    EXPECT_EQ(readWholeNumber("3e1"), 30);
    EXPECT_EQ(readWholeNumber("2.5"), std::nullopt);
    EXPECT_EQ(readWholeNumber("3000000000"), std::nullopt);
    EXPECT_EQ(readWholeNumber("many"), std::nullopt);
}

}  // namespace
}  // namespace zorvath
