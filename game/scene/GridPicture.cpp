#include "game/scene/GridPicture.h"

#include <algorithm>
#include <cmath>

#include "game/view/ScreenToWorld.h"

namespace zorvath {

namespace {

// How much of the picture pixel [pixel, pixel + 1) the line centred on `centre` covers: its alpha.
double Coverage(double centre, double width, double pixel) {
    return std::max(0.0, std::min(centre + width / 2, pixel + 1) - std::max(centre - width / 2, pixel));
}

// One grid line across the output, along one axis. `origin` is where the picture's edge lies on the output
// and `scale` the output pixels per picture pixel along the axis across the line; `from` and `to` bound the
// output pixels the picture covers on that axis. Each output pixel gets what the smooth stretch samples
// there: the two nearest picture pixels mixed, colour and alpha apart (white where the line covers a pixel,
// clear black elsewhere).
template <typename FillAcross>
void DrawLine(double centre, double width, double origin, double scale, long from, long to, FillAcross fill) {
    const double first = std::floor(centre - width / 2), last = std::floor(centre + width / 2);
    const long begin = std::max(from, long(std::floor((first - 0.5) * scale + origin - 0.5)));
    const long end = std::min(to, long(std::ceil((last + 1.5) * scale + origin - 0.5)) + 1);
    for (long i = begin; i < end; ++i) {
        const double u = (double(i) + 0.5 - origin) / scale - 0.5;
        const double left = std::floor(u), f = u - left;
        const double a0 = Coverage(centre, width, left), a1 = Coverage(centre, width, left + 1);
        const double alpha = a0 * (1 - f) + a1 * f;
        const double white = (a0 > 0 ? 1 - f : 0) + (a1 > 0 ? f : 0);
        if (alpha > 0) fill(i, alpha, white);
    }
}

double LineWidth(int k) { return k % GRID_BOLD_EVERY == 0 ? GRID_BOLD_LINE_WIDTH : GRID_LINE_WIDTH; }

}  // namespace

std::shared_ptr<GridPicture> GridPicture::create(double width, double height) {
    auto grid = std::shared_ptr<GridPicture>(new GridPicture());
    grid->file = "grid.png";
    grid->width = width;
    grid->height = height;
    return grid;
}

void GridPicture::draw(engine::Painter& painter, const engine::Affine& toScreen, double opacity) const {
    if (toScreen.b != 0 || toScreen.c != 0 || toScreen.a <= 0 || toScreen.d <= 0) {
        Image::draw(painter, toScreen, opacity);
        return;
    }
    const engine::Bounds out = painter.output();
    const engine::Bounds box = toScreen.map(localBounds());
    const long x0 = std::lround(std::max(out.xMin, box.xMin)), x1 = std::lround(std::min(out.xMax, box.xMax));
    const long y0 = std::lround(std::max(out.yMin, box.yMin)), y1 = std::lround(std::min(out.yMax, box.yMax));
    if (x0 >= x1 || y0 >= y1) return;
    auto fill = [&](double left, double top, double right, double bottom, double alpha, double white) {
        const auto grey = static_cast<std::uint8_t>(std::lround(255 * white));
        painter.fillRect({left, top, right, bottom}, {grey, grey, grey, 255}, alpha * opacity);
    };
    // Only the lines whose pixels can reach the output.
    const double margin = GRID_BOLD_LINE_WIDTH + 2;
    auto lines = [&](double origin, double scale, long from, long to, double extent) {
        const int first = std::max(0, int(std::floor(((from - origin) / scale - margin) / gridStep)));
        const int last = std::min(int(extent / gridStep), int(std::ceil(((to - origin) / scale + margin) / gridStep)));
        return std::pair{first, last};
    };
    const auto [firstColumn, lastColumn] = lines(box.xMin, toScreen.a, x0, x1, width);
    for (int k = firstColumn; k <= lastColumn; ++k) {
        DrawLine(k * gridStep, LineWidth(k), box.xMin, toScreen.a, x0, x1, [&](long i, double alpha, double white) {
            fill(double(i), double(y0), double(i + 1), double(y1), alpha, white);
        });
    }
    const auto [firstRow, lastRow] = lines(box.yMin, toScreen.d, y0, y1, height);
    for (int k = firstRow; k <= lastRow; ++k) {
        DrawLine(k * gridStep, LineWidth(k), box.yMin, toScreen.d, y0, y1, [&](long j, double alpha, double white) {
            fill(double(x0), double(j), double(x1), double(j + 1), alpha, white);
        });
    }
}

}  // namespace zorvath
