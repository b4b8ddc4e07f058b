#pragma once

// How an attack ends: judged after each shot; then the world shows whole, the barbarians cheer or sulk, and
// three seconds later the level-complete screen comes up.
namespace zorvath {

class GameScreen;

constexpr double OVERVIEW_MOVE_MS = 1000;
constexpr double LEVEL_COMPLETE_DELAY_MS = 3000;
constexpr double BARBARIAN_REACTION_SCALE = 0.35;

// After each shot's camera return: the kingdom has fallen, or the siege engine fires again, or the kingdom
// has held out against the whole armory.
void resumeAfterLoading(GameScreen& screen);
// The attack is over: the sensors go, the world pauses and zooms out to show whole.
void ShowAll(GameScreen& screen);
// The world shows whole: the camp makes way for the barbarians' reaction, a win's points show, and the
// snapshot is taken.
void ShowAllNotify(GameScreen& screen);
void LevelCompleteTimer(GameScreen& screen);

}  // namespace zorvath
