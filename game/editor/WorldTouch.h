#pragma once

#include <cstddef>
#include <optional>

#include "engine/scene/TouchEvent.h"

namespace zorvath {

// Pieces under a touch are named by one number: an index into `brickblocks`, or an index into `lines`
// plus this offset.
constexpr std::size_t plankIndexOffset = 10000;

// A touch on the world as the dispatcher hands it to the editing handlers: the engine's event, and the
// piece the touch started on when there is one.
struct WorldTouch : engine::TouchEvent {
    std::optional<std::size_t> index;
};

}  // namespace zorvath
