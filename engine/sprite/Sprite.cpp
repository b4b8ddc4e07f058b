/*
 * Steps a sprite through a sequence of sheet frames against a clock and draws the frame now due.
 * SpriteAnimator::update calls advance, which moves frame_ and reports each step through emit;
 * draw and localBounds turn frame_ into a sheet frame through sheetFrame. A sprite starts paused:
 * prepare picks a sequence, play lets it run, and its time counts from the next update. Sheet and
 * animator hold sprites weakly, so the caller's pointer keeps a sprite alive.
 */
#include "engine/sprite/Sprite.h"

#include <algorithm>

#include "engine/render/Painter.h"

namespace zorvath::engine {

const char* spritePhaseName(SpriteEvent::Phase phase) {
    switch (phase) {
        case SpriteEvent::Phase::Next: return "next";
        case SpriteEvent::Phase::Loop: return "loop";
        case SpriteEvent::Phase::End: return "end";
    }
    return "?";
}

// Until prepare succeeds, the whole sheet is one sequence. An empty sheet still gets a count of 1,
// so the range that setFrame clamps to stays valid.
Sprite::Sprite(SpriteSheetPtr sheet) : sheet_(std::move(sheet)) {
    sequence_.startFrame = 1;
    sequence_.frameCount = std::max(1, sheet_->frameCount());
}

std::shared_ptr<Sprite> Sprite::create(SpriteAnimator& animator, const SpriteSheetPtr& sheet) {
    auto sprite = std::shared_ptr<Sprite>(new Sprite(sheet));
    sheet->sprites_.push_back(sprite);
    animator.track(sprite);
    return sprite;
}

bool Sprite::prepare(const std::string& name) {
    const SpriteSequence* s = sheet_->sequence(name);
    // The last frame is startFrame + frameCount - 1: start 3 with count 4 needs a sheet of at
    // least 6 frames.
    const bool fits = s != nullptr && s->startFrame >= 1 && s->frameCount >= 1 &&
                      s->startFrame + s->frameCount - 1 <= sheet_->frameCount();
    if (!fits) return false;
    sequence_ = *s;
    frame_ = 1;
    loopsDone_ = 0;
    playing_ = false;
    return true;
}

void Sprite::play() {
    if (playing_) return;
    playing_ = true;
    clockStarted_ = false;  // the current frame's time starts on the next animator update
}

void Sprite::pause() { playing_ = false; }

void Sprite::setFrame(int frame) {
    frame_ = std::clamp(frame, 1, sequence_.frameCount);
    clockStarted_ = false;
}

double Sprite::frameTime() const { return sequence_.durationMs / std::max(1, sequence_.frameCount); }

void Sprite::emit(SpriteEvent::Phase phase) {
    SpriteEvent e{phase, this, frame_};
    // Walks a copy, because a listener may add another one and the growing vector would invalidate
    // the loop. The newcomer hears the next event.
    const auto listeners = listeners_;
    for (const auto& l : listeners) l(e);
}

void Sprite::advance(double nowMs) {
    if (!playing_ || isRemoved()) return;
    if (!clockStarted_) {
        clockStarted_ = true;
        frameStartedAt_ = nowMs;
        return;
    }
    // Several frames may pass in one long update; each is reported, and a listener may pause in between.
    while (playing_ && nowMs - frameStartedAt_ >= frameTime()) {
        // Moves on by one frame time, not to nowMs, so the remainder carries over: with 250 ms
        // frames started at 0, an update at 600 steps twice and leaves the start at 500.
        frameStartedAt_ += frameTime();
        if (frame_ < sequence_.frameCount) {
            ++frame_;
            emit(SpriteEvent::Phase::Next);
            continue;
        }
        ++loopsDone_;
        if (sequence_.loopCount != 0 && loopsDone_ >= sequence_.loopCount) {
            // Cleared before the event, since play does nothing while playing_ is set and an End
            // listener may want to start again. The last frame stays shown.
            playing_ = false;
            emit(SpriteEvent::Phase::End);
            return;
        }
        frame_ = 1;
        emit(SpriteEvent::Phase::Loop);
    }
}

Bounds Sprite::localBounds() const {
    if (sheet_->frameCount() == 0) return {};
    const SpriteFrame& f = sheet_->frame(sheetFrame());
    return {-f.sourceWidth / 2.0, -f.sourceHeight / 2.0, f.sourceWidth / 2.0, f.sourceHeight / 2.0};
}

void Sprite::draw(Painter& painter, const Affine& toScreen, double opacity) const {
    if (sheet_->frameCount() == 0) return;
    const SpriteFrame& f = sheet_->frame(sheetFrame());
    // The trimmed pixels sit inside the untrimmed frame, which is centred on the origin.
    const double left = -f.sourceWidth / 2.0 + f.spriteColorRect.x;
    const double top = -f.sourceHeight / 2.0 + f.spriteColorRect.y;
    const double w = f.spriteColorRect.width, h = f.spriteColorRect.height;
    const Point quad[4] = {toScreen.apply({left, top}), toScreen.apply({left + w, top}),
                           toScreen.apply({left + w, top + h}), toScreen.apply({left, top + h})};
    const Bounds src{double(f.textureRect.x), double(f.textureRect.y), double(f.textureRect.x + f.textureRect.width),
                     double(f.textureRect.y + f.textureRect.height)};
    painter.drawImageRegion(sheet_->image(), src, quad, opacity);
}

void SpriteAnimator::track(const std::shared_ptr<Sprite>& sprite) { sprites_.push_back(sprite); }

bool SpriteAnimator::update(double nowMs) {
    now_ = nowMs;
    std::erase_if(sprites_, [](const std::weak_ptr<Sprite>& w) { return w.expired(); });
    updating_.assign(sprites_.begin(), sprites_.end());
    bool playing = false;
    for (const auto& w : updating_) {
        if (auto s = w.lock()) {
            // Read before advance, so a sprite that ends during this update still counts as
            // playing.
            playing |= s->isPlaying() && !s->isRemoved();
            s->advance(nowMs);
        }
    }
    updating_.clear();
    return playing;
}

}  // namespace zorvath::engine
