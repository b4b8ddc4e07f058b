/*
 * Checks the polygon tables that give bodies their physical shape, first as data and then through
 * the parser that guards them. The real tables are loaded by id and scale through load, looked up
 * by name through fixturesOf, and measured with extentOf and area. Broken tables go straight to
 * ShapeTable::parse as JSON text, so they need no table of their own. A shape is a flat list of
 * numbers, x and y in turn, and the helpers rely on that layout.
 */
#include "level/ShapeTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "level/ProjectileKinds.h"

namespace zorvath {
namespace {

using ::testing::HasSubstr;

// On failure the caller gets an empty table after the error is logged, so each lookup that follows
// reports a missing shape too.
ShapeTable load(ShapeTableId id, double scale) {
    Outcome<ShapeTable> table = loadShapeTable(id, scale);
    if (!table.ok()) ADD_FAILURE() << table.error();
    return table.ok() ? table.value() : ShapeTable{};
}

// Returns a reference, so the fallback list is static and outlives the call. Treat the result as
// usable only while the table exists: passing a temporary table works inside a single expression,
// but keeping the reference afterwards does not.
const std::vector<FixtureDef>& fixturesOf(const ShapeTable& table, std::string_view name) {
    static const std::vector<FixtureDef> none;
    const std::vector<FixtureDef>* fixtures = table.fixtures(name);
    if (fixtures == nullptr) ADD_FAILURE() << "no shape " << name;
    return fixtures ? *fixtures : none;
}

struct Extent {
    double left, top, right, bottom;
};

Extent extentOf(const std::vector<FixtureDef>& fixtures) {
    // Inverted infinities let the first vertex set all four sides. Without vertices the extent
    // stays inverted, with left greater than right.
    Extent e{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const FixtureDef& f : fixtures) {
        for (std::size_t i = 0; i + 1 < f.shape.size(); i += 2) {
            e.left = std::min(e.left, f.shape[i]);
            e.right = std::max(e.right, f.shape[i]);
            e.top = std::min(e.top, f.shape[i + 1]);
            e.bottom = std::max(e.bottom, f.shape[i + 1]);
        }
    }
    return e;
}

// Shoelace formula with the sign kept, because the sign tells the order of the vertices. For 0,0
// 30,0 0,30 the only nonzero term is 30 * 30, which gives 450; listing the last two vertices the
// other way round gives -450, the kind of polygon RejectsBrokenTables expects to be refused.
double area(const std::vector<double>& shape) {
    double twice = 0;
    const std::size_t n = shape.size() / 2;
    for (std::size_t i = 0; i < n; ++i) {
        // Wraps from the last vertex to the first, since shapes are stored without a closing copy.
        const std::size_t j = (i + 1) % n;
        twice += shape[2 * i] * shape[2 * j + 1] - shape[2 * j] * shape[2 * i + 1];
    }
    return twice / 2;
}

// Density, friction and category are given once per shape, as all fixtures of a shape must agree
// on them.
struct ShapeFacts {
    ShapeTableId table;
    const char* name;
    std::size_t fixtures;
    double density;
    double friction;
    std::uint16_t category;
};

TEST(ShapeTable, EveryShapeHasItsFixturesAndProperties) {
    const ShapeFacts facts[] = {
        {ShapeTableId::Material, "arch", 6, 2, 1, 4},
        {ShapeTableId::Material, "brick", 1, 3, 1, 4},
        {ShapeTableId::Material, "stone", 1, 3, 1, 4},
        {ShapeTableId::Material, "barrel", 1, 0.5, 1, 4},
        {ShapeTableId::Material, "spire", 2, 3, 1, 4},
        {ShapeTableId::Brokenpeice, "Stone_peice1_", 2, 2, 1, 4},
        {ShapeTableId::Brokenpeice, "Stone_peice2_", 3, 2, 1, 4},
        {ShapeTableId::Brokenpeice, "Stone_peice3_", 1, 2, 1, 4},
        {ShapeTableId::Brokenpeice, "Mudbrick_peice1_", 1, 2, 1, 4},
        {ShapeTableId::Brokenpeice, "Mudbrick_peice2_", 2, 2, 1, 4},
        {ShapeTableId::Brokenpeice, "Mudbrick_peice3_", 2, 2, 1, 4},
        {ShapeTableId::Brokenpeice, "Gfx_Spire_Broken1_", 2, 2, 1, 4},
        {ShapeTableId::Brokenpeice, "Gfx_Spire_Broken2_", 3, 2, 1, 4},
        {ShapeTableId::Brokenpeice, "Gfx_Spire_Broken3_", 1, 2, 1, 4},
        {ShapeTableId::Brokenpeice, "Gfx_StoneArch_Broken1_", 2, 2, 1, 4},
        {ShapeTableId::Brokenpeice, "Gfx_StoneArch_Broken2_", 3, 2, 1, 4},
        {ShapeTableId::Brokenpeice, "Gfx_StoneArch_Broken3_", 4, 2, 1, 4},
        {ShapeTableId::Brokenpeice, "Gfx_Barrel_Broken1_", 2, 2, 1, 4},
        {ShapeTableId::Brokenpeice, "Gfx_Barrel_Broken2_", 2, 2, 1, 4},
        {ShapeTableId::Brokenpeice, "Gfx_Barrel_Broken3_", 1, 2, 1, 4},
        {ShapeTableId::Armory, "Object_Bomb", 1, 10, 20, 2},
        {ShapeTableId::Armory, "Object_Chicken", 3, 5, 20, 2},
        {ShapeTableId::Armory, "Object_Cow", 2, 6, 20, 2},
        {ShapeTableId::Armory, "Object_01", 10, 13, 20, 2},
        {ShapeTableId::Armory, "Object_02", 1, 10, 10, 2},
        {ShapeTableId::Armory, "Object_03", 1, 8, 10, 2},
        {ShapeTableId::Characters, "Char_Noble_Norm", 2, 4, 1, 8},
        {ShapeTableId::Characters, "Char_Queen_Norm", 2, 4, 1, 8},
        {ShapeTableId::Characters, "Char_Guard_Norm", 5, 4, 1, 8},
        {ShapeTableId::Characters, "Char_King_Norm", 2, 4, 1, 8},
    };
    // Counts the rows per table for the check at the end, which catches a shape that was added to
    // a table but not listed here.
    std::map<ShapeTableId, std::size_t> shapesPerTable;
    for (const ShapeFacts& f : facts) {
        SCOPED_TRACE(f.name);
        ++shapesPerTable[f.table];
        const ShapeTable table = load(f.table, 1);
        const std::vector<FixtureDef>& fixtures = fixturesOf(table, f.name);
        EXPECT_EQ(fixtures.size(), f.fixtures);
        for (const FixtureDef& fixture : fixtures) {
            EXPECT_EQ(fixture.density, f.density);
            EXPECT_EQ(fixture.friction, f.friction);
            EXPECT_EQ(fixture.bounce, 0);
            // The mask 31 has its five lowest bits set, so it covers the categories 2, 4 and 8
            // that occur in the rows above.
            EXPECT_EQ(fixture.filter, (CollisionFilter{f.category, 31, 0}));
            // Six numbers are three vertices, the fewest that make a polygon.
            EXPECT_GE(fixture.shape.size(), 6u);
            EXPECT_LE(fixture.shape.size(), 14u);  // the tables keep to 7 vertices
        }
    }
    for (const auto& [id, count] : shapesPerTable) EXPECT_EQ(load(id, 1).names().size(), count) << tableStem(id);
}

// The extent alone would also fit a smaller polygon inside the same box. The area settles it: 60
// by 60 gives 3600 and 90 by 30 gives 2700, so the shapes fill their boxes, and the positive sign
// confirms the vertex order.
TEST(ShapeTable, StoneAndBrickAreCentredRectangles) {
    const ShapeTable material = load(ShapeTableId::Material, MATERIAL_SCALE);
    const Extent stone = extentOf(fixturesOf(material, "stone"));
    EXPECT_EQ(std::make_pair(stone.left, stone.right), std::make_pair(-30.0, 30.0));
    EXPECT_EQ(std::make_pair(stone.top, stone.bottom), std::make_pair(-30.0, 30.0));
    EXPECT_EQ(area(fixturesOf(material, "stone")[0].shape), 3600);
    const Extent brick = extentOf(fixturesOf(material, "brick"));
    EXPECT_EQ(brick.right - brick.left, 90);
    EXPECT_EQ(brick.bottom - brick.top, 30);
    EXPECT_EQ(brick.left + brick.right, 0);
    EXPECT_EQ(area(fixturesOf(material, "brick")[0].shape), 2700);
}

// The first half pins known results for one armory shape, with a tolerance because the products
// are not exact in binary. The second half compares each character vertex at full size with the
// same one at a quarter.
TEST(ShapeTable, ScaleMultipliesEveryVertex) {
    const Extent rock = extentOf(fixturesOf(load(ShapeTableId::Armory, ARMORY_SCALE), "Object_03"));
    EXPECT_NEAR(rock.left, -13.35, 1e-9);
    EXPECT_NEAR(rock.right, 11.1, 1e-9);
    EXPECT_NEAR(rock.top, -13.5, 1e-9);
    EXPECT_NEAR(rock.bottom, 14.1, 1e-9);

    const ShapeTable whole = load(ShapeTableId::Characters, 1);
    const ShapeTable quarter = load(ShapeTableId::Characters, CHARACTERS_SCALE);
    for (const std::string& name : whole.names()) {
        const auto& a = fixturesOf(whole, name);
        const auto& b = fixturesOf(quarter, name);
        // Both size checks stop the test before the index of one list is used on the other.
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t f = 0; f < a.size(); ++f) {
            ASSERT_EQ(a[f].shape.size(), b[f].shape.size());
            for (std::size_t i = 0; i < a[f].shape.size(); ++i) EXPECT_DOUBLE_EQ(a[f].shape[i] * 0.25, b[f].shape[i]);
        }
    }
}

// The tenth mace fixture is a very thin triangle, with one side of length 1 and a reach of 19, so
// its full-size area is 9.5. Area grows with the square of the scale: 9.5 * 0.3 * 0.3 is 0.855.
// The test makes sure that loading neither drops nor reshapes it.
TEST(ShapeTable, MaceSliverIsKeptUnchanged) {
    const ShapeTable armory = load(ShapeTableId::Armory, ARMORY_SCALE);
    const std::vector<FixtureDef>& mace = fixturesOf(armory, "Object_01");
    ASSERT_EQ(mace.size(), 10u);
    const std::vector<double>& sliver = mace[9].shape;
    const std::vector<double> expected{27.5 * 0.3, -66 * 0.3, 27.5 * 0.3, -65 * 0.3, 8.5 * 0.3, -48 * 0.3};
    ASSERT_EQ(sliver.size(), expected.size());
    for (std::size_t i = 0; i < sliver.size(); ++i) EXPECT_DOUBLE_EQ(sliver[i], expected[i]);
    EXPECT_NEAR(area(sliver), 0.855, 1e-9);
    EXPECT_NEAR(area(fixturesOf(load(ShapeTableId::Armory, 1), "Object_01")[9].shape), 9.5, 1e-9);
}

// Ties the projectile list to the armory table, so a kind added with a misspelled shape name fails
// here. The last check shows that an unknown name yields a null pointer.
TEST(ShapeTable, EveryProjectileKindHasAnArmoryShape) {
    const ShapeTable armory = load(ShapeTableId::Armory, ARMORY_SCALE);
    for (const ProjectileKind& kind : kProjectileKinds) EXPECT_NE(armory.fixtures(kind.shape), nullptr) << kind.name;
    EXPECT_EQ(armory.fixtures("Object_04"), nullptr);
}

TEST(ShapeTable, RejectsBrokenTables) {
    // Holds the valid members of a fixture without its braces, so a case can add just the shape it
    // wants to spoil.
    const std::string fixture =
        R"("density":1,"friction":1,"bounce":0,"filter":{"categoryBits":4,"maskBits":31,"groupIndex":0})";
    // Each message part belongs to one stage of reading, from the JSON syntax down to the
    // geometry. Fixtures are numbered from 1 in messages: the reversed triangle is second in its
    // list and is reported as fixture 2. The category 70000 fails because 16 bits end at 65535. In
    // the last case the sides of 10 shrink to 0.1, which shows that distances are judged after
    // scaling.
    const struct {
        std::string json;
        double scale;
        const char* says;
    } cases[] = {
        {"{\"shapes\": {", 1, "not valid JSON"},
        {"[]", 1, "no object \"shapes\""},
        {R"({"shapes": {"a": []}})", 1, "shape \"a\" has no fixture list"},
        {R"({"shapes": {"a": [{"shape":[0,0,1,0,0,1]}]}})", 1, "fixture 1 has no number \"density\""},
        {R"({"shapes": {"a": [{"density":1,"friction":1,"bounce":0,"filter":{"categoryBits":70000,"maskBits":31,"groupIndex":0},"shape":[0,0,30,0,0,30]}]}})",
         1, "16-bit"},
        {R"({"shapes": {"a": [{)" + fixture + R"(,"shape":[0,0,30,"x",0,30]}]}})", 1, "not a number"},
        {R"({"shapes": {"a": [{)" + fixture + R"(,"shape":[0,0,30,0,0,30]},{)" + fixture +
             R"(,"shape":[0,0,0,30,30,0]}]}})",
         1, "shape \"a\" fixture 2 has a polygon with a signed area that is not positive"},
        // Fine at full size, welded by the physics engine at a hundredth.
        {R"({"shapes": {"a": [{)" + fixture + R"(,"shape":[0,0,10,0,0,10]}]}})", 0.01, "closer than the physics slop"},
    };
    for (const auto& c : cases) {
        Outcome<ShapeTable> table = ShapeTable::parse(c.json, c.scale, "test.json");
        // An accepted table ends the whole test here, so the cases after it are not run; the JSON
        // in the message tells which one it was.
        ASSERT_FALSE(table.ok()) << c.json;
        EXPECT_THAT(table.error(), HasSubstr("test.json: ")) << c.json;
        EXPECT_THAT(table.error(), HasSubstr(c.says)) << c.json;
    }
}

}  // namespace
}  // namespace zorvath
