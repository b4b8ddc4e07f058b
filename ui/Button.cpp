/*
 * Builds push buttons out of a transparent touch area, two stacked pictures and optional coin and
 * text layers, and turns touches into handler calls. The factory assembles the layers and
 * registers a listener that leads to handleTouch. A touch must begin on the button and take the
 * stage focus before its later moves or its end count. Keys and gamepads come in through focusItem
 * and activate, which run the release handler without a touch.
 */
#include "ui/Button.h"

#include <cmath>

namespace zorvath::ui {

using namespace engine;

namespace {

constexpr double kCornerRadius = 14;
constexpr double kCoinWidth = 64, kCoinHeight = 56;
constexpr double kScoreSize = 18, kScoreBelowCentre = 33;
constexpr double kLabelLeft = 5, kShadowLeft = 5.5, kShadowGrowth = 4;
// The light label on a wooden or stone button reads at a glance only with a dark band around it.
constexpr double kLabelOutline = 2.5;

}  // namespace

const char* buttonPhaseName(ButtonPhase phase) { return phase == ButtonPhase::Press ? "press" : "release"; }

Button::Button(Engine& engine, double width, double height, const ButtonParams& params)
    : engine_(engine), width_(width), height_(height), font_(params.font), labelSize_(params.size),
      emboss_(params.emboss) {}

// Each side falls back on its own: w or h first, then dim, then 0. With dim 80 and w 120 the
// button is 120 by 80.
ButtonPtr newButtonWithBackground(Engine& engine, const ButtonParams& params) {
    const double width = params.w.value_or(params.dim.value_or(0));
    const double height = params.h.value_or(params.dim.value_or(0));
    ButtonPtr button(new Button(engine, width, height, params));

    auto area = Rect::create(width, height, kCornerRadius);
    // Alpha 0 makes the area transparent while leaving its isVisible flag alone.
    area->setFillColor(255, 255, 255, 0);
    button->insert(area);

    button->normal_ = Image::create(params.defaultFile, width, height);
    button->insert(button->normal_);
    button->pressed_ = Image::create(params.over, width, height);
    button->pressed_->isVisible = false;
    button->insert(button->pressed_);

    if (params.coin > 0) {
        button->coin_ = Image::create("Coin" + std::to_string(params.coin) + ".png", kCoinWidth, kCoinHeight);
        // Coordinates count from the button's centre, so this puts the badge near the upper right
        // corner. A 100 by 100 button gets it at x = 50 - 16 = 34, y = -50 + 14 = -36.
        button->coin_->x = width / 2 - kCoinWidth / 4;
        button->coin_->y = -height / 2 + kCoinHeight / 4;
        button->insert(button->coin_);
    }

    // The score text decides for both: levelText without text makes no label.
    if (params.text && !params.locked) {
        button->SetScore(*params.text);
        button->setText(params.levelText);
    }

    button->onEvent = params.onEvent;
    button->onPress = params.onPress;
    button->onRelease = params.onRelease;
    if (params.x) button->x = *params.x;
    if (params.y) button->y = *params.y;
    button->id = params.id;
    button->region = params.region;
    // The listener belongs to the button, so capturing a shared pointer here would make the button
    // keep itself alive.
    Button* self = button.get();
    button->addTouchListener([self](TouchEvent& e) { return self->handleTouch(e); });
    return button;
}

void Button::SetScore(const std::string& text) {
    // The score lies under the label, whichever was made first.
    int at = numChildren() + 1;
    if (score_) {
        // The index must be read before removeSelf, while the old score is still a child.
        at = indexOf(score_.get());
        score_->removeSelf();
    } else if (shadow_ || label_) {
        // The shadow is the lower of the two texts, so its place puts the score beneath both.
        at = indexOf(shadow_ ? shadow_.get() : label_.get());
    }
    score_ = Text::create(engine_.fonts(), text, font_, kScoreSize);
    score_->setTextColor(189, 16, 7);
    score_->y = kScoreBelowCentre;
    insertAt(at, score_);
}

// Inserts the shadow before the label, which leaves the label on top.
void Button::setText(const std::string& text) {
    if (shadow_) shadow_->removeSelf();
    if (label_) label_->removeSelf();
    shadow_.reset();
    if (emboss_) {
        shadow_ = Text::create(engine_.fonts(), text, font_, labelSize_ + kShadowGrowth);
        shadow_->setTextColor(0, 0, 0);
        shadow_->x = -kShadowLeft;
        insert(shadow_);
    }
    label_ = Text::create(engine_.fonts(), text, font_, labelSize_);
    label_->setTextColor(254, 245, 105);
    label_->style.outline = kLabelOutline;
    label_->style.outlineColor = {40, 24, 10, 255};
    label_->x = -kLabelLeft;
    insert(label_);
}

void Button::setPictures(const std::string& normalFile, const std::string& pressedFile) {
    normal_->file = normalFile;
    pressed_->file = pressedFile;
}

// onEvent gets a Release with no Press before it. A button with only onPress does nothing here and
// returns false.
bool Button::activate() {
    ButtonEvent event{this, id, region, ButtonPhase::Release};
    if (onEvent) return onEvent(event);
    if (!onRelease) return false;
    const Bounds b = contentBounds();
    TouchEvent touch;
    touch.phase = TouchPhase::Ended;
    // Start and end both lie at the centre of the bounds, so the handler sees a touch that never
    // travelled.
    touch.x = touch.xStart = (b.xMin + b.xMax) / 2;
    touch.y = touch.yStart = (b.yMin + b.yMax) / 2;
    touch.target = this;
    return onRelease(touch);
}

void Button::showPressed(bool pressed) {
    normal_->isVisible = !pressed;
    pressed_->isVisible = pressed;
}

void Button::dropFocus(long touchId) {
    engine_.stage().setFocus(nullptr, touchId);
    isFocus = false;
}

bool Button::handleTouch(TouchEvent& e) {
    bool result = true;
    ButtonEvent event{this, id, region, ButtonPhase::Press};

    // After a slide has cancelled the press, this also swallows the rest of that touch, so its end
    // calls no handler.
    if (e.phase != TouchPhase::Began && !isFocus) return false;

    switch (e.phase) {
    case TouchPhase::Moved:
        // Sideways travel means the finger is scrolling or changed its mind; vertical travel never cancels.
        if (std::abs(e.x - e.xStart) > kSlideCancel) {
            // From a start at x 100, reaching 130 keeps the press and 131 cancels it, as does 69
            // on the other side.
            showPressed(false);
            dropFocus(e.id);
        }
        return false;
    case TouchPhase::Began:
        showPressed(true);
        if (onEvent) {
            result = onEvent(event);
        } else if (onPress) {
            result = onPress(e);
        }
        // Focus is taken whatever the handler returned; the result only goes back to the caller.
        engine_.stage().setFocus(shared_from_this(), e.id);
        isFocus = true;
        break;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
        showPressed(false);
        // A cancelled touch, or one that ends outside, restores the picture and drops the focus
        // but calls no handler.
        if (e.phase == TouchPhase::Ended && contentBounds().contains({e.x, e.y})) {
            event.phase = ButtonPhase::Release;
            if (onEvent) {
                result = onEvent(event);
            } else if (onRelease) {
                result = onRelease(e);
            }
        }
        dropFocus(e.id);
        break;
    }
    return result;
}

engine::FocusRing::Item focusItem(const std::string& name, const ButtonPtr& button) {
    // The action holds the button weakly, so it does nothing once the button is gone.
    std::weak_ptr<Button> weak = button;
    return {name, button, [weak] {
                if (auto b = weak.lock()) b->activate();
            }, {}};
}

}  // namespace zorvath::ui
