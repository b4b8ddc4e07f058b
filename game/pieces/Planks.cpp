/*
 * Builds a plank or column by adding its kind's pictures to a bare piece, each in the chosen
 * length.
 */
#include "game/pieces/Planks.h"

#include <string>

#include "engine/scene/Shapes.h"

namespace zorvath {

PiecePtr CreateWood_Column(double x, double y, PieceType type, double rotation, double length) {
    PiecePtr piece = Piece::create(type, x, y, rotation, length);
    piece->radi = length / 2;
    const PieceKind& kind = KindOf(type);
    for (std::string_view picture : kind.pictures) {
        if (picture.empty()) break;
        auto image = engine::Image::create(std::string(picture), length, kind.height);
        // Read before the insert, so only the first picture finds the group empty and shows.
        image->isVisible = piece->numChildren() == 0;
        piece->insert(image);
    }
    return piece;
}

}  // namespace zorvath
