/*
 * Builds a JSON snapshot of the toolbar from the live GameState without changing it. DumpToolbar
 * gathers the filled material buttons, scans the build group for a pressed button and asks
 * PressedSize about the wood and column popups. An unpressed group or size and an absent alert
 * come out as JSON null, so their keys stay in the result.
 */
#include "game/toolbar/ToolbarDump.h"

namespace zorvath {

namespace {

// Tests large, then medium, then small, and the first visible one wins; with none visible the
// result is null.
nlohmann::json PressedSize(const SizePopup& popup) {
    const std::pair<const ToolButton*, const char*> sizes[] = {
        {popup.large.get(), "large"}, {popup.medium.get(), "medium"}, {popup.small.get(), "small"}};
    for (const auto& [button, name] : sizes) {
        if (button->pressed->isVisible) return name;
    }
    return nullptr;
}

}  // namespace

nlohmann::json DumpToolbar(const GameState& state) {
    const ToolbarButtons& toolbar = state.toolbar.buttons;
    // The group stands for the whole toolbar: the popups and buttons dereferenced below must exist
    // whenever it does.
    if (!toolbar.buildGroup) return nullptr;
    nlohmann::json materials = nlohmann::json::array();
    nlohmann::json pressed = nullptr;
    for (const auto& button : toolbar.materialButtons) {
        // Empty slots are skipped, so entries are told apart by lineType, not by array position.
        if (!button) continue;
        materials.push_back({{"lineType", int(button->lineType)}, {"count", button->count->text()}});
    }
    // Kept in the bar's order, so the first pressed one is the one to show.
    for (const engine::DisplayPtr& child : toolbar.buildGroup->children()) {
        const auto* button = dynamic_cast<const ToolButton*>(child.get());
        if (button && button->pressed->isVisible) {
            pressed = button->normal->file;
            break;
        }
    }
    // Locking keeps the alert alive while its file is read; an expired or removed one gives null.
    const auto alert = toolbar.shortageAlert.lock();
    return {{"materialButtons", materials},
            {"pressed", pressed},
            {"woodPopupShown", toolbar.woodPopup->isVisible},
            {"woodPopupSize", PressedSize(*toolbar.woodPopup)},
            {"columnPopupShown", toolbar.columnPopup->isVisible},
            {"columnPopupSize", PressedSize(*toolbar.columnPopup)},
            {"shortageAlert", alert && !alert->isRemoved() ? nlohmann::json(alert->file) : nlohmann::json()},
            {"buttonHeld", state.toolbar.buttonHeld},
            {"returnActive", toolbar.returnButton.isActive},
            {"startActive", toolbar.startButton.isActive},
            {"stopActive", toolbar.stopButton.isActive},
            {"speedActive", toolbar.speedButton.isActive},
            {"slowHeld", toolbar.slowButton->isFocus},
            {"speedPicture", toolbar.speedButton.button->normalPicture()->file}};
}

}  // namespace zorvath
