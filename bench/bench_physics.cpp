// One physics step of the largest castle the levels allow: every piece of level 5's budget, each with its
// hidden broken state (three fragment bodies and five welds), on a floor, pieces listening for post-collision
// events as the damage rules do. Stepped through the bridge (engine frames of a running PhysicsWorld) and,
// in the same run, the same bodies built directly in Box2D twice: once with a contact listener doing the
// same post-solve work, once listening to nothing (Box2D's own step). All simulate the same 600 steps.
// Report: time per step of each (bridgeUsPerStep, listenedBox2dUsPerStep, box2dUsPerStep), the bridge's
// ratio to bare Box2D, whether the bridge and the listening copy heard the same solves, and the fastest body
// at the end (the castle settles).
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "engine/physics/CollisionForce.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCheck.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/HeadlessServices.h"
#include "engine/scene/Group.h"
#include "engine/scene/Shapes.h"
#include "level/SVGParser.h"
#include "level/ShapeTable.h"

namespace {

using namespace zorvath;
using engine::BodyType;
using engine::FixtureDef;

constexpr int kSteps = 600;
constexpr double kGroundTop = 690;

struct BodySpec {
    double x, y, rotation;
    BodyType type;
    std::vector<FixtureDef> fixtures;
    bool listens;
};
struct WeldSpec {
    std::size_t a, b;
    double x, y;
};
struct Scene {
    std::vector<BodySpec> bodies;
    std::vector<WeldSpec> welds;
};

struct Fragment {
    const char* shape;  // broken-piece table; null for planks and columns
    double width;       // planks and columns: fraction of the length
    double offsetX, offsetY;
};
struct Kind {
    const char* material;  // material table; null for planks and columns
    double width, height;
    double rotation;
    Fragment fragments[3];
};

// Sizes and fragment layouts of the game's pieces. Planks lie flat at 165, columns stand at 105.
const Kind kStone{"stone", 60, 60, 0, {{"Stone_peice1_", 0, -12, 0}, {"Stone_peice2_", 0, 0, 0}, {"Stone_peice3_", 0, 15, 0}}};
const Kind kMud{"brick", 90, 30, 0,
                {{"Mudbrick_peice1_", 0, -24, 0}, {"Mudbrick_peice2_", 0, 10, 0}, {"Mudbrick_peice3_", 0, 29, 0}}};
const Kind kBarrel{"barrel", 60, 60, 0,
                   {{"Gfx_Barrel_Broken1_", 0, -15, 0}, {"Gfx_Barrel_Broken2_", 0, 0, 0}, {"Gfx_Barrel_Broken3_", 0, 19, 0}}};
const Kind kArch{"arch", 180, 62, 0,
                 {{"Gfx_StoneArch_Broken1_", 0, -60, 0}, {"Gfx_StoneArch_Broken2_", 0, 10, -10},
                  {"Gfx_StoneArch_Broken3_", 0, 70, 8}}};
const Kind kSpire{"spire", 90, 120, 0,
                  {{"Gfx_Spire_Broken1_", 0, 0, -20}, {"Gfx_Spire_Broken2_", 0, 0, 20}, {"Gfx_Spire_Broken3_", 0, 0, 50}}};
const Kind kPlank{nullptr, 165, 15, 0, {{nullptr, 0.267, -0.291, 0}, {nullptr, 0.415, 0, 0}, {nullptr, 0.319, 0.327, 0}}};
const Kind kColumn{nullptr, 105, 15, 90, {{nullptr, 0.267, -0.291, 0}, {nullptr, 0.415, 0, 0}, {nullptr, 0.319, 0.327, 0}}};

const ShapeTable& table(ShapeTableId id) {
    static const ShapeTable material = loadShapeTable(ShapeTableId::Material).value();
    static const ShapeTable broken = loadShapeTable(ShapeTableId::Brokenpeice).value();
    return id == ShapeTableId::Material ? material : broken;
}

void addPiece(Scene& scene, const Kind& kind, bool plankLike, double density, double x, double y) {
    const std::size_t piece = scene.bodies.size();
    std::vector<FixtureDef> fixtures;
    if (kind.material) {
        fixtures = *table(ShapeTableId::Material).fixtures(kind.material);
    } else {
        FixtureDef f;
        f.density = density;
        f.friction = 1;
        f.filter = {1, 31, 0};
        f.shape = engine::rectangleShape(kind.width, kind.height);
        fixtures.push_back(f);
    }
    scene.bodies.push_back({x, y, kind.rotation, BodyType::Dynamic, fixtures, true});
    const double a = kind.rotation * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
    for (const Fragment& f : kind.fragments) {
        const double ox = plankLike ? f.offsetX * kind.width : f.offsetX, oy = f.offsetY;
        std::vector<FixtureDef> pieces;
        if (f.shape) {
            pieces = *table(ShapeTableId::Brokenpeice).fixtures(f.shape);
        } else {
            FixtureDef d;
            d.density = 2;
            d.friction = 1;
            d.shape = engine::rectangleShape(f.width * kind.width, 15);
            pieces.push_back(d);
        }
        scene.bodies.push_back({x + ox * c - oy * s, y + ox * s + oy * c, kind.rotation, BodyType::Dynamic, pieces, false});
    }
    auto at = [&](std::size_t body) { return scene.bodies[body]; };
    for (std::size_t i = 1; i <= 3; ++i) scene.welds.push_back({piece, piece + i, at(piece + i).x, at(piece + i).y});
    scene.welds.push_back({piece + 2, piece + 1, at(piece + 2).x, at(piece + 2).y});
    scene.welds.push_back({piece + 2, piece + 3, at(piece + 2).x, at(piece + 2).y});
}

// Level 5's budget laid in courses from x 600 to 1600, heavy pieces first, each course on the one below.
Scene largestCastle() {
    Outcome<LevelData> level = SVGParser::parseSVG(std::string(ZORVATH_BENCH_ASSETS_DIR) + "/Scene05.svg");
    if (!level.ok()) {
        std::fprintf(stderr, "%s\n", level.error().c_str());
        std::exit(1);
    }
    const LevelData& l = level.value();
    Scene scene;
    FixtureDef ground;
    ground.friction = 2;
    ground.filter = {16, 15, 0};
    ground.shape = engine::rectangleShape(1650, 20);
    scene.bodies.push_back({825, kGroundTop + 10, 0, BodyType::Static, {ground}, false});

    const struct {
        const Kind* kind;
        int count;
        bool plankLike;
        double density;
    } order[] = {{&kStone, l.nStoneBlocks, false, 0}, {&kMud, l.nMudBricks, false, 0}, {&kBarrel, l.nBarrels, false, 0},
                 {&kArch, l.nArchs, false, 0},        {&kPlank, l.nWood, true, 1},      {&kColumn, l.nColumns, true, 3},
                 {&kSpire, l.nSpires, false, 0}};
    double x = 600, bottom = kGroundTop, courseHeight = 0;
    for (const auto& o : order) {
        const bool upright = o.kind->rotation != 0;
        const double w = upright ? o.kind->height : o.kind->width, h = upright ? o.kind->width : o.kind->height;
        for (int i = 0; i < o.count; ++i) {
            if (x + w > 1600) {
                x = 600;
                bottom -= courseHeight + 1;
                courseHeight = 0;
            }
            addPiece(scene, *o.kind, o.plankLike, o.density, x + w / 2, bottom - h / 2);
            x += w + 2;
            courseHeight = std::max(courseHeight, h);
        }
    }
    return scene;
}

// The castle through the bridge, as the game builds it.
struct BridgeCastle {
    explicit BridgeCastle(const Scene& scene)
        : engine({ZORVATH_BENCH_ASSETS_DIR, "", ""}, services()), layer(engine::Group::create()), world(engine) {
        engine.stage().root()->insert(layer);
        world.start();
        std::vector<engine::BodyPtr> bodies;
        for (const BodySpec& b : scene.bodies) {
            auto shown = engine::Rect::create(10, 10);
            shown->x = b.x;
            shown->y = b.y;
            shown->rotation = b.rotation;
            layer->insert(shown);
            bodies.push_back(world.addBody(shown, {.type = b.type, .fixtures = b.fixtures, .myName = "piece"}));
            if (b.listens) {
                bodies.back()->setPostCollisionListener([this](const engine::PostCollisionEvent& e) {
                    if (e.force > 10) ++postSolves;
                    ++postSolves;
                });
            }
        }
        for (const WeldSpec& w : scene.welds) world.weld(bodies[w.a], bodies[w.b], {w.x, w.y});
    }
    static engine::EngineServices services() {
        engine::HeadlessServices h = engine::HeadlessServices::make(ZORVATH_BENCH_ASSETS_DIR);
        h.services.store = std::make_unique<engine::BoxStore>(std::move(engine::BoxStore::open(":memory:").store));
        return std::move(h.services);
    }
    void step() { engine.runShownFrame(); }

