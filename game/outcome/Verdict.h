#pragma once

#include <string>
#include <vector>

#include "game/world/ScreenGroups.h"

namespace zorvath {

// How the attack really ended, in the words the level-complete screen shows.
struct Verdict {
    enum class Kind { Saved, SavedAtACost, LostBothRoyals, LostThreeFell } kind = Kind::Saved;
    std::vector<std::string> fallen;  // `myName` of each figure that fell, in list order
    std::string text;
};

// `won` is the attack's outcome; the figures say who fell and, for a loss, by which rule.
Verdict JudgeVerdict(const std::vector<Character>& characters, bool won);

// The verdict's name in the dump: "saved", "savedAtACost", "lostBothRoyals", "lostThreeFell".
const char* VerdictName(Verdict::Kind kind);

}  // namespace zorvath
