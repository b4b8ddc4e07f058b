/*
 * Wraps greedily: words join the current line while the measured width allows, and finished lines
 * go straight into the result shared with the caller. Each paragraph gets a fresh builder, whose
 * last line stays in it until `wrapText` pushes it.
 */
#include "engine/render/WrapText.h"

#include <sstream>

#include "engine/render/FontLibrary.h"

namespace zorvath::engine {

namespace {

// The length of the UTF-8 sequence that starts with this byte (1 for a stray continuation byte).
std::size_t sequenceLength(unsigned char lead) {
    // Tested from the highest lead byte down, so 0xe2 fails the first test and gives 3.
    if (lead >= 0xf0) return 4;
    if (lead >= 0xe0) return 3;
    if (lead >= 0xc0) return 2;
    return 1;
}

struct LineBuilder {
    FontLibrary& fonts;
    const std::string& font;
    double size;
    double maxWidth;
    std::vector<std::string>& lines;
    std::string line;

    bool fits(const std::string& s) const { return fonts.measure(s, font, size).x <= maxWidth; }

    void addWord(const std::string& word) {
        const std::string joined = line.empty() ? word : line + " " + word;
        if (fits(joined)) {
            line = joined;
            return;
        }
        if (!line.empty()) lines.push_back(line);
        line.clear();
        // A word wider than a line is cut where it no longer fits, whole characters only.
        for (std::size_t i = 0; i < word.size();) {
            // A sequence cut short by the word's end takes only the bytes left: 0xe2 as the last
            // byte gives 1, not 3.
            const std::size_t n = std::min(sequenceLength(static_cast<unsigned char>(word[i])), word.size() - i);
            const std::string next = line + word.substr(i, n);
            // A line's first character is taken even when it alone is too wide, so no empty line
            // is pushed here.
            if (!line.empty() && !fits(next)) {
                lines.push_back(line);
                line = word.substr(i, n);
            } else {
                line = next;
            }
            i += n;
        }
    }
};

}  // namespace

std::vector<std::string> wrapText(FontLibrary& fonts, const std::string& text, const std::string& font, double size,
                                  double maxWidth) {
    std::vector<std::string> lines;
    std::istringstream paragraphs(text);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph)) {
        LineBuilder builder{fonts, font, size, maxWidth, lines, {}};
        std::istringstream words(paragraph);
        std::string word;
        while (words >> word) builder.addWord(word);
        // Pushed even when empty, which keeps blank lines of the text; an empty text gives no
        // lines.
        lines.push_back(builder.line);
    }
    return lines;
}

}  // namespace zorvath::engine
