#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/DisplayObject.h"
#include "engine/sprite/SpriteSheet.h"

namespace zorvath::engine {

class SpriteAnimator;

struct SpriteEvent {
    enum class Phase { Next, Loop, End };
    Phase phase = Phase::Next;
    class Sprite* sprite = nullptr;
    int frame = 1;  // current frame within the sequence, 1-based
};

const char* spritePhaseName(SpriteEvent::Phase phase);

// A frame animation shown at its sheet's untrimmed frame size, centred on its origin.
class Sprite : public DisplayObject {
public:
    static std::shared_ptr<Sprite> create(SpriteAnimator& animator, const SpriteSheetPtr& sheet);

    // Selects a sequence and shows its first frame, paused. False (and nothing changes) for an unknown
    // sequence or one that runs outside the sheet.
    bool prepare(const std::string& sequence);
    void play();
    void pause();
    bool isPlaying() const { return playing_; }
    // Frame within the current sequence, 1-based.
    int currentFrame() const { return frame_; }
    void setFrame(int frame);
    const std::string& sequenceName() const { return sequence_.name; }
    const SpriteSheetPtr& sheet() const { return sheet_; }
    // The sheet frame shown now, 1-based.
    int sheetFrame() const { return sequence_.startFrame + frame_ - 1; }

    void addSpriteListener(std::function<void(const SpriteEvent&)> listener) {
        listeners_.push_back(std::move(listener));
    }

    const char* kind() const override { return "sprite"; }
    Bounds localBounds() const override;
    bool hitsLocal(Point p) const override { return localBounds().contains(p); }
    void draw(class Painter& painter, const Affine& toScreen, double opacity) const override;

    // Called by the animator once a frame.
    void advance(double nowMs);

private:
    explicit Sprite(SpriteSheetPtr sheet);
    void emit(SpriteEvent::Phase phase);
    double frameTime() const;

    SpriteSheetPtr sheet_;
    SpriteSequence sequence_;
    int frame_ = 1;
    int loopsDone_ = 0;
    bool playing_ = false;
    double frameStartedAt_ = 0;
    bool clockStarted_ = false;
    std::vector<std::function<void(const SpriteEvent&)>> listeners_;
};

using SpritePtr = std::shared_ptr<Sprite>;

// Advances the playing sprites each frame.
class SpriteAnimator {
public:
    void track(const std::shared_ptr<Sprite>& sprite);
    // True when a sprite was playing.
    bool update(double nowMs);
    double now() const { return now_; }

private:
    std::vector<std::weak_ptr<Sprite>> sprites_;
    // What one update walks, kept so that a frame allocates nothing: a sprite made meanwhile waits a frame.
    std::vector<std::weak_ptr<Sprite>> updating_;
    double now_ = 0;
};

}  // namespace zorvath::engine
