#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/scene/GameScreen.h"
#include "game/view/Pan.h"
#include "tests/support/GameOnLevel.h"

namespace zorvath::testing {

// The first test level, past its opening move, in a headless game driven by scripts. The world then lies at
// (-975, -480) at scale 1.2: a world point (wx, wy) is on screen at (1.2 wx - 975, 1.2 wy - 480). The
// ground's top is at screen y 348, the figures stand between screen x 393 and 609, and the toolbar keeps
// the bottom of the screen and its top corners.
class TouchScene : public GameOnLevel {
protected:
    void SetUp() override {
        OpenLevel(1);
        root = s().world.gameScreenGroup;
    }

    void run(const std::string& script) { game.run(script); }
    engine::Point world() const { return {screen.state().world.drawingScreen->x, screen.state().world.drawingScreen->y}; }
    engine::Point background() const {
        return {screen.state().world.backgroundGroup->x, screen.state().world.backgroundGroup->y};
    }
    engine::Bounds image() const { return LevelImageBounds(screen.state().world); }
    int visible(const std::vector<PiecePtr>& pieces) const {
        int n = 0;
        for (const PiecePtr& p : pieces) n += p->isVisible ? 1 : 0;
        return n;
    }

    engine::GroupPtr root;
};

}  // namespace zorvath::testing
