/*
 * On release, closes the window that the button's weak parentWnd link still reaches.
 */
#include "menus/ModalWindow.h"

namespace zorvath::menus {

bool ToLevels(ui::ButtonEvent& event) {
    if (event.phase != ui::ButtonPhase::Release) return true;
    if (auto window = event.target->parentWnd.lock()) window->removeSelf();
    return true;
}

}  // namespace zorvath::menus
