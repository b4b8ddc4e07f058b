#pragma once

#include <string>
#include <vector>

namespace zorvath::engine {

class FontLibrary;

// Breaks a text into lines no wider than `maxWidth` in the font at `size`: at its line breaks, between
// words, and inside a word (a link) that is wider than a line on its own.
std::vector<std::string> wrapText(FontLibrary& fonts, const std::string& text, const std::string& font, double size,
                                  double maxWidth);

}  // namespace zorvath::engine
