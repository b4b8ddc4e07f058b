/*
 * Converts a frame table into the engine's sprite sheet, keeping the frames in table order, and
 * adds the one sequence that plays them.
 */
#include "game/scene/FrameSheets.h"

namespace zorvath {

engine::SpriteSheetPtr SheetFromTable(const FrameTable& table, const SequenceDef& sequence) {
    std::vector<engine::SpriteFrame> frames;
    frames.reserve(table.frames.size());
    auto pixels = [](const FrameRect& r) { return engine::PixelRect{r.x, r.y, r.width, r.height}; };
    for (const Frame& frame : table.frames) {
        // The two rectangles are the frame's own; the source size belongs to the table, so every
        // frame gets the same one.
        frames.push_back({frame.name, pixels(frame.textureRect), pixels(frame.spriteColorRect),
                          table.spriteSourceWidth, table.spriteSourceHeight});
    }
    auto sheet = engine::SpriteSheet::fromFrames(table.sheet, std::move(frames));
    sheet->addSequence({std::string(sequence.name), sequence.start, sequence.count, double(sequence.time),
                        sequence.loopCount});
    return sheet;
}

}  // namespace zorvath
