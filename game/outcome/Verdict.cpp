/*
 * Puts the end of an attack into a kind and a sentence. The dead figures are gathered first, in
 * list order, and joined into one phrase; the outcome handed in then chooses between the two
 * winning kinds, and for a loss the pillage picture's name tells which rule ended the level.
 */
#include "game/outcome/Verdict.h"

#include "game/outcome/Kingdom.h"
#include "game/scene/AttackMarks.h"

namespace zorvath {

namespace {

// "the queen", "the noble and the guard", "the king, the noble and the guard".
std::string Together(const std::vector<std::string>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The last name gets "and" without a comma before it, the ones between get commas, and a
        // single name gets neither. An empty list gives an empty string.
        if (i > 0) out += i + 1 == names.size() ? " and " : ", ";
        out += "the " + FigureCalled(names[i]);
    }
    return out;
}

}  // namespace

Verdict JudgeVerdict(const std::vector<Character>& characters, bool won) {
    Verdict verdict;
    for (const Character& c : characters) {
        if (c.isDead) verdict.fallen.push_back(c.myName);
    }
    // Built for every outcome, though a win without losses and the loss of both royals have fixed
    // texts that leave it out.
    const std::string who = Together(verdict.fallen);
    if (won) {
        verdict.kind = verdict.fallen.empty() ? Verdict::Kind::Saved : Verdict::Kind::SavedAtACost;
        verdict.text = verdict.fallen.empty() ? "Everyone came through the attack alive."
                                              : "Saved at a cost: " + who + " fell.";
    } else if (PillagedReason(characters) == std::string("Pillaged2.png")) {
        // The comparison goes through std::string so that it compares the characters of the
        // picture's name, not two pointers.
        verdict.kind = Verdict::Kind::LostBothRoyals;
        verdict.text = "Lost: the king and the queen both fell.";
    } else {
        verdict.kind = Verdict::Kind::LostThreeFell;
        verdict.text = "Lost, three fell: " + who + ".";
    }
    return verdict;
}

const char* VerdictName(Verdict::Kind kind) {
    switch (kind) {
    case Verdict::Kind::Saved:
        return "saved";
    case Verdict::Kind::SavedAtACost:
        return "savedAtACost";
    case Verdict::Kind::LostBothRoyals:
        return "lostBothRoyals";
    case Verdict::Kind::LostThreeFell:
        return "lostThreeFell";
    }
    // Reached only by a value outside the enumeration; the switch has no default, so compilers can
    // warn when a new kind is left out.
    return "saved";
}

}  // namespace zorvath
