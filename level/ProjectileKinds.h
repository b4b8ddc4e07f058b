#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace zorvath {

// The projectile kinds a level's armory may name, each with its picture base name, which is also
// its shape's name in the armory shape table.
struct ProjectileKind {
    std::string_view name;
    std::string_view imageBase;
};

inline constexpr std::array<ProjectileKind, 6> PROJECTILE_KINDS{{
    {"rock", "Object_03"},
    {"bigrock", "Object_02"},
    {"cow", "Object_Cow"},
    {"chicken", "Object_Chicken"},
    {"sticky", "Object_01"},
    {"bomb", "Object_Bomb"},
}};

constexpr std::optional<ProjectileKind> projectileKind(std::string_view name) {
    for (const ProjectileKind& kind : PROJECTILE_KINDS) {
        if (kind.name == name) return kind;
    }
    return std::nullopt;
}

}  // namespace zorvath
