#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/scene/AttackMarksState.h"
#include "game/world/GameContext.h"
#include "game/world/WorldLayers.h"

// What the attack tells the player as it goes: a brief mark where each shot first strikes, and when a figure
// falls a notice, a toll and a marker where it fell (its crown, cap or helmet) that stays until the run is
// cleared.
namespace zorvath {

constexpr double STRIKE_MARK_MS = 700;
constexpr double FALL_NOTICE_MS = 2500;
constexpr const char* FALL_SOUND = "figure-fallen.mp3";

// At a world point, above the castle.
void ShowStrike(const GameContext& context, WorldLayers& world, AttackMarksState& marks, double x, double y);
// `record` has just been marked dead; its figure is still where it fell.
void ShowFall(const GameContext& context, WorldLayers& world, AttackMarksState& marks, const Character& record);
// Every mark, notice and marker of the run goes.
void ClearAttackMarks(AttackMarksState& marks);

// How the game speaks of a figure: "queen".
std::string FigureCalled(std::string_view myName);
// "The queen has fallen".
std::string FallNoticeText(std::string_view myName);
// The picture a fallen figure leaves.
std::string FallMarkerPicture(std::string_view myName);

// `strikes` and `notices` on screen now and every `markers` of the run.
nlohmann::json DumpAttackMarks(const AttackMarksState& marks);

}  // namespace zorvath
