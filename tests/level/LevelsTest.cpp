// The shipped levels, read from the built assets through the game's own reader, against the rules a
// level must keep to be playable: figures standing on the ground with room to build, ground the
// placement test can judge, a terrain picture that shows exactly that ground, and a difficulty ramp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/xml/Xml.h"
#include "game/pieces/LineEntity.h"
#include "level/ProjectileKinds.h"
#include "level/SVGParser.h"
#include "tests/support/Picture.h"

namespace zorvath {
namespace {

namespace fs = std::filesystem;
using testing::Picture;

// Sets both the range of the parameterized tests and the length of the ramp table. If it grows
// without a new row there, the extra row is empty and its level is expected to bring nothing new.
constexpr int kLevels = 5;
constexpr double kWorldW = 1650;
constexpr double kWorldH = 960;
constexpr double kRestrictOffset = 200;
constexpr double kOnSurface = 0.01;  // how far a standing point may lie from a ground edge
constexpr double kBlock = 60;        // a stone block, the piece built around the figures

// The zero is fixed text, so names hold for levels 1 to 9: level 3 gives Scene03, but 10 would
// give Scene010.
std::string stem(int level) { return "Scene0" + std::to_string(level); }
fs::path asset(const std::string& name) { return fs::path(ZORVATH_TEST_ASSETS_DIR) / name; }

// A level that cannot be read records a failure and comes back empty. ASSERT macros need a void
// function, so the caller has to stop by itself, as the fixture does on its empty ground list.
LevelData load(int level) {
    Outcome<LevelData> outcome = SVGParser::parseSVG(asset(stem(level) + ".svg").string());
    if (!outcome.ok()) ADD_FAILURE() << outcome.error();
    return outcome.ok() ? outcome.value() : LevelData{};
}

// The ground polygon as the placement test holds it: the reader's points, closing copy included.
OverlapShape groundShape(const GroundPolygon& polygon) {
    OverlapShape shape;
    PointList points;
    for (const LevelPoint& p : polygon.points) points.push_back({p.x, p.y});
    shape.bounds = {{points}, polygon.left, polygon.top, polygon.right, polygon.bottom};
    CreateProjection(shape);
    return shape;
}

// y grows downwards, so top is the smaller number. A king with his feet at (1200, 700) takes
// 1173.75 to 1226.25 across and 625 to 700 down.
OverlapShape box(double left, double top, double right, double bottom) {
    OverlapShape shape;
    shape.bounds = {{{{left, top}, {right, top}, {right, bottom}, {left, bottom}}}, left, top, right, bottom};
    CreateProjection(shape);
    return shape;
}

// Leaves out the closing copy of the first point, so that walking the corners with a wrap to the
// start meets no edge of zero length. Five stored points give four corners. The test i + 1 < size
// also holds for an empty list, where size - 1 would wrap round.
PointList corners(const GroundPolygon& polygon) {
    PointList points;
    for (std::size_t i = 0; i + 1 < polygon.points.size(); ++i) points.push_back({polygon.points[i].x, polygon.points[i].y});
    return points;
}

bool inGround(const LevelData& level, double x, double y) {
    return std::any_of(level.grounds.begin(), level.grounds.end(),
                       [&](const GroundPolygon& g) { return isPointInPolygon(corners(g), x, y); });
}

bool boxInGround(const LevelData& level, const OverlapShape& candidate) {
    return std::any_of(level.grounds.begin(), level.grounds.end(), [&](const GroundPolygon& g) {
        return CheckProjections(groundShape(g), candidate).overlap;
    });
}

// Projects p onto the line through a and b and clamps to the ends. For a (0, 0) and b (10, 0), p
// (5, 3) gives t 0.5 and distance 3, while p (14, 3) gives t 1.4, clamped to 1, and distance 5.
// The ends must differ, as the division is by the squared length.
double distanceToSegment(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return distance(p.x, p.y, a.x + t * dx, a.y + t * dy);
}

// Measures to the outline, not to the area: a point deep in the earth is as far from it as one
// high in the air, so callers pair this with inGround to tell the sides apart. With no ground the
// result is infinite, which fails any upper limit.
double distanceToGround(const LevelData& level, Point p) {
    double best = INFINITY;
    for (const GroundPolygon& g : level.grounds) {
        const PointList c = corners(g);
        for (std::size_t i = 0; i < c.size(); ++i) best = std::min(best, distanceToSegment(p, c[i], c[(i + 1) % c.size()]));
    }
    return best;
}

// The sign tells which way the path o, a, b turns. With y downwards, (0, 0), (1, 0), (1, 1) gives
// 1, a clockwise turn on the screen; zero means that the three points lie on one line.
double cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Each segment must have its ends strictly on opposite sides of the other. Segments that only
// touch, or lie along one line, give a zero product and do not count as crossing.
bool segmentsCross(Point a, Point b, Point c, Point d) {
    return cross(a, b, c) * cross(a, b, d) < 0 && cross(c, d, a) * cross(c, d, b) < 0;
}

// The point is where the figure's feet are: its picture spreads half the width to either side and
// rises from there.
struct Figure {
    std::string kind;
    LevelPoint at;
    double width;
};

// The figures' picture widths: the king is narrower; all stand 75 high.
constexpr double kFigureHeight = 75;
// A kind the level does not have is an empty optional and adds nothing, so callers need not check
// which kinds are there.
std::vector<Figure> figures(const LevelData& level) {
    std::vector<Figure> all;
    auto add = [&](const char* kind, const std::optional<std::vector<LevelPoint>>& points, double width) {
        for (const LevelPoint& p : points.value_or(std::vector<LevelPoint>{})) all.push_back({kind, p, width});
    };
    add("king", level.king, 52.5);
    add("queen", level.queen, 60);
    add("noble", level.noble, 60);
    add("guard", level.soldier, 60);
    return all;
}

// Reads the first camp point without a check; the fixture's SetUp has already refused a level that
// has none. A camp at 150 puts the line at 350.
double restrictLineX(const LevelData& level) { return level.barbarian->front().x + kRestrictOffset; }

class MireIslandLevel : public ::testing::TestWithParam<int> {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests may use the camp and the
    // ground without asking again. King and queen are not covered by this.
    void SetUp() override {
        level = load(GetParam());
        ASSERT_FALSE(level.grounds.empty());
        ASSERT_TRUE(level.barbarian && !level.barbarian->empty());
        ASSERT_FALSE(level.armory.empty());
    }
    LevelData level;
};

TEST_P(MireIslandLevel, HasOneKingAndOneQueenForTheScore) {
    ASSERT_TRUE(level.king && level.queen);
    EXPECT_EQ(level.king->size(), 1u);
    EXPECT_EQ(level.queen->size(), 1u);
    if (GetParam() >= 2) {
        EXPECT_GT(figures(level).size(), 2u) << "from level 2 on, nobles or guards stand too";
    }
}

// Simple, so the outline is what it looks like; convex, because the placement judgement is a
// separating-axis test, which takes the hull of a concave polygon for the polygon.
TEST_P(MireIslandLevel, GroundPolygonsAreSimpleConvexAndInTheWorld) {
    for (std::size_t g = 0; g < level.grounds.size(); ++g) {
        const PointList c = corners(level.grounds[g]);
        ASSERT_GE(c.size(), 3u) << "polygon " << g + 1;
        const std::size_t n = c.size();
        // Adds 1 or -1 per corner, so only corners that all turn the same way reach n or -n,
        // whichever way the polygon is wound. Five corners with one dent give 3. A five-pointed
        // star drawn in one stroke would also pass, which is why crossing edges are looked for
        // separately.
        int turns = 0;
        for (std::size_t i = 0; i < n; ++i) {
            EXPECT_TRUE(c[i].x >= 0 && c[i].x <= kWorldW && c[i].y >= 0 && c[i].y <= kWorldH)
                << "polygon " << g + 1 << " corner " << i + 1;
            const double turn = cross(c[i], c[(i + 1) % n], c[(i + 2) % n]);
            EXPECT_NE(turn, 0.0) << "polygon " << g + 1 << ": corner " << (i + 1) % n + 1 << " lies on a straight line";
            turns += turn > 0 ? 1 : -1;
            // Edge i + 1 shares a corner with edge i, so the search starts one further on. That
            // also keeps i + 1 below n without a wrap.
            for (std::size_t j = i + 2; j < n; ++j) {
                if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
                EXPECT_FALSE(segmentsCross(c[i], c[i + 1], c[j], c[(j + 1) % n]))
                    << "polygon " << g + 1 << ": edges " << i + 1 << " and " << j + 1 << " cross";
            }
        }
        EXPECT_EQ(std::abs(turns), int(n)) << "polygon " << g + 1 << " is not convex";
    }
}

// The reader drops a pair that no space follows, without a word: every corner the author wrote must arrive.
TEST_P(MireIslandLevel, EveryGroundCornerWrittenIsRead) {
    const engine::XmlDocument document = engine::XmlDocument::parseFile(asset(stem(GetParam()) + ".svg").string());
    ASSERT_TRUE(document.ok()) << document.error();
    std::vector<std::string> texts;
    for (const engine::XmlElement& group : document.root().children()) {
        if (group.attribute("id") != "ground") continue;
        texts.clear();  // a later group replaces an earlier one
        for (const engine::XmlElement& polygon : group.children()) texts.push_back(polygon.attribute("points").value_or(""));
    }
    ASSERT_EQ(texts.size(), level.grounds.size());
    for (std::size_t g = 0; g < texts.size(); ++g) {
        std::istringstream words(texts[g]);
        // Counts the words between spaces, each one x,y pair, without using the level reader. The
        // reader adds a closing copy, hence the 1: four written pairs must arrive as five points.
        const auto written = std::distance(std::istream_iterator<std::string>(words), std::istream_iterator<std::string>());
        EXPECT_EQ(written + 1, static_cast<long>(level.grounds[g].points.size())) << "polygon " << g + 1 << ": " << texts[g];
    }
}

TEST_P(MireIslandLevel, CampStandsOnTheGroundAtTheLeft) {
    const LevelPoint camp = level.barbarian->front();
    EXPECT_LT(distanceToGround(level, {camp.x, camp.y}), kOnSurface);
    // Being near the outline is not enough, since the underside of a polygon is outline too. One
    // unit above the feet must be air, which only an upper surface gives.
    EXPECT_FALSE(inGround(level, camp.x, camp.y - 1));
    for (const Figure& f : figures(level)) EXPECT_LT(camp.x, f.at.x) << f.kind;
}

TEST_P(MireIslandLevel, FiguresStandOnTheGroundRightOfTheRestrictLine) {
    for (const Figure& f : figures(level)) {
        SCOPED_TRACE(f.kind + " at " + std::to_string(f.at.x));
        EXPECT_LT(distanceToGround(level, {f.at.x, f.at.y}), kOnSurface) << "not on a ground surface";
        EXPECT_FALSE(inGround(level, f.at.x, f.at.y - 1)) << "inside the ground";
        const double left = f.at.x - f.width / 2, right = f.at.x + f.width / 2;
        // The middle of the feet can be on the surface while a lower corner of the picture is
        // inside a rising slope. The box rests on the ground, so the check needs mere contact not
        // to count as overlap.
        EXPECT_FALSE(boxInGround(level, box(left, f.at.y - kFigureHeight, right, f.at.y))) << "picture sunk into a slope";
        EXPECT_GE(left, restrictLineX(level));
    }
}

TEST_P(MireIslandLevel, FiguresLeaveRoomForABlockOnEitherSide) {
    const std::vector<Figure> all = figures(level);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Figure& f = all[i];
        SCOPED_TRACE(f.kind + " at " + std::to_string(f.at.x));
        const double left = f.at.x - f.width / 2, right = f.at.x + f.width / 2;
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            const Figure& g = all[j];
            // One gap is enough: to the right, to the left, above or below. Figures whose pictures
            // just touch count as apart, and one may stand on a ledge straight above another.
            const bool apart = right <= g.at.x - g.width / 2 || g.at.x + g.width / 2 <= left ||
                               f.at.y <= g.at.y - kFigureHeight || g.at.y <= f.at.y - kFigureHeight;
            EXPECT_TRUE(apart) << "overlaps the " << g.kind;
        }
        EXPECT_FALSE(boxInGround(level, box(left - kBlock, f.at.y - kBlock, left, f.at.y))) << "no room on the left";
        EXPECT_FALSE(boxInGround(level, box(right, f.at.y - kBlock, right + kBlock, f.at.y))) << "no room on the right";
        // And the block stands there: both its bottom corners on the ground, not one over a slope.
        for (const double x : {left - kBlock, right + kBlock}) {
            // x is the outer bottom corner of the block; for a king at 1200 these are 1113.75 and
            // 1286.25. The ground must therefore be level with his feet that far out.
            EXPECT_LT(distanceToGround(level, {x, f.at.y}), kOnSurface) << "a block at " << x << " would not stand";
        }
        // Asks for 60 more than the figure's own check against the line. With the camp at 150, a
        // queen has to stand at 440 or beyond: 350 plus the block plus half her width.
        EXPECT_GE(left - kBlock, restrictLineX(level)) << "a block on the left would cross the restrict line";
    }
}

