/*
 * Holds the frames and named sequences that sprites read, and a weak list of the sprites made from
 * them. Sprite::create fills that list and release empties it.
 */
#include "engine/sprite/SpriteSheet.h"

#include <algorithm>

#include "engine/sprite/Sprite.h"

namespace zorvath::engine {

std::shared_ptr<SpriteSheet> SpriteSheet::fromFrames(std::string image, std::vector<SpriteFrame> frames) {
    auto sheet = std::shared_ptr<SpriteSheet>(new SpriteSheet());
    sheet->image_ = std::move(image);
    sheet->frames_ = std::move(frames);
    return sheet;
}

std::shared_ptr<SpriteSheet> SpriteSheet::fromGrid(std::string image, int frameWidth, int frameHeight,
                                                   int frameCount, int columns) {
    std::vector<SpriteFrame> frames;
    columns = std::max(1, columns);
    for (int i = 0; i < frameCount; ++i) {
        SpriteFrame f;
        f.name = image + "#" + std::to_string(i + 1);
        // With 4 columns, frame index 5 lies in column 1, row 1; at 32 by 32 its corner is (32,
        // 32).
        f.textureRect = {(i % columns) * frameWidth, (i / columns) * frameHeight, frameWidth, frameHeight};
        f.spriteColorRect = {0, 0, frameWidth, frameHeight};
        f.sourceWidth = frameWidth;
        f.sourceHeight = frameHeight;
        frames.push_back(std::move(f));
    }
    return fromFrames(std::move(image), std::move(frames));
}

// A sequence of the same name is replaced. Sprites that prepared the old one play on with their
// own copy.
void SpriteSheet::addSequence(SpriteSequence sequence) {
    for (auto& s : sequences_) {
        if (s.name == sequence.name) {
            s = std::move(sequence);
            return;
        }
    }
    sequences_.push_back(std::move(sequence));
}

// The pointer leads into sequences_, so a later addSequence may invalidate it; Sprite::prepare
// copies at once.
const SpriteSequence* SpriteSheet::sequence(const std::string& name) const {
    for (const auto& s : sequences_) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

void SpriteSheet::release() {
    released_ = true;
    // Taking the list first leaves the sheet's own empty, so a second release removes nothing.
    auto sprites = std::move(sprites_);
    for (auto& weak : sprites) {
        if (auto s = weak.lock()) s->removeSelf();
    }
}

}  // namespace zorvath::engine
