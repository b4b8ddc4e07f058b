/*
 * Builds the barbarian camp around one level point, which gives the ground height and the middle
 * of the siege engine. The engine's animated sprite is made first and hidden, and its still
 * picture is laid over it at the same position. The commander and the barbarian are then placed
 * from the still picture's width. All four go into one group under the drawing screen, and the
 * siege state keeps the three parts that are needed later.
 */
#include "game/siege/Camp.h"

#include "engine/runtime/Log.h"
#include "engine/scene/Shapes.h"
#include "game/scene/FrameSheets.h"
#include "game/scene/GameScreen.h"
#include "game/siege/Shot.h"

namespace zorvath {

namespace {

constexpr double kVikingWidth = 76;
constexpr double kVikingHeight = 100;

// A table that fails to load is logged and replaced by an empty one, so a sprite is still
// returned.
engine::SpritePtr CampSprite(GameScreen& screen, FrameTableId id, const SequenceDef& sequence) {
    Outcome<FrameTable> table = loadFrameTable(id);
    // The tables are compiled in and checked by the tests.
    if (!table.ok()) engine::logError(table.error());
    auto sheet = SheetFromTable(table.ok() ? table.value() : FrameTable{}, sequence);
    auto sprite = engine::Sprite::create(screen.engine().sprites(), sheet);
    sprite->prepare(std::string(sequence.name));
    return sprite;
}

}  // namespace

void AddBarbarians(GameScreen& screen) {
    GameState& state = screen.state();
    SiegeState& siege = state.siege;
    // The level must have at least one barbarian point; this is not checked here.
    const LevelPoint camp = state.scene.levelData->barbarian->front();
    state.world.barbarianCamp = engine::Group::create();
    state.world.drawingScreen->insert(state.world.barbarianCamp);

    siege.siegeEngine = CampSprite(screen, FrameTableId::Barbarians, BARBARIANS_SEQUENCE);
    siege.siegeEngine->x = camp.x;
    siege.siegeEngine->y = camp.y - siege.siegeEngine->localBounds().height() / 2;
    siege.siegeEngine->isVisible = false;
    // The listener holds `screen` by reference, so the screen must outlive the sprite.
    siege.siegeEngine->addSpriteListener([&screen](const engine::SpriteEvent& e) { ZorvathAnimListener(screen, e); });
    state.world.barbarianCamp->insert(siege.siegeEngine);

    siege.siegeEngineImg = engine::Image::create("ZorvathAnime0001.png", SIEGE_ENGINE_WIDTH, SIEGE_ENGINE_HEIGHT);
    siege.siegeEngineImg->x = siege.siegeEngine->x;
    siege.siegeEngineImg->y = siege.siegeEngine->y;
    state.world.barbarianCamp->insert(siege.siegeEngineImg);

    // Never played: the commander shows his first frame.
    siege.commanderSprite = CampSprite(screen, FrameTableId::Commander, COMMANDER_SEQUENCE);
    siege.commanderSprite->setScale(COMMANDER_SCALE);
    siege.commanderSprite->x = camp.x + SIEGE_ENGINE_WIDTH / 2;
    // localBounds is taken before scaling, so the scale is applied by hand: a height of 100
    // becomes 70, and the centre sits 35 above the ground.
    siege.commanderSprite->y = camp.y - siege.commanderSprite->localBounds().height() * COMMANDER_SCALE / 2;
    state.world.barbarianCamp->insert(siege.commanderSprite);

    auto viking = engine::Image::create("Viking2_01.png", kVikingWidth, kVikingHeight);
    // Half of each width puts the barbarian's right edge against the engine's left edge: 125.5 +
    // 38 = 163.5 units left of the camp point.
    viking->x = camp.x - SIEGE_ENGINE_WIDTH / 2 - kVikingWidth / 2;
    viking->y = siege.commanderSprite->y;
    state.world.barbarianCamp->insert(viking);
}

}  // namespace zorvath
