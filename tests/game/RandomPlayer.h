#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "game/pieces/PieceKinds.h"
#include "engine/system/AlertQueue.h"
#include "game/scene/GameState.h"
#include "game/view/ScreenToWorld.h"

namespace zorvath::testing {

// A player who does anything at all, fast: taps, drags, turns, second fingers, cancelled touches, tool and
// size choices, undo and reset, in an order the seed decides. Each step is a piece of headless script.
class RandomPlayer {
public:
    RandomPlayer(const GameState& state, std::uint32_t seed) : state_(state), rng_(seed) {}

    int Pick(int n) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }

    // On screen, and clear of the top-left corner, whose buttons leave the editor or start the attack. A
    // margin keeps points a hair beyond the buttons' edge (172.0001) out too.
    static std::string Spot(double x, double y) {
        constexpr double kCornerWidth = 2 * 86 + 4, kCornerHeight = 86 + 4;
        x = std::clamp(x, 0.0, 959.0);
        y = std::clamp(y, 0.0, 639.0);
        if (x < kCornerWidth && y < kCornerHeight) y += kCornerHeight;
        return std::to_string(x) + " " + std::to_string(y);
    }
    std::string AnyPoint() { return Spot(Pick(960), Pick(640)); }
    static std::string CentreOf(const engine::DisplayObject& o) {
        const engine::Bounds b = o.contentBounds();
        return Spot((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    }
    // A tap at the middle of a button, wherever it is.
    static std::string TapOn(const engine::DisplayObject& o) {
        const engine::Bounds b = o.contentBounds();
        return "tap " + std::to_string((b.xMin + b.xMax) / 2) + " " + std::to_string((b.yMin + b.yMax) / 2);
    }
    // A piece on screen, or any point when there is none.
    std::string APiece() {
        std::vector<PiecePtr> shown;
        for (const auto* list : {&state_.world.lines, &state_.world.brickblocks}) {
            for (const PiecePtr& p : *list) {
                if (p->isVisible) shown.push_back(p);
            }
        }
        return shown.empty() ? AnyPoint() : CentreOf(*shown[std::size_t(Pick(int(shown.size())))]);
    }
    std::string AToolButton() {
        std::vector<engine::GroupPtr> buttons;
        for (const auto& b : state_.toolbar.buttons.materialButtons) {
            if (b) buttons.push_back(b);
        }
        buttons.push_back(state_.toolbar.buttons.eraseButton);
        for (const auto& popup : {state_.toolbar.buttons.woodPopup, state_.toolbar.buttons.columnPopup}) {
            if (!popup->isVisible) continue;
            for (const auto& size : {popup->large, popup->medium, popup->small}) buttons.push_back(size);
        }
        return CentreOf(*buttons[std::size_t(Pick(int(buttons.size())))]);
    }

    // One step of building, as a script.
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
                if (!state_.editing.rotationHandle) return "tap " + APiece();
                const auto& h = *state_.editing.rotationHandle;
                return "drag " + CentreOf(*h.knob) + " " + AnyPoint() + " 200";
            }
            case 7: return "tap " + CentreOf(*state_.toolbar.buttons.undoButton);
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
                return "tap " + CentreOf(*state_.toolbar.buttons.resetButton) + "\nalert " + std::to_string(1 + Pick(2)) +
                       "\nwait 50";
        }
    }

    // One step of a player bent on building: a material that is left, then a tap on a grid point around the
    // royal family, from the ground up. The placement rules judge it as they judge any tap.
    std::string Build() {
        std::vector<engine::GroupPtr> left;
        for (const PieceKind& kind : kPieceKinds) {
            const auto& button = state_.toolbar.buttons.materialButton(kind.lineType);
            if (button && (*state_.scene.levelData).*kind.counter > 0) left.push_back(button);
        }
        if (left.empty()) return Step();
        constexpr int kReach = 25;  // grid steps either side of the figures' centre, and upwards
        const Point world{state_.scene.kingdomCenterX + gridStep * (Pick(2 * kReach + 1) - kReach),
                          state_.scene.kingdomCenterY + gridStep * (2 - Pick(kReach))};
        const Point at = WorldToScreenPoint(state_.camera, state_.world, world);
        return "tap " + CentreOf(*left[std::size_t(Pick(int(left.size())))]) + "\nwait 20\ntap " + Spot(at.x, at.y);
    }

private:
    const GameState& state_;
    std::mt19937 rng_;
};

// What a player answers to an alert that holds the screen (no material left), as script: its last button.
// Empty while none is shown.
inline std::string AlertAnswer(const engine::AlertQueue& alerts) {
    const auto* alert = alerts.front();
    return alert ? "alert " + std::to_string(alert->buttons.size()) : std::string();
}

// A random castle as the soak program builds it: building mostly, editing between, then on until no selected
// piece is left overlapping, which the start would discard. `play` runs each step's script and answers the
// alert it raised (`AlertAnswer`).
template <class Play>
void BuildRandomCastle(RandomPlayer& player, const GameState& state, Play&& play) {
    const int steps = 20 + player.Pick(200);
    for (int i = 0; i < steps; ++i) play((player.Pick(3) != 0 ? player.Build() : player.Step()) + "\nwait 20");
    for (int i = 0; i < 100 && state.editing.rotationHandle && state.editing.rotationHandle->obj->isOverlap == true; ++i) {
        play(player.Step() + "\nwait 20");
    }
}

}  // namespace zorvath::testing
