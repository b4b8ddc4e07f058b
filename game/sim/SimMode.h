#pragma once

#include "ui/Button.h"

// Entering and leaving the simulation: the start and stop buttons.
namespace zorvath {

class GameScreen;

// How long the build controls take to slide away, and how long the start waits before the camera moves.
constexpr double CONTROLS_SLIDE_OUT_MS = 600;
constexpr double START_CAMERA_WAIT_MS = 1000;
constexpr double START_CAMERA_MOVE_MS = 500;
constexpr double STOP_NOTIFY_MS = 500;
// The pause after leaving the level or the outcome.
constexpr double LEAVE_NOTIFY_MS = 200;
// The camp's point lower than this moves the camera down by the difference.
constexpr double CAMP_VIEW_Y = 710;
constexpr double SIM_ZOOM = 0.8;
constexpr double SIM_BACKGROUND_ZOOM = 0.9;
constexpr double SIM_BACKGROUND_X = -220;

// The start button: saves the construction, makes it bodies and moves the camera to the camp.
bool SimMode(GameScreen& screen, ui::ButtonEvent& event);
// The camera has reached the camp: the attack begins.
void SimTransitionNotify(GameScreen& screen);
// The stop button (and the retry after an attack): back to build mode, the castle as it was at the start.
bool StopSimMode(GameScreen& screen, ui::ButtonEvent& event);
// Pauses the physics world.
void StopNotify(GameScreen& screen);
// Pauses the world after `delayMs`, unless a new start comes first.
void ScheduleStopNotify(GameScreen& screen, double delayMs);
// Removes every simulation object and empties the piece, fragment, undo and character lists.
void ClearPhysics(GameScreen& screen);

// The camp's camera offset: how far below `CAMP_VIEW_Y` the first barbarian point stands, or 0.
double CampCameraOffset(const GameScreen& screen);

}  // namespace zorvath
