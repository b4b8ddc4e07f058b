#include "game/editor/Poof.h"

#include "common/Sounds.h"
#include "engine/sprite/Sprite.h"
#include "game/scene/GameScreen.h"
#include "level/SpriteSheets.h"

namespace zorvath {

namespace {

constexpr double kFastPoofSpeedUp = 5;

}  // namespace

void LoadPoof(GameScreen& screen, double x, double y, bool fast) {
    GameState& state = screen.state();
    if (!state.characterLayer) return;
    const GridSheet& burst = BURST_SHEET;
    // The frames lie in one row.
    auto sheet = engine::SpriteSheet::fromGrid(std::string(burst.image), burst.frameWidth, burst.frameHeight,
                                               burst.frameCount, burst.frameCount);
    const SequenceDef& poof = burst.sequence;
    sheet->addSequence({std::string(poof.name), poof.start, poof.count,
                        fast ? poof.time / kFastPoofSpeedUp : poof.time, poof.loopCount});
    auto sprite = engine::Sprite::create(screen.engine().sprites(), sheet);
    sprite->prepare(std::string(poof.name));
    sprite->x = x;
    sprite->y = y;
    state.characterLayer->insert(sprite);
    // PoofListener: the finished puff takes its sheet, and so itself, away.
    sprite->addSpriteListener([](const engine::SpriteEvent& e) {
        if (e.phase == engine::SpriteEvent::Phase::End) e.sprite->sheet()->release();
    });
    sprite->play();
    PlaySound(screen.engine().audio(), screen.globals(), "poof.mp3");
}

}  // namespace zorvath
