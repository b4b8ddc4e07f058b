/*
 * Draws a ring and dot cursor on the stage's overlay and turns moves and presses into touches
 * under one id. A press sends Began, moves while pressed send Moved, and the release sends Ended,
 * so the stage sees a complete finger. The stage is held by reference and must outlive the
 * pointer, whose destructor takes the cursor off it.
 */
#include "engine/runtime/Pointer.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/render/StageRenderer.h"
#include "engine/scene/Shapes.h"
#include "engine/scene/Stage.h"

namespace zorvath::engine {

namespace {

constexpr double kOuterRadius = 14, kDotRadius = 4;

}  // namespace

Pointer::Pointer(Stage& stage) : stage_(stage), cursor_(Group::create()), at_{kContentWidth / 2.0, kContentHeight / 2.0} {
    cursor_->name = "pointer";
    cursor_->touchable = false;
    cursor_->isVisible = false;
    auto ring = Circle::create(kOuterRadius);
    ring->setFillColor(255, 255, 255, 70);
    ring->setStrokeColor(20, 20, 20);
    ring->strokeWidth = 3;
    cursor_->insert(ring);
    auto dot = Circle::create(kDotRadius);
    dot->setFillColor(235, 60, 30);
    cursor_->insert(dot);
}

Pointer::~Pointer() { cursor_->removeSelf(); }

void Pointer::show() {
    cursor_->x = at_.x;
    cursor_->y = at_.y;
    cursor_->isVisible = true;
    // Above the alert panel and whatever else came since.
    stage_.overlay()->insert(cursor_);
}

void Pointer::moveBy(double dx, double dy, double nowMs) {
    // The clamped place is what the next move starts from, so pushing on against an edge builds up
    // no distance to undo.
    at_.x = std::clamp(at_.x + dx, 0.0, double(kContentWidth));
    at_.y = std::clamp(at_.y + dy, 0.0, double(kContentHeight));
    show();
    if (pressed_) stage_.touch(TouchPhase::Moved, kTouchId, at_.x, at_.y, nowMs);
}

void Pointer::press(double nowMs) {
    show();
    if (pressed_) return;
    // Set before the touch is sent, so a handler that presses again from inside it does not send a
    // second Began.
    pressed_ = true;
    stage_.touch(TouchPhase::Began, kTouchId, at_.x, at_.y, nowMs);
}

void Pointer::release(double nowMs) {
    if (!pressed_) return;
    pressed_ = false;
    stage_.touch(TouchPhase::Ended, kTouchId, at_.x, at_.y, nowMs);
}

void Pointer::hide(double nowMs) {
    release(nowMs);
    cursor_->isVisible = false;
}

nlohmann::json Pointer::toJson() const {
    return {{"x", at_.x}, {"y", at_.y}, {"shown", shown()}, {"pressed", pressed_}};
}

}  // namespace zorvath::engine
