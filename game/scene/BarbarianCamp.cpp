/*
 * Puts the siege engine's still picture into a new group at the end of the world's drawing group.
 * The level data must already be loaded with at least one barbarian point.
 */
#include "game/scene/BarbarianCamp.h"

#include "engine/scene/Shapes.h"

namespace zorvath {

void AddBarbarians(GameState& state) {
    const LevelPoint camp = state.levelData->barbarian->front();
    state.barbarianCamp = engine::Group::create();
    state.drawingScreen->insert(state.barbarianCamp);

    auto still = engine::Image::create("ZorvathAnime0001.png", SIEGE_ENGINE_WIDTH, SIEGE_ENGINE_HEIGHT);
    still->x = camp.x;
    // The picture is placed by its centre and y grows downwards: for a point at y 600 the centre
    // is at 460.
    still->y = camp.y - SIEGE_ENGINE_HEIGHT / 2;
    state.barbarianCamp->insert(still);
}

}  // namespace zorvath
