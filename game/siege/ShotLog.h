#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

// What each shot of the attack did: where its pieces came down, how it ended and when. The level author
// reads it (the attack tool, the dump); nothing in the game decides by it.
namespace zorvath {

class GameScreen;

struct ShotLanding {
    double x = 0, y = 0;  // the piece's centre at its first contact
    std::string hit;      // the name of the body it met first
    std::uint64_t frame = 0;
};

struct ShotRecord {
    std::string type;  // the armory entry's name
    int split = 1;
    std::uint64_t releasedFrame = 0;
    std::vector<ShotLanding> landings;  // one per piece, in the order they came down
    std::string ended;                  // empty while the shot is under way
    std::uint64_t endedFrame = 0;
};

// How shots end.
inline constexpr std::string_view SHOT_STUCK = "stuck";
inline constexpr std::string_view SHOT_EXPLODED = "exploded";
inline constexpr std::string_view SHOT_CAME_TO_REST = "came to rest";
inline constexpr std::string_view SHOT_FELL_FAST = "fell fast";
inline constexpr std::string_view SHOT_LEFT_WORLD = "left the world";
inline constexpr std::string_view SHOT_LOST = "lost";
inline constexpr std::string_view SHOT_PIECES_DONE = "every piece done";
inline constexpr std::string_view SHOT_STOPPED = "stopped";

// A new shot leaves the siege engine.
void LogShotReleased(GameScreen& screen, std::string type, int split);
// A piece of the current shot meets something for the first time.
void LogShotLanding(GameScreen& screen, double x, double y, std::string hit);
// The current shot's end, the first one told.
void LogShotEnded(GameScreen& screen, std::string_view how);

nlohmann::json ShotLogJson(const std::vector<ShotRecord>& shots);

}  // namespace zorvath