    engine::Engine engine;
    std::shared_ptr<engine::Group> layer;
    engine::PhysicsWorld world;
    long postSolves = 0;
};

// The same bodies built in Box2D itself. Bare, it listens to nothing: Box2D's own step, the floor. Listening,
// it does the post-solve work of the damage rules, as a program using Box2D directly would write it.
struct Box2DCastle final : b2ContactListener {
    Box2DCastle(const Scene& scene, bool listening) : world(b2Vec2(0, 9.8f)) {
        const float m = float(engine::WORLD_UNITS_PER_METRE);
        world.SetAllowSleeping(false);
        if (listening) world.SetContactListener(this);
        std::vector<b2Body*> bodies;
        for (const BodySpec& b : scene.bodies) {
            b2BodyDef def;
            def.type = b.type == BodyType::Dynamic ? b2_dynamicBody : b2_staticBody;
            def.position.Set(float(b.x / m), float(b.y / m));
            def.angle = float(b.rotation * std::numbers::pi / 180);
            def.userData.pointer = b.listens ? 1 : 0;
            b2Body* body = world.CreateBody(&def);
            for (const FixtureDef& f : b.fixtures) {
                std::vector<b2Vec2> v;
                for (std::size_t i = 0; i + 1 < f.shape.size(); i += 2) {
                    v.emplace_back(float(f.shape[i] / m), float(f.shape[i + 1] / m));
                }
                b2PolygonShape polygon;
                polygon.Set(v.data(), int32(v.size()));
                b2FixtureDef fd;
                fd.shape = &polygon;
                fd.density = float(f.density);
                fd.friction = float(f.friction);
                fd.restitution = float(f.bounce);
                fd.filter.categoryBits = f.filter.categoryBits;
                fd.filter.maskBits = f.filter.maskBits;
                fd.filter.groupIndex = f.filter.groupIndex;
                body->CreateFixture(&fd);
            }
            bodies.push_back(body);
        }
        for (const WeldSpec& w : scene.welds) {
            b2WeldJointDef def;
            def.Initialize(bodies[w.a], bodies[w.b], b2Vec2(float(w.x / m), float(w.y / m)));
            world.CreateJoint(&def);
        }
    }
    void PreSolve(b2Contact* contact, const b2Manifold*) override { forces.preSolve(*contact); }
    void EndContact(b2Contact* contact) override { forces.endContact(*contact); }
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override {
        const bool a = contact->GetFixtureA()->GetBody()->GetUserData().pointer != 0;
        const bool b = contact->GetFixtureB()->GetBody()->GetUserData().pointer != 0;
        if (!a && !b) return;
        const double force = forces.postSolve(*contact, *impulse).force;
        for (bool listens : {a, b}) {
            if (!listens) continue;
            if (force > 10) ++postSolves;
            ++postSolves;
        }
    }
    void step() {
        forces.nextStep();
        world.Step(1.0f / 60.0f, 8, 3);
    }

