#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/anim/FrameListeners.h"
#include "engine/scene/FocusRing.h"
#include "engine/scene/Group.h"
#include "engine/scene/Shapes.h"
#include "game/outcome/Score.h"
#include "game/outcome/Verdict.h"

namespace zorvath {

// The score labels' per-frame animation: they grow to their full size and stay.
struct ScoreAnimState {
    std::optional<engine::FrameListenerId> listener;
};

// One of the outcome's screens is up: made and not taken down since.
inline bool Shown(const engine::GroupPtr& screen) { return screen && !screen->isRemoved(); }

// The end of a level: its outcome, its score and the screens that show them.
struct OutcomeState {
    std::optional<bool> levelWon;  // unset until an attack has ended
    int levelScore = 0;
    double materialPercentage = 0;
    bool newBest = false;
    int coins = 0;
    bool progressSaved = true;  // false when the win could not be written
    // What the level-complete screen tells of the attack: how it ended and, for a win, the score part by part.
    std::optional<Verdict> verdict;
    ScoreSheet score;
    int figuresAlive = 0;
    int piecesForNextCoin = 0;

    engine::GroupPtr outcomeGroup;     // the barbarians' reaction, in the world
    engine::GroupPtr scoreLabelGroup;  // in the world
    std::vector<std::shared_ptr<engine::Text>> scoreLabels;  // character labels first, then material ones
    std::vector<double> scoreLabelLargest;                   // each label's largest size, before scaling
    ScoreAnimState scoreAnim;
    engine::GroupPtr levelCompleteScreen;  // above everything
    engine::GroupPtr promoScreen;          // above everything
    // The keys' way through the buttons of the overlay on top: the level-complete screen or the promotion.
    std::shared_ptr<engine::FocusRing> focus;
};

}  // namespace zorvath
