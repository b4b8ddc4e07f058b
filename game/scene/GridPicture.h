#pragma once

#include <memory>

#include "engine/scene/Shapes.h"

namespace zorvath {

// "grid.png" over the whole world: white lines every `gridStep` units, GRID_LINE_WIDTH wide and every
// GRID_BOLD_EVERY-th one GRID_BOLD_LINE_WIDTH wide, as the asset generator draws them. On an unrotated screen
// it draws those lines itself, only where they land on the output, each output pixel shaded as the smoothly
// stretched picture would shade it: a few thin rectangles instead of blending the whole world's picture.
class GridPicture : public engine::Image {
public:
    static std::shared_ptr<GridPicture> create(double width, double height);
    void draw(engine::Painter& painter, const engine::Affine& toScreen, double opacity) const override;

private:
    GridPicture() = default;
};

constexpr double GRID_LINE_WIDTH = 0.8;
constexpr double GRID_BOLD_LINE_WIDTH = 1.6;
constexpr int GRID_BOLD_EVERY = 4;

}  // namespace zorvath
