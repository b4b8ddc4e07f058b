#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Group.h"
#include "engine/scene/Shapes.h"

namespace zorvath {

// What an attack shows the player of what it did, for the run under way.
struct StrikeMark {
    std::shared_ptr<engine::Image> picture;
    std::uint64_t frame = 0;  // when the shot struck
};

struct FallNotice {
    engine::GroupPtr group;  // on the screen, above the world
    std::string text;
    std::uint64_t frame = 0;  // when the figure fell
    int row = 0;              // counted down from the first notice's place
};

struct FallMarker {
    std::shared_ptr<engine::Image> picture;
    std::string myName;
    std::uint64_t frame = 0;
};

struct AttackMarksState {
    engine::GroupPtr layer;  // in the world, above the castle
    std::vector<StrikeMark> strikes;    // only the ones still on screen
    std::vector<FallNotice> notices;    // only the ones still on screen
    std::vector<FallMarker> markers;    // every fall of the run
};

}  // namespace zorvath
