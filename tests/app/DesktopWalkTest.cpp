#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/app/WinRun.h"

namespace zorvath::testing {
namespace {

// The controls a player has in one hand: the keyboard's arrows, Enter, Escape and keys, or a gamepad.
struct Hands {
    const char* name;
    const char* plugIn;
    const char *right, *left, *down, *press, *back, *controls, *attack, *pause;
};

void PrintTo(const Hands& h, std::ostream* out) { *out << h.name; }

constexpr Hands kKeyboard{"keyboard", "",         "key right", "key left", "key down",     "key enter",
                          "key escape", "key f1",  "key s",    "key space"};
constexpr Hands kGamepad{"gamepad", "pad connect", "pad dpright", "pad dpleft", "pad dpdown", "pad a",
                         "pad b",   "pad back",    "pad start",   "pad rightstick"};

// Every menu, window and alert, walked with one hand only: the level list and its help, credits and options,
// the exit question, an attack paused and resumed and its controls page, the level-complete screen and the
// promotion. The castle of the last level is built by taps, as building with either hand is tested apart.
class DesktopWalk : public ::testing::TestWithParam<Hands> {
protected:
    void SetUp() override {
        std::vector<std::pair<std::string, double>> open;
        for (int n = 1; n <= MAX_LEVELS; ++n) open.emplace_back(levelKey(n), LEVEL_OPEN);
        run.seedSettings(open);
        run.launch();
        if (*GetParam().plugIn) run.game->run(GetParam().plugIn);
    }
    void input(const char* line) { run.game->run(std::string(line) + "\nwait 100"); }
    nlohmann::json dump() { return run.dump(); }
    nlohmann::json listFocus() { return dump()["levelsScreen"]["focus"]; }
    // Moves the ring of whatever is up with `move` until `focus` names `name`; false when it never does.
    bool ringTo(const std::function<nlohmann::json()>& focus, const char* move, const std::string& name) {
        for (int i = 0; i < 8 && focus() != name; ++i) input(move);
        return focus() == name;
    }
    // The list's ring round by Right, then by Left, then a step down and again.
    bool listRingTo(const std::string& name) {
        const auto focus = [this] { return listFocus()["focus"]; };
        for (int step = 0; step < 6; ++step) {
            if (ringTo(focus, GetParam().right, name) || ringTo(focus, GetParam().left, name)) return true;
            input(GetParam().down);
        }
        return false;
    }

    WinRun run;
};

TEST_P(DesktopWalk, OneHandReachesAndLeavesEveryMenuWindowAndAlert) {
    const Hands& h = GetParam();
    ASSERT_TRUE(listRingTo("help"));
    EXPECT_EQ(listFocus()["shown"], true);
    input(h.press);
    EXPECT_EQ(dump()["levelsScreen"]["helpPage"], 1);
    input(h.press);
    EXPECT_EQ(dump()["levelsScreen"]["helpPage"], 2);
    input(h.back);
    EXPECT_TRUE(dump()["levelsScreen"]["helpPage"].is_null());

    ASSERT_TRUE(listRingTo("info"));
    input(h.press);
    EXPECT_EQ(dump()["levelsScreen"]["credits"], true);
    const auto windowFocus = [this] { return dump()["levelsScreen"]["windowFocus"]["focus"]; };
    EXPECT_TRUE(ringTo(windowFocus, h.left, "visit"));
    input(h.back);
    EXPECT_EQ(dump()["levelsScreen"]["credits"], false);

    // The options: a slider moved by Left, the controls page and back, then closed.
    ASSERT_TRUE(listRingTo("options"));
    input(h.press);
    const auto optionsFocus = [this] { return dump()["options"]["focus"]; };
    ASSERT_EQ(dump()["options"]["page"], "options");
    ASSERT_TRUE(ringTo(optionsFocus, h.down, "music"));
    const double music = dump()["window"]["musicVolume"].get<double>();
    input(h.left);
    EXPECT_NEAR(dump()["window"]["musicVolume"].get<double>(), music - 0.1, 1e-9);
    // The plaques stand side by side at the bottom: Down reaches "Done", Left the one beside it.
    ASSERT_TRUE(ringTo(optionsFocus, h.down, "done"));
    ASSERT_TRUE(ringTo(optionsFocus, h.left, "controls"));
    input(h.press);
    EXPECT_EQ(dump()["options"]["page"], "controls");
    input(h.back);
    EXPECT_EQ(dump()["options"]["page"], "options");
    input(h.back);
    EXPECT_TRUE(dump()["options"].is_null());

    // The exit question, answered "No": while it is up its ring takes the keys, and from then on the list's.
    ASSERT_TRUE(listRingTo("close"));
    input(h.press);
    ASSERT_EQ(dump()["alertPanel"]["focus"], "Yes");
    input(h.right);
    EXPECT_EQ(dump()["alertPanel"]["focus"], "No");
    input(h.press);
    EXPECT_TRUE(dump()["alertPanel"].is_null());
    EXPECT_FALSE(run.game->engine().exitRequested());
    EXPECT_EQ(listFocus()["focus"], "close");
    input(h.right);
    EXPECT_NE(listFocus()["focus"], "close");

    // The last level: its attack paused, its controls page over it, resumed, then won.
    ASSERT_TRUE(listRingTo("level5"));
    input(h.press);
    run.game->waitMs(kToolbarShownMs);
    ASSERT_EQ(dump()["game"]["currentLevel"], 5);
    run.buildTower();
    input(h.attack);
    ASSERT_EQ(run.s().editing.currentTool, SIM_MODE);
    // The attack pauses once the camera has reached the camp, as the speed button answers.
    run.runUntil([&] { return run.s().toolbar.buttons.speedButton.isActive; });
    const auto paused = [this] { return dump()["game"]["simulation"]["isPaused"].get<bool>(); };
    input(h.pause);
    EXPECT_TRUE(paused());
    input(h.pause);
    EXPECT_FALSE(paused());
    input(h.controls);
    EXPECT_EQ(dump()["options"]["page"], "controls");
    EXPECT_TRUE(paused()) << "a window over the attack pauses it";
    input(h.back);
    input(h.back);
    EXPECT_TRUE(dump()["options"].is_null());
    EXPECT_TRUE(paused()) << "the attack waits for the player";
    input(h.pause);
    EXPECT_FALSE(paused());
    run.runUntil([&] { return run.outcome()["overlay"] == "levelComplete"; });
    EXPECT_EQ(run.outcome()["levelWon"], true);

    // The level-complete screen's ring to "next", the promotion, and back to the list.
    const auto overlayFocus = [this] { return run.outcome()["overlayFocus"]; };
    ASSERT_TRUE(ringTo(overlayFocus, h.right, "next"));
    input(h.press);
    run.runUntil([&] { return run.outcome()["overlay"] == "promo"; });
    EXPECT_TRUE(ringTo(overlayFocus, h.right, "close"));
    input(h.back);
    run.game->waitMs(1000);
    EXPECT_EQ(dump()["screen"], "levels");
}

INSTANTIATE_TEST_SUITE_P(Hands, DesktopWalk, ::testing::Values(kKeyboard, kGamepad),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zorvath::testing
