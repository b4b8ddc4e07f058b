#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "common/Tools.h"
#include "engine/scene/Group.h"
#include "engine/scene/Shapes.h"
#include "ui/Button.h"

namespace zorvath {

struct PieceKind;

// Every button of the bar and the corners is a square of this side.
constexpr double TOOLBAR_BUTTON_SIZE = 86;
// From the screen's left edge to the first button of the bar, and between buttons.
constexpr double TOOLBAR_BUTTON_GAP = 18;

// The bottom bar's height and the centre line of its buttons: on a Kindle Fire the bar grows by the
// unusable strip and its buttons rise half of it.
double ToolbarBarHeight(bool isKF);
double ToolbarRowY(bool isKF);
// The dark bar along the bottom, centred on its origin.
std::shared_ptr<engine::Rect> CreateToolbarBar(double width, double height);

// A plain touch target of the bar: child 1 the normal picture, child 2 the pressed one (hidden unless its
// tool is current).
class ToolButton : public engine::Group {
public:
    static std::shared_ptr<ToolButton> create(std::string_view normalFile, std::string_view pressedFile, double w,
                                              double h);
    std::shared_ptr<engine::Image> normal, pressed;
    const char* kind() const override { return "toolButton"; }

protected:
    ToolButton() = default;
    void makePictures(std::string_view normalFile, std::string_view pressedFile, double w, double h);
};

// A material's button: a tool button whose child 3 is the count of pieces left.
class MaterialButton : public ToolButton {
public:
    static std::shared_ptr<MaterialButton> create(engine::FontLibrary& fonts, const PieceKind& material,
                                                  int count);
    PieceType lineType = PieceType::Wood;
    std::shared_ptr<engine::Text> count;
    const char* kind() const override { return "materialButton"; }

private:
    MaterialButton() = default;
};

// The plank or column size choice: a callout with the large, medium and small size buttons.
class SizePopup : public engine::Group {
public:
    static std::shared_ptr<SizePopup> create() { return std::shared_ptr<SizePopup>(new SizePopup()); }
    std::shared_ptr<ToolButton> large, medium, small;
    const char* kind() const override { return "sizePopup"; }

private:
    SizePopup() = default;
};

// A toolbar group that the simulation slides out of sight and back to where it was made.
class ToolbarGroup : public engine::Group {
public:
    static std::shared_ptr<ToolbarGroup> create() { return std::shared_ptr<ToolbarGroup>(new ToolbarGroup()); }
    double xpos = 0, ypos = 0;
    const char* kind() const override { return "toolbarGroup"; }

private:
    ToolbarGroup() = default;
};

// A widget button whose repeated use would harm: its handler acts only while `isActive`.
struct GuardedButton {
    ui::ButtonPtr button;
    bool isActive = false;
};

// Everything the build toolbar shows; empty until the opening move ends.
struct ToolbarButtons {
    std::shared_ptr<ToolbarGroup> buildGroup;  // the bottom bar with its buttons and the size pop-ups
    std::shared_ptr<ToolbarGroup> topRightGroup, topLeftGroup;
    // Indexed by piece type; null where the level offers no such material.
    std::array<std::shared_ptr<MaterialButton>, 7> materialButtons;  // by piece type; empty where none is offered
    std::shared_ptr<MaterialButton>& materialButton(PieceType type) { return materialButtons[std::size_t(type)]; }
    const std::shared_ptr<MaterialButton>& materialButton(PieceType type) const {
        return materialButtons[std::size_t(type)];
    }
    std::shared_ptr<ToolButton> eraseButton;
    std::shared_ptr<SizePopup> woodPopup, columnPopup;
    ui::ButtonPtr zoomInButton, zoomOutButton, undoButton, resetButton, scoutButton;
    ui::ButtonPtr copyButton, pasteButton;
    GuardedButton returnButton, startButton, stopButton;
    // Beside the stop button, active only while the attack is on.
    GuardedButton speedButton;
    // Beside the speed button, with it: slow motion while held.
    ui::ButtonPtr slowButton;
    // The widget button whose press set `buttonHeld`, watched until that touch is over.
    std::weak_ptr<ui::Button> heldButton;
    // The shortage pop-up while it is on screen.
    std::weak_ptr<engine::Image> shortageAlert;
};

// Shows child 1 and hides child 2; nothing for a button that does not exist.
void SetButtonNormalState(ToolButton* button);
void SetButtonPressedState(ToolButton* button);

// The count right-aligned in five characters; red once nothing is left.
void SetButtonText(MaterialButton& button, int count);

}  // namespace zorvath
