#pragma once

#include <cstddef>
#include <string>

#include "engine/scene/Geometry.h"

namespace zorvath::engine {

struct TextStyle {
    std::string font;
    double size = 0;
    Color color;
    // A band of `outlineColor` this wide (content units) around every letter; none at 0. It lies outside
    // the text's measured box.
    double outline = 0;
    Color outlineColor{0, 0, 0, 255};
};

// What display objects draw with. Every point is in output pixels; `alpha` multiplies the colour's alpha.
class Painter {
public:
    virtual ~Painter() = default;
    // The output's pixel area: what lies outside it is never seen.
    virtual Bounds output() const = 0;
    // A convex polygon, filled.
    virtual void fillConvex(const Point* points, std::size_t count, Color color, double alpha) = 0;
    // An axis-aligned rectangle, filled.
    virtual void fillRect(const Bounds& rect, Color color, double alpha) = 0;
    // The whole picture, or the `source` pixel rectangle of it, mapped onto the quad (corners clockwise from
    // the top left of the source).
    virtual void drawImage(const std::string& file, const Point (&quad)[4], double alpha) = 0;
    virtual void drawImageRegion(const std::string& file, const Bounds& source, const Point (&quad)[4],
                                 double alpha) = 0;
    virtual void drawText(const std::string& text, const TextStyle& style, const Point (&quad)[4],
                          double alpha) = 0;
};

}  // namespace zorvath::engine
