#include "game/pieces/Planks.h"

#include <string>

#include "engine/scene/Shapes.h"

namespace zorvath {

PiecePtr CreateWood_Column(double x, double y, int type, double rotation, double length) {
    PiecePtr piece = Piece::create(type, x, y, rotation, length);
    piece->radi = length / 2;
    const PieceKind* kind = FindPieceKind(type == COLUMN_MODE ? COLUMN_MODE : WOOD_MODE);
    for (std::string_view picture : kind->pictures) {
        if (picture.empty()) break;
        auto image = engine::Image::create(std::string(picture), length, kind->height);
        image->isVisible = piece->numChildren() == 0;
        piece->insert(image);
    }
    return piece;
}

}  // namespace zorvath
