#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Geometry.h"

namespace zorvath::engine {

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// One frame of a sheet: where its pixels lie in the sheet image and where they sit in the untrimmed frame.
struct SpriteFrame {
    std::string name;
    PixelRect textureRect;
    PixelRect spriteColorRect;
    int sourceWidth = 0, sourceHeight = 0;
};

// A run of consecutive frames played over a duration; loopCount 0 repeats without end.
struct SpriteSequence {
    std::string name;
    int startFrame = 1;  // 1-based position in the sheet's frame list
    int frameCount = 1;
    double durationMs = 1000;
    int loopCount = 0;
};

class SpriteSheet {
public:
    static std::shared_ptr<SpriteSheet> fromFrames(std::string image, std::vector<SpriteFrame> frames);
    // Frames of equal size read left to right, top to bottom.
    static std::shared_ptr<SpriteSheet> fromGrid(std::string image, int frameWidth, int frameHeight,
                                                 int frameCount, int columns);

    const std::string& image() const { return image_; }
    const std::vector<SpriteFrame>& frames() const { return frames_; }
    int frameCount() const { return static_cast<int>(frames_.size()); }
    const SpriteFrame& frame(int oneBased) const { return frames_.at(static_cast<size_t>(oneBased - 1)); }

    void addSequence(SpriteSequence sequence);
    const SpriteSequence* sequence(const std::string& name) const;

    // Releasing a sheet removes every sprite made from it.
    void release();
    bool released() const { return released_; }

private:
    SpriteSheet() = default;
    std::string image_;
    std::vector<SpriteFrame> frames_;
    std::vector<SpriteSequence> sequences_;
    bool released_ = false;
    friend class Sprite;
    std::vector<std::weak_ptr<class Sprite>> sprites_;
};

using SpriteSheetPtr = std::shared_ptr<SpriteSheet>;

}  // namespace zorvath::engine
