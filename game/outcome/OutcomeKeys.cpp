#include "game/outcome/OutcomeKeys.h"

#include "game/scene/GameScreen.h"

namespace zorvath {

void AddOutcomeKeys(GameScreen& screen) {
    screen.addKeyListener([&screen](const engine::KeyEvent& key) {
        const OutcomeState& outcome = screen.state().outcome;
        const bool promo = Shown(outcome.promoScreen);
        // A copy: a press may take the overlay and its ring down.
        const std::shared_ptr<engine::FocusRing> ring = outcome.focus;
        if (!ring || (!promo && !Shown(outcome.levelCompleteScreen))) return false;
        if (key.keyName == "escape") {
            if (key.phase == engine::KeyEvent::Phase::Up) ring->press(promo ? "close" : "allLevels");
            return true;
        }
        return ring->key(key);
    });
}

}  // namespace zorvath
