/*
 * Pins down which fault checkPolygon reports for hand-made outlines, then proves the check against
 * the game's own shapes. Outlines are flat lists of x, y pairs, judged after scaling. The last
 * test loads whole shape tables and hands each fixture that passes the check to Box2D, so the
 * check and the physics library must agree on what is usable.
 */
#include "engine/physics/PolygonCheck.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "level/ShapeTable.h"

namespace zorvath::engine {
namespace {

TEST(PolygonCheck, JudgesEachKindOfFault) {
    const struct {
        const char* label;
        std::vector<double> shape;
        // Vertex spacing is judged after scaling: the triangle with sides of 3 passes for its size
        // at 1, but at 0.03 those sides shrink to 0.09 and count as too close.
        double scale;
        // Exactly one fault is expected even where several fit, so the rows also fix precedence: a
        // repeated vertex is NotConvex, not VerticesTooClose. The star turns left at every corner
        // yet goes round twice, so looking at the direction of turns alone would let it through.
        PolygonFault fault;
    } cases[] = {
        {"triangle", {0, 0, 30, 0, 0, 30}, 1, PolygonFault::None},
        {"octagon", {30, 0, 21, 21, 0, 30, -21, 21, -30, 0, -21, -21, 0, -30, 21, -21}, 1, PolygonFault::None},
        {"odd list", {0, 0, 30, 0, 0}, 1, PolygonFault::OddCoordinateCount},
        {"segment", {0, 0, 30, 0}, 1, PolygonFault::TooFewVertices},
        {"nonagon", {30, 0, 23, 19, 5, 30, -15, 26, -28, 10, -28, -10, -15, -26, 5, -30, 23, -19}, 1,
         PolygonFault::TooManyVertices},
        {"not finite", {0, 0, NAN, 0, 0, 30}, 1, PolygonFault::NotFinite},
        {"finite, but not as a float", {0, 0, 1e308, 0, 0, 30}, 1, PolygonFault::NotFinite},
        {"an area beyond the floats", {0, 0, 1e30, 0, 0, 1e30}, 1, PolygonFault::NotFinite},
        {"turned the other way", {0, 0, 0, 30, 30, 0}, 1, PolygonFault::WrongWinding},
        {"dent", {0, 0, 60, 0, 60, 60, 30, 10, 0, 60}, 1, PolygonFault::NotConvex},
        {"flat corner", {0, 0, 30, 0, 60, 0, 0, 30}, 1, PolygonFault::NotConvex},
        {"star", {30, 0, -24, 18, 9, -29, 9, 29, -24, -18}, 1, PolygonFault::NotConvex},
        {"repeated vertex", {0, 0, 30, 0, 30, 0, 0, 30}, 1, PolygonFault::NotConvex},
        {"welded at scale", {0, 0, 0.1, 0, 0, 30}, 1, PolygonFault::VerticesTooClose},
        {"fine at full size, welded when small", {0, 0, 3, 0, 0, 3}, 0.03, PolygonFault::VerticesTooClose},
        {"sliver too thin", {0, 0, 30, 0, 15, 1e-7}, 1, PolygonFault::TooSmall},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(checkPolygon(c.shape, c.scale), c.fault) << c.label << ": " << describe(checkPolygon(c.shape, c.scale));
    }
}

TEST(PolygonCheck, MaceSliverPassesAtGameScale) {
    // Its shortest edge is 1 unit and its area 9.5 square units before scaling, thin but still
    // usable.
    const std::vector<double> sliver{27.5, -66, 27.5, -65, 8.5, -48};
    EXPECT_EQ(checkPolygon(sliver, ARMORY_SCALE), PolygonFault::None);
}

// Every fixture of every table at the scale the game loads it, first through the check, then
// through Box2D itself, which aborts the test binary if it disagrees.
TEST(PolygonCheck, EveryTableShapeIsFitForBox2D) {
    for (ShapeTableId id : {ShapeTableId::Material, ShapeTableId::Brokenpeice, ShapeTableId::Armory,
                            ShapeTableId::Characters}) {
        // Scaling happens on loading, so the check below is given no scale.
        Outcome<ShapeTable> table = loadShapeTable(id, gameScale(id));
        ASSERT_TRUE(table.ok()) << table.error();
        for (const std::string& name : table.value().names()) {
            int index = 0;
            for (const FixtureDef& fixture : *table.value().fixtures(name)) {
                ++index;
                SCOPED_TRACE(name + " fixture " + std::to_string(index));
                // Must come before Set, and stops the test on a fault. A pass also means an even
                // number of coordinates, which keeps shape[i + 1] in range.
                ASSERT_EQ(checkPolygon(fixture.shape), PolygonFault::None);
                std::vector<b2Vec2> vertices;
                for (std::size_t i = 0; i < fixture.shape.size(); i += 2) {
                    vertices.emplace_back(static_cast<float>(fixture.shape[i] / WORLD_UNITS_PER_METRE),
                                          static_cast<float>(fixture.shape[i + 1] / WORLD_UNITS_PER_METRE));
                }
                b2PolygonShape polygon;
                polygon.Set(vertices.data(), static_cast<int32>(vertices.size()));
                EXPECT_EQ(polygon.m_count, static_cast<int32>(vertices.size()));  // no vertex welded or dropped
                b2MassData mass;
                polygon.ComputeMass(&mass, static_cast<float>(fixture.density));
                // Mass is density times area, so a fixture of zero density fails here too.
                EXPECT_GT(mass.mass, 0);
            }
        }
    }
}

}  // namespace
}  // namespace zorvath::engine
