#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "tests/game/BudgetInvariant.h"
#include "tests/support/GameOnLevel.h"

namespace zorvath {
namespace {

struct Run {
    int level;
    std::uint32_t seed;
};

void PrintTo(const Run& run, std::ostream* out) { *out << "level " << run.level << ", seed " << run.seed; }

// A player who does anything at all, fast: taps, drags, turns, second fingers, cancelled touches, tool and
// size choices, undo and reset, in an order the seed decides. Whatever the pieces went through, the budget
// must hold after every step.
class RandomEditing : public testing::GameOnLevel, public ::testing::WithParamInterface<Run> {
protected:
    RandomEditing() : GameOnLevel(std::string()) {}
    void SetUp() override {
        OpenLevel(GetParam().level);
        rng.seed(GetParam().seed);
    }

    int Pick(int n) { return static_cast<int>(rng() % static_cast<std::uint32_t>(n)); }
    // On screen, and out of the top-left corner, whose buttons leave the editor.
    static std::string Spot(double x, double y) {
        x = std::clamp(x, 0.0, 959.0);
        y = std::clamp(y, 0.0, 639.0);
        if (x <= 2 * 86 && y <= 86) y += 87;
        return std::to_string(x) + " " + std::to_string(y);
    }
    std::string AnyPoint() { return Spot(Pick(960), Pick(640)); }
    static std::string CentreOf(const engine::DisplayObject& o) {
        const engine::Bounds b = o.contentBounds();
        return Spot((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    }
    // A piece on screen, or any point when there is none.
    std::string APiece() {
        std::vector<PiecePtr> shown;
        for (const auto* list : {&s().lines, &s().brickblocks}) {
            for (const PiecePtr& p : *list) {
                if (p->isVisible) shown.push_back(p);
            }
        }
        return shown.empty() ? AnyPoint() : CentreOf(*shown[std::size_t(Pick(int(shown.size())))]);
    }
    std::string AToolButton() {
        std::vector<engine::GroupPtr> buttons;
        for (const auto& b : s().toolbar.materialButtons) {
            if (b) buttons.push_back(b);
        }
        buttons.push_back(s().toolbar.eraseButton);
        for (const auto& popup : {s().toolbar.woodPopup, s().toolbar.columnPopup}) {
            if (!popup->isVisible) continue;
            for (const auto& size : {popup->large, popup->medium, popup->small}) buttons.push_back(size);
        }
        return CentreOf(*buttons[std::size_t(Pick(int(buttons.size())))]);
    }

    // One step of the player, as a script.
    std::string Step() {
        switch (Pick(12)) {
            case 0:
            case 1: return "tap " + AnyPoint();
            case 2: return "tap " + AToolButton();
            case 3:
            case 4: return "drag " + APiece() + " " + AnyPoint() + " " + std::to_string(50 + Pick(300));
            case 5: return "drag " + AnyPoint() + " " + AnyPoint() + " " + std::to_string(50 + Pick(300));
            case 6: {
                // Grab the knob when a piece is selected, and turn.
                if (!s().rotationHandle) return "tap " + APiece();
                const auto& h = *s().rotationHandle;
                return "drag " + CentreOf(*h.knob) + " " + AnyPoint() + " 200";
            }
            case 7: return "tap " + CentreOf(*s().toolbar.undoButton);
            case 8: {
                const std::string a = APiece(), b = AnyPoint();
                return "down 1 " + a + "\nmove 1 " + AnyPoint() + "\ndown 2 " + b + "\nmove 2 " + AnyPoint() +
                       "\nup " + std::to_string(1 + Pick(2)) + " " + AnyPoint() + "\nup 1 " + a + "\nup 2 " + b;
            }
            case 9: return "down 1 " + APiece() + "\nmove 1 " + AnyPoint() + "\ncancel 1 " + AnyPoint();
            case 10: return "key ctrl+z";
            default:
                // Reset, answered yes or no.
                if (Pick(4) != 0) return "tap " + APiece();
                return "tap " + CentreOf(*s().toolbar.resetButton) + "\nalert " + std::to_string(1 + Pick(2)) +
                       "\nwait 50";
        }
    }

    std::mt19937 rng;
};

TEST_P(RandomEditing, TheBudgetHoldsAfterEveryStep) {
    constexpr int kSteps = 700;
    std::string script;
    for (int i = 0; i < kSteps; ++i) {
        const std::string step = Step();
        game.run(step + "\nwait 20");
        script += step + "\nwait 20\n";
        ASSERT_TRUE(testing::BudgetHolds(s())) << "after step " << i << ": " << step << "\nthe whole run:\n"
                                               << script;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomEditing,
                         ::testing::Values(Run{1, 1}, Run{1, 2}, Run{3, 3}, Run{5, 4}, Run{5, 5}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level) + "Seed" +
                                    std::to_string(info.param.seed);
                         });

}  // namespace
}  // namespace zorvath
