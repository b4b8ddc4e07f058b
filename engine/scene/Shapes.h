/*
 * Declares the drawable leaf objects that hang under groups in the scene. Each is made by a static
 * create(), which returns a shared pointer, and is then adjusted through its public fields or
 * setters. The scene uses them through the DisplayObject interface: localBounds() and hitsLocal()
 * answer in local units, and draw() receives the finished transform and opacity.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/scene/DisplayObject.h"

namespace zorvath::engine {

class FontLibrary;

// Filled shapes share fill and stroke.
class Shape : public DisplayObject {
public:
    Color fillColor{255, 255, 255, 255};
    Color strokeColor{0, 0, 0, 255};
    // Zero means no outline, so a new shape shows only its fill.
    double strokeWidth = 0;

    // Components outside 0 to 255 are clamped, and leaving out the alpha makes the colour opaque.
    void setFillColor(int r, int g, int b, int a = 255);
    void setStrokeColor(int r, int g, int b, int a = 255);

protected:
    // `closed` holds the corners in order without repeating the first; the closing segment is
    // added here.
    void drawOutline(Painter& painter, const Affine& toScreen, double opacity, const Point* closed,
                     std::size_t count) const;
};

// A rectangle centred on its origin, optionally with rounded corners.
class Rect : public Shape {
public:
    static std::shared_ptr<Rect> create(double width, double height, double cornerRadius = 0);
    // create() limits the radius to half the shorter side. Code that changes these fields later
    // must keep to that limit itself.
    double width = 0, height = 0, cornerRadius = 0;

    const char* kind() const override { return cornerRadius > 0 ? "roundedRect" : "rect"; }
    Bounds localBounds() const override;
    // The whole box takes hits, including the small areas outside rounded corners.
    bool hitsLocal(Point p) const override { return localBounds().contains(p); }
    void draw(Painter& painter, const Affine& toScreen, double opacity) const override;

private:
    // Private so that objects come from create(): removeSelf() calls shared_from_this(), which
    // needs a shared pointer to own the object.
    Rect() = default;
};

// A circle centred on its origin, drawn as a polygon but hit-tested exactly.
class Circle : public Shape {
public:
    static std::shared_ptr<Circle> create(double radius);
    double radius = 0;

    const char* kind() const override { return "circle"; }
    Bounds localBounds() const override { return {-radius, -radius, radius, radius}; }
    // Compares squares, which avoids a root; the edge counts, so (3, 4) hits a circle of radius 5.
    bool hitsLocal(Point p) const override { return p.x * p.x + p.y * p.y <= radius * radius; }
    void draw(Painter& painter, const Affine& toScreen, double opacity) const override;

private:
    Circle() = default;
};

// An open polyline in local coordinates.
class Line : public DisplayObject {
public:
    static std::shared_ptr<Line> create(std::vector<Point> points, double width = 1);
    std::vector<Point> points;
    // In local units, so the line grows thicker as the object is scaled up. There is no
    // hitsLocal() here, so hit tests pass through lines.
    double width = 1;
    Color color{255, 255, 255, 255};

    void setColor(int r, int g, int b, int a = 255);
    const char* kind() const override { return "line"; }
    Bounds localBounds() const override;
    void draw(Painter& painter, const Affine& toScreen, double opacity) const override;

private:
    Line() = default;
};

// A picture file from the assets folder shown at a given size, centred on its origin.
class Image : public DisplayObject {
public:
    static std::shared_ptr<Image> create(std::string file, double width, double height);
    std::string file;
    double width = 0, height = 0;

    const char* kind() const override { return "image"; }
    Bounds localBounds() const override { return {-width / 2, -height / 2, width / 2, height / 2}; }
    bool hitsLocal(Point p) const override { return localBounds().contains(p); }
    void draw(Painter& painter, const Affine& toScreen, double opacity) const override;

protected:
    Image() = default;
};

// One line of text centred on its origin. Its size comes from the font's metrics.
class Text : public DisplayObject {
public:
    static std::shared_ptr<Text> create(FontLibrary& fonts, std::string text, std::string font, double size);
    const std::string& text() const { return text_; }
    void setText(std::string text);
    // The font size, measured again at once.
    void setSize(double size);
    // The colour may be changed freely, but the font and size also decide the measured box, which
    // is only refreshed by setText() and setSize().
    TextStyle style;
    void setTextColor(int r, int g, int b, int a = 255);
    double width() const { return width_; }
    double height() const { return height_; }

    const char* kind() const override { return "text"; }
    Bounds localBounds() const override { return {-width_ / 2, -height_ / 2, width_ / 2, height_ / 2}; }
    bool hitsLocal(Point p) const override { return localBounds().contains(p); }
    void draw(Painter& painter, const Affine& toScreen, double opacity) const override;

private:
    explicit Text(FontLibrary& fonts) : fonts_(fonts) {}
    void measure();
    // Held by reference, so the library must outlive every text made with it.
    FontLibrary& fonts_;
    std::string text_;
    // Cached result of the last measure().
    double width_ = 0, height_ = 0;
};

}  // namespace zorvath::engine
