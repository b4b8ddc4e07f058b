#include "game/outcome/PrepareScore.h"

#include "common/ProgressStore.h"
#include "game/outcome/Score.h"
#include "game/scene/GameScreen.h"

namespace zorvath {

namespace {

constexpr const char* kProgressNotSaved =
    "Your progress could not be saved: the game could not write to its store on this device (the disk may "
    "be full or the folder read-only). This win will be lost when the game ends.";

}  // namespace

PreparedScore PrepareScore(GameScreen& screen) {
    GameState& state = screen.state();
    const ScoreSheet sheet = ComputeScore(state.characters, *state.levelData, state.totalMaterial);
    const WinUpdate update = RecordWin(screen.engine().store(), state.currentLevel, state.currentRegion,
                                       sheet.levelScore, sheet.percentage);
    OutcomeState& outcome = state.outcome;
    outcome.levelScore = sheet.levelScore;
    outcome.materialPercentage = sheet.percentage;
    outcome.newBest = update.newBest;
    outcome.coins = CoinsForMaterial(sheet.percentage);
    outcome.progressSaved = update.saved;
    if (!update.saved) screen.engine().alerts().show("Zorvath", kProgressNotSaved, {"OK"}, {});
    return {update.newBest, sheet.percentage};
}

}  // namespace zorvath
