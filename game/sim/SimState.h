#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/anim/Timers.h"
#include "engine/anim/Transitions.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Group.h"
#include "engine/scene/Shapes.h"
#include "game/pieces/Piece.h"
#include "level/ShapeTable.h"

namespace zorvath {

// A fragment of a broken piece, out in the world.
struct ReleasedFragment {
    std::shared_ptr<engine::Image> image;
    engine::BodyPtr body;
    bool rem = false;
};

// The simulation's part of the game screen: the physics world of the open level and what a run of the
// attack leaves to be cleared.
struct SimState {
    // Made with the level's first run and kept until the level goes, so that the ground is built once.
    std::unique_ptr<engine::PhysicsWorld> world;
    bool simStopped = true;
    // A castle built on the grid settles when its bodies are made: what it takes then is not damage, but a blow
    // is. Every contact counts once the attack begins, after the camera's move to the camp.
    bool damageCounts = false;
    std::vector<std::shared_ptr<engine::Rect>> sensors;
    std::vector<engine::BodyPtr> sensorBodies;
    // One per ground segment that has its body; the segments keep theirs through every run of the level.
    std::vector<engine::BodyPtr> groundBodies;
    // The current run's pieces in the order their bodies were made: whatever acts on several of them at once
    // acts in this order.
    std::vector<PiecePtr> castle;
    // Every other body of the current run, removed when the run is cleared.
    std::vector<engine::BodyPtr> runBodies;
    // Fragments released by breaks, in the order of release.
    std::vector<std::shared_ptr<ReleasedFragment>> brokenPieces;
    // The shape tables, read at the first run of the screen.
    std::array<std::optional<ShapeTable>, 4> shapeTables;
    std::optional<engine::TimerId> startCameraTimer;
    std::optional<engine::TimerId> stopNotifyTimer;
    std::optional<engine::TransitionId> startCameraTransition;
    std::optional<engine::TransitionId> stopCameraTransition;
    // The attack's pace: game frames run per shown frame (1, 2 or 4), and whether it stands still.
    int attackSpeed = 1;
    bool isPaused = false;
    bool slowMotion = false;  // held by S or the slow-motion button
    // The "Paused" notice while it is on screen.
    engine::GroupPtr pausedNotice;
};

}  // namespace zorvath
