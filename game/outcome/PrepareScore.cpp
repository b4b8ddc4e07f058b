#include "game/outcome/PrepareScore.h"

#include "common/ProgressStore.h"
#include "game/outcome/Score.h"
#include "game/scene/GameScreen.h"

namespace zorvath {

PreparedScore PrepareScore(GameScreen& screen) {
    GameState& state = screen.state();
    const ScoreSheet sheet = ComputeScore(state.world.characters, *state.scene.levelData, state.budget.totalMaterial);
    const WinUpdate update = RecordWin(screen.engine().store(), state.scene.currentLevel, state.scene.currentRegion,
                                       sheet.levelScore, sheet.percentage);
    OutcomeState& outcome = state.outcome;
    outcome.score = sheet;
    outcome.levelScore = sheet.levelScore;
    outcome.materialPercentage = sheet.percentage;
    outcome.newBest = update.newBest;
    outcome.coins = CoinsForMaterial(sheet.percentage);
    outcome.piecesForNextCoin = PiecesForNextCoin(sheet.leftover, state.budget.totalMaterial);
    // A refused write is told by the store's failure alert; the screen shows the run's score all the same.
    outcome.progressSaved = update.saved;
    return {update.newBest, sheet.percentage};
}

}  // namespace zorvath
