#pragma once

#include <functional>
#include <string>

#include "engine/scene/DisplayObject.h"
#include "engine/scene/Geometry.h"

namespace zorvath::engine {

// How the alert panel looks: the game gives its font, pictures and buttons; the panel lays them out.
// Without a style of the game's, plain shapes.
struct AlertStyle {
    std::string font;
    double width = 600, height = 360;
    double padding = 36;      // between the panel's edge and its texts and buttons
    double titleSize = 34;
    double titleTop = 24;     // the title's top below the panel's top
    double messageSize = 26;  // shrunk down to minMessageSize when a long message does not fit
    double minMessageSize = 16;
    Color titleColor{254, 245, 105, 255};
    Color messageColor{70, 40, 20, 255};
    double titleOutline = 2;
    Color outlineColor{43, 26, 16, 255};
    double buttonWidth = 170, buttonHeight = 64, buttonGap = 28;
    double buttonBottom = 28;  // the buttons' bottom above the panel's bottom
    Color shade{0, 0, 0, 110};  // over the screen behind the panel

    // The panel's background, `width` by `height`, centred on its origin.
    std::function<DisplayPtr(double width, double height)> makeBackground;
    // One button, centred on its origin, that calls `pressed` once when the player chooses it.
    std::function<DisplayPtr(const std::string& label, double width, double height, std::function<void()> pressed)>
        makeButton;
};

}  // namespace zorvath::engine
