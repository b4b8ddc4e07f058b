#pragma once

namespace zorvath {

class GameScreen;

struct PreparedScore {
    bool newBest = false;
    double percentage = 0;
};

// Scores the won level into the screen's outcome and runs the win update on the progress store. When the
// device does not take it, the store keeps what it had and the game goes on.
PreparedScore PrepareScore(GameScreen& screen);

}  // namespace zorvath
