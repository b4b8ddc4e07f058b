#include "game/pieces/BrokenState.h"

#include <numbers>

#include "common/Tools.h"
#include "game/pieces/LineEntity.h"
#include "game/pieces/Piece.h"

namespace zorvath {

namespace {

// Plank and column fragments: widths and offsets as fractions of the length, so that the three pieces span it.
constexpr std::array<FragmentSpec, 3> LengthFragments(std::string_view a, std::string_view b, std::string_view c) {
    return {{{a, 0.267, 15, -0.291, 0, {}}, {b, 0.415, 15, 0, 0, {}}, {c, 0.319, 15, 0.327, 0, {}}}};
}

constexpr std::array<BrokenStateSpec, 7> kBrokenStates{{
    {MUD_MODE, false,
     {{{"Mudbrick_peice1.png", 41, 28, -24, 0, "Mudbrick_peice1_"},
       {"Mudbrick_peice2.png", 38, 28, 10, 0, "Mudbrick_peice2_"},
       {"Mudbrick_peice3.png", 29, 28, 29, 0, "Mudbrick_peice3_"}}}},
    {STONE_MODE, false,
     {{{"Stone_peice1.png", 36, 58, -12, 0, "Stone_peice1_"},
       {"Stone_peice2.png", 36, 58, 0, 0, "Stone_peice2_"},
       {"Stone_peice3.png", 29, 58, 15, 0, "Stone_peice3_"}}}},
    {BARREL_MODE, false,
     {{{"Gfx_Barrel_Broken1.png", 27, 58, -15, 0, "Gfx_Barrel_Broken1_"},
       {"Gfx_Barrel_Broken2.png", 28, 58, 0, 0, "Gfx_Barrel_Broken2_"},
       {"Gfx_Barrel_Broken3.png", 19, 58, 19, 0, "Gfx_Barrel_Broken3_"}}}},
    {ARCH_MODE, false,
     {{{"Gfx_StoneArch_Broken1.png", 60, 60, -60, 0, "Gfx_StoneArch_Broken1_"},
       {"Gfx_StoneArch_Broken2.png", 129, 29, 10, -10, "Gfx_StoneArch_Broken2_"},
       {"Gfx_StoneArch_Broken3.png", 40, 44, 70, 8, "Gfx_StoneArch_Broken3_"}}}},
    {SPIRE_MODE, false,
     {{{"Gfx_Spire_Broken1.png", 52, 64, 0, -20, "Gfx_Spire_Broken1_"},
       {"Gfx_Spire_Broken2.png", 90, 53, 0, 20, "Gfx_Spire_Broken2_"},
       {"Gfx_Spire_Broken3.png", 90, 20, 0, 50, "Gfx_Spire_Broken3_"}}}},
    {WOOD_MODE, true, LengthFragments("Gfx_Log_broken1.png", "Gfx_Log_broken2.png", "Gfx_Log_broken3.png")},
    {COLUMN_MODE, true,
     LengthFragments("Gfx_StoneWall_Broken1.png", "Gfx_StoneWall_Broken2.png", "Gfx_StoneWall_Broken3.png")},
}};

}  // namespace

const BrokenStateSpec* FindBrokenStateSpec(int lineType) {
    for (const BrokenStateSpec& spec : kBrokenStates) {
        if (spec.lineType == lineType) return &spec;
    }
    return nullptr;
}

std::shared_ptr<BrokenState> CreateBrokenState(const Piece& piece) {
    const BrokenStateSpec* spec = FindBrokenStateSpec(piece.lineType);
    if (spec == nullptr) return nullptr;
    const double scale = spec->scalesWithLength ? piece.len : 1;
    const double angle = piece.rotation * std::numbers::pi / 180;
    auto group = BrokenState::create();
    std::array<std::shared_ptr<engine::Image>, 3> images;
    for (std::size_t i = 0; i < images.size(); ++i) {
        const FragmentSpec& fragment = spec->fragments[i];
        auto image = engine::Image::create(std::string(fragment.picture), fragment.width * scale, fragment.height);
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