    b2World world;
    engine::ContactForces forces;
    long postSolves = 0;
};

template <typename Castle>
double timedStep(Castle& castle) {
    const auto start = std::chrono::steady_clock::now();
    castle.step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The three step in turn, so that a change in the machine's load falls on all alike. The time shown is the
// bridge's step.
void BM_CastleStep(benchmark::State& state) {
    const Scene scene = largestCastle();
    BridgeCastle bridge(scene);
    Box2DCastle direct(scene, true);
    Box2DCastle bare(scene, false);
    double bridgeSeconds = 0, directSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        const double b = timedStep(bridge);
        directSeconds += timedStep(direct);
        bareSeconds += timedStep(bare);
        bridgeSeconds += b;
        state.SetIterationTime(b);
    }
    const double steps = double(state.iterations());
    state.counters["bodies"] = double(scene.bodies.size());
    state.counters["welds"] = double(scene.welds.size());
    state.counters["bridgeUsPerStep"] = bridgeSeconds / steps * 1e6;
    state.counters["listenedBox2dUsPerStep"] = directSeconds / steps * 1e6;
    state.counters["box2dUsPerStep"] = bareSeconds / steps * 1e6;
    state.counters["ratio"] = bridgeSeconds / bareSeconds;
    // Both must have simulated the same castle: the same solves heard.
    state.counters["sameSimulation"] = bridge.postSolves == direct.postSolves ? 1 : 0;
    // The welded castle settles at these iteration counts: the fastest body at the end, in world units/s.
    double fastest = 0;
    for (const engine::BodyPtr& body : bridge.world.bodies()) {
        fastest = std::max(fastest, std::hypot(body->linearVelocity().x, body->linearVelocity().y));
    }
    state.counters["settledSpeed"] = fastest;
}
BENCHMARK(BM_CastleStep)->Iterations(kSteps)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
