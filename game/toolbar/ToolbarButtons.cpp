/*
 * Makes the toolbar's pictures, counts and bar and switches how they look; it decides nothing
 * about tools or budget. A button carries both its pictures from the start, and a change of state
 * just swaps which one is visible. The geometry functions are shared with the code that lays out
 * the bar, so bar and row move together.
 */
#include "game/toolbar/ToolbarButtons.h"

#include "common/Globals.h"
#include "common/Layout.h"
#include "common/PadText.h"
#include "game/pieces/PieceKinds.h"

namespace zorvath {

namespace {

constexpr const char* kCountFont = "GROBOLD";
constexpr double kCountSize = 40;
constexpr int kCountWidth = 5;
constexpr double kCountRight = 5;  // the count's centre lies right of the picture's
// Light digits on light pictures: a dark band around them keeps them readable at a glance.
constexpr double kCountOutline = 3;
constexpr double kBarHeight = 86;
constexpr double kBarCornerRadius = 4;
constexpr double kBarStrokeWidth = 2;
constexpr int kBarAlpha = 125;

}  // namespace

double ToolbarBarHeight(bool isKF) { return isKF ? kBarHeight + KF_RAISE : kBarHeight; }

// The row lies half the strip above the bar's centre. With a strip of R that gives CONTENT_HEIGHT
// - (86 + R) / 2 - R / 2, or CONTENT_HEIGHT - 43 - R: a full strip higher than without one.
double ToolbarRowY(bool isKF) { return CONTENT_HEIGHT - ToolbarBarHeight(isKF) / 2 - (isKF ? KF_RAISE / 2 : 0); }

std::shared_ptr<engine::Rect> CreateToolbarBar(double width, double height) {
    auto bar = engine::Rect::create(width, height, kBarCornerRadius);
    bar->setFillColor(0, 0, 0, kBarAlpha);
    bar->setStrokeColor(0, 0, 0);
    bar->strokeWidth = kBarStrokeWidth;
    return bar;
}

std::shared_ptr<ToolButton> ToolButton::create(std::string_view normalFile, std::string_view pressedFile, double w,
                                               double h) {
    // std::make_shared cannot reach the protected constructor, hence the plain `new`.
    std::shared_ptr<ToolButton> button(new ToolButton());
    button->makePictures(normalFile, pressedFile, w, h);
    return button;
}

void ToolButton::makePictures(std::string_view normalFile, std::string_view pressedFile, double w, double h) {
    normal = engine::Image::create(std::string(normalFile), w, h);
    pressed = engine::Image::create(std::string(pressedFile), w, h);
    insert(normal);
    insert(pressed);
    SetButtonNormalState(this);
}

std::shared_ptr<MaterialButton> MaterialButton::create(engine::FontLibrary& fonts, const PieceKind& material,
                                                      int count) {
    std::shared_ptr<MaterialButton> button(new MaterialButton());
    button->lineType = material.lineType;
    // The pictures go in before the count, which makes the count child 3 and draws it over them.
    button->makePictures(material.icon, material.iconPressed, TOOLBAR_BUTTON_SIZE, TOOLBAR_BUTTON_SIZE);
    button->count = engine::Text::create(fonts, "", kCountFont, kCountSize);
    button->count->x = kCountRight;
    button->count->style.outline = kCountOutline;
    button->count->style.outlineColor = {40, 24, 10, 255};
    button->insert(button->count);
    SetButtonText(*button, count);
    return button;
}

void SetButtonNormalState(ToolButton* button) {
    // Null stands for a material the level does not offer, so callers can pass a slot untested.
    if (button == nullptr) return;
    button->normal->isVisible = true;
    button->pressed->isVisible = false;
}

void SetButtonPressedState(ToolButton* button) {
    if (button == nullptr) return;
    button->normal->isVisible = false;
    button->pressed->isVisible = true;
}

void SetButtonText(MaterialButton& button, int count) {
    button.count->setText(padspace(count, kCountWidth));
    // Zero and negative counts both turn red.
    if (count > 0) {
        button.count->setTextColor(223, 234, 120);
    } else {
        button.count->setTextColor(255, 23, 80);
    }
    // The count stands on the picture's bottom edge whatever its height.
    button.count->y = TOOLBAR_BUTTON_SIZE / 2 - button.count->height() / 2;
}

}  // namespace zorvath
