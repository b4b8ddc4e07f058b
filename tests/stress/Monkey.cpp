#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <iostream>
#include <map>
#include <string>

#include "common/Tools.h"
#include "game/outcome/OutcomeDump.h"
#include "game/siege/SiegeDump.h"
#include "game/sim/SimDump.h"
#include "game/toolbar/ToolbarDump.h"
#include "tests/game/Attack.h"
#include "tests/game/BudgetInvariant.h"
#include "tests/game/RandomPlayer.h"
#include "tests/stress/Seeds.h"
#include "tests/support/GameOnLevel.h"

namespace zorvath::testing {
namespace {

constexpr int kEventsPerLevel = 10000;
constexpr int kLevels = 5;
constexpr std::size_t kKeptEvents = 300;

// Random touches, keys and buttons over the five shipped levels, in build mode and while the attack runs.
class Monkey : public GameOnLevel, public ::testing::WithParamInterface<int> {
protected:
    Monkey() : GameOnLevel(std::string()) {}

    bool Building() { return s().editing.currentTool != SIM_MODE && s().sim.simStopped; }

    // The screen shown over the game at the end, as counted: "end screens" or "promotions"; empty when none.
    std::string Overlay() {
        const auto shown = [](const engine::GroupPtr& group) { return group && !group->isRemoved(); };
        if (shown(s().outcome.promoScreen)) return "promotions";
        return shown(s().outcome.levelCompleteScreen) ? "end screens" : "";
    }

    // The middle of what a finger can reach of a button: its part on screen. Anywhere while it is wholly off
    // screen (slid away) or not made yet (the toolbar comes after the opening move).
    std::string Tap(const engine::DisplayPtr& object) {
        if (!object) return "tap " + Anywhere();
        const engine::Bounds b = object->contentBounds();
        const double left = std::max(b.xMin, 0.0), right = std::min(b.xMax, 959.0);
        const double top = std::max(b.yMin, 0.0), bottom = std::min(b.yMax, 639.0);
        if (left >= right || top >= bottom) return "tap " + Anywhere();
        return "tap " + std::to_string((left + right) / 2) + " " + std::to_string((top + bottom) / 2);
    }
    // Anywhere at all, the corners' buttons included.
    std::string Anywhere() { return std::to_string(player.Pick(960)) + " " + std::to_string(player.Pick(640)); }

    // One event, as a script; `Building()` and the screen shown at the end decide which kinds are likely.
    std::string Event() {
        const ToolbarButtons& bar = s().toolbar.buttons;
        const int roll = player.Pick(100);
        // An alert holds the screen until it is answered: any of its buttons, mostly soon.
        if (const auto* alert = game.alerts().front(); alert && roll < 60) {
            return "alert " + std::to_string(1 + player.Pick(int(alert->buttons.size())));
        }
        if (Building() && s().scene.isScreenReady && roll < 70) return roll < 45 ? player.Build() : player.Step();
        // Retry, next, all levels, share or visit; the promotion screen's close.
        if (const auto buttons = OverlayButtons(s()); !buttons.empty() && roll < 40) {
            const ui::ButtonPtr& button = buttons[std::size_t(player.Pick(int(buttons.size())))];
            ++seen[button->normalPicture()->file];
            return Tap(button);
        }
        // A patient player lets the attack run to its end.
        const bool mayStop = !patient || Building();
        switch (roll % 16) {
            case 0: return Tap(bar.startButton.button);
            case 1: return mayStop ? Tap(bar.stopButton.button) : "frames 30";
            case 2: return mayStop ? Tap(bar.stopButton.button) + "\n" + Tap(bar.startButton.button) : "wait 500";
            case 3: return player.Pick(8) == 0 ? Tap(bar.returnButton.button) : "tap " + Anywhere();
            case 4: return Tap(bar.undoButton);
            case 5: return "key ctrl+z";
            case 6: {
                const int which = player.Pick(3);
                if (which == 2) return Tap(bar.speedButton.button);
                return Tap(which == 1 ? bar.zoomInButton : bar.zoomOutButton);
            }
            case 7: {
                // F and Space change the attack's pace and pause it.
                static const char* keys[] = {"left", "right", "up", "down", "+", "-", "escape", "back", "f", "space"};
                return std::string("key ") + keys[player.Pick(10)];
            }
            case 8: return "wheel " + Anywhere() + " " + std::to_string(player.Pick(9) - 4);
            case 9: return "pinch " + Anywhere() + " " + std::to_string(0.5 + player.Pick(100) / 100.0);
            case 10: return "drag " + Anywhere() + " " + Anywhere() + " " + std::to_string(20 + player.Pick(400));
            case 11: return "tap " + Anywhere();
            case 12: return "down 1 " + Anywhere() + "\ndown 2 " + Anywhere() + "\nmove 2 " + Anywhere() +
                            "\nup 2 " + Anywhere() + "\nup 1 " + Anywhere();
            case 13: return "wait " + std::to_string(player.Pick(3000));
            default: return "frames " + std::to_string(1 + player.Pick(30));
        }
    }

