/*
 * Builds and draws the visible leaves of the scene: rectangles, circles, polylines, pictures and
 * text. Geometry is laid out in local units around the origin, mapped to the screen by the
 * transform passed to draw(), and handed to the painter as convex polygons or quads. Fills are
 * painted before strokes, so an outline lies over its own fill. Text also keeps a measured size,
 * which is refreshed when its string or size is set through its methods.
 */
#include "engine/scene/Shapes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/FontLibrary.h"

namespace zorvath::engine {

namespace {

// Clamped before the cast, which would otherwise wrap: 300 gives 255 here, not 44, and -5 gives 0.
std::uint8_t channel(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

Color makeColor(int r, int g, int b, int a) { return {channel(r), channel(g), channel(b), channel(a)}; }

// Corners run top left, top right, bottom right, bottom left in local space; a rotation or a
// negative scale carries over because each corner is mapped by itself.
void quadOf(const Affine& t, double w, double h, Point (&quad)[4]) {
    quad[0] = t.apply({-w / 2, -h / 2});
    quad[1] = t.apply({w / 2, -h / 2});
    quad[2] = t.apply({w / 2, h / 2});
    quad[3] = t.apply({-w / 2, h / 2});
}

// A thick segment as a quad in screen space: the width is in local units, scaled like the object.
void strokeSegment(Painter& painter, const Affine& t, Point p, Point q, double width, Color c, double alpha) {
    const double dx = q.x - p.x, dy = q.y - p.y;
    const double len = std::hypot(dx, dy);
    // A zero length would divide by zero below, so repeated points simply draw nothing.
    if (len <= 0 || width <= 0) return;
    // The normal, half the width long. From (0, 0) to (10, 0) with width 4 it is (0, 2), so the
    // quad spans y from -2 to 2.
    const double nx = -dy / len * width / 2, ny = dx / len * width / 2;
    const Point quad[4] = {t.apply({p.x + nx, p.y + ny}), t.apply({q.x + nx, q.y + ny}),
                           t.apply({q.x - nx, q.y - ny}), t.apply({p.x - nx, p.y - ny})};
    painter.fillConvex(quad, 4, c, alpha);
}

// The outline of a shape, on the stack: drawing allocates nothing.
struct Outline {
    static constexpr std::size_t kMaxPoints = 64;
    std::array<Point, kMaxPoints> points;
    std::size_t count = 0;
    // The caller must keep within kMaxPoints: the rectangle's count is fixed at compile time and
    // the circle clamps its own.
    void add(Point p) { points[count++] = p; }
};

void fillMapped(Painter& painter, const Affine& t, const Outline& outline, Color c, double alpha) {
    // Mapped into a second outline because the caller still needs the local points for the stroke.
    Outline mapped;
    for (std::size_t i = 0; i < outline.count; ++i) mapped.add(t.apply(outline.points[i]));
    painter.fillConvex(mapped.points.data(), mapped.count, c, alpha);
}

// A rounded corner is drawn as this many segments.
constexpr int kCornerSteps = 6;
// Each corner adds both ends of its arc, so 6 steps make 7 points and four corners make 28.
static_assert(4 * (kCornerSteps + 1) <= Outline::kMaxPoints);

Outline rectOutline(double width, double height, double cornerRadius) {
    const double w = width / 2, h = height / 2;
    Outline pts;
    if (cornerRadius <= 0) {
        for (Point p : {Point{-w, -h}, Point{w, -h}, Point{w, h}, Point{-w, h}}) pts.add(p);
        return pts;
    }
    // Centres of the corner arcs: top right, bottom right, bottom left, top left. The order must
    // match the start angles below so that the outline runs round once without crossing itself.
    const Point centres[4] = {{w - cornerRadius, -h + cornerRadius},
                              {w - cornerRadius, h - cornerRadius},
                              {-w + cornerRadius, h - cornerRadius},
                              {-w + cornerRadius, -h + cornerRadius}};
    for (int corner = 0; corner < 4; ++corner) {
        // Angles grow clockwise on a y-down screen, and -90 degrees points up. For a 100 by 40 box
        // with radius 10, the first arc goes from (40, -20) to (50, -10), and the next starts at
        // (50, 10).
        const double start = -M_PI / 2 + corner * M_PI / 2;
        for (int i = 0; i <= kCornerSteps; ++i) {
            const double a = start + (M_PI / 2) * i / kCornerSteps;
            pts.add({centres[corner].x + cornerRadius * std::cos(a), centres[corner].y + cornerRadius * std::sin(a)});
        }
    }
    return pts;
}

}  // namespace

void Shape::setFillColor(int r, int g, int b, int a) { fillColor = makeColor(r, g, b, a); }
void Shape::setStrokeColor(int r, int g, int b, int a) { strokeColor = makeColor(r, g, b, a); }

void Shape::drawOutline(Painter& painter, const Affine& toScreen, double opacity, const Point* closed,
                        std::size_t count) const {
    if (strokeWidth <= 0 || strokeColor.a == 0) return;
    for (size_t i = 0; i < count; ++i) {
        // The modulo joins the last point to the first: with 4 points, segment 3 runs from point 3
        // back to point 0.
        strokeSegment(painter, toScreen, closed[i], closed[(i + 1) % count], strokeWidth, strokeColor, opacity);
    }
}

std::shared_ptr<Rect> Rect::create(double width, double height, double cornerRadius) {
    auto r = std::shared_ptr<Rect>(new Rect());
    r->width = width;
    r->height = height;
    // At most half the shorter side, so that opposite arcs cannot overlap: a 100 by 40 box asked
    // for 30 gets 20. Negative radii become 0, which means square corners.
    r->cornerRadius = std::max(0.0, std::min(cornerRadius, std::min(width, height) / 2));
    return r;
}

Bounds Rect::localBounds() const { return {-width / 2, -height / 2, width / 2, height / 2}; }

void Rect::draw(Painter& painter, const Affine& toScreen, double opacity) const {
    const Outline pts = rectOutline(width, height, cornerRadius);
    if (fillColor.a > 0) fillMapped(painter, toScreen, pts, fillColor, opacity);
    drawOutline(painter, toScreen, opacity, pts.points.data(), pts.count);
}

std::shared_ptr<Circle> Circle::create(double radius) {
    auto c = std::shared_ptr<Circle>(new Circle());
    c->radius = radius;
    return c;
}

void Circle::draw(Painter& painter, const Affine& toScreen, double opacity) const {
    Outline pts;
    // Larger circles get more points, within 12 to 64: radius 4 gives 12, radius 20 gives 30 and
    // radius 50 stops at 64. The upper limit is what the outline can hold. The count follows the
    // local radius, so scaling the object up does not add points.
    const int steps = std::clamp(static_cast<int>(radius * 1.5), 12, int(Outline::kMaxPoints));
    for (int i = 0; i < steps; ++i) {
        const double a = 2 * M_PI * i / steps;
        pts.add({radius * std::cos(a), radius * std::sin(a)});
    }
    if (fillColor.a > 0) fillMapped(painter, toScreen, pts, fillColor, opacity);
    drawOutline(painter, toScreen, opacity, pts.points.data(), pts.count);
}

std::shared_ptr<Line> Line::create(std::vector<Point> points, double width) {
    auto l = std::shared_ptr<Line>(new Line());
    l->points = std::move(points);
    l->width = width;
    return l;
}

void Line::setColor(int r, int g, int b, int a) { color = makeColor(r, g, b, a); }

Bounds Line::localBounds() const {
    Bounds b;
    // Only the points count, not the stroke width. With no points the box stays empty and adds
    // nothing to a parent's bounds.
    for (const Point& p : points) b.add(p);
    return b;
}

void Line::draw(Painter& painter, const Affine& toScreen, double opacity) const {
    // Starts at the second point, so a line with fewer than two points draws nothing.
    for (size_t i = 1; i < points.size(); ++i) {
        strokeSegment(painter, toScreen, points[i - 1], points[i], width, color, opacity);
    }
}

std::shared_ptr<Image> Image::create(std::string file, double width, double height) {
    auto img = std::shared_ptr<Image>(new Image());
    img->file = std::move(file);
    img->width = width;
    img->height = height;
    return img;
}

void Image::draw(Painter& painter, const Affine& toScreen, double opacity) const {
    Point quad[4];
    // The picture is stretched to width and height whatever its own proportions are.
    quadOf(toScreen, width, height, quad);
    painter.drawImage(file, quad, opacity);
}

std::shared_ptr<Text> Text::create(FontLibrary& fonts, std::string text, std::string font, double size) {
    auto t = std::shared_ptr<Text>(new Text(fonts));
    t->text_ = std::move(text);
    t->style.font = std::move(font);
    t->style.size = size;
    // Measured before anyone can see the object, so its bounds and hit area are valid from the
    // start.
    t->measure();
    return t;
}

void Text::setText(std::string text) {
    text_ = std::move(text);
    measure();
}

void Text::setSize(double size) {
    style.size = size;
    measure();
}

void Text::setTextColor(int r, int g, int b, int a) { style.color = makeColor(r, g, b, a); }

void Text::measure() {
    // The only place that sets the cached size. Bounds, hit tests and drawing all read that size,
    // so a change of string, font or size has to be followed by this call.
    const Point size = fonts_.measure(text_, style.font, style.size);
    width_ = size.x;
    height_ = size.y;
}

void Text::draw(Painter& painter, const Affine& toScreen, double opacity) const {
    if (text_.empty()) return;
    Point quad[4];
    quadOf(toScreen, width_, height_, quad);
    painter.drawText(text_, style, quad, opacity);
}

}  // namespace zorvath::engine
