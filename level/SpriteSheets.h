#pragma once

#include <array>
#include <string_view>

namespace zorvath {

// A run of frames of one sheet: `start` is 1-based, `time` the whole run in ms, `loopCount` 0
// repeats without end.
struct SequenceDef {
    std::string_view name;
    int start;
    int count;
    int time;
    int loopCount;
};

// The siege engine with its crew, from the frame table "barbarians".
inline constexpr SequenceDef BARBARIANS_SEQUENCE{"barbarians", 1, 12, 1000, 0};
// The commander, from the frame table "commander"; prepared but only ever shown at frame 1.
inline constexpr SequenceDef COMMANDER_SEQUENCE{"commander", 1, 10, 1000, 0};

// The three barbarians who cheer (Happy: the castle fell) or sulk (Sad: it held). Their frame
// tables come with their sheets in the assets folder, as "<stem>.json".
struct BarbarianSheet {
    std::string_view stem;
    SequenceDef sequence;
};

inline constexpr int BARBARIAN_FRAME_COUNT = 29;
inline constexpr int BARBARIAN_SOURCE_WIDTH = 217;
inline constexpr int BARBARIAN_SOURCE_HEIGHT = 289;

inline constexpr SequenceDef COMMANDER_HAPPY_SEQUENCE{"commander_happy", 1, BARBARIAN_FRAME_COUNT, 2000, 1};
inline constexpr SequenceDef VIKING_HAPPY_SEQUENCE{"viking_happy", 1, BARBARIAN_FRAME_COUNT, 2000, 1};
inline constexpr SequenceDef VIKING4_HAPPY_SEQUENCE{"viking4_happy", 1, BARBARIAN_FRAME_COUNT, 2000, 1};

inline constexpr std::array<BarbarianSheet, 6> BARBARIAN_SHEETS{{
    {"Viking1_Happy", COMMANDER_HAPPY_SEQUENCE},
    {"Viking1_Sad", COMMANDER_HAPPY_SEQUENCE},
    {"Viking2_Happy", VIKING_HAPPY_SEQUENCE},
    {"Viking2_Sad", VIKING_HAPPY_SEQUENCE},
    {"Viking4_Happy", VIKING4_HAPPY_SEQUENCE},
    {"Viking4_Sad", VIKING4_HAPPY_SEQUENCE},
}};

// The effect sheets are plain grids of equal frames, without a table.
struct GridSheet {
    std::string_view image;
    int frameWidth;
    int frameHeight;
    int frameCount;
    SequenceDef sequence;
};

inline constexpr GridSheet BURST_SHEET{"burst.png", 45, 45, 10, {"poof", 1, 10, 1000, 1}};
inline constexpr GridSheet EXPLOSION_SHEET{"explosion.png", 64, 64, 10, {"poof", 1, 10, 1000, 1}};

}  // namespace zorvath
