#include "menus/ModalWindow.h"

namespace zorvath::menus {

bool ModalWindow::ToLevels(ui::ButtonEvent& event) {
    if (event.phase == ui::ButtonPhase::Release) screens_.remove(*this);
    return true;
}

}  // namespace zorvath::menus
