#pragma once

namespace zorvath {

class GameScreen;

// The overlay above the whole game screen once the attack is over: for a win the score (computed and
// stored now), the new-best notice, the coins and the share and next buttons; for a loss how the kingdom
// fell and the visit button; always the all-levels and try-again buttons.
void LoadLevelCompleteScreen(GameScreen& screen, bool levelWon);
// Its first pictures decoded on a worker while the end of the attack plays, so that its first frame does not
// wait on the files.
void DecodeLevelCompleteAhead(GameScreen& screen, bool levelWon);

}  // namespace zorvath
