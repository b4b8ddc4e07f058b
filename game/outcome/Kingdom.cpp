/*
 * Judges from the character list alone whether the kingdom has fallen, and picks the picture that
 * tells why.
 */
#include "game/outcome/Kingdom.h"

namespace zorvath {

namespace {

constexpr int kDeathsThatFallTheKingdom = 3;

bool IsRoyal(const Character& c) { return c.myName == "King" || c.myName == "Queen"; }

}  // namespace

KingdomStatus IsKing_QueenAlive(const std::vector<Character>& characters) {
    KingdomStatus status;
    bool royalAlive = false;
    int dead = 0;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const Character& c = characters[i];
        if (c.myName == "King") status.king = i + 1;
        if (c.myName == "Queen") status.queen = i + 1;
        royalAlive = royalAlive || (IsRoyal(c) && !c.isDead);
        dead += c.isDead;
    }
    // With the King dead and the Queen alive, two deaths in all leave it standing; a third fells
    // it.
    status.stands = royalAlive && dead < kDeathsThatFallTheKingdom;
    return status;
}

bool IsAliveAt(const std::vector<Character>& characters, std::size_t place) {
    // Place 0 has to be ruled out first, as `place - 1` would wrap round to a huge index.
    return place > 0 && place <= characters.size() && !characters[place - 1].isDead;
}

const char* PillagedReason(const std::vector<Character>& characters) {
    const KingdomStatus status = IsKing_QueenAlive(characters);
    const bool bothRoyalsDead = !IsAliveAt(characters, status.king) && !IsAliveAt(characters, status.queen);
    return bothRoyalsDead ? "Pillaged2.png" : "Pillaged1.png";
}

}  // namespace zorvath
