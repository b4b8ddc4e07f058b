/*
 * Checks a castle already standing in the world against placement, grid, rotation and budget, and
 * collects every breach instead of stopping at the first. It changes nothing in the state.
 */
#include "game/editor/CastleRules.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "game/editor/Placement.h"
#include "game/pieces/PieceKinds.h"

namespace zorvath {

namespace {

// The editor's grid: blocks are centred on its points, planks and columns half a step off them.
constexpr double kGridStep = 15;

}  // namespace

std::vector<std::string> CastleRuleProblems(const GameState& state) {
    std::vector<std::string> problems;
    std::map<PieceType, int> used;
    for (const auto* list : {&state.world.lines, &state.world.brickblocks}) {
        for (const PiecePtr& piece : *list) {
            const Piece& p = *piece;
            // Pieces put away stay in the lists, so they must count neither as placed nor as used.
            if (!p.isVisible || p.removed) continue;
            ++used[p.lineType];
            const std::string name = std::string(KindOf(p.lineType).myName) + " " +
                                     (p.id ? std::to_string(*p.id) : "?") + " at (" + nlohmann::json(p.x).dump() +
                                     ", " + nlohmann::json(p.y).dump() + ")";
            const PlacementVerdict verdict = CheckLineOverlap(state, p);
            if (verdict.inGround) problems.push_back(name + " lies in the ground");
            if (verdict.blocked) problems.push_back(name + " overlaps a piece, a figure or the restrict line");
            const double half = kGridStep / 2;
            // A plank at (30, 22.5) passes: 30 is a multiple of 7.5, and 22.5 + 7.5 is a multiple
            // of 15. At (30, 30) it fails, as 37.5 leaves 7.5. A block at (30, 30) passes.
            const bool onGrid = IsPlankType(p.lineType)
                                    ? std::fmod(p.x, half) == 0 && std::fmod(p.y + half, kGridStep) == 0
                                    : std::fmod(p.x, kGridStep) == 0 && std::fmod(p.y, kGridStep) == 0;
            if (!onGrid) problems.push_back(name + " is not where the editor's grid puts a piece");
            // fmod keeps the sign of its first argument, so -45 gives -0, which still equals 0.
            if (std::fmod(p.rotation, kGridStep) != 0) {
                problems.push_back(name + " is not turned by steps of 15 degrees");
            }
        }
    }
    for (const PieceKind& kind : kPieceKinds) {
        // A negative starting count is taken as 0; otherwise a kind with no pieces built would be
        // reported as over budget.
        const int budget = std::max(0, state.budget.initialMaterial.*kind.counter);
        if (used[kind.lineType] > budget) {
            problems.push_back(std::to_string(used[kind.lineType]) + " " + std::string(kind.myName) +
                               " built of a budget of " + std::to_string(budget));
        }
    }
    return problems;
}

}  // namespace zorvath
