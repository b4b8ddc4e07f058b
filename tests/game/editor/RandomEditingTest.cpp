/*
 * Plays 700 random editing steps for each chosen level and seed, checking the budget after each
 * one. The player is given the game state and the seed and returns a step as script text, which
 * the game runs, followed by a short wait. The first broken budget ends the run, so the failure
 * names the step after which it showed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "tests/game/BudgetInvariant.h"
#include "tests/game/RandomPlayer.h"
#include "tests/support/GameOnLevel.h"

namespace zorvath {
namespace {

struct Run {
    int level;
    std::uint32_t seed;
};

void PrintTo(const Run& run, std::ostream* out) { *out << "level " << run.level << ", seed " << run.seed; }

// Whatever the pieces went through, the budget must hold after every step of a random player.
class RandomEditing : public testing::GameOnLevel, public ::testing::WithParamInterface<Run> {
protected:
    RandomEditing() : GameOnLevel(std::string()) {}
    void SetUp() override { OpenLevel(GetParam().level); }

    testing::RandomPlayer player{s(), GetParam().seed};
};

TEST_P(RandomEditing, TheBudgetHoldsAfterEveryStep) {
    constexpr int kSteps = 700;
    // Gathers the input so far in script form, so that a failure message carries the whole run.
    std::string script;
    for (int i = 0; i < kSteps; ++i) {
        const std::string step = player.Step();
        game.run(step + "\nwait 20");
        script += step + "\nwait 20\n";
        ASSERT_TRUE(testing::BudgetHolds(s())) << "after step " << i << ": " << step << "\nthe whole run:\n"
                                               << script;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomEditing,
                         ::testing::Values(Run{1, 1}, Run{1, 2}, Run{3, 3}, Run{5, 4}, Run{5, 5}),
                         [](const auto& info) {
                             // googletest accepts only letters, digits and underscores in these
                             // names: Run{3, 3} becomes Level3Seed3.
                             return "Level" + std::to_string(info.param.level) + "Seed" +
                                    std::to_string(info.param.seed);
                         });

}  // namespace
}  // namespace zorvath
