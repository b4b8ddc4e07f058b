#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/scene/Geometry.h"

typedef struct _TTF_Font TTF_Font;

namespace zorvath::engine {

// Fonts by name ("GROBOLD" is the file "GROBOLD.ttf" in the assets folder) and point size.
class FontLibrary {
public:
    explicit FontLibrary(std::string assetsDir);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // nullptr when the font file is missing (reported once, naming the file).
    TTF_Font* font(const std::string& name, int pointSize);
    // Width and height of one line of text in the units of `size`.
    Point measure(const std::string& text, const std::string& font, double size);
    // Height of a line in the units of `size`.
    double lineHeight(const std::string& font, double size);
    const std::set<std::string>& missing() const { return missing_; }

private:
    std::string assetsDir_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::set<std::string> missing_;
};

}  // namespace zorvath::engine
