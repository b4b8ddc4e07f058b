/*
 * Checks how wrapText splits a string into lines, with a font from the test assets. The tight
 * limits are measured with the same font and size that the wrapping gets, so the expected breaks
 * don't depend on exact glyph widths. The wide limit of 1000 leaves line breaks in the text as the
 * only reason to split.
 */
#include "engine/render/WrapText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/FontLibrary.h"

namespace zorvath::engine {
namespace {

using ::testing::ElementsAre;

constexpr const char* kFont = "GROBOLD";
constexpr double kSize = 20;

class WrapText : public ::testing::Test {
protected:
    double width(const std::string& s) { return fonts.measure(s, kFont, kSize).x; }
    std::vector<std::string> wrap(const std::string& s, double maxWidth) {
        return wrapText(fonts, s, kFont, kSize, maxWidth);
    }
    FontLibrary fonts{ZORVATH_TEST_ASSETS_DIR};
};

TEST_F(WrapText, BreaksBetweenWordsAtLineBreaksAndKeepsWhatFits) {
    const double twoWords = width("Are you");
    EXPECT_THAT(wrap("Are you sure", twoWords), ElementsAre("Are you", "sure"));
    // One unit too narrow for "Are you", so "you" moves down.
    EXPECT_THAT(wrap("Are you sure", twoWords - 1), ElementsAre("Are", "you", "sure"));
    EXPECT_THAT(wrap("Are   you\nsure", 1000), ElementsAre("Are you", "sure"));
    // An empty line between two breaks is kept, yet empty text gives no lines at all.
    EXPECT_THAT(wrap("one\n\ntwo", 1000), ElementsAre("one", "", "two"));
    EXPECT_THAT(wrap("", 1000), ElementsAre());
}

// A link has no spaces: it is cut where it no longer fits, never inside a character of several bytes.
TEST_F(WrapText, CutsAWordWiderThanALine) {
    const std::string link = "https://example.org/zorvath/é/" + std::string(40, 'x');
    const double room = width("https://example.org/");
    const std::vector<std::string> lines = wrap("Visit " + link, room);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Visit");
    std::string joined;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_LE(width(lines[i]), room) << lines[i];
        // In UTF-8 a byte whose top bits are 10 continues a character.
        EXPECT_NE(static_cast<unsigned char>(lines[i][0]) & 0xc0, 0x80) << "a line starts inside a character";
        joined += lines[i];
    }
    EXPECT_EQ(joined, link);
}

}  // namespace
}  // namespace zorvath::engine
