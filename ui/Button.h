#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/runtime/Engine.h"
#include "engine/scene/FocusRing.h"
#include "engine/scene/Group.h"
#include "engine/scene/Shapes.h"

namespace zorvath::ui {

class Button;

// What a button reports: "press" on touch-down, "release" on a touch that ends inside it.
enum class ButtonPhase { Press, Release };
const char* buttonPhaseName(ButtonPhase phase);

struct ButtonEvent {
    Button* target = nullptr;
    std::optional<int> id;
    std::optional<int> region;
    ButtonPhase phase = ButtonPhase::Press;
};

using ButtonHandler = std::function<bool(ButtonEvent&)>;
using RawTouchHandler = std::function<bool(engine::TouchEvent&)>;

// The creation parameters of newButtonWithBackground.
struct ButtonParams {
    std::string defaultFile;  // normal picture
    std::string over;         // pressed picture
    std::optional<double> dim;
    std::optional<double> w, h;  // each wins over dim
    ButtonHandler onEvent;
    // Get the raw touch instead, only when onEvent is missing.
    RawTouchHandler onPress, onRelease;
    std::optional<int> id;
    std::optional<int> region;
    std::optional<double> x, y;
    std::optional<std::string> text;  // score text of a level button
    std::string levelText;            // label of a level button
    bool locked = false;              // the texts are made only when text is given and this is false
    double size = 20;                 // label font size
    std::string font = "GROBOLD";
    bool emboss = false;  // dark shadow behind the label
    int coin = 0;         // 1 to 3: a badge of that many coins
};

// A push button: an invisible touch area, the normal and the pressed picture, an optional coin badge and the
// texts of a level button, in that order from the bottom.
class Button : public engine::Group {
public:
    static constexpr double kSlideCancel = 30;  // sideways travel that cancels a press

    std::optional<int> id;
    std::optional<int> region;
    ButtonHandler onEvent;
    RawTouchHandler onPress, onRelease;
    bool isFocus = false;

    // What a touch ending on the button does, for a key or a gamepad that presses it.
    bool activate();
    // Replaces the score text (size 18, red, 33 below the centre).
    void SetScore(const std::string& text);
    // Replaces the label and its shadow.
    void setText(const std::string& text);
    // Replaces the normal and the pressed picture; the one showing stays the one showing.
    void setPictures(const std::string& normalFile, const std::string& pressedFile);

    double width() const { return width_; }
    double height() const { return height_; }
    const std::shared_ptr<engine::Image>& normalPicture() const { return normal_; }
    const std::shared_ptr<engine::Image>& pressedPicture() const { return pressed_; }
    // Null while absent.
    const std::shared_ptr<engine::Image>& coinBadge() const { return coin_; }
    const std::shared_ptr<engine::Text>& scoreText() const { return score_; }
    const std::shared_ptr<engine::Text>& labelText() const { return label_; }
    const std::shared_ptr<engine::Text>& labelShadow() const { return shadow_; }

    const char* kind() const override { return "button"; }

private:
    friend std::shared_ptr<Button> newButtonWithBackground(engine::Engine& engine, const ButtonParams& params);
    Button(engine::Engine& engine, double width, double height, const ButtonParams& params);

    bool handleTouch(engine::TouchEvent& event);
    void showPressed(bool pressed);
    void dropFocus(long touchId);

    engine::Engine& engine_;
    double width_, height_;
    std::string font_;
    double labelSize_;
    bool emboss_;
    std::shared_ptr<engine::Image> normal_, pressed_, coin_;
    std::shared_ptr<engine::Text> score_, label_, shadow_;
};

using ButtonPtr = std::shared_ptr<Button>;

// Makes a button that already listens to touches.
ButtonPtr newButtonWithBackground(engine::Engine& engine, const ButtonParams& params);

// The button as a stop of a focus ring: pressing it there does what a touch ending on it does.
engine::FocusRing::Item focusItem(const std::string& name, const ButtonPtr& button);

}  // namespace zorvath::ui
