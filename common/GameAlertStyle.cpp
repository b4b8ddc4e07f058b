/*
 * Builds the style that gives alerts the game's font, panel and buttons. Sizes and fonts are plain
 * values, while the background and the buttons are made by callbacks that run after GameAlertStyle
 * has returned. The button callback keeps a reference to the engine, so the engine must outlive
 * the style.
 */
#include "common/GameAlertStyle.h"

#include "engine/scene/Shapes.h"
#include "ui/Button.h"

namespace zorvath {

namespace {

constexpr const char* kFont = "GROBOLD";
constexpr const char* kPanelPicture = "AlertPanel.png";
constexpr const char* kButtonPicture = "AlertButton.png";
constexpr const char* kButtonPressedPicture = "AlertButton_Pressed.png";
constexpr double kLabelOutline = 2.5;

}  // namespace

engine::AlertStyle GameAlertStyle(engine::Engine& engine) {
    engine::AlertStyle style;
    style.font = kFont;
    // The panel picture is drawn at this size: its wooden band holds the title.
    style.width = 600;
    style.height = 360;
    style.titleTop = 18;
    style.titleSize = 38;
    style.makeBackground = [](double width, double height) {
        return engine::Image::create(kPanelPicture, width, height);
    };
    // The outline colour is copied here because the local style is gone by the time a button is
    // made; changing the returned style's outlineColor later does not recolour the labels.
    style.makeButton = [&engine, ink = style.outlineColor](const std::string& label, double width, double height,
                                 std::function<void()> pressed) -> engine::DisplayPtr {
        ui::ButtonParams params;
        params.defaultFile = kButtonPicture;
        params.over = kButtonPressedPicture;
        params.w = width;
        params.h = height;
        params.onEvent = [pressed](ui::ButtonEvent& event) {
            // Acts on release only, yet every phase returns true.
            if (event.phase == ui::ButtonPhase::Release) pressed();
            return true;
        };
        ui::ButtonPtr button = ui::newButtonWithBackground(engine, params);
        // The label scales with its button: a height of 60 gives a text size of 30.
        auto text = engine::Text::create(engine.fonts(), label, kFont, height * 0.5);
        text->setTextColor(255, 255, 255);
        text->style.outline = kLabelOutline;
        text->style.outlineColor = ink;
        button->insert(text);
        return button;
    };
    return style;
}

}  // namespace zorvath
