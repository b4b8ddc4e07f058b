/*
 * Lays out a piece's three fragment pictures from its kind's fragment table, turned about the
 * piece's centre and placed in the same coordinates as the piece itself.
 */
#include "game/pieces/BrokenState.h"

#include <numbers>

#include "game/pieces/PieceKinds.h"
#include "game/pieces/LineEntity.h"
#include "game/pieces/Piece.h"

namespace zorvath {

std::shared_ptr<BrokenState> CreateBrokenState(const Piece& piece) {
    const PieceKind& kind = KindOf(piece.lineType);
    // A plank's fragments stretch along its length only: widths and dx are multiplied by `len`,
    // heights and dy are not. Other pieces keep the table's sizes.
    const double scale = IsPlankType(piece.lineType) ? piece.len : 1;
    const double angle = piece.rotation * std::numbers::pi / 180;
    auto group = BrokenState::create();
    std::array<std::shared_ptr<engine::Image>, 3> images;
    for (std::size_t i = 0; i < images.size(); ++i) {
        const FragmentSpec& fragment = kind.fragments[i];
        auto image = engine::Image::create(std::string(fragment.picture), fragment.width * scale, fragment.height);
        // The offset is scaled before it is turned, while x still runs along the piece.
        const Point offset = RotateCoords(fragment.dx * scale, fragment.dy, angle);
        image->x = piece.x + offset.x;
        image->y = piece.y + offset.y;
        image->rotation = piece.rotation;
        images[i] = image;
    }
    group->img1 = images[0];
    group->img2 = images[1];
    group->img3 = images[2];
    group->insert(group->img2);
    group->insert(group->img1);
    group->insert(group->img3);
    return group;
}

}  // namespace zorvath
