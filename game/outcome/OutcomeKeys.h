#pragma once

// The keys on the overlay on top of a finished attack, the level-complete screen or the promotion over it:
// its focus ring takes the arrows, Tab, Enter and Space, and Escape leads to the level list as its
// all-levels or close button does.
namespace zorvath {

class GameScreen;

// Listens for the screen's whole life.
void AddOutcomeKeys(GameScreen& screen);

}  // namespace zorvath
