#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "level/Outcome.h"

namespace zorvath {

struct FrameRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const FrameRect&) const = default;
};

// Where a frame's pixels lie in the sheet (`textureRect`) and inside its untrimmed frame
// (`spriteColorRect`).
struct Frame {
    std::string name;
    FrameRect textureRect;
    FrameRect spriteColorRect;
    bool spriteTrimmed = true;
    bool textureRotated = false;
};

// A sheet's frames in stored order; sequences number them from 1. Every frame has the untrimmed
// size `spriteSourceSize`.
struct FrameTable {
    std::string sheet;
    int spriteSourceWidth = 0;
    int spriteSourceHeight = 0;
    std::vector<Frame> frames;
};

// Reads a frame table in its JSON form; every frame must lie inside the untrimmed size and
// be stored unturned. `source` names the table in messages.
Outcome<FrameTable> parseFrameTable(std::string_view json, std::string_view source);

enum class FrameTableId { Barbarians, Commander };

// The siege engine's and the commander's tables, which are compiled in.
Outcome<FrameTable> loadFrameTable(FrameTableId id);

// The frame names of a barbarian sheet in the order they are stored and played: the lexical
// order of the names, so 1, 10 to 19, 2, 20 to 29, 3 to 9.
std::vector<std::string> barbarianFrameNames(std::string_view stem);

// A barbarian sheet's table ("<stem>.json" in the assets folder), checked to hold exactly the
// 29 frames of the sheet in that order, at the barbarians' untrimmed size.
Outcome<FrameTable> loadBarbarianTable(const std::filesystem::path& assetsDir, std::string_view stem);

}  // namespace zorvath
