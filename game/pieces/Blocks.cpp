/*
 * Builds blocks and hands their touches to the shared tap placement. kBlocks tells that code which
 * preview, list and layer to work on and how to make the piece, so HandleStone_MudBlock only
 * passes the table along. The chosen tool doubles as the piece type.
 */
#include "game/pieces/Blocks.h"

#include <string>

#include "engine/scene/Shapes.h"
#include "game/editor/TapPlacement.h"

namespace zorvath {

namespace {

// Unlike a plank, a block is centred on the grid point itself.
const TapPlacement kBlocks{&GameState::blockPreview, &GameState::brickblocks, &GameState::blockLayer, 0,
                           [](const GameState& state, Point at) {
                               return CreateStone_MudBlock1(at.x, at.y, state.currentTool);
                           }};

}  // namespace

PiecePtr CreateStone_MudBlock1(double x, double y, int type, double rotation) {
    PiecePtr block = Piece::create(type, x, y, rotation);
    // Any other type gets the bare outline; the lookup below is dereferenced for block types only.
    if (!IsBlockType(type)) return block;
    const PieceKind* kind = FindPieceKind(type);
    for (std::string_view picture : kind->pictures) {
        if (picture.empty()) break;
        auto image = engine::Image::create(std::string(picture), kind->width, kind->height);
        // Only the first picture starts visible: the test relies on the group still being empty,
        // so it must come before the insert.
        image->isVisible = block->numChildren() == 0;
        block->insert(image);
    }
    return block;
}

void HandleStone_MudBlock(GameScreen& screen, const WorldTouch& event) {
    HandleTapPlacement(screen, event, kBlocks);
}

}  // namespace zorvath
