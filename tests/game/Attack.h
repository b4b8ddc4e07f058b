#pragma once

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/scene/GameScreenDump.h"
#include "game/scene/GameState.h"
#include "ui/Button.h"

namespace zorvath::testing {

// The attack is judged and nothing of it is left pending: no shot, check or camera move.
inline bool AttackOver(const GameState& s) {
    const SiegeState& siege = s.siege;
    return s.outcome.levelWon.has_value() && !siege.currentWeapon &&
           !siege.weaponTimer && !siege.returnTimer && !siege.returnWorld && siege.splitWeapons.empty();
}

// The buttons of the screen shown over the game at the end of a level: the promotion screen's when it is up,
// else the level-complete screen's; none while neither is shown.
inline std::vector<ui::ButtonPtr> OverlayButtons(const GameState& s) {
    const auto shown = [](const engine::GroupPtr& group) { return group && !group->isRemoved(); };
    const OutcomeState& outcome = s.outcome;
    const engine::GroupPtr& overlay = shown(outcome.promoScreen) ? outcome.promoScreen : outcome.levelCompleteScreen;
    std::vector<ui::ButtonPtr> buttons;
    if (!shown(overlay)) return buttons;
    for (const engine::DisplayPtr& child : overlay->children()) {
        if (auto button = std::dynamic_pointer_cast<ui::Button>(child)) buttons.push_back(std::move(button));
    }
    return buttons;
}

// The overlay's button whose normal picture is `file`, or null.
inline ui::ButtonPtr OverlayButton(const GameState& s, const std::string& file) {
    for (ui::ButtonPtr& button : OverlayButtons(s)) {
        if (button->normalPicture() && button->normalPicture()->file == file) return button;
    }
    return nullptr;
}

// The first body whose position or velocity is not a finite number, as "name (x, y) v (vx, vy)"; empty when none.
inline std::string NonFiniteBody(const GameState& s) {
    if (!s.sim.world) return {};
    for (const auto& body : s.sim.world->bodies()) {
        const engine::Point at = body->position();
        const engine::Point v = body->linearVelocity();
        if (std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(v.x) && std::isfinite(v.y) &&
            std::isfinite(body->angularVelocity())) {
            continue;
        }
        return body->myName() + " (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ") v (" +
               std::to_string(v.x) + ", " + std::to_string(v.y) + ")";
    }
    return {};
}

// The castle as the player sees it in build mode: the pieces on screen with their places and undo entries, the
// undo stack and the material left.
inline nlohmann::json CastleRecord(const GameState& s) {
    const nlohmann::json dump = DumpGameScreen(s);
    nlohmann::json castle = {{"UndoStack", dump["UndoStack"]}, {"levelData", dump["levelData"]}};
    for (const char* list : {"lines", "brickblocks"}) {
        nlohmann::json& pieces = castle[list] = nlohmann::json::array();
        for (const nlohmann::json& piece : dump[list]) {
            if (!piece["isVisible"].get<bool>()) continue;
            nlohmann::json kept;
            for (const char* key : {"lineType", "id", "x", "y", "rotation", "len", "undo"}) {
                if (piece.contains(key)) kept[key] = piece[key];
            }
            pieces.push_back(kept);
        }
    }
    return castle;
}

}  // namespace zorvath::testing
