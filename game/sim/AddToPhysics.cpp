/*
 * Gives the level its physics for a run: ground first, then characters, castle pieces with their
 * hidden fragments, and the sensors around the world. Bodies of characters, pieces and fragments
 * are gathered in runBodies, while ground and sensors have lists of their own. Contact listeners
 * pass their events to the damage code. Shape tables are loaded on first use and kept in SimState,
 * where the projectiles find theirs too.
 */
#include "game/sim/AddToPhysics.h"

#include <algorithm>
#include <array>
#include <string>
#include <tuple>

#include "game/pieces/PieceKinds.h"
#include "engine/runtime/Log.h"
#include "game/damage/Collisions.h"
#include "game/pieces/BrokenState.h"
#include "game/scene/Ground.h"
#include "game/scene/GameScreen.h"
#include "game/sim/BodyNames.h"
#include "game/view/Camera.h"
#include "level/ShapeTable.h"

namespace zorvath {

namespace {

DamageScene DamageOf(GameScreen& screen) {
    GameState& state = screen.state();
    return {screen.context(), state.sim, state.world, state.marks};
}

constexpr double kGroundFriction = 2;
constexpr double kPlankFriction = 1;
constexpr double kFragmentDensity = 2;
constexpr double kFragmentFriction = 1;
constexpr double kSensorFriction = 0.5;
constexpr double kSensorDensity = 300;

// Given by the top left corner; CreateSensors turns that into a centre.
struct SensorPlace {
    double left, top, width, height;
};
// Right of the world, below it and above it; the camp's side is open.
constexpr std::array<SensorPlace, 3> kSensorPlaces{{
    {1750, 0, 5, WORLD_HEIGHT},
    {0, WORLD_HEIGHT + 100, WORLD_WIDTH, 5},
    {0, -100, WORLD_WIDTH, 5},
}};

// Returns a copy, so callers may change their fixtures without touching the cached table. An
// unknown name is logged and yields no fixtures, and the run goes on.
std::vector<engine::FixtureDef> Shape(SimState& sim, ShapeTableId id, const std::string& name) {
    const std::vector<engine::FixtureDef>* fixtures = SimShapeTable(sim, id).fixtures(name);
    if (fixtures == nullptr) {
        engine::logError("The shape table has no shape \"" + name + "\".");
        return {};
    }
    return *fixtures;
}

engine::FixtureDef Rectangle(double width, double height, double density, double friction,
                             engine::CollisionFilter filter) {
    engine::FixtureDef fixture;
    fixture.density = density;
    fixture.friction = friction;
    fixture.filter = filter;
    fixture.shape = engine::rectangleShape(width, height);
    return fixture;
}

engine::BodyPtr AddRunBody(SimState& sim, const engine::DisplayPtr& owner, engine::BodyDef def) {
    engine::BodyPtr body = sim.world->addBody(owner, std::move(def));
    sim.runBodies.push_back(body);
    return body;
}

// The hidden fragments get real bodies, welded to the piece so that they move with it from the start.
void AddBrokenState(SimState& sim, Piece& piece) {
    // The piece must already have its body, since the fragments are welded to it below. Without a
    // broken state nothing is added and brokengrp stays as it was.
    auto broken = CreateBrokenState(piece);
    if (!broken) return;
    const PieceKind& kind = KindOf(piece.lineType);
    const std::array images{broken->img1, broken->img2, broken->img3};
    for (std::size_t i = 0; i < images.size(); ++i) {
        engine::BodyDef def;
        def.myName = FRAGMENT_NAME;
        // Plank fragments take their size from their pictures; those of other pieces have named
        // shapes in a table.
        if (IsPlankType(piece.lineType)) {
            def.fixtures = {Rectangle(images[i]->width, images[i]->height, kFragmentDensity, kFragmentFriction, {})};
        } else {
            def.fixtures = Shape(sim, ShapeTableId::Brokenpeice, std::string(kind.fragments[i].shape));
        }
        broken->bodies[i] = AddRunBody(sim, images[i], std::move(def));
    }
    // Hides the pictures only; the fragments' bodies are in the world from now on.
    broken->isVisible = false;
    for (std::size_t i = 0; i < images.size(); ++i) {
        sim.world->weld(piece.body, broken->bodies[i], {images[i]->x, images[i]->y});
    }
    // The middle fragment is joined to each outer one as well. These two joints are kept in the
    // broken state, the welds to the piece are not.
    broken->jnt1 = sim.world->weld(broken->bodies[1], broken->bodies[0], {images[1]->x, images[1]->y});
    broken->jnt2 = sim.world->weld(broken->bodies[1], broken->bodies[2], {images[1]->x, images[1]->y});
    piece.brokengrp = broken;
}

void PrepareRun(Piece& piece) {
    piece.index = 1;
    piece.rem = false;
}

}  // namespace

const ShapeTable& SimShapeTable(SimState& sim, ShapeTableId id) {
    auto& slot = sim.shapeTables[std::size_t(id)];
    if (!slot) {
        Outcome<ShapeTable> loaded = loadShapeTable(id, gameScale(id));
        // The tables are compiled in and checked by the tests: a failure here is a build fault.
        if (!loaded.ok()) engine::logError(loaded.error());
        // A failed load is stored as an empty table, so the error is logged once per table and not
        // at each lookup.
        slot = loaded.ok() ? std::move(loaded).value() : ShapeTable{};
    }
    return *slot;
}

void AddToPhysics(GameScreen& screen) {
    AddGround(screen);
    AddCharacters(screen);
    AddContructionToPhysics(screen);
    AddSensor(screen);
}

// Ground bodies last beyond one run: they are not in runBodies, and a later call adds only what is
// still missing.
void AddGround(GameScreen& screen) {
    GameState& state = screen.state();
    SimState& sim = state.sim;
    // The same segments, in the same order, as the hidden rectangles were made from.
    std::vector<GroundSegment> segments;
    for (const OverlapShape& ground : state.world.grounds) {
        for (const PointList& polygon : ground.bounds.polygons) {
            for (const GroundSegment& s : GroundSegmentsOf(polygon)) segments.push_back(s);
        }
    }
    // Starting at the number of bodies already made turns a repeated call into no work. Index i
    // must name the same segment in both lists, because the rectangle comes from one and the
    // offset from the other.
    for (std::size_t i = sim.groundBodies.size(); i < state.world.groundSegments.size() && i < segments.size(); ++i) {
        const auto& segment = state.world.groundSegments[i];
        engine::BodyDef def;
        def.type = engine::BodyType::Static;
        def.myName = GROUND_NAME;
        engine::FixtureDef fixture =
            Rectangle(segment->width, segment->height, 0, kGroundFriction, {GROUND_CATEGORY, MEETS_ALL_BUT_GROUND});
        // The segment straddles its edge; its body lies inside the ground, so that a piece built on the edge
        // rests there instead of starting the run a unit deep and being thrown up.
        const Point offset = segments[i].bodyOffset;
        fixture.shape = engine::rectangleShape(segment->width, segment->height, 0, offset.x, offset.y);
        def.fixtures = {fixture};
        sim.groundBodies.push_back(sim.world->addBody(segment, std::move(def)));
    }
}

void AddCharacters(GameScreen& screen) {
    GameState& state = screen.state();
    for (Character& character : state.world.characters) {
        Figure& figure = *character.figure;
        // Clears what an earlier run left on the figure, as PrepareRun does for pieces.
        figure.index = 1;
        figure.rem = false;
        engine::BodyDef def;
        def.myName = character.myName;
        def.fixtures = Shape(state.sim, ShapeTableId::Characters, "Char_" + character.myName + "_Norm");
        figure.body = AddRunBody(state.sim, character.figure, std::move(def));
        if (figure.body) {
            // The figure holds the body and the body holds the listener, so the listener may only
            // watch the figure and must check that it still exists.
            std::weak_ptr<Figure> weak = character.figure;
            figure.body->setPostCollisionListener([scene = DamageOf(screen), weak](const engine::PostCollisionEvent& e) {
                if (const auto f = weak.lock()) OnCharacterPostCollision(scene, *f, e);
            });
        }
    }
}

// Puts the castle in an order that depends on where pieces stand and not on when they were built.
// Bodies are added in this order, and a physics solver's result can depend on it.
std::vector<PiecePtr> CanonicalCastleOrder(const GameState& state) {
    std::vector<PiecePtr> castle;
    for (const auto* list : {&state.world.brickblocks, &state.world.lines}) {
        for (const PiecePtr& piece : *list) {
            if (!piece->takesNoPart()) castle.push_back(piece);
        }
    }
    // As y grows downwards, -y puts the lowest pieces first, then x goes left to right. Pieces at
    // (300, 500), (100, 500) and (200, 400) come out as (100, 500), (300, 500), (200, 400). Type,
    // rotation and length settle pieces at the same spot.
    const auto key = [](const Piece& p) { return std::tuple(-p.y, p.x, p.lineType, p.rotation, p.len); };
    // Pieces equal in the whole key keep their list order, stone blocks before lines.
    std::stable_sort(castle.begin(), castle.end(),
                     [&](const PiecePtr& a, const PiecePtr& b) { return key(*a) < key(*b); });
    return castle;
}

void AddContructionToPhysics(GameScreen& screen) {
    GameState& state = screen.state();
    SimState& sim = state.sim;
    sim.castle = CanonicalCastleOrder(state);
    for (const PiecePtr& piece : sim.castle) {
        PrepareRun(*piece);
        engine::BodyDef def;
        const PieceKind& kind = KindOf(piece->lineType);
        def.myName = std::string(kind.myName);
        // A plank's rectangle is made from its own length, while other pieces take a ready shape
        // under their kind's myName.
        const bool plank = IsPlankType(piece->lineType);
        if (plank) {
            def.fixtures = {Rectangle(piece->len, PLANK_THICKNESS, kind.density, kPlankFriction,
                                      {PLANK_CATEGORY, MEETS_ALL})};
        } else {
            def.fixtures = Shape(sim, ShapeTableId::Material, def.myName);
        }
        // Has to come before AddBrokenState, which welds the fragments to this body.
        piece->body = AddRunBody(sim, piece, std::move(def));
        if (piece->body) {
            std::weak_ptr<Piece> weak = piece;
            // Whether the piece is a plank is settled here, once, and decides which damage handler
            // its contacts reach.
            piece->body->setPostCollisionListener([scene = DamageOf(screen), weak, plank](const engine::PostCollisionEvent& e) {
                const auto p = weak.lock();
                if (!p) return;
                if (plank) {
                    OnWoodCollision(scene, *p, e);
                } else {
                    OnBlockPostCollision(scene, *p, e);
                }
            });
        }
        AddBrokenState(sim, *piece);
        // Only pieces that have a broken state put a fragment group into the layer.
        if (piece->brokengrp) state.world.blockLayer->insert(piece->brokengrp);
    }
}

void CreateSensors(GameScreen& screen) {
    GameState& state = screen.state();
    for (const SensorPlace& place : kSensorPlaces) {
        auto sensor = engine::Rect::create(place.width, place.height);
        // Rectangles are placed by their centre: the right-hand sensor with left 1750 and width 5
        // gets x 1752.5.
        sensor->x = place.left + place.width / 2;
        sensor->y = place.top + place.height / 2;
        sensor->isVisible = false;
        state.world.drawingScreen->insert(sensor);
        state.sim.sensors.push_back(sensor);
    }
}

// Expects an empty sensor list. A second call without RemoveSensors in between would give the
// earlier rectangles another body each.
void AddSensor(GameScreen& screen) {
    CreateSensors(screen);
    SimState& sim = screen.state().sim;
    for (const auto& sensor : sim.sensors) {
        engine::BodyDef def;
        def.type = engine::BodyType::Static;
        def.myName = SENSOR_NAME;
        engine::FixtureDef fixture =
            Rectangle(sensor->width, sensor->height, kSensorDensity, kSensorFriction,
                      {GROUND_CATEGORY, MEETS_ALL_BUT_GROUND});
        // A sensor reports contacts but does not push back, so things pass through it.
        fixture.isSensor = true;
        def.fixtures = {fixture};
        engine::BodyPtr body = sim.world->addBody(sensor, std::move(def));
        if (body) {
            body->setCollisionListener(
                [scene = DamageOf(screen)](const engine::CollisionEvent& e) { OnSensorCollision(scene, e); });
            sim.sensorBodies.push_back(body);
        }
    }
}

// Bodies go before the rectangles they belong to. Emptying both lists readies them for the next
// AddSensor.
void RemoveSensors(GameScreen& screen) {
    SimState& sim = screen.state().sim;
    for (const auto& body : sim.sensorBodies) body->remove();
    for (const auto& sensor : sim.sensors) sensor->removeSelf();
    sim.sensorBodies.clear();
    sim.sensors.clear();
}

// Empties lists and removes no body itself. The undo stack is emptied along with the lines.
void ClearWood(GameScreen& screen) {
    GameState& state = screen.state();
    state.editing.UndoStack.clear();
    state.world.lines.clear();
}

// Like ClearWood this leaves sim.castle alone, which has its own pointers to the pieces.
void ClearStones(GameScreen& screen) {
    GameState& state = screen.state();
    state.world.brickblocks.clear();
    state.sim.brokenPieces.clear();
}

}  // namespace zorvath
