/*
 * Creates a block piece holding all its kind's pictures on top of each other, with one visible at
 * a time to begin with.
 */
#include "game/pieces/Blocks.h"

#include <string>

#include "engine/scene/Shapes.h"

namespace zorvath {

PiecePtr CreateStone_MudBlock1(double x, double y, PieceType type, double rotation) {
    PiecePtr block = Piece::create(type, x, y, rotation);
    if (!IsBlockType(type)) return block;
    const PieceKind& kind = KindOf(type);
    for (std::string_view picture : kind.pictures) {
        // The first empty name ends the list of pictures.
        if (picture.empty()) break;
        auto image = engine::Image::create(std::string(picture), kind.width, kind.height);
        // Tested before the insert, so only the first picture starts visible.
        image->isVisible = block->numChildren() == 0;
        block->insert(image);
    }
    return block;
}

}  // namespace zorvath