TEST_P(MireIslandLevel, ArmoryNamesKnownKindsAndSplitsOnlyRocks) {
    for (const ArmoryEntry& shot : level.armory) {
        EXPECT_NE(FindProjectileKind(shot.name), nullptr) << shot.name;
        EXPECT_TRUE(shot.split >= 1 && shot.split <= SVGParser::MAX_SPLIT) << shot.name;
        if (shot.name != "rock" && shot.name != "bigrock") {
            EXPECT_EQ(shot.split, 1) << shot.name;
        }
        EXPECT_GT(shot.ximp, 0) << "fires towards the kingdom";
        EXPECT_LT(shot.yimp, 0) << "fires upwards";
    }
}

// The player sees earth exactly where the pieces find ground: just inside each outline edge the
// picture is opaque, just outside it is clear.
TEST_P(MireIslandLevel, TerrainPictureShowsTheGroundAndNothingAbove) {
    // The picture must be exactly as large as the world, because world coordinates are used below
    // as pixel positions without scaling.
    const Picture terrain = Picture::read(asset(stem(GetParam()) + ".png"));
    ASSERT_TRUE(terrain);
    ASSERT_EQ(terrain.width(), int(kWorldW));
    ASSERT_EQ(terrain.height(), int(kWorldH));
    constexpr double kAway = 8;
    int outsideChecked = 0;
    for (const GroundPolygon& g : level.grounds) {
        const PointList c = corners(g);
        for (std::size_t i = 0; i < c.size(); ++i) {
            const Point a = c[i], b = c[(i + 1) % c.size()];
            const double length = distance(a.x, a.y, b.x, b.y);
            for (double t : {0.25, 0.5, 0.75}) {
                const Point p{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
                // The edge's normal, 8 units long. From (0, 700) to (1650, 700) it is (0, -8), so
                // the middle is probed at (825, 692) and (825, 708). Both sides are tried and
                // inGround decides which is earth, so the winding does not matter.
                const Point n{(b.y - a.y) / length * kAway, -(b.x - a.x) / length * kAway};
                for (Point q : {Point{p.x + n.x, p.y + n.y}, Point{p.x - n.x, p.y - n.y}}) {
                    if (q.x < 0 || q.x >= kWorldW || q.y < 0 || q.y >= kWorldH) continue;
                    // A probe outside this polygon may be inside a neighbour, and then earth is
                    // expected. One in the air but within 7 units of some edge is not judged at
                    // all, as that edge's drawing may reach it.
                    if (inGround(level, q.x, q.y)) {
                        EXPECT_GT(terrain.alpha(q.x, q.y), 200) << "no earth drawn at " << q.x << ", " << q.y;
                    } else if (distanceToGround(level, q) > kAway - 1) {
                        EXPECT_EQ(terrain.alpha(q.x, q.y), 0) << "earth drawn in the air at " << q.x << ", " << q.y;
                        ++outsideChecked;
                    }
                }
            }
        }
    }
    // Without this, a level whose air probes were all skipped would pass with nothing checked
    // above the ground.
    EXPECT_GT(outsideChecked, 0);
    EXPECT_EQ(terrain.alpha(kWorldW / 2, 10), 0) << "the sky must show through";
}

// The end of Range is exclusive, hence the 1 added to reach the last level.
INSTANTIATE_TEST_SUITE_P(Shipped, MireIslandLevel, ::testing::Range(1, kLevels + 1),
                         [](const ::testing::TestParamInfo<int>& info) { return stem(info.param); });

TEST(MireIslandBackdrop, CoversTheWorld) {
    const Picture backdrop = Picture::read(asset("MireIsland_BG.jpg"));
    ASSERT_TRUE(backdrop);
    EXPECT_EQ(backdrop.width(), int(kWorldW));
    EXPECT_EQ(backdrop.height(), int(kWorldH));
}

std::set<std::string> materialKinds(const LevelData& l) {
    std::set<std::string> kinds;
    const std::pair<const char*, int> counts[] = {{"wood", l.nWood},   {"stone", l.nStoneBlocks}, {"mud", l.nMudBricks},
                                                  {"column", l.nColumns}, {"arch", l.nArchs},    {"barrel", l.nBarrels},
                                                  {"spire", l.nSpires}, {"ropes", l.nRopes}};
    for (const auto& [kind, count] : counts)
        if (count > 0) kinds.insert(kind);
    return kinds;
}

std::set<std::string> projectileKinds(const LevelData& l) {
    std::set<std::string> kinds;
    // Only a plain rock gets a name of its own when it splits; a bigrock keeps its name whatever
    // its split.
    for (const ArmoryEntry& shot : l.armory) kinds.insert(shot.name == "rock" && shot.split > 1 ? "split rock" : shot.name);
    return kinds;
}

// Each level keeps what came before and brings something new to build with and to be hit by.
TEST(MireIslandRamp, EachLevelAddsMaterialAndProjectileKinds) {
    struct Step {
        std::set<std::string> newMaterial, newProjectiles;
    };
    // Row n - 1 belongs to level n and lists only what is new there. Split rocks have no place in
    // it, as they are taken out before the comparison.
    const Step steps[kLevels] = {
        {{"wood", "stone"}, {"rock"}},
        {{"mud"}, {"chicken"}},
        {{"column", "arch"}, {"cow"}},
        {{"barrel", "spire"}, {"sticky"}},
        {{}, {"bigrock", "bomb"}},
    };
    std::set<std::string> material, projectiles;
    for (int n = 1; n <= kLevels; ++n) {
        SCOPED_TRACE(stem(n));
        const LevelData level = load(n);
        const std::set<std::string> offered = materialKinds(level);
        std::set<std::string> expected = material;
        expected.insert(steps[n - 1].newMaterial.begin(), steps[n - 1].newMaterial.end());
        // Material must match exactly, so a level may not drop an earlier kind. Projectiles are
        // looser: the new ones must be fired, but old ones may be left out.
        EXPECT_EQ(offered, expected);
        std::set<std::string> fired = projectileKinds(level);
        fired.erase("split rock");
        for (const std::string& kind : steps[n - 1].newProjectiles) {
            EXPECT_TRUE(fired.count(kind)) << "brings no " << kind;
            EXPECT_FALSE(projectiles.count(kind)) << kind << " came earlier";
        }
        for (const std::string& kind : fired) {
            EXPECT_TRUE(projectiles.count(kind) || steps[n - 1].newProjectiles.count(kind)) << kind << " before its level";
        }
        material = offered;
        // Has to come after the checks above: added sooner, a level's own new kinds would be
        // reported as having come earlier.
        projectiles.insert(fired.begin(), fired.end());
        if (n == 1) {
            // Collects the kinds afresh because split rock was erased from the fired set, and here
            // it must count as a failure.
            EXPECT_EQ(projectileKinds(level), std::set<std::string>{"rock"}) << "level 1: plain rocks only";
        }
    }
}

}  // namespace
}  // namespace zorvath
