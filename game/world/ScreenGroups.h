#pragma once

#include <memory>
#include <string>

#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Group.h"
#include "game/pieces/OverlapShape.h"

namespace zorvath {

// The world group: 1650 by 960 world units, scaled about its own origin.
class WorldGroup : public engine::Group {
public:
    static std::shared_ptr<WorldGroup> create() { return std::shared_ptr<WorldGroup>(new WorldGroup()); }
    double W = 1650;
    double H = 960;

private:
    WorldGroup() = default;
};

// The region's backdrop behind the world; `zoom` is the scale it goes to.
class BackgroundGroup : public engine::Group {
public:
    static std::shared_ptr<BackgroundGroup> create() {
        return std::shared_ptr<BackgroundGroup>(new BackgroundGroup());
    }
    double zoom = 1;

private:
    BackgroundGroup() = default;
};

// A king, queen, noble or guard: its normal picture, then two damage pictures (hidden). `bounds` are the
// picture's corners from the top left, clockwise.
class Figure : public engine::Group, public OverlapShape {
public:
    static std::shared_ptr<Figure> create() { return std::shared_ptr<Figure>(new Figure()); }
    std::size_t pos = 0;  // index in `characters`
    std::string myName;
    // While the simulation runs: the body, the damage level (the number of the picture shown: 1 unhurt, 2
    // slightly, 3 badly hurt) and the mark of a removal already done.
    engine::BodyPtr body;
    int index = 1;
    bool rem = false;

    const char* kind() const override { return "figure"; }

private:
    Figure() = default;
};

// An entry of `characters`; `figure` is the group the game's records call `char`.
struct Character {
    std::shared_ptr<Figure> figure;
    std::string myName;
    bool isDead = false;
};

}  // namespace zorvath
