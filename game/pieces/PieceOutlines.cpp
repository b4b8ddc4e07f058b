/*
 * Gives the corner lists from which a piece's world outline is built; only planks and columns use
 * the length, the other types have fixed corners.
 */
#include "game/pieces/PieceOutlines.h"

#include "game/pieces/PieceKinds.h"

namespace zorvath {

std::vector<PointList> LocalOutline(PieceType type, double len) {
    switch (type) {
        case PieceType::Wood:
        case PieceType::Column: {
            // Half extents: a plank of length 105 runs from -52.5 to 52.5 across and from -7.5 to
            // 7.5 down.
            const double h = len / 2, t = PLANK_THICKNESS / 2;
            return {{{-h, -t}, {h, -t}, {h, t}, {-h, t}}};
        }
        case PieceType::Mud:
            return {{{-45, -15}, {45, -15}, {45, 15}, {-45, 15}}};
        case PieceType::Stone:
            return {{{-30, -30}, {30, -30}, {30, 30}, {-30, 30}}};
        // The barrel and the spire are one unit off symmetry on purpose: the drawn pictures are.
        case PieceType::Barrel:
            return {{{-23, 30}, {-30, 0}, {-23, -30}, {24, -30}, {30, 0}, {24, 30}}};
        case PieceType::Spire:
            return {{{-45, 60}, {-45, 29}, {-33, 13}, {0, -60}, {34, 14}, {45, 28}, {45, 60}}};
        case PieceType::Arch:
            // Neighbouring polygons share an edge, such as 41, 5 to 90, -30 for the first two, so
            // no gap opens between them.
            return {{{90, 30}, {54, 30}, {41, 5}, {90, -30}},
                    {{41, 5}, {-6, -6}, {-2, -30}, {90, -30}},
                    {{-44, 8}, {-54, 30}, {-90, 30}, {-90, -30}},
                    {{-2, -30}, {-6, -6}, {-44, 8}, {-90, -30}}};
        default:
            return {};
    }
}

}  // namespace zorvath
