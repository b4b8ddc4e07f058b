#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/records/CastleFile.h"
#include "game/sim/SimMode.h"
#include "tests/support/GameOnLevel.h"

namespace zorvath::testing {
namespace {

// Further than this from where it was built, a piece did not stand there.
constexpr double kSettleSlack = 3;
constexpr long kFramesToFirstLanding = 20 * 60;

// Each shipped level's reference castle (beside its level file) once the start is pressed: until the first shot
// comes down it stands where it was built, and nothing of it, nor any figure, takes damage.
class ReferenceCastlesTest : public GameOnLevel, public ::testing::WithParamInterface<int> {
protected:
    ReferenceCastlesTest() : GameOnLevel(std::string()) {}
};

TEST_P(ReferenceCastlesTest, StandsAtRestUntilTheFirstShotComesDown) {
    const int level = GetParam();
    const std::string file =
        std::string(ZORVATH_TEST_SOURCE_DIR) + "/assets/levels/" + LevelFileStem(level) + ".castle";
    Outcome<SavedCastle> castle = ReadCastleFile(file);
    ASSERT_TRUE(castle.ok()) << castle.error();
    ASSERT_TRUE(StoreCastle(game.engine().store(), level, castle.value()));
    OpenLevel(level);

    struct Built {
        PiecePtr piece;
        double x, y;
    };
    std::vector<Built> built;
    for (const auto* list : {&s().world.lines, &s().world.brickblocks}) {
        for (const PiecePtr& piece : *list) built.push_back({piece, piece->x, piece->y});
    }
    ASSERT_FALSE(built.empty()) << file;

    ui::ButtonEvent start;
    start.phase = ui::ButtonPhase::Release;
    SimMode(screen, start);
    const auto landed = [&] { return !s().siege.shotLog.empty() && !s().siege.shotLog.front().landings.empty(); };
    long frames = 0;
    for (; !landed() && frames < kFramesToFirstLanding; ++frames) {
        for (const Built& b : built) {
            const Piece& p = *b.piece;
            ASSERT_FALSE(p.rem) << "piece " << *p.id << " broke at frame " << frames;
            ASSERT_EQ(p.index, 1) << "piece " << *p.id << " took damage at frame " << frames;
            const engine::Point at = p.body ? p.body->position() : engine::Point{p.x, p.y};
            ASSERT_LT(std::hypot(at.x - b.x, at.y - b.y), kSettleSlack)
                << "piece " << *p.id << " (type " << int(p.lineType) << ") left (" << b.x << ", " << b.y
                << ") for (" << at.x << ", " << at.y << ") at frame " << frames;
        }
        for (const Character& c : s().world.characters) {
            ASSERT_FALSE(c.isDead) << c.myName;
            ASSERT_EQ(c.figure->index, 1) << c.myName << " hurt at frame " << frames;
        }
        game.frames(1);
    }
    EXPECT_TRUE(landed()) << "the first shot never came down";
    EXPECT_GT(frames, 120) << "the castle was watched for a while";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, ReferenceCastlesTest, ::testing::Range(1, 6));

}  // namespace
}  // namespace zorvath::testing
