#pragma once

#include <array>
#include <string_view>

namespace zorvath {

// Where a kind splits into copies of itself: rocks as they cross the restrict line, each kind its own way.
enum class ProjectileSplit { None, Rock, BigRock };

// What a kind's first hit does, which also says how its shot ends.
enum class ProjectileHit {
    None,    // the shot ends once the pieces it split into are done
    Tumble,  // the hurt picture, the bruised one on a later contact; the shot ends once it is slow or falls fast
    Stick,   // it sticks to what it hits; the shot ends after a hold
    Fuse,    // a fuse burns; the shot ends with the blast
};

// The projectile kinds a level's armory may name, and everything the siege does with each.
struct ProjectileKind {
    std::string_view name;     // as the armory names it
    std::string_view picture;  // the pictures' stem
    int pictures;              // 1: the stem alone; 2: and "_Cracked"; 3: and "_Slight", "_Extreme"
    std::string_view shape;    // its shape in the armory shape table
    std::string_view launchSound;  // empty for none
    ProjectileSplit split;
    ProjectileHit firstHit;
};

inline constexpr std::array<ProjectileKind, 6> kProjectileKinds{{
    {"rock", "Object_03", 2, "Object_03", "", ProjectileSplit::Rock, ProjectileHit::None},
    {"bigrock", "Object_02", 2, "Object_02", "", ProjectileSplit::BigRock, ProjectileHit::None},
    {"cow", "Object_Cow", 3, "Object_Cow", "cow.mp3", ProjectileSplit::None, ProjectileHit::Tumble},
    {"chicken", "Object_Chicken", 3, "Object_Chicken", "chicken.mp3", ProjectileSplit::None, ProjectileHit::Tumble},
    {"sticky", "Object_01", 1, "Object_01", "", ProjectileSplit::None, ProjectileHit::Stick},
    {"bomb", "Object_Bomb", 1, "Object_Bomb", "fuse.mp3", ProjectileSplit::None, ProjectileHit::Fuse},
}};

// Null for a name the armory does not know.
constexpr const ProjectileKind* FindProjectileKind(std::string_view name) {
    for (const ProjectileKind& kind : kProjectileKinds) {
        if (kind.name == name) return &kind;
    }
    return nullptr;
}

}  // namespace zorvath
