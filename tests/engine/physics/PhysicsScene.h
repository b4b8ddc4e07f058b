#pragma once

#include <memory>
#include <string>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Group.h"
#include "engine/scene/Shapes.h"
#include "tests/support/TestEngine.h"

namespace zorvath::testing {

// A headless engine with a physics world and a layer of rectangles to hang bodies on. The world runs.
struct PhysicsScene {
    PhysicsScene() {
        t.engine().stage().root()->insert(layer);
        world.start();
    }

    engine::DisplayPtr shownAt(double x, double y, double w, double h, double rotation = 0) {
        auto rect = engine::Rect::create(w, h);
        rect->x = x;
        rect->y = y;
        rect->rotation = rotation;
        layer->insert(rect);
        return rect;
    }

    // A w x h box body; the filter and density default to what meets everything and weighs 1 kg per m².
    engine::BodyPtr box(double x, double y, double w, double h, engine::BodyType type = engine::BodyType::Dynamic,
                        engine::CollisionFilter filter = {}, const std::string& name = "box", double density = 1,
                        bool isSensor = false) {
        engine::FixtureDef fixture{.density = density, .friction = 1, .bounce = 0, .filter = filter,
                                   .isSensor = isSensor, .shape = engine::rectangleShape(w, h)};
        return world.addBody(shownAt(x, y, w, h), {.type = type, .fixtures = {fixture}, .myName = name});
    }
    // A floor whose top edge is at y 600.
    engine::BodyPtr floor(engine::CollisionFilter filter = {}) {
        return box(500, 610, 1000, 20, engine::BodyType::Static, filter, "ground");
    }

    TempDir dir;
    TestEngine t{dir.path()};
    engine::PhysicsWorld world{t.engine()};
    std::shared_ptr<engine::Group> layer = engine::Group::create();
};

}  // namespace zorvath::testing
