/*
 * Routes keys for windows stacked over the level list: Escape runs back() on release, Android's
 * back key is left to whatever lies below, and other keys go to the focus ring if there is one.
 */
#include "menus/ModalWindow.h"

namespace zorvath::menus {

bool ModalWindow::ToLevels(ui::ButtonEvent& event) {
    if (event.phase == ui::ButtonPhase::Release) screens_.remove(*this);
    return true;
}

bool ModalWindow::input(const engine::KeyEvent& event) {
    // Android's back key asks to leave the game from over any window, as it always has.
    if (event.keyName == "back") return false;
    if (event.keyName == "escape") {
        if (event.phase == engine::KeyEvent::Phase::Up) back();
        return true;
    }
    if (focusRing_) focusRing_->key(event);
    return true;
}

nlohmann::json ModalWindow::focusJson() const { return focusRing_ ? focusRing_->toJson() : nlohmann::json(nullptr); }

void ModalWindow::setFocusItems(std::vector<engine::FocusRing::Item> items, const std::string& focus) {
    // shared_from_this() needs a shared_ptr to own the window already, so no constructor may call
    // this.
    if (!focusRing_) focusRing_ = std::make_unique<engine::FocusRing>(std::static_pointer_cast<Group>(shared_from_this()), true);
    focusRing_->setItems(std::move(items), focus);
}

}  // namespace zorvath::menus
