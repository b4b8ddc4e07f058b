#include "game/editor/Poof.h"

#include "common/Sounds.h"
#include "game/scene/Effects.h"
#include "game/scene/GameScreen.h"

namespace zorvath {

namespace {

constexpr double kFastPoofSpeedUp = 5;

}  // namespace

void LoadPoof(GameScreen& screen, double x, double y, bool fast) {
    if (!screen.state().world.characterLayer) return;
    const GridSheet& burst = BURST_SHEET;
    PlayGridEffect(screen, burst, x, y, fast ? burst.sequence.time / kFastPoofSpeedUp : 0);
    PlaySound(screen.engine().audio(), screen.globals(), "poof.mp3");
}

}  // namespace zorvath
