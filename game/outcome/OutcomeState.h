#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/anim/FrameListeners.h"
#include "engine/scene/Group.h"
#include "engine/scene/Shapes.h"

namespace zorvath {

// The score labels' per-frame animation: they grow, hold about 50 frames, shrink away.
struct ScoreAnimState {
    bool growing = true;
    int hold = 0;
    std::optional<engine::FrameListenerId> listener;
};

// The end of a level: its outcome, its score and the screens that show them.
struct OutcomeState {
    std::optional<bool> levelWon;  // unset until an attack has ended
    int levelScore = 0;
    double materialPercentage = 0;
    bool newBest = false;
    int coins = 0;
    bool progressSaved = true;  // false when the win could not be written

    engine::GroupPtr outcomeGroup;     // the barbarians' reaction, in the world
    engine::GroupPtr scoreLabelGroup;  // in the world
    std::vector<std::shared_ptr<engine::Text>> scoreLabels;  // character labels first, then material ones
    std::vector<double> scoreLabelLargest;                   // each label's largest size, before scaling
    ScoreAnimState scoreAnim;
    engine::GroupPtr levelCompleteScreen;  // above everything
    engine::GroupPtr promoScreen;          // above everything
};

}  // namespace zorvath