    std::string Recent() const {
        std::string text;
        for (const std::string& e : recent) text += e + "\n";
        return text;
    }

    // Opens `level` and plays `kEventsPerLevel` events on it, checking after each one.
    void PlayLevel(int level) {
        OpenLevel(level);
        for (int i = 0; i < kEventsPerLevel; ++i) {
            if (returns != returnsSeen) {
                returnsSeen = returns;
                OpenLevel(level);
            }
            const bool wasBuilding = Building();
            const std::string wasShown = Overlay();
            const std::string event = Event() + "\nwait 20";
            game.run(event);
            if (wasBuilding && !Building()) {
                ++seen["attacks"];
                patient = player.Pick(2) == 0;
            }
            if (const std::string shown = Overlay(); !shown.empty() && shown != wasShown) ++seen[shown];
            recent.push_back(event);
            if (recent.size() > kKeptEvents) recent.pop_front();
            const std::string where = "seed " + std::to_string(GetParam()) + ", level " + std::to_string(level) +
                                      ", event " + std::to_string(i) + "; the last events:\n";
            ASSERT_EQ(NonFiniteBody(s()), "") << where << Recent();
            if (Building() && s().scene.levelData) {
                ASSERT_TRUE(NoCounterNegative(s())) << where << Recent();
                ASSERT_TRUE(BudgetHolds(s())) << where << Recent();
            }
        }
        // Whatever was pressed, a running attack still comes to its end, once a paused one goes on.
        if (!Building() && returns == returnsSeen) {
            if (s().sim.isPaused) game.run("key space");
            const long limit = long(s().scene.levelData->armory.size()) * 30 * 60 + 200;
            long frames = 0;
            for (; !AttackOver(s()) && frames < limit; ++frames) game.frames(1);
            ASSERT_TRUE(AttackOver(s())) << "seed " << GetParam() << ", level " << level << ": the attack hangs at shot "
                                         << s().siege.weaponIndex - 1 << "; the last events:\n" << Recent()
                                         << "currentTool " << int(s().editing.currentTool) << "\nsimulation "
                                         << DumpSimulation(s()).dump() << "\nsiege " << DumpSiege(s()).dump()
                                         << "\noutcome " << DumpOutcome(s()).dump() << "\ntoolbar "
                                         << DumpToolbar(s()).dump();
        }
        screen.ClearLevel();
    }

    RandomPlayer player{screen.state(), std::uint32_t(GetParam())};
    std::deque<std::string> recent;
    int returnsSeen = 0;
    bool patient = false;
    // How often each thing happened: attacks started, end screens shown, and each end-screen button pressed.
    std::map<std::string, int> seen;
};

TEST_P(Monkey, NothingHangsBreaksOrLosesMaterial) {
    for (int level = 1; level <= kLevels; ++level) {
        ASSERT_NO_FATAL_FAILURE(PlayLevel(level));
    }
    std::cout << "seed " << GetParam() << ":";
    for (const auto& [what, count] : seen) std::cout << " " << what << " " << count << ";";
    std::cout << "\n";
}

INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, SeedsFromEnvironment(4));

}  // namespace
}  // namespace zorvath::testing
