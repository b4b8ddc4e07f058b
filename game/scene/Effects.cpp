/*
 * Plays a one-off sprite animation in the figures' layer: a sheet and a sprite are built for the
 * call, and the sprite's end event releases the sheet.
 */
#include "game/scene/Effects.h"

#include "engine/sprite/Sprite.h"
#include "game/world/GameContext.h"
#include "game/world/WorldLayers.h"

namespace zorvath {

engine::SpritePtr PlayGridEffect(const GameContext& context, WorldLayers& world, const GridSheet& grid, double x, double y, double durationMs) {
    if (!world.characterLayer) return nullptr;
    // The frames lie in one row.
    auto sheet = engine::SpriteSheet::fromGrid(std::string(grid.image), grid.frameWidth, grid.frameHeight,
                                               grid.frameCount, grid.frameCount);
    const SequenceDef& sequence = grid.sequence;
    // A `durationMs` of 400 gives a 400 ms sequence; zero or less falls back to the sequence's own
    // time.
    sheet->addSequence({std::string(sequence.name), sequence.start, sequence.count,
                        durationMs > 0 ? durationMs : double(sequence.time), sequence.loopCount});
    auto sprite = engine::Sprite::create(context.engine.sprites(), sheet);
    sprite->prepare(std::string(sequence.name));
    sprite->x = x;
    sprite->y = y;
    world.characterLayer->insert(sprite);
    // Set before play() so that the end is heard. The sprite comes from the event, as capturing
    // `sprite` here would make it a shared owner of itself.
    sprite->addSpriteListener([](const engine::SpriteEvent& e) {
        if (e.phase == engine::SpriteEvent::Phase::End) e.sprite->sheet()->release();
    });
    sprite->play();
    return sprite;
}

}  // namespace zorvath
