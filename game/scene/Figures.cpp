/*
 * Turns the level's points into standing figures and takes them away again. LoadCharacters walks
 * the kind table, has MakeFigure build each figure, and enters it both in `characters`, the
 * record, and in `characterLayer`, the picture. `drawingScreen` must already hold its other
 * layers, because the new layer's place among them is a fixed index.
 */
#include "game/scene/Figures.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "engine/scene/Shapes.h"
#include "game/pieces/LineEntity.h"

namespace zorvath {

namespace {

// `points` is a pointer to member, so one loop can read each kind's own optional list from the
// level data.
struct FigureKind {
    std::optional<std::vector<LevelPoint>> LevelData::*points;
    const char* myName;
    const char* picture;  // stem of the three pictures
    double width;
    double height;
};

// The royal family's pictures are drawn at a quarter of 210 x 300 (king) and 240 x 300.
constexpr FigureKind kFigureKinds[] = {
    {&LevelData::king, "King", "Char_King", 52.5, 75},
    {&LevelData::queen, "Queen", "Char_Queen", 60, 75},
    {&LevelData::noble, "Noble", "Char_Noble", 60, 75},
    {&LevelData::soldier, "Guard", "Char_Guard", 60, 75},
};

std::shared_ptr<Figure> MakeFigure(const FigureKind& kind, LevelPoint standsOn) {
    auto figure = Figure::create();
    figure->myName = kind.myName;
    const std::string stem = kind.picture;
    for (const char* state : {"_Norm.png", "_Slight.png", "_Extreme.png"}) {
        auto picture = engine::Image::create(stem + state, kind.width, kind.height);
        // Only the first picture, `_Norm`, starts visible: the figure is still empty when this is
        // tested.
        picture->isVisible = figure->numChildren() == 0;
        figure->insert(picture);
    }
    figure->x = standsOn.x;
    // The level point is at the feet, while y is the figure's centre: a king on y = 300 gets y =
    // 262.5 and bounds from 225 to 300.
    figure->y = standsOn.y - kind.height / 2;
    const double l = figure->x - kind.width / 2, r = figure->x + kind.width / 2;
    const double t = figure->y - kind.height / 2, b = figure->y + kind.height / 2;
    figure->bounds = {{{{l, t}, {r, t}, {r, b}, {l, b}}}, l, t, r, b};
    CreateProjection(*figure);
    return figure;
}

}  // namespace

Point LoadCharacters(GameState& state) {
    state.world.characterLayer = engine::Group::create();
    state.world.drawingScreen->insertAt(3, state.world.characterLayer);

    double minX = std::numeric_limits<double>::infinity(), maxX = -minX;
    double minY = minX, maxY = -minX;
    for (const FigureKind& kind : kFigureKinds) {
        const auto& points = (*state.scene.levelData).*kind.points;
        if (!points) continue;
        for (const LevelPoint& p : *points) {
            auto figure = MakeFigure(kind, p);
            // Taken before the push, so `pos` is the record's index in `characters`.
            figure->pos = state.world.characters.size();
            state.world.characters.push_back({figure, kind.myName, false});
            state.world.characterLayer->insert(figure);
            minX = std::min(minX, figure->x);
            maxX = std::max(maxX, figure->x);
            minY = std::min(minY, figure->y);
            maxY = std::max(maxY, figure->y);
        }
    }
    // Needs at least one figure: with none the limits are still infinite and the result is not a
    // number.
    return {(minX + maxX) / 2, (minY + maxY) / 2};
}

void ClearCharacters(GameState& state) {
    state.world.characters.clear();
    if (state.world.characterLayer) state.world.characterLayer->removeSelf();
    state.world.characterLayer = nullptr;
}

}  // namespace zorvath
