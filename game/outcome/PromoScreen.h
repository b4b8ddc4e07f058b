#pragma once

namespace zorvath {

class GameScreen;

// After the last level: the full edition's promotion above everything, its picture leading to the store
// page, its close button to the level list; every other touch is swallowed. Its focus ring starts on the
// close button.
void ShowPromoScreen(GameScreen& screen);
void RemovePromoScreen(GameScreen& screen);

}  // namespace zorvath
