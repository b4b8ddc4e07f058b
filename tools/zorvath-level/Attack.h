#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace zorvath::tools {

struct AttackOptions {
    std::string level;                     // the level file, "SceneNN.svg"
    std::optional<std::string> castle;     // a castle file; none attacks the bare kingdom
    std::optional<std::string> castleCode;  // or a castle code, which must be one the editor accepts
    std::optional<std::string> screenshot;        // the end view
    std::optional<std::string> screenshotBefore;  // the castle in build mode, before the start
    std::string assetsDir;
};

// Exit statuses of `zorvath-level attack`.
constexpr int ATTACK_FINISHED = 0;
// The level or the castle does not load, a castle code is refused, or a screenshot cannot be written.
constexpr int ATTACK_FAILED = 1;
constexpr int ATTACK_BAD_USAGE = 2;
// The attack never came to its end: a shot that no rule ends.
constexpr int ATTACK_UNFINISHED = 3;

// Plays the level's whole attack on the castle headless, as fast as the machine runs, through the game screen
// itself, and prints one JSON object on `out`. What keeps the level or the castle from loading goes to `err`.
int RunAttack(const AttackOptions& options, std::ostream& out, std::ostream& err);

}  // namespace zorvath::tools
