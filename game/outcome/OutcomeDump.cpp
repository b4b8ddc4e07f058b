/*
 * Describes the outcome state as JSON without changing it. DumpOutcome gathers the plain values
 * and calls the helpers for the overlay's name, the account of the attack and the contents of both
 * screens. Things not yet decided come out as null, while a screen that is not shown comes out as
 * an empty list.
 */
#include "game/outcome/OutcomeDump.h"

#include <nlohmann/json.hpp>

#include "engine/scene/Shapes.h"

namespace zorvath {

namespace {

nlohmann::json Overlay(const OutcomeState& outcome) {
    // The promotion is asked about first because ToNextLevel opens it without itself removing the
    // level-complete screen; if both are shown, the promotion is named.
    if (Shown(outcome.promoScreen)) return "promo";
    if (Shown(outcome.levelCompleteScreen)) return "levelComplete";
    return nullptr;
}

// Every picture and text of the screen in drawing order, with its centre.
nlohmann::json Elements(const engine::GroupPtr& group) {
    nlohmann::json elements = nlohmann::json::array();
    if (!Shown(group)) return elements;
    for (const engine::DisplayPtr& child : group->children()) {
        // Kinds not handled below, such as the backdrop and the rule, keep just these three
        // entries.
        nlohmann::json e = {{"kind", child->kind()}, {"x", child->x}, {"y", child->y}};
        if (const auto* image = dynamic_cast<const engine::Image*>(child.get())) {
            e["file"] = image->file;
            e["width"] = image->width;
            e["height"] = image->height;
            // The scale tells whether the coins are still growing: it starts at 0.01 and ends at
            // 1.
            e["xScale"] = image->xScale;
        } else if (const auto* text = dynamic_cast<const engine::Text*>(child.get())) {
            e["text"] = text->text();
            // Undoes the centring of TextAt, so a text placed by its corner reads back at that
            // corner: the score caption gives left 300 and top 192.
            e["left"] = text->x - text->width() / 2;
            e["top"] = text->y - text->height() / 2;
        } else if (const auto* group = dynamic_cast<const engine::Group*>(child.get())) {
            // A button: its normal picture names it.
            for (const engine::DisplayPtr& part : group->children()) {
                if (const auto* image = dynamic_cast<const engine::Image*>(part.get())) {
                    e["file"] = image->file;
                    e["width"] = image->width;
                    e["height"] = image->height;
                    // Only the first image counts; later ones in the group are passed over.
                    break;
                }
            }
        }
        elements.push_back(std::move(e));
    }
    return elements;
}

// What the level-complete screen tells: how the attack ended and, for a win, the score part by part.
nlohmann::json Account(const GameState& state) {
    const OutcomeState& outcome = state.outcome;
    // There is no account until LoadLevelCompleteScreen has stored a verdict.
    if (!outcome.verdict) return nullptr;
    const Verdict& verdict = *outcome.verdict;
    nlohmann::json account = {{"verdict", VerdictName(verdict.kind)},
                              {"text", verdict.text},
                              {"fallen", verdict.fallen},
                              {"figures", state.world.characters.size()},
                              {"figuresAlive", outcome.figuresAlive}};
    // A loss ends here, since its score sheet is not filled in; an outcome not yet set is treated
    // the same way.
    if (!outcome.levelWon.value_or(false)) return account;
    const ScoreSheet& sheet = outcome.score;
    account["figurePoints"] = sheet.characterPoints;
    account["materialLeft"] = sheet.leftover;
    account["totalMaterial"] = state.budget.totalMaterial;
    account["materialPoints"] = sheet.materialPoints;
    account["bonus"] = sheet.bonus;
    account["total"] = sheet.levelScore;
    account["coins"] = outcome.coins;
    account["piecesForNextCoin"] = outcome.piecesForNextCoin;
    return account;
}

}  // namespace

nlohmann::json DumpOutcome(const GameState& state) {
    const OutcomeState& outcome = state.outcome;
    nlohmann::json labels = nlohmann::json::array();
    // Each entry is read without a null check, so the list must hold only live labels.
    for (const auto& label : outcome.scoreLabels) {
        labels.push_back({{"text", label->text()},
                          {"size", label->style.size},
                          {"x", label->x},
                          {"y", label->y},
                          {"isVisible", label->isVisible}});
    }
    // Both branches are wrapped as JSON because a bool and a null have no common type for the
    // conditional. The result tells three states apart: true, false and not yet decided.
    return {{"levelWon", outcome.levelWon ? nlohmann::json(*outcome.levelWon) : nlohmann::json(nullptr)},
            {"levelScore", outcome.levelScore},
            {"materialPercentage", outcome.materialPercentage},
            {"coins", outcome.coins},
            {"newBest", outcome.newBest},
            {"progressSaved", outcome.progressSaved},
            {"overlay", Overlay(outcome)},
            {"account", Account(state)},
            {"scoreLabels", labels},
            {"scoreAnimRunning", outcome.scoreAnim.listener.has_value()},
            {"levelCompleteScreen", Elements(outcome.levelCompleteScreen)},
            {"overlayFocus", (Shown(outcome.levelCompleteScreen) || Shown(outcome.promoScreen)) && outcome.focus
                                 ? outcome.focus->toJson()["focus"]
                                 : nlohmann::json(nullptr)},
            {"promoScreen", Elements(outcome.promoScreen)}};
}

}  // namespace zorvath
