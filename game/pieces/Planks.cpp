#include "game/pieces/Planks.h"

#include <string>

#include "engine/scene/Shapes.h"
#include "game/editor/TapPlacement.h"

namespace zorvath {

namespace {

const TapPlacement kPlanks{&GameState::plankPreview, &GameState::lines, &GameState::plankLayer,
                           PLANK_THICKNESS / 2, [](const GameState& state, Point at) {
                               return CreateWood_Column(at.x, at.y, state.currentTool, 0, state.pieceLength);
                           }};

}  // namespace

PiecePtr CreateWood_Column(double x, double y, int type, double rotation, double length) {
    PiecePtr piece = Piece::create(type, x, y, rotation, length);
    piece->radi = length / 2;
    const std::string base = type == COLUMN_MODE ? "StoneWall" : "Log";
    for (const std::string& picture : {base + ".png", base + "_crack.png"}) {
        auto image = engine::Image::create(picture, length, PLANK_THICKNESS);
        image->isVisible = piece->numChildren() == 0;
        piece->insert(image);
    }
    return piece;
}

void HandleWood_Column(GameScreen& screen, const WorldTouch& event) { HandleTapPlacement(screen, event, kPlanks); }

bool ResizeWood_StoneColumns(double) { return false; }

}  // namespace zorvath
